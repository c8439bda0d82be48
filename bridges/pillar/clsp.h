#pragma once
// The pillar junction: a concrete pillar standing in an external wall, seen in
// a horizontal section from the room (below) to the outside. Only the half
// from the pillar's axis to a cut 1 m beyond its side face is modelled; the
// engine doubles the flows.
//
// Variants, from the room outwards: 1 masonry with external insulation; 2
// cavity wall; 3 internal insulation and masonry; 4 light structure; 5 cavity
// wall with an external insulation over wall and pillar; 6 cavity wall with
// insulation in front of the pillar within the outer leaf; 7 as 6, the same
// insulation also beside the pillar over the outer leaf's depth.

#include "core/clsmat.h"
#include "core/clsponte.h"
#include "engine/griglia.h"
#include "report/relazione.h"

#include <cstdint>

class clsP : public PonteDi<clsP> {
public:
    // The variant is fixed: the layers it does not use stay empty, as the
    // input form writes only the variant's own.
    explicit clsP(int variante);

    static constexpr int nDivBase =
        20; // rows across the wall (before rounding), graded wall columns

    clsMat pilastro; // spess: the pillar's full width across the section
    clsMat isolante; // wall insulation or light structure
    clsMat muroEst;  // outer masonry leaf
    clsMat muroInt;  // inner (or single) masonry leaf
    clsMat isoPil;   // pillar insulation (variants 5-7)

    // m, the wall length beside the pillar (the pillar excluded) for the mean
    // U, as the input form last read it (NaN: a length it refuses): a
    // computed copy keeps its own.
    double lunghezzaParete = 2;
    // m, the wall the model holds beside the pillar, both sides: the shortest
    // length the mean U takes.
    static constexpr double lunghezzaModellata = 2 * strati::lunghezzaGraduata;

    // Which layers a variant uses besides the pillar.
    static bool usaMuroInt(int tipo) { return tipo != 3 && tipo != 4; }
    static bool usaMuroEst(int tipo) { return tipo != 1 && tipo != 4; }
    static bool usaIsoPil(int tipo) { return tipo >= 5; }
    // The pillar insulation lies within the outer leaf's thickness (variants 6, 7).
    static bool isoPilNelMuro(int tipo) { return tipo == 6 || tipo == 7; }
    // Variant 7: the pillar insulation also runs beside the pillar.
    static bool isoPilAlFianco(int tipo) { return tipo == 7; }

    void calcU() override;
    void consegnaU() override;
    double U() const { return U_; }                     // W/m²K, plain wall section
    double Upil() const { return Upil_; }               // W/m²K, section through the pillar
    double spessParete() const { return spessParete_; } // m, set by calcU

    // The pillar's U exceeds the wall's by less than 15 %.
    static constexpr double marginePonteCorretto = 1.15;
    static bool ponteCorretto(double U, double Upil) { return marginePonteCorretto * U > Upil; }
    bool ponteCorretto() const { return ponteCorretto(U_, Upil_); }

    // Variant 7: the side insulation must leave at least two graded wall
    // columns (one column per 5 cm of it, rounded), m.
    static constexpr double isoPilFiancoMax = 0.925;

    // Mean U of a wall length L (m, the pillar excluded) with the pillar:
    // the two sections weighted by length and pillar width. NaN when there
    // is no length to weight (L + width ≤ 0) or the length is negative.
    double mediaU(double L) const;
    double Umedia() const { return mediaU(lunghezzaParete); }

    // The report's layer rows, in the report's order and with its labels.
    std::vector<relazione::RigaStrato> righeRelazione() const override;

    // Cell counts and sizes of every layer.
    void calcDelta();
    std::int16_t nDiv() const { return nDiv_; }

    // Sizes elFin for the pillar and sets every column, row and cell conductivity.
    void preparaGriglia();
    EsitoCalcolo calcTemp() override;

private:
    // Rows of a layer part of thickness s across the wall: its share of the
    // nDiv rows, at least one when it is there.
    std::int16_t righe(double s) const;
    void righeStrato(clsMat& m, double s) const;

    double spessParete_ = 0; // m
    double U_ = 0;           // W/m²K
    double Upil_ = 0;        // W/m²K
    std::int16_t nDiv_ = 0;
};
