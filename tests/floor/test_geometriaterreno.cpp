// The floor on the ground in the engine: the heat balance, the transmittance
// identity, a uniform field when nothing drives a flow, and the system the
// geometry gives node by node.

#include "pavimentoprova.h"

#include "bridges/floor/clsgf.h"
#include "bridges/floor/geometriaterreno.h"
#include "engine/clsef.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pavimentoProva;

namespace {

constexpr double Ti = 20, Te = -5; // °C

// Variant v with its input form's defaults, or a wall and floor of its own.
clsGF modello(int v, Parete p, double solaio = 0.2, double isoSol = 0.1) {
    clsGF m(v);
    riempi(m, p, solaio, isoSol);
    m.terra.setLambda(lTerra);
    m.elFin.setTi(Ti);
    m.elFin.setTe(Te);
    m.consegnaU();
    return m;
}

// A floor-on-ground grid of the given counts with sizes and conductivities of
// no pattern the geometry could lean on.
void grigliaQualsiasi(clsEF& ef, int v, int e, int p, int i, int t, int s) {
    const bool sopra = v >= 5;
    ef.ridimensiona(categoria::GF, v, e, p, i, 3, sopra ? 0 : t, s, sopra ? t : 0, 3);
    for (int j = 1; j <= ef.griglia().colonne(); ++j)
        ef.DeltaX(j) = 0.02 + 0.01 * (j % 5);
    for (int r = 1; r <= ef.griglia().righe(); ++r)
        ef.DeltaY(r) = 0.03 + 0.01 * (r % 4);
    for (int k = 1; k <= ef.griglia().celle(); ++k)
        ef.lambda(k) = 0.5 + 0.1 * (k % 7);
    ef.setTi(Ti);
    ef.setTe(Te);
}

struct Casi {
    const char* nome;
    int v;
    Parete parete;
    double solaio, isoSol;
};
const Casi casiModello[] = {
    {"GF1", 1, pareteIniziale(1), 0.2, 0.1},
    {"GF2", 2, pareteIniziale(2), 0.2, 0.1},
    {"GF3", 3, pareteIniziale(3), 0.2, 0.1},
    {"GF4", 4, pareteIniziale(4), 0.2, 0.1},
    {"GF5", 5, pareteIniziale(5), 0.2, 0.1},
    {"GF6", 6, pareteIniziale(6), 0.2, 0.1},
    {"GF7", 7, pareteIniziale(7), 0.2, 0.1},
    {"GF8", 8, pareteIniziale(8), 0.2, 0.1},
    {"thin slab, one slab row", 1, pareteIniziale(1), 0.02, 0.2},
    {"no slab band", 5, pareteIniziale(5), 0, 0},
    {"thin insulation, eleven wall columns", 3, {0.3, 0.01, 0}, 0.2, 0.1},
};

} // namespace

TEST(GeometriaTerreno, heatBalanceAndTransmittanceIdentity) {
    for (const Casi& c : casiModello) {
        clsGF m = modello(c.v, c.parete, c.solaio, c.isoSol);
        ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato) << c.nome;
        const clsEF& ef = m.elFin;
        EXPECT_GT(ef.Qi(), 0) << c.nome;
        // All the heat from the room leaves to the outside.
        EXPECT_NEAR(ef.Qe(), ef.Qi(), 1e-9 * ef.Qi()) << c.nome;
        EXPECT_NEAR(ef.QiSol(), ef.Qi() - ef.QiPar(), 1e-12) << c.nome;
        EXPECT_NEAR(ef.QeSol(), ef.Qe() - ef.QePar(), 1e-12) << c.nome;
        // PsiI − PsiE = U × the slab band's thickness: the outer face runs down to the ground
        // surface.
        EXPECT_NEAR(ef.PsiI() - ef.PsiE(), ef.U() * m.altezzaFasciaSolaio(), 1e-9) << c.nome;
        EXPECT_NEAR(m.altezzaFasciaSolaio(), c.solaio + (c.v >= 5 ? c.isoSol : 0), 1e-12) << c.nome;
        // The room's corner lies between the two airs.
        m.elFin.calcTsiMin();
        EXPECT_GT(ef.TsiProg(), Te);
        EXPECT_LT(ef.TsiProg(), Ti);
    }
}

TEST(GeometriaTerreno, uniformFieldWhenRoomAndOutsideAreEqual) {
    for (const Casi& c : casiModello) {
        clsGF m = modello(c.v, c.parete, c.solaio, c.isoSol);
        m.elFin.setTi(12.5);
        m.elFin.setTe(12.5);
        ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato) << c.nome;
        const clsEF& ef = m.elFin;
        for (int p = 0; p < ef.griglia().nodi(); ++p)
            ASSERT_NEAR(ef.tempNodi(p), 12.5, 1e-9) << c.nome << " node " << p;
        EXPECT_NEAR(ef.Qi(), 0, 1e-9) << c.nome;
        EXPECT_TRUE(std::isnan(ef.PsiI())) << c.nome;
        for (int r = 1; r <= ef.griglia().righe(); ++r)
            for (int j = 1; j <= ef.griglia().colonne(); ++j)
                ASSERT_NEAR(ef.Q(r, j), 0, 1e-8) << c.nome;
    }
}

// Every node's row: symmetric, its entries adding up to Σ h·ℓ/2 over its
// convective edges and its load to that sum times its air's temperature.
// The outside face holds the ground surface's N + 1 nodes and the M1 + M2
// above them, the room face the floor top's N2 + 1 and the M2 above them.
TEST(GeometriaTerreno, everyRowBalancesItsSurfaces) {
    struct Conteggi {
        int v, e, p, i, t, s;
    };
    const Conteggi casi[] = {{1, 0, 3, 7, 3, 7},
                             {6, 3, 4, 3, 3, 7},
                             {2, 0, 1, 0, 2, 1}, // a wall of one column, a slab of one row
                             {5, 2, 2, 2, 0, 0},
                             {3, 4, 2, 0, 5, 1}}; // no slab band
    for (const Conteggi& c : casi) {
        clsEF ef;
        grigliaQualsiasi(ef, c.v, c.e, c.p, c.i, c.t, c.s);
        ASSERT_TRUE(ef.assemblaPonte(geometriaTerreno(ef))) << c.v;
        const int n = ef.griglia().nodi();
        int esterni = 0, interni = 0;
        for (int p = 0; p < n; ++p) {
            double somma = 0;
            for (int q = 0; q < n; ++q) {
                EXPECT_EQ(ef.matCond(p, q), ef.matCond(q, p));
                somma += ef.matCond(p, q);
            }
            const double carico = ef.tempNodi(p);
            if (std::abs(somma) < 1e-10) {
                EXPECT_EQ(carico, 0) << p;
            } else if (std::abs(carico - Te * somma) < 1e-9) {
                ++esterni;
            } else {
                EXPECT_NEAR(carico, Ti * somma, 1e-9) << p;
                ++interni;
            }
        }
        EXPECT_EQ(esterni, ef.N() + 1 + ef.M1() + ef.M2()) << c.v;
        EXPECT_EQ(interni, ef.N2() + 1 + ef.M2()) << c.v;
    }
}

// The loads and neighbours the geometry gives its named nodes.
TEST(GeometriaTerreno, namedNodes) {
    clsEF ef;
    grigliaQualsiasi(ef, 1, 0, 3, 7, 3, 7);
    ASSERT_TRUE(ef.assemblaPonte(geometriaTerreno(ef)));
    const Griglia& g = ef.griglia();
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1(), NC = N + N1 + N2;
    const int NR = M + M1 + ef.M2();
    const double he = ef.he(), hi = ef.hi();
    auto carico = [&](int i, int j) { return ef.tempNodi(g.nodo(i, j)); };
    EXPECT_NEAR(carico(M, 0), he * Te * ef.DeltaX(1) / 2, 1e-12);
    EXPECT_NEAR(carico(M, 1), he * Te * (ef.DeltaX(1) + ef.DeltaX(2)) / 2, 1e-12);
    EXPECT_NEAR(carico(M, N), he * Te * (ef.DeltaX(N) + ef.DeltaY(M + 1)) / 2, 1e-12);
    EXPECT_NEAR(carico(M + 2, N), he * Te * (ef.DeltaY(M + 2) + ef.DeltaY(M + 3)) / 2, 1e-12);
    EXPECT_NEAR(carico(NR, N), he * Te * ef.DeltaY(NR) / 2, 1e-12);
    EXPECT_NEAR(carico(M + M1, NC), hi * Ti * ef.DeltaX(NC) / 2, 1e-12);
    EXPECT_NEAR(carico(M + M1, N + N1),
                hi * Ti * (ef.DeltaX(N + N1 + 1) + ef.DeltaY(M + M1 + 1)) / 2, 1e-12);
    EXPECT_NEAR(carico(NR, N + N1), hi * Ti * ef.DeltaY(NR) / 2, 1e-12);
    EXPECT_EQ(carico(0, 5), 0);           // the bottom cut
    EXPECT_EQ(carico(M - 1, N), 0);       // the wall's outer face continued into the ground
    EXPECT_EQ(carico(M + M1 - 1, NC), 0); // the far inside cut
    // Node (M, N) has seven neighbours: no cell lies outside the slab's edge.
    int vicini = 0;
    for (int q = 0; q < g.nodi(); ++q)
        vicini += q != g.nodo(M, N) && ef.matCond(g.nodo(M, N), q) != 0;
    EXPECT_EQ(vicini, 7);
    // The room's corner of floor top and wall.
    EXPECT_EQ(g.nodo(M + M1, N + N1), (NC + 1) * (M + 1) + (N1 + N2 + 1) * (M1 - 1) + N1);
}
