/*
 * Describes the floor-on-ground grid to the engine. The eight cell counts become bands, the bands
 * become three blocks of ground, slab and wall, and the rows and columns that carry the room's and
 * the outside's flows and the psi terms are named. geometriaTerreno lists the four exposed faces
 * for the description, and clsEF::scriviMatGF solves with that geometry.
 */
#include "bridges/elencocategorie.h"
#include "bridges/floor/geometriaterreno.h"
#include "engine/clsef.h"

// The grid: its bands from the model's cell counts, its blocks and extents, and
// the evaluation after the solve.
namespace {
using namespace descrizione;

BandeLarghe bandeTerreno(int, const std::array<long long, 8>& k, long long) {
    // For example, nx = {2,3,1,4} and my = {5,2,2,3} give N = 4, N1 = 6, N2 = 4, M = 8, M1 = 4 and
    // M2 = 3, so the grid is 14 columns by 15 rows; the soil reaches nx4 columns on each side of
    // the wall.
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    b.N = nx4;
    b.N1 = nx1 + nx2 + nx3;
    b.N2 = nx4;
    b.M = my1 + my4;
    b.M1 = my2 + my3;
    b.M2 = my4;
    return b;
}

std::vector<Blocco> blocchiTerreno(int, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1, M2 = b.M2;
    // The slab and wall start at column N, the wall's outer face, so above the ground the N
    // columns left of it are outside the region.
    return {blocco(0, M, 1, M, 0, N + N1 + N2),                               // ground
            blocco(M + 1, M + M1, M + 1, M + M1, N, N1 + N2),                 // floor slab
            blocco(M + M1 + 1, M + M1 + M2, M + M1 + 1, M + M1 + M2, N, N1)}; // wall
}

int colonneTerreno(int, const Bande& b) {
    return b.N + b.N1 + b.N2;
}
int righeTerreno(int, const Bande& b) {
    return b.M + b.M1 + b.M2;
}

void pavimentoSuTerreno(DatiValutazione& d, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1, M2 = b.M2;
    d.fattore = 1;
    // Room flow comes from the wall's inner face over the wall rows and from the floor top;
    // outside flow comes from the outer face from ground level up and from the ground surface.
    d.interno = gruppo(Ambiente::interno, {colonna(N + N1, M + M1, M + M1 + M2)},
                       {riga(M + M1, N + N1, N + N1 + N2)});
    d.esterno = gruppo(Ambiente::esterno, {colonna(N, M, M + M1 + M2)}, {riga(M, 0, N)});
    d.terminiPsiI = {altezze(1, M + M1 + 1, M + M1 + M2)};
    // The internal psi height starts at the floor top and the external one at ground level, so the
    // external height includes the slab band.
    d.terminiPsiE = {altezze(1, M + 1, M + M1 + M2)};
}

} // namespace

const SchemaGriglia schemaTerreno{
    bandeTerreno, blocchiTerreno, colonneTerreno, righeTerreno,
    [](DatiValutazione& d, int, const Bande& b) { pavimentoSuTerreno(d, b); }};

geometriaPonte geometriaTerreno(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1();
    const int cima = M + M1 + ef.M2(), pavimento = M + M1;
    geometriaPonte g = ef.descrizioneBase();
    g.superfici = {
        {Tratto::lungoRiga(M, 0, N), Ambiente::esterno},       // ground surface
        {Tratto::lungoColonna(N, M, cima), Ambiente::esterno}, // slab edge and wall
        {Tratto::lungoRiga(pavimento, N + N1, N + N1 + N2), Ambiente::interno}, // floor top
        {Tratto::lungoColonna(N + N1, pavimento, cima), Ambiente::interno},     // wall's inner face
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatGF() {
    // The flag is true only for a GF model whose variant is a floor on the ground.
    return calcolaPonte(categoria_ == categoria::GF &&
                            variante_ < categoria::primaVarianteNonRiscaldato,
                        geometriaTerreno(*this));
}
