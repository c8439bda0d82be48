/*
 * Draws the sketch of a bridge variant from a small text language read from the program's
 * resources. blocchi reads one category's file once and splits it into blocks at each "variante N"
 * line; disegna scales a square white image to a 100 × 100 unit box and hands each line to
 * Pittore, which paints layers, rectangles, polygons, dimensions and labels and reports unreadable
 * lines with their number. ListaImmagini chooses between that drawing and a plain tile bearing the
 * variant's code when no block describes the variant.
 */
#include "core/disegnoponti.h"

#include "core/categorie.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <array>
#include <cmath>
#include <map>

// Resources of a static library must be registered by name from outside any namespace.
static void caricaRisorseSchizzi() {
    Q_INIT_RESOURCE(schizzi);
}

namespace disegnoPonti {

namespace {

constexpr double unita = 100.0;      // the description box is 100 x 100
constexpr double raggioNumero = 3.4; // units, circle of a layer number
constexpr double altezzaTesto = 4.2; // units, labels and marks
constexpr double distanzaQuota = 4;  // units, a dimension line from its layers
constexpr double tacca = 1.3;        // units, half a dimension tick
constexpr double puntiPerUnita =
    72.0 / 96.0; // a font of this many points is one unit high on a 96-dpi image

// A material of the sketches: fill colour, hatch style (Qt::NoBrush for none) and hatch colour;
// nome is the word the description lines use.
struct Materiale {
    const char* nome;
    QColor fondo;
    Qt::BrushStyle trama;
    QColor colTrama;
};

const std::array<Materiale, 11> materiali{{
    {"muratura", {232, 150, 110}, Qt::BDiagPattern, {150, 60, 30}},
    {"isolante", {255, 236, 150}, Qt::DiagCrossPattern, {215, 165, 40}},
    {"cls", {200, 200, 200}, Qt::Dense6Pattern, {90, 90, 90}},
    {"intonaco", {243, 236, 220}, Qt::NoBrush, {}},
    {"legno", {205, 160, 100}, Qt::HorPattern, {130, 85, 35}},
    {"metallo", {140, 150, 160}, Qt::NoBrush, {}},
    {"terreno", {165, 125, 85}, Qt::Dense5Pattern, {90, 60, 30}},
    {"aria", {255, 255, 255}, Qt::NoBrush, {}},
    {"vetro", {195, 228, 245}, Qt::NoBrush, {}},
    {"telaio", {180, 130, 80}, Qt::VerPattern, {110, 70, 30}},
    {"generico", {225, 225, 225}, Qt::NoBrush, {}},
}};

// Linear search by exact name; an unknown name gives nullptr, which every caller turns into an
// unreadable line.
const Materiale* materiale(const QString& nome) {
    for (const auto& m : materiali)
        if (nome == QLatin1String(m.nome)) return &m;
    return nullptr;
}

// Paints the description in units of the 100 x 100 box.
class Pittore {
public:
    // errori may be null: errore then only returns false and the messages are dropped.
    Pittore(QPainter& p, QStringList* errori) : p(p), errori(errori) {}

    void riga(const QString& testo, int n);

private:
    void area(const QPainterPath& path, const Materiale& m, int numero);
    void numero(QPointF c, int n);
    void quota(QPointF a, QPointF b, const QString& etichetta);
    void testo(QPointF c, const QString& t);
    bool strati(const QStringList& t);
    bool errore(int n, const QString& motivo) {
        if (errori) errori->append(QStringLiteral("riga %1: %2").arg(n).arg(motivo));
        return false;
    }

    QPainter& p;
    QStringList* errori;
};

// The point of a shape farthest from its outline, on a coarse raster: where
// the layer number fits best, also in an L-shaped layer.
QPointF puntoInterno(const QPainterPath& path) {
    // Samples a 23 × 23 raster inside the bounding box, leaving out its borders, and keeps the
    // inside point farthest from its nearest outline segment; ties keep the first one found, and a
    // shape with no inside sample gets the box's centre.
    constexpr int passi = 24;
    const QRectF b = path.boundingRect();
    const QPolygonF contorno = path.toFillPolygon();
    QPointF migliore = b.center();
    double distMigliore = -1;
    for (int i = 1; i < passi; ++i) {
        for (int j = 1; j < passi; ++j) {
            const QPointF q(b.left() + b.width() * i / passi, b.top() + b.height() * j / passi);
            if (!path.contains(q)) continue;
            double d = 1e9;
            for (int e = 0; e + 1 < contorno.size(); ++e) {
                const QPointF a = contorno[e], v = contorno[e + 1] - a;
                const double l2 = QPointF::dotProduct(v, v);
                const double t = l2 > 0 ? qBound(0.0, QPointF::dotProduct(q - a, v) / l2, 1.0) : 0;
                const QPointF w = q - (a + t * v);
                d = qMin(d, std::sqrt(QPointF::dotProduct(w, w)));
            }
            if (d > distMigliore + 1e-9) {
                distMigliore = d;
                migliore = q;
            }
        }
    }
    return migliore;
}

bool numeri(const QStringList& t, int da, int quanti, double* out) {
    // out must hold quanti values; too few tokens, or any token that is not a number, gives false.
    if (t.size() < da + quanti) return false;
    for (int i = 0; i < quanti; ++i) {
        bool ok = false;
        out[i] = t[da + i].toDouble(&ok);
        if (!ok) return false;
    }
    return true;
}

void Pittore::area(const QPainterPath& path, const Materiale& m, int n) {
    p.setPen(Qt::NoPen);
    p.setBrush(m.fondo);
    p.drawPath(path);
    if (m.trama != Qt::NoBrush) {
        QBrush trama(m.colTrama, m.trama);
        // The hatch brush is scaled by the inverse of the painter's scale, so its lines keep their
        // pixel spacing instead of growing with the units (3 pixels per unit on a 300-pixel
        // image).
        trama.setTransform(QTransform::fromScale(1 / p.transform().m11(), 1 / p.transform().m22()));
        p.setBrush(trama);
        p.drawPath(path);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 0.35));
    p.drawPath(path);
    if (n > 0) numero(puntoInterno(path), n);
}

void Pittore::numero(QPointF c, int n) {
    p.setPen(QPen(Qt::black, 0.3));
    p.setBrush(Qt::white);
    p.drawEllipse(c, raggioNumero, raggioNumero);
    p.setBrush(Qt::NoBrush);
    testo(c, QString::number(n));
}

void Pittore::testo(QPointF c, const QString& t) {
    QFont f = p.font();
    f.setPointSizeF(altezzaTesto * puntiPerUnita);
    p.setFont(f);
    p.setPen(Qt::black);
    // An 80-unit box centred on c, two text heights tall, so the label is centred on the point
    // both ways.
    const QRectF r(c.x() - 40, c.y() - altezzaTesto, 80, 2 * altezzaTesto);
    p.drawText(r, Qt::AlignCenter, t);
}

void Pittore::quota(QPointF a, QPointF b, const QString& etichetta) {
    p.setPen(QPen(Qt::black, 0.3));
    p.drawLine(a, b);
    // 45° ticks at both ends, as on a drawing board
    for (const QPointF& e : {a, b})
        p.drawLine(e + QPointF(-tacca, tacca), e + QPointF(tacca, -tacca));
    const bool orizzontale = qAbs(b.y() - a.y()) < qAbs(b.x() - a.x());
    const QPointF mezzo = (a + b) / 2;
    // label on the side away from the layers is decided by the caller's offset sign
    testo(orizzontale ? mezzo + QPointF(0, -altezzaTesto * 0.8)
                      : mezzo + QPointF(-altezzaTesto * 1.3, 0),
          etichetta);
}

// strati v|o X Y L LATO n:MAT:s ...
bool Pittore::strati(const QStringList& t) {
    double v[3];
    // At least seven tokens: the command, v or o, X, Y, L, the side and one layer. With v the
    // layers stand side by side along x from X, each sp wide and L tall from Y; with o they stack
    // along y from Y, each L wide from X. Example: strati v 10 20 60 su 1:muratura:12 2:isolante:8
    // paints (10, 20, 12 × 60) and then (22, 20, 8 × 60).
    if (t.size() < 7 || !numeri(t, 2, 3, v)) return false;
    const bool parete = t[1] == QLatin1String("v");
    if (!parete && t[1] != QLatin1String("o")) return false;
    const QString lato = t[5];
    double pos = parete ? v[0] : v[1];
    for (int i = 6; i < t.size(); ++i) {
        const QStringList s = t[i].split(u':');
        bool okN = false, okS = false;
        const int n = s.value(0).toInt(&okN);
        const double sp = s.value(2).toDouble(&okS);
        const Materiale* m = s.size() == 3 ? materiale(s[1]) : nullptr;
        // A bad token stops the whole command with false, but the layers before it are already
        // painted.
        if (!okN || !okS || !m || sp <= 0) return false;
        const QRectF r = parete ? QRectF(pos, v[1], sp, v[2]) : QRectF(v[0], pos, v[2], sp);
        QPainterPath path;
        path.addRect(r);
        area(path, *m, n);
        const QString marca = QStringLiteral("s%1").arg(n);
        // giu and dx move the dimension a further text height (dx two) because quota puts the
        // label above or to the left of its line, between it and the layers; any other side draws
        // no dimension.
        if (lato == QLatin1String("su"))
            quota({r.left(), r.top() - distanzaQuota}, {r.right(), r.top() - distanzaQuota}, marca);
        else if (lato == QLatin1String("giu"))
            quota({r.left(), r.bottom() + distanzaQuota + altezzaTesto},
                  {r.right(), r.bottom() + distanzaQuota + altezzaTesto}, marca);
        else if (lato == QLatin1String("sx"))
            quota({r.left() - distanzaQuota, r.top()}, {r.left() - distanzaQuota, r.bottom()},
                  marca);
        else if (lato == QLatin1String("dx"))
            quota({r.right() + distanzaQuota + 2 * altezzaTesto, r.top()},
                  {r.right() + distanzaQuota + 2 * altezzaTesto, r.bottom()}, marca);
        pos += sp;
    }
    return true;
}

void Pittore::riga(const QString& testoRiga, int n) {
    // Everything after a # is a comment, and a blank line is skipped, so t[0] below always exists.
    const QString pulita = testoRiga.section(u'#', 0, 0).trimmed();
    if (pulita.isEmpty()) return;
    const QStringList t = pulita.split(u' ', Qt::SkipEmptyParts);
    const QString& cmd = t[0];
    double v[4];
    if (cmd == QLatin1String("strati")) {
        if (!strati(t)) errore(n, QStringLiteral("strati non leggibili"));
    } else if (cmd == QLatin1String("rett")) {
        // rett MAT x y w h [n]: a missing or non-numeric n reads as 0 and paints no number.
        const Materiale* m = t.size() >= 6 ? materiale(t[1]) : nullptr;
        if (!m || !numeri(t, 2, 4, v)) {
            errore(n, QStringLiteral("rettangolo non leggibile"));
            return;
        }
        QPainterPath path;
        path.addRect(QRectF(v[0], v[1], v[2], v[3]));
        area(path, *m, t.value(6).toInt());
    } else if (cmd == QLatin1String("poli")) {
        // poli MAT n x,y x,y …: six tokens means at least three points; any point that is not
        // exactly two numbers clears m and refuses the line.
        const Materiale* m = t.size() >= 6 ? materiale(t[1]) : nullptr;
        QPolygonF poli;
        for (int i = 3; i < t.size(); ++i) {
            const QStringList xy = t[i].split(u',');
            bool okX = false, okY = false;
            poli << QPointF(xy.value(0).toDouble(&okX), xy.value(1).toDouble(&okY));
            if (!okX || !okY || xy.size() != 2) m = nullptr;
        }
        if (!m) {
            errore(n, QStringLiteral("poligono non leggibile"));
            return;
        }
        QPainterPath path;
        path.addPolygon(poli);
        path.closeSubpath();
        area(path, *m, t[2].toInt());
    } else if (cmd == QLatin1String("quota")) {
        // quota x1 y1 x2 y2 label: the label is the single token t[5].
        if (t.size() < 6 || !numeri(t, 1, 4, v)) {
            errore(n, QStringLiteral("quota non leggibile"));
            return;
        }
        quota({v[0], v[1]}, {v[2], v[3]}, t[5]);
    } else if (cmd == QLatin1String("testo")) {
        if (t.size() < 4 || !numeri(t, 1, 2, v)) {
            errore(n, QStringLiteral("testo non leggibile"));
            return;
        }
        // testo x y words…: the words after the position are joined by single spaces, so runs of
        // spaces collapse.
        testo({v[0], v[1]}, t.mid(3).join(u' '));
    } else {
        errore(n, QStringLiteral("comando sconosciuto: %1").arg(cmd));
    }
}

void codiceInAngolo(QPainter& p, const QString& codice) {
    QFont f = p.font();
    f.setPointSizeF(altezzaTesto * 1.3 * puntiPerUnita);
    f.setBold(true);
    p.setFont(f);
    // The box grows by 3,2 units per character of the code, starting from 9,2 units for one
    // character.
    const QRectF r(1.5, 1.5, 6 + 3.2 * codice.size(), 8);
    p.setPen(QPen(Qt::black, 0.35));
    p.setBrush(QColor(247, 179, 34));
    p.drawRect(r);
    p.drawText(r, Qt::AlignCenter, codice);
}

QImage tela(int lato) {
    QImage img(lato, lato, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void inUnita(QPainter& p, int lato) {
    p.setRenderHint(QPainter::Antialiasing);
    // After this, 100 units span the whole image: on a 300-pixel image one unit is 3 pixels.
    p.scale(lato / unita, lato / unita);
}

// The variants' blocks of one category's description file.
const std::map<int, QStringList>& blocchi(int categoria) {
    // One map per category, filled on the first call: letto is set before the file is read, so a
    // resource that fails to open leaves an empty map that is never read again.
    static std::array<std::map<int, QStringList>, categoria::numero> cache;
    static std::array<bool, categoria::numero> letto{};
    const auto k = static_cast<std::size_t>(categoria);
    if (letto[k]) return cache[k];
    letto[k] = true;
    caricaRisorseSchizzi();
    QFile f(QStringLiteral(":/schizzi/%1.txt").arg(categoria::lettera(categoria)));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return cache[k];
    QTextStream in(&f);
    int variante = 0;
    while (!in.atEnd()) {
        const QString riga = in.readLine();
        const QStringList t = riga.section(u'#', 0, 0).split(u' ', Qt::SkipEmptyParts);
        // A line "variante N" starts block N, and a repeated N adds to the same block; lines
        // before the first such line, or after one whose number is 0, negative or not a number,
        // are dropped. Lines are stored as written, comments included, and riga strips them later.
        if (t.size() == 2 && t[0] == QLatin1String("variante")) {
            variante = t[1].toInt();
            cache[k][variante]; // a block, even if empty
        } else if (variante > 0) {
            cache[k][variante] << riga;
        }
    }
    return cache[k];
}

QImage tessera(const QString& codice, int lato) {
    QImage img = tela(lato);
    QPainter p(&img);
    inUnita(p, lato);
    p.setPen(QPen(QColor(150, 150, 150), 0.5));
    p.setBrush(QColor(238, 238, 238));
    p.drawRect(QRectF(3, 3, 94, 94));
    QFont f = p.font();
    f.setPointSizeF(16 * puntiPerUnita);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(0, 0, unita, unita), Qt::AlignCenter, codice);
    return img;
}

} // namespace

QImage disegna(const QStringList& righe, const QString& codice, int lato, QStringList* errori) {
    QImage img = tela(lato);
    QPainter p(&img);
    inUnita(p, lato);
    Pittore pittore(p, errori);
    // Lines are numbered from 1 in the messages.
    for (int i = 0; i < righe.size(); ++i)
        pittore.riga(righe[i], i + 1);
    codiceInAngolo(p, codice);
    return img;
}

QStringList righeVariante(int categoria, int variante) {
    if (!categoria::valida(categoria)) return {};
    const auto& b = blocchi(categoria);
    const auto it = b.find(variante);
    return it == b.end() ? QStringList{} : it->second;
}

int ListaImmagini::conta() const {
    return categoria::varianti(cat);
}

bool ListaImmagini::descritta(int variante) const {
    // An empty block still counts as described: immagine then draws a blank sketch with only the
    // code in the corner.
    return categoria::varianteValida(cat, variante) && blocchi(cat).count(variante) > 0;
}

QImage ListaImmagini::immagine(int variante, int lato) const {
    if (!categoria::varianteValida(cat, variante)) return {};
    const QString codice = categoria::codice(cat, variante);
    if (!descritta(variante)) return tessera(codice, lato);
    return disegna(righeVariante(cat, variante), codice, lato);
}

const ListaImmagini& imlPonti(int categoria) {
    static const std::array<ListaImmagini, categoria::numero> liste{
        ListaImmagini(0), ListaImmagini(1), ListaImmagini(2), ListaImmagini(3),
        ListaImmagini(4), ListaImmagini(5), ListaImmagini(6), ListaImmagini(7)};
    Q_ASSERT(categoria::valida(categoria));
    return liste[static_cast<std::size_t>(categoria)];
}

} // namespace disegnoPonti
