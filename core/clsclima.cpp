/*
 * Maps a number of degree days to a climatic zone by scanning a six-row table in order. Setting
 * the degree days stores the zone's letter and its limit U values on the climate, and Ulim reads
 * them back from there.
 */
#include "core/clsclima.h"

#include <QtGlobal>

namespace {

struct Zona {
    char lettera;
    int ggMax;                                   // upper bound of the zone's degree days, inclusive
    std::array<std::array<double, 2>, 3> limiti; // W/m²K: walls, roofs, floors × 2008, 2010
};

// Limit transmittances of opaque elements by climatic zone (DLgs. 311/06).
constexpr std::array<Zona, 6> zone{{
    {'A', 600, {{{0.72, 0.62}, {0.42, 0.38}, {0.74, 0.65}}}},
    {'B', 900, {{{0.54, 0.48}, {0.42, 0.38}, {0.55, 0.49}}}},
    {'C', 1400, {{{0.46, 0.40}, {0.42, 0.38}, {0.49, 0.42}}}},
    {'D', 2100, {{{0.40, 0.36}, {0.35, 0.32}, {0.41, 0.36}}}},
    {'E', 3000, {{{0.37, 0.34}, {0.32, 0.30}, {0.38, 0.33}}}},
    {'F', 0, {{{0.35, 0.33}, {0.31, 0.29}, {0.36, 0.32}}}},
}};

// Only the first five rows are compared, in rising ggMax, each bound inclusive, so 900 falls in B
// and 901 in C. The last row's ggMax is never read.
const Zona& zonaDi(int gg) {
    if (gg >= 0)
        for (int k = 0; k < 5; ++k)
            if (gg <= zone[k].ggMax) return zone[k];
    return zone[5]; // above 3000, or negative
}

} // namespace

QString clsClima::zonaDaGG(int gg) {
    return QString(QChar(zonaDi(gg).lettera));
}

void clsClima::setGG(std::int16_t gg) {
    gradiGiorno = gg;
    const Zona& z = zonaDi(gg);
    lettera = QString(QChar(z.lettera));
    limiti = z.limiti;
}

double clsClima::Ulim(int elemento, int periodo) const {
    Q_ASSERT(elemento >= 0 && elemento < 3 && periodo >= 0 && periodo < 2);
    // In release builds the assertion does nothing, and indices out of range return 0.
    if (elemento < 0 || elemento > 2 || periodo < 0 || periodo > 1) return 0;
    return limiti[elemento][periodo];
}
