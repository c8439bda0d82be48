#include "bridges/elencocategorie.h"
#include "bridges/floor/geometrianonriscaldato.h"
#include "engine/clsef.h"

// The grid: its bands from the model's cell counts, its blocks and extents, and
// the evaluation after the solve.
namespace {
using namespace descrizione;

BandeLarghe bandeNonRiscaldato(int v, const std::array<long long, 8>& k, long long) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    if (v == 9 || v == 13) {
        b.N = nx2;
        b.N1 = nx3;
    } else if (v == 11 || v == 15) {
        b.N1 = nx1;
        b.N2 = nx2;
    } else {
        b.N1 = nx1 + nx2 + nx3;
    }
    b.N3 = nx4;
    b.M = my4;
    b.M1 = my1;
    b.M2 = my2 + my3;
    return b;
}

std::vector<Blocco> blocchiNonRiscaldato(int, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, N3 = b.N3, M = b.M, M1 = b.M1, M2 = b.M2;
    return {blocco(0, M - 1, 1, M, N, N1),                         // lower wall
            blocco(M, M + M1 - 1, M + 1, M + M1, N, N1 + N2 + N3), // under-slab band
            blocco(M + M1, M + M1 + M2, M + M1 + 1, M + M1 + M2, 0, N + N1 + N2 + N3),
            blocco(M + M1 + M2 + 1, 2 * M + M1 + M2, M + M1 + M2 + 1, 2 * M + M1 + M2, 0,
                   N + N1 + N2)}; // slab band, upper wall
}

int colonneNonRiscaldato(int, const Bande& b) {
    return b.N + b.N1 + b.N2 + b.N3;
}
int righeNonRiscaldato(int, const Bande& b) {
    return 2 * b.M + b.M1 + b.M2;
}

// Only the room and the outside enter the results; all the heat from the room leaves.
void pavimentoNonRiscaldato(DatiValutazione& d, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, N3 = b.N3, M = b.M, M1 = b.M1, M2 = b.M2;
    const int soffitto = M + M1, pavimento = M + M1 + M2, cima = 2 * M + M1 + M2;
    d.fattore = 1;
    d.interno = gruppo(Ambiente::interno, {colonna(N + N1 + N2, pavimento, cima)},
                       {riga(pavimento, N + N1 + N2, N + N1 + N2 + N3)});
    d.esterno = gruppo(Ambiente::esterno, {colonna(0, soffitto, cima), riga(soffitto, 0, N)}, {});
    d.qeUgualeQi = true;
    d.terminiPsiI = {altezze(1, pavimento + 1, cima),
                     larghezze(1, N + N1 + N2 + 1, N + N1 + N2 + N3, ValoreU::Upavimento)};
    d.terminiPsiE = {altezze(1, soffitto + 1, cima),
                     larghezze(1, 1, N + N1 + N2 + N3, ValoreU::Upavimento)};
}

} // namespace

const SchemaGriglia schemaNonRiscaldato{
    bandeNonRiscaldato, blocchiNonRiscaldato, colonneNonRiscaldato, righeNonRiscaldato,
    [](DatiValutazione& d, int, const Bande& b) { pavimentoNonRiscaldato(d, b); }};

geometriaPonte geometriaNonRiscaldato(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
    const int W = N + N1 + N2 + ef.N3(), R = 2 * M + M1 + M2;
    const int soffitto = M + M1, pavimento = M + M1 + M2, parete = N + N1 + N2;
    geometriaPonte g = ef.descrizioneBase();
    g.superfici = {
        {Tratto::lungoColonna(N, 0, soffitto), Ambiente::esterno}, // lower outer face
        {Tratto::lungoRiga(soffitto, 0, N), Ambiente::esterno},    // overhang underside
        {Tratto::lungoColonna(0, soffitto, R), Ambiente::esterno}, // slab edge and upper outer face
        {Tratto::lungoColonna(N + N1, 0, M), Ambiente::nonRiscaldato},   // unheated wall face
        {Tratto::lungoRiga(M, N + N1, W), Ambiente::nonRiscaldato},      // floor underside
        {Tratto::lungoRiga(pavimento, parete, W), Ambiente::interno},    // floor top
        {Tratto::lungoColonna(parete, pavimento, R), Ambiente::interno}, // inner wall face
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatSF() {
    const EsitoCalcolo esito = calcolaPonte(categoria_ == categoria::GF &&
                                                variante_ >= categoria::primaVarianteNonRiscaldato,
                                            geometriaNonRiscaldato(*this));
    scriviRis(); // the listing, whatever the solve did
    return esito;
}
