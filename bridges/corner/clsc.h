#pragma once
// The corner junction: two walls of one build-up meeting at a right angle,
// seen in a horizontal section. Variants 1-4 have the room on the re-entrant
// side of the L, variants 5-8 on its outer perimeter side.

#include "bridges/elencocategorie.h"
#include "core/clsmat.h"
#include "core/clsponte.h"
#include "core/mediaparete.h"

#include <cstdint>

class clsC : public PonteDi<clsC> {
public:
    explicit clsC(int variante) : PonteDi(categoria::C, variante) {}

    static constexpr int nDivBase = 10;             // cells across the wall thickness
    static constexpr int celleGamba = 2 * nDivBase; // graded cells along each leg
    static constexpr double lunghezzaGamba = 1.0;   // m, each leg runs 1 m past the corner square
    static constexpr double rapportoCelle = 5.0;    // largest leg cell / smallest
    static constexpr double lunghezzaMuro =
        2 * lunghezzaGamba; // m of plain wall the model holds (two legs)

    clsMat muroEst;  // masonry leaf on the outer perimeter side
    clsMat muroInt;  // masonry leaf on the re-entrant side
    clsMat isolante; // insulation between them, or the light structure

    void calcU() override;
    void consegnaU() override;
    double U() const { return U_; }                     // W/m²K, plain wall section
    double spessParete() const { return spessParete_; } // m, set by calcU

    // Cell counts and sizes of the three layers across the wall.
    void calcDelta();
    std::int16_t nDiv() const { return nDiv_; }

    // Sizes elFin for the corner and sets every row, column and cell conductivity.
    void preparaGriglia();
    EsitoCalcolo calcTemp() override;
    std::vector<relazione::RigaStrato> righeRelazione() const override;

    // Variants 5-8: the room lies on the outer perimeter of the L.
    bool stanzaFuori() const { return variante() >= 5; }
    // Mean U of the two walls over a total length L (m, on the room's side),
    // from the solved engine: U + Psi / length on either side, over the
    // lengths each Psi takes away. The outside faces are longer than the
    // room's by the wall's thickness at each leg with the room inside the L,
    // shorter with the room outside it.
    MediaU mediaU(double L) const;
    // m of wall on the room's side that the solved model holds and a mean U
    // takes away: the two legs, and with the room outside the L the corner
    // square's two sides too (the shortest length a mean U takes).
    double lunghezzaStanza() const;

    // Size k (0 next to the corner square … 19 at the leg's end) of the graded leg cells, m.
    static double misuraGamba(int k);

private:
    // m, the wall's thickness as the grid holds it (what Psi reads).
    double spessoreGriglia() const;

    double spessParete_ = 0; // m
    double U_ = 0;           // W/m²K
    std::int16_t nDiv_ = 0;
};
