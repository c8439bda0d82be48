#pragma once
// Test fixture: a wall-roof model of a variant with the layers its input form
// writes by default (slab 0,1 m at 1,4 W/mK, roof insulation 0,1 m at
// 0,04 W/mK, parapet 0,17 m high), sized and filled, not solved.

#include "bridges/roof/clsr.h"

namespace provaTetto {

struct Strato {
    double spess = 0;  // m
    double lambda = 0; // W/mK
};

inline void imposta(clsMat& m, Strato s) {
    m.setLambda(s.lambda);
    m.setSpess(s.spess);
}

// The layers of variant v as the form's defaults leave them.
inline void stratiPredefiniti(clsR& r, double altezza = 0.17) {
    imposta(r.solaio, {0.1, 1.4});
    imposta(r.isoSol, {0.1, 0.04});
    switch (r.tipo()) {
    case 2:
    case 6:
        imposta(r.muroInt, {0.1, 0.8});
        imposta(r.isoPar, {0.1, 0.04});
        imposta(r.muroEst, {0.1, 0.8});
        break;
    case 3:
    case 7:
        imposta(r.muroEst, {0.2, 0.8});
        imposta(r.isoPar, {0.1, 0.04});
        break;
    case 4:
    case 8:
        imposta(r.matLegg, {0.3, 0.12});
        break;
    case 10: // the strip is of the roof insulation's material
        imposta(r.matLegg, {0.3, 0.12});
        imposta(r.isoPar, {0.1, 0.04});
        break;
    case 12:
        imposta(r.matLegg, {0.3, 0.12});
        imposta(r.isoPar, {0.1, 0.04});
        break;
    case 11: // the light parapet has a conductivity and a height, no thickness
        imposta(r.muroInt, {0.2, 0.8});
        imposta(r.isoPar, {0.1, 0.04});
        r.matLegg.setLambda(0.12);
        break;
    default: // 1, 5, 9
        imposta(r.muroInt, {0.2, 0.8});
        imposta(r.isoPar, {0.1, 0.04});
        break;
    }
    if (clsMat* p = r.stratoParapetto()) p->alt = altezza;
    r.calcU();
}

} // namespace provaTetto
