#pragma once
// A map picture: a persistent image that the results forms draw on in twips
// (1/1440 inch, 15 to the pixel), shown as it stands until the next drawing,
// and saved by the report as a bitmap. Mouse moves are reported in twips so
// that the form can set the read-out tooltip.

#include <QImage>
#include <QWidget>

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

    const QImage& immagine() const { return tela; }
    // Colour of the image at a point given in twips (for checks and tests).
    QColor colore(QPoint twips) const;
    // The widget position (pixels) of a point given in twips.
    static QPoint pixel(QPointF twips);

    // Sets the read-out text: the tooltip shown under the mouse, empty for none.
    void mostraLettura(const QString& testo, const QPoint& globale);

signals:
    void mouseMosso(double xTwips, double yTwips, QPoint globale);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void inizia(class QPainter& p) const;

    int larghezzaTw, altezzaTw;
    QImage tela;
};
