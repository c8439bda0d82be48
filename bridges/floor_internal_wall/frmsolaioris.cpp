#include "bridges/floor_internal_wall/frmsolaioris.h"

#include "bridges/floor_internal_wall/clsf.h"
#include "core/modveltrane.h"
#include "core/numeri.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace {
constexpr int margine = 1000; // twips, from each side of the picture to the drawing
constexpr double primoSeme =
    0.02; // m, first flow line from the cut (wall face) or the wall (ceiling)
constexpr double passoParete = 0.04;   // m, between the wall-face lines
constexpr double passoSoffitto = 0.02; // m, growth of the ceiling lines' spacing
using Disposizione = MezzoModello::Disposizione;

int tw(double v) {
    return modVeltrane::interoPari(v);
}

// A rectangle as an outline from (x1, y1) to (x2, y2), twips.
std::vector<QPoint> rettangolo(int x1, int y1, int x2, int y2) {
    return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

// The layer outlines of the temperature map, drawn in the lower half (the
// form draws their mirror); a rectangle across the mid-plane is its own mirror.
std::vector<std::vector<QPoint>> contorni(const MezzoModello& m, const FrmSolaioRis::Misure& d,
                                          int H) {
    const double k = d.scalaDisegno, h2 = H / 2.0;
    const double s = m.solaio.spess(), iso = m.isolanteSolaio().spess();
    const Disposizione disp = m.disposizione();
    const bool colonne = disp.isoSolaio == Disposizione::IsoSolaio::colonne;
    const bool righe = disp.isoSolaio == Disposizione::IsoSolaio::righe;
    const int yT = tw(h2 - s * k), yB = tw(h2 + s * k); // faces of the slab (internal wall)
    const int yC = tw(yB + k);                          // 1 m below its lower face
    const int YT = tw(h2 - d.altezzaDis * k), YB = tw(h2 + d.altezzaDis * k);
    const int x0 = margine, Xw = tw(margine + m.spessParete() * k),
              Xe = tw(margine + d.larghezzaDis * k);
    const int xi = tw(margine + m.isolante.spess() * k), xe = tw(margine + m.muroEst.spess() * k);
    const int xm = tw(margine + (m.spessParete() - m.muroInt.spess()) * k);

    int xs = x0; // where the slab starts
    if (disp.attraverso == Disposizione::Attraverso::isolante)
        xs = xi;
    else if (disp.attraverso == Disposizione::Attraverso::parete)
        xs = Xw;
    else if (colonne)
        xs = tw(margine + iso * k);
    std::vector<std::vector<QPoint>> c{rettangolo(xs, yT, Xe, yB)};
    if (colonne) // the outer face of the insulation in front of the slab edge
        c.push_back({{x0, yT}, {x0, yB}});
    switch (disp.attraverso) {
    case Disposizione::Attraverso::isolante: // the masonry, then the insulation over the whole
                                             // height
        c.push_back(rettangolo(xi, yC, Xw, yB));
        c.push_back(rettangolo(xi, YT, x0, YB));
        break;
    case Disposizione::Attraverso::solaio: { // the wall below the slab, with its middle layer
        const int yW = righe ? tw(yC + iso * k) : yC;
        c.push_back(rettangolo(x0, yW, Xw, yB));
        c.push_back(rettangolo(xe, yW, xm, yB));
        break;
    }
    case Disposizione::Attraverso::parete: // the wall over the whole height
        c.push_back(rettangolo(x0, YT, Xw, YB));
        c.push_back(rettangolo(xe, YT, xm, YB));
        break;
    }
    if (righe) // the slab insulation beyond the wall's inner face
        c.push_back(rettangolo(Xw, yB, Xe, tw(h2 + (s + iso) * k)));
    return c;
}
} // namespace

FrmSolaioRis::FrmSolaioRis(const Opzioni& o, std::function<std::shared_ptr<clsPonte>()> modello,
                           QWidget* parent)
    : FrmRisultati(o, parent), modelloCategoria(std::move(modello)) {}

std::shared_ptr<clsPonte> FrmSolaioRis::modello() const {
    return modelloCategoria();
}

FrmSolaioRis::Misure FrmSolaioRis::misure(const MezzoModello& m, int W, int H) {
    Misure d;
    d.larghezzaDis = m.spessParete() + MezzoModello::lunghezzaModellata;
    d.altezzaDis = m.solaio.spess() + MezzoModello::lunghezzaModellata;
    if (m.disposizione().isoSolaio == Disposizione::IsoSolaio::righe)
        d.altezzaDis += m.isolanteSolaio().spess();
    // The width sets the scale; a drawing taller than the picture (a thick
    // slab in a thin wall) is fitted to its height instead of being cut.
    d.scalaDisegno = std::min((W - 2.0 * margine) / d.larghezzaDis, H / (2 * d.altezzaDis));
    return d;
}

FrmRisultati::Disegno FrmSolaioRis::disegno(const clsPonte& modello, int W, int H) const {
    const auto& m = static_cast<const MezzoModello&>(modello);
    const clsEF& ef = m.elFin;
    const int N = ef.N(), M = ef.M();
    const Misure mis = misure(m, W, H);
    const double k = mis.scalaDisegno, h2 = H / 2.0;
    const double taglio = h2 + mis.altezzaDis * k; // twips, the wall's bottom cut

    std::vector<double> misureX(std::size_t(N + ef.N1() + 1)),
        misureY(std::size_t(M + ef.M1() + 1));
    for (std::size_t j = 1; j < misureX.size(); ++j)
        misureX[j] = ef.DeltaX(int(j));
    for (std::size_t i = 1; i < misureY.size(); ++i)
        misureY[i] = ef.DeltaY(int(i));
    Disegno d;
    // Columns from the outer face inward, rows from the bottom cut upward.
    d.griglia.colonne = disegno::asse(margine, misureX, k, 1);
    d.griglia.righe = disegno::asse(taglio, misureY, k, -1);
    d.griglia.riquadro =
        QRectF(margine, h2 - mis.altezzaDis * k, mis.larghezzaDis * k, 2 * mis.altezzaDis * k);
    d.inRegione = [N, M](int i, int j) {
        return i > M || j <= N;
    }; // beside the wall band: the room
    d.specchio = disegno::Specchio{true, h2, false};
    d.contorni = contorni(m, mis, H);

    // Wall-face lines, from the wall's inner face: a line that reaches the
    // mid-plane ends there, tested on the point itself.
    const double faccia = margine + m.spessParete() * k;
    const disegno::Griglia& g = d.griglia;
    for (int n = 0; primoSeme + n * passoParete <= MezzoModello::lunghezzaModellata; ++n) {
        const QPoint p = disegno::punto(faccia, taglio - (primoSeme + n * passoParete) * k);
        disegno::Traccia t(p, g.indiceRiga(p.y()), N,
                           [h2](QPoint q) { return q.y() >= h2 && q.x() >= margine; });
        t.segnoY = -1; // rows laid upward
        d.semi.push_back(std::move(t));
    }
    // Ceiling lines, from the slab's face toward the room, spaced ever wider;
    // a line that meets the mid-plane is folded back and goes on.
    const disegno::Specchio specchio = *d.specchio;
    double dist = primoSeme; // m from the wall's inner face
    for (int n = 1; dist <= MezzoModello::lunghezzaModellata; ++n) {
        const QPoint p =
            disegno::punto(faccia + dist * k, taglio - MezzoModello::lunghezzaModellata * k);
        disegno::Traccia t(
            p, M + 1, g.indiceColonna(p.x()), [](QPoint q) { return q.x() >= margine; },
            [specchio](QPoint q) { return specchio.piega(q); });
        t.segnoY = -1;
        d.semi.push_back(std::move(t));
        dist += passoSoffitto * n;
    }
    return d;
}

void FrmSolaioRis::azzeraUm() {
    UmParInt = UmParEst = std::numeric_limits<double>::quiet_NaN();
}

relazione::Sezione FrmSolaioRis::sezioneRelazione() const {
    // From the calculation shown, for the length last read (NaN while it is refused).
    return sezioneComune(static_cast<const MezzoModello&>(*mostrato()).mediaU(Lpar).esterna);
}

double FrmSolaioRis::lunghezzaModellata() const {
    return 2 * MezzoModello::lunghezzaModellata; // both sides of the slab
}

void FrmSolaioRis::aggiornaUm() {
    Lpar = lunghezza(txtLpar);
    if (const std::shared_ptr<clsPonte>& m = mostrato()) {
        const MediaU u = static_cast<const MezzoModello&>(*m).mediaU(Lpar);
        UmParInt = u.interna;
        UmParEst = u.esterna;
        LparEst = u.Lest;
    }
    scriviUm(1, 1, UmParInt);
    scriviUm(2, 1, UmParEst);
}

frmFris::frmFris(QWidget* parent)
    : FrmSolaioRis(
          {QStringLiteral("IF"), QStringLiteral("Altezza parete (misura interna)"),
           QStringLiteral("2"), QString(), true, QStringLiteral("attraverso solaio"),
           QRect(120, 360, 4965, 5880), QRect(5160, 360, 4965, 5880)},
          [] { return std::shared_ptr<clsPonte>(modVeltrane::ponteF); }, parent) {}

frmIWris::frmIWris(QWidget* parent)
    : FrmSolaioRis(
          {QStringLiteral("IW"), QStringLiteral("Lunghezza parete esterna (misura interna)"),
           QStringLiteral("2"), QString(), true, QStringLiteral("attraverso solaio"),
           QRect(120, 360, 4965, 6000), QRect(5160, 360, 4965, 6000)},
          [] { return std::shared_ptr<clsPonte>(modVeltrane::ponteIW); }, parent) {}
