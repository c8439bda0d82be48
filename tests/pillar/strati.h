#pragma once
// The layers each pillar variant gets from its input form's defaults
// (pillar 0.3 m at 2 W/mK), for the model and geometry tests.

#include "bridges/pillar/clsp.h"

#include <vector>

struct StratoProva {
    clsMat clsP::*strato;
    double lambda; // W/mK
    double spess;  // m
};

inline std::vector<StratoProva> stratiPredefiniti(int tipo) {
    const StratoProva interna{&clsP::muroInt, 0.8, 0.1}, esterna{&clsP::muroEst, 0.8, 0.1},
        intercapedine{&clsP::isolante, 0.04, 0.1}, pilastro{&clsP::pilastro, 2, 0.3};
    switch (tipo) {
    case 1:
        return {pilastro, {&clsP::muroInt, 0.8, 0.2}, intercapedine};
    case 2:
        return {pilastro, interna, intercapedine, esterna};
    case 3:
        return {pilastro, intercapedine, {&clsP::muroEst, 0.8, 0.2}};
    case 4:
        return {pilastro, {&clsP::isolante, 0.12, 0.3}};
    case 5:
        return {pilastro, interna, intercapedine, esterna, {&clsP::isoPil, 0.04, 0.1}};
    default:
        return {pilastro, interna, intercapedine, esterna, {&clsP::isoPil, 0.04, 0.05}};
    }
}

// A pillar model of variant tipo with the given layers, its U values computed.
inline clsP pilastroCon(int tipo, const std::vector<StratoProva>& lista) {
    clsP p(tipo);
    for (const StratoProva& s : lista) {
        (p.*(s.strato)).setLambda(s.lambda);
        (p.*(s.strato)).setSpess(s.spess);
    }
    p.calcU();
    return p;
}

inline clsP pilastroPredefinito(int tipo) {
    return pilastroCon(tipo, stratiPredefiniti(tipo));
}
