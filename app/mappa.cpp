/*
 * A widget that keeps two forms of one drawing. The first is a fixed image, tela, drawn in twips
 * at 15 to the pixel. The second is a list of Tratto steps that vista replays at the widget's
 * current size into vistaCache. Every drawing call paints tela, records the step and drops the
 * cache. A resize also drops the cache, and the next paint rebuilds it. Mouse positions go back to
 * twips through twips(), using the same pixel centres that bordoPixel aligns the replayed cells
 * to.
 */
#include "app/mappa.h"

#include "core/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

Mappa::Mappa(int larghezzaTwips, int altezzaTwips, QWidget* parent)
    : QWidget(parent), larghezzaTw(larghezzaTwips), altezzaTw(altezzaTwips),
      tela(twipPx(larghezzaTwips), twipPx(altezzaTwips), QImage::Format_RGB32) {
    resize(tela.size());
    setMouseTracking(true);
    pulisci();
}

void Mappa::inizia(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing, false);
    // After this scale, painter coordinates are twips, so steps are drawn on tela with their own
    // coordinates.
    p.scale(1.0 / twipsPerPixel, 1.0 / twipsPerPixel);
}

void Mappa::pulisci() {
    tela.fill(sfondo);
    tratti.clear();
    vistaCache = QImage();
    update();
}

void Mappa::traccia(const Tratto& t) {
    QPainter p(&tela);
    inizia(p);
    // A null rectangle marks a line, because linea passes QRect() while rettangolo never passes an
    // empty one.
    if (t.rett.isNull()) {
        p.setPen(QPen(t.colore, 0));
        p.drawLine(t.da, t.a);
    } else {
        p.fillRect(t.rett, t.colore);
    }
    // The step is kept so vista can replay it at another size, and the stale cache is dropped.
    tratti.push_back(t);
    vistaCache = QImage();
    update();
}

void Mappa::rettangolo(const QRect& twips, const QColor& colore) {
    if (!twips.isEmpty()) traccia({twips, {}, {}, colore});
}

void Mappa::linea(QPoint da, QPoint a, const QColor& colore) {
    traccia({QRect(), da, a, colore});
}

QColor Mappa::colore(QPoint twips) const {
    const QPoint px = pixel(twips);
    return tela.valid(px) ? tela.pixelColor(px) : QColor();
}

QPoint Mappa::pixel(QPointF twips) {
    // Truncates toward zero: twips (29,44) give pixel (1,2).
    return QPoint(int(twips.x() / twipsPerPixel), int(twips.y() / twipsPerPixel));
}

QPointF Mappa::twips(QPoint p) const {
    // Maps the centre of a widget pixel to twips. For example, 1500 twips shown in 100 px put
    // pixel 0 at 7.5 twips and pixel 1 at 22.5 twips. max(1,…) avoids dividing by zero while the
    // widget has no size.
    return QPointF((p.x() + 0.5) * larghezzaTw / std::max(1, width()),
                   (p.y() + 0.5) * altezzaTw / std::max(1, height()));
}

int Mappa::bordoPixel(double tw, bool verticale) const {
    const int lato = verticale ? height() : width();
    const double scala =
        double(verticale ? altezzaTw : larghezzaTw) / std::max(1, lato); // twips/px
    const auto centro = [&](int k) {
        return verticale ? twips(QPoint(0, k)).y() : twips(QPoint(k, 0)).x();
    };
    // An estimate, then settled on the very centres the read-outs use.
    int k = int(std::ceil(tw / scala - 0.5));
    while (centro(k) < tw)
        ++k;
    while (centro(k - 1) >= tw)
        --k;
    return k;
}

const QImage& Mappa::vista() {
    // The cache is reused only when it was built for the current size. A null image never matches
    // a non-empty widget.
    if (vistaCache.size() == size()) return vistaCache;
    vistaCache = QImage(size(), QImage::Format_RGB32);
    vistaCache.fill(sfondo);
    QPainter p(&vistaCache);
    p.setRenderHint(QPainter::Antialiasing, false);
    const double sx = double(width()) / larghezzaTw, sy = double(height()) / altezzaTw; // px/twip
    for (const Tratto& t : tratti) {
        if (t.rett.isNull()) {
            p.setPen(QPen(t.colore, 0));
            p.drawLine(QPoint(int(std::floor(t.da.x() * sx)), int(std::floor(t.da.y() * sy))),
                       QPoint(int(std::floor(t.a.x() * sx)), int(std::floor(t.a.y() * sy))));
            continue;
        }
        // A pixel shows the cell under its centre, as the read-outs find it.
        const QRect r = t.rett;
        const QPoint alto(bordoPixel(r.left(), false), bordoPixel(r.top(), true));
        const QPoint basso(bordoPixel(r.left() + r.width(), false),
                           bordoPixel(r.top() + r.height(), true));
        // QRect(topLeft, bottomRight) includes its bottom-right corner, so the fill stops one
        // pixel before the next cell's first pixel.
        p.fillRect(QRect(alto, basso - QPoint(1, 1)), t.colore);
    }
    return vistaCache;
}

void Mappa::mostraLettura(const QString& testo, const QPoint& globale) {
    setToolTip(testo);
    if (testo.isEmpty())
        QToolTip::hideText();
    else if (isVisible())
        QToolTip::showText(globale, testo, this);
}

void Mappa::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, vista());
}

void Mappa::resizeEvent(QResizeEvent* e) {
    vistaCache = QImage();
    QWidget::resizeEvent(e);
}

void Mappa::mouseMoveEvent(QMouseEvent* e) {
    // The move is reported in twips together with the global position, so a listener can look up
    // the cell and show it with mostraLettura.
    const QPointF t = twips(e->position().toPoint());
    emit mouseMosso(t.x(), t.y(), e->globalPosition().toPoint());
}

void Mappa::leaveEvent(QEvent*) {
    mostraLettura(QString(), QPoint());
}
