#include "bridges/balcony/geometriabalcone.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

// The grid: its bands from the model's cell counts, its blocks and extents, and
// the evaluation after the solve.
namespace {
using namespace descrizione;

BandeLarghe bandeBalcone(int, const std::array<long long, 8>& k, long long) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    b.N = nx1 + nx2 + nx3;
    b.N1 = nx4;
    b.N2 = my4;
    b.M = my1;
    b.M1 = my2;
    return b;
}

std::vector<Blocco> blocchiBalcone(int, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1;
    return {blocco(0, M - 1, 1, M, N1, N),                     // wall
            blocco(M, M + M1, M + 1, M + M1, 0, N1 + N + N2)}; // slab
}

int colonneBalcone(int, const Bande& b) {
    return b.N + b.N1 + b.N2;
}
int righeBalcone(int, const Bande& b) {
    return b.M + b.M1;
}

void balcone(DatiValutazione& d, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1;
    d.fattore = 2;
    d.interno = gruppo(Ambiente::interno, {colonna(N1 + N, 0, M)}, {riga(M, N1 + N, N1 + N + N2)});
    d.esterno =
        gruppo(Ambiente::esterno, {colonna(N1, 0, M)}, {colonna(0, M, M + M1), riga(M, 0, N1)});
    d.terminiPsiI = {altezze(2, 1, M)};
    d.terminiPsiE = {altezze(2, 1, M + M1)};
}

} // namespace

const SchemaGriglia schemaBalcone{bandeBalcone, blocchiBalcone, colonneBalcone, righeBalcone,
                                  [](DatiValutazione& d, int, const Bande& b) { balcone(d, b); }};

geometriaPonte geometriaBalcone(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1();
    geometriaPonte g = ef.descrizioneBase();
    // Without a projection the balcony top has no edges, and the wall's outer
    // face and the slab's front edge form one straight surface along column 0.
    g.superfici = {
        {Tratto::lungoColonna(N1, 0, M), Ambiente::esterno},            // wall outer face
        {Tratto::lungoRiga(M, 0, N1), Ambiente::esterno},               // balcony top
        {Tratto::lungoColonna(0, M, M + M1), Ambiente::esterno},        // balcony tip
        {Tratto::lungoColonna(N1 + N, 0, M), Ambiente::interno},        // wall inner face
        {Tratto::lungoRiga(M, N1 + N, N1 + N + N2), Ambiente::interno}, // floor top
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatB() {
    return calcolaPonte(categoria_ == categoria::B, geometriaBalcone(*this));
}
