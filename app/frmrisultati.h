#pragma once
// What every results form shares: the temperature and flux maps with their
// legend, the flows and linear transmittances, the mean-U table, the indoor
// humidity with the surface-condensation check, the length boxes, "Modifica
// dati" and "Visualizza relazione". A category adds where its grid lies on
// the pictures (disegno), its outlines and flow-line seeds, and aggiornaUm.

#include "core/disegno.h"
#include "core/esiti.h"
#include "report/relazione.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class FrmInput;
class GrigliaFlex;
class Mappa;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class clsEF;
class clsPonte;

class FrmRisultati : public QWidget {
    Q_OBJECT
public:
    struct Opzioni {
        QString caption;
        QString didascaliaLpar;  // caption of txtLpar
        QString testoLpar = "2"; // its designer value
        QString didascaliaLsol;  // non-empty: the form also has txtLsol
        bool conGrdQ = true;     // flows split in grdQ instead of lblQi/lblQe
        QString colonnaSolaio = "attraverso solaio";
        QRect rettRis{120, 360, 4965, 5880}; // twips, picRis
        QRect rettQ{5160, 360, 4965, 5880};  // twips, picQ
        // Headings of grdUm's value columns (one per element; the title then
        // heads the table from its corner); empty: one column under the title.
        QStringList colonneUm{};
        QString didascaliaPsiI = "Trasmittanza lineare interna"; // of lblPsiI
        QString didascaliaPsiE = "Trasmittanza lineare esterna"; // of lblPsiE
        bool conMedie = true; // the length boxes and grdUm (a form may have its mean U elsewhere)
    };

    // The drawing of one calculation on both pictures. The grid's axes are
    // the picture's: its rows along y, its columns along x.
    struct Disegno {
        disegno::Griglia griglia;
        std::function<bool(int, int)> inRegione;   // cells (engine row, column) of the section
        std::vector<std::vector<QPoint>> contorni; // black outlines over the temperature map
        using Seme = disegno::Traccia;
        std::vector<Seme> semi; // flow-line starts, in picture terms
        // A half model: cells, outlines and flow lines drawn again mirrored,
        // read-outs on the mirrored side read the mirror cell.
        std::optional<disegno::Specchio> specchio;
        // The engine's rows run along x and its columns along y (a wall drawn
        // lying): the picture's row r, column c is the engine's cell (c, r).
        bool trasposta = false;
    };

    explicit FrmRisultati(const Opzioni& opzioni, QWidget* parent = nullptr);

    // Shows the results of the model's last completed calculation.
    void aggiorna(std::shared_ptr<clsPonte> modello);
    // The form's input form, which "Modifica dati" shows again.
    void setFormDati(FrmInput* f) { formDati = f; }

    // Mean-U values and lengths, recomputed from the length boxes and the
    // calculation shown (mostrato()), never from the current model.
    virtual void aggiornaUm() = 0;
    // What a change of a length box runs: each box's message shown or hidden,
    // the mean values forgotten and computed again (aggiornaUm), so that a
    // length refused shows "n.d." and never an earlier value.
    void aggiornaMedie();
    // m of wall (and of roof) on the room's side that the model shown holds
    // and that a mean U takes away: the shortest length a length box accepts.
    virtual double lunghezzaModellata() const = 0;
    // The length a box proposes: the designer's value, or where the shortest
    // length depends on the calculation, that length. Each new calculation
    // writes it into the boxes that still hold the form's proposal.
    virtual QString lunghezzaProposta() const { return testoProgetto; }
    // Writes a length that is not the form's proposal (an opened bridge's):
    // like a typed one, it stays over new calculations.
    void impostaLunghezza(QLineEdit* box, const QString& testo);

    // Shows no calculation any more (maps, flows, check and mean U emptied),
    // its boxes as they stand, until the next aggiorna: for a box the user
    // must reach while the results are those of other inputs.
    void dimenticaCalcolo();
    // The model whose results are shown (nullptr before the first aggiorna).
    const std::shared_ptr<clsPonte>& mostrato() const { return modelloMostrato; }
    // Indoor relative humidity of the box, fraction; NaN when the box holds
    // no humidity in (0, 100] %.
    double umidita() const;

    // Controls.
    Mappa* picRis;
    Mappa* picQ;
    GrigliaFlex* grdLeg;
    GrigliaFlex* grdQ = nullptr;
    GrigliaFlex* grdUm;
    QLabel* lblQi;
    QLabel* lblQe;
    QLabel* lblPsiI;
    QLabel* lblPsiE;
    QLabel* lblTsiMin;
    QLabel* lblTsiProg;
    QLabel* lblAvvisoUR; // shown while the humidity box holds no valid value
    QLineEdit* txtLpar;
    QLineEdit* txtLsol = nullptr;
    QLabel* lblAvvisoLpar;           // shown while txtLpar holds no length a mean U can take
    QLabel* lblAvvisoLsol = nullptr; // the same for txtLsol
    QLineEdit* txtUR;
    QPushButton* cmdDati;
    QPushButton* cmdRel;

    // Where the shown calculation's grid lies on the pictures.
    const disegno::Griglia& grigliaPubblica() const { return grigliaMostrata; }
    // The flow lines of the calculation shown, as the flux map draws them
    // (the modelled half of a half model), in twips.
    std::vector<std::vector<QPoint>> lineeFlusso() const;

    // Mouse read-outs at a point of a picture, twips.
    void letturaTemperatura(double x, double y, QPoint globale = {});
    void letturaFlusso(double x, double y, QPoint globale = {});

    // What the report of the calculation shown says (mostrato() computed).
    relazione::Descrizione descrizioneRelazione() const;

    // Opens the report of the calculation the form shows, with the given
    // number; false (after its own message) when it could not. Set by the
    // report window's module; while unset, "Visualizza relazione" says so.
    static inline std::function<bool(FrmRisultati& richiedente, int numero)> apriRelazione;

signals:
    void mostraForm(QWidget* form);
    // The form has hidden itself (the main window hides its child window too).
    void nascosto(QWidget* form);

protected:
    // The category's current model (its module global).
    virtual std::shared_ptr<clsPonte> modello() const = 0;
    // Forgets the mean-U values of the previous calculation (a new one is shown).
    virtual void azzeraUm() = 0;
    // Where the grid of the shown calculation lies on a picture of the given size.
    virtual Disegno disegno(const clsPonte& m, int larghezza, int altezza) const = 0;

    // The category's part of the report of the calculation shown: the rows of
    // the transmittance table with the form's mean values, and where the
    // category departs from the common body its flow, order and decimals.
    // Most categories return sezioneComune(their external mean U), e.g.
    // frmCris::sezioneRelazione. Reads only mostrato() and the form's own
    // values; a mean U not computed for the shown calculation is NaN.
    virtual relazione::Sezione sezioneRelazione() const = 0;
    // The common three rows of the shown calculation (the limit of its
    // model's element, the engine's section U, this mean U), its external
    // flow, Psi with three decimals.
    relazione::Sezione sezioneComune(double Umedia) const;
    // The "dal 2008" limit U of an element (0 walls, 1 roofs, 2 floors) as it
    // stood for the calculation shown; NaN without a climate.
    double limiteRelazione(int elemento) const;

    void resizeEvent(QResizeEvent* e) override;

    void verificaTsi();
    // Writes a mean U into grdUm(r, c), four decimals, coloured against the
    // limits of the element (0 walls, 1 roofs; without one, the shown model's).
    void scriviUm(int r, int c, double U, int elemento);
    void scriviUm(int r, int c, double U);
    static double leggi(const QLineEdit* box);
    // The length of a length box, m; NaN while the box holds none that a mean
    // U can take (controlli::lunghezzaMedia), so that nothing is computed.
    double lunghezza(const QLineEdit* box) const;

    void disegnaTemp();
    void disegnaFlusso();
    // Engine cell (row, column) under picture row r, column c, and back.
    QPoint cellaMotore(int r, int c) const;
    int indiceColonna(double x) const { return grigliaMostrata.indiceColonna(x); }
    int indiceRiga(double y) const { return grigliaMostrata.indiceRiga(y); }

private:
    void creaControlli(const Opzioni& o);
    void creaLegenda();
    QWidget* creaFlussi(const Opzioni& o);
    QWidget* creaMedie(const Opzioni& o);
    QWidget* creaVerifica();
    QWidget* creaPulsanti();
    void disponi();
    // The maps take the room the other controls leave, at their own proportions.
    void adattaMappe();
    // Room the maps cannot have: margins, legend, side column, titles, tables.
    QSize ingombro() const;
    void scriviFlussi(const clsEF& ef);
    // The flux column of the legend, for the map shown.
    void scriviLegenda();
    // The temperature column of the legend, on the scale of the map shown.
    void scriviTemperatureLegenda();
    void impostaUmidita();
    void lettura(Mappa* pic, double x, double y, QPoint globale, bool temperatura);
    // Fills a cell, and its mirror in a half model.
    void riempi(Mappa* pic, int r, int c, const QColor& colore);
    void traccia(Mappa* pic, const std::vector<QPoint>& punti);
    void nascondi();
    void cmdDati_Click();
    void cmdRel_Click();

    bool impilate = false; // picQ below picRis instead of beside it
    QLabel* titoli[2] = {};
    QWidget* bloccoFlussi = nullptr;
    QWidget* bloccoMedie = nullptr;
    QWidget* colonnaDestra = nullptr; // humidity and surface check, beside the maps
    QWidget* pulsanti = nullptr;      // "Modifica dati", "Visualizza relazione", beside the tables
    QGridLayout* griglia = nullptr;

    int altezzaAvvisi = 0;                   // px, kept for a length message, shown or not
    QString testoProgetto;                   // the length boxes' designer value
    QList<const QLineEdit*> lunghezzeScelte; // typed into, or set by an opened bridge
    FrmInput* formDati = nullptr;
    std::shared_ptr<clsPonte> modelloMostrato;
    std::array<double, 3> limitiMostrati{}; // W/m²K, "dal 2008" by element, at aggiorna
    Disegno disegnoMostrato;
    esiti::Legenda legendaMostrata; // of the maps shown
    disegno::Griglia& grigliaMostrata = disegnoMostrato.griglia;
};
