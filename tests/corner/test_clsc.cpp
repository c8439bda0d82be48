#include "bridges/corner/clsc.h"

#include <gtest/gtest.h>

namespace {
struct Strati {
    double est, iso, inter;                     // m
    double lEst = 0.8, lIso = 0.04, lInt = 0.8; // W/mK
};

clsC angolo(const Strati& s, int tipo = 2) {
    clsC c(tipo);
    for (auto [m, spess, lambda] :
         {std::tuple{&c.muroEst, s.est, s.lEst}, std::tuple{&c.isolante, s.iso, s.lIso},
          std::tuple{&c.muroInt, s.inter, s.lInt}}) {
        if (spess > 0) {
            m->setLambda(lambda);
            m->setSpess(spess);
        }
    }
    c.calcU();
    return c;
}
} // namespace

TEST(clsC, cellCountsAcrossTheWall) {
    struct Caso {
        Strati s;
        int est, iso, inter;
    };
    const Caso casi[] = {
        {{0, 0.1, 0.2}, 0, 3, 7}, // variant 1 defaults: 6.67 rounds to 7
        {{0.1, 0.1, 0.1}, 3, 4, 3},     {{0, 0.3, 0}, 0, 10, 0}, // light structure alone
        {{0.25, 0.5, 0.25}, 2, 6, 2},                            // halves go to the even count
        {{0.2, 0.02, 0.78}, 2, 1, 8},   // leaves already at ten: insulation keeps one
        {{0.01, 0.03, 0.96}, 1, 1, 10}, // a very thin leaf still gets a cell
    };
    for (const auto& c : casi) {
        clsC m = angolo(c.s);
        m.calcDelta();
        EXPECT_EQ(m.muroEst.nY, c.est) << c.s.est << " " << c.s.iso << " " << c.s.inter;
        EXPECT_EQ(m.isolante.nY, c.iso) << c.s.est << " " << c.s.iso << " " << c.s.inter;
        EXPECT_EQ(m.muroInt.nY, c.inter) << c.s.est << " " << c.s.iso << " " << c.s.inter;
        for (const clsMat* l : {&m.muroEst, &m.isolante, &m.muroInt}) {
            if (l->nY > 0) {
                EXPECT_NEAR(l->DeltaY * l->nY, l->spess(), 1e-12);
            }
        }
    }
}

TEST(clsC, sectionU) {
    EXPECT_NEAR(angolo({0, 0.1, 0.2}).U(), 1 / 2.92, 1e-12);
    EXPECT_NEAR(angolo({0, 0.3, 0, 0, 0.12}).U(), 1 / 2.67, 1e-12);
    // A layer without conductivity adds no resistance, whatever its thickness.
    EXPECT_NEAR(angolo({0.1, 0.1, 0.2, 0, 0.04}).U(), 1 / 2.92, 1e-12);
    EXPECT_NEAR(angolo({0, 0.1, 0.2}).spessParete(), 0.3, 1e-12);
}

TEST(clsC, legCellsGrowFiveFoldAndAddUpToOneMetre) {
    double somma = 0;
    for (int k = 0; k < clsC::celleGamba; ++k)
        somma += clsC::misuraGamba(k);
    EXPECT_NEAR(somma, 1.0, 1e-12);
    EXPECT_NEAR(clsC::misuraGamba(0), 1.0 / 60, 1e-15);
    EXPECT_NEAR(clsC::misuraGamba(19), 5.0 / 60, 1e-15);
}

TEST(clsC, gridTurnsEachLayerRoundTheCorner) {
    clsC m = angolo({0.1, 0.1, 0.1}, 6);
    m.preparaGriglia();
    const clsEF& ef = m.elFin;
    ASSERT_EQ(ef.N(), 10);
    ASSERT_EQ(ef.N1(), 20);
    EXPECT_EQ(ef.griglia().celle(), 500);
    EXPECT_EQ(ef.variante(), 6);
    for (int i = 1; i <= 30; ++i)
        EXPECT_DOUBLE_EQ(ef.DeltaX(i), ef.DeltaY(i));
    EXPECT_NEAR(ef.DeltaY(1), 0.1 / 3, 1e-15);
    EXPECT_NEAR(ef.DeltaY(5), 0.1 / 4, 1e-15);
    EXPECT_NEAR(ef.DeltaY(11), 1.0 / 60, 1e-15);
    // Layer of the smaller of row and column: rows 1-3 muroEst, 4-7 isolante, 8-10 muroInt.
    struct Caso {
        int i, j;
        double lambda;
    };
    const Caso casi[] = {{1, 30, 0.8},  {5, 2, 0.8},  {5, 25, 0.04}, {9, 9, 0.8},
                         {30, 5, 0.04}, {9, 6, 0.04}, {12, 10, 0.8}, {4, 4, 0.04}};
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(ef.lambda(ef.griglia().cella(c.i, c.j)), c.lambda) << c.i << "," << c.j;
}

TEST(clsC, referenceCalculations) {
    struct Caso {
        int tipo;
        Strati s;
        double psiI, psiE, q;
    };
    const Caso casi[] = {
        {1, {0, 0.1, 0.2}, 0.1235, -0.0820, 20.2111},
        {5, {0.2, 0.1, 0}, -0.1788, 0.0266, 17.7894},
    };
    for (const auto& c : casi) {
        clsC m = angolo(c.s, c.tipo);
        m.elFin.setU(m.U());
        ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato);
        EXPECT_NEAR(m.elFin.PsiI(), c.psiI, 5e-5) << c.tipo;
        EXPECT_NEAR(m.elFin.PsiE(), c.psiE, 5e-5) << c.tipo;
        EXPECT_NEAR(m.elFin.Qi(), c.q, 5e-5) << c.tipo;
        EXPECT_NEAR(m.elFin.Qe(), c.q, 5e-5) << c.tipo;
    }
}

// The mean U of the two walls is U + Psi / length on either side, over the
// lengths each Psi takes away: with the room inside the L (1-4) the outside
// faces are longer by the wall's thickness at each leg, with the room outside
// it (5-8) shorter, and the room's faces hold the corner square's sides too.
TEST(clsC, meanUOverTheLengthsEachPsiTakesAway) {
    struct Caso {
        int tipo;
        Strati s;
        double L, interna, esterna; // m; W/m²K as the form shows them
    };
    const Strati leggera{0, 0.232, 0, 0.8, 0.348};
    const Caso casi[] = {
        {1, {0, 0.1, 0.2}, 2, 0.4042, 0.3109},
        {1, {0, 0.1, 0.2}, 3.5, 0.3778, 0.3225},
        {5, {0.2, 0.1, 0}, 2, 0.2530, 0.3615}, // not 0,3558 / 0,2737
        {5, {0.2, 0.1, 0}, 3.5, 0.2914, 0.3517},
        {8, leggera, 3, 1.0668, 1.2620}, // not 1,2517 / 1,0840
    };
    for (const auto& c : casi) {
        clsC m = angolo(c.s, c.tipo);
        m.elFin.setU(m.U());
        ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato);
        const clsEF& ef = m.elFin;
        const double t = m.spessParete(); // m
        const bool fuori = c.tipo >= 5;
        const MediaU u = m.mediaU(c.L);
        EXPECT_NEAR(m.lunghezzaStanza(), fuori ? 2 + 2 * t : 2, 1e-12) << c.tipo;
        EXPECT_NEAR(u.Lest, fuori ? c.L - 2 * t : c.L + 2 * t, 1e-12) << c.tipo;
        EXPECT_NEAR(u.interna, ef.U() + ef.PsiI() / c.L, 1e-9) << c.tipo << " " << c.L;
        EXPECT_NEAR(u.esterna, ef.U() + ef.PsiE() / u.Lest, 1e-9) << c.tipo << " " << c.L;
        EXPECT_NEAR(u.interna, c.interna, 5e-5) << c.tipo << " " << c.L;
        EXPECT_NEAR(u.esterna, c.esterna, 5e-5) << c.tipo << " " << c.L;
    }
}

// With the room inside the L the mean U is, to the bit, the flows over 2 m of
// modelled wall and the plain wall over the rest.
TEST(clsC, meanURoomInsideUnchanged) {
    for (int tipo = 1; tipo <= 4; ++tipo) {
        clsC m = angolo({0.1, 0.1, 0.1}, tipo);
        m.elFin.setU(m.U());
        ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato);
        const clsEF& ef = m.elFin;
        double t = 0; // m, as the grid adds it up
        for (int k = 1; k <= ef.N(); ++k)
            t += ef.DeltaY(k);
        const double dT = ef.Ti() - ef.Te();
        for (double L : {2.0, 3.5, 10.0}) {
            const MediaU u = m.mediaU(L);
            EXPECT_EQ(u.interna, (ef.Qi() / dT + (L - 2) * m.U()) / L) << tipo;
            EXPECT_EQ(u.esterna, (ef.Qe() / dT + (L - 2) * m.U()) / (L + 2 * t)) << tipo;
        }
    }
}
