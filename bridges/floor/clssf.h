#pragma once
// The floor over an unheated space (floor category, variants 9-16): the slab
// of a heated room over a cellar or crawl space at the room's external wall.
// The grid holds 1 m of the wall below the floor (the unheated space's wall),
// the floor bands from the wall's outer face to 1 m inside, and 1 m of the
// wall above; three airs: the room, the outside and the unheated space.

#include "bridges/floor/clspavimento.h"

class clsSF : public PonteDi<clsSF, clsPavimento> {
public:
    static constexpr int celleEstensione = 2 * nDivBase; // graded cells of each 1 m strip

    explicit clsSF(int variante) : PonteDi(categoria::GF, variante) {}

    bool suTerreno() const override { return false; }
    double Ut() const { return Ut_; } // W/m²K, the unheated space's wall, set by calcU
    // W/m²K, the floor between the room and the unheated space with the solved model's
    // surface resistances (hi on both faces), set by calcU: what the Psi deduct
    double UsolModello() const { return UsolModello_; }

    // Size k (0 next to the junction … 19 at the cut) of the graded cells, m.
    static double misura(int k);

    void preparaGriglia() override;
    EsitoCalcolo calcTemp() override;
    void consegnaU() override;
    double altezzaFasciaSolaio() const override;

    const clsMat& materiale(int riga, int colonna) const override;

protected:
    void calcAltriU() override;

private:
    double Ut_ = 0;          // W/m²K
    double UsolModello_ = 0; // W/m²K
};
