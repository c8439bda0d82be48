// Engine defaults, grid sizing and the node and cell numbering of every category.

#include "bridges/elencocategorie.h"
#include "engine/clsef.h"
#include "engine/valutazione.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

namespace {

// A fresh engine holds fixed air temperatures, humidity and surface coefficients, zero results and
// bands, and no sized grid.
TEST(Motore, newEngineHoldsTheDefaults) {
    const clsEF ef;
    EXPECT_EQ(ef.Ti(), 20);
    EXPECT_EQ(ef.Te(), -5);
    EXPECT_EQ(ef.Ta(), 10);
    EXPECT_EQ(ef.UR(), 0.65);
    EXPECT_NEAR(ef.hi(), 7.6923, 1e-4);
    EXPECT_EQ(ef.he(), 25);
    for (double v : {ef.TsiMin(), ef.TsiProg(), ef.U(), ef.Usol(), ef.Ut(), ef.Qi(), ef.Qe(),
                     ef.QiPar(), ef.QiSol(), ef.QePar(), ef.QeSol(), ef.PsiI(), ef.PsiE()})
        EXPECT_EQ(v, 0);
    for (int b : {ef.N(), ef.N1(), ef.N2(), ef.N3(), ef.M(), ef.M1(), ef.M2()})
        EXPECT_EQ(b, 0);
    EXPECT_EQ(ef.annulla, 0);
    EXPECT_FALSE(ef.dimensionato());
}

// Counts of the grid as the sizing rules state them, independent of the block tables.
struct Attesa {
    long long nodi, celle, colonne, righe;
};

// Each block counts its cell columns + 1 nodes for every node row it owns. For example, R with
// bande(9, 10, 9, 0, 5, 5, 0) gives (9 + 10 + 1)·6 + 10·5 = 170 nodes, 19·5 + 9·5 = 140 cells, 19
// columns and 10 rows.
Attesa attesa(int c, int v, const Bande& b) {
    // Bands are copied into long long so that the products below are formed in a wide type.
    const long long N = b.N, N1 = b.N1, N2 = b.N2, N3 = b.N3, M = b.M, M1 = b.M1, M2 = b.M2;
    switch (c) {
    case categoria::R:
        return {(N + N1 + 1) * (M1 + 1) + (N + 1) * M + (N2 + 1) * M2,
                (N + N1) * M1 + N * M + N2 * M2, N + N1, M + M1 + M2};
    case categoria::B:
        return {(N + N1 + N2 + 1) * (M1 + 1) + (N + 1) * M, (N + N1 + N2) * M1 + N * M, N + N1 + N2,
                M + M1};
    case categoria::C:
        return {(N + 1) * (N + 2 * N1 + 1), N * (N + 2 * N1), N + N1, N + N1};
    case categoria::IF:
    case categoria::IW:
        return {(N + N1 + 1) * (M1 + 1) + (N + 1) * M, (N + N1) * M1 + N * M, N + N1, M + M1};
    case categoria::P:
        return {(M + 1) * (N + 1), M * N, N, M};
    case categoria::W:
        return {(N + N1 + N2 + 1) * (M + 1) + (N1 + 1) * M1, (N + N1 + N2) * M + N1 * M1,
                N + N1 + N2, M + M1};
    default:
        if (v <= 8)
            return {(N + N1 + N2 + 1) * (M + 1) + (N1 + N2 + 1) * M1 + (N1 + 1) * M2,
                    (N + N1 + N2) * M + (N1 + N2) * M1 + N1 * M2, N + N1 + N2, M + M1 + M2};
        // From variant 9 there are two blocks of M node rows, one N1 + 1 nodes wide and one N + N1
        // + N2 + 1 wide, hence the term (N + 2·N1 + N2 + 2)·M and 2·M + M1 + M2 rows. With N 3, N1
        // 7, N3 20, M 20, M1 3, M2 7 this gives 28·3 + 31·8 + 19·20 = 712 nodes and 27·3 + 30·7 +
        // 17·20 = 631 cells.
        return {(N1 + N2 + N3 + 1) * M1 + (N + N1 + N2 + N3 + 1) * (M2 + 1) +
                    (N + 2 * N1 + N2 + 2) * M,
                (N1 + N2 + N3) * M1 + (N + N1 + N2 + N3) * M2 + (N + 2 * N1 + N2) * M,
                N + N1 + N2 + N3, 2 * M + M1 + M2};
    }
}

// The room-side corner of each category, (node row, node column), and its explicit number.
std::pair<int, int> angoloStanza(int c, int v, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1, M2 = b.M2;
    switch (c) {
    case categoria::R:
    case categoria::IF:
    case categoria::IW:
        return {M, N};
    case categoria::B:
        return {M, N1 + N};
    case categoria::C:
        // Up to variant 4 the room is inside the L and its corner is the re-entrant node; from 5
        // the room is outside and its corner is node (0, 0).
        return v <= 4 ? std::pair{N, N} : std::pair{0, 0};
    case categoria::P:
        return {0, 0};
    case categoria::W:
        return {M, N + N1};
    default:
        return v <= 8 ? std::pair{M + M1, N + N1} : std::pair{M + M1 + M2, N + N1 + N2};
    }
}
int nodoAngoloStanza(const clsEF& ef) {
    const auto [r, c] = angoloStanza(ef.categoria(), ef.variante(), ef.bande());
    return ef.griglia().nodo(r, c);
}
// Counted from row widths alone, without Griglia. For the corner with N 10 and N1 20, ten full
// rows of 31 nodes come first, so (10, 10) is 320. For R with N 10 and M 20, the first M rows hold
// 11 nodes each, so (M, N) is 230.
long long nodoAngoloAtteso(int c, int v, const Bande& b) {
    const long long N = b.N, N1 = b.N1, N2 = b.N2, N3 = b.N3, M = b.M, M1 = b.M1, M2 = b.M2;
    switch (c) {
    case categoria::R:
    case categoria::IF:
    case categoria::IW:
        return M * (N + 1) + N;
    case categoria::B:
        return M * (N + 1) + N1 + N;
    case categoria::C:
        return v <= 4 ? N * (N + N1 + 1) + N : 0;
    case categoria::P:
        return 0;
    case categoria::W:
        return M * (N + N1 + N2 + 1) + N + N1;
    default:
        // Floor on ground with N 10, N1 10, N2 10, M 13, M1 7: 14·31 + 6·21 + 10 = 570.
        if (v <= 8) return (M + 1) * (N + N1 + N2 + 1) + (M1 - 1) * (N1 + N2 + 1) + N1;
        return M * (N1 + 1) + M1 * (N1 + N2 + N3 + 1) + M2 * (N + N1 + N2 + N3 + 1) + N + N1 + N2;
    }
}

// conteggi are the eight raw counts passed to ridimensiona; bande are the bands it must derive
// from them.
struct Dimensionamento {
    int categoria, variante;
    std::array<int, 8> conteggi;
    Bande bande; // N, N1, N2, N3, M, M1, M2
};

class Griglie : public testing::TestWithParam<Dimensionamento> {
protected:
    clsEF ef;
    void SetUp() override {
        const auto& k = GetParam().conteggi;
        ef.ridimensiona(GetParam().categoria, GetParam().variante, k[0], k[1], k[2], k[3], k[4],
                        k[5], k[6], k[7]);
    }
};

// lambda is indexed by cell number, so celle must be the last valid index and celle + 1 must throw
// std::out_of_range.
TEST_P(Griglie, bandCountsAndExtentsFollowTheSizingRules) {
    const Dimensionamento& d = GetParam();
    EXPECT_EQ(ef.bande(), d.bande);
    const Attesa a = attesa(d.categoria, d.variante, ef.bande());
    EXPECT_EQ(ef.griglia().nodi(), a.nodi);
    EXPECT_EQ(ef.griglia().celle(), a.celle);
    EXPECT_EQ(ef.griglia().colonne(), a.colonne);
    EXPECT_EQ(ef.griglia().righe(), a.righe);
    EXPECT_TRUE(ef.griglia().coerente());
    EXPECT_EQ(ef.vettoreNodi().size(), static_cast<std::size_t>(a.nodi));
    EXPECT_NO_THROW(ef.lambda(static_cast<int>(a.celle)));
    EXPECT_THROW(ef.lambda(static_cast<int>(a.celle) + 1), std::out_of_range);
}

// Node numbers are distinct and the largest is nodi − 1, so they are exactly 0..nodi − 1; cells
// likewise fill 1..celle. A negative node or a zero cell marks a position with no node or cell.
TEST_P(Griglie, everyNodeAndCellHasExactlyOneNumber) {
    const Griglia& g = ef.griglia();
    std::set<int> nodi, celle;
    int contaNodi = 0, contaCelle = 0;
    for (int i = 0; i <= g.righe(); ++i)
        for (int j = 0; j <= g.colonne(); ++j) {
            if (const int p = g.nodo(i, j); p >= 0) {
                nodi.insert(p);
                ++contaNodi;
            }
            // Cell (i, j) has its corners in node rows i − 1 and i and columns j − 1 and j.
            if (const int k = g.cella(i, j); k > 0) {
                celle.insert(k);
                ++contaCelle;
                // every corner of a cell is a node
                for (int di : {-1, 0})
                    for (int dj : {-1, 0})
                        EXPECT_GE(g.nodo(i + di, j + dj), 0);
            }
        }
    EXPECT_EQ(contaNodi, g.nodi());
    EXPECT_EQ(static_cast<int>(nodi.size()), g.nodi());
    if (!nodi.empty()) {
        EXPECT_EQ(*nodi.rbegin(), g.nodi() - 1);
    }
    EXPECT_EQ(contaCelle, g.celle());
    EXPECT_EQ(static_cast<int>(celle.size()), g.celle());
    if (!celle.empty()) {
        EXPECT_EQ(*celle.rbegin(), g.celle());
    }
}

// Flow runs include both ends, rows riga0..riga1 and columns colonna0..colonna1, and every node
// along them must exist.
TEST_P(Griglie, roomCornerAndFlowRunsLieOnTheGrid) {
    const Dimensionamento& d = GetParam();
    const DatiValutazione v = datiValutazione(d.categoria, d.variante, ef.bande());
    EXPECT_EQ(nodoAngoloStanza(ef), nodoAngoloAtteso(d.categoria, d.variante, ef.bande()));
    for (const GruppoFlusso* gr : {&v.interno, &v.esterno})
        for (const auto* lista : {&gr->parete, &gr->resto})
            for (const Tratto& t : *lista)
                for (int i = t.riga0; i <= t.riga1; ++i)
                    for (int j = t.colonna0; j <= t.colonna1; ++j)
                        EXPECT_GE(ef.griglia().nodo(i, j), 0);
}

// The casts are needed because brace-initialising the 16-bit fields from int variables would be a
// narrowing conversion.
Bande bande(int N, int N1, int N2, int N3, int M, int M1, int M2) {
    auto s = [](int x) { return static_cast<std::int16_t>(x); };
    return {s(N), s(N1), s(N2), s(N3), s(M), s(M1), s(M2)};
}

// For R variants 1 and 2 the counts differ only in the last one, which becomes M2 (0 and 6). W
// takes its first three counts as N, N1 and N2 unchanged, including N 0.
INSTANTIATE_TEST_SUITE_P(
    Categorie, Griglie,
    testing::Values(
        Dimensionamento{categoria::R, 1, {2, 3, 4, 10, 5, 2, 3, 0}, bande(9, 10, 9, 0, 5, 5, 0)},
        Dimensionamento{categoria::R, 2, {2, 3, 4, 10, 5, 2, 3, 6}, bande(9, 10, 9, 0, 5, 5, 6)},
        Dimensionamento{categoria::R, 7, {2, 3, 4, 10, 5, 2, 3, 6}, bande(9, 10, 2, 0, 5, 5, 6)},
        Dimensionamento{
            categoria::B, 1, {3, 4, 3, 20, 20, 4, 0, 20}, bande(10, 20, 20, 0, 20, 4, 0)},
        Dimensionamento{categoria::B, 2, {3, 4, 3, 0, 20, 4, 0, 20}, bande(10, 0, 20, 0, 20, 4, 0)},
        Dimensionamento{categoria::C, 1, {3, 4, 3, 20, 0, 0, 0, 0}, bande(10, 20, 0, 0, 0, 0, 0)},
        Dimensionamento{categoria::C, 6, {1, 1, 10, 20, 0, 0, 0, 0}, bande(12, 20, 0, 0, 0, 0, 0)},
        Dimensionamento{
            categoria::IF, 1, {3, 4, 3, 20, 20, 5, 2, 3}, bande(10, 20, 0, 0, 20, 5, 0)},
        Dimensionamento{
            categoria::IF, 5, {3, 4, 3, 20, 20, 5, 2, 3}, bande(12, 20, 0, 0, 20, 5, 0)},
        Dimensionamento{
            categoria::IF, 8, {3, 4, 3, 20, 20, 5, 2, 3}, bande(10, 20, 0, 0, 20, 8, 0)},
        Dimensionamento{
            categoria::IW, 5, {3, 4, 3, 20, 20, 5, 2, 3}, bande(10, 20, 0, 0, 20, 5, 0)},
        Dimensionamento{categoria::P, 2, {2, 6, 2, 0, 3, 4, 3, 20}, bande(10, 0, 0, 0, 30, 0, 0)},
        Dimensionamento{categoria::W, 3, {4, 5, 6, 0, 20, 7, 0, 0}, bande(4, 5, 6, 0, 20, 7, 0)},
        Dimensionamento{categoria::W, 1, {0, 5, 6, 0, 20, 7, 0, 0}, bande(0, 5, 6, 0, 20, 7, 0)},
        Dimensionamento{
            categoria::GF, 1, {3, 4, 3, 10, 2, 3, 0, 10}, bande(10, 10, 10, 0, 12, 3, 10)},
        Dimensionamento{
            categoria::GF, 8, {3, 4, 3, 10, 0, 3, 2, 10}, bande(10, 10, 10, 0, 10, 5, 10)},
        Dimensionamento{
            categoria::GF, 8, {3, 4, 3, 10, 0, 0, 0, 10}, bande(10, 10, 10, 0, 10, 0, 10)},
        Dimensionamento{categoria::GF, 9, {2, 3, 5, 20, 4, 6, 0, 20}, bande(3, 5, 0, 20, 20, 4, 6)},
        Dimensionamento{
            categoria::GF, 13, {2, 3, 5, 20, 0, 6, 4, 20}, bande(3, 5, 0, 20, 20, 0, 10)},
        Dimensionamento{
            categoria::GF, 11, {4, 3, 5, 20, 4, 6, 0, 20}, bande(0, 4, 3, 20, 20, 4, 6)},
        Dimensionamento{
            categoria::GF, 10, {4, 3, 5, 20, 4, 6, 0, 20}, bande(0, 12, 0, 20, 20, 4, 6)},
        Dimensionamento{
            categoria::GF, 16, {4, 3, 5, 20, 0, 6, 4, 20}, bande(0, 12, 0, 20, 20, 0, 10)}));

// Pillar with N 9 and M 5: nodes run 10 to a row and cells 9 to a row from 1, so node (3, 4) is 34
// and cell (3, 4) is 22.
TEST(Numerazione, examplesOfThePillarRoofBalconyAndCorner) {
    clsEF ef;
    ef.ridimensiona(categoria::P, 1, 2, 3, 4, 0, 5, 0, 0, 0); // N 9, M 5
    EXPECT_EQ(ef.griglia().nodo(3, 4), 3 * 10 + 4);
    EXPECT_EQ(ef.griglia().cella(3, 4), 2 * 9 + 4);

    // Five rows of N + 1 = 10 nodes come before the full rows of N + N1 + 1 = 20, so node (7, 12)
    // is 102. Cell (12, 3) follows 5 rows of 9 cells, 5 of 19 and one of N2 = 9.
    ef.ridimensiona(categoria::R, 1, 2, 3, 4, 10, 5, 2, 3, 6); // N 9, N1 10, N2 9, M 5, M1 5, M2 6
    EXPECT_EQ(ef.griglia().nodo(7, 12), 5 * 10 + 2 * 20 + 12);
    EXPECT_EQ(ef.griglia().cella(12, 3), 9 * 5 + 19 * 5 + 1 * 9 + 3);

    // The first M rows of the balcony hold N + 1 = 11 nodes starting at column N1 = 20, so (4, 25)
    // is 4·11 + 5 and column 3 has no node.
    ef.ridimensiona(categoria::B, 1, 3, 4, 3, 20, 20, 4, 0, 20); // N 10, N1 20
    EXPECT_EQ(ef.griglia().nodo(4, 25), 4 * 11 + 5);
    EXPECT_EQ(ef.griglia().nodo(4, 3), -1); // the outside above the balcony

    // Rows 0 to N span 31 nodes and later rows N + 1 = 11, so (12, 4) is 356; the first N cell
    // rows hold 30 cells each, so cell (11, 3) is 303.
    ef.ridimensiona(categoria::C, 1, 3, 4, 3, 20, 0, 0, 0, 0);
    EXPECT_EQ(ef.griglia().nodi(), 561);
    EXPECT_EQ(ef.griglia().celle(), 500);
    EXPECT_EQ(ef.griglia().nodo(10, 10), 10 * 31 + 10);
    EXPECT_EQ(ef.griglia().nodo(12, 4), 11 * 31 + 1 * 11 + 4);
    EXPECT_EQ(ef.griglia().cella(11, 3), 10 * 30 + 3);
    EXPECT_EQ(ef.griglia().cella(11, 11), 0); // the re-entrant quadrant
    EXPECT_EQ(ef.M(), 20);                    // the corner leaves M as the balcony set it
}

// Rows 0 to 19 hold N1 + 1 = 6 nodes from column N = 3, so row 20 starts at 120 in column 0. Cell
// (20, 1) would need node (19, 0), which does not exist.
TEST(Numerazione, floorOverUnheatedSpaceWithoutUnderSlabBandNumbersRowMFromColumnZero) {
    clsEF ef;
    ef.ridimensiona(categoria::GF, 13, 2, 3, 5, 20, 0, 6, 4, 20); // N 3, N1 5, M 20, M1 0
    const Griglia& g = ef.griglia();
    EXPECT_EQ(g.nodo(20, 0), 20 * 6);
    EXPECT_EQ(g.nodo(20, 3), 20 * 6 + 3);
    EXPECT_EQ(g.nodo(19, 3), 19 * 6); // lower wall from node column N
    EXPECT_EQ(g.cella(20, 1), 0);
    EXPECT_GT(g.cella(20, 4), 0);
}

// Grids of every category as their models size them, with the node and cell counts and the
// number of the room-side corner node worked out by hand for those sizes.
struct Esempio {
    int categoria, variante;
    std::array<int, 8> conteggi;
    int nodi, celle, nodoAngolo;
};

class EsempiCategorie : public testing::TestWithParam<Esempio> {};

TEST_P(EsempiCategorie, countsAndRoomCornerNode) {
    const Esempio& e = GetParam();
    clsEF ef;
    const auto& k = e.conteggi;
    ef.ridimensiona(e.categoria, e.variante, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
    EXPECT_EQ(ef.griglia().nodi(), e.nodi);
    EXPECT_EQ(ef.griglia().celle(), e.celle);
    EXPECT_EQ(nodoAngoloStanza(ef), e.nodoAngolo);
}

// Balcony: 51·6 + 11·20 = 526 nodes. Without the projection band the count is 31·6 + 220 = 406 and
// the room corner moves from 250 to 230. The pillar has 31·22 = 682 nodes.
INSTANTIATE_TEST_SUITE_P(
    Modelli, EsempiCategorie,
    testing::Values(
        // balcony N 10, N1 20, N2 20, M 20, M1 5; room corner M(N+1) + N1 + N
        Esempio{categoria::B, 1, {3, 4, 3, 20, 20, 5, 0, 20}, 526, 450, 250},
        Esempio{categoria::B, 1, {3, 4, 3, 0, 20, 5, 0, 20}, 406, 350, 230}, // no projection
        // wall-roof N 10, N1 20, M 20, M1 10, without and with a full-width parapet of 10 rows
        Esempio{categoria::R, 1, {3, 4, 3, 20, 20, 5, 5, 0}, 561, 500, 230},
        Esempio{categoria::R, 5, {3, 4, 3, 20, 20, 5, 5, 10}, 671, 600, 230},
        // intermediate floor and internal wall N 10, N1 20, M 20, M1 5
        Esempio{categoria::IF, 1, {3, 4, 3, 20, 20, 5, 0, 0}, 406, 350, 230},
        Esempio{categoria::IW, 2, {3, 4, 3, 20, 20, 5, 0, 0}, 406, 350, 230},
        // pillar variant 2 with its defaults: N 30, M 21
        Esempio{categoria::P, 2, {10, 0, 20, 0, 7, 7, 7, 0}, 682, 630, 0},
        // window frame N 6, N1 3, N2 6, M 30, M1 8; room corner (NC+1)M + N + N1
        Esempio{categoria::W, 7, {6, 3, 6, 0, 30, 8, 0, 0}, 528, 474, 489},
        // floor on ground N 10, N1 10, N2 10, M 13, M1 7, M2 10
        Esempio{categoria::GF, 1, {3, 4, 3, 10, 3, 7, 0, 10}, 691, 630, 570},
        // floor over an unheated space, variant 9 and 13 with the input form's defaults
        Esempio{categoria::GF, 9, {0, 3, 7, 20, 3, 7, 0, 20}, 712, 631, 471},
        Esempio{categoria::GF, 13, {0, 3, 7, 20, 0, 7, 3, 20}, 721, 640, 480}));

// The runs of the floor over an unheated space, node by node, with and without the band under
// the slab (N 3, N1 7, N3 20, M 20).
TEST(Numerazione, floorOverUnheatedSpaceRunsWithAndWithoutUnderSlabBand) {
    // Variant 9 numbers its blocks in turn. First come M rows of N1 + 1 = 8 nodes from column 3,
    // then M1 rows of 28 (160, 188, 216), then M2 + 1 full rows of 31 from 244, and finally the
    // second M block from 492.
    clsEF ef;
    ef.ridimensiona(categoria::GF, 9, 0, 3, 7, 20, 3, 7, 0, 20); // M1 3, M2 7
    const Griglia& g = ef.griglia();
    EXPECT_EQ(g.nodo(0, 3), 0); // first node of each block
    EXPECT_EQ(g.nodo(20, 3), 160);
    EXPECT_EQ(g.nodo(23, 0), 244);
    EXPECT_EQ(g.nodo(31, 0), 492);
    for (int j = 0; j <= 3; ++j)
        EXPECT_EQ(g.nodo(23, j), 244 + j); // overhang underside
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(g.nodo(i, 3), 8 * i); // lower outer face
    EXPECT_EQ(g.nodo(20, 3), 160);
    EXPECT_EQ(g.nodo(21, 3), 188);
    EXPECT_EQ(g.nodo(22, 3), 216);
    EXPECT_EQ(g.nodo(23, 3), 247);

    // With M1 0 the slab band starts at row 20, so row 31 begins at 160 + 11·31 = 501.
    ef.ridimensiona(categoria::GF, 13, 0, 3, 7, 20, 0, 7, 3, 20); // M1 0, M2 10
    EXPECT_EQ(g.nodo(20, 0), 160); // node row M is the slab band's first row
    EXPECT_EQ(g.nodo(31, 0), 501);
    for (int j = 0; j <= 3; ++j)
        EXPECT_EQ(g.nodo(20, j), 160 + j); // overhang underside
    EXPECT_EQ(g.nodo(20, 10), 170);        // foot of the unheated wall face
    for (int j = 10; j <= 30; ++j)
        EXPECT_EQ(g.nodo(20, j), 160 + j); // floor underside
}

TEST(Dimensionamento, secondSizingClearsTheArraysAndKeepsTheResults) {
    clsEF ef;
    ef.ridimensiona(categoria::P, 1, 1, 0, 0, 0, 1, 0, 0, 0);
    ef.DeltaX(1) = 1;
    ef.DeltaY(1) = 1;
    ef.lambda(1) = 1;
    ASSERT_EQ(ef.scriviMatP(), EsitoCalcolo::completato);
    ef.setUR(0.7);
    const double Qi = ef.Qi(), tsiProg = ef.TsiProg();
    // Qi must be non-zero, or keeping it across the second sizing could not be told apart from
    // clearing it.
    ASSERT_NE(Qi, 0);
    // Resizing, even to the same counts, zeroes the inputs and per-node and per-cell arrays while
    // the stored results remain.
    ef.ridimensiona(categoria::P, 1, 1, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(ef.DeltaX(1), 0);
    EXPECT_EQ(ef.lambda(1), 0);
    EXPECT_EQ(ef.tempNodi(0), 0);
    EXPECT_EQ(ef.Q(1, 1), 0);
    EXPECT_EQ(ef.Qi(), Qi);
    EXPECT_EQ(ef.TsiProg(), tsiProg);
    // Index 0 of DeltaX is readable and with N = 1 index 1 is the last; DeltaX(2), DeltaY(−1) and
    // Q(2, 0) fall outside and throw std::out_of_range.
    EXPECT_EQ(ef.DeltaX(0), 0);
    EXPECT_THROW(ef.DeltaX(2), std::out_of_range);
    EXPECT_THROW(ef.DeltaY(-1), std::out_of_range);
    EXPECT_THROW(ef.Q(2, 0), std::out_of_range);
}

struct Rifiuto {
    int categoria, variante;
    std::array<int, 8> conteggi;
    ErroreDimensioni::Motivo motivo;
};

class DimensioniRifiutate : public testing::TestWithParam<Rifiuto> {};

// The engine is first sized as a corner with one marked width, so any partial change made by the
// refused call would show after the catch. FAIL runs only if ridimensiona returns normally.
TEST_P(DimensioniRifiutate, leaveTheEngineUnchanged) {
    clsEF ef;
    ef.ridimensiona(categoria::C, 1, 3, 4, 3, 20, 0, 0, 0, 0);
    ef.DeltaX(5) = 0.25;
    const auto& r = GetParam();
    const auto& k = r.conteggi;
    try {
        ef.ridimensiona(r.categoria, r.variante, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
        FAIL() << "accepted";
    } catch (const ErroreDimensioni& e) {
        EXPECT_EQ(e.motivo(), r.motivo);
        EXPECT_STRNE(ErroreDimensioni::messaggio(e.motivo()), "");
    }
    EXPECT_EQ(ef.categoria(), categoria::C);
    EXPECT_EQ(ef.N(), 10);
    EXPECT_EQ(ef.N1(), 20);
    EXPECT_EQ(ef.griglia().nodi(), 561);
    EXPECT_EQ(ef.DeltaX(5), 0.25);
}

// Large products, a single count at the int16 maximum and a large floor band are all refused as
// beyond the limit. A negative count has its own reason, and both the category value 8 and corner
// variant 9 give categoriaNonValida.
INSTANTIATE_TEST_SUITE_P(
    Limiti, DimensioniRifiutate,
    testing::Values(
        Rifiuto{categoria::P,
                1,
                {100, 100, 100, 0, 100, 100, 0, 0},
                ErroreDimensioni::Motivo::oltreLimite},
        Rifiuto{
            categoria::P, 1, {32767, 1, 0, 0, 1, 0, 0, 0}, ErroreDimensioni::Motivo::oltreLimite},
        Rifiuto{
            categoria::GF, 9, {0, 0, 180, 0, 0, 0, 0, 180}, ErroreDimensioni::Motivo::oltreLimite},
        Rifiuto{categoria::C,
                1,
                {3, -4, 3, 20, 0, 0, 0, 0},
                ErroreDimensioni::Motivo::conteggioNegativo},
        Rifiuto{8, 1, {3, 4, 3, 20, 0, 0, 0, 0}, ErroreDimensioni::Motivo::categoriaNonValida},
        Rifiuto{categoria::C,
                9,
                {3, 4, 3, 20, 0, 0, 0, 0},
                ErroreDimensioni::Motivo::categoriaNonValida}));

} // namespace
