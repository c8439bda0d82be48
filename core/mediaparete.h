#pragma once
// The mean U of the wall (or roof) that holds a junction, from a solved calculation:
// the engine's flows over the part the model holds, the plain wall's U over
// the rest of the length.

#include "engine/clsef.h"

#include <limits>

struct MediaU {
    double interna = std::numeric_limits<double>::quiet_NaN(); // W/m²K, on the internal length
    double esterna = std::numeric_limits<double>::quiet_NaN(); // W/m²K, on the external length
    double Lest = std::numeric_limits<double>::quiet_NaN();    // m, the external length
};

// The mean U over L metres of an element that holds a junction: the model's
// flows qi, qe (W/m, internal and external side) through the `modellato`
// metres it holds, the element's own U (W/m²K) over the rest of the length.
// Lest: L on external dimensions (m). NaN where there is no length to weight
// (L ≤ 0 or refused, Lest ≤ 0) or no temperature difference dT (K).
inline MediaU mediaElemento(double dT, double qi, double qe, double U, double L, double modellato,
                            double Lest) {
    MediaU u;
    if (!(L > 0) || dT == 0) return u;
    const double resto = (L - modellato) * U; // W/mK
    u.interna = (qi / dT + resto) / L;
    u.Lest = Lest;
    if (Lest > 0) u.esterna = (qe / dT + resto) / Lest;
    return u;
}

// The wall of a model whose whole flow crosses it (engine's Qi, Qe and U):
// L its internal length, muro the wall length the model holds.
inline MediaU mediaParete(const clsEF& ef, double L, double muro, double Lest) {
    return mediaElemento(ef.Ti() - ef.Te(), ef.Qi(), ef.Qe(), ef.U(), L, muro, Lest);
}
