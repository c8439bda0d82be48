#include "bridges/floor_wall/geometriasolaio.h"
#include "engine/clsef.h"
#include "bridges/elencocategorie.h"

geometriaPonte geometriaSolaio(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), M = ef.M(), M1 = ef.M1();
    geometriaPonte g = ef.descrizioneBase();
    // The wall's cut, the slab's cut and the mid-plane are adiabatic: no surface there.
    g.superfici = {
        {Tratto::lungoColonna(0, 0, M + M1), Ambiente::esterno}, // wall outer face and slab edge
        {Tratto::lungoColonna(N, 0, M), Ambiente::interno},      // wall inner face
        {Tratto::lungoRiga(M, N, N + N1), Ambiente::interno},    // slab face toward the room
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatF() {
    return calcolaPonte(categoria_ == categoria::IF || categoria_ == categoria::IW, geometriaSolaio(*this));
}
