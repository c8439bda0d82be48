// The corner: reference calculations and the properties every corner solution has.

#include "grigliaangolo.h"

#include "bridges/corner/geometriaangolo.h"
#include "bridges/elencocategorie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Riferimento {
    int variante;
    StratiAngolo strati;
    double Q, PsiI, PsiE;                // W/m, W/mK, W/mK
    double angoloInterno, angoloEsterno; // °C, re-entrant and outer corner nodes
};

class AngoloRiferimento : public testing::TestWithParam<Riferimento> {};

TEST_P(AngoloRiferimento, flowsTransmittancesAndCornerNodes) {
    const Riferimento& r = GetParam();
    clsEF ef;
    ef.setTi(20);
    ef.setTe(-5);
    ef.setU(1 / 2.92);
    preparaAngolo(ef, r.variante, r.strati);
    ASSERT_EQ(ef.scriviMatC(), EsitoCalcolo::completato);

    EXPECT_NEAR(ef.Qi(), r.Q, 5e-5);
    EXPECT_NEAR(ef.Qe(), r.Q, 5e-5);
    EXPECT_NEAR(ef.PsiI(), r.PsiI, 5e-5);
    EXPECT_NEAR(ef.PsiE(), r.PsiE, 5e-5);
    const int N = ef.N();
    EXPECT_NEAR(ef.tempNodi(ef.griglia().nodo(N, N)), r.angoloInterno, 0.005);
    EXPECT_NEAR(ef.tempNodi(0), r.angoloEsterno, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Angolo, AngoloRiferimento,
    testing::Values(Riferimento{1, stratiVariante1, 20.2111, 0.1235, -0.0820, 17.49, -5.00},
                    Riferimento{5, stratiVariante5, 17.7894, -0.1788, 0.0266, -3.70, 19.83}));

// Any corner: balance, symmetry about the diagonal, the room-side corner as critical node.
struct Caso {
    int variante;
    StratiAngolo strati;
};

class AngoloQualsiasi : public testing::TestWithParam<Caso> {
protected:
    clsEF ef;
    void SetUp() override {
        ef.setTi(19);
        ef.setTe(-8);
        ef.setU(uParete(ef, GetParam().strati));
        preparaAngolo(ef, GetParam().variante, GetParam().strati);
        ASSERT_EQ(ef.scriviMatC(), EsitoCalcolo::completato);
    }
    double theta(int i, int j) const { return ef.tempNodi(ef.griglia().nodo(i, j)); }
};

TEST_P(AngoloQualsiasi, heatEnteringLeavesAndTheFieldIsSymmetric) {
    EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * ef.Qi());
    const int N = ef.N(), fine = ef.N() + ef.N1();
    for (int i = 0; i <= fine; ++i)
        for (int j = 0; j <= fine; ++j)
            if (i <= N || j <= N) {
                EXPECT_NEAR(theta(i, j), theta(j, i), 1e-9);
            }
    for (double v : {ef.QiPar(), ef.QiSol(), ef.QePar(), ef.QeSol()})
        EXPECT_EQ(v, 0);
}

// The surface check reads the coldest node of both legs' room-side faces: the re-entrant
// corner when the room is inside the L; outside it, the corner is the face's warmest point.
TEST_P(AngoloQualsiasi, surfaceCheckReadsTheColdestRoomSideNode) {
    ef.setUR(0.6);
    const int N = ef.N(), fine = ef.N() + ef.N1();
    const bool dentro = GetParam().variante <= 4;
    const int faccia =
        dentro ? N : 0; // node row of one leg's room face, node column of the other's
    double t = std::numeric_limits<double>::infinity();
    for (int k = faccia; k <= fine; ++k)
        t = std::min({t, theta(faccia, k), theta(k, faccia)});
    EXPECT_EQ(ef.TsiProg(), t);
    if (dentro)
        EXPECT_EQ(ef.TsiProg(), theta(N, N));
    else
        EXPECT_LT(ef.TsiProg(), theta(0, 0));
}

TEST_P(AngoloQualsiasi, cellsOfTheReEntrantQuadrantHoldNothing) {
    const int N = ef.N(), fine = ef.N() + ef.N1();
    for (int i = N + 1; i <= fine; ++i)
        for (int j = N + 1; j <= fine; ++j) {
            EXPECT_EQ(ef.T(i, j), 0);
            EXPECT_EQ(ef.Q(i, j), 0);
        }
    // a cell of the second leg's first row reads its lower corners in node row N
    const double atteso = 0.25 * (theta(N, 2) + theta(N, 3) + theta(N + 1, 2) + theta(N + 1, 3));
    EXPECT_DOUBLE_EQ(ef.T(N + 1, 3), atteso);
    EXPECT_GT(ef.Q(N + 1, 3), 0);
}

INSTANTIATE_TEST_SUITE_P(Varianti, AngoloQualsiasi,
                         testing::Values(Caso{1, stratiVariante1},
                                         Caso{2, {{0.1, 0.7}, {0.1, 0.04}, {0.1, 0.5}}},
                                         Caso{3, {{0.25, 0.8}, {0.06, 0.035}, {}}},
                                         Caso{4, {{}, {0.3, 0.12}, {}}}, Caso{5, stratiVariante5},
                                         Caso{6, {{0.2, 0.9}, {0.02, 0.03}, {0.78, 0.3}}},
                                         Caso{7, {{}, {0.05, 0.04}, {0.3, 0.6}}},
                                         Caso{8, {{0.01, 1.0}, {0.03, 0.04}, {0.96, 0.4}}}));

TEST(Angolo, equalAirTemperaturesGiveAUniformField) {
    for (int variante : {1, 5}) {
        clsEF ef;
        ef.setTi(12.5);
        ef.setTe(12.5);
        preparaAngolo(ef, variante, stratiVariante1);
        ASSERT_EQ(ef.scriviMatC(), EsitoCalcolo::completato);
        for (double t : ef.vettoreNodi())
            EXPECT_NEAR(t, 12.5, 1e-10);
        EXPECT_NEAR(ef.Qi(), 0, 1e-9);
        EXPECT_TRUE(std::isnan(ef.PsiI())); // not defined without a temperature difference
        EXPECT_TRUE(std::isnan(ef.PsiE()));
        for (int i = 1; i <= 30; ++i)
            for (int j = 1; j <= 30; ++j)
                EXPECT_NEAR(ef.Q(i, j), 0, 1e-8);
    }
}

TEST(Angolo, theRunningCalculationKeepsItsOwnVariant) {
    clsEF ef;
    ef.setU(1 / 2.92);
    preparaAngolo(ef, 1, stratiVariante1);
    ASSERT_EQ(ef.scriviMatC(), EsitoCalcolo::completato);
    EXPECT_EQ(ef.variante(), 1);
    EXPECT_EQ(ef.categoria(), categoria::C);
    EXPECT_NEAR(ef.PsiI(), 0.1235, 5e-5);
}

} // namespace
