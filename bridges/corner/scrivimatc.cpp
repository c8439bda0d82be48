#include "bridges/corner/geometriaangolo.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

geometriaPonte geometriaAngolo(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1();
    const bool stanzaFuori = ef.variante() >= 5;
    const Ambiente perimetroEsterno = stanzaFuori ? Ambiente::interno : Ambiente::esterno;
    const Ambiente perimetroInterno = stanzaFuori ? Ambiente::esterno : Ambiente::interno;

    geometriaPonte g = ef.descrizioneBase();
    // The two leg ends are cut adiabatically: no surface there.
    g.superfici = {
        {Tratto::lungoRiga(0, 0, N + N1), perimetroEsterno},    // along the first leg
        {Tratto::lungoColonna(0, 0, N + N1), perimetroEsterno}, // along the second leg
        {Tratto::lungoRiga(N, N, N + N1), perimetroInterno},    // re-entrant face, first leg
        {Tratto::lungoColonna(N, N, N + N1), perimetroInterno}, // re-entrant face, second leg
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatC() {
    return calcolaPonte(categoria_ == categoria::C, geometriaAngolo(*this));
}
