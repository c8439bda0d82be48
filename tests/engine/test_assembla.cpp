// Assembly of the conduction system: element values, convective edges, refusals.

#include "grigliaangolo.h"

#include "bridges/corner/geometriaangolo.h"
#include "bridges/elencocategorie.h"
#include "bridges/pillar/geometriapilastro.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Absolute tolerance for assembled entries, since the expected values below are exact fractions.
constexpr double tolleranza = 1e-12;

// A pillar grid of one row of cells, the given widths, height and conductivities.
void striscia(clsEF& ef, std::vector<double> larghezze, double altezza,
              std::vector<double> lambda) {
    // Sized as a pillar with one row of cells and one cell column per width, so cell j + 1 and
    // node columns j and j + 1 belong to the j-th width.
    ef.ridimensiona(categoria::P, 1, static_cast<int>(larghezze.size()), 0, 0, 0, 1, 0, 0, 0);
    for (std::size_t j = 0; j < larghezze.size(); ++j) {
        ef.DeltaX(static_cast<int>(j) + 1) = larghezze[j];
        ef.lambda(static_cast<int>(j) + 1) = lambda[j];
    }
    ef.DeltaY(1) = altezza;
}

// One 0.1 × 0.05 cell with λ = 1. With a = 0.1 along the row and b = 0.05 across it, the expected
// entries are the four-node rectangle values: diagonal (b/a + a/b)/3 = 5/6, row neighbour (a/b −
// 2b/a)/6 = 1/6, column neighbour (b/a − 2a/b)/6 = −7/12, opposite corner −(b/a + a/b)/6 = −5/12.
TEST(Elemento, oneCellWithItsOutsideEdge) {
    clsEF ef;
    striscia(ef, {0.1}, 0.05, {1.0});
    geometriaPonte g = ef.descrizioneBase();
    ASSERT_TRUE(ef.assemblaPonte(g));
    // nodes: 0 (0,0), 1 (0,1), 2 (1,0), 3 (1,1)
    EXPECT_NEAR(ef.matCond(0, 0), 5.0 / 6, tolleranza);   // 0.8333
    EXPECT_NEAR(ef.matCond(0, 1), 1.0 / 6, tolleranza);   // 0.1667
    EXPECT_NEAR(ef.matCond(0, 2), -7.0 / 12, tolleranza); // -0.5833
    EXPECT_NEAR(ef.matCond(0, 3), -5.0 / 12, tolleranza); // -0.4167
    // Every row sums to zero because a uniform temperature drives no conduction, and without
    // surfaces every load read through tempNodi is zero.
    for (int p = 0; p < 4; ++p) {
        double somma = 0;
        for (int q = 0; q < 4; ++q)
            somma += ef.matCond(p, q);
        EXPECT_NEAR(somma, 0, tolleranza);
        EXPECT_EQ(ef.tempNodi(p), 0);
    }

    g.superfici = {{Tratto::lungoRiga(1, 0, 1), Ambiente::esterno}};
    // The second call rebuilds from zero instead of adding to the first assembly, so node 0 keeps
    // 5/6 and nodes 2 and 3 gain a single edge term.
    ASSERT_TRUE(ef.assemblaPonte(g));
    // The outside edge through nodes 2 and 3 has ℓ = 0.1, he = 25 and Te = −5, so each end gains
    // h·ℓ/3 = 5/6 on the diagonal and a load of h·T·ℓ/2 = −6.25.
    for (int p : {2, 3}) {
        EXPECT_NEAR(ef.matCond(p, p), 5.0 / 6 + 5.0 / 6, tolleranza);
        EXPECT_NEAR(ef.tempNodi(p), -6.25, tolleranza);
    }
    EXPECT_NEAR(ef.matCond(2, 3), 7.0 / 12, tolleranza); // 0.1667 + 0.4167
    EXPECT_NEAR(ef.matCond(0, 0), 5.0 / 6, tolleranza);
    EXPECT_EQ(ef.tempNodi(0), 0);
}

// Two 0.1 cells, the second with λ = 0. Nodes run along each row, so the shared column (nodes 1
// and 4) still couples through the first cell.
TEST(Elemento, cellWithoutConductivityCouplesNothing) {
    clsEF ef;
    striscia(ef, {0.1, 0.1}, 0.1, {1.0, 0.0});
    ASSERT_TRUE(ef.assemblaPonte(ef.descrizioneBase()));
    // node column 2 (nodes 2 and 5) touches only the second cell
    for (int q = 0; q < 6; ++q) {
        EXPECT_EQ(ef.matCond(2, q), 0);
        EXPECT_EQ(ef.matCond(5, q), 0);
    }
    EXPECT_GT(ef.matCond(1, 1), 0);
}

// The corner region, from its definition: cell (r, c) exists in the L.
bool cellaAngolo(int N, int N1, int r, int c) {
    // Cell (r, c) spans node rows r − 1..r and columns c − 1..c; the quadrant with both indices
    // above N is the void, so N 10 and N1 20 give 30·30 − 20·20 = 500 cells.
    return r >= 1 && c >= 1 && r <= N + N1 && c <= N + N1 && (r <= N || c <= N);
}

// Convective edges of node (i, j) of the corner: Σ ℓ on the outer and on the inner perimeter.
std::pair<double, double> latiConvettivi(const clsEF& ef, int i, int j) {
    const int N = ef.N(), fine = ef.N() + ef.N1();
    double esterno = 0, interno = 0;
    // At position k along a perimeter, the segment before the node belongs to cell k and the one
    // after it to cell k + 1; da and fine cut the sum at each end, so an end node gets one
    // segment.
    auto lungo = [&](bool sulBordo, int k, int da, bool orizzontale, double& somma) {
        if (!sulBordo) return;
        if (k > da) somma += orizzontale ? ef.DeltaX(k) : ef.DeltaY(k);
        if (k < fine) somma += orizzontale ? ef.DeltaX(k + 1) : ef.DeltaY(k + 1);
    };
    lungo(i == 0, j, 0, true, esterno);
    lungo(j == 0, i, 0, false, esterno);
    // The inner perimeter is node row N from column N on and node column N from row N on, so node
    // (N, N) collects one segment from each.
    lungo(i == N && j >= N, j, N, true, interno);
    lungo(j == N && i >= N, i, N, false, interno);
    return {esterno, interno};
}

// From variant 5 the room lies outside the L, so the outer perimeter carries hi and Ti and the
// inner one he and Te.
class AssemblaggioAngolo : public testing::TestWithParam<int> {
protected:
    clsEF ef;
    void SetUp() override {
        preparaAngolo(ef, GetParam(), stratiVariante1);
        ASSERT_TRUE(ef.assemblaPonte(geometriaAngolo(ef)));
    }
    bool stanzaFuori() const { return GetParam() >= 5; }
};

// Each convective edge adds h·ℓ/6·[2 1; 1 2] to its end nodes, and conduction rows sum to zero. A
// node's row sum is therefore h·ℓ/2 and its load h·T·ℓ/2 for each edge it touches, and both are
// zero for interior nodes.
TEST_P(AssemblaggioAngolo, rowSumsAndLoadsAreThoseOfTheConvectiveEdges) {
    const int n = ef.griglia().nodi(), fine = ef.N() + ef.N1();
    const double hEst = stanzaFuori() ? ef.hi() : ef.he(), tEst = stanzaFuori() ? ef.Ti() : ef.Te();
    const double hInt = stanzaFuori() ? ef.he() : ef.hi(), tInt = stanzaFuori() ? ef.Te() : ef.Ti();
    for (int i = 0; i <= fine; ++i)
        for (int j = 0; j <= fine; ++j) {
            const int p = ef.griglia().nodo(i, j);
            if (p < 0) continue;
            double somma = 0;
            for (int q = 0; q < n; ++q) {
                EXPECT_EQ(ef.matCond(p, q), ef.matCond(q, p));
                somma += ef.matCond(p, q);
            }
            const auto [lEst, lInt] = latiConvettivi(ef, i, j);
            EXPECT_NEAR(somma, hEst * lEst / 2 + hInt * lInt / 2, 1e-9) << i << "," << j;
            EXPECT_NEAR(ef.tempNodi(p), hEst * tEst * lEst / 2 + hInt * tInt * lInt / 2, 1e-9);
        }
}

// Two nodes share an entry exactly when some cell of the L has both as corners. The set includes p
// itself, so its size is 4 for one cell, 6 for two, 8 for the three cells at the re-entrant corner
// and 9 for four.
TEST_P(AssemblaggioAngolo, entriesAreNonZeroExactlyBetweenNodesSharingACell) {
    const int N = ef.N(), N1 = ef.N1(), fine = N + N1, n = ef.griglia().nodi();
    std::multiset<int> conteggi;
    for (int i = 0; i <= fine; ++i)
        for (int j = 0; j <= fine; ++j) {
            const int p = ef.griglia().nodo(i, j);
            if (p < 0) continue;
            std::set<int> vicini;
            for (int r : {i, i + 1})
                for (int c : {j, j + 1})
                    if (cellaAngolo(N, N1, r, c))
                        for (int a : {r - 1, r})
                            for (int b : {c - 1, c})
                                vicini.insert(ef.griglia().nodo(a, b));
            for (int q = 0; q < n; ++q)
                EXPECT_EQ(ef.matCond(p, q) != 0, vicini.count(q) == 1) << p << "," << q;
            conteggi.insert(static_cast<int>(vicini.size()));
        }
    EXPECT_EQ(ef.matriceConduttanza().ordine(), 561);
    EXPECT_EQ(conteggi.count(4), 5u); // outer corner, the two ends of each perimeter
    EXPECT_EQ(conteggi.count(8), 1u); // re-entrant corner
    EXPECT_EQ(conteggi.count(4) + conteggi.count(6) + conteggi.count(8) + conteggi.count(9), 561u);
}

// The comparison engine has no surfaces, so the diagonal difference is purely convective. A corner
// node ends two edges, each adding h·ℓ/3, while its load sums to h·T·(ℓ1 + ℓ2)/2.
TEST_P(AssemblaggioAngolo, cornerNodesGainBothTheirEdges) {
    const int N = ef.N();
    clsEF senza;
    preparaAngolo(senza, GetParam(), stratiVariante1);
    ASSERT_TRUE(senza.assemblaPonte(senza.descrizioneBase()));
    const int rientrante = ef.griglia().nodo(N, N);
    const double lEst = ef.DeltaX(1) + ef.DeltaY(1), lInt = ef.DeltaX(N + 1) + ef.DeltaY(N + 1);
    const double hEst = stanzaFuori() ? ef.hi() : ef.he(), tEst = stanzaFuori() ? ef.Ti() : ef.Te();
    const double hInt = stanzaFuori() ? ef.he() : ef.hi(), tInt = stanzaFuori() ? ef.Te() : ef.Ti();
    EXPECT_NEAR(ef.matCond(0, 0) - senza.matCond(0, 0), hEst * lEst / 3, 1e-12);
    EXPECT_NEAR(ef.tempNodi(0), hEst * tEst * lEst / 2, 1e-12);
    EXPECT_NEAR(ef.matCond(rientrante, rientrante) - senza.matCond(rientrante, rientrante),
                hInt * lInt / 3, 1e-12);
    EXPECT_NEAR(ef.tempNodi(rientrante), hInt * tInt * lInt / 2, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Varianti, AssemblaggioAngolo, testing::Values(1, 5));

// Each malformed description must be refused before anything is written, so the entries and loads
// still read as they did after the good assembly.
TEST(Descrizione, refusedBeforeAnythingIsWritten) {
    clsEF ef;
    preparaAngolo(ef, 1, stratiVariante1);
    const geometriaPonte buona = geometriaAngolo(ef);
    ASSERT_TRUE(ef.assemblaPonte(buona));
    const double prima = ef.matCond(0, 0), caricoPrima = ef.tempNodi(0);

    std::vector<geometriaPonte> cattive(5, buona);
    cattive[0].superfici.push_back(
        {Tratto::lungoRiga(5, 0, 3), Ambiente::interno}); // inside the wall
    cattive[1].superfici.push_back(
        {Tratto::lungoRiga(0, 0, 40), Ambiente::esterno}); // beyond the grid
    cattive[2].superfici.push_back(
        {Tratto::lungoRiga(0, 2, 3), Ambiente::interno}); // an edge twice
    cattive[3].blocchi.pop_back();
    cattive[4].superfici.push_back({Tratto{0, 0, 2, 2}, Ambiente::interno}); // not straight
    for (const geometriaPonte& g : cattive) {
        EXPECT_FALSE(ef.assemblaPonte(g));
        EXPECT_EQ(ef.matCond(0, 0), prima);
        EXPECT_EQ(ef.tempNodi(0), caricoPrima);
    }
    ef.DeltaX(3) = 0; // a cell without width
    EXPECT_FALSE(ef.assemblaPonte(buona));
}

// A grid sized as a corner, handed to scriviMatP, is refused; the refusal sets annulla, records
// the outcome in esito and leaves Qi at zero.
TEST(Descrizione, writerOfAnotherCategoryOrAnEmptyWallIsRefused) {
    clsEF ef;
    EXPECT_EQ(ef.scriviMatC(), EsitoCalcolo::geometriaNonValida); // never sized
    preparaAngolo(ef, 1, stratiVariante1);
    // Cleared first, so the check below shows that the refusal itself sets the flag.
    ef.annulla = 0;
    EXPECT_EQ(ef.scriviMatP(), EsitoCalcolo::geometriaNonValida);
    EXPECT_EQ(ef.annulla, 1);
    EXPECT_EQ(ef.esito(), EsitoCalcolo::geometriaNonValida);
    EXPECT_EQ(ef.Qi(), 0);

    clsEF vuoto;
    preparaAngolo(vuoto, 1, StratiAngolo{}); // no layer has a thickness: N = 0
    EXPECT_EQ(vuoto.N(), 0);
    EXPECT_EQ(vuoto.scriviMatC(), EsitoCalcolo::geometriaNonValida);
    EXPECT_STRNE(messaggioEsito(EsitoCalcolo::geometriaNonValida), "");
}

} // namespace
