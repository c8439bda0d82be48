/*
 * Builds the whole-twip cell edges of a picture's grid, maps points back to cells, mirrors a half
 * model about its line and traces flow lines through a solved engine's flux. asse or asseEsatto
 * fill each Asse of a Griglia; cella and cellaDipinta paint from it, while tracciaLinea reads the
 * Campo made by campo and finds its cell again after every step.
 */
#include "core/disegno.h"

#include "core/numeri.h"
#include "engine/clsef.h"

#include <algorithm>
#include <cmath>

namespace disegno {

QPoint punto(double x, double y) {
    return QPoint(modVeltrane::interoPari(x), modVeltrane::interoPari(y));
}

// Each edge is rounded from the previous rounded edge, so rounding errors add up: three sizes of
// 0,0125 m at 100 twips per metre are 1,25 twips each and give edges 0, 1, 2, 3, where asseEsatto
// gives 0, 1, 2, 4.
Asse asse(double origine, const std::vector<double>& misure, double scala, int verso) {
    Asse a;
    a.verso = verso;
    a.bordi.reserve(misure.size());
    a.bordi.push_back(modVeltrane::interoPari(origine));
    for (std::size_t k = 1; k < misure.size(); ++k)
        a.bordi.push_back(modVeltrane::interoPari(a.bordi.back() + verso * misure[k] * scala));
    return a;
}

Asse asseEsatto(double origine, const std::vector<double>& misure, double scala, int verso) {
    Asse a;
    a.verso = verso;
    a.bordi.reserve(misure.size());
    a.bordi.push_back(modVeltrane::interoPari(origine));
    double x = origine; // twips, exact
    for (std::size_t k = 1; k < misure.size(); ++k) {
        x += verso * misure[k] * scala;
        a.bordi.push_back(modVeltrane::interoPari(x));
    }
    return a;
}

int indice(const Asse& a, double coordinata) {
    const int n = a.celle();
    int k = 1;
    // A coordinate lying on an edge falls in the next cell: with edges 0, 10, 20, a coordinate of
    // 10 gives cell 2, 25 is clamped to 2 and −5 gives 1.
    if (a.verso > 0)
        while (k <= n && !(coordinata < a.bordi[std::size_t(k)]))
            ++k;
    else
        while (k <= n && !(coordinata > a.bordi[std::size_t(k)]))
            ++k;
    return std::clamp(k, 1, std::max(n, 1));
}

QRect Griglia::cella(int i, int j) const {
    const int x1 = colonne.bordi[std::size_t(j - 1)], x2 = colonne.bordi[std::size_t(j)];
    const int y1 = righe.bordi[std::size_t(i - 1)], y2 = righe.bordi[std::size_t(i)];
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

bool Griglia::dentro(double x, double y) const {
    return x >= riquadro.left() && x <= riquadro.right() && y >= riquadro.top() &&
           y <= riquadro.bottom();
}

QPoint Griglia::nelRiquadro(QPoint p) const {
    const auto tra = [](int v, double a, double b) {
        // When the rectangle spans less than a whole twip, ceil(a) exceeds floor(b); the max keeps
        // std::clamp's range valid and the point lands on ceil(a).
        return std::clamp(v, int(std::ceil(a)), std::max(int(std::ceil(a)), int(std::floor(b))));
    };
    return QPoint(tra(p.x(), riquadro.left(), riquadro.right()),
                  tra(p.y(), riquadro.top(), riquadro.bottom()));
}

QPoint Specchio::rifletti(QPoint p) const {
    // 2·asse is rounded once, so a whole point mirrors to a whole point: with asse 100,5, x 90
    // goes to 201 − 90 = 111.
    const int a2 = modVeltrane::interoPari(2 * asse);
    return orizzontale ? QPoint(p.x(), a2 - p.y()) : QPoint(a2 - p.x(), p.y());
}

QRect Specchio::rifletti(const QRect& r) const {
    // The mirror of the far corner is the near one: edges stay shared.
    const QPoint a = rifletti(r.topLeft()),
                 b = rifletti(r.topLeft() + QPoint(r.width(), r.height()));
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()),
                 std::abs(b.y() - a.y()));
}

QPointF Specchio::piega(QPointF p) const {
    const double c = orizzontale ? p.y() : p.x();
    const bool riflessa = modelloPrima ? c > asse : c < asse;
    if (!riflessa) return p;
    return orizzontale ? QPointF(p.x(), 2 * asse - p.y()) : QPointF(2 * asse - p.x(), p.y());
}

QPoint Specchio::piega(QPoint p) const {
    const double c = orizzontale ? p.y() : p.x();
    return (modelloPrima ? c > asse : c < asse) ? rifletti(p) : p;
}

QRect cellaDipinta(const Griglia& g, int i, int j, const std::optional<Specchio>& specchio) {
    const QRect r = g.cella(i, j);
    if (!specchio) return r;
    const bool lungoY = specchio->orizzontale;
    const std::vector<int>& bordi = (lungoY ? g.righe : g.colonne).bordi;
    const int vicino =
        std::abs(bordi.front() - specchio->asse) < std::abs(bordi.back() - specchio->asse)
            ? bordi.front()
            : bordi.back(); // the grid's edge beside the line
    int da = lungoY ? r.top() : r.left();
    int a = da + (lungoY ? r.height() : r.width());
    // The line rounded outward from the modelled half: the cell and its
    // mirror overlap by a twip rather than leave one between them.
    if (specchio->modelloPrima) {
        // With the line at 100,5 and the grid ending at 100, a cell ending at 100 is stretched to
        // 101; its mirror starts at 201 − 101 = 100, so the two overlap by one twip.
        const int linea = int(std::ceil(specchio->asse));
        if (a == vicino && a < linea) a = linea;
    } else {
        const int linea = int(std::floor(specchio->asse));
        if (da == vicino && da > linea) da = linea;
    }
    return lungoY ? QRect(r.left(), da, r.width(), a - da) : QRect(da, r.top(), a - da, r.height());
}

// The returned functions hold ef by reference, so the Campo must not outlive the engine.
Campo campo(const clsEF& ef, bool trasposta) {
    // A lying wall swaps the cells and the components.
    Campo c{[&ef, trasposta](int r, int k) { return trasposta ? ef.Q(k, r) : ef.Q(r, k); },
            [&ef, trasposta](int r, int k) { return trasposta ? ef.Qy(k, r) : ef.Qx(r, k); },
            [&ef, trasposta](int r, int k) { return trasposta ? ef.Qx(k, r) : ef.Qy(r, k); }};
    c.verso = ef.Ti() < ef.Te() ? -1 : 1;
    return c;
}

std::vector<QPoint> tracciaLinea(const Griglia& g, const Campo& campo, const Traccia& t) {
    // A line longer than four times the drawing's perimeter is going nowhere.
    const double perimetro = 2 * (g.riquadro.width() + g.riquadro.height());
    // A 1000 × 500 twip drawing has a perimeter of 3000, so 4·3000/20 = 600 gives at most 601
    // steps.
    const int passiMassimi = int(std::min(4 * perimetro / passoLinea, 1e6)) + 1;
    const int sx = campo.verso * t.segnoX, sy = campo.verso * t.segnoY;
    QPoint p = t.punto;
    int i = t.riga, j = t.colonna;
    std::vector<QPoint> punti{p};
    for (int passo = 0; passo < passiMassimi; ++passo) {
        // The point that left the rectangle has already been stored, so a returned line may end
        // one step outside it.
        if ((t.prosegui && !t.prosegui(p)) || !g.dentro(p.x(), p.y())) break;
        const double q = campo.Q(i, j);
        if (q == 0 || !std::isfinite(q)) break;
        QPoint prossimo(modVeltrane::interoPari(p.x() + sx * passoLinea * campo.Qx(i, j) / q),
                        modVeltrane::interoPari(p.y() + sy * passoLinea * campo.Qy(i, j) / q));
        if (t.piega) prossimo = t.piega(prossimo);
        // Back on the last point or the one before: the line turns on itself.
        const auto n = punti.size();
        if (prossimo == p || (n >= 2 && prossimo == punti[n - 2])) break;
        punti.push_back(prossimo);
        p = prossimo;
        i = g.indiceRiga(p.y());
        j = g.indiceColonna(p.x());
    }
    return punti;
}

} // namespace disegno
