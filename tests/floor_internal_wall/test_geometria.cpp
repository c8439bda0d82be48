// The half-model geometry of the intermediate floor and the internal wall:
// the identities every variant's solution must satisfy, and the smallest grid
// assembled by hand.

#include "tests/floor_internal_wall/modelli.h"

#include "bridges/floor_internal_wall/geometriasolaio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace provaSolaio;

namespace {

class OgniVariante : public testing::TestWithParam<Variante> {
protected:
    std::unique_ptr<MezzoModello> m = modello(GetParam().categoria, GetParam().variante);
    clsEF& ef = m->elFin;
    // Sum of the row heights da … a, m.
    double altezze(int da, int a) const {
        double s = 0;
        for (int k = da; k <= a; ++k)
            s += ef.DeltaY(k);
        return s;
    }
};

std::string nome(const testing::TestParamInfo<Variante>& p) {
    return (p.param.categoria == categoria::IF ? "IF" : "IW") + std::to_string(p.param.variante);
}

TEST_P(OgniVariante, balanceAndTransmittanceIdentity) {
    ef.setU(m->U());
    ASSERT_EQ(m->calcTemp(), EsitoCalcolo::completato);
    const double dT = ef.Ti() - ef.Te();
    // What enters from the room leaves to the outside.
    EXPECT_NEAR(ef.Qi(), ef.Qe(), 1e-9 * std::abs(ef.Qi()));
    EXPECT_NEAR(ef.QiPar() + ef.QiSol(), ef.Qi(), 1e-12);
    EXPECT_NEAR(ef.QePar() + ef.QeSol(), ef.Qe(), 1e-12);
    // PsiI − PsiE = 2·U·L_oe: the outer face's extra length is the half slab
    // (with its insulation in IF 6 and 8).
    const int M = ef.M(), M1 = ef.M1();
    double Loe = m->solaio.spess();
    if (const auto* f = dynamic_cast<const clsF*>(m.get());
        f && (f->variante() == 6 || f->variante() == 8))
        Loe += f->isoSol.spess();
    EXPECT_NEAR(altezze(M + 1, M + M1), Loe, 1e-12);
    EXPECT_NEAR(ef.PsiI() - ef.PsiE(), 2 * m->U() * Loe, 1e-9);
    // Each by its own definition, the flows doubled for the half model.
    EXPECT_NEAR(ef.PsiI(), ef.Qi() / dT - 2 * m->U() * altezze(1, M), 1e-12);
    EXPECT_NEAR(ef.PsiE(), ef.Qe() / dT - 2 * m->U() * altezze(1, M + M1), 1e-12);
    // Temperatures lie between the two airs; the surface check reads the coldest node of the
    // wall's inner face and the slab's (internal wall's) face.
    for (int p = 0; p < ef.griglia().nodi(); ++p) {
        EXPECT_LT(ef.tempNodi(p), ef.Ti());
        EXPECT_GT(ef.tempNodi(p), ef.Te());
    }
    ef.setUR(0.65);
    double freddo = ef.tempNodi(ef.griglia().nodo(M, ef.N()));
    for (int r = 0; r <= M; ++r)
        freddo = std::min(freddo, ef.tempNodi(ef.griglia().nodo(r, ef.N())));
    for (int c = ef.N(); c <= ef.N() + ef.N1(); ++c)
        freddo = std::min(freddo, ef.tempNodi(ef.griglia().nodo(M, c)));
    EXPECT_EQ(ef.TsiProg(), freddo);
    EXPECT_EQ(ef.griglia().nodo(M, ef.N()), M * (ef.N() + 1) + ef.N());
}

TEST_P(OgniVariante, uniformFieldWhenBothAirsAgree) {
    ef.setTi(12.5);
    ef.setTe(12.5);
    ASSERT_EQ(m->calcTemp(), EsitoCalcolo::completato);
    for (int p = 0; p < ef.griglia().nodi(); ++p)
        EXPECT_NEAR(ef.tempNodi(p), 12.5, 1e-9);
    EXPECT_NEAR(ef.Qi(), 0, 1e-9);
    EXPECT_TRUE(std::isnan(ef.PsiI()));
}

TEST_P(OgniVariante, symmetricSystemWhoseRowsHoldForAUniformField) {
    m->preparaGriglia();
    ef.setTi(7);
    ef.setTe(7);
    ASSERT_TRUE(ef.assemblaPonte(geometriaSolaio(ef)));
    const int n = ef.griglia().nodi();
    for (int p = 0; p < n; ++p) {
        double somma = 0;
        for (int q = 0; q < n; ++q) {
            EXPECT_EQ(ef.matCond(p, q), ef.matCond(q, p));
            somma += ef.matCond(p, q);
        }
        EXPECT_NEAR(somma * 7, ef.tempNodi(p), 1e-9) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(SolaioParete, OgniVariante, testing::ValuesIn(tutteLeVarianti()), nome);

// N = N1 = M = M1 = 1: eight nodes, one wall cell and two slab cells.
TEST(UnaCella, matrixAndLoadsAreTheHandAssembly) {
    constexpr double a1 = 0.3, a2 = 0.2, b1 = 0.4,
                     b2 = 0.05; // m: widths of columns 1, 2; heights of rows 1, 2
    constexpr double l1 = 0.7, l2 = 1.3, l3 = 2.1; // W/mK: wall cell, slab cells
    for (int categoriaPonte : {categoria::IF, categoria::IW}) {
        clsEF ef;
        ef.setTi(21);
        ef.setTe(-3);
        ef.ridimensiona(categoriaPonte, 2, 1, 0, 0, 1, 1, 1, 0, 0);
        ASSERT_EQ(ef.griglia().nodi(), 8);
        ASSERT_EQ(ef.griglia().celle(), 3);
        ef.DeltaX(1) = a1;
        ef.DeltaX(2) = a2;
        ef.DeltaY(1) = b1;
        ef.DeltaY(2) = b2;
        ef.lambda(1) = l1; // wall cell (1, 1)
        ef.lambda(2) = l2; // slab cell (2, 1)
        ef.lambda(3) = l3; // slab cell (2, 2)
        ASSERT_TRUE(ef.assemblaPonte(geometriaSolaio(ef)));

        // Nodes: wall row 0 → 0, 1; slab rows 1, 2 → 2, 3, 4 and 5, 6, 7.
        std::array<std::array<double, 8>, 8> K{};
        std::array<double, 8> F{};
        const auto cella = [&](std::array<int, 4> n, double a, double b,
                               double l) { // n00 n01 n10 n11
            const double d = l * (a / b + b / a) / 3, r = l * (a / (2 * b) - b / a) / 3,
                         c = l * (b / (2 * a) - a / b) / 3, o = -l * (a / b + b / a) / 6;
            for (int p : n)
                K[p][p] += d;
            for (auto [p, q, v] : {std::tuple{n[0], n[1], r},
                                   {n[2], n[3], r},
                                   {n[0], n[2], c},
                                   {n[1], n[3], c},
                                   {n[0], n[3], o},
                                   {n[1], n[2], o}}) {
                K[p][q] += v;
                K[q][p] += v;
            }
        };
        cella({0, 1, 2, 3}, a1, b1, l1);
        cella({2, 3, 5, 6}, a1, b2, l2);
        cella({3, 4, 6, 7}, a2, b2, l3);
        const auto lato = [&](int p, int q, double L, double h, double theta) {
            K[p][p] += h * L / 3;
            K[q][q] += h * L / 3;
            K[p][q] += h * L / 6;
            K[q][p] += h * L / 6;
            F[p] += h * theta * L / 2;
            F[q] += h * theta * L / 2;
        };
        lato(0, 2, b1, ef.he(), -3); // outer face
        lato(2, 5, b2, ef.he(), -3);
        lato(1, 3, b1, ef.hi(), 21); // wall inner face
        lato(3, 4, a2, ef.hi(), 21); // slab face toward the room
        for (int p = 0; p < 8; ++p) {
            for (int q = 0; q < 8; ++q)
                EXPECT_NEAR(ef.matCond(p, q), K[p][q], 1e-12) << p << "," << q;
            EXPECT_NEAR(ef.tempNodi(p), F[p], 1e-12) << p;
        }
        // The room-side corner (node 3) has three cells and both room edges.
        EXPECT_NEAR(ef.tempNodi(3), ef.hi() * 21 * (b1 + a2) / 2, 1e-12);
    }
}

// The writer serves only the two categories it describes.
TEST(UnaCella, refusedOnAnotherCategorysGrid) {
    clsEF ef;
    ef.ridimensiona(categoria::P, 1, 1, 0, 0, 0, 1, 0, 0, 0);
    ef.DeltaX(1) = ef.DeltaY(1) = ef.lambda(1) = 1;
    EXPECT_EQ(ef.scriviMatF(), EsitoCalcolo::geometriaNonValida);
}

} // namespace
