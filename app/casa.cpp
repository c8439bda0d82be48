#include "app/casa.h"
#include "app/tastiera.h"

#include "core/categorie.h"
#include "core/twips.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int larghezza = 500; // px, the picture
constexpr int altezza = 272;   // px
constexpr int bordo = 2;       // px, single border of the image control

const QColor muro{238, 226, 200};
const QColor muroScuro{214, 198, 166};
const QColor tetto{178, 70, 50};
const QColor vetro{170, 210, 235};
const QColor infisso{250, 250, 250};
const QColor linea{70, 60, 50};
const QColor arancio{247, 179, 34};

void finestra(QPainter& p, const QRect& r) {
    p.setPen(QPen(linea, 1));
    p.setBrush(infisso);
    p.drawRect(r.adjusted(-3, -3, 3, 3));
    p.setBrush(vetro);
    p.drawRect(r);
    p.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
    p.setBrush(muroScuro);
    p.drawRect(QRect(r.left() - 5, r.bottom() + 3, r.width() + 10, 4)); // sill
}

// Internal walls and floors are hidden behind the facade: dashed, as on a drawing.
void nascosto(QPainter& p, const QRectF& r) {
    QPen pen(linea, 1, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void disegnaCasa(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cielo(0, 0, 0, 250);
    cielo.setColorAt(0, QColor(200, 225, 245));
    cielo.setColorAt(1, QColor(240, 247, 252));
    p.fillRect(QRect(0, 0, larghezza, altezza), cielo);

    // ground, with the soil below the floor
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 80));
    p.drawRect(QRect(0, 250, larghezza, 6));
    p.setBrush(QColor(150, 115, 80));
    p.drawRect(QRect(0, 256, larghezza, altezza - 256));

    // lower wing, flat roof with a low parapet
    p.setPen(QPen(linea, 1));
    p.setBrush(muro);
    p.drawRect(QRect(20, 168, 122, 82));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRect(16, 160, 128, 8));
    // portico of the wing on its pillars
    p.setBrush(QColor(205, 190, 160));
    p.drawRect(QRect(30, 190, 100, 60));
    p.setBrush(muro);
    for (int x : {44, 90})
        p.drawRect(QRect(x, 176, 12, 74));
    finestra(p, QRect(110, 192, 18, 36));

    // main house: two storeys and a gable roof
    p.setBrush(muro);
    p.drawRect(QRect(142, 72, 330, 178));
    QPainterPath falda;
    falda.moveTo(126, 78);
    falda.lineTo(307, 12);
    falda.lineTo(488, 78);
    falda.lineTo(472, 78);
    falda.lineTo(307, 22);
    falda.lineTo(142, 78);
    falda.closeSubpath();
    QPainterPath timpano;
    timpano.moveTo(142, 72);
    timpano.lineTo(307, 22);
    timpano.lineTo(472, 72);
    timpano.closeSubpath();
    p.setBrush(muroScuro);
    p.drawPath(timpano);
    p.setBrush(tetto);
    p.drawPath(falda);

    // projecting bay of the ground floor: its two corners
    p.setBrush(muroScuro);
    p.drawRect(QRect(256, 172, 104, 78));
    p.setBrush(tetto);
    p.drawRect(QRect(250, 166, 116, 6));
    finestra(p, QRect(276, 190, 22, 36));
    finestra(p, QRect(322, 190, 22, 36));

    // upper floor windows, the balcony door and its balcony
    finestra(p, QRect(152, 82, 40, 44));
    finestra(p, QRect(410, 98, 44, 40));
    finestra(p, QRect(198, 96, 26, 58));
    p.setPen(QPen(linea, 1));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRect(182, 160, 60, 6));
    for (int x = 184; x <= 240; x += 8)
        p.drawLine(x, 138, x, 160);
    p.drawLine(182, 138, 242, 138);
    for (int x : {188, 234})
        p.drawLine(x, 166, x - 4, 180);

    // ground floor door and window
    p.setBrush(QColor(140, 95, 60));
    p.drawRect(QRect(392, 192, 26, 58));
    finestra(p, QRect(160, 192, 30, 34));

    // what lies behind the facade
    nascosto(p, QRectF(142, 156, 330, 8)); // intermediate floor
    nascosto(p, QRectF(356, 40, 8, 116));  // upper internal wall, up to the roof
    nascosto(p, QRectF(304, 164, 8, 80));  // lower internal wall
    nascosto(p, QRectF(142, 240, 330, 8)); // ground floor slab
}

// The junction letter, in a small tag centred under its hotspot.
void etichetta(QPainter& p, QPoint centro, const QString& lettera) {
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    const int w = QFontMetrics(f).horizontalAdvance(lettera) + 8;
    const QRect r(centro.x() - w / 2, centro.y() - 8, w, 16);
    p.setPen(QPen(linea, 1));
    p.setBrush(arancio);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, lettera);
}

QRect inPixel(const QRect& twip) {
    return {twipPx(twip.x()), twipPx(twip.y()), twipPx(twip.width()), twipPx(twip.height())};
}

constexpr double scalaMassima = 2.5; // beyond it the picture stops growing

// The picture with its letter tags, drawn at a scale of its own size.
QPixmap disegna(double scala) {
    QPixmap pm(QSize(int(std::lround(larghezza * scala)), int(std::lround(altezza * scala))));
    QPainter p(&pm);
    p.scale(scala, scala);
    disegnaCasa(p);
    for (const auto& punto : Casa::punti())
        etichetta(p, inPixel(punto.twip).center(), categoria::lettera(punto.categoria));
    return pm;
}

} // namespace

const std::vector<Casa::Punto>& Casa::punti() {
    // Places relative to the picture, twips, as laid out on the site form.
    static const std::vector<Punto> tabella{
        {categoria::R, false, {3600, 960, 735, 495}},
        {categoria::B, false, {2760, 2610, 735, 600}},
        {categoria::C, false, {3480, 2280, 735, 615}},
        {categoria::IF, false, {4440, 2160, 735, 555}},
        {categoria::IW, false, {4200, 3120, 855, 615}},
        {categoria::P, false, {1080, 2760, 735, 495}},
        {categoria::W, false, {2160, 960, 855, 615}},
        {categoria::GF, false, {5880, 3000, 855, 615}},
        {categoria::R, true, {600, 2280, 735, 495}},
        {categoria::C, true, {5040, 2715, 735, 405}},
        {categoria::IW, true, {5040, 720, 735, 495}},
        {categoria::W, true, {6045, 1440, 900, 495}},
    };
    return tabella;
}

const QPixmap& Casa::immagine() {
    static const QPixmap pix = disegna(1);
    return pix;
}

Casa::Casa(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(sizeHint());
    for (const auto& punto : punti()) {
        auto* h = new QWidget(this);
        h->setToolTip(categoria::suggerimento(punto.categoria));
        h->setAccessibleName(categoria::suggerimento(punto.categoria));
        h->setCursor(Qt::PointingHandCursor);
        h->installEventFilter(this);
        hotspot.push_back(h);
    }
    new modVeltrane::ComandiSuFigura(
        hotspot, [this](std::size_t i) { emit ponteScelto(punti()[i].categoria); }, this);
    const std::vector<std::size_t> ordine = ordineLettura();
    for (std::size_t i = 1; i < ordine.size(); ++i)
        setTabOrder(hotspot[ordine[i - 1]], hotspot[ordine[i]]);
    adatta();
}

std::vector<std::size_t> Casa::ordineLettura() {
    // Rows from the top, a hotspot joining the row of the one above it when
    // it starts less than half a hotspot lower; each row from the left.
    constexpr int mezzaAltezza = 300; // twips
    const auto& tab = punti();
    std::vector<std::size_t> ordine(tab.size());
    for (std::size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    std::stable_sort(ordine.begin(), ordine.end(), [&tab](std::size_t a, std::size_t b) {
        return tab[a].twip.y() < tab[b].twip.y();
    });
    for (auto inizio = ordine.begin(); inizio != ordine.end();) {
        const int cima = tab[*inizio].twip.y();
        const auto fine = std::find_if(inizio, ordine.end(), [&](std::size_t i) {
            return tab[i].twip.y() >= cima + mezzaAltezza;
        });
        std::stable_sort(inizio, fine, [&tab](std::size_t a, std::size_t b) {
            return tab[a].twip.x() < tab[b].twip.x();
        });
        inizio = fine;
    }
    return ordine;
}

QSize Casa::sizeHint() const {
    return {larghezza + 2 * bordo, altezza + 2 * bordo};
}

QRect Casa::rettangoloPunto(std::size_t i) const {
    const QRectF r(inPixel(punti().at(i).twip));
    return QRectF(r.topLeft() * fattore, r.size() * fattore).toRect().translated(bordo, bordo);
}

void Casa::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    adatta();
}

void Casa::adatta() {
    fattore = std::clamp(
        std::min(double(width() - 2 * bordo) / larghezza, double(height() - 2 * bordo) / altezza),
        1.0, scalaMassima);
    if (vista.width() != int(std::lround(larghezza * fattore)))
        vista = fattore == 1 ? immagine() : disegna(fattore);
    for (std::size_t i = 0; i < hotspot.size(); ++i)
        hotspot[i]->setGeometry(rettangoloPunto(i));
    update();
}

QWidget* Casa::imgPonte(int k, bool secondo) const {
    const auto& tab = punti();
    for (std::size_t i = 0; i < tab.size(); ++i)
        if (tab[i].categoria == k && tab[i].secondo == secondo) return hotspot[i];
    return nullptr;
}

void Casa::paintEvent(QPaintEvent*) {
    if (vista.isNull()) vista = immagine();
    QPainter p(this);
    p.fillRect(QRect(QPoint(0, 0), vista.size() + QSize(2 * bordo, 2 * bordo)), Qt::black);
    p.drawPixmap(bordo, bordo, vista);
}

bool Casa::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (std::size_t i = 0; i < hotspot.size(); ++i)
            if (hotspot[i] == o) {
                emit ponteScelto(punti()[i].categoria);
                return true;
            }
    }
    return QWidget::eventFilter(o, e);
}
