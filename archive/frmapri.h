#pragma once
// The open dialog: the saved bridges, all or of one category, sorted by
// description; "Apri" sets the chosen one up in its input form, "Elimina"
// deletes it after a question.

#include "app/avvisi.h"
#include "archive/archivio.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;

class frmApri : public QDialog {
    Q_OBJECT
public:
    explicit frmApri(QWidget* parent = nullptr);

    // Fills the list with the bridges of the chosen entry (0 = every category).
    void cboCat_Click();
    // A click on a row of the list chooses its bridge.
    void grdPonti_Click(int riga);
    void cmdApri_Click();
    void cmdElimina_Click();

    // The ID of the bridge chosen; 0 while none is chosen (or the row chosen
    // has no ID the program can open). It never names a bridge the list does not show.
    int idSelezionato() const { return scelta ? scelta->ID : 0; }

    // Once on screen, it tells what the listing of its constructor found wrong.
    void setVisible(bool visible) override;

    QComboBox* cboCat;
    QTableWidget* grdPonti;
    QPushButton* cmdApri;
    QPushButton* cmdElimina;
    QPushButton* cmdAnnulla;

private:
    // Makes the row of the list the chosen bridge if the list shows it, else
    // chooses none: the choice is a row as the list read it, since a file
    // made by hand may hold two rows with one ID, or rows without a usable
    // ID, and a damaged one two rows with one rowid.
    void scegli(const std::optional<archivio::Voce>& voce);
    int riga(const std::optional<archivio::Voce>& voce) const; // -1 when the list does not show it
    // The bridge of a row of the list as messages name it.
    QString nomePonte(int riga) const;
    // Why the chosen row, at riga, whose ID is no positive whole number does
    // not open, and whether "Elimina" can delete it.
    QString senzaId(int riga) const;
    // The failure of an operation on the archive, with the driver's words as details.
    void guasto(const QString& cosa, const QString& motivo, const QString& dettagli);
    // A message about the list: at once while the dialog is on screen, else
    // kept until it is, so that the message stands over the list it concerns.
    void avvisa(const QString& testo, modVeltrane::TipoAvviso tipo, const QString& dettagli);

    struct Avviso {
        QString testo;
        modVeltrane::TipoAvviso tipo;
        QString dettagli;
    };
    std::vector<Avviso> rinviati;

    std::vector<archivio::Voce> voci; // the list's rows, in its order
    std::optional<archivio::Voce> scelta;
    bool dannoDetto = false; // a damaged archive is told once per dialog
};
