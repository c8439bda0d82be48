#pragma once
// Floor models with the input form's defaults, for the model and geometry tests.

#include "bridges/floor/clspavimento.h"
#include "engine/valutazione.h"

#include <array>
#include <cstdio>
#include <string>

namespace pavimentoProva {

// Conductivities all different, so a cell's layer shows in its conductivity.
inline constexpr double lSolaio = 1.4, lIsoSol = 0.041, lMuroEst = 0.81, lIsoPar = 0.042,
                        lMuroInt = 0.8, lMuroTerra = 0.9, lTerra = 2.0; // W/mK

// The wall layers the input form shows for variant v, with its default thicknesses [m].
struct Parete {
    double est = 0, iso = 0, inter = 0;
};
inline Parete pareteIniziale(int v) {
    switch ((v - 1) % 4) {
    case 0:
        return {0, 0.1, 0.2};
    case 1:
        return {0.1, 0.1, 0.1};
    case 2:
        return {0.2, 0.1, 0};
    default:
        return {0, 0.3, 0};
    }
}

// Fills a floor model's layers: slab 0.2, floor insulation 0.1 and the wall as given.
inline void riempi(clsPavimento& m, const Parete& p, double solaio = 0.2, double isoSol = 0.1) {
    m.solaio.setLambda(lSolaio);
    m.solaio.setSpess(solaio);
    m.isoSol.setLambda(lIsoSol);
    m.isoSol.setSpess(isoSol);
    for (auto [strato, s, l] :
         std::array{std::tuple{&m.muroEst, p.est, lMuroEst}, std::tuple{&m.isoPar, p.iso, lIsoPar},
                    std::tuple{&m.muroInt, p.inter, lMuroInt}}) {
        strato->setLambda(s > 0 ? l : 0);
        strato->setSpess(s);
    }
    m.muroTerra.setLambda(lMuroTerra);
    m.calcU();
}

// Variant v with the input form's conductivities (slab 1.4, insulations 0.04,
// masonry 0.8, light structure 0.12, the wall below the floor 0.8).
template <class Modello>
Modello conIniziali(int v, const Parete& p, double solaio = 0.2, double isoSol = 0.1) {
    Modello m(v);
    m.solaio.setLambda(1.4);
    m.solaio.setSpess(solaio);
    m.isoSol.setLambda(0.04);
    m.isoSol.setSpess(isoSol);
    for (auto [strato, s, l] : std::array{std::tuple{&m.muroEst, p.est, 0.8},
                                          std::tuple{&m.isoPar, p.iso, v % 4 == 0 ? 0.12 : 0.04},
                                          std::tuple{&m.muroInt, p.inter, 0.8}}) {
        strato->setLambda(l);
        strato->setSpess(s);
    }
    m.muroTerra.setLambda(0.8);
    m.calcU();
    return m;
}

// A value as the forms show it, with a point.
inline std::string quattroDecimali(double v) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%.4f", v);
    return testo;
}

// The number of the room's corner of floor top and wall in the engine's grid.
inline int nodoAngoloStanza(const clsEF& ef) {
    const Bande& b = ef.bande();
    return ef.variante() < categoria::primaVarianteNonRiscaldato
               ? ef.griglia().nodo(b.M + b.M1, b.N + b.N1)
               : ef.griglia().nodo(b.M + b.M1 + b.M2, b.N + b.N1 + b.N2);
}

} // namespace pavimentoProva
