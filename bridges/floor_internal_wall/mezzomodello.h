#pragma once
// What the intermediate floor and the internal wall share: a half model about
// the mid-plane of the slab (IF) or of the internal wall (IW) where it meets an
// external wall. The two categories differ only in data: how each variant
// arranges the layers where the slab crosses the wall (Disposizione).

#include "core/clsmat.h"
#include "core/clsponte.h"
#include "core/mediaparete.h"

#include <cstdint>

class MezzoModello : public clsPonte {
public:
    static constexpr int nDivBase = 10;                // cells across the wall
    static constexpr int celleGraduate = 2 * nDivBase; // graded cells of each 1 m strip
    static constexpr double lunghezzaModellata = strati::lunghezzaGraduata; // m, each strip

    // How a variant arranges its layers.
    struct Disposizione {
        // The slab insulation isoSol: none, columns in front of the slab edge
        // (taken out of the outer leaf), or rows on the slab's room face.
        enum class IsoSolaio : std::uint8_t { nessuna, colonne, righe };
        // What the slab band holds across the wall's thickness: the slab
        // (through to the outer face, behind isoSol's columns if any), the
        // wall's insulation continuing in front of the slab, or every layer
        // of the wall (the slab stops at the wall's inner face).
        enum class Attraverso : std::uint8_t { solaio, isolante, parete };
        IsoSolaio isoSolaio = IsoSolaio::nessuna;
        Attraverso attraverso = Attraverso::solaio;
    };

    // The slab (IW: the internal wall); spess holds HALF the entered thickness.
    clsMat solaio;
    // The external wall (IW 6: the external slab) from its outer face inward:
    // muroEst, isolante, muroInt.
    clsMat muroEst;
    clsMat muroInt;
    clsMat isolante;

    void calcU() override;
    void consegnaU() override;
    double U() const { return U_; }                     // W/m²K, wall section
    double spessParete() const { return spessParete_; } // m, set by calcU

    // Cell counts and sizes of the layers; calcU must have run.
    void calcDelta();
    std::int16_t nDiv() const { return nDiv_; }
    // Sizes elFin and sets every column width, row height and cell conductivity.
    void preparaGriglia();
    EsitoCalcolo calcTemp() override;

    virtual Disposizione disposizione() const = 0;

    // Mean U of the external wall over a length L (m, internal), from the
    // solved engine. The slab (internal wall) is not part of the envelope:
    // the whole junction's heat is the wall's, and the external length adds
    // the slab's whole thickness with the insulation on its faces.
    MediaU mediaU(double L) const;
    // The slab insulation as the drawing reads it (nothing in IW).
    const clsMat& isolanteSolaio() const { return isoSol; }

protected:
    MezzoModello(int categoria, int variante) : clsPonte(categoria, variante) {}
    MezzoModello(const MezzoModello&) = default;

    // Insulation of the slab edge or the slab (IF 5-8); no cells in IW.
    clsMat isoSol;

private:
    // Cells of a layer of thickness s within a total: its share of nDiv, at least one.
    std::int16_t celle(double s, double totale) const;
    void calcDeltaParete(const Disposizione& d);
    void calcDeltaSolaio(const Disposizione& d);

    double spessParete_ = 0; // m
    double U_ = 0;           // W/m²K
    std::int16_t nDiv_ = 0;
};
