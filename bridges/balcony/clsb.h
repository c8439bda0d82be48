#pragma once
// The balcony junction: an external wall standing on a floor slab that runs
// through it and out into the open. A half model about the slab's mid-plane:
// the wall above the slab and the upper half of the slab; the lower half is
// its mirror image (adiabatic mid-plane, flows doubled by the engine).

#include "bridges/elencocategorie.h"
#include "core/clsmat.h"
#include "core/clsponte.h"
#include "core/mediaparete.h"

#include <cstdint>

class clsB : public PonteDi<clsB> {
public:
    explicit clsB(int variante) : PonteDi(categoria::B, variante) {}

    static constexpr int nDivBase = 10;                // cells across the wall
    static constexpr int celleGraduate = 2 * nDivBase; // wall rows and inner-floor columns
    static constexpr int celleSbalzo = 2 * nDivBase;   // equal cells along the projection

    clsMat solaio;   // the slab: spess HALF the entered thickness, alt the balcony depth
    clsMat muroEst;  // outer masonry leaf (variants 2, 3)
    clsMat muroInt;  // inner masonry leaf (variants 1, 2)
    clsMat isolante; // wall insulation, or the light structure of variant 4

    void calcU() override;
    void consegnaU() override;
    double U() const { return U_; }                     // W/m²K, plain wall section
    double spessParete() const { return spessParete_; } // m, set by calcU

    // Cell counts and sizes of every layer; calcU must have run since the last
    // change of a wall thickness.
    void calcDelta();
    std::int16_t nDiv() const { return nDiv_; }

    // Sizes elFin for the balcony and sets every column, row and cell conductivity.
    void preparaGriglia();
    EsitoCalcolo calcTemp() override;

    // The depth the grid models, m: the entered depth, or 0 without a projection.
    double profonditaModellata() const;

    // Mean U of the wall over a height L (m, internal), from the solved
    // engine. The slab is not part of the envelope: the whole junction's
    // heat is the wall's, and the external height adds the whole slab.
    MediaU mediaU(double L) const;

    // The slab (its whole thickness, as typed) and the wall's layers.
    std::vector<relazione::RigaStrato> righeRelazione() const override;

private:
    double spessParete_ = 0; // m
    double U_ = 0;           // W/m²K
    std::int16_t nDiv_ = 0;
};
