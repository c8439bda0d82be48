#pragma once
// Intermediate-floor and internal-wall models with the layers their input
// forms give each variant by default (slab or internal wall entered whole,
// the model holding half of it).

#include "bridges/floor_internal_wall/clsf.h"

#include <memory>
#include <vector>

namespace provaSolaio {

struct Strato {
    clsMat MezzoModello::*strato; // nullptr: the slab insulation (IF only)
    double lambda;                // W/mK
    double spess;                 // m, as entered
};

inline void riempi(clsMat& m, double lambda, double spess) {
    m.setLambda(lambda);
    m.setSpess(spess);
}

// The wall layers of each variant's defaults, box 1 onward.
inline std::vector<Strato> stratiParete(int categoriaPonte, int v) {
    using M = MezzoModello;
    const Strato muratura{&M::muroInt, 0.8, 0.2}, muraturaEst{&M::muroEst, 0.8, 0.2};
    const Strato interna{&M::muroInt, 0.8, 0.1}, isolante{&M::isolante, 0.04, 0.1},
        esterna{&M::muroEst, 0.8, 0.1}, leggera{&M::isolante, 0.12, 0.3},
        isoSol{nullptr, 0.04, 0.05};
    if (categoriaPonte == categoria::IF) {
        switch (v) {
        case 1:
            return {muratura, isolante};
        case 2:
            return {interna, isolante, esterna};
        case 3:
            return {muraturaEst, isolante};
        case 4:
            return {leggera};
        case 5:
        case 6:
            return {interna, isolante, esterna, isoSol};
        default:
            return {muraturaEst, isolante, isoSol};
        }
    }
    switch (v) {
    case 1:
        return {muratura, isolante};
    case 2:
    case 5:
        return {interna, isolante, esterna};
    case 3:
        return {muraturaEst, isolante};
    case 4:
        return {leggera};
    default:
        return {{&M::muroInt, 1.4, 0.2}, isolante}; // the external slab and its insulation
    }
}

// A model of the category and variant with the defaults; the slab (or
// internal wall) entered with thickness `solaio` m.
inline std::unique_ptr<MezzoModello> modello(int categoriaPonte, int v, double solaio = 0.2) {
    std::unique_ptr<MezzoModello> m;
    clsMat* isoSol = nullptr;
    if (categoriaPonte == categoria::IF) {
        auto f = std::make_unique<clsF>(v);
        isoSol = &f->isoSol;
        m = std::move(f);
    } else {
        m = std::make_unique<clsIW>(v);
    }
    riempi(m->solaio, categoriaPonte == categoria::IF ? 1.4 : 0.8, solaio / 2);
    for (const Strato& s : stratiParete(categoriaPonte, v))
        riempi(s.strato ? (*m).*(s.strato) : *isoSol, s.lambda, s.spess);
    m->calcU();
    return m;
}

// Every variant of both categories.
struct Variante {
    int categoria, variante;
};
inline std::vector<Variante> tutteLeVarianti() {
    std::vector<Variante> v;
    for (int k = 1; k <= 8; ++k)
        v.push_back({categoria::IF, k});
    for (int k = 1; k <= 6; ++k)
        v.push_back({categoria::IW, k});
    return v;
}

} // namespace provaSolaio
