#include "bridges/window/geometriaserramento.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

geometriaPonte geometriaSerramento(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), NC = ef.N() + ef.N1() + ef.N2();
    const int M = ef.M(), NR = ef.M() + ef.M1();
    geometriaPonte g = ef.descrizioneBase();
    // Outer face, outer reveal, frame's outer side; then the same on the room
    // side. A reveal the frame covers has no edges.
    g.superfici = {
        {Tratto::lungoColonna(0, 0, M), Ambiente::esterno},
        {Tratto::lungoRiga(M, 0, N), Ambiente::esterno},
        {Tratto::lungoColonna(N, M, NR), Ambiente::esterno},
        {Tratto::lungoColonna(NC, 0, M), Ambiente::interno},
        {Tratto::lungoRiga(M, N + N1, NC), Ambiente::interno},
        {Tratto::lungoColonna(N + N1, M, NR), Ambiente::interno},
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatW() {
    return calcolaPonte(categoria_ == categoria::W, geometriaSerramento(*this));
}
