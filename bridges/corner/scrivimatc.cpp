#include "bridges/corner/geometriaangolo.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

// The grid: its bands from the model's cell counts, its blocks and extents, and
// the evaluation after the solve.
namespace {
using namespace descrizione;

BandeLarghe bandeAngolo(int, const std::array<long long, 8>& k, long long Mprecedente) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    b.N = nx1 + nx2 + nx3;
    b.N1 = nx4;
    b.M = Mprecedente; // the corner has no row bands of its own
    return b;
}

std::vector<Blocco> blocchiAngolo(int, const Bande& b) {
    const int N = b.N, N1 = b.N1;
    return {blocco(0, N, 1, N, 0, N + N1),               // corner square and first leg
            blocco(N + 1, N + N1, N + 1, N + N1, 0, N)}; // second leg
}

int colonneAngolo(int, const Bande& b) {
    return b.N + b.N1;
}
int righeAngolo(int, const Bande& b) {
    return b.N + b.N1;
}

// The sums run along one leg; the factor 2 stands for the other.
void angolo(DatiValutazione& d, int v, const Bande& b) {
    const int N = b.N, N1 = b.N1;
    const Tratto esternoL = riga(0, 0, N + N1);
    const Tratto internoL = riga(N, N, N + N1);
    const bool stanzaFuori = v >= 5; // variants 5-8: the room is on the outer perimeter
    d.fattore = 2;
    d.interno = gruppoUnico(Ambiente::interno, {stanzaFuori ? esternoL : internoL});
    d.esterno = gruppoUnico(Ambiente::esterno, {stanzaFuori ? internoL : esternoL});
    const TermineTrasmittanza lungoEsterno = larghezze(2, 1, N + N1);
    const TermineTrasmittanza lungoInterno = larghezze(2, N + 1, N + N1);
    d.terminiPsiI = {stanzaFuori ? lungoEsterno : lungoInterno};
    d.terminiPsiE = {stanzaFuori ? lungoInterno : lungoEsterno};
}

} // namespace

const SchemaGriglia schemaAngolo{bandeAngolo, blocchiAngolo, colonneAngolo, righeAngolo, angolo};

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
