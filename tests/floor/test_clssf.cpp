// The floor-over-unheated-space model: section U values, cell counts, the
// grid it sizes and the layer of every region of it, variant by variant.

#include "tests/floor/pavimentoprova.h"

#include "bridges/floor/clssf.h"

#include <gtest/gtest.h>

using namespace pavimentoProva;

namespace {

clsSF modello(int v, Parete p, double solaio = 0.2, double isoSol = 0.1) {
    return conIniziali<clsSF>(v, p, solaio, isoSol);
}

} // namespace

TEST(clsSF, variantNineDefaults) {
    clsSF m = modello(9, pareteIniziale(9));
    EXPECT_EQ(quattroDecimali(m.U()), "0.3425");
    EXPECT_EQ(quattroDecimali(m.Usol()), "0.3593");
    EXPECT_NEAR(m.Ut(), 1 / (0.17 + 0.25), 1e-12); // 2.381
    EXPECT_NEAR(m.muroTerra.spess(), 0.2, 1e-15);
    m.preparaGriglia();
    EXPECT_EQ(m.muroEst.nX, 0);
    EXPECT_EQ(m.isoPar.nX, 3);
    EXPECT_EQ(m.muroInt.nX, 7);
    EXPECT_EQ(m.solaio.nY, 7);
    EXPECT_EQ(m.isoSol.nY, 3);
    const clsEF& ef = m.elFin;
    EXPECT_EQ(ef.bande(), (Bande{3, 7, 0, 20, 20, 3, 7}));
    EXPECT_EQ(ef.griglia().nodi(), 712);
    EXPECT_EQ(ef.griglia().celle(), 631);
    EXPECT_EQ(nodoAngoloStanza(ef), 471);
    EXPECT_NEAR(m.altezzaFasciaSolaio(), 0.2, 1e-12);
}

TEST(clsSF, gridsOfTheOtherCases) {
    struct Caso {
        const char* nome;
        int v;
        Parete p;
        double solaio, isoSol;
        Bande bande;
        int nodi, celle;
    };
    const Caso casi[] = {
        {"variant 13", 13, {0, 0.1, 0.2}, 0.2, 0.1, {3, 7, 0, 20, 20, 0, 10}, 721, 640},
        {"variant 10", 10, {0.1, 0.1, 0.1}, 0.2, 0.1, {0, 10, 0, 20, 20, 3, 7}, 781, 700},
        {"variant 11", 11, {0.2, 0.1, 0}, 0.2, 0.1, {0, 7, 3, 20, 20, 3, 7}, 721, 640},
        {"no floor insulation", 9, {0, 0.1, 0.2}, 0.2, 0, {3, 7, 0, 20, 20, 0, 10}, 721, 640},
        {"one row under the slab", 9, {0, 0.1, 0.2}, 0.2, 0.03, {3, 7, 0, 20, 20, 1, 9}, 718, 637},
        {"largest grid", 10, {0.01, 0.03, 0.96}, 0.3, 0.01, {0, 12, 0, 20, 20, 1, 10}, 916, 832},
    };
    for (const Caso& c : casi) {
        clsSF m = modello(c.v, c.p, c.solaio, c.isoSol);
        m.preparaGriglia();
        EXPECT_EQ(m.elFin.bande(), c.bande) << c.nome;
        EXPECT_EQ(m.elFin.griglia().nodi(), c.nodi) << c.nome;
        EXPECT_EQ(m.elFin.griglia().celle(), c.celle) << c.nome;
    }
}

TEST(clsSF, sectionUValues) {
    const clsSF dieci = modello(10, pareteIniziale(10));
    EXPECT_EQ(quattroDecimali(dieci.Ut()), "1.8349"); // 0.3 m of lower wall
    EXPECT_NEAR(dieci.muroTerra.spess(), 0.3, 1e-15);
    EXPECT_EQ(quattroDecimali(modello(12, {0, 0.3, 0}).U()), "0.3745");
    EXPECT_EQ(quattroDecimali(modello(16, {0, 0.3, 0}).U()), "0.3745");
    EXPECT_NEAR(modello(11, {0.2, 0.1, 0}).muroTerra.spess(), 0.2, 1e-15); // the outer leaf
    // The lower wall of the light structure has its thickness and its own conductivity.
    EXPECT_NEAR(modello(16, {0, 0.3, 0}).Ut(), 1 / (0.17 + 0.3 / 0.8), 1e-12);
    // The floor with 0.1 m²K/W on the room side.
    EXPECT_NEAR(dieci.Usol(), 1 / (0.04 + 0.1 + 0.2 / 1.4 + 0.1 / 0.04), 1e-12);
}

TEST(clsSF, gradedCellsAddUpToOneMetre) {
    double somma = 0;
    for (int k = 0; k < 20; ++k) {
        EXPECT_NEAR(clsSF::misura(k), 1.0 / 60 + k * 4.0 / (60 * 19), 1e-15);
        somma += clsSF::misura(k);
    }
    EXPECT_NEAR(somma, 1.0, 1e-14);
    clsSF m = modello(9, pareteIniziale(9));
    m.preparaGriglia();
    const clsEF& ef = m.elFin;
    EXPECT_NEAR(ef.DeltaX(11), 1.0 / 60, 1e-15); // the floor's strip, finest at the wall
    EXPECT_NEAR(ef.DeltaX(30), 5.0 / 60, 1e-15);
    EXPECT_NEAR(ef.DeltaY(20), 1.0 / 60, 1e-15); // the lower wall, finest under the floor
    EXPECT_NEAR(ef.DeltaY(1), 5.0 / 60, 1e-15);
    EXPECT_NEAR(ef.DeltaY(31), 1.0 / 60, 1e-15); // the upper wall, finest above it
    EXPECT_NEAR(ef.DeltaY(50), 5.0 / 60, 1e-15);
    EXPECT_NEAR(ef.DeltaX(1), 0.1 / 3, 1e-15);  // the outside insulation
    EXPECT_NEAR(ef.DeltaY(21), 0.1 / 3, 1e-15); // the floor insulation under the slab
    EXPECT_NEAR(ef.DeltaY(24), 0.2 / 7, 1e-15); // the slab
}

// One cell of every region and variant with the input form's defaults (rows
// 1-20 the lower wall, then in 9-12 three floor-insulation and seven slab
// rows, in 13-16 seven slab and three insulation rows, then 20 wall rows).
TEST(clsSF, layerOfEveryRegion) {
    using L = clsMat clsPavimento::*;
    const L est = &clsSF::muroEst, iso = &clsSF::isoPar, inter = &clsSF::muroInt,
            sol = &clsSF::solaio, isoS = &clsSF::isoSol, mt = &clsSF::muroTerra;
    struct Sonda {
        int v, riga, colonna;
        L strato;
    };
    const Sonda sonde[] = {
        // outside insulation (columns 1-3), masonry 4-10, floor strip 11-30
        {9, 5, 4, mt},
        {9, 22, 5, mt},
        {9, 22, 15, isoS},
        {9, 25, 2, iso},
        {9, 25, 5, sol},
        {9, 25, 15, sol},
        {9, 40, 2, iso},
        {9, 40, 5, inter},
        {13, 5, 10, mt},
        {13, 22, 2, iso},
        {13, 22, 5, sol},
        {13, 29, 2, iso},
        {13, 29, 5, inter},
        {13, 29, 15, isoS},
        {13, 40, 10, inter},
        // cavity wall: outer leaf 1-3, insulation 4-7, inner leaf 8-10
        {10, 5, 2, mt},
        {10, 5, 5, mt},
        {10, 22, 9, mt},
        {10, 22, 12, isoS},
        {10, 25, 2, sol},
        {10, 40, 2, est},
        {10, 40, 5, iso},
        {10, 40, 9, inter},
        {14, 29, 2, est},
        {14, 29, 5, iso},
        {14, 29, 9, inter},
        {14, 29, 12, isoS},
        {14, 25, 5, sol},
        // insulation inside: outer leaf 1-7, insulation 8-10
        {11, 5, 3, mt},
        {11, 22, 3, mt},
        {11, 22, 9, isoS},
        {11, 25, 9, sol},
        {11, 40, 3, est},
        {11, 40, 9, iso},
        {15, 29, 9, iso},
        {15, 29, 3, est},
        {15, 29, 12, isoS},
        // light structure 1-10
        {12, 5, 5, mt},
        {12, 22, 5, mt},
        {12, 25, 5, sol},
        {12, 40, 5, iso},
        {16, 5, 5, mt},
        {16, 29, 5, iso},
        {16, 29, 15, isoS},
        {16, 40, 5, iso},
    };
    for (const Sonda& s : sonde) {
        clsSF m(s.v);
        riempi(m, pareteIniziale(s.v));
        m.preparaGriglia();
        const clsMat& atteso = m.*(s.strato);
        EXPECT_EQ(&m.materiale(s.riga, s.colonna), &atteso)
            << "GF" << s.v << " " << s.riga << "," << s.colonna;
        const int cella = m.elFin.griglia().cella(s.riga, s.colonna);
        ASSERT_GT(cella, 0) << "GF" << s.v << " " << s.riga << "," << s.colonna;
        EXPECT_EQ(m.elFin.lambda(cella), atteso.lambda())
            << "GF" << s.v << " " << s.riga << "," << s.colonna;
    }
}

TEST(clsSF, reportRowsAsTheFloorOnTheGroundOfItsWall) {
    for (int v = 9; v <= 16; ++v) {
        clsSF m = modello(v, pareteIniziale(v));
        const auto righe = m.righeRelazione();
        ASSERT_EQ(righe.size(), v % 4 == 2 ? 5u : v % 4 == 0 ? 3u : 4u) << v;
        EXPECT_EQ(righe[0].etichetta, "1 - Solaio");
    }
}
