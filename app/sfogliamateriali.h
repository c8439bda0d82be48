#pragma once
// The material catalogue browser that every input form embeds: a category
// list, the grid of its materials (sorted by a header click, picked by a
// row click, or by the arrow keys) and the "Inserisci materiale" buttons of
// the form's layers.
//
// Embedding: the form places the widget in its layout, hands over each
// layer frame with collegaStrato(i, cmdMat(i), {txtMat(i), txtLambda(i),
// txtSpess(i)}) and its own leggiDati with setLeggiDati(), then calls
// selezionaCategoria(4) ("ISO - Isolanti") when it loads. "Inserisci
// materiale" of layer i writes the picked material into the boxes of layer i
// and runs leggiDati.

#include "core/clsmat.h"

#include <QSqlDatabase>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class GrigliaFlex;
class QAbstractButton;
class QComboBox;
class QLineEdit;

// The boxes of one layer frame fraMat(i).
struct StratoMateriale {
    QLineEdit* txtMat = nullptr;
    QLineEdit* txtLambda = nullptr;
    QLineEdit* txtSpess = nullptr;   // none: the layer has no thickness box
    bool spessoreDalCatalogo = true; // false: a pick never replaces the thickness
};

class SfogliaMateriali : public QWidget {
    Q_OBJECT
public:
    inline static constexpr int posizioneIsolanti = 4; // "ISO - Isolanti", the list shown at load

    explicit SfogliaMateriali(QWidget* parent = nullptr);

    // The reference database; modVeltrane::cnDati unless set.
    void setDatabase(const QSqlDatabase& db) { database = db; }

    void collegaStrato(int i, QAbstractButton* cmdMat, const StratoMateriale& strato);
    void setLeggiDati(std::function<void()> f) { leggiDati = std::move(f); }

    // Selects list position 0..11 of the categories and lists it.
    void selezionaCategoria(int posizione);
    // Lists the selected category from the start (sort by ind, nothing picked).
    void cboCat_Click();
    // "Inserisci materiale" of layer i.
    void cmdMat_Click(int i);

    int ordine() const { return ordine_; }
    int indScelto() const { return indScelto_; }
    const QString& codCat() const { return codCat_; }
    const clsMat& matScelto() const { return matScelto_; }
    QComboBox* cboCat() const { return cboCat_; }
    GrigliaFlex* grdMat() const { return grdMat_; }

signals:
    // After "Inserisci materiale" has filled layer i and run leggiDati.
    void materialeInserito(int i);

private:
    struct Chiave {
        QString cat;
        int ind = 0;
    };
    void caricaLista();
    void grdMat_Click();
    bool scegli(int riga);
    void coloraRighe(int evidenziata);
    bool mostraResistenza() const;
    QSqlDatabase db() const;

    QComboBox* cboCat_;
    GrigliaFlex* grdMat_;
    QSqlDatabase database;
    std::function<void()> leggiDati;
    std::map<int, StratoMateriale> strati;
    std::vector<Chiave> chiavi; // the (cat, ind) of every listed row, row 1 first

    int ordine_ = 0;
    int indScelto_ = 0;
    QString codCat_;
    clsMat matScelto_;
};
