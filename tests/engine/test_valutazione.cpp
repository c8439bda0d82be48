// Evaluation after the solve: surface sums and flows, transmittances of a plain wall,
// the flux field and the surface-condensation check.

#include "bridges/elencocategorie.h"
#include "engine/clsef.h"
#include "engine/flusso.h"

#include "bridges/pillar/geometriapilastro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(Flussi, surfaceSumsOfTwoEdges) {
    Bande b;
    b.N = 2;
    b.M = 1;
    const Griglia g(blocchiCategoria(categoria::P, 1, b), 1, 2);
    const std::vector<double> dx{0, 0.1, 0.2}, dy{0, 1};
    const std::vector<Tratto> tratto{Tratto::lungoRiga(0, 0, 2)};

    const SommeSuperficie stanza = sommaTratti(g, dx, dy, {18, 17, 16, 0, 0, 0}, tratto);
    EXPECT_NEAR(stanza.temperature, 5.05, 1e-12);
    EXPECT_NEAR(stanza.lunghezza, 0.3, 1e-12);
    EXPECT_NEAR(flussoGruppo(1, 1 / 0.13, 20, false, stanza), 7.3077, 5e-5);
    EXPECT_NEAR(flussoGruppo(2, 1 / 0.13, 20, false, stanza), 14.6154, 5e-5);

    const SommeSuperficie fuori = sommaTratti(g, dx, dy, {-4, -4.5, -4.8, 0, 0, 0}, tratto);
    EXPECT_NEAR(fuori.temperature, -1.355, 1e-12);
    EXPECT_NEAR(flussoGruppo(1, 25, -5, true, fuori), 3.625, 1e-12);
}

// A pillar grid whose columns all have the same layers: a plain wall, no bridge.
class ParetePiana : public testing::Test {
protected:
    static constexpr double spessori[] = {0.12, 0.08, 0.2};     // m, from the room
    static constexpr double conduttivita[] = {0.7, 0.035, 1.9}; // W/mK
    static constexpr int righePerStrato = 4;
    clsEF ef;
    double Uparete = 0;   // W/m²K
    double larghezza = 0; // m

    void SetUp() override { calcola(21, -3); }

    void calcola(double Ti, double Te) {
        ef.setTi(Ti);
        ef.setTe(Te);
        larghezza = 0;
        ef.ridimensiona(categoria::P, 1, 3, 5, 4, 0, 4, 4, 4, 0);
        double R = clsEF::Rsi + clsEF::Rse;
        for (int s = 0; s < 3; ++s) {
            R += spessori[s] / conduttivita[s];
            for (int r = 1; r <= righePerStrato; ++r)
                ef.DeltaY(s * righePerStrato + r) = spessori[s] / righePerStrato;
        }
        Uparete = 1 / R;
        ef.setU(Uparete);
        for (int j = 1; j <= ef.N(); ++j) {
            ef.DeltaX(j) = 0.02 * j;
            larghezza += ef.DeltaX(j);
        }
        for (int i = 1; i <= ef.M(); ++i)
            for (int j = 1; j <= ef.N(); ++j)
                ef.lambda(ef.griglia().cella(i, j)) = conduttivita[(i - 1) / righePerStrato];
        ASSERT_EQ(ef.scriviMatP(), EsitoCalcolo::completato);
    }
};

TEST_F(ParetePiana, hasNoLinearTransmittanceAndAUniformFlux) {
    const double deltaT = ef.Ti() - ef.Te();
    EXPECT_NEAR(ef.Qi(), 2 * Uparete * larghezza * deltaT, 1e-10);
    EXPECT_NEAR(ef.Qe(), ef.Qi(), 1e-10);
    EXPECT_NEAR(ef.PsiI(), 0, 1e-12);
    EXPECT_NEAR(ef.PsiE(), 0, 1e-12);
    for (int i = 1; i <= ef.M(); ++i)
        for (int j = 1; j <= ef.N(); ++j) {
            EXPECT_NEAR(ef.Qx(i, j), 0, 1e-9);
            EXPECT_NEAR(ef.Qy(i, j), Uparete * deltaT, 1e-9); // towards the outside rows
            EXPECT_NEAR(ef.Q(i, j), Uparete * deltaT, 1e-9);
        }
    EXPECT_EQ(ef.Q(0, 3), 0);
    EXPECT_EQ(ef.QiPar(), 0);
    EXPECT_EQ(ef.QeSol(), 0);
    // the internal surface: Ti − U·ΔT·Rsi
    EXPECT_NEAR(ef.T(1, 1), 0.5 * (ef.tempNodi(0) + ef.tempNodi(ef.griglia().nodo(1, 0))), 1e-12);
    EXPECT_NEAR(ef.tempNodi(0), ef.Ti() - Uparete * deltaT * clsEF::Rsi, 1e-10);
}

// A completed calculation never reports the transmittances of an earlier one:
// with equal temperatures they are not defined.
TEST_F(ParetePiana, equalTemperaturesLeaveNoTransmittanceOfAnEarlierCalculation) {
    ASSERT_TRUE(std::isfinite(ef.PsiI()));
    calcola(12, 12);
    EXPECT_NEAR(ef.Qi(), 0, 1e-10);
    EXPECT_TRUE(std::isnan(ef.PsiI()));
    EXPECT_TRUE(std::isnan(ef.PsiE()));
    EXPECT_TRUE(ef.calcolato());
}

TEST_F(ParetePiana, aSecondEvaluationStoresTheSameResults) {
    const double Qi = ef.Qi(), Qe = ef.Qe(), PsiI = ef.PsiI(), q = ef.Q(3, 3);
    ef.calcFlusso();
    EXPECT_EQ(ef.Qi(), Qi);
    EXPECT_EQ(ef.Qe(), Qe);
    EXPECT_EQ(ef.PsiI(), PsiI);
    EXPECT_EQ(ef.Q(3, 3), q);
}

// The coldest node of the room face (node row 0), never one of the outside face.
double facciaStanza(const clsEF& ef) {
    double t = ef.tempNodi(0);
    for (int j = 1; j <= ef.N(); ++j)
        t = std::min(t, ef.tempNodi(j));
    return t;
}

TEST_F(ParetePiana, surfaceCheckReadsTheColdestRoomSideNode) {
    ef.setUR(0.65);
    EXPECT_EQ(ef.TsiProg(), facciaStanza(ef));
    // A plain wall's room face is at Ti − U·Rsi·ΔT.
    EXPECT_NEAR(ef.TsiProg(), 21 - Uparete * clsEF::Rsi * 24, 1e-9);
}

struct Umidita {
    double Ti, UR, TsiMin;
};

class Condensazione : public testing::TestWithParam<Umidita> {};

TEST_P(Condensazione, lowestAdmissibleSurfaceTemperature) {
    clsEF ef;
    ef.setTi(GetParam().Ti);
    ef.setUR(GetParam().UR);
    EXPECT_NEAR(ef.TsiMin(), GetParam().TsiMin, 0.005);
    EXPECT_EQ(ef.TsiProg(), 0); // never sized
}

INSTANTIATE_TEST_SUITE_P(Verifica, Condensazione,
                         testing::Values(Umidita{20, 0.65, 16.69}, Umidita{18, 0.8, 18.00},
                                         Umidita{20, 0.5, 12.62}, Umidita{-3, 0.8, -3.00}));

TEST(Condensazione, noHumidityLeavesTheValues) {
    clsEF ef;
    ef.setUR(0.65);
    const double tsi = ef.TsiMin();
    ef.setUR(0);
    EXPECT_EQ(ef.TsiMin(), tsi);
    ef.setTi(-237.3);
    ef.setUR(0.5);
    EXPECT_EQ(ef.TsiMin(), tsi);
}

} // namespace

namespace {

TEST_F(ParetePiana, onlyACompletedCalculationCountsAsComputed) {
    ASSERT_TRUE(ef.calcolato());
    ef.ridimensiona(categoria::P, 1, 3, 5, 4, 0, 4, 4, 4, 0);
    EXPECT_FALSE(ef.calcolato()); // new arrays, the flows of the last calculation
    EXPECT_EQ(ef.scriviMatP(), EsitoCalcolo::geometriaNonValida); // cells without a size
    EXPECT_FALSE(ef.calcolato());
    ef.annulla = 0;
    calcola(21, -3);
    EXPECT_TRUE(ef.calcolato());
}

// The lowest surface temperature belongs to the calculation, whatever the
// humidity: a humidity the check cannot use must not leave an earlier one.
TEST_F(ParetePiana, surfaceTemperatureIsReadWhateverTheHumidity) {
    const double nodo = facciaStanza(ef);
    for (double ur : {0.0, -0.2, std::nan("")}) {
        SCOPED_TRACE(ur);
        calcola(21, -3);
        ef.setUR(ur);
        EXPECT_EQ(ef.TsiProg(), nodo);
    }
    calcola(23, -3); // another field, the same humidity
    ef.setUR(0);
    EXPECT_EQ(ef.TsiProg(), facciaStanza(ef));
    EXPECT_NE(ef.TsiProg(), nodo);
}

} // namespace
