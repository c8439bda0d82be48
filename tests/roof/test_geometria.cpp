// The wall-roof geometry solved for every variant: the heat that enters
// leaves, the two transmittances differ by the sections they count, a field
// without a temperature difference is uniform, and the assembled system is
// symmetric with the loads of its surfaces.

#include "tetto.h"

#include "bridges/roof/geometriatetto.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class OgniVariante : public testing::TestWithParam<int> {
protected:
    clsR r{GetParam()};
    void SetUp() override {
        provaTetto::stratiPredefiniti(r);
        r.consegnaU();
        r.elFin.setTi(19);
        r.elFin.setTe(-8);
    }
    double somma(bool righe, int da, int a) const {
        double s = 0;
        for (int k = da; k <= a; ++k)
            s += righe ? r.elFin.DeltaY(k) : r.elFin.DeltaX(k);
        return s;
    }
};

TEST_P(OgniVariante, heatBalanceAndTheTransmittanceIdentity) {
    ASSERT_EQ(r.calcTemp(), EsitoCalcolo::completato);
    clsEF& ef = r.elFin;
    EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * ef.Qi());
    EXPECT_GT(ef.QiPar(), 0);
    EXPECT_GT(ef.QiSol(), 0);
    EXPECT_NEAR(ef.QiPar() + ef.QiSol(), ef.Qi(), 1e-12);
    EXPECT_NEAR(ef.QePar() + ef.QeSol(), ef.Qe(), 1e-12);
    // PsiI − PsiE: the wall's U over the roof's thickness, the roof's U (with
    // the model's own surface resistances) over the wall's.
    const double parete = r.pareteLeggera() ? r.matLegg.spess() : r.spessParete();
    EXPECT_NEAR(ef.PsiI() - ef.PsiE(), r.Upar() * r.spessSolaio() + r.UsolModello() * parete, 1e-9);
    // The critical node is the inner corner under the slab.
    ef.calcTsiMin();
    EXPECT_EQ(ef.TsiProg(), ef.tempNodi(ef.griglia().nodo(ef.M(), ef.N())));
    EXPECT_GT(ef.TsiProg(), -8);
    EXPECT_LT(ef.TsiProg(), 19);
}

TEST_P(OgniVariante, equalAirTemperaturesGiveAUniformField) {
    r.elFin.setTi(7.5);
    r.elFin.setTe(7.5);
    ASSERT_EQ(r.calcTemp(), EsitoCalcolo::completato);
    for (double t : r.elFin.vettoreNodi())
        EXPECT_NEAR(t, 7.5, 1e-10);
    EXPECT_NEAR(r.elFin.Qi(), 0, 1e-9);
    EXPECT_TRUE(std::isnan(r.elFin.PsiI()));
}

TEST_P(OgniVariante, symmetricSystemWithTheLoadsOfItsSurfaces) {
    r.preparaGriglia();
    clsEF& ef = r.elFin;
    ASSERT_TRUE(ef.assemblaPonte(geometriaTetto(ef)));
    // Each element's rows add up to zero: a row of the system sums to its
    // node's share h·ℓ/2 of the convective edges that end there.
    const int n = ef.griglia().nodi();
    double righe = 0, scambio = 0;
    for (int p = 0; p < n; ++p)
        for (int q = std::max(0, p - 40); q < std::min(n, p + 41); ++q) {
            ASSERT_EQ(ef.matCond(p, q), ef.matCond(q, p)) << p << "," << q;
            righe += ef.matCond(p, q);
        }
    const int N = ef.N(), N1 = ef.N1(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
    const double altezza = somma(true, 1, M + M1 + M2), larghezza = somma(false, 1, N + N1);
    const double parapetto = somma(true, M + M1 + 1, M + M1 + M2);
    // Outside: the outer face, the top of the section, the parapet's inner side.
    const double fuori = altezza + larghezza + parapetto;
    const double dentro = somma(true, 1, M) + somma(false, N + 1, N + N1);
    double carichi = 0;
    for (double c : ef.vettoreNodi())
        carichi += c;
    EXPECT_NEAR(carichi, ef.he() * ef.Te() * fuori + ef.hi() * ef.Ti() * dentro, 1e-9);
    scambio = ef.he() * fuori + ef.hi() * dentro;
    EXPECT_NEAR(righe, scambio, 1e-9);
    // The parapet's rows add up to its height.
    EXPECT_NEAR(parapetto, r.altezzaParapetto(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Tetto, OgniVariante, testing::Range(1, 13));

// The program's own results for two variants at the defaults, Ti 20 °C and
// Te −5 °C. A change of the grid or of the assembly moves them: update them
// on purpose only, with the reason in the commit.
TEST(Tetto, referenceResults) {
    struct Caso {
        int tipo;
        double PsiI, PsiE, Qi, TsiProg;
    };
    const Caso casi[] = {
        {2, 0.3671, 0.1891, 26.8574, 14.151},
        {6, 0.3127, 0.1348, 25.4995, 14.856},
    };
    for (const Caso& c : casi) {
        clsR r(c.tipo);
        provaTetto::stratiPredefiniti(r);
        r.consegnaU();
        ASSERT_EQ(r.calcTemp(), EsitoCalcolo::completato);
        r.elFin.calcTsiMin();
        EXPECT_NEAR(r.elFin.PsiI(), c.PsiI, 5e-5) << c.tipo;
        EXPECT_NEAR(r.elFin.PsiE(), c.PsiE, 5e-5) << c.tipo;
        EXPECT_NEAR(r.elFin.Qi(), c.Qi, 5e-5) << c.tipo;
        EXPECT_NEAR(r.elFin.TsiProg(), c.TsiProg, 5e-3) << c.tipo;
    }
}

// What the form refuses cannot reach a grid the writer would divide by zero in.
TEST(Tetto, unsoundInputEndsWithoutAResult) {
    struct Caso {
        int tipo;
        void (*guasta)(clsR&);
    };
    const Caso casi[] = {
        {5, [](clsR& r) { r.muroInt.alt = 0; }}, // parapet without height
        {10,
         [](clsR& r) {
             provaTetto::imposta(r.isoPar, {0.3, 0.04});
         }}, // strip as thick as the wall
        {10,
         [](clsR& r) {
             provaTetto::imposta(r.isoPar, {0.4, 0.04});
         }}, // and thicker
        {2,
         [](clsR& r) {
             for (clsMat* m : {&r.muroEst, &r.isoPar, &r.muroInt})
                 m->setSpess(0);
         }},
        {1,
         [](clsR& r) {
             r.solaio.setSpess(0);
             r.isoSol.setSpess(0);
         }},
        {7, [](clsR& r) { r.muroEst.setSpess(0); }}, // no leaf for the parapet
    };
    for (const Caso& c : casi) {
        clsR r(c.tipo);
        provaTetto::stratiPredefiniti(r);
        c.guasta(r);
        r.calcU();
        r.consegnaU();
        EsitoCalcolo e = EsitoCalcolo::completato;
        try {
            e = r.calcTemp();
        } catch (const ErroreDimensioni&) {
            e = EsitoCalcolo::geometriaNonValida;
        }
        EXPECT_NE(e, EsitoCalcolo::completato) << c.tipo;
        EXPECT_FALSE(r.elFin.calcolato()) << c.tipo;
    }
}

} // namespace
