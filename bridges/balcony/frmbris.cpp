#include "bridges/balcony/frmbris.h"

#include "bridges/balcony/clsb.h"
#include "core/modveltrane.h"
#include "core/numeri.h"

#include <QLineEdit>
#include <limits>

namespace {
constexpr int margine = 500;            // twips, from the picture's side to the drawing
constexpr double primoSemeParete = 0.02; // m from the wall's top cut
constexpr double passoSemiParete = 0.04; // m between the seeds on the wall's inner face
constexpr double primoSemeSolaio = 0.02; // m from the wall's inner face; the k-th gap is k times it

// Sum of the sizes da … a of one of the engine's axes, m.
template <typename F>
double somma(F misura, int da, int a) {
    double s = 0;
    for (int k = da; k <= a; ++k)
        s += misura(k);
    return s;
}
} // namespace

frmBris::frmBris(QWidget* parent)
    : FrmRisultati({QStringLiteral("B"), QStringLiteral("Altezza parete (misura interna)"),
                    QStringLiteral("2"), QString(), true},
                   parent) {}

std::shared_ptr<clsPonte> frmBris::modello() const {
    return modVeltrane::ponteB;
}

FrmRisultati::Disegno frmBris::disegno(const clsPonte& modello, int W, int H) const {
    const auto& b = static_cast<const clsB&>(modello);
    const clsEF& ef = b.elFin;
    const int N = ef.N(), N1 = ef.N1(), M = ef.M();
    const int nc = N1 + N + ef.N2(), nr = M + ef.M1();
    // The modelled depth: a negative one computes without a projection and is drawn so.
    const double profondita = b.profonditaModellata();        // m
    const double parete = b.spessParete(), mezzo = b.solaio.spess(); // m
    const double lato = strati::lunghezzaGraduata;             // m, wall and inner floor modelled
    const double s = (W - 2 * margine) / (profondita + parete + lato); // twips/m
    const double altezza = mezzo + lato;                        // m, the modelled half
    const double centro = H / 2.0;                              // the slab's mid-plane

    // The modelled half is drawn below the mid-plane, its rows laid upward
    // from the wall's cut; the upper half is its mirror.
    std::vector<double> misureX(std::size_t(nc + 1)), misureY(std::size_t(nr + 1));
    for (int k = 1; k <= nc; ++k)
        misureX[std::size_t(k)] = ef.DeltaX(k);
    for (int k = 1; k <= nr; ++k)
        misureY[std::size_t(k)] = ef.DeltaY(k);
    Disegno d;
    d.griglia.colonne = disegno::asse(margine, misureX, s, 1);
    d.griglia.righe = disegno::asse(centro + altezza * s, misureY, s, -1);
    d.griglia.riquadro = QRectF(margine, centro - altezza * s, W - 2 * margine, 2 * altezza * s);
    d.inRegione = [N, N1, M](int i, int j) { return i > M || (j > N1 && j <= N1 + N); };
    d.specchio = disegno::Specchio{true, centro, false};

    // Outlines of the lower half; each is drawn again mirrored.
    const int xe = modVeltrane::interoPari(margine + profondita * s);          // outer face
    const int xi = modVeltrane::interoPari(margine + (profondita + parete) * s); // inner face
    const int xf = W - margine;                                                // far cut
    const int yc = modVeltrane::interoPari(centro);
    const int ys = modVeltrane::interoPari(centro + mezzo * s); // the slab's face
    const int yw = modVeltrane::interoPari(ys + lato * s);      // the wall's cut
    const auto rettangolo = [ys, yw](int x1, int x2) {
        return std::vector<QPoint>{{x1, ys}, {x2, ys}, {x2, yw}, {x1, yw}, {x1, ys}};
    };
    d.contorni.push_back({{margine, yc}, {margine, ys}, {xf, ys}, {xf, yc}}); // the slab, whole with its mirror
    d.contorni.push_back(rettangolo(xe, xi));
    d.contorni.push_back(rettangolo(modVeltrane::interoPari(xe + b.muroEst.spess() * s),
                                    modVeltrane::interoPari(xi - b.muroInt.spess() * s)));

    const disegno::Griglia& g = d.griglia;
    const double taglio = centro + altezza * s; // the wall's cut, unrounded
    // Lines leaving the wall's inner face end at the mid-plane.
    for (int k = 0; primoSemeParete + k * passoSemiParete <= lato; ++k) {
        const QPoint p = disegno::punto(margine + (profondita + parete) * s,
                                        taglio - (primoSemeParete + k * passoSemiParete) * s);
        disegno::Traccia t(p, g.indiceRiga(p.y()), N1 + N,
                           [centro](QPoint q) { return q.x() >= margine && q.y() >= centro; });
        t.segnoY = -1;
        d.semi.push_back(std::move(t));
    }
    // Lines leaving the floor top, closer together near the wall, fold at the mid-plane.
    const disegno::Specchio specchio = *d.specchio;
    double dist = primoSemeSolaio;
    for (int k = 1; dist <= lato; dist += primoSemeSolaio * k++) {
        const QPoint p = disegno::punto(margine + (profondita + parete + dist) * s, taglio - lato * s);
        disegno::Traccia t(p, M + 1, g.indiceColonna(p.x()), [](QPoint q) { return q.x() >= margine; },
                           [specchio](QPoint q) { return specchio.piega(q); });
        t.segnoY = -1;
        d.semi.push_back(std::move(t));
    }
    return d;
}

void frmBris::azzeraUm() {
    UmParInt = UmParEst = std::numeric_limits<double>::quiet_NaN();
}

void frmBris::aggiornaUm() {
    L = leggi(txtLpar);
    // Everything from the calculation shown: its U, its wall flows and its grid.
    const std::shared_ptr<clsPonte>& m = mostrato();
    if (L > 0 && m) {
        const clsEF& ef = m->elFin;
        const double dT = ef.Ti() - ef.Te(); // K
        const auto altezze = [&ef](int i) { return ef.DeltaY(i); };
        // The flows cover the wall modelled above the slab and its mirror below.
        const double muro = 2 * somma(altezze, 1, ef.M());                       // m
        const double solaio = 2 * somma(altezze, ef.M() + 1, ef.M() + ef.M1()); // m, whole slab
        if (dT != 0) {
            UmParInt = (ef.QiPar() / dT + (L - muro) * ef.U()) / L;
            Le = L + solaio;
            if (Le > 0)
                UmParEst = (ef.QePar() / dT + (L - muro) * ef.U()) / Le;
        }
    }
    scriviUm(1, 1, UmParInt);
    scriviUm(2, 1, UmParEst);
}
