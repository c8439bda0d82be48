// The Cholesky solve: worked examples, cancel paths, failures, and bit-identity of the
// envelope solve with the dense one.

#include "grigliaangolo.h"

#include "bridges/corner/geometriaangolo.h"
#include "bridges/elencocategorie.h"
#include "bridges/pillar/geometriapilastro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Each row i gives only entries 0..i of the lower triangle, so {{4},{2,3}} stands for the
// symmetric matrix [[4,2],[2,3]].
MatriceProfilo densa(std::vector<std::vector<double>> righe) {
    MatriceProfilo a = MatriceProfilo::densa(static_cast<int>(righe.size()));
    for (int i = 0; i < a.ordine(); ++i)
        for (int k = 0; k <= i; ++k)
            a.inferiore(i, k) = righe[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
    return a;
}

// Records progress and yields; sets the cancel flag at the given yield.
struct Osservatore {
    // The solver reads this flag through the pointer that controllo hands out. The counters below
    // record what it reported. annullaAlla = -1 never equals the count, which only rises from 1.
    std::uint8_t annulla = 0;
    std::vector<float> avanzamenti;
    long cessioni = 0;
    long annullaAlla = -1;
    std::function<void(float)> avanza = [this](float p) { avanzamenti.push_back(p); };
    std::function<void()> cedi = [this] {
        if (++cessioni == annullaAlla) annulla = 1;
    };
    // Returns pointers into this object, so the Osservatore must outlive the solve that uses them.
    ControlloCalcolo controllo() { return {&annulla, &avanza, &cedi}; }
};

TEST(Cholesky, twoByTwo) {
    MatriceProfilo a = densa({{4}, {2, 3}});
    std::vector<double> x{2, 1};
    Osservatore o;
    // Worked example: L00 = √4 = 2, L10 = 2/2 = 1, L11 = √(3 − 1) = √2. Forward: y = (2/2, (1 −
    // 1)/√2) = (1, 0). Back: x1 = 0, x0 = 1/2.
    ASSERT_EQ(risolviCholesky(a, x, o.controllo()), EsitoCalcolo::completato);
    EXPECT_EQ(a(0, 0), 2);
    EXPECT_EQ(a(1, 0), 1);
    EXPECT_NEAR(a(1, 1), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(x[0], 0.5, 1e-15);
    EXPECT_NEAR(x[1], 0, 1e-15);
    ASSERT_EQ(o.avanzamenti.size(), 1u);
    EXPECT_EQ(o.avanzamenti[0], 0.0f);
    // The count expects one yield for the single factor element plus two per node, one in each
    // substitution.
    EXPECT_EQ(o.cessioni, 1 + 2 + 2);
}

// A 1×1 matrix has no element below the diagonal, so no progress is reported, and x = 2/4.
TEST(Cholesky, oneNode) {
    MatriceProfilo a = densa({{4}});
    std::vector<double> x{2};
    Osservatore o;
    ASSERT_EQ(risolviCholesky(a, x, o.controllo()), EsitoCalcolo::completato);
    EXPECT_NEAR(x[0], 0.5, 1e-15);
    EXPECT_TRUE(o.avanzamenti.empty());
}

TEST(Cholesky, cancelledBeforeTheCallStopsAfterTheFirstElement) {
    MatriceProfilo a = densa({{4}, {2, 3}});
    std::vector<double> x{2, 1};
    Osservatore o;
    o.annulla = 1;
    // The flag is already set, yet the first off-diagonal element is still written (2/2 = 1). The
    // stop comes before any yield, any change to a(1,1) and any change to x.
    EXPECT_EQ(risolviCholesky(a, x, o.controllo()), EsitoCalcolo::annullato);
    EXPECT_EQ(x, (std::vector<double>{2, 1}));
    EXPECT_EQ(a(1, 0), 1); // the first off-diagonal element is computed
    EXPECT_EQ(a(1, 1), 3);
    EXPECT_EQ(o.cessioni, 0);
}

class Fallimento : public testing::TestWithParam<std::vector<std::vector<double>>> {};

TEST_P(Fallimento, aPivotThatIsNotPositiveEndsTheSolve) {
    MatriceProfilo a = densa(GetParam());
    std::vector<double> x(static_cast<std::size_t>(a.ordine()), 1.0);
    Osservatore o;
    EXPECT_EQ(risolviCholesky(a, x, o.controllo()), EsitoCalcolo::nonRisolvibile);
}

// Each case reaches a pivot that is not positive: 0, then 1 − 2² = −3, then −1. With NaN, 1 − NaN²
// stays NaN. In the last case √1e-300 = 1e-150, so L10 = 1e300/1e-150 overflows to infinity and 1
// − ∞ is negative.
INSTANTIATE_TEST_SUITE_P(Cholesky, Fallimento,
                         testing::Values(std::vector<std::vector<double>>{{0}, {0, 1}},
                                         std::vector<std::vector<double>>{{1}, {2, 1}},
                                         std::vector<std::vector<double>>{{-1}},
                                         std::vector<std::vector<double>>{
                                             {1}, {std::numeric_limits<double>::quiet_NaN(), 1}},
                                         std::vector<std::vector<double>>{{1e-300}, {1e300, 1}}));

// An assembled system of the corner (variant 1) or of a pillar grid of about 900 nodes.
struct Sistema {
    // The envelope-stored conductance matrix and the right-hand side, both copied from the engine
    // after assembly.
    MatriceProfilo A;
    std::vector<double> b;
};

Sistema angolo() {
    clsEF ef;
    preparaAngolo(ef, 1, stratiVariante1);
    // EXPECT, not ASSERT, because gtest's fatal assertions only compile in functions returning
    // void.
    EXPECT_TRUE(ef.assemblaPonte(geometriaAngolo(ef)));
    return {ef.matriceConduttanza(), ef.vettoreNodi()};
}

Sistema pilastro() {
    clsEF ef;
    // There are 10 + 10 + 9 = 29 cell columns and 29 cell rows, which gives 30 × 30 = 900 nodes.
    ef.ridimensiona(categoria::P, 2, 10, 10, 9, 0, 29, 0, 0, 0); // 30 × 30 nodes
    for (int j = 1; j <= ef.N(); ++j)
        ef.DeltaX(j) = 0.01 * (1 + j % 7);
    for (int i = 1; i <= ef.M(); ++i)
        ef.DeltaY(i) = 0.01 * (1 + i % 5);
    for (int k = 1; k <= ef.griglia().celle(); ++k)
        ef.lambda(k) = 0.04 + 0.1 * (k % 9);
    EXPECT_TRUE(ef.assemblaPonte(geometriaPilastro(ef)));
    return {ef.matriceConduttanza(), ef.vettoreNodi()};
}

class Inviluppo : public testing::TestWithParam<Sistema (*)()> {};

TEST_P(Inviluppo, factorAndSolutionAreBitIdenticalToTheDenseSolve) {
    Sistema s = GetParam()();
    MatriceProfilo d = s.A.comeDensa();
    std::vector<double> xs = s.b, xd = s.b;
    // The envelope must hold less than a tenth of the dense lower triangle's elements.
    ASSERT_LT(s.A.elementi() * 10, d.elementi()); // the envelope is much smaller
    Osservatore os, od;
    ASSERT_EQ(risolviCholesky(s.A, xs, os.controllo()), EsitoCalcolo::completato);
    ASSERT_EQ(risolviCholesky(d, xd, od.controllo()), EsitoCalcolo::completato);
    const int n = d.ordine();
    for (int i = 0; i < n; ++i) {
        // bit_cast compares exact bit patterns, so the test fails on any difference, even in the
        // last bit, in the solution or in any factor element, including those inside the dense
        // triangle but outside the envelope.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(xs[static_cast<std::size_t>(i)]),
                  std::bit_cast<std::uint64_t>(xd[static_cast<std::size_t>(i)]))
            << i;
        for (int k = 0; k <= i; ++k)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(s.A(i, k)),
                      std::bit_cast<std::uint64_t>(d.inferiore(i, k)))
                << i << "," << k;
    }
    // Progress: from 0, never down, to just under 100.
    for (const Osservatore* o : {&os, &od}) {
        ASSERT_FALSE(o->avanzamenti.empty());
        EXPECT_EQ(o->avanzamenti.front(), 0.0f);
        EXPECT_TRUE(std::is_sorted(o->avanzamenti.begin(), o->avanzamenti.end()));
        const double nn = static_cast<double>(n) * n;
        // The last reported value is 100·(n² − n − 2)/(n² − n − 1). For n = 2 this is 0, as in
        // twoByTwo; for n = 3 it is 80. It is computed in double and then cast, to match the float
        // exactly.
        EXPECT_EQ(o->avanzamenti.back(), static_cast<float>(100.0 * (nn - n - 2) / (nn - n - 1)));
    }
    // Only the dense solve is held to a count: one report per element below the diagonal,
    // n(n−1)/2.
    EXPECT_EQ(od.avanzamenti.size(), static_cast<std::size_t>(n) * (n - 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Sistemi, Inviluppo, testing::Values(&angolo, &pilastro));

TEST(Annulla, duringTheBackSubstitutionLeavesTheUpperNodesSolved) {
    Sistema completo = angolo();
    std::vector<double> soluzione = completo.b;
    Osservatore o;
    ASSERT_EQ(risolviCholesky(completo.A, soluzione, o.controllo()), EsitoCalcolo::completato);
    // The number of progress reports in a full solve, used to place the cancel yields past the
    // factorization.
    const long elementi = static_cast<long>(o.avanzamenti.size());
    const int n = completo.A.ordine();

    // Cancelled at the last yield of the forward substitution: only node n−1 is solved back.
    Sistema avanti = angolo();
    std::vector<double> y = avanti.b;
    Osservatore oy;
    oy.annullaAlla = elementi + n - 1;
    ASSERT_EQ(risolviCholesky(avanti.A, y, oy.controllo()), EsitoCalcolo::annullato);

    constexpr int risolti = 40;
    Sistema parziale = angolo();
    std::vector<double> x = parziale.b;
    Osservatore ox;
    // This is forty yields later than the count used for y. The loop then expects exactly nodes
    // n−40..n−1 to hold their final values and every lower node to still hold its
    // forward-substitution value.
    ox.annullaAlla = elementi + n + risolti - 1;
    ASSERT_EQ(risolviCholesky(parziale.A, x, ox.controllo()), EsitoCalcolo::annullato);
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (i >= n - risolti) {
            EXPECT_EQ(x[k], soluzione[k]) << i;
        } else {
            EXPECT_EQ(x[k], y[k]) << i; // as the forward substitution left it
        }
    }
    // Node n−41 must differ from the full solution. Otherwise the loop above could pass just
    // because the forward and final values happened to be equal.
    EXPECT_NE(x[static_cast<std::size_t>(n - risolti - 1)],
              soluzione[static_cast<std::size_t>(n - risolti - 1)]);
}

TEST(Annulla, aCancelledCornerKeepsThePreviousResultsAndAnEmptyField) {
    clsEF ef;
    preparaAngolo(ef, 1, stratiVariante1);
    ASSERT_EQ(ef.scriviMatC(), EsitoCalcolo::completato);
    const double Qi = ef.Qi(), PsiE = ef.PsiE();

    int passi = 0;
    // Cancels at the 1000th yield of the second calculation. The earlier results must survive it,
    // and the flux field must be left at zero.
    ef.cedi = [&] {
        if (++passi == 1000) ef.annulla = 1;
    };
    preparaAngolo(ef, 1, StratiAngolo{{}, {0.15, 0.04}, {0.25, 0.5}});
    EXPECT_EQ(ef.scriviMatC(), EsitoCalcolo::annullato);
    EXPECT_EQ(ef.esito(), EsitoCalcolo::annullato);
    EXPECT_EQ(passi, 1000);
    EXPECT_EQ(ef.Qi(), Qi);
    EXPECT_EQ(ef.PsiE(), PsiE);
    for (int i = 0; i <= 30; ++i)
        for (int j = 0; j <= 30; ++j)
            EXPECT_EQ(ef.Q(i, j), 0);
}

TEST(Annulla, theRunningEngineCannotBeResizedOrRestartedFromAYield) {
    clsEF ef;
    preparaAngolo(ef, 1, stratiVariante1);
    bool provato = false;
    // Runs its checks once only, at the first yield, while the solve is in progress. Both the
    // resize and the restart throw logic_error.
    ef.cedi = [&] {
        if (provato) return;
        provato = true;
        EXPECT_TRUE(ef.inCalcolo());
        EXPECT_THROW(ef.ridimensiona(categoria::C, 1, 3, 4, 3, 20, 0, 0, 0, 0), std::logic_error);
        EXPECT_THROW(ef.scriviMatC(), std::logic_error);
    };
    EXPECT_EQ(ef.scriviMatC(), EsitoCalcolo::completato);
    EXPECT_TRUE(provato);
    EXPECT_FALSE(ef.inCalcolo());
    // The rejected calls leave the running solve intact: it still completes with its usual heat
    // flow.
    EXPECT_NEAR(ef.Qi(), 20.2111, 5e-5);
}

// A pillar strip of 2 × 3 cells: 12 nodes, every step of its solve can be counted.
void strisciaPilastro(clsEF& ef) {
    // There are 3 × 2 cells, so 4 × 3 = 12 nodes.
    ef.ridimensiona(categoria::P, 1, 3, 0, 0, 0, 2, 0, 0, 0);
    for (int j = 1; j <= 3; ++j)
        ef.DeltaX(j) = 0.1 * j;
    for (int i = 1; i <= 2; ++i)
        ef.DeltaY(i) = 0.05 * i;
    for (int k = 1; k <= 6; ++k)
        ef.lambda(k) = 0.5 + 0.1 * k;
}

TEST(Annulla, isHeardAtEveryStepOfTheSolve) {
    clsEF completo;
    long passiTotali = 0;
    completo.cedi = [&] { ++passiTotali; };
    strisciaPilastro(completo);
    ASSERT_EQ(completo.scriviMatP(), EsitoCalcolo::completato);
    // There must be more yields than the 2 × 12 of the two substitutions alone.
    ASSERT_GT(passiTotali, 2 * 12);

    // A cancel during the yield after the last step finds the solve already complete.
    for (long k = 0; k < passiTotali; ++k) {
        clsEF ef;
        strisciaPilastro(ef);
        ASSERT_EQ(ef.scriviMatP(), EsitoCalcolo::completato);
        const double Qi = ef.Qi(), PsiI = ef.PsiI();
        // Re-sizing gives a second calculation on the same engine, whose earlier Qi and PsiI must
        // not change.
        strisciaPilastro(ef);
        long passi = 0;
        ef.annulla = k == 0 ? 1 : 0;
        ef.cedi = [&] {
            if (++passi == k) ef.annulla = 1;
        };
        EXPECT_EQ(ef.scriviMatP(), EsitoCalcolo::annullato) << k;
        EXPECT_EQ(passi, k) << "no step after the one that cancelled";
        EXPECT_EQ(ef.Qi(), Qi);
        EXPECT_EQ(ef.PsiI(), PsiI);
        EXPECT_EQ(ef.Q(1, 1), 0);
    }
}

TEST(Avanzamento, risesFromZeroToJustUnderAHundredDuringACalculation) {
    clsEF ef;
    std::vector<float> valori;
    long passi = 0;
    ef.avanzamento = [&](float p) { valori.push_back(p); };
    ef.cedi = [&] { ++passi; };
    preparaAngolo(ef, 1, stratiVariante1);
    ASSERT_EQ(ef.scriviMatC(), EsitoCalcolo::completato);
    const double n = ef.griglia().nodi();
    ASSERT_FALSE(valori.empty());
    EXPECT_EQ(valori.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(valori.begin(), valori.end()));
    EXPECT_LT(valori.back(), 100.0f);
    EXPECT_EQ(valori.back(), static_cast<float>(100.0 * (n * n - n - 2) / (n * n - n - 1)));
    // every element of the factor reports its progress before its step
    EXPECT_EQ(static_cast<double>(passi), static_cast<double>(valori.size()) + 2 * n);
}

TEST(Annulla, aSingularCornerEndsAsACancelWithItsOwnOutcome) {
    clsEF ef;
    preparaAngolo(ef, 1, stratiVariante1);
    ASSERT_EQ(ef.scriviMatC(), EsitoCalcolo::completato);
    const double Qi = ef.Qi();
    // With zero conductivities the system cannot be solved. The test expects nonRisolvibile, the
    // cancel flag left set, the earlier Qi kept, an empty field and a non-empty message for this
    // outcome.
    preparaAngolo(ef, 1, StratiAngolo{{}, {0.1, 0.0}, {0.2, 0.0}}); // nothing conducts
    EXPECT_EQ(ef.scriviMatC(), EsitoCalcolo::nonRisolvibile);
    EXPECT_EQ(ef.annulla, 1);
    EXPECT_EQ(ef.Qi(), Qi);
    EXPECT_EQ(ef.Q(1, 1), 0);
    EXPECT_STRNE(messaggioEsito(EsitoCalcolo::nonRisolvibile), "");
}

} // namespace
