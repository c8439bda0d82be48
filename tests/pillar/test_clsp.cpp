// The pillar model: layers to cells, U values, the grid it hands to the engine.

#include "tests/pillar/strati.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Predefiniti {
    int tipo;
    int righe[4];   // muroInt, isolante, muroEst, isoPil
    int colonne[3]; // pillar, side insulation, wall
    double spessParete, U, Upil, Umedia;
};

// Every variant with its input form's defaults; "U media" for a wall of 2 m.
const Predefiniti predefiniti[] = {
    {1, {13, 7, 0, 0}, {10, 0, 20}, 0.30, 0.3425, 3.1250, 0.7054},
    {2, {7, 7, 7, 0}, {10, 0, 20}, 0.30, 0.3425, 3.1250, 0.7054},
    {3, {0, 7, 13, 0}, {10, 0, 20}, 0.30, 0.3425, 3.1250, 0.7054},
    {4, {0, 20, 0, 0}, {10, 0, 20}, 0.30, 0.3745, 3.1250, 0.7333},
    {5, {5, 5, 5, 5}, {10, 0, 20}, 0.40, 0.1845, 0.3546, 0.2067},
    {6, {7, 7, 3, 3}, {10, 0, 20}, 0.30, 0.3425, 0.6472, 0.3822},
    {7, {7, 7, 3, 3}, {10, 1, 19}, 0.30, 0.3425, 0.6472, 0.3822},
};

} // namespace

TEST(clsP, defaultsOfEveryVariant) {
    for (const Predefiniti& c : predefiniti) {
        clsP p = pilastroPredefinito(c.tipo);
        p.calcDelta();
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(p.muroInt.nY, c.righe[0]);
        EXPECT_EQ(p.isolante.nY, c.righe[1]);
        EXPECT_EQ(p.muroEst.nY, c.righe[2]);
        EXPECT_EQ(p.isoPil.nY, c.righe[3]);
        EXPECT_EQ(p.pilastro.nX, c.colonne[0]);
        EXPECT_EQ(p.isoPil.nX, c.colonne[1]);
        EXPECT_EQ(p.isolante.nX, c.colonne[2]);
        EXPECT_NEAR(p.spessParete(), c.spessParete, 1e-12);
        EXPECT_NEAR(p.U(), c.U, 5e-5);
        EXPECT_NEAR(p.Upil(), c.Upil, 5e-5);
        EXPECT_NEAR(p.mediaU(2), c.Umedia, 5e-5);
        EXPECT_FALSE(p.ponteCorretto());
        EXPECT_EQ(p.nDiv(), 20);
    }
}

TEST(clsP, sectionValuesByHand) {
    // Variant 2: 0.17 + 0.125 + 2.5 + 0.125; through the pillar 0.17 + 0.3 / 2.
    clsP p2 = pilastroPredefinito(2);
    EXPECT_NEAR(p2.U(), 1 / 2.92, 1e-12);
    EXPECT_NEAR(p2.Upil(), 1 / 0.32, 1e-12);
    // Variant 6: the pillar across the wall less its insulation, then the insulation.
    clsP p6 = pilastroPredefinito(6);
    EXPECT_NEAR(p6.Upil(), 1 / (0.17 + 0.25 / 2 + 0.05 / 0.04), 1e-12);
    EXPECT_NEAR(p6.U(), 1 / 2.92, 1e-12); // the pillar insulation is not in the wall
    // Variant 5: the external insulation is in both.
    clsP p5 = pilastroPredefinito(5);
    EXPECT_NEAR(p5.U(), 1 / 5.42, 1e-12);
    EXPECT_NEAR(p5.Upil(), 1 / (0.17 + 0.3 / 2 + 2.5), 1e-12);
    // A layer without conductivity adds nothing; a value that cannot be computed keeps the last.
    auto strati = stratiPredefiniti(2);
    strati[2].lambda = 0;
    EXPECT_NEAR(pilastroCon(2, strati).U(), 1 / 0.42, 1e-12);
}

TEST(clsP, meanUAndCorrectedBridge) {
    const clsP p = pilastroPredefinito(2);
    EXPECT_NEAR(p.mediaU(2), (p.U() * 2 + p.Upil() * 0.3) / 2.3, 1e-15);
    EXPECT_DOUBLE_EQ(p.mediaU(0), p.Upil()); // no wall: the pillar alone
    EXPECT_TRUE(std::isnan(p.mediaU(-0.1)));
    auto senza = stratiPredefiniti(2);
    senza[0].spess = 0;
    EXPECT_TRUE(std::isnan(pilastroCon(2, senza).mediaU(0)));
    // A pillar of 0.1 W/mK: 1 / 3.17 below 1.15 · 1 / 2.92.
    auto isolante = stratiPredefiniti(2);
    isolante[0].lambda = 0.1;
    const clsP corretto = pilastroCon(2, isolante);
    EXPECT_NEAR(corretto.Upil(), 1 / 3.17, 1e-12);
    EXPECT_TRUE(corretto.ponteCorretto());
    // Exactly 15 % more is not corrected.
    EXPECT_FALSE(clsP::ponteCorretto(1, 1.15));
    EXPECT_TRUE(clsP::ponteCorretto(1, 1.1499));
}

TEST(clsP, rowsAreTheLayersShareRoundedToEven) {
    struct Caso {
        double interna, isolante, esterna;
        int righe[3];
    };
    const Caso casi[] = {
        {0.05, 0.30, 0.05, {2, 15, 2}}, // 2.5 rounds to 2
        {0.07, 0.26, 0.07, {4, 13, 4}}, // 3.5 rounds to 4
        {0.01, 0.38, 0.01, {1, 19, 1}}, // 0.5 rounds to 0: one row all the same
        {0.001, 0.298, 0.001, {1, 20, 1}},
    };
    for (const Caso& c : casi) {
        const clsP p0 = pilastroCon(2, {{&clsP::muroInt, 0.8, c.interna},
                                        {&clsP::isolante, 0.04, c.isolante},
                                        {&clsP::muroEst, 0.8, c.esterna}});
        clsP p = p0;
        p.calcDelta();
        SCOPED_TRACE(c.interna);
        EXPECT_EQ(p.muroInt.nY, c.righe[0]);
        EXPECT_EQ(p.isolante.nY, c.righe[1]);
        EXPECT_EQ(p.muroEst.nY, c.righe[2]);
        for (const clsMat* m : {&p.muroInt, &p.isolante, &p.muroEst})
            EXPECT_NEAR(m->nY * m->DeltaY, m->spess(), 1e-15);
    }
}

// Variants 6 and 7: the outer leaf's rows cover what the pillar insulation leaves of it.
TEST(clsP, outerLeafBesideThePillarInsulation) {
    struct Caso {
        double esterna, isoPil;
        int righeEst, righeIsoPil;
        double altezzaEst;
    };
    const Caso casi[] = {
        {0.1, 0.05, 3, 3, 0.05 / 3},
        {0.1, 0.095, 1, 6, 0.005}, // 0.33 of a row: still one, as U counts the leaf
        {0.1, 0.1, 0, 7, 0},       // as thick as the insulation: the insulation rows alone
        {0.05, 0.1, 0, 8, 0},      // incompatible (refused by the form): no negative count
    };
    for (int tipo : {6, 7})
        for (const Caso& c : casi) {
            auto strati = stratiPredefiniti(tipo);
            strati[3].spess = c.esterna;
            strati[4].spess = c.isoPil;
            clsP p = pilastroCon(tipo, strati);
            p.calcDelta();
            SCOPED_TRACE(testing::Message() << tipo << " " << c.esterna << " " << c.isoPil);
            EXPECT_EQ(p.muroEst.nY, c.righeEst);
            EXPECT_EQ(p.isoPil.nY, c.righeIsoPil);
            if (c.righeEst > 0) {
                EXPECT_NEAR(p.muroEst.DeltaY, c.altezzaEst, 1e-15);
            }
        }
}

TEST(clsP, gridColumnsRunFromTheAxisToTheCut) {
    for (const Predefiniti& c : predefiniti) {
        clsP p = pilastroPredefinito(c.tipo);
        p.preparaGriglia();
        const clsEF& ef = p.elFin;
        SCOPED_TRACE(c.tipo);
        ASSERT_EQ(ef.N(), 30);
        ASSERT_EQ(ef.M(), c.righe[0] + c.righe[1] + c.righe[2] + c.righe[3]);
        double larghezza = 0, spessore = 0;
        for (int j = 1; j <= ef.N(); ++j)
            larghezza += ef.DeltaX(j);
        for (int i = 1; i <= ef.M(); ++i)
            spessore += ef.DeltaY(i);
        EXPECT_NEAR(larghezza, 1.15, 1e-12); // half the pillar and 1 m of wall
        EXPECT_NEAR(spessore, c.spessParete, 1e-12);
        EXPECT_DOUBLE_EQ(ef.DeltaX(1), 0.015);
        EXPECT_DOUBLE_EQ(ef.DeltaX(10), 0.015);
        if (c.tipo == 7) {
            EXPECT_DOUBLE_EQ(ef.DeltaX(11), 0.05); // the insulation beside the pillar
            EXPECT_NEAR(ef.DeltaX(12), 0.95 / 57, 1e-15);
            EXPECT_NEAR(ef.DeltaX(30), 5 * 0.95 / 57, 1e-15);
        } else {
            EXPECT_NEAR(ef.DeltaX(11), 1.0 / 60, 1e-15);
            EXPECT_NEAR(ef.DeltaX(30), 5.0 / 60, 1e-15);
        }
    }
}

TEST(clsP, cellConductivitiesByRowAndColumnBand) {
    struct Caso {
        int tipo, i, j;
        double lambda;
    };
    const Caso casi[] = {
        // variant 1: 13 rows of masonry, 7 of insulation outside it
        {1, 1, 10, 2},
        {1, 13, 11, 0.8},
        {1, 14, 30, 0.04},
        {1, 20, 5, 2},
        // variant 5: 5 rows each; the external insulation over wall and pillar
        {5, 5, 3, 2},
        {5, 15, 10, 2},
        {5, 15, 11, 0.8},
        {5, 16, 1, 0.04},
        {5, 20, 30, 0.04},
        // variant 6: the insulation in front of the pillar, the outer leaf beside it
        {6, 17, 10, 2},
        {6, 17, 11, 0.8},
        {6, 18, 10, 0.04},
        {6, 20, 11, 0.8},
        {6, 10, 20, 0.04},
        // variant 7: the same insulation also beside the pillar over the outer leaf's depth
        {7, 7, 11, 0.8},
        {7, 15, 11, 0.04},
        {7, 16, 11, 0.04},
        {7, 18, 11, 0.04},
        {7, 20, 11, 0.04},
        {7, 18, 12, 0.8},
        {7, 18, 10, 0.04},
        {7, 17, 10, 2},
        {7, 10, 11, 0.04},
    };
    for (const Caso& c : casi) {
        clsP p = pilastroPredefinito(c.tipo);
        p.preparaGriglia();
        EXPECT_DOUBLE_EQ(p.elFin.lambda(p.elFin.griglia().cella(c.i, c.j)), c.lambda)
            << c.tipo << ": " << c.i << "," << c.j;
    }
}

TEST(clsP, noPillarGivesThePlainWall) {
    auto strati = stratiPredefiniti(2);
    strati[0].spess = 0;
    clsP p = pilastroCon(2, strati);
    p.preparaGriglia();
    EXPECT_EQ(p.elFin.N(), 20);
    EXPECT_NEAR(p.elFin.DeltaX(1), 1.0 / 60, 1e-15);
}

// Inputs the form refuses still leave the model without a division by zero.
TEST(clsP, guardsBehindTheRefusals) {
    // No wall: no rows, a calculation that does not complete.
    clsP vuoto = pilastroCon(2, {{&clsP::pilastro, 2, 0.3}});
    EXPECT_NO_THROW(vuoto.calcDelta());
    EXPECT_EQ(vuoto.muroInt.nY + vuoto.isolante.nY + vuoto.muroEst.nY, 0);
    EXPECT_NE(vuoto.calcTemp(), EsitoCalcolo::completato);
    // Variant 7 with a side insulation of 0.925 m leaves two wall columns; 0.95 m one.
    for (auto [iso, colonne] : {std::pair{0.925, 2}, std::pair{0.95, 1}}) {
        auto strati = stratiPredefiniti(7);
        strati[3].spess = 1.0;
        strati[4].spess = iso;
        clsP p = pilastroCon(7, strati);
        p.preparaGriglia();
        EXPECT_EQ(p.isolante.nX, colonne);
        double larghezza = 0;
        for (int j = 1; j <= p.elFin.N(); ++j) {
            EXPECT_TRUE(std::isfinite(p.elFin.DeltaX(j)) && p.elFin.DeltaX(j) > 0);
            larghezza += p.elFin.DeltaX(j);
        }
        EXPECT_NEAR(larghezza, 1.15, 1e-12);
    }
}

// At most 20 rows by share and one more for each of three thin layers: 24 × 31 nodes.
TEST(clsP, largestGrid) {
    clsP p = pilastroCon(5, {{&clsP::pilastro, 2, 0.3},
                             {&clsP::muroInt, 0.8, 0.397},
                             {&clsP::isolante, 0.04, 0.001},
                             {&clsP::muroEst, 0.8, 0.001},
                             {&clsP::isoPil, 0.04, 0.001}});
    p.preparaGriglia();
    EXPECT_EQ(p.elFin.M(), 23);
    EXPECT_EQ(p.elFin.N(), 30);
    EXPECT_EQ(p.elFin.griglia().nodi(), 744);
}
