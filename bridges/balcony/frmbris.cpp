#include "bridges/balcony/frmbris.h"

#include "bridges/balcony/clsb.h"
#include "core/modveltrane.h"
#include "core/numeri.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace {
constexpr int margine = 500;             // twips, from the picture's side to the drawing
constexpr double primoSemeParete = 0.02; // m from the wall's top cut
constexpr double passoSemiParete = 0.04; // m between the seeds on the wall's inner face
constexpr double primoSemeSolaio = 0.02; // m from the wall's inner face; the k-th gap is k times it
} // namespace

frmBris::frmBris(QWidget* parent)
    : FrmRisultati({QStringLiteral("B"), QStringLiteral("Altezza parete (misura interna)"),
                    QStringLiteral("2"), QString(), true},
                   parent) {}

std::shared_ptr<clsPonte> frmBris::modello() const {
    return modVeltrane::ponteB;
}

namespace {
// Where the junction lies on a picture: the modelled half below the slab's
// mid-plane, 1 m of wall and of inner floor, the depth that was modelled.
struct Quadro {
    double profondita, parete, mezzo;        // m: modelled depth, wall, half slab
    double lato = strati::lunghezzaGraduata; // m, wall and inner floor modelled
    double s = 0;                            // twips/m
    double x0 = 0;     // twips, the balcony's tip (the wall's outer face without one)
    double centro = 0; // twips, the mid-plane
    double altezza() const { return mezzo + lato; }     // m, the modelled half
    double x(double m) const { return x0 + m * s; }     // twips, m from the tip
    double y(double m) const { return centro + m * s; } // twips, m below the mid-plane
};

Quadro quadro(const clsB& b, int W, int H) {
    Quadro q{b.profonditaModellata(), b.spessParete(), b.solaio.spess()};
    const double larghezza = q.profondita + q.parete + q.lato; // m
    // The width sets the scale unless the whole height would then leave the picture.
    const double sLarghezza = (W - 2 * margine) / larghezza,
                 sAltezza = (H - 2 * margine) / (2 * q.altezza());
    q.s = std::min(sLarghezza, sAltezza);
    q.x0 = sLarghezza <= sAltezza ? margine : (W - larghezza * q.s) / 2;
    q.centro = H / 2.0;
    return q;
}

std::vector<double> misure(const clsEF& ef, int n, bool colonne) {
    std::vector<double> m(std::size_t(n + 1));
    for (int k = 1; k <= n; ++k)
        m[std::size_t(k)] = colonne ? ef.DeltaX(k) : ef.DeltaY(k);
    return m;
}

// Outlines of the lower half; each is drawn again mirrored.
std::vector<std::vector<QPoint>> contorni(const clsB& b, const Quadro& q) {
    const auto x = [&q](double m) { return modVeltrane::interoPari(q.x(m)); };
    const int xe = x(q.profondita), xi = x(q.profondita + q.parete); // the wall's faces
    const int xf = x(q.profondita + q.parete + q.lato);              // the floor's cut
    const int yc = modVeltrane::interoPari(q.centro);
    const int ys = modVeltrane::interoPari(q.y(q.mezzo));     // the slab's face
    const int yw = modVeltrane::interoPari(q.y(q.altezza())); // the wall's cut
    const auto rettangolo = [ys, yw](int x1, int x2) {
        return std::vector<QPoint>{{x1, ys}, {x2, ys}, {x2, yw}, {x1, yw}, {x1, ys}};
    };
    const int xa = x(q.profondita + b.muroEst.spess()),
              xb = x(q.profondita + q.parete - b.muroInt.spess());
    return {{{x(0), yc}, {x(0), ys}, {xf, ys}, {xf, yc}}, // the slab: its mirror closes it
            rettangolo(xe, xi),
            rettangolo(xa, xb)}; // the wall, its insulation band
}
} // namespace

FrmRisultati::Disegno frmBris::disegno(const clsPonte& modello, int W, int H) const {
    const auto& b = static_cast<const clsB&>(modello);
    const clsEF& ef = b.elFin;
    const int N = ef.N(), N1 = ef.N1(), M = ef.M();
    const Quadro q = quadro(b, W, H);

    // Rows laid upward from the wall's cut to the mid-plane, edges rounded
    // from their exact places: they meet the outlines and the mirror line.
    Disegno d;
    d.griglia.colonne = disegno::asseEsatto(q.x0, misure(ef, N1 + N + ef.N2(), true), q.s, 1);
    d.griglia.righe =
        disegno::asseEsatto(q.y(q.altezza()), misure(ef, M + ef.M1(), false), q.s, -1);
    d.griglia.riquadro =
        QRectF(q.x0, q.y(-q.altezza()), q.x(q.profondita + q.parete + q.lato) - q.x0,
               2 * q.altezza() * q.s);
    d.inRegione = [N, N1, M](int i, int j) { return i > M || (j > N1 && j <= N1 + N); };
    d.specchio = disegno::Specchio{true, q.centro, false};
    d.contorni = contorni(b, q);

    const disegno::Griglia& g = d.griglia;
    const double xi = q.x(q.profondita + q.parete), x0 = q.x0, centro = q.centro;
    // Lines leaving the wall's inner face end at the mid-plane.
    for (int k = 0; primoSemeParete + k * passoSemiParete <= q.lato; ++k) {
        const QPoint p =
            disegno::punto(xi, q.y(q.altezza() - primoSemeParete - k * passoSemiParete));
        disegno::Traccia t(p, g.indiceRiga(p.y()), N1 + N,
                           [x0, centro](QPoint r) { return r.x() >= x0 && r.y() >= centro; });
        t.segnoY = -1;
        d.semi.push_back(std::move(t));
    }
    // Lines leaving the floor top, closer together near the wall, fold at the mid-plane.
    const disegno::Specchio specchio = *d.specchio;
    double dist = primoSemeSolaio; // m from the wall
    for (int k = 1; dist <= q.lato; dist += primoSemeSolaio * k++) {
        const QPoint p = disegno::punto(xi + dist * q.s, q.y(q.mezzo));
        disegno::Traccia t(
            p, M + 1, g.indiceColonna(p.x()), [x0](QPoint r) { return r.x() >= x0; },
            [specchio](QPoint r) { return specchio.piega(r); });
        t.segnoY = -1;
        d.semi.push_back(std::move(t));
    }
    return d;
}

void frmBris::azzeraUm() {
    UmParInt = UmParEst = std::numeric_limits<double>::quiet_NaN();
}

double frmBris::lunghezzaModellata() const {
    return 2 * strati::lunghezzaGraduata; // above the slab and its mirror below
}

void frmBris::aggiornaUm() {
    L = lunghezza(txtLpar);
    if (const std::shared_ptr<clsPonte>& m = mostrato()) {
        const MediaU u = static_cast<const clsB&>(*m).mediaU(L);
        UmParInt = u.interna;
        UmParEst = u.esterna;
        Le = u.Lest;
    }
    scriviUm(1, 1, UmParInt);
    scriviUm(2, 1, UmParEst);
}

relazione::Sezione frmBris::sezioneRelazione() const {
    // From the calculation shown, for the height last read (NaN while it is refused).
    return sezioneComune(static_cast<const clsB&>(*mostrato()).mediaU(L).esterna);
}
