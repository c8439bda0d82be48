// The pillar: its one-block system entry by entry, and a solution of the pillar model's grid.

#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

#include "bridges/pillar/geometriapilastro.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PilastroUnaCella, entriesAndLoadsOfBothFaces) {
    constexpr double a = 0.2, b = 0.05, l = 1.7; // m, m, W/mK
    clsEF ef;
    ef.setTi(21);
    ef.setTe(-4);
    ef.ridimensiona(categoria::P, 1, 1, 0, 0, 0, 1, 0, 0, 0);
    ef.DeltaX(1) = a;
    ef.DeltaY(1) = b;
    ef.lambda(1) = l;
    ASSERT_TRUE(ef.assemblaPonte(geometriaPilastro(ef)));
    const double hi = ef.hi(), he = ef.he();
    const double proprio = l * (a / b + b / a) / 3, riga = l * (a / (2 * b) - b / a) / 3;
    const double colonna = l * (b / (2 * a) - a / b) / 3, opposto = -l * (a / b + b / a) / 6;
    struct Voce {
        int p, q;
        double valore;
    };
    // nodes 0, 1 on the room face, 2, 3 on the outside face
    for (const Voce& v :
         {Voce{0, 0, proprio + hi * a / 3}, Voce{1, 1, proprio + hi * a / 3},
          Voce{2, 2, proprio + he * a / 3}, Voce{3, 3, proprio + he * a / 3},
          Voce{0, 1, riga + hi * a / 6}, Voce{2, 3, riga + he * a / 6}, Voce{0, 2, colonna},
          Voce{1, 3, colonna}, Voce{0, 3, opposto}, Voce{1, 2, opposto}}) {
        EXPECT_NEAR(ef.matCond(v.p, v.q), v.valore, 1e-12) << v.p << "," << v.q;
        EXPECT_EQ(ef.matCond(v.q, v.p), ef.matCond(v.p, v.q));
    }
    for (int p : {0, 1})
        EXPECT_NEAR(ef.tempNodi(p), hi * 21 * a / 2, 1e-12);
    for (int p : {2, 3})
        EXPECT_NEAR(ef.tempNodi(p), he * -4 * a / 2, 1e-12);
}

// Variant 2 of the pillar model with its input form's defaults: a pillar 0.3 m wide at
// 2 W/mK in a cavity wall (leaves 0.1 m at 0.8 W/mK, insulation 0.1 m at 0.04 W/mK).
class PilastroVariante2 : public testing::Test {
protected:
    static constexpr int colonnePilastro = 10, colonneParete = 20, righeStrato = 7;
    static constexpr double larghezza = 0.3, spessore = 0.1;                             // m
    static constexpr double lambdaPilastro = 2, lambdaMuro = 0.8, lambdaIsolante = 0.04; // W/mK
    clsEF ef;
    double Uparete = 1 / 2.92, Upilastro = 1 / (0.17 + 0.3 / 2); // W/m²K
    double L = 0; // m, half the pillar and 1 m of wall

    void SetUp() override {
        ef.setU(Uparete);
        ef.ridimensiona(categoria::P, 2, colonnePilastro, 0, colonneParete, 0, righeStrato,
                        righeStrato, righeStrato, 0);
        for (int j = 1; j <= colonnePilastro; ++j)
            ef.DeltaX(j) = larghezza / 20;
        const double d0 = 1.0 / (3 * colonneParete); // m, graded: 1/60 to 5/60
        for (int k = 0; k < colonneParete; ++k)
            ef.DeltaX(colonnePilastro + 1 + k) = d0 + k * 4 * d0 / (colonneParete - 1);
        for (int j = 1; j <= ef.N(); ++j)
            L += ef.DeltaX(j);
        for (int i = 1; i <= ef.M(); ++i)
            ef.DeltaY(i) = spessore / righeStrato;
        for (int i = 1; i <= ef.M(); ++i)
            for (int j = 1; j <= ef.N(); ++j) {
                const bool isolante = i > righeStrato && i <= 2 * righeStrato;
                ef.lambda(ef.griglia().cella(i, j)) = j <= colonnePilastro ? lambdaPilastro
                                                      : isolante           ? lambdaIsolante
                                                                           : lambdaMuro;
            }
        ASSERT_EQ(ef.scriviMatP(), EsitoCalcolo::completato);
    }
    double theta(int i, int j) const { return ef.tempNodi(ef.griglia().nodo(i, j)); }
};

TEST_F(PilastroVariante2, balanceAndEqualTransmittances) {
    EXPECT_NEAR(L, 1.15, 1e-12);
    EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * ef.Qi());
    EXPECT_NEAR(ef.PsiI(), ef.PsiE(), 1e-10);
    // between the flow of two separate paths (adiabatic between pillar and wall) and the flow
    // with isothermal planes between the layers
    const double deltaT = ef.Ti() - ef.Te();
    const double paralleli = 2 * (Uparete * 1.0 + Upilastro * larghezza / 2) * deltaT;
    auto mediaStrato = [&](double lw) {
        return (lw * (L - larghezza / 2) + lambdaPilastro * larghezza / 2) / L;
    };
    const double Rplanari =
        0.17 + 2 * spessore / mediaStrato(lambdaMuro) + spessore / mediaStrato(lambdaIsolante);
    EXPECT_GT(ef.Qi(), paralleli);
    EXPECT_LT(ef.Qi(), 2 * L * deltaT / Rplanari);
    EXPECT_GT(ef.PsiI(), 0); // the pillar is a bridge
    for (double v : {ef.QiPar(), ef.QiSol(), ef.QePar(), ef.QeSol()})
        EXPECT_EQ(v, 0);
}

TEST_F(PilastroVariante2, cellTemperaturesAndCriticalNode) {
    const int N = ef.N(), M = ef.M();
    EXPECT_EQ(N, 30);
    EXPECT_EQ(M, 21);
    EXPECT_DOUBLE_EQ(ef.T(1, 1), 0.25 * (ef.tempNodi(0) + ef.tempNodi(1) + ef.tempNodi(N + 1) +
                                         ef.tempNodi(N + 2)));
    const int ultimo = M * (N + 1) + N;
    EXPECT_DOUBLE_EQ(ef.T(M, N), 0.25 * (ef.tempNodi(ultimo - N - 2) + ef.tempNodi(ultimo - N - 1) +
                                         ef.tempNodi(ultimo - 1) + ef.tempNodi(ultimo)));
    ef.setUR(0.65);
    EXPECT_EQ(ef.TsiProg(), ef.tempNodi(0));
    for (int j = 1; j <= N; ++j)
        EXPECT_LE(theta(0, 0), theta(0, j)); // the axis is the coldest
}

} // namespace
