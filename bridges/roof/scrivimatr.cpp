#include "bridges/elencocategorie.h"
#include "bridges/roof/geometriatetto.h"
#include "engine/clsef.h"

// The grid: its bands from the model's cell counts, its blocks and extents, and
// the evaluation after the solve.
namespace {
using namespace descrizione;

BandeLarghe bandeTetto(int v, const std::array<long long, 8>& k, long long) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    b.N = nx1 + nx2 + nx3;
    b.N1 = nx4;
    b.N2 = v == 7 ? nx1 : b.N; // variant 7: the parapet stands on the outer leaf only
    b.M = my1;
    b.M1 = my2 + my3;
    b.M2 = my4;
    return b;
}

std::vector<Blocco> blocchiTetto(int, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1, M2 = b.M2;
    return {blocco(0, M - 1, 1, M, 0, N),                                     // wall
            blocco(M, M + M1, M + 1, M + M1, 0, N + N1),                      // roof slab
            blocco(M + M1 + 1, M + M1 + M2, M + M1 + 1, M + M1 + M2, 0, N2)}; // parapet
}

int colonneTetto(int, const Bande& b) {
    return b.N + b.N1;
}
int righeTetto(int, const Bande& b) {
    return b.M + b.M1 + b.M2;
}

void tettoParete(DatiValutazione& d, const Bande& b) { // R
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1, M2 = b.M2;
    d.fattore = 1;
    d.interno = gruppo(Ambiente::interno, {colonna(N, 0, M)}, {riga(M, N, N + N1)});
    std::vector<Tratto> tetto{riga(M + M1, N2, N), riga(M + M1, N, N + N1)};
    if (M2 == 0) {
        tetto.push_back(riga(M + M1, 0, N2));
    } else { // parapet top and both its sides
        tetto.push_back(riga(M + M1 + M2, 0, N2));
        tetto.push_back(colonna(0, M + M1, M + M1 + M2));
        tetto.push_back(colonna(N2, M + M1, M + M1 + M2));
    }
    d.esterno = gruppo(Ambiente::esterno, {colonna(0, 0, M + M1)}, std::move(tetto));
    d.terminiPsiI = {altezze(1, 1, M), larghezze(1, N + 1, N + N1, ValoreU::Usol)};
    d.terminiPsiE = {altezze(1, 1, M + M1), larghezze(1, 1, N + N1, ValoreU::Usol)};
}

} // namespace

const SchemaGriglia schemaTetto{bandeTetto, blocchiTetto, colonneTetto, righeTetto,
                                [](DatiValutazione& d, int, const Bande& b) { tettoParete(d, b); }};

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
