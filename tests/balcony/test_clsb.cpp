// The balcony model: cell counts and sizes of its layers, the grid it hands
// to the engine, and the wall's U value.

#include "bridges/balcony/clsb.h"

#include <gtest/gtest.h>

namespace {
struct Strati {
    double est = 0, iso = 0, inter = 0;         // m
    double lEst = 0.8, lIso = 0.04, lInt = 0.8; // W/mK
};

// A balcony as its input form leaves it: the slab box holds the whole slab.
clsB balcone(int tipo, const Strati& s, double solaio = 0.15, double profondita = 0.6) {
    clsB b(tipo);
    b.solaio.setLambda(1.4);
    b.solaio.setSpess(solaio / 2);
    b.solaio.alt = profondita;
    for (auto [m, spess, lambda] :
         {std::tuple{&b.muroEst, s.est, s.lEst}, std::tuple{&b.isolante, s.iso, s.lIso},
          std::tuple{&b.muroInt, s.inter, s.lInt}}) {
        if (spess > 0) {
            m->setLambda(lambda);
            m->setSpess(spess);
        }
    }
    b.calcU();
    return b;
}
} // namespace

TEST(clsB, cellCountsAcrossTheWall) {
    struct Caso {
        int tipo;
        Strati s;
        int est, iso, inter;
    };
    const Caso casi[] = {
        {4, {0, 0.3, 0, 0, 0.12}, 0, 10, 0}, // light structure: ten columns
        {1, {0, 0.375, 0.125}, 0, 8, 2},     // 2.5 rounds to the even 2
        {2, {0.2, 0.001, 0.2}, 5, 1, 5},     // leaves already at ten: N = 11
        {2, {0.1, 0.1, 0.1}, 3, 4, 3},       {3, {0.2, 0.1, 0}, 7, 3, 0},
    };
    for (const auto& c : casi) {
        clsB b = balcone(c.tipo, c.s);
        b.calcDelta();
        EXPECT_EQ(b.nDiv(), 10);
        EXPECT_EQ(b.muroEst.nX, c.est) << c.tipo;
        EXPECT_EQ(b.isolante.nX, c.iso) << c.tipo;
        EXPECT_EQ(b.muroInt.nX, c.inter) << c.tipo;
        for (const clsMat* l : {&b.muroEst, &b.isolante, &b.muroInt})
            if (l->nX > 0) {
                EXPECT_NEAR(l->DeltaX * l->nX, l->spess(), 1e-15);
            }
    }
    clsB b = balcone(1, {0, 0.375, 0.125});
    b.calcDelta();
    EXPECT_DOUBLE_EQ(b.muroInt.DeltaX, 0.0625);
    EXPECT_DOUBLE_EQ(b.isolante.DeltaX, 0.046875);
}

TEST(clsB, wallSectionU) {
    // Variant 4 defaults: 0.3 m of light structure at 0.12 W/mK.
    EXPECT_NEAR(balcone(4, {0, 0.3, 0, 0, 0.12}).U(), 1 / 2.67, 1e-12);
    EXPECT_NEAR(balcone(4, {0, 0.3, 0, 0, 0.12}).U(), 0.3745, 5e-5);
    EXPECT_NEAR(balcone(1, {0, 0.1, 0.2}).U(), 1 / 2.92, 1e-12);
    // The slab takes no part in U.
    EXPECT_EQ(balcone(1, {0, 0.1, 0.2}, 0.4).U(), balcone(1, {0, 0.1, 0.2}, 0.15).U());
    EXPECT_NEAR(balcone(2, {0.1, 0.1, 0.1}).spessParete(), 0.3, 1e-15);
    // A new model has no U until calcU; without layers only the surfaces resist.
    clsB vuoto(1);
    EXPECT_EQ(vuoto.U(), 0);
    vuoto.calcU();
    EXPECT_NEAR(vuoto.U(), 1 / 0.17, 1e-12);
}

TEST(clsB, slabRowsAndProjection) {
    clsB b = balcone(2, {0.1, 0.1, 0.1});
    b.calcDelta();
    EXPECT_EQ(b.solaio.nY, 5);
    EXPECT_DOUBLE_EQ(b.solaio.DeltaY, 0.015); // slab 0.15: half 0.075 in five rows
    EXPECT_EQ(b.solaio.nX, 20);
    EXPECT_DOUBLE_EQ(b.solaio.DeltaX, 0.03); // depth 0.6 in twenty equal cells
    EXPECT_DOUBLE_EQ(b.profonditaModellata(), 0.6);
    for (double profondita : {-0.6, 0.0}) {
        clsB senza = balcone(2, {0.1, 0.1, 0.1}, 0.15, profondita);
        senza.calcDelta();
        EXPECT_EQ(senza.solaio.nX, 0) << profondita;
        EXPECT_EQ(senza.profonditaModellata(), 0) << profondita;
    }
}

// Grid sizes, node counts and critical nodes with and without the projection.
TEST(clsB, gridOfTheEngine) {
    struct Caso {
        double profondita;
        int N1, colonne, nodi, celle, critico;
    };
    for (const Caso& c : {Caso{0.6, 20, 50, 526, 450, 250}, Caso{-0.6, 0, 30, 406, 350, 230}}) {
        clsB b = balcone(2, {0.1, 0.1, 0.1}, 0.15, c.profondita);
        b.preparaGriglia();
        const clsEF& ef = b.elFin;
        ASSERT_EQ(ef.N(), 10);
        ASSERT_EQ(ef.N1(), c.N1);
        ASSERT_EQ(ef.N2(), 20);
        ASSERT_EQ(ef.M(), 20);
        ASSERT_EQ(ef.M1(), 5);
        EXPECT_EQ(ef.griglia().colonne(), c.colonne);
        EXPECT_EQ(ef.griglia().righe(), 25);
        EXPECT_EQ(ef.griglia().nodi(), c.nodi);
        EXPECT_EQ(ef.griglia().celle(), c.celle);
        EXPECT_EQ(ef.griglia().nodo(20, c.N1 + 10), c.critico);
        EXPECT_EQ(ef.categoria(), categoria::B);
        EXPECT_EQ(ef.variante(), 2);
    }
}

TEST(clsB, columnWidthsRowHeightsAndConductivities) {
    clsB b = balcone(1, {0, 0.1, 0.2});
    b.preparaGriglia();
    const clsEF& ef = b.elFin;
    const int N = ef.N(), N1 = ef.N1(), M = ef.M();
    ASSERT_EQ(N, 10);
    const double d0 = 1.0 / 60; // m
    for (int j = 1; j <= 20; ++j) {
        EXPECT_DOUBLE_EQ(ef.DeltaX(j), 0.03);
        EXPECT_NEAR(ef.DeltaX(N1 + N + j), d0 + (j - 1) * 4 * d0 / 19, 1e-15);
        EXPECT_NEAR(ef.DeltaY(j), d0 + (20 - j) * 4 * d0 / 19, 1e-15);
    }
    double floor = 0, muro = 0;
    for (int j = 1; j <= 20; ++j) {
        floor += ef.DeltaX(N1 + N + j);
        muro += ef.DeltaY(j);
    }
    EXPECT_NEAR(floor, 1, 1e-14);
    EXPECT_NEAR(muro, 1, 1e-14);
    // Variant 1: insulation (3 columns) outside the masonry (7 columns).
    for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(ef.DeltaX(N1 + j), 0.1 / 3, 1e-15);
    for (int j = 4; j <= 10; ++j)
        EXPECT_NEAR(ef.DeltaX(N1 + j), 0.2 / 7, 1e-15);
    for (int i = 21; i <= 25; ++i)
        EXPECT_DOUBLE_EQ(ef.DeltaY(i), 0.015);
    const Griglia& g = ef.griglia();
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j)
            EXPECT_DOUBLE_EQ(ef.lambda(g.cella(i, N1 + j)), j <= 3 ? 0.04 : 0.8) << i << "," << j;
    for (int i = M + 1; i <= M + 5; ++i)
        for (int j = 1; j <= ef.griglia().colonne(); ++j)
            EXPECT_DOUBLE_EQ(ef.lambda(g.cella(i, j)), 1.4) << i << "," << j;
    // Cell numbering as the engine states it.
    EXPECT_EQ(g.cella(1, N1 + 1), 1);
    EXPECT_EQ(g.cella(M + 1, 1), N * M + 1);
    EXPECT_EQ(g.cella(M + 5, 50), N * M + 5 * 50);
}

TEST(clsB, repeatedCalculationsStartFromScratch) {
    clsB b = balcone(3, {0.2, 0.1, 0});
    b.elFin.setU(b.U());
    ASSERT_EQ(b.calcTemp(), EsitoCalcolo::completato);
    const double psi = b.elFin.PsiI();
    b.solaio.alt = -1; // no projection
    ASSERT_EQ(b.calcTemp(), EsitoCalcolo::completato);
    EXPECT_EQ(b.elFin.N1(), 0);
    b.solaio.alt = 0.6;
    ASSERT_EQ(b.calcTemp(), EsitoCalcolo::completato);
    EXPECT_EQ(b.elFin.PsiI(), psi);
}
