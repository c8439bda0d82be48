#pragma once
// The wall-roof junction: an external wall carrying a flat roof slab, seen in
// a vertical section, with or without a parapet rising above the roof.
// Variants 1-4 and 9-10 have no parapet; 5, 6, 7, 8, 11 and 12 have one.
// Variants 4, 8, 10 and 12 have a light-structure wall; in 10 and 12 a strip
// of insulation stands in front of the slab edge, inside the wall's thickness.

#include "bridges/elencocategorie.h"
#include "core/clsmat.h"
#include "core/clsponte.h"
#include "core/mediaparete.h"

#include <cstdint>

class clsR : public PonteDi<clsR> {
public:
    explicit clsR(int variante) : PonteDi(categoria::R, variante) {}

    static constexpr int nDivBase = 10;       // cells across the wall and across the roof
    static constexpr int righeParapetto = 10; // equal rows of the parapet
    // m²K/W, internal surface resistance of the roof's U (the solved model keeps the engine's 0,13)
    static constexpr double RsiCopertura = 0.10;
    static constexpr double lunghezzaElemento = 1.0; // m of wall and of roof that the model holds

    clsMat solaio;  // roof slab, resting on the wall and running 1 m into the building
    clsMat isoSol;  // roof insulation, on top of the slab
    clsMat muroEst; // outer masonry leaf; its alt is the parapet height in variant 7
    clsMat muroInt; // inner or single masonry leaf; its alt is the parapet height in 5 and 6
    clsMat isoPar;  // wall insulation; in 10 and 12 the strip at the slab edge
    clsMat matLegg; // light structure: the wall in 4, 8, 10, 12, the parapet in 11;
                    // its alt is the parapet height in 8, 11 and 12

    // Variants whose wall is the light structure, and those with a parapet.
    bool pareteLeggera() const;
    bool conParapetto() const;
    // Whether the strip of variants 10 and 12 stands at the slab edge.
    bool conStriscia() const;
    // The layer whose alt holds the parapet height (nullptr without a parapet).
    clsMat* stratoParapetto();
    const clsMat* stratoParapetto() const;
    // m, the sum of the three heights: only the variant's layer holds one.
    double altezzaParapetto() const;

    void calcU() override;
    void consegnaU() override;
    // The report's layer rows: slab, roof insulation and the wall's layers
    // (not the strip of 10 and 12, nor the light parapet of 11).
    std::vector<relazione::RigaStrato> righeRelazione() const override;
    double Upar() const { return Upar_; } // W/m²K, wall section
    double Usol() const { return Usol_; } // W/m²K, roof section (its limit check)
    // W/m²K, roof section with the solved model's surface resistances: what the Psi deduct
    double UsolModello() const { return UsolModello_; }
    double spessParete() const { return spessParete_; } // m, set by calcU
    double spessSolaio() const { return spessSolaio_; } // m, slab and roof insulation, set by calcU

    // Mean U of the wall over its internal height Lpar and of the roof over its
    // internal length Lsol (m), from the solved engine: each element's flow
    // through the modelled metre, its own U over the rest (the roof's as
    // judged); the external lengths add the other element's thickness.
    struct Medie {
        MediaU parete, solaio;
    };
    Medie mediaU(double Lpar, double Lsol) const;

    // Cell counts and sizes of the layers: wall columns, roof rows, parapet rows.
    void calcDelta();
    std::int16_t nDiv() const { return nDiv_; }

    // Sizes elFin for the junction and sets every column, row and cell conductivity.
    void preparaGriglia();
    EsitoCalcolo calcTemp() override;

private:
    // Layer of cell (column i) in a slab row or an insulation row of the roof
    // band; a parapet row holds what the insulation rows hold.
    const clsMat* stratoTetto(bool soletta, int i) const;
    const clsMat* stratoParete(int i) const;

    double spessParete_ = 0; // m
    double spessSolaio_ = 0; // m
    double Upar_ = 0;        // W/m²K
    double Usol_ = 0;        // W/m²K
    double UsolModello_ = 0; // W/m²K
    std::int16_t nDiv_ = 0;
};
