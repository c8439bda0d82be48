#pragma once
// The mean U of the wall that holds a junction, from a solved calculation:
// the engine's flows over the part the model holds, the plain wall's U over
// the rest of the length.

#include "engine/clsef.h"

#include <limits>

struct MediaU {
    double interna = std::numeric_limits<double>::quiet_NaN(); // W/m²K, on the internal length
    double esterna = std::numeric_limits<double>::quiet_NaN(); // W/m²K, on the external length
    double Lest = std::numeric_limits<double>::quiet_NaN();    // m, the external length
};

// L: the wall's internal length the mean covers, muro: the wall length the
// model holds, Lest: L on external dimensions (m). NaN where there is no
// length to weight (L ≤ 0 or refused, Lest ≤ 0) or no temperature difference.
inline MediaU mediaParete(const clsEF& ef, double L, double muro, double Lest) {
    MediaU u;
    const double dT = ef.Ti() - ef.Te(); // K
    if (!(L > 0) || dT == 0)
        return u;
    u.interna = (ef.Qi() / dT + (L - muro) * ef.U()) / L;
    u.Lest = Lest;
    if (Lest > 0)
        u.esterna = (ef.Qe() / dT + (L - muro) * ef.U()) / Lest;
    return u;
}
