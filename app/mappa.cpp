#include "app/mappa.h"

#include "app/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

Mappa::Mappa(int larghezzaTwips, int altezzaTwips, QWidget* parent)
    : QWidget(parent), larghezzaTw(larghezzaTwips), altezzaTw(altezzaTwips),
      tela(twipPx(larghezzaTwips), twipPx(altezzaTwips), QImage::Format_RGB32) {
    setFixedSize(tela.size());
    setMouseTracking(true);
    pulisci();
}

void Mappa::inizia(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(1.0 / twipsPerPixel, 1.0 / twipsPerPixel);
}

void Mappa::pulisci() {
    tela.fill(sfondo);
    update();
}

void Mappa::rettangolo(const QRect& twips, const QColor& colore) {
    QPainter p(&tela);
    inizia(p);
    p.fillRect(twips, colore);
    update();
}

void Mappa::linea(QPoint da, QPoint a, const QColor& colore) {
    QPainter p(&tela);
    inizia(p);
    p.setPen(QPen(colore, 0));
    p.drawLine(da, a);
    update();
}

QColor Mappa::colore(QPoint twips) const {
    const QPoint px = pixel(twips);
    return tela.valid(px) ? tela.pixelColor(px) : QColor();
}

QPoint Mappa::pixel(QPointF twips) {
    return QPoint(int(twips.x() / twipsPerPixel), int(twips.y() / twipsPerPixel));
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
    p.drawImage(0, 0, tela);
}

void Mappa::mouseMoveEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    emit mouseMosso((pos.x() + 0.5) * twipsPerPixel, (pos.y() + 0.5) * twipsPerPixel,
                    e->globalPosition().toPoint());
}

void Mappa::leaveEvent(QEvent*) {
    mostraLettura(QString(), QPoint());
}
