// The floor-on-ground model: section U values, cell counts, the grid it sizes
// and the layer of every region of it, variant by variant.

#include "pavimentoprova.h"

#include "bridges/floor/clsgf.h"

#include <gtest/gtest.h>

using namespace pavimentoProva;

namespace {

// With the soil of the input form's default.
clsGF modello(int v, Parete p, double solaio = 0.2, double isoSol = 0.1) {
    clsGF m = conIniziali<clsGF>(v, p, solaio, isoSol);
    m.terra.setLambda(2);
    return m;
}

} // namespace

TEST(clsGF, variantOneDefaults) {
    clsGF m = modello(1, pareteIniziale(1));
    EXPECT_NEAR(m.spessParete(), 0.3, 1e-12);
    EXPECT_NEAR(m.spessSolaio(), 0.3, 1e-12);
    EXPECT_NEAR(m.U(), 1 / (0.17 + 0.25 + 2.5), 1e-12);
    EXPECT_NEAR(m.Usol(), 1 / (0.04 + 0.1 + 0.2 / 1.4 + 2.5), 1e-12);
    EXPECT_EQ(quattroDecimali(m.U()), "0.3425");
    EXPECT_EQ(quattroDecimali(m.Usol()), "0.3593");
    EXPECT_NEAR(m.muroTerra.spess(), 0.2, 1e-15); // it continues the masonry
    m.preparaGriglia();
    EXPECT_EQ(m.muroInt.nX, 7); // from 6.67
    EXPECT_EQ(m.isoPar.nX, 3);
    EXPECT_EQ(m.solaio.nY, 7);
    EXPECT_EQ(m.isoSol.nY, 3);
    const clsEF& ef = m.elFin;
    EXPECT_EQ(ef.bande(), (Bande{10, 10, 10, 0, 13, 7, 10}));
    EXPECT_EQ(ef.griglia().nodi(), 691);
    EXPECT_EQ(ef.griglia().celle(), 630);
    EXPECT_EQ(nodoAngoloStanza(ef), 570);
    EXPECT_NEAR(ef.DeltaX(11), 0.1 / 3, 1e-15);
    EXPECT_NEAR(ef.DeltaX(14), 0.2 / 7, 1e-15);
    EXPECT_NEAR(ef.DeltaY(11), 0.1 / 3, 1e-15); // floor insulation under the slab
    EXPECT_NEAR(ef.DeltaY(14), 0.2 / 7, 1e-15);
}

TEST(clsGF, gridsOfTheOtherCases) {
    struct Caso {
        const char* nome;
        int v;
        Parete p;
        double solaio, isoSol;
        Bande bande;
        int nodi, celle;
    };
    const Caso casi[] = {
        {"variant 5", 5, {0, 0.1, 0.2}, 0.2, 0.1, {10, 10, 10, 0, 10, 10, 10}, 661, 600},
        {"thin insulation", 1, {0, 0.01, 0.3}, 0.2, 0.1, {10, 11, 10, 0, 13, 7, 10}, 722, 660},
        {"no floor insulation", 1, {0, 0.1, 0.2}, 0.2, 0, {10, 10, 10, 0, 10, 10, 10}, 661, 600},
        {"halves to even", 2, {0.25, 0.5, 0.25}, 0.2, 0.1, {10, 10, 10, 0, 13, 7, 10}, 691, 630},
        {"light structure", 8, {0, 0.3, 0}, 0.2, 0.1, {10, 10, 10, 0, 10, 10, 10}, 661, 600},
        {"no slab band", 5, {0, 0.1, 0.2}, 0, 0, {10, 10, 10, 0, 10, 0, 10}, 451, 400},
    };
    for (const Caso& c : casi) {
        clsGF m = modello(c.v, c.p, c.solaio, c.isoSol);
        m.preparaGriglia();
        EXPECT_EQ(m.elFin.bande(), c.bande) << c.nome;
        EXPECT_EQ(m.elFin.griglia().nodi(), c.nodi) << c.nome;
        EXPECT_EQ(m.elFin.griglia().celle(), c.celle) << c.nome;
        EXPECT_EQ(nodoAngoloStanza(m.elFin),
                  m.elFin.griglia().nodo(c.bande.M + c.bande.M1, 10 + c.bande.N1))
            << c.nome;
    }
}

TEST(clsGF, cellCountsAcrossTheWallAndThroughTheFloor) {
    struct Caso {
        int v;
        Parete p;
        double solaio, isoSol;
        int est, iso, inter, sol, isoS;
    };
    const Caso casi[] = {
        {1, {0, 0.1, 0.2}, 0.2, 0.1, 0, 3, 7, 7, 3},
        {1, {0, 0.01, 0.3}, 0.2, 0.1, 0, 1, 10, 7, 3},   // the insulation raised to one column
        {2, {0.25, 0.5, 0.25}, 0.2, 0.1, 2, 6, 2, 7, 3}, // 2.5 goes to 2
        {3, {0.35, 0.65, 0}, 0.2, 0.1, 4, 6, 0, 7, 3},   // 3.5 goes to 4
        {1, {0, 0.1, 0.2}, 0.2, 0, 0, 3, 7, 10, 0},      // no floor insulation: ten slab rows
        {1, {0, 0.1, 0.2}, 0.02, 0.2, 0, 3, 7, 1, 9},
        {4, {0, 0.3, 0}, 0.2, 0.1, 0, 10, 0, 7, 3},
    };
    for (const Caso& c : casi) {
        clsGF m = modello(c.v, c.p, c.solaio, c.isoSol);
        m.calcDelta();
        EXPECT_EQ(m.muroEst.nX, c.est);
        EXPECT_EQ(m.isoPar.nX, c.iso);
        EXPECT_EQ(m.muroInt.nX, c.inter);
        EXPECT_EQ(m.solaio.nY, c.sol);
        EXPECT_EQ(m.isoSol.nY, c.isoS);
        for (const clsMat* l : {&m.muroEst, &m.isoPar, &m.muroInt})
            if (l->nX > 0) {
                EXPECT_NEAR(l->DeltaX * l->nX, l->spess(), 1e-14);
            }
        for (const clsMat* l : {&m.solaio, &m.isoSol})
            if (l->nY > 0) {
                EXPECT_NEAR(l->DeltaY * l->nY, l->spess(), 1e-14);
            }
    }
    // The thin insulation: all ten inner-leaf columns have the inner leaf's width.
    clsGF m = modello(1, {0, 0.01, 0.3});
    m.preparaGriglia();
    for (int k = 12; k <= 21; ++k)
        EXPECT_NEAR(m.elFin.DeltaX(k), 0.03, 1e-15);
}

TEST(clsGF, sectionUValues) {
    EXPECT_EQ(quattroDecimali(modello(4, {0, 0.3, 0}).U()), "0.3745");
    EXPECT_EQ(quattroDecimali(modello(8, {0, 0.3, 0}).U()), "0.3745");
    EXPECT_NEAR(modello(2, {0.1, 0.1, 0.1}).U(), 1 / (0.17 + 0.125 + 2.5 + 0.125), 1e-12);
    // A layer without conductivity adds no resistance.
    clsGF m = modello(1, {0, 0.1, 0.2});
    m.isoPar.setLambda(0);
    m.calcU();
    EXPECT_NEAR(m.U(), 1 / (0.17 + 0.25), 1e-12);
    // The wall below ground continues the part of the wall of its variant.
    EXPECT_NEAR(modello(2, {0.1, 0.1, 0.1}).muroTerra.spess(), 0.3, 1e-15);
    EXPECT_NEAR(modello(3, {0.2, 0.1, 0}).muroTerra.spess(), 0.2, 1e-15);
    EXPECT_NEAR(modello(4, {0, 0.3, 0}).muroTerra.spess(), 0.3, 1e-15);
}

TEST(clsGF, gradedCellsAddUpToOneMetre) {
    double somma = 0;
    for (int k = 0; k < 10; ++k)
        somma += clsGF::misura(k);
    EXPECT_NEAR(somma, 1.0, 1e-14);
    EXPECT_NEAR(clsGF::misura(0), 1.0 / 30, 1e-15);
    EXPECT_NEAR(clsGF::misura(9), 5.0 / 30, 1e-15);
    clsGF m = modello(1, pareteIniziale(1));
    m.preparaGriglia();
    const clsEF& ef = m.elFin;
    EXPECT_NEAR(ef.DeltaX(10), 1.0 / 30, 1e-15); // finest at the wall, outside and inside
    EXPECT_NEAR(ef.DeltaX(21), 1.0 / 30, 1e-15);
    EXPECT_NEAR(ef.DeltaY(10), 1.0 / 30, 1e-15); // finest under the floor
    EXPECT_NEAR(ef.DeltaY(21), 1.0 / 30, 1e-15); // finest above it
    EXPECT_NEAR(ef.DeltaX(1), 5.0 / 30, 1e-15);
    EXPECT_NEAR(ef.DeltaY(30), 5.0 / 30, 1e-15);
}

// One cell of every region and variant, with the layers of the input form's
// defaults (columns: 1-10 outside, 11-20 the wall, 21-30 inside; rows 1-10
// deep soil, then in 1-4 three floor-insulation and seven slab rows, in 5-8
// seven slab and three floor-insulation rows, then ten wall rows).
TEST(clsGF, layerOfEveryRegion) {
    using L = clsMat clsPavimento::*;
    const L est = &clsGF::muroEst, iso = &clsGF::isoPar, inter = &clsGF::muroInt,
            sol = &clsGF::solaio, isoS = &clsGF::isoSol, mt = &clsGF::muroTerra;
    struct Sonda {
        int v, riga, colonna;
        L strato; // nullptr: the soil
    };
    const Sonda sonde[] = {
        // insulation outside: wall columns 11-13 insulation, 14-20 masonry
        {1, 1, 1, nullptr},
        {1, 5, 12, nullptr},
        {1, 5, 15, mt},
        {1, 5, 25, nullptr},
        {1, 12, 5, nullptr},
        {1, 12, 12, nullptr},
        {1, 12, 15, mt},
        {1, 12, 25, isoS},
        {1, 15, 12, iso},
        {1, 15, 15, sol},
        {1, 15, 25, sol},
        {1, 25, 12, iso},
        {1, 25, 15, inter},
        // cavity wall: 11-13 outer leaf, 14-17 insulation, 18-20 inner leaf
        {2, 5, 12, mt},
        {2, 5, 15, mt},
        {2, 5, 19, mt},
        {2, 12, 12, mt},
        {2, 12, 15, mt},
        {2, 12, 19, mt},
        {2, 12, 25, isoS},
        {2, 15, 12, sol},
        {2, 25, 12, est},
        {2, 25, 15, iso},
        {2, 25, 19, inter},
        // insulation inside: 11-17 masonry, 18-20 insulation
        {3, 5, 12, mt},
        {3, 5, 19, nullptr},
        {3, 12, 12, mt},
        {3, 12, 19, isoS},
        {3, 12, 5, nullptr},
        {3, 15, 19, sol},
        {3, 25, 12, est},
        {3, 25, 19, iso},
        // light structure
        {4, 5, 15, mt},
        {4, 12, 15, mt},
        {4, 12, 25, isoS},
        {4, 15, 15, sol},
        {4, 25, 15, iso},
        // floor insulation on top of the slab
        {5, 5, 12, nullptr},
        {5, 5, 15, mt},
        {5, 12, 12, iso},
        {5, 12, 15, sol},
        {5, 12, 25, sol},
        {5, 19, 12, iso},
        {5, 19, 15, inter},
        {5, 19, 25, isoS},
        {5, 25, 15, inter},
        {6, 5, 12, mt},
        {6, 5, 15, mt},
        {6, 12, 12, sol},
        {6, 19, 12, est},
        {6, 19, 15, iso},
        {6, 19, 19, inter},
        {6, 19, 25, isoS},
        {7, 5, 19, nullptr},
        {7, 12, 19, sol},
        {7, 19, 12, est},
        {7, 19, 19, iso},
        {7, 19, 25, isoS},
        {7, 1, 25, nullptr},
        {8, 5, 15, mt},
        {8, 12, 15, sol},
        {8, 19, 15, iso},
        {8, 19, 25, isoS},
        {8, 25, 15, iso},
    };
    for (const Sonda& s : sonde) {
        clsGF m(s.v);
        riempi(m, pareteIniziale(s.v));
        m.terra.setLambda(lTerra);
        m.preparaGriglia();
        const clsMat& atteso = s.strato ? m.*(s.strato) : m.terra;
        EXPECT_EQ(&m.materiale(s.riga, s.colonna), &atteso)
            << "GF" << s.v << " " << s.riga << "," << s.colonna;
        const int cella = m.elFin.griglia().cella(s.riga, s.colonna);
        ASSERT_GT(cella, 0) << s.riga << "," << s.colonna;
        EXPECT_EQ(m.elFin.lambda(cella), atteso.lambda())
            << "GF" << s.v << " " << s.riga << "," << s.colonna;
    }
}

TEST(clsGF, reportRowsFollowTheWallOfTheVariant) {
    struct Caso {
        int v;
        std::vector<QString> etichette;
    };
    const Caso casi[] = {
        {1, {"1 - Solaio", "2 - Isolante solaio ", "3 - Muratura", "4 - Isolante parete "}},
        {6,
         {"1 - Solaio", "2 - Isolante solaio ", "3 - Muratura interna", "4 - Isolante parete ",
          "5 - Muratura esterna"}},
        {3, {"1 - Solaio", "2 - Isolante solaio ", "3 - Muratura", "4 - Isolante parete "}},
        {8, {"1 - Solaio", "2 - Isolante solaio ", "3 - Struttura leggera"}},
    };
    for (const Caso& c : casi) {
        clsGF m = modello(c.v, pareteIniziale(c.v));
        const auto righe = m.righeRelazione();
        ASSERT_EQ(righe.size(), c.etichette.size());
        for (std::size_t k = 0; k < righe.size(); ++k)
            EXPECT_EQ(righe[k].etichetta, c.etichette[k]);
    }
    // Variant 3's masonry is the outer leaf.
    clsGF m = modello(3, pareteIniziale(3));
    EXPECT_EQ(m.righeRelazione()[2].spess, 0.2);
    EXPECT_EQ(m.righeRelazione()[2].lambda, 0.8);
}
