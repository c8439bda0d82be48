/*
 * Paints the program's artwork onto pixmaps at run time with QPainter, so no image files are
 * needed. Every public picture goes through disegna: it fills a pixmap of the given size with a
 * background, opens an antialiased painter on it and runs the lambda it is given. The start
 * screen, the logo and the icon share disegnaCampoAngolo, the temperature field of a wall corner
 * coloured with scalaColori. The start screen also adds heat-flow arrows and a colour scale. The
 * two named colours and the misura sizes from the header keep the pictures consistent with one
 * another.
 */
#include "app/immagini.h"
#include "core/numeri.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace modVeltrane {

namespace {

// Dark blue used for titles, the logo text, the motto and the start screen's frame.
const QColor bluScuro(0, 67, 134);
// Orange used for the bands and rules and for the accept button's gradient.
const QColor arancio(247, 179, 34);

// Temperature field of an L-shaped wall corner in r: outside above and to
// the left, the room below right. Drawn on a coarse mesh with the map colours.
void disegnaCampoAngolo(QPainter& p, const QRectF& r, double spessore, int celle) {
    // The field is square and is divided into celle × celle cells of equal side. For example, 210
    // px with 21 cells gives 10 px cells.
    const double cella = r.width() / celle;
    constexpr double tEst = -5, tInt = 25; // °C, the scale of the temperature map
    for (int i = 0; i < celle; ++i) {
        for (int j = 0; j < celle; ++j) {
            // The position of the cell's centre relative to r's top-left corner, in the same units
            // as spessore.
            const double x = (i + 0.5) * cella, y = (j + 0.5) * cella;
            if (x > spessore && y > spessore) continue; // the room
            // In an arm of the wall, dEst is the distance to the cold face and dInt the distance
            // to the room's face. Next to the inner corner, dInt is measured diagonally to that
            // corner.
            const double dEst = std::min(x, y);
            const double dInt =
                std::hypot(std::max(spessore - x, 0.0), std::max(spessore - y, 0.0));
            // The cell's fraction of the way from outside to inside. With spessore 80 and 10 px
            // cells: the cell at (45,150) gives 45/(45+35)=0.5625, which maps to about 11.9 °C.
            // The corner cell at (5,5) gives 5/(5+106.1)≈0.045, which is about −3.6 °C. Inside an
            // arm the fraction is simply x/spessore, so the temperature is linear across the wall.
            const double t = dEst / (dEst + dInt);
            // Each cell is filled half a unit larger than its pitch, so neighbouring antialiased
            // fills overlap and leave no pale seams between them.
            p.fillRect(QRectF(r.left() + i * cella, r.top() + j * cella, cella + 0.5, cella + 0.5),
                       scalaColori(tEst + t * (tInt - tEst), tInt, tEst));
        }
    }
    // The L outline runs along the top edge, down the right end of the top arm, back to the inner
    // corner, down the inner face of the left arm, and closes along the bottom. It is drawn after
    // the mesh so the border sits on top of it.
    QPainterPath bordo;
    bordo.moveTo(r.topLeft());
    bordo.lineTo(r.topRight());
    bordo.lineTo(r.right(), r.top() + spessore);
    bordo.lineTo(r.left() + spessore, r.top() + spessore);
    bordo.lineTo(r.left() + spessore, r.bottom());
    bordo.lineTo(r.bottomLeft());
    bordo.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0, 40), 0));
    // The mesh lines stay inside the L. A vertical line runs the full height only while it lies
    // within the left arm's thickness; further right it stops at spessore, the bottom of the top
    // arm. Horizontal lines follow the same rule. The pen width of 0 draws cosmetic one-pixel
    // lines.
    for (int k = 1; k < celle; ++k) {
        const double s = k * cella;
        p.drawLine(QPointF(r.left() + s, r.top()),
                   QPointF(r.left() + s, r.top() + (s < spessore ? r.height() : spessore)));
        p.drawLine(QPointF(r.left(), r.top() + s),
                   QPointF(r.left() + (s < spessore ? r.width() : spessore), r.top() + s));
    }
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bordo);
}

// Heat-flow arrows from the room towards the cold faces and the corner.
void disegnaFrecce(QPainter& p, const QRectF& r, double spessore) {
    const QPointF o = r.topLeft();
    const double h = r.height(), w = r.width();
    // Each arrow runs from a point in the room to a point near a cold surface. The first runs
    // diagonally toward the outer corner, the second to the left face at 80% of the height, and
    // the third to the top face at 80% of the width. With spessore 80, the first arrow goes from
    // (100,100) to (24,24), relative to the top-left corner.
    const QLineF frecce[] = {
        {o + QPointF(1.25 * spessore, 1.25 * spessore),
         o + QPointF(0.3 * spessore, 0.3 * spessore)},
        {o + QPointF(1.3 * spessore, 0.8 * h), o + QPointF(0.15 * spessore, 0.8 * h)},
        {o + QPointF(0.8 * w, 1.3 * spessore), o + QPointF(0.8 * w, 0.15 * spessore)},
    };
    p.setPen(QPen(Qt::white, 2));
    for (const QLineF& f : frecce) {
        p.drawLine(f);
        // The shaft is reversed so that it starts at the tip and points back along the shaft. Cut
        // to 8 px and rotated by ±25°, it gives the two barbs of the head.
        QLineF punta = QLineF(f.p2(), f.p1());
        punta.setLength(8);
        for (double angolo : {25.0, -25.0}) {
            QLineF lato = punta;
            lato.setAngle(punta.angle() + angolo);
            p.drawLine(lato);
        }
    }
}

// Vertical colour bar of the map scale, warm on top.
void disegnaScala(QPainter& p, const QRectF& r) {
    for (int y = 0; y < int(r.height()); ++y) {
        // v goes from 1 at the top row toward 0 at the bottom. With a height of 210, row 105 gets
        // 0.5. The bar is passed to scalaColori with the range 1..0 so it matches the field's
        // colouring.
        const double v = 1.0 - y / r.height();
        p.setPen(scalaColori(v, 1, 0));
        p.drawLine(QPointF(r.left(), r.top() + y), QPointF(r.right(), r.top() + y));
    }
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// A picture of the given size and background, painted by pittura.
template <typename Pittura> QPixmap disegna(QSize misura, const QColor& fondo, Pittura&& pittura) {
    QPixmap pm(misura);
    pm.fill(fondo);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        pittura(p);
    }
    return pm;
}

} // namespace

QPixmap immagineAvvio(const QString& versione) {
    // The layout is fixed in pixels. The left panel is 276 wide and holds the field at (28,40),
    // its scale bar at x 248–258 and the temperature labels below. An orange divider is at x
    // 276–280. The text column starts at x 304 and is 800−304−24 = 472 wide.
    return disegna(misuraAvvio, Qt::white, [&](QPainter& p) {
        // Left: the corner picture under an orange band.
        p.fillRect(QRect(0, 0, 276, misuraAvvio.height()), QColor(244, 247, 251));
        const QRectF campo(28, 40, 210, 210);
        // A wall 80 px thick in a 210 px field with 21 cells gives 10 px cells, 8 of them across
        // each arm.
        disegnaCampoAngolo(p, campo, 80, 21);
        disegnaFrecce(p, campo, 80);
        disegnaScala(p, QRectF(248, 40, 10, 210));
        p.setPen(QColor(70, 70, 70));
        QFont piccolo(QStringLiteral("DejaVu Sans"), 7);
        p.setFont(piccolo);
        p.drawText(QRectF(28, 258, 230, 16), Qt::AlignLeft, QStringLiteral("esterno  -5 °C"));
        p.drawText(QRectF(28, 258, 230, 16), Qt::AlignRight, QStringLiteral("interno  25 °C"));
        p.fillRect(QRect(276, 0, 4, misuraAvvio.height()), arancio);

        // Right: title, release line and what the program computes.
        const int x = 304, w = misuraAvvio.width() - x - 24;
        p.setPen(bluScuro);
        QFont titolo(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
        titolo.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(titolo);
        p.drawText(QRect(x, 14, w, 52), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("VELTRANE"));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
        p.drawText(QRect(x, 64, w, 22), Qt::AlignLeft,
                   QStringLiteral("Calcolo e verifica dei ponti termici"));
        p.setPen(QColor(90, 90, 90));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        p.drawText(QRect(x, 86, w, 16), Qt::AlignLeft, QStringLiteral("Versione %1").arg(versione));
        p.fillRect(QRect(x, 108, w, 2), arancio);

        p.setPen(QColor(30, 30, 30));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        const QString descrizione = QStringLiteral(
            "Il programma calcola la trasmittanza termica lineica dei ponti termici "
            "bidimensionali del catalogo della norma EN ISO 14683 con il metodo degli elementi "
            "finiti bilineari su una griglia rettangolare predefinita.\n"
            "Per ogni ponte termico fornisce la trasmittanza lineica interna ed esterna, la mappa "
            "delle temperature, l'intensità e la direzione del flusso termico, la temperatura "
            "superficiale minima e la verifica della condensa superficiale secondo il "
            "D.Lgs. 311/06.");
        p.drawText(QRect(x, 118, w, 128), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                   descrizione);
        QFont corsivo(QStringLiteral("DejaVu Sans"), 8);
        corsivo.setItalic(true);
        p.setFont(corsivo);
        p.setPen(QColor(150, 30, 20));
        p.drawText(QRect(x, 252, w, 44), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("L'uso del software e dei risultati da esso ottenuti avviene "
                                  "sotto l'esclusiva responsabilità dell'utente."));

        p.setPen(QPen(bluScuro, 2));
        p.setBrush(Qt::NoBrush);
        // The frame is inset by 1 px so the 2 px pen falls wholly inside the pixmap.
        p.drawRect(QRectF(1, 1, misuraAvvio.width() - 2, misuraAvvio.height() - 2));
    });
}

QPixmap immaginePulsante(const QString& testo, bool principale) {
    return disegna(misuraPulsante, Qt::transparent, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, misuraPulsante.height());
        // The accept button shades from a lighter orange down to orange. Any other button shades
        // from near-white to grey.
        g.setColorAt(0, principale ? arancio.lighter(125) : QColor(250, 250, 250));
        g.setColorAt(1, principale ? arancio : QColor(214, 218, 224));
        p.setBrush(g);
        p.setPen(QPen(principale ? arancio.darker(150) : QColor(140, 146, 156), 1));
        // The half-pixel offset puts the 1 px border on pixel centres, keeping the rounded frame
        // inside the transparent pixmap.
        p.drawRoundedRect(QRectF(0.5, 0.5, misuraPulsante.width() - 1, misuraPulsante.height() - 1),
                          5, 5);
        p.setPen(principale ? bluScuro : QColor(50, 50, 50));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
        p.drawText(QRect(QPoint(0, 0), misuraPulsante), Qt::AlignCenter, testo);
    });
}

QPixmap immagineLogo() {
    return disegna(misuraLogo, Qt::white, [&](QPainter& p) {
        const QRectF campo(6, 6, 56, 56);
        // The 56 px field with a wall 22 thick and 14 cells gives 4 px cells. The text starts at x
        // 72, just right of the field.
        disegnaCampoAngolo(p, campo, 22, 14);
        p.setPen(bluScuro);
        QFont f(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        p.setFont(f);
        p.drawText(QRect(72, 4, misuraLogo.width() - 72, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("VELTRANE"));
        p.fillRect(QRect(73, 44, misuraLogo.width() - 80, 3), arancio);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        p.setPen(QColor(90, 90, 90));
        p.drawText(QRect(73, 48, misuraLogo.width() - 73, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("ponti termici agli elementi finiti"));
    });
}

QPixmap immagineMotto() {
    return disegna(misuraMotto, Qt::white, [&](QPainter& p) {
        QFont f(QStringLiteral("DejaVu Sans"), 9);
        f.setItalic(true);
        p.setFont(f);
        p.setPen(bluScuro);
        p.drawText(QRect(QPoint(0, 0), misuraMotto), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Calcolo e verifica dei ponti termici"));
    });
}

QIcon iconaProgramma() {
    QIcon icona;
    for (int lato : {16, 32, 64})
        icona.addPixmap(disegna(QSize(lato, lato), Qt::white, [lato](QPainter& p) {
            // The wall is 40% of the side. The cell count is lato/4 but never fewer than 8: 16 px
            // gives 8 cells of 2 px, 32 gives 8 of 4 px, and 64 gives 16 of 4 px.
            disegnaCampoAngolo(p, QRectF(0, 0, lato, lato), lato * 0.4, std::max(8, lato / 4));
        }));
    return icona;
}

} // namespace modVeltrane
