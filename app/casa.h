#pragma once
// The house picture of the site form with the twelve hotspots of the
// junction categories (two for the categories that the house shows twice).

#include <QWidget>
#include <vector>

class QLabel;

class Casa : public QWidget {
    Q_OBJECT
public:
    struct Punto {
        int categoria;
        bool secondo;   // imgPonte1 instead of imgPonte
        QRect twip;     // place and size relative to the picture, twips
        QString tooltip;
    };

    explicit Casa(QWidget* parent = nullptr);

    // The twelve hotspots, imgPonte(0..7) first then imgPonte1(0, 2, 4, 6).
    static const std::vector<Punto>& punti();
    // The hotspot widget of category k; secondo picks imgPonte1(k).
    QWidget* imgPonte(int k, bool secondo = false) const;
    QSize sizeHint() const override;
    // The picture, drawn once.
    static const QPixmap& immagine();

signals:
    void ponteScelto(int categoria);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::vector<QWidget*> hotspot; // in the order of punti()
};
