#include "bridges/elencocategorie.h"
#include "bridges/floor_internal_wall/geometriasolaio.h"
#include "engine/clsef.h"

// The grid: its bands from the model's cell counts, its blocks and extents, and
// the evaluation after the solve.
namespace {
using namespace descrizione;

BandeLarghe bandeSolaioInterpiano(int v, const std::array<long long, 8>& k, long long) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    b.N = nx1 + nx2 + nx3 + (v == 5 || v == 7 ? my3 : 0);
    b.N1 = nx4;
    b.M = my1;
    b.M1 = my2 + (v == 6 || v == 8 ? my4 : 0);
    return b;
}

BandeLarghe bandePareteInterna(int, const std::array<long long, 8>& k, long long) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    b.N = nx1 + nx2 + nx3;
    b.N1 = nx4;
    b.M = my1;
    b.M1 = my2;
    return b;
}

std::vector<Blocco> blocchiSolaio(int, const Bande& b) {
    const int N = b.N, N1 = b.N1, M = b.M, M1 = b.M1;
    return {blocco(0, M - 1, 1, M, 0, N), blocco(M, M + M1, M + 1, M + M1, 0, N + N1)};
}

int colonneSolaio(int, const Bande& b) {
    return b.N + b.N1;
}
int righeSolaio(int, const Bande& b) {
    return b.M + b.M1;
}

void solaioInterpiano(DatiValutazione& d, const Bande& b) { // IF, IW
    const int N = b.N, N1 = b.N1, M = b.M, M1 = b.M1;
    d.fattore = 2;
    d.interno = gruppo(Ambiente::interno, {colonna(N, 0, M)}, {riga(M, N, N + N1)});
    d.esterno = gruppo(Ambiente::esterno, {colonna(0, 0, M)}, {colonna(0, M, M + M1)});
    d.terminiPsiI = {altezze(2, 1, M)};
    d.terminiPsiE = {altezze(2, 1, M + M1)};
}

void valutazioneSolaio(DatiValutazione& d, int, const Bande& b) {
    solaioInterpiano(d, b);
}

} // namespace

const SchemaGriglia schemaSolaioInterpiano{bandeSolaioInterpiano, blocchiSolaio, colonneSolaio,
                                           righeSolaio, valutazioneSolaio};
const SchemaGriglia schemaPareteInterna{bandePareteInterna, blocchiSolaio, colonneSolaio,
                                        righeSolaio, valutazioneSolaio};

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
    return calcolaPonte(categoria_ == categoria::IF || categoria_ == categoria::IW,
                        geometriaSolaio(*this));
}
