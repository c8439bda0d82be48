// The window-frame geometry in the engine, for every variant: the heat that
// enters leaves, Psi does not depend on the temperatures, equal temperatures
// give a uniform field, and the system is the one its surfaces describe.

#include "bridges/window/geometriaserramento.h"
#include "tests/window/serramento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace provaSerramento;

namespace {
clsW risolto(int v, double Ti, double Te, double telaio = 0.06) {
    clsW w = pronto(v, Ti, Te, telaio);
    EXPECT_EQ(w.calcTemp(), EsitoCalcolo::completato) << v;
    return w;
}

// Lengths of the outside and the room surface, m.
std::pair<double, double> superfici(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), NC = N + N1 + ef.N2(), M = ef.M(), NR = M + ef.M1();
    double muro = 0, telaio = 0, fuori = 0, dentro = 0;
    for (int i = 1; i <= M; ++i)
        muro += ef.DeltaY(i);
    for (int i = M + 1; i <= NR; ++i)
        telaio += ef.DeltaY(i);
    for (int j = 1; j <= N; ++j)
        fuori += ef.DeltaX(j);
    for (int j = N + N1 + 1; j <= NC; ++j)
        dentro += ef.DeltaX(j);
    return {muro + fuori + telaio, muro + dentro + telaio};
}
} // namespace

class Varianti : public ::testing::TestWithParam<int> {};

TEST_P(Varianti, heatBalanceAndBothPsi) {
    const int v = GetParam();
    const clsW w = risolto(v, 20, -5);
    const clsEF& ef = w.elFin;
    EXPECT_GT(ef.Qi(), 0);
    EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * ef.Qi());
    EXPECT_NEAR(ef.PsiI(), ef.PsiE(), 1e-9);
    EXPECT_NEAR(ef.QiSol() + ef.QiPar(), ef.Qi(), 1e-12);
    // Psi subtracts the 1 m of wall and the frame over its thickness.
    EXPECT_NEAR(ef.PsiI(), ef.Qi() / 25 - w.U() - w.Utel() * 0.06, 1e-12);
    // The surface check reads the coldest node of the wall's inner face, the inner reveal
    // and the frame's inner side; it is never warmer than where the reveal meets the frame.
    const int N = ef.N(), N1 = ef.N1(), NC = N + N1 + ef.N2(), M = ef.M(), M1 = ef.M1();
    const auto theta = [&ef](int r, int c) { return ef.tempNodi(ef.griglia().nodo(r, c)); };
    double freddo = theta(M, N + N1);
    for (int r = 0; r <= M; ++r)
        freddo = std::min(freddo, theta(r, NC));
    for (int c = N + N1; c <= NC; ++c)
        freddo = std::min(freddo, theta(M, c));
    for (int r = M; r <= M + M1; ++r)
        freddo = std::min(freddo, theta(r, N + N1));
    clsEF copia = ef;
    copia.calcTsiMin();
    EXPECT_EQ(copia.TsiProg(), freddo);
    EXPECT_EQ(ef.tempNodi((NC + 1) * M + N + N1), theta(M, N + N1));
}

TEST_P(Varianti, psiDoesNotDependOnTheTemperatures) {
    const int v = GetParam();
    const clsW a = risolto(v, 20, -5), b = risolto(v, -3, 12), c = risolto(v, 35, 30);
    for (const clsW* x : {&b, &c}) {
        EXPECT_NEAR(x->elFin.PsiI(), a.elFin.PsiI(), 1e-9) << v;
        EXPECT_NEAR(x->elFin.PsiE(), a.elFin.PsiE(), 1e-9) << v;
    }
    EXPECT_LT(b.elFin.Qi(), 0); // the room colder than outside: the flow turns
}

TEST_P(Varianti, equalTemperaturesGiveAUniformField) {
    const int v = GetParam();
    const clsW w = risolto(v, 7, 7);
    const clsEF& ef = w.elFin;
    for (int p = 0; p < ef.griglia().nodi(); ++p)
        EXPECT_NEAR(ef.tempNodi(p), 7, 1e-9) << v << " node " << p;
    EXPECT_TRUE(std::isnan(ef.PsiI()));
    EXPECT_NEAR(ef.Qi(), 0, 1e-9);
}

// The assembled system: symmetric, every row's conduction part sums to zero
// (so a row sums to the surface terms at its node), and the loads add up to
// h·θ over each surface's length.
TEST_P(Varianti, systemOfTheSurfaces) {
    const int v = GetParam();
    clsW w = pronto(v, 20, -5);
    ASSERT_TRUE(w.preparaGriglia());
    clsEF& ef = w.elFin;
    ASSERT_TRUE(ef.assemblaPonte(geometriaSerramento(ef)));
    const int n = ef.griglia().nodi();
    double totale = 0, carico = 0;
    for (int p = 0; p < n; ++p) {
        EXPECT_GT(ef.matCond(p, p), 0) << p;
        for (int q = 0; q < n; ++q) {
            EXPECT_EQ(ef.matCond(p, q), ef.matCond(q, p));
            totale += ef.matCond(p, q);
        }
        carico += ef.tempNodi(p);
    }
    const auto [Le, Li] = superfici(ef);
    EXPECT_NEAR(totale, ef.he() * Le + ef.hi() * Li, 1e-9);
    EXPECT_NEAR(carico, ef.he() * -5 * Le + ef.hi() * 20 * Li, 1e-9);
    // Between the faces the cut and the frame's far end are adiabatic.
    const int NC = ef.N() + ef.N1() + ef.N2();
    for (int j = 1; j < NC; ++j) {
        const int p = ef.griglia().nodo(0, j);
        double riga = 0;
        for (int q = 0; q < n; ++q)
            riga += ef.matCond(p, q);
        EXPECT_NEAR(riga, 0, 1e-12) << v << " cut node " << j;
        EXPECT_EQ(ef.tempNodi(p), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(serramento, Varianti, ::testing::Range(1, 19));

// Where the frame touches a face or both, the reveals have no edge.
TEST(geometriaSerramento, frameAsThickAsTheWall) {
    for (int v : {4, 10, 16}) {
        const clsW w = risolto(v, 20, -5, 0.3);
        const clsEF& ef = w.elFin;
        EXPECT_EQ(ef.N(), 0);
        EXPECT_EQ(ef.N2(), 0);
        EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * ef.Qi());
        EXPECT_GT(ef.QiPar(), 0); // the wall's room face alone
    }
}
