#include "bridges/elencocategorie.h"
#include "bridges/window/geometriaserramento.h"
#include "engine/clsef.h"

// The grid: its bands from the model's cell counts, its blocks and extents, and
// the evaluation after the solve.
namespace {
using namespace descrizione;

BandeLarghe bandeSerramento(int, const std::array<long long, 8>& k, long long) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    b.N = nx1;
    b.N1 = nx2;
    b.N2 = nx3;
    b.M = my1;
    b.M1 = my2;
    return b;
}

std::vector<Blocco> blocchiSerramento(int, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1;
    return {blocco(0, M, 1, M, 0, N + N1 + N2),           // wall
            blocco(M + 1, M + M1, M + 1, M + M1, N, N1)}; // frame
}

int colonneSerramento(int, const Bande& b) {
    return b.N + b.N1 + b.N2;
}
int righeSerramento(int, const Bande& b) {
    return b.M + b.M1;
}

void serramento(DatiValutazione& d, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1;
    d.fattore = 1;
    d.interno =
        gruppo(Ambiente::interno, {colonna(N + N1 + N2, 0, M), riga(M, N + N1, N + N1 + N2)},
               {colonna(N + N1, M, M + M1)});
    d.esterno =
        gruppo(Ambiente::esterno, {colonna(0, 0, M), riga(M, 0, N)}, {colonna(N, M, M + M1)});
    // The wall is modelled 1 m from the opening.
    const TermineTrasmittanza parete = termine(1, Asse::fisso, 1, 0, ValoreU::U);
    d.terminiPsiI = {parete, altezze(1, M + 1, M + M1, ValoreU::Usol)};
    d.terminiPsiE = d.terminiPsiI;
}

} // namespace

const SchemaGriglia schemaSerramento{
    bandeSerramento, blocchiSerramento, colonneSerramento, righeSerramento,
    [](DatiValutazione& d, int, const Bande& b) { serramento(d, b); }};

geometriaPonte geometriaSerramento(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), NC = ef.N() + ef.N1() + ef.N2();
    const int M = ef.M(), NR = ef.M() + ef.M1();
    geometriaPonte g = ef.descrizioneBase();
    // Outer face, outer reveal, frame's outer side; then the same on the room
    // side. A reveal the frame covers has no edges.
    g.superfici = {
        {Tratto::lungoColonna(0, 0, M), Ambiente::esterno},
        {Tratto::lungoRiga(M, 0, N), Ambiente::esterno},
        {Tratto::lungoColonna(N, M, NR), Ambiente::esterno},
        {Tratto::lungoColonna(NC, 0, M), Ambiente::interno},
        {Tratto::lungoRiga(M, N + N1, NC), Ambiente::interno},
        {Tratto::lungoColonna(N + N1, M, NR), Ambiente::interno},
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatW() {
    return calcolaPonte(categoria_ == categoria::W, geometriaSerramento(*this));
}
