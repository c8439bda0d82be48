#include "bridges/corner/frmcris.h"

#include "bridges/corner/clsc.h"
#include "core/controlli.h"
#include "core/modveltrane.h"
#include "core/numeri.h"

#include <QLineEdit>
#include <limits>

namespace {
constexpr int margine = 500;       // twips, from the picture's side to the drawing
constexpr double primoSeme = 0.02; // m from the re-entrant corner
constexpr double passoSemi = 0.04; // m between flow-line seeds
} // namespace

frmCris::frmCris(QWidget* parent)
    : FrmRisultati({QStringLiteral("C"), QStringLiteral("Lunghezza totale parete (misura interna)"),
                    QStringLiteral("2"), QString(), false},
                   parent) {}

std::shared_ptr<clsPonte> frmCris::modello() const {
    return modVeltrane::ponteC;
}

FrmRisultati::Disegno frmCris::disegno(const clsPonte& modello, int W, int H) const {
    const auto& c = static_cast<const clsC&>(modello);
    const clsEF& ef = c.elFin;
    const int N = ef.N(), n = N + ef.N1();
    const double t = c.isolante.spess() + c.muroEst.spess() + c.muroInt.spess(); // m
    const double e = c.muroEst.spess(), iso = c.isolante.spess();                // m
    const double lato = W - 2 * margine;                                         // twips
    const double s = lato / (t + clsC::lunghezzaGamba);                          // twips/m
    // The stop tests compare with the exact edges; cells, outlines and seeds
    // start from the edges rounded to whole twips.
    const double top = (H - lato) / 2, bottom = (H + lato) / 2, right = W - margine;
    const double alto = modVeltrane::arrotondaPari(top), basso = modVeltrane::arrotondaPari(bottom);
    const bool girato = c.stanzaFuori(); // drawn turned by a half turn

    std::vector<double> misureX(std::size_t(n + 1)), misureY(std::size_t(n + 1));
    for (int k = 1; k <= n; ++k) {
        misureX[std::size_t(k)] = ef.DeltaX(k);
        misureY[std::size_t(k)] = ef.DeltaY(k);
    }
    Disegno d;
    d.griglia.colonne = disegno::asse(girato ? right : margine, misureX, s, girato ? -1 : 1);
    d.griglia.righe = disegno::asse(girato ? basso : alto, misureY, s, girato ? -1 : 1);
    d.griglia.riquadro = QRectF(margine, top, lato, lato);
    d.inRegione = [N](int i, int j) { return i <= N || j <= N; };

    // Points are stated for the upright drawing, rounded, and turned where needed.
    const auto punto = [&](double x, double y) {
        const QPoint p = disegno::punto(x, y);
        return girato ? QPoint(W, H) - p : p;
    };
    const double x0 = margine;
    d.contorni.push_back({punto(x0, alto), punto(right, alto), punto(right, alto + t * s),
                          punto(x0 + t * s, alto + t * s), punto(x0 + t * s, basso),
                          punto(x0, basso), punto(x0, alto)});
    for (double p : {e, e + iso})
        d.contorni.push_back({punto(x0 + p * s, basso), punto(x0 + p * s, alto + p * s),
                              punto(right, alto + p * s)});

    for (int k = 0; primoSeme + k * passoSemi <= clsC::lunghezzaGamba; ++k) {
        const double dist = (primoSeme + k * passoSemi) * s;
        const QPoint a = punto(x0 + t * s, alto + t * s + dist); // on the leg along the rows
        const QPoint b = punto(x0 + t * s + dist, alto + t * s); // on the leg along the columns
        const disegno::Griglia& g = d.griglia;
        if (girato) {
            d.semi.push_back(
                {a, g.indiceRiga(a.y()), N, [right](QPoint p) { return p.x() <= right; }});
            d.semi.push_back(
                {b, N, g.indiceColonna(b.x()), [bottom](QPoint p) { return p.y() <= bottom; }});
        } else {
            d.semi.push_back(
                {a, g.indiceRiga(a.y()), N, [](QPoint p) { return p.x() >= margine; }});
            d.semi.push_back(
                {b, N, g.indiceColonna(b.x()), [top](QPoint p) { return p.y() >= top; }});
        }
    }
    return d;
}

void frmCris::azzeraUm() {
    UmInt = UmEst = std::numeric_limits<double>::quiet_NaN();
}

double frmCris::lunghezzaModellata() const {
    const std::shared_ptr<clsPonte>& m = mostrato();
    return m ? static_cast<const clsC&>(*m).lunghezzaStanza() : clsC::lunghezzaMuro;
}

QString frmCris::lunghezzaProposta() const {
    // 2 m with the room inside the L; outside it, the room-side wall 2 + 2s.
    return modVeltrane::testoNumero(controlli::lunghezzaMinima(lunghezzaModellata()));
}

void frmCris::aggiornaUm() {
    L = lunghezza(txtLpar);
    if (const std::shared_ptr<clsPonte>& m = mostrato()) {
        const MediaU u = static_cast<const clsC&>(*m).mediaU(L);
        UmInt = u.interna;
        UmEst = u.esterna;
        Le = u.Lest;
    }
    scriviUm(1, 1, UmInt);
    scriviUm(2, 1, UmEst);
}

relazione::Sezione frmCris::sezioneRelazione() const {
    // From the calculation shown, for the length last read (NaN while it is refused).
    return sezioneComune(static_cast<const clsC&>(*mostrato()).mediaU(L).esterna);
}
