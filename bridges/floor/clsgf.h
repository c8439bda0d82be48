#pragma once
// The floor on the ground (floor category, variants 1-8): the slab of a
// heated room laid on the ground where it meets the external wall, which goes
// on into the ground. The grid holds 1 m of soil below the slab's underside
// and on each side of the wall, the slab band from the wall's outer face to
// 1 m inside, and 1 m of wall above the floor.

#include "bridges/floor/clspavimento.h"

class clsGF : public PonteDi<clsGF, clsPavimento> {
public:
    explicit clsGF(int variante) : PonteDi(categoria::GF, variante) {}

    clsMat terra; // the soil: its conductivity only

    bool suTerreno() const override { return true; }

    // Size k (0 next to the junction … nDiv − 1 at the cut) of the graded soil and wall cells, m.
    static double misura(int k);

    void preparaGriglia() override;
    EsitoCalcolo calcTemp() override;
    double altezzaFasciaSolaio() const override;

    const clsMat& materiale(int riga, int colonna) const override;
};
