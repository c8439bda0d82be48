#pragma once
// A stand-in model for the tests of the road to the input forms: it keeps
// its category and variant and computes nothing.

#include "core/clsponte.h"

#include <memory>

class PonteProva : public PonteDi<PonteProva> {
public:
    using PonteDi::PonteDi;
    void calcU() override {}
    void consegnaU() override {}
    EsitoCalcolo calcTemp() override { return EsitoCalcolo::completato; }
    std::vector<relazione::RigaStrato> righeRelazione() const override { return {}; }
};

inline std::shared_ptr<clsPonte> ponteProva(int categoria, int variante) {
    return std::make_shared<PonteProva>(categoria, variante);
}
