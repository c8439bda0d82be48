#include "bridges/balcony/geometriabalcone.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

geometriaPonte geometriaBalcone(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1();
    geometriaPonte g = ef.descrizioneBase();
    // Without a projection the balcony top has no edges, and the wall's outer
    // face and the slab's front edge form one straight surface along column 0.
    g.superfici = {
        {Tratto::lungoColonna(N1, 0, M), Ambiente::esterno},              // wall outer face
        {Tratto::lungoRiga(M, 0, N1), Ambiente::esterno},                 // balcony top
        {Tratto::lungoColonna(0, M, M + M1), Ambiente::esterno},          // balcony tip
        {Tratto::lungoColonna(N1 + N, 0, M), Ambiente::interno},          // wall inner face
        {Tratto::lungoRiga(M, N1 + N, N1 + N + N2), Ambiente::interno},   // floor top
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatB() {
    return calcolaPonte(categoria_ == categoria::B, geometriaBalcone(*this));
}
