#pragma once
// The house picture of the site form with the twelve hotspots of the
// junction categories (two for the categories that the house shows twice).
// Each hotspot takes the keyboard focus: Return or Space chooses its
// category, the arrow keys move to the next hotspot that way.
// The picture takes as much of its room as its proportions allow, never
// less than its own size, and the hotspots follow it.

#include <QWidget>
#include <vector>

class QLabel;

class Casa : public QWidget {
    Q_OBJECT
public:
    struct Punto {
        int categoria;
        bool secondo; // imgPonte1 instead of imgPonte
        QRect twip;   // place and size relative to the picture, twips
    };

    explicit Casa(QWidget* parent = nullptr);

    // The twelve hotspots, imgPonte(0..7) first then imgPonte1(0, 2, 4, 6).
    static const std::vector<Punto>& punti();
    // Indices into punti() in reading order: the Tab chain of the hotspots.
    static std::vector<std::size_t> ordineLettura();
    // The hotspot widget of category k; secondo picks imgPonte1(k).
    QWidget* imgPonte(int k, bool secondo = false) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The picture at its own size, drawn once.
    static const QPixmap& immagine();
    // Size of the picture as shown now over its own size.
    double scala() const { return fattore; }
    // Where hotspot i of punti() lies on the widget at the present scale.
    QRect rettangoloPunto(std::size_t i) const;

signals:
    void ponteScelto(int categoria);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Scale, picture and hotspots for the present size.
    void adatta();

    std::vector<QWidget*> hotspot; // in the order of punti()
    double fattore = 1;
    QPixmap vista; // the picture at the present scale
};
