#include "bridges/roof/geometriatetto.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

geometriaPonte geometriaTetto(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
    const int tetto = M + M1; // node row of the roof's top surface

    geometriaPonte g = ef.descrizioneBase();
    // The bottom cut of the wall and the end of the roof are adiabatic.
    g.superfici = {
        {Tratto::lungoColonna(0, 0, tetto + M2), Ambiente::esterno}, // wall, roof edge, parapet
        {Tratto::lungoColonna(N, 0, M), Ambiente::interno},          // wall's inner face
        {Tratto::lungoRiga(M, N, N + N1), Ambiente::interno},        // slab underside
    };
    if (M2 == 0) {
        g.superfici.push_back({Tratto::lungoRiga(tetto, 0, N + N1), Ambiente::esterno});
    } else {
        // Under the parapet the roof's top row lies inside the solid.
        g.superfici.push_back({Tratto::lungoRiga(tetto, N2, N + N1), Ambiente::esterno});
        g.superfici.push_back({Tratto::lungoColonna(N2, tetto, tetto + M2), Ambiente::esterno});
        g.superfici.push_back({Tratto::lungoRiga(tetto + M2, 0, N2), Ambiente::esterno});
    }
    return g;
}

EsitoCalcolo clsEF::scriviMatR() {
    return calcolaPonte(categoria_ == categoria::R, geometriaTetto(*this));
}
