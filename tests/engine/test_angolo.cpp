// The corner: reference calculations and the properties every corner solution has.

#include "grigliaangolo.h"

#include "bridges/corner/geometriaangolo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Riferimento {
    int variante;
    StratiAngolo strati;
    double Q, PsiI, PsiE;               // W/m, W/mK, W/mK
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

INSTANTIATE_TEST_SUITE_P(Angolo, AngoloRiferimento,
                         testing::Values(Riferimento{1, stratiVariante1, 20.2111, 0.1235, -0.0820, 17.49, -5.00},
                                         Riferimento{5, stratiVariante5, 17.7894, -0.1788, 0.0266, -3.70, 19.83}));

} // namespace
