/*
 * Describes the pillar's grid to the engine and runs its solve. The bands come from the model's
 * cell counts, with one block and the grid's extents. The evaluation takes row 0 as the room and
 * row M as the outside. geometriaPilastro marks the same two rows as surfaces, and
 * clsEF::scriviMatP hands that geometry to calcolaPonte.
 */
#include "bridges/elencocategorie.h"
#include "bridges/pillar/geometriapilastro.h"
#include "engine/clsef.h"

// The grid: its bands from the model's cell counts, its blocks and extents, and
// the evaluation after the solve.
namespace {
using namespace descrizione;

// N sums the first three counts and M the last four; for example, counts 3, 4, 3 and 2, 2, 3, 3
// give N = 10 and M = 10.
BandeLarghe bandePilastro(int, const std::array<long long, 8>& k, long long) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    b.N = nx1 + nx2 + nx3;
    b.M = my1 + my2 + my3 + my4;
    return b;
}

std::vector<Blocco> blocchiPilastro(int, const Bande& b) {
    const int N = b.N, M = b.M;
    return {blocco(0, M, 1, M, 0, N)};
}

int colonnePilastro(int, const Bande& b) {
    return b.N;
}
int righePilastro(int, const Bande& b) {
    return b.M;
}

void pilastro(DatiValutazione& d, const Bande& b) {
    const int N = b.N, M = b.M;
    d.fattore = 2;
    d.interno = gruppoUnico(Ambiente::interno, {riga(0, 0, N)});
    d.esterno = gruppoUnico(Ambiente::esterno, {riga(M, 0, N)});
    d.terminiPsiI = {larghezze(2, 1, N)};
    d.terminiPsiE = {larghezze(2, 1, N)};
}

} // namespace

const SchemaGriglia schemaPilastro{bandePilastro, blocchiPilastro, colonnePilastro, righePilastro,
                                   [](DatiValutazione& d, int, const Bande& b) { pilastro(d, b); }};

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
    // The first argument tells calcolaPonte whether this model belongs to category P.
    return calcolaPonte(categoria_ == categoria::P, geometriaPilastro(*this));
}
