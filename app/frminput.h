#pragma once
// What every input form shares: the temperature boxes, the limit table and
// the section U labels, the layer frames with the material browser, and the
// Calcola / Annulla / Avanti protocol that hands the model to its engine and
// opens the results form. A category adds its picture, its layer frames'
// captions and defaults (nuovo), its leggiDati and its hand-over of U values.

#include "engine/risolvi.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class FrmInput;
class FrmRisultati;
class GrigliaFlex;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SfogliaMateriali;
class clsPonte;
namespace archivio {
struct PonteSalvato;
}

// Makes the category's forms children of the main window and routes their
// requests (show a form, the calculation's timer and progress) to it. The
// floor category has one input form and a results form for each kind of floor.
void collegaForms(int categoria, FrmInput* dati, const std::vector<FrmRisultati*>& risultati);

class FrmInput : public QWidget {
    Q_OBJECT
public:
    // A layer frame's caption and the numbers nuovo writes into its boxes.
    struct Predefinito {
        QString didascalia;
        double lambda;   // W/mK
        double spess;    // m
        int indice = -1; // the frame; -1: the one after the previous entry's
    };
    // The boxes of one layer frame fraMat(i).
    struct Strato {
        QGroupBox* fraMat = nullptr;
        QLineEdit* txtMat = nullptr;
        QLineEdit* txtLambda = nullptr; // W/mK
        QLineEdit* txtSpess = nullptr;  // m
        QPushButton* cmdMat = nullptr;
    };

    // didascalieU: the captions of the section U labels lblU(0..).
    FrmInput(const QString& caption, int nStrati, const QStringList& didascalieU,
             QWidget* parent = nullptr);

    // Prepares the form for a new model of the category's current variant.
    virtual void nuovo() = 0;
    // The form's results form.
    virtual FrmRisultati* risultati() = 0;

    // Calcola protocol, Annulla and Avanti.
    void cmdCalc_Click();
    void cmdAnnulla_Click();
    void cmdAvanti_Click();
    bool calcoloAttivo() const { return modelloInCalcolo != nullptr; }

    // --- Archive ("Salva" and "Apri") --------------------------------------
    // What the archive keeps of the bridge on this form, read from the boxes
    // as the user sees them (a number as the form reads it, a blank box as
    // blank; archivio::numero). The default keeps every layer frame, shown or
    // not, as layer row nr = index + 1 (txtMat, txtLambda, txtSpess), and from
    // the results form txtUR (column UR), txtLpar (Lpar) and, where the form
    // has it, txtLsol (extra column Lsol). The corner keeps nothing more.
    // A category with boxes of its own overrides it, calls this one first and
    // puts each of its boxes into p.extra under its column (archivio::colonna):
    //     void frmB::raccogliArchivio(archivio::PonteSalvato& p) {
    //         FrmInput::raccogliArchivio(p);
    //         p.extra[archivio::colonna::alt] = archivio::numero(txtL[0]->text());
    //     }
    // Columns: balcony depth, roof parapet height or thickness (0 without) ->
    // alt; window txtL(0..2) -> mazzL, mazzSi, mazzSe; floors: unheated-space
    // temperature or soil conductivity -> Ta; the pillar's own wall length
    // replaces p.Lpar. Category and variant come from the model, not from here.
    virtual void raccogliArchivio(archivio::PonteSalvato& p);
    // Whether a saved bridge fits this form: empty, or why not (Italian). The
    // default refuses a layer number outside 1..strati.size() or repeated; a
    // category may refuse more (calling this one first).
    virtual QString verificaArchivio(const archivio::PonteSalvato& p) const;
    // The mirror of raccogliArchivio: writes the saved boxes back once nuovo
    // has prepared the form for the saved variant. An override calls this one
    // and writes its own boxes from p.extra (archivio::testo).
    virtual void ripristinaArchivio(const archivio::PonteSalvato& p);
    // What "Salva" refuses, as "Calcola" does: a box it keeps, in view on this
    // form or its results form, that is not a number (a blank box is kept
    // blank). The message, and the box in *focus; empty when all can be kept.
    QString verificaSalvataggio(QWidget** focus);
    // Brings the form holding box to the front through the main window's
    // navigation, the strip telling this bridge, and gives the box the focus.
    // A box of the results form: the results form, emptied first when it
    // holds no results of these inputs ("Avanti" hidden).
    void vaiACasella(QWidget* box);
    // Opening a saved bridge: ripristinaArchivio, then leggiDati and the results
    // form's mean U explicitly (a box written with the text it already holds
    // runs no change handling, and material names have none).
    void apriArchivio(const archivio::PonteSalvato& p);

    // Controls.
    QLabel* picPonte;
    QLineEdit* txtTe;           // °C
    QLineEdit* txtTi;           // °C
    QGroupBox* fraTrasmittanza; // the limit table and the section U labels
    GrigliaFlex* grdUlim;
    std::vector<QLabel*> lblU; // W/m²K
    std::vector<Strato> strati;
    SfogliaMateriali* sfoglia;
    QPushButton* cmdCalc;
    QPushButton* cmdAnnulla;
    QPushButton* cmdAvanti;

signals:
    // The form asks the main window to show another form (its results form).
    void mostraForm(QWidget* form);
    // The form has hidden itself (the main window hides its child window too).
    void nascosto(QWidget* form);
    // A calculation starts (the main window starts its elapsed-time counter
    // and shows the progress strip), progresses (percent) and ends.
    void calcoloAvviato();
    void avanzamento(int percentuale);
    void calcoloTerminato();

protected:
    // Copies every layer box into the model, runs calcU and shows the U labels.
    virtual void leggiDati() = 0;
    // The category's current model (its module global); nullptr if none yet.
    virtual std::shared_ptr<clsPonte> modello() const = 0;
    // Input that cannot be solved: an Italian message and the box to focus,
    // or an empty message. The default checks that every numeric box in view
    // holds a number, the temperatures, then verificaStrati; a category adds
    // its checks of boxes outside the layer frames (calling this one first).
    virtual QString verificaDati(QWidget** focus) const;
    // The part of verificaDati that concerns the layer frames in view and every
    // box in them: each box a number, every shown layer frame and their total;
    // a category adds the checks of its elements and of its own boxes in the
    // frames (calling this one first). A frame whose thickness box is hidden
    // takes its thickness from boxes of the category's own: the category
    // checks it (verificaStrato with that box). The live U asks it too.
    virtual QString verificaStrati(QWidget** focus) const;
    // Parts of the default, for a category's own checks.
    // The refusal of the first number box in view within dove that is not a number.
    QString verificaNumeri(const QWidget* dove, QWidget** focus) const;
    // The first number box in view within dove that is not a number (what
    // "Calcola" and "Salva" refuse), or nullptr.
    QLineEdit* casellaNonNumero(const QWidget* dove) const;
    QString verificaStrato(const Strato& s, QWidget** focus) const;
    // The layer of frame s with its thickness in another box.
    QString verificaStrato(const Strato& s, QLineEdit* spessore, QWidget** focus) const;
    // The layers strati[indici] together make an element ("della parete")
    // that must have a thickness.
    QString verificaTotale(const std::vector<int>& indici, const QString& elemento,
                           QWidget** focus) const;
    // The name of a numeric box in a refusal: its frame and quantity, or its
    // accessible name.
    QString nomeCasella(const QLineEdit* box) const;
    // Limit element of the table: the model's (0 walls, 1 roofs).
    int elementoLimiti() const;
    // A category with two elements: the limit table gets one row per element
    // (elements 0, 1, … with these captions) and a column per period, in
    // place of the one column of elementoLimiti().
    void limitiPerElementi(const QStringList& elementi);

    // What every nuovo does: "Avanti" hidden, the material boxes emptied, the
    // variant's picture, the variant's frames shown with their captions and
    // numbers, the site's outdoor temperature. The category reads the boxes after.
    // Frames before `primo` (a pillar that every variant has) keep what they
    // hold and stay shown; the defaults fill the frames from `primo` on, in
    // order or at their own index (a variant that skips a frame).
    void preparaNuovo(int categoria, int variante, const std::vector<Predefinito>& predefiniti,
                      std::size_t primo = 0);
    // Its frames alone: those before `primo` shown as they are, the defaults'
    // frames with their captions and numbers, the others hidden.
    void scriviPredefiniti(const std::vector<Predefinito>& predefiniti, std::size_t primo = 0);
    // Writes U into lblU(k) with four decimals, coloured against the zone's
    // limits of the element (0 walls, 1 roofs; without one, the model's);
    // "n.d." without a verdict while U is not a number or the layer boxes are
    // refused (stratiAccettati).
    void mostraU(int k, double U, int elemento);
    void mostraU(int k, double U) { mostraU(k, U, elementoLimiti()); }
    // Whether "Calcola" accepts the layer boxes (verificaStrati): while it
    // does not, the U values read from them belong to no wall it would compute.
    bool stratiAccettati() const;
    // Shows only the first n layer frames, with their captions.
    void mostraStrati(const QStringList& didascalie);
    // A frame of the category's own below the material browser (and below
    // the frames added before it).
    void aggiungiRiquadro(QWidget* riquadro);
    // Shows the frames fraMat(indice) with their captions, hides the others
    // (a variant whose boxes are not the first ones).
    void mostraStrati(const std::vector<std::pair<int, QString>>& cornici);
    // Writes the zone's limits of elementoLimiti() into grdUlim (on showing,
    // and when a new model of another variant changes the element).
    void aggiornaLimiti();
    // A further numeric box in layer frame `strato`, below its λ and s boxes
    // (a balcony's depth, a parapet's height, a reveal's length): key filter,
    // leggiDati on every change, checked by "Calcola" as a number; nome names
    // it in a refusal.
    QLineEdit* aggiungiCasella(int strato, const QString& simbolo, const QString& unita,
                               const QString& nome = {});
    // Shows or hides a box of a layer frame with its symbol and unit (a layer
    // without a thickness box, a box of some variants only).
    void mostraCasella(QLineEdit* box, bool visibile);
    // Changes the symbol shown before a box of a layer frame (a width ℓ for a thickness s).
    void cambiaSimbolo(QLineEdit* box, const QString& simbolo);
    // A further numeric box in the transmittance frame, below the U labels
    // (a wall length for a mean U): its caption on a row of its own, then the
    // box and its unit; key filter, leggiDati on every change, checked by
    // "Calcola" as a number. A long caption is broken with "\n"; the box's
    // name is the caption on one line.
    QLineEdit* aggiungiCasellaTrasmittanza(const QString& didascalia, const QString& unita);
    // A further row across the transmittance frame (a hint about the U values).
    void aggiungiRigaTrasmittanza(QWidget* w);
    // The side column (temperatures, transmittances, buttons) runs down beside
    // the layer frames too, which share the width left of it: for a category
    // whose side column is taller than the picture, so that the form still
    // fits a small screen.
    void colonnaDestraAccantoStrati();
    // Writes a number into a box as plain text in the user's format.
    static void scriviNumero(QLineEdit* box, double valore);
    static double leggi(const QLineEdit* box);

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* creaTemperature();
    QWidget* creaTrasmittanza(const QStringList& didascalieU);
    QWidget* creaStrato(int i);
    // A numeric box on a new row of a frame, after its caption or symbol and before its unit.
    QLineEdit* rigaCasella(QGroupBox* fra, QLabel* prima, Qt::Alignment allineamento, int larghezza,
                           const QString& nome, const QString& unita);
    void nascondi();
    EsitoCalcolo eseguiCalcolo(clsPonte& m);
    void fineCalcolo(EsitoCalcolo esito);

    // Makes the form read-only while a calculation runs ("Annulla" stays live).
    void bloccaModifiche(bool blocca);
    // What of the form reaches the model: every box and list but the
    // material browser's (a number box by its value), and the site's
    // climate, as one text.
    QString improntaIngressi() const;
    // Return in a number box of the form presses "Calcola", unless a
    // calculation runs.
    void invioInCasella();
    // "Avanti" shows only while the inputs are those of the completed
    // calculation its results form shows.
    void verificaAvanti();

    std::shared_ptr<clsPonte> modelloInCalcolo; // kept alive until calcTemp returns
    QString improntaInCorso;                    // the inputs of the running calculation
    std::optional<QString> improntaCalcolo;     // those of the one shown; none: nothing to go on to
    // Each widget blocked and what it held of its own: read-only (a box) or disabled.
    std::vector<std::pair<QPointer<QWidget>, bool>> statiBloccati;
    std::map<const QLineEdit*, std::array<QLabel*, 2>> etichetteCasella; // symbol and unit
    QStringList righeLimiti; // captions of the elements' rows; empty: one column of limits
    class QLayout* colonnaDestra = nullptr;
    class QVBoxLayout* colonnaCentrale = nullptr; // the material browser and the frames below it
    class QBoxLayout* rigaAlta = nullptr;         // picture, material browser (and the side column)
    class QBoxLayout* rigaStrati = nullptr;       // the layer frames
};
