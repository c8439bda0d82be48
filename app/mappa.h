#pragma once
// A map picture: a persistent image that the results forms draw on in twips
// (1/1440 inch, 15 to the pixel), kept until the next drawing and saved by the
// report as a bitmap. The picture is shown at whatever size the form gives
// it: the drawing is repeated at that size, and mouse moves are reported in
// the picture's twips, so the read-outs name the cell that is shown under the
// mouse at any size.

#include <QImage>
#include <QWidget>
#include <vector>

class Mappa : public QWidget {
    Q_OBJECT
public:
    // Size in twips, the picture's ScaleWidth × ScaleHeight.
    Mappa(int larghezzaTwips, int altezzaTwips, QWidget* parent = nullptr);

    int larghezza() const { return larghezzaTw; }
    int altezza() const { return altezzaTw; }

    // Background of a cleared picture: the window colour, white.
    static inline const QColor sfondo{Qt::white};

    // Clears the picture to its background colour.
    void pulisci();
    // A rectangle filled and bordered in one colour.
    void rettangolo(const QRect& twips, const QColor& colore);
    void linea(QPoint da, QPoint a, const QColor& colore = Qt::black);

    // The persistent image, 15 twips to the pixel.
    const QImage& immagine() const { return tela; }
    // Colour of the image at a point given in twips (for checks and tests).
    QColor colore(QPoint twips) const;
    // The image's pixel (15 twips to the pixel) of a point given in twips.
    static QPoint pixel(QPointF twips);

    // The point of the picture, twips, under the centre of a pixel of the
    // widget at its present size.
    QPointF twips(QPoint pixelWidget) const;

    // Sets the read-out text: the tooltip shown under the mouse, empty for none.
    void mostraLettura(const QString& testo, const QPoint& globale);

    // The design size, 15 twips to the pixel.
    QSize sizeHint() const override { return tela.size(); }

signals:
    void mouseMosso(double xTwips, double yTwips, QPoint globale);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    // One drawing step, kept to repeat the drawing at the size shown.
    struct Tratto {
        QRect rett;   // twips; empty for a line
        QPoint da, a; // twips, a line
        QColor colore;
    };
    void inizia(class QPainter& p) const;
    void traccia(const Tratto& t);
    const QImage& vista();
    // First pixel column (row) whose centre lies at or beyond a twip coordinate.
    int bordoPixel(double twips, bool verticale) const;

    int larghezzaTw, altezzaTw;
    QImage tela;
    std::vector<Tratto> tratti;
    QImage vistaCache; // the drawing at the widget's size; null when stale
};
