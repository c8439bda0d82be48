#include "bridges/roof/frmrris.h"

#include "bridges/roof/clsr.h"
#include "core/modveltrane.h"
#include "core/numeri.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace {
constexpr int margine = 500;       // twips, from the picture's sides to the drawing
constexpr double primoSeme = 0.02; // m from the inner corner
constexpr double passoSemi = 0.04; // m between flow-line seeds

using Linea = std::vector<QPoint>;

// Sum of the sizes da … a [m].
double somma(const std::vector<double>& misure, int da, int a) {
    double s = 0;
    for (int k = da; k <= a; ++k)
        s += misure[std::size_t(k)];
    return s;
}
} // namespace

frmRris::frmRris(QWidget* parent)
    : FrmRisultati({.caption = QStringLiteral("R"),
                    .didascaliaLpar = QStringLiteral("Altezza parete (misura interna)"),
                    .testoLpar = QStringLiteral("1"),
                    .didascaliaLsol = QStringLiteral("Lunghezza solaio (misura interna)"),
                    .colonneUm = {QStringLiteral("parete"), QStringLiteral("solaio")}},
                   parent) {}

std::shared_ptr<clsPonte> frmRris::modello() const {
    return modVeltrane::ponteR;
}

FrmRisultati::Disegno frmRris::disegno(const clsPonte& modello, int W, int H) const {
    const auto& r = static_cast<const clsR&>(modello);
    const clsEF& ef = r.elFin;
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
    std::vector<double> misureX(std::size_t(N + N1 + 1)), misureY(std::size_t(M + M1 + M2 + 1));
    for (int j = 1; j <= N + N1; ++j)
        misureX[std::size_t(j)] = ef.DeltaX(j);
    for (int i = 1; i <= M + M1 + M2; ++i)
        misureY[std::size_t(i)] = ef.DeltaY(i);
    const double w = somma(misureX, 1, N + N1), h = somma(misureY, 1, M + M1 + M2); // m
    // The width sets the scale; a parapet too tall for the picture shrinks the whole drawing.
    const double s = std::min((W - 2.0 * margine) / w, (H - 2.0 * margine) / h); // twips/m
    const double x0 = (W - s * w) / 2, basso = (H + s * h) / 2, alto = (H - s * h) / 2;

    Disegno d;
    d.griglia.colonne = disegno::asse(x0, misureX, s, 1);
    d.griglia.righe = disegno::asse(basso, misureY, s, -1); // rows counted upward
    d.griglia.riquadro = QRectF(x0, alto, s * w, s * h);
    d.inRegione = [=](int i, int j) {
        return i <= M ? j <= N : i <= M + M1 ? j <= N + N1 : j <= N2;
    };

    // Outlines on the cells' edges: the section, then the layers of the variant.
    const auto X = [&](int j) { return d.griglia.colonne.bordi[std::size_t(j)]; };
    const auto Y = [&](int i) { return d.griglia.righe.bordi[std::size_t(i)]; };
    const int E = r.muroEst.nX, I = r.isoPar.nX;
    const int xS = X(0), xR = X(N + N1), xI = X(N), xP = X(N2), x1 = X(I), xE = X(E),
              xEI = X(E + I);
    const int yB = Y(0), yS = Y(M), yA = Y(M + r.solaio.nY), yR = Y(M + M1), yT = Y(M + M1 + M2);
    Linea sezione{{xS, yB}, {xS, yT}};
    if (M2 > 0) sezione.insert(sezione.end(), {{xP, yT}, {xP, yR}});
    sezione.insert(sezione.end(), {{xR, yR}, {xR, yS}, {xI, yS}, {xI, yB}, {xS, yB}});
    d.contorni.push_back(sezione);
    const Linea solaioSopra{{xS, yA}, {xR, yA}}, solaioSotto{{xS, yS}, {xR, yS}};
    const Linea piede{{xP, yR}, {xP, yA}}; // the parapet's side down to the slab
    switch (r.tipo()) {
    case 1:
        d.contorni.insert(d.contorni.end(), {solaioSopra, solaioSotto, {{x1, yS}, {x1, yB}}});
        break;
    case 2:
        d.contorni.insert(d.contorni.end(),
                          {solaioSopra, solaioSotto, {{xE, yS}, {xE, yB}}, {{xEI, yS}, {xEI, yB}}});
        break;
    case 3:
        d.contorni.insert(d.contorni.end(), {solaioSopra, solaioSotto, {{xE, yS}, {xE, yB}}});
        break;
    case 4:
        d.contorni.insert(d.contorni.end(), {solaioSopra, solaioSotto});
        break;
    case 5:
    case 11:
        d.contorni.insert(
            d.contorni.end(),
            {{{x1, yT}, {x1, yB}}, {{x1, yA}, {xR, yA}}, {{x1, yS}, {xR, yS}}, piede});
        break;
    case 6:
        d.contorni.insert(d.contorni.end(), {{{xE, yT}, {xE, yB}},
                                             {{xEI, yT}, {xEI, yB}},
                                             {{xEI, yA}, {xR, yA}},
                                             {{xEI, yS}, {xR, yS}},
                                             piede});
        break;
    case 7:
        d.contorni.insert(d.contorni.end(),
                          {solaioSopra, solaioSotto, {{xE, yS}, {xE, yB}}, piede});
        break;
    case 8:
        d.contorni.insert(d.contorni.end(), {solaioSopra, solaioSotto, piede});
        break;
    case 9:
        d.contorni.insert(d.contorni.end(),
                          {{{x1, yA}, {xR, yA}}, {{x1, yS}, {xR, yS}}, {{x1, yA}, {x1, yB}}});
        break;
    case 10:
        d.contorni.insert(d.contorni.end(),
                          {{{x1, yA}, {xR, yA}}, solaioSotto, {{x1, yA}, {x1, yS}}});
        break;
    case 12:
        d.contorni.insert(d.contorni.end(),
                          {{{x1, yA}, {x1, yS}}, solaioSopra, solaioSotto, piede});
        break;
    default:
        break;
    }

    // Flow lines from the wall's inner face and from the ceiling; the first
    // cell is the one under the seed, on the solid's side of the face. Lines
    // that climb are held at the picture's top margin, where they end.
    const auto margineAlto = [](QPoint p) { return QPoint(p.x(), std::max(p.y(), margine)); };
    const disegno::Griglia& g = d.griglia;
    for (int k = 0; primoSeme + k * passoSemi <= clsR::lunghezzaElemento; ++k) {
        const double dist = (primoSeme + k * passoSemi) * s; // twips
        const QPoint a = disegno::punto(xI, basso - dist);
        const QPoint b = disegno::punto(xI + dist, yS);
        d.semi.push_back({a, g.indiceRiga(a.y()), N, {}, margineAlto});
        d.semi.push_back({b, M + 1, g.indiceColonna(b.x())});
    }
    for (auto& seme : d.semi)
        seme.segnoY = -1; // rows laid upward: a positive Qy climbs the picture
    return d;
}

void frmRris::azzeraUm() {
    UmParInt = UmSolInt = UmParEst = UmSolEst = std::numeric_limits<double>::quiet_NaN();
}

double frmRris::lunghezzaModellata() const {
    return clsR::lunghezzaElemento;
}

void frmRris::aggiornaUm() {
    Lpar = lunghezza(txtLpar);
    Lsol = lunghezza(txtLsol);
    // Everything from the calculation shown: its flows, U values and grid.
    if (const std::shared_ptr<clsPonte>& m = mostrato()) {
        const clsR::Medie u = static_cast<const clsR&>(*m).mediaU(Lpar, Lsol);
        UmParInt = u.parete.interna;
        UmParEst = u.parete.esterna;
        LparEst = u.parete.Lest;
        UmSolInt = u.solaio.interna;
        UmSolEst = u.solaio.esterna;
        LsolEst = u.solaio.Lest;
    }
    scriviUm(1, 1, UmParInt, 0);
    scriviUm(1, 2, UmSolInt, 1);
    scriviUm(2, 1, UmParEst, 0);
    scriviUm(2, 2, UmSolEst, 1);
}

relazione::Sezione frmRris::sezioneRelazione() const {
    using namespace relazione;
    const clsEF& ef = mostrato()->elFin;
    const double Usol = static_cast<const clsR&>(*mostrato()).Usol(); // W/m²K, not the Psi's
    // From the calculation shown, for the lengths last read (NaN while one is refused).
    const clsR::Medie medie = static_cast<const clsR&>(*mostrato()).mediaU(Lpar, Lsol);
    const double UmSol = medie.solaio.esterna, UmPar = medie.parete.esterna;
    const double limiteSol = limiteRelazione(1), limitePar = limiteRelazione(0);
    Sezione s;
    s.trasmittanze = {rigaLimite("Trasmittanza limite solaio ", limiteSol),
                      rigaVerdetto("Trasmittanza sezione corrente solaio ", Usol, limiteSol),
                      rigaVerdetto("Trasmittanza media solaio ", UmSol, limiteSol),
                      rigaLimite("Trasmittanza limite parete ", limitePar),
                      rigaVerdetto("Trasmittanza sezione corrente parete ", ef.U(), limitePar),
                      rigaVerdetto("Trasmittanza media parete ", UmPar, limitePar)};
    s.flusso = ef.Qe();
    return s;
}
