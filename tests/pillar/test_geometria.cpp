// The pillar's grid in the engine, every variant: heat balance, the Psi
// identity, the uniform field at equal temperatures, a symmetric system and
// the critical node on the axis.

#include "tests/pillar/strati.h"

#include "bridges/pillar/geometriapilastro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class Varianti : public testing::TestWithParam<int> {
protected:
    clsP p = pilastroPredefinito(GetParam());
    double L() const { // m, half the pillar and 1 m of wall
        double l = 0;
        for (int j = 1; j <= p.elFin.N(); ++j)
            l += p.elFin.DeltaX(j);
        return l;
    }
};

TEST_P(Varianti, balanceAndPsiIdentity) {
    clsEF& ef = p.elFin;
    ef.setU(p.U());
    ASSERT_EQ(p.calcTemp(), EsitoCalcolo::completato);
    const double dT = ef.Ti() - ef.Te();
    EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * ef.Qi());
    EXPECT_NEAR(ef.PsiI(), ef.PsiE(), 1e-9);
    EXPECT_NEAR(ef.PsiI(), ef.Qi() / dT - 2 * p.U() * L(), 1e-12);
    // Both halves: between the plain wall's flow and the two sections side by side.
    EXPECT_GT(ef.Qi(), 0);
    for (double v : {ef.QiPar(), ef.QiSol(), ef.QePar(), ef.QeSol()})
        EXPECT_EQ(v, 0);
    // The critical node is the internal face on the axis.
    ef.setUR(0.65);
    EXPECT_EQ(ef.TsiProg(), ef.tempNodi(0));
}

TEST_P(Varianti, uniformFieldAtEqualTemperatures) {
    clsEF& ef = p.elFin;
    ef.setTi(7.5);
    ef.setTe(7.5);
    ef.setU(p.U());
    ASSERT_EQ(p.calcTemp(), EsitoCalcolo::completato);
    for (int i = 1; i <= ef.M(); ++i)
        for (int j = 1; j <= ef.N(); ++j) {
            ASSERT_NEAR(ef.T(i, j), 7.5, 1e-9) << i << "," << j;
            ASSERT_NEAR(ef.Q(i, j), 0, 1e-9);
        }
    EXPECT_TRUE(std::isnan(ef.PsiI())); // not a transmittance: shown "n.d."
}

TEST_P(Varianti, symmetricSystemWithBalancedRows) {
    clsEF& ef = p.elFin;
    constexpr double theta = 12;
    ef.setTi(theta);
    ef.setTe(theta);
    p.preparaGriglia();
    ASSERT_TRUE(ef.assemblaPonte(geometriaPilastro(ef)));
    const int n = ef.griglia().nodi();
    EXPECT_EQ(n, (ef.M() + 1) * (ef.N() + 1));
    for (int a = 0; a < n; ++a) {
        double somma = 0;
        for (int b = 0; b < n; ++b) {
            somma += ef.matCond(a, b);
            if (b > a) {
                ASSERT_EQ(ef.matCond(a, b), ef.matCond(b, a)) << a << "," << b;
            }
        }
        ASSERT_NEAR(somma * theta, ef.tempNodi(a), 1e-9) << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Pilastro, Varianti, testing::Range(1, 8),
                         [](const testing::TestParamInfo<int>& i) {
                             return "P" + std::to_string(i.param);
                         });

// The program's own results for every variant's defaults, Ti 20 °C, Te −5 °C.
// When the model changes on purpose, update these from the test's output.
TEST(PilastroRisultati, referenceValues) {
    struct Caso {
        int tipo;
        double psi, q, tsi;
    };
    const Caso casi[] = {
        {1, 1.1352, 48.0719, 12.1285}, {2, 1.0796, 46.6816, 11.1141}, {3, 0.9490, 43.4157, 8.9313},
        {4, 0.8740, 43.3847, 10.3676}, {5, 0.1257, 13.7504, 18.0298}, {6, 0.5694, 33.9256, 14.6922},
        {7, 0.1691, 23.9198, 17.5183},
    };
    for (const Caso& c : casi) {
        clsP p = pilastroPredefinito(c.tipo);
        p.elFin.setU(p.U());
        ASSERT_EQ(p.calcTemp(), EsitoCalcolo::completato);
        EXPECT_NEAR(p.elFin.PsiI(), c.psi, 5e-5) << c.tipo << ": " << p.elFin.PsiI();
        EXPECT_NEAR(p.elFin.Qi(), c.q, 5e-5) << c.tipo << ": " << p.elFin.Qi();
        EXPECT_NEAR(p.elFin.tempNodi(0), c.tsi, 5e-5) << c.tipo << ": " << p.elFin.tempNodi(0);
    }
}

} // namespace
