#pragma once
// Seams in a map: pixels of background between its cells, where the cells'
// edges were rounded apart. What the maps' tests look for in the picture a
// report takes and in the map the window shows.

#include "app/mappa.h"

#include <QImage>
#include <QString>
#include <initializer_list>
#include <optional>

namespace fessure {

// px: a run of background this short between cells, along a row or a column,
// is a seam; the empty parts of a picture (the room, the margins) are far wider.
inline constexpr int larghezzaMassima = 3;

// The first seam of a picture: a pixel of background with cells close on
// both sides, along its row or its column. The black of the outlines and the
// flow lines is neither: a line may cross a seam, or end just past a face.
inline std::optional<QPoint> prima(const QImage& immagine) {
    const QImage img = immagine.convertToFormat(QImage::Format_RGB32);
    enum Pixel { vuoto, linea, cella };
    const auto pixel = [&img](int x, int y) {
        const QRgb c = reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
        return c == Mappa::sfondo.rgb() ? vuoto : c == QColor(Qt::black).rgb() ? linea : cella;
    };
    // Along n pixels, the first pixel of a short run of background between cells.
    const auto lungo = [](int n, const auto& a) -> std::optional<int> {
        int ultimaCella = -1, primoVuoto = -1, vuoti = 0;
        for (int k = 0; k < n; ++k) {
            const Pixel p = a(k);
            if (p == vuoto) {
                if (vuoti++ == 0) primoVuoto = k;
            } else if (p == cella) {
                if (ultimaCella >= 0 && vuoti > 0 && vuoti <= larghezzaMassima) return primoVuoto;
                ultimaCella = k;
                vuoti = 0;
            }
        }
        return std::nullopt;
    };
    for (int y = 0; y < img.height(); ++y)
        if (auto x = lungo(img.width(), [&](int k) { return pixel(k, y); })) return QPoint(*x, y);
    for (int x = 0; x < img.width(); ++x)
        if (auto y = lungo(img.height(), [&](int k) { return pixel(x, k); })) return QPoint(x, *y);
    return std::nullopt;
}

// Where a seam lies, for a test's message.
inline QString dove(QPoint p) {
    return QStringLiteral("seam at pixel (%1, %2)").arg(p.x()).arg(p.y());
}

// The first seam of a map, in its picture (the one the report takes) or as
// the window paints it at each of the shares of the picture's size: where it
// lies, or empty for none.
inline QString inMappa(Mappa* mappa, std::initializer_list<double> fattori) {
    const QImage& immagine = mappa->immagine();
    if (const std::optional<QPoint> f = prima(immagine))
        return QStringLiteral("picture: ") + dove(*f);
    const QSize mostrata = mappa->size();
    QString esito;
    for (double k : fattori) {
        const QSize misura(int(immagine.width() * k), int(immagine.height() * k));
        mappa->setFixedSize(misura);
        const QImage vista = mappa->grab().toImage();
        const QString dimensioni =
            QStringLiteral("%1 x %2 px: ").arg(misura.width()).arg(misura.height());
        if (vista.size() != misura)
            esito = dimensioni + QStringLiteral("painted at another size");
        else if (const std::optional<QPoint> f = prima(vista))
            esito = dimensioni + dove(*f);
        if (!esito.isEmpty()) break;
    }
    mappa->setFixedSize(mostrata);
    return esito;
}

} // namespace fessure
