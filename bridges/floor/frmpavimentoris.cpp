/*
 * Implements what the two floor results forms share: each form takes the floor model only when its
 * ground or unheated-space kind matches its own, recomputes the wall's mean U from the typed
 * height, and fills the report section. It also lays the engine's grid out as a picture. scala
 * turns the summed column widths into twips per metre, grigliaDisegno builds both axes from it,
 * and aggiungiSemi walks the seed distances that each derived form turns into flow lines through
 * traccia. The mean U fields are set to NaN by azzeraUm and refreshed by aggiornaUm from the
 * calculation shown.
 */
#include "bridges/floor/frmpavimentoris.h"

#include "bridges/floor/clspavimento.h"
#include "core/modveltrane.h"

#include <QLineEdit>
#include <limits>

namespace {
// With the two values below, the seeds run 0.04, 0.12 … 1.00 m, which makes thirteen seeds.
constexpr double primoSeme = 0.04; // m from the face's end
constexpr double passoSemi = 0.08; // m between seeds
constexpr double ultimoSeme = 1.0; // m

// Both floor forms use the caption "GF"; only the wall height's first text differs.
FrmRisultati::Opzioni opzioni(const QString& testoLpar) {
    FrmRisultati::Opzioni o;
    o.caption = QStringLiteral("GF");
    o.didascaliaLpar = QStringLiteral("Altezza parete (misura interna)");
    o.testoLpar = testoLpar;
    return o;
}
} // namespace

frmPavimentoRis::frmPavimentoRis(const QString& testoLpar, bool suTerreno, QWidget* parent)
    : FrmRisultati(opzioni(testoLpar), parent), suTerreno_(suTerreno) {}

std::shared_ptr<clsPonte> frmPavimentoRis::modello() const {
    const std::shared_ptr<clsPavimento>& m = modVeltrane::ponteGF;
    // A model of the other kind gives nullptr, so a ground form never shows an unheated-space
    // calculation, and the reverse.
    return m && m->suTerreno() == suTerreno_ ? m : nullptr;
}

void frmPavimentoRis::azzeraUm() {
    // NaN marks both values as not computed for the calculation shown.
    UmParInt = UmParEst = std::numeric_limits<double>::quiet_NaN();
}

double frmPavimentoRis::lunghezzaModellata() const {
    return clsPavimento::estensione;
}

void frmPavimentoRis::aggiornaUm() {
    // The height is read on every call, but the results are recomputed only when a calculation is
    // shown; otherwise the previous values, NaN after azzeraUm, are written.
    altezzaParete = lunghezza(txtLpar);
    if (const std::shared_ptr<clsPonte>& m = mostrato()) {
        const MediaU u = static_cast<const clsPavimento&>(*m).mediaU(altezzaParete);
        UmParInt = u.interna;
        UmParEst = u.esterna;
        altezzaEsterna = u.Lest;
    }
    scriviUm(1, 1, UmParInt);
    scriviUm(2, 1, UmParEst);
}

relazione::Sezione frmPavimentoRis::sezioneRelazione() const {
    // From the calculation shown, for the height last read (NaN while it is refused).
    relazione::Sezione s =
        sezioneComune(static_cast<const clsPavimento&>(*mostrato()).mediaU(altezzaParete).esterna);
    s.flusso = mostrato()->elFin.Qi();
    return s;
}

double frmPavimentoRis::scala(const clsEF& ef, int larghezza, int margine) {
    double l = 0; // m
    for (int j = 1; j <= ef.griglia().colonne(); ++j)
        l += ef.DeltaX(j);
    // For example, 10000 twips wide with a 500 margin and 2.5 m of columns gives 9000 / 2.5 = 3600
    // twips/m; a grid of zero width gives 0 instead of a division by zero.
    return l > 0 ? (larghezza - 2 * margine) / l : 0;
}

FrmRisultati::Disegno frmPavimentoRis::grigliaDisegno(const clsEF& ef, int larghezza, int altezza,
                                                      int margine) {
    const double s = scala(ef, larghezza, margine); // twips/m
    const Griglia& g = ef.griglia();
    // Entries 1..n hold the engine's 1-based column widths and row heights; entry 0 stays 0.
    std::vector<double> misureX(std::size_t(g.colonne() + 1)), misureY(std::size_t(g.righe() + 1));
    double h = 0; // m
    for (int j = 1; j <= g.colonne(); ++j)
        misureX[std::size_t(j)] = ef.DeltaX(j);
    for (int r = 1; r <= g.righe(); ++r)
        h += misureY[std::size_t(r)] = ef.DeltaY(r);
    Disegno d;
    // Centred in height: a height of 6000 twips with 1.5 m at 3600 twips/m puts the top at (6000 −
    // 5400) / 2 = 300.
    d.griglia.riquadro = QRectF(margine, (altezza - h * s) / 2, larghezza - 2 * margine, h * s);
    d.griglia.colonne = disegno::asse(margine, misureX, s, 1);
    d.griglia.righe =
        disegno::asse(d.griglia.riquadro.bottom(), misureY, s, -1); // rows laid upward
    // [g] copies the Griglia, so the region test does not depend on the lifetime of ef.
    d.inRegione = [g](int i, int j) { return g.esisteCella(i, j); };
    return d;
}

std::vector<QPoint> frmPavimentoRis::rettangolo(QPoint a, QPoint b) {
    // The first corner is repeated so the outline closes.
    return {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a};
}

disegno::Traccia frmPavimentoRis::traccia(const Disegno& d, QPoint p, int riga, int colonna) {
    disegno::Traccia t(d.griglia.nelRiquadro(p), riga, colonna);
    t.segnoY = -1; // the heat's upward component runs up the picture
    return t;
}

void frmPavimentoRis::aggiungiSemi(Disegno& d,
                                   const std::function<disegno::Traccia(double)>& seme) {
    // The 1e-9 tolerance keeps the last seed, 0.04 + 12 × 0.08, when rounding puts it just above
    // 1.0.
    for (int k = 0; primoSeme + k * passoSemi <= ultimoSeme + 1e-9; ++k)
        d.semi.push_back(seme(primoSeme + k * passoSemi));
}
