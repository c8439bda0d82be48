#include "bridges/pillar/geometriapilastro.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

geometriaPonte geometriaPilastro(const clsEF& ef) {
    geometriaPonte g = ef.descrizioneBase();
    // The axis (a symmetry plane) and the cut are adiabatic.
    g.superfici = {
        {Tratto::lungoRiga(0, 0, ef.N()), Ambiente::interno},
        {Tratto::lungoRiga(ef.M(), 0, ef.N()), Ambiente::esterno},
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatP() {
    return calcolaPonte(categoria_ == categoria::P, geometriaPilastro(*this));
}
