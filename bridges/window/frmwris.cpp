#include "bridges/window/frmwris.h"

#include "bridges/window/clsw.h"
#include "core/modveltrane.h"
#include "core/numeri.h"
#include "report/relazione.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace {
constexpr int margine = 500;         // twips, from the picture's side to the drawing
constexpr double primoSeme = 0.02;   // m from the cut or the room face
constexpr double passoSemi = 0.04;   // m between seeds on the wall's faces
constexpr double passoTelaio = 0.02; // m between seeds on the frame's room side

FrmRisultati::Opzioni opzioni() {
    FrmRisultati::Opzioni o;
    o.caption = QStringLiteral("W");
    o.didascaliaLpar = QStringLiteral("Lunghezza della parete");
    o.testoLpar = QStringLiteral("1");
    o.colonnaSolaio = QStringLiteral("attraverso telaio");
    // The two maps stacked: the wall lies along their width.
    o.rettRis = QRect(240, 120, 6765, 3000);
    o.rettQ = QRect(240, 3240, 6765, 3000);
    return o;
}

using Linea = std::vector<QPoint>;

Linea rettangolo(double x1, double y1, double x2, double y2) {
    const auto p = [](double x, double y) { return disegno::punto(x, y); };
    return {p(x1, y1), p(x2, y1), p(x2, y2), p(x1, y2), p(x1, y1)};
}
} // namespace

frmWris::frmWris(QWidget* parent) : FrmRisultati(opzioni(), parent) {}

std::shared_ptr<clsPonte> frmWris::modello() const {
    return modVeltrane::ponteW;
}

FrmRisultati::Disegno frmWris::disegno(const clsPonte& modello, int W, int H) const {
    const auto& w = static_cast<const clsW&>(modello);
    const clsEF& ef = w.elFin;
    const int N = ef.N(), N1 = ef.N1(), C = N + N1 + ef.N2(), M = ef.M(), R = M + ef.M1();
    const double sme = w.muroEst.spess(), siso = w.isolante.spess();      // m
    const double t = sme + siso + w.muroInt.spess();                      // m, the wall
    const double s = w.telaio.spess(), a = w.telaio.alt;                  // m, the frame
    const double scala = (W - 2 * margine) / (s + clsW::lunghezzaParete); // twips/m
    // The stop tests compare with the exact faces; cells, outlines and seeds
    // start from the faces rounded to whole twips.
    const double top = (H - t * scala) / 2, bottom = (t * scala + H) / 2;
    const auto arrotonda = modVeltrane::arrotondaPari;
    const double alto = arrotonda(top), basso = arrotonda(bottom);
    const auto y = [&](double d) {
        return arrotonda(top + scala * d);
    }; // depth d from the outer face
    const double x0 = margine, xMuro = arrotonda(W - margine - s * scala),
                 xFine = arrotonda(W - margine);

    // The engine's rows run along x, its columns along y.
    std::vector<double> lungo(std::size_t(R + 1)), attraverso(std::size_t(C + 1));
    for (int k = 1; k <= R; ++k)
        lungo[std::size_t(k)] = ef.DeltaY(k);
    for (int k = 1; k <= C; ++k)
        attraverso[std::size_t(k)] = ef.DeltaX(k);
    Disegno d;
    d.trasposta = true;
    d.griglia.colonne = disegno::asse(x0, lungo, scala, 1);
    d.griglia.righe = disegno::asse(alto, attraverso, scala, 1);
    d.griglia.riquadro =
        QRectF(QPointF(x0, std::min(top, alto)), QPointF(W - margine, std::max(bottom, basso)));
    d.inRegione = [N, N1, M](int i, int j) { return i <= M || (j > N && j <= N + N1); };

    d.contorni.push_back(rettangolo(x0, alto, xMuro, basso));
    const double yTelaio = y(a);
    d.contorni.push_back(rettangolo(xFine, yTelaio, xMuro, arrotonda(s * scala + yTelaio)));
    // The insulation, and where it turns along the reveal.
    const int v = w.variante();
    const auto xPrima = [&](double e) { return arrotonda(W - margine - s * scala - scala * e); };
    const auto p = [](double x, double yy) { return disegno::punto(x, yy); };
    if (clsW::risvoltoInterno(v))
        d.contorni.push_back({p(x0, y(sme)), p(xPrima(siso), y(sme)), p(xPrima(siso), y(a + s)),
                              p(xMuro, y(a + s))});
    else if (clsW::risvoltoEsterno(v))
        d.contorni.push_back(
            {p(x0, y(siso)), p(xPrima(siso), y(siso)), p(xPrima(siso), y(a)), p(xMuro, y(a))});
    else {
        const double l = clsW::parete(v) == clsW::Parete::divisa ? w.isolante.alt : 0; // m
        d.contorni.push_back(rettangolo(x0, y(sme), xPrima(l), arrotonda(siso * scala + y(sme))));
    }

    // Flow lines end where they cross the outer face.
    const auto fuori = [top](QPoint q) { return q.y() >= top; };
    const disegno::Griglia& g = d.griglia;
    for (int k = 0; primoSeme + k * passoSemi <= clsW::lunghezzaParete; ++k) { // the room face
        const QPoint q = p(x0 + (primoSeme + k * passoSemi) * scala, basso);
        d.semi.push_back({q, C, g.indiceColonna(q.x()), fuori});
    }
    for (int k = 0; primoSeme + k * passoSemi <= t - s - a; ++k) { // the inner reveal
        const QPoint q = p(x0 + scala, bottom - scala * (primoSeme + k * passoSemi));
        d.semi.push_back({q, g.indiceRiga(q.y()), M, fuori});
    }
    for (int k = 0; primoSeme + k * passoTelaio <= s; ++k) { // the frame's room side
        const QPoint q =
            p(x0 + (1 + primoSeme + k * passoTelaio) * scala, bottom - scala * (t - s - a));
        d.semi.push_back({q, N + N1, g.indiceColonna(q.x()), fuori});
    }
    return d;
}

relazione::Sezione frmWris::sezioneRelazione() const {
    // From the calculation shown, for the length last read (NaN while it is refused).
    return sezioneComune(static_cast<const clsW&>(*mostrato()).mediaU(L).esterna);
}

void frmWris::azzeraUm() {
    UmParInt = UmParEst = std::numeric_limits<double>::quiet_NaN();
}

double frmWris::lunghezzaModellata() const {
    return clsW::lunghezzaParete;
}

void frmWris::aggiornaUm() {
    L = lunghezza(txtLpar); // m of wall
    // Everything from the calculation shown: its flows and its U.
    if (const std::shared_ptr<clsPonte>& m = mostrato()) {
        const MediaU u = static_cast<const clsW&>(*m).mediaU(L);
        UmParInt = u.interna;
        UmParEst = u.esterna;
    }
    scriviUm(1, 1, UmParInt);
    scriviUm(2, 1, UmParEst);
}
