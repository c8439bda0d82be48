#pragma once
// The floor category's model interface: the ground floor of a heated room at
// its external wall, laid on the ground (variants 1-8, clsGF) or over an
// unheated space (variants 9-16, clsSF). Both hold the same layers, compute
// the wall and floor U values and the cells of the wall and the floor alike;
// they differ in what lies below the floor and so in their grid. The shared
// input form, the results forms, the report and the archive reach a floor
// model through this interface.

#include "core/clsmat.h"
#include "core/clsponte.h"
#include "core/mediaparete.h"

#include <cstdint>
#include <vector>

class clsPavimento : public clsPonte {
public:
    static constexpr int nDivBase = 10;       // cells across the wall and through the floor
    static constexpr double RsiSolaio = 0.1;  // m²K/W, the floor section's internal resistance
    static constexpr double estensione = 1.0; // m, every wall, floor or soil strip modelled

    // Wall layers from outside to inside: muroEst | isoPar | muroInt; a variant
    // uses some of them and the others keep thickness 0.
    clsMat solaio;    // floor slab
    clsMat isoSol;    // floor insulation, below the slab or on top of it
    clsMat muroEst;   // outer masonry leaf
    clsMat muroInt;   // inner or single masonry leaf
    clsMat isoPar;    // wall insulation; the whole wall in the light-structure variants
    clsMat muroTerra; // the wall below the floor: its own conductivity, the thickness of the part
                      // it continues

    // Wall build-up of the variant (v and v + 8 alike): 1 insulation outside
    // (isoPar, muroInt), 2 cavity wall (muroEst, isoPar, muroInt), 3 insulation
    // inside (muroEst, isoPar), 4 light structure (isoPar alone).
    int gruppo() const { return (variante() - 1) % 4 + 1; }
    // The floor insulation lies on top of the slab (5-8, 13-16), not below it.
    bool isolanteSopra() const { return (variante() - 1) % 8 >= 4; }
    // The kind: on the ground (clsGF) or over an unheated space (clsSF).
    virtual bool suTerreno() const = 0;

    // The wall layers that the input form's boxes 2, 3, 4 fill in this
    // variant, in box order (as many as the variant shows).
    std::vector<clsMat*> stratiParete();
    // The wall layers that the wall below the floor continues.
    std::vector<const clsMat*> stratiContinuati() const;
    // The layer of wall column k (1 at the outer face … muroEst + isoPar + muroInt columns).
    const clsMat& stratoColonna(int k) const;

    // The thickness of muroTerra (the part it continues), spessParete,
    // spessSolaio, U and Usol (and the further U values of a kind).
    void calcU() override;
    double U() const { return U_; }                     // W/m²K, wall section
    double Usol() const { return Usol_; }               // W/m²K, floor section
    double spessParete() const { return spessParete_; } // m, set by calcU
    double spessSolaio() const { return spessSolaio_; } // m, set by calcU

    // Cell counts and sizes of the wall layers (across) and of the floor layers (through).
    void calcDelta();
    std::int16_t nDiv() const { return nDiv_; }

    // Sizes elFin and sets every column width, row height and cell conductivity.
    virtual void preparaGriglia() = 0;
    // The layer of grid cell (row, column) of the sized grid.
    virtual const clsMat& materiale(int riga, int colonna) const = 0;
    void consegnaU() override;
    // Height of the slab band of the computed grid (slab, and floor
    // insulation on top of it), m: the outer face runs this much below the
    // floor top.
    virtual double altezzaFasciaSolaio() const = 0;
    // Mean U of the wall over its internal height H (m), from the solved
    // engine: the modelled metre of wall above the floor carries the
    // junction's flow through the wall, the rest of the height the wall's own
    // U; the external height adds the slab band.
    MediaU mediaU(double H) const;

    std::vector<relazione::RigaStrato> righeRelazione() const override;

protected:
    using clsPonte::clsPonte;
    clsPavimento(const clsPavimento&) = default;
    // U values that only one kind has.
    virtual void calcAltriU() {}
    // Sum of the heights of grid rows da … a, m.
    double altezzaRighe(int da, int a) const;
    // calcDelta, then the engine sized for the layers' cells with `celle`
    // graded cells in each 1 m strip.
    void dimensiona(int celle);
    // The floor's rows from grid row `sotto` up: the floor insulation and the
    // slab, in the variant's order, each at its layer's cell height.
    void righeSolaio(int sotto);
    // Every cell's conductivity, that of its layer.
    void riempiConduttivita();

private:
    double spessParete_ = 0; // m
    double spessSolaio_ = 0; // m
    double U_ = 0;           // W/m²K
    double Usol_ = 0;        // W/m²K
    std::int16_t nDiv_ = 0;
};
