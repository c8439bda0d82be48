/*
 * Builds the ground-floor junction's geometry from the engine's grid sizes, marking two row
 * stretches and two column stretches as external or internal surfaces; scriviMatGF then runs the
 * bridge calculation on it.
 */
#include "bridges/ground_floor/geometriaterreno.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

geometriaPonte geometriaTerreno(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1();
    // The row bands M, M1 and M2 are summed to give the last row, cima, and the first two to give
    // pavimento, where the floor's top surface lies.
    const int cima = M + M1 + ef.M2(), pavimento = M + M1;
    geometriaPonte g = ef.descrizioneBase();
    g.superfici = {
        {Tratto::lungoRiga(M, 0, N), Ambiente::esterno},                     // ground surface
        {Tratto::lungoColonna(N, M, cima), Ambiente::esterno},               // slab edge and wall
        {Tratto::lungoRiga(pavimento, N + N1, N + N1 + N2), Ambiente::interno}, // floor top
        {Tratto::lungoColonna(N + N1, pavimento, cima), Ambiente::interno},  // wall's inner face
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatGF() {
    // The flag is true only for the floor category with a variant below
    // primaVarianteNonRiscaldato.
    return calcolaPonte(categoria_ == categoria::pavimento && variante_ < categoria::primaVarianteNonRiscaldato,
                        geometriaTerreno(*this));
}
