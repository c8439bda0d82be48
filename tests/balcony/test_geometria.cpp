// The balcony's geometry: what every solution of it must satisfy, for each
// variant with and without a projection, and the system entries where the
// surfaces meet.

#include "bridges/balcony/clsb.h"
#include "bridges/balcony/geometriabalcone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Caso {
    int variante;
    double est, iso, inter; // m; conductivities: leaves 0.8, insulation 0.04 (0.12 in variant 4)
    double profondita;      // m
};

clsB balcone(const Caso& c, double Ti = 20, double Te = -5) {
    clsB b(c.variante);
    b.solaio.setLambda(1.4);
    b.solaio.setSpess(0.2 / 2);
    b.solaio.alt = c.profondita;
    const double lIso = c.variante == 4 ? 0.12 : 0.04;
    for (auto [m, spess, lambda] :
         {std::tuple{&b.muroEst, c.est, 0.8}, std::tuple{&b.isolante, c.iso, lIso},
          std::tuple{&b.muroInt, c.inter, 0.8}})
        if (spess > 0) {
            m->setLambda(lambda);
            m->setSpess(spess);
        }
    b.calcU();
    b.elFin.setTi(Ti);
    b.elFin.setTe(Te);
    b.elFin.setU(b.U());
    return b;
}

class Balcone : public testing::TestWithParam<Caso> {};

TEST_P(Balcone, heatBalanceAndTheTransmittanceIdentity) {
    clsB b = balcone(GetParam());
    ASSERT_EQ(b.calcTemp(), EsitoCalcolo::completato);
    const clsEF& ef = b.elFin;
    EXPECT_GT(ef.Qi(), 0);
    EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * ef.Qi());
    EXPECT_NEAR(ef.QiSol(), ef.Qi() - ef.QiPar(), 1e-12);
    EXPECT_NEAR(ef.QeSol(), ef.Qe() - ef.QePar(), 1e-12);
    // The outside reference runs on through the slab's front edge: the whole slab.
    EXPECT_NEAR(ef.PsiI() - ef.PsiE(), b.U() * 0.2, 1e-9);
    // A slab through the wall is a bridge.
    EXPECT_GT(ef.PsiI(), 0);
    // The surface check reads the inner corner, where the wall meets the floor.
    b.elFin.setUR(0.65);
    EXPECT_EQ(ef.TsiProg(), ef.tempNodi(ef.griglia().nodo(ef.M(), ef.N1() + ef.N())));
}

TEST_P(Balcone, equalAirTemperaturesGiveAUniformField) {
    clsB b = balcone(GetParam(), 7.5, 7.5);
    ASSERT_EQ(b.calcTemp(), EsitoCalcolo::completato);
    const clsEF& ef = b.elFin;
    for (double t : ef.vettoreNodi())
        EXPECT_NEAR(t, 7.5, 1e-10);
    EXPECT_NEAR(ef.Qi(), 0, 1e-9);
    EXPECT_NEAR(ef.Qe(), 0, 1e-9);
    EXPECT_TRUE(std::isnan(ef.PsiI()));
    EXPECT_TRUE(std::isnan(ef.PsiE()));
}

TEST_P(Balcone, conductanceMatrixIsSymmetric) {
    clsB b = balcone(GetParam());
    b.preparaGriglia();
    clsEF& ef = b.elFin;
    ASSERT_TRUE(ef.assemblaPonte(geometriaBalcone(ef)));
    const int n = ef.griglia().nodi();
    for (int p = 0; p < n; ++p)
        for (int q = 0; q < p; ++q)
            EXPECT_EQ(ef.matCond(p, q), ef.matCond(q, p)) << p << "," << q;
}

INSTANTIATE_TEST_SUITE_P(VariantiConESenzaSbalzo, Balcone,
                         testing::Values(Caso{1, 0, 0.1, 0.2, 0.6}, Caso{1, 0, 0.1, 0.2, -0.6},
                                         Caso{2, 0.1, 0.1, 0.1, 1.2}, Caso{2, 0.2, 0.001, 0.2, -1},
                                         Caso{3, 0.2, 0.1, 0, 0.6}, Caso{3, 0.25, 0.06, 0, -0.01},
                                         Caso{4, 0, 0.3, 0, 0.6}, Caso{4, 0, 0.3, 0, -0.6}));

// Loads and entries at the nodes where two surfaces meet.
TEST(BalconeNodi, cornerLoadsAndTheOuterFaceEntry) {
    clsB b = balcone({1, 0, 0.1, 0.2, 0.6}, 21, -4);
    b.preparaGriglia();
    clsEF& ef = b.elFin;
    ASSERT_TRUE(ef.assemblaPonte(geometriaBalcone(ef)));
    const Griglia& g = ef.griglia();
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1();
    const double he = ef.he(), hi = ef.hi();
    auto carico = [&](int i, int j) { return ef.tempNodi(g.nodo(i, j)); };
    EXPECT_NEAR(carico(M, 0), he * -4 * (ef.DeltaX(1) + ef.DeltaY(M + 1)) / 2, 1e-12); // tip-top
    EXPECT_NEAR(carico(M, 5), he * -4 * (ef.DeltaX(5) + ef.DeltaX(6)) / 2, 1e-12);   // balcony top
    EXPECT_NEAR(carico(M, N1), he * -4 * (ef.DeltaX(N1) + ef.DeltaY(M)) / 2, 1e-12); // outer corner
    EXPECT_NEAR(carico(M + M1, 0), he * -4 * ef.DeltaY(M + M1) / 2, 1e-12); // tip at the mid-plane
    EXPECT_NEAR(carico(0, N1), he * -4 * ef.DeltaY(1) / 2, 1e-12);          // top of the outer face
    EXPECT_NEAR(carico(M, N1 + N), hi * 21 * (ef.DeltaY(M) + ef.DeltaX(N1 + N + 1)) / 2,
                1e-12); // inner corner
    EXPECT_NEAR(carico(M, N1 + N + N2), hi * 21 * ef.DeltaX(N1 + N + N2) / 2,
                1e-12); // floor's far end
    for (auto [i, j] :
         {std::pair{0, N1 + 3}, {M, N1 + 3}, {M + 2, 7}, {M + M1, 30}, {M + 2, N1 + N + N2}})
        EXPECT_EQ(carico(i, j), 0)
            << i << "," << j; // cuts, the wall's foot, the inside, the mid-plane

    // The outer face's last edge: the wall cell (M, N1 + 1) and the surface.
    const double a = ef.DeltaX(N1 + 1), h = ef.DeltaY(M), l = ef.lambda(g.cella(M, N1 + 1));
    const int p = g.nodo(M - 1, N1), q = g.nodo(M, N1);
    EXPECT_NEAR(ef.matCond(p, q), l * (h / (2 * a) - a / h) / 3 + he * h / 6, 1e-12);
    EXPECT_EQ(ef.matCond(q, p), ef.matCond(p, q));
}

TEST(BalconeNodi, withoutProjectionTheOuterFaceRunsStraightDownTheSlabEdge) {
    clsB b = balcone({2, 0.1, 0.1, 0.1, -0.6}, 20, -5);
    b.preparaGriglia();
    clsEF& ef = b.elFin;
    ASSERT_EQ(ef.N1(), 0);
    ASSERT_TRUE(ef.assemblaPonte(geometriaBalcone(ef)));
    const Griglia& g = ef.griglia();
    const int M = ef.M(), N = ef.N();
    EXPECT_NEAR(ef.tempNodi(g.nodo(M, 0)), ef.he() * -5 * (ef.DeltaY(M) + ef.DeltaY(M + 1)) / 2,
                1e-12);
    // The edge below it, the slab's front edge, carries the outside coefficient too.
    const double a = ef.DeltaX(1), h = ef.DeltaY(M + 1), l = ef.lambda(g.cella(M + 1, 1));
    EXPECT_NEAR(ef.matCond(g.nodo(M, 0), g.nodo(M + 1, 0)),
                l * (h / (2 * a) - a / h) / 3 + ef.he() * h / 6, 1e-12);
    EXPECT_EQ(ef.griglia().nodo(M, N), M * (N + 1) + N); // the critical node
}

// The smallest grids the geometry takes: one projection column, one wall
// column, one slab row, one floor column, two wall rows.
TEST(BalconeNodi, smallestGrid) {
    clsEF ef;
    ef.setTi(20);
    ef.setTe(0);
    ef.setU(1);
    ef.ridimensiona(categoria::B, 1, 0, 1, 0, 1, 2, 1, 0, 1);
    ASSERT_EQ(ef.griglia().nodi(), 4 * 2 + 2 * 2);
    for (int j = 1; j <= 3; ++j)
        ef.DeltaX(j) = 0.1 * j;
    for (int i = 1; i <= 3; ++i)
        ef.DeltaY(i) = 0.05 * i;
    for (int k = 1; k <= ef.griglia().celle(); ++k)
        ef.lambda(k) = 0.5 + k;
    // The two corners share the single top edge of the balcony.
    const Griglia& g = ef.griglia();
    ASSERT_TRUE(ef.assemblaPonte(geometriaBalcone(ef)));
    EXPECT_NEAR(ef.matCond(g.nodo(2, 0), g.nodo(2, 1)),
                ef.lambda(g.cella(3, 1)) * (0.1 / (2 * 0.15) - 0.15 / 0.1) / 3 + ef.he() * 0.1 / 6,
                1e-12);
    EXPECT_NEAR(ef.tempNodi(g.nodo(2, 0)), 0, 1e-15);                              // Te = 0
    EXPECT_NEAR(ef.tempNodi(g.nodo(2, 2)), ef.hi() * 20 * (0.1 + 0.3) / 2, 1e-12); // inner corner
    ASSERT_EQ(ef.scriviMatB(), EsitoCalcolo::completato);
    EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * ef.Qi());
    EXPECT_NEAR(ef.PsiI() - ef.PsiE(), 2 * ef.DeltaY(3), 1e-9);
}

} // namespace
