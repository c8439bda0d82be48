// The intermediate-floor and internal-wall models: cell counts, grids and
// section U of each variant, from the layers their input forms give by default.

#include "tests/floor_internal_wall/modelli.h"

#include <gtest/gtest.h>

using namespace provaSolaio;

namespace {
double somma(const clsEF& ef, bool righe, int da, int a) {
    double s = 0;
    for (int k = da; k <= a; ++k)
        s += righe ? ef.DeltaY(k) : ef.DeltaX(k);
    return s;
}
double lambdaCella(const clsEF& ef, int i, int j) {
    return ef.lambda(ef.griglia().cella(i, j));
}
} // namespace

// Bands, nodes and cells of each variant's defaults.
TEST(MezzoModello, gridsOfTheDefaults) {
    struct Caso {
        Variante v;
        int est, iso, inter, isoX, isoY, N, M1, nodi, celle;
    };
    const Caso casi[] = {
        {{categoria::IF, 1}, 0, 3, 7, 0, 0, 10, 10, 561, 500},
        {{categoria::IF, 2}, 3, 4, 3, 0, 0, 10, 10, 561, 500},
        {{categoria::IF, 3}, 7, 3, 0, 0, 0, 10, 10, 561, 500},
        {{categoria::IF, 4}, 0, 10, 0, 0, 0, 10, 10, 561, 500},
        // the slab-edge insulation: 1.67 columns round to 2, out of the outer leaf
        {{categoria::IF, 5}, 2, 5, 3, 2, 0, 12, 10, 623, 560},
        // the slab insulation: 3.33 rows and 6.67 slab rows
        {{categoria::IF, 6}, 3, 4, 3, 0, 3, 10, 10, 561, 500},
        {{categoria::IF, 7}, 5, 5, 0, 2, 0, 12, 10, 623, 560},
        {{categoria::IF, 8}, 7, 3, 0, 0, 3, 10, 10, 561, 500},
        {{categoria::IW, 1}, 0, 3, 7, 0, 0, 10, 10, 561, 500},
        {{categoria::IW, 2}, 3, 4, 3, 0, 0, 10, 10, 561, 500},
        {{categoria::IW, 6}, 0, 3, 7, 0, 0, 10, 10, 561, 500},
    };
    for (const Caso& c : casi) {
        auto m = modello(c.v.categoria, c.v.variante);
        m->preparaGriglia();
        const clsEF& ef = m->elFin;
        const auto nome = testing::Message() << c.v.categoria << "/" << c.v.variante;
        EXPECT_EQ(m->muroEst.nX, c.est) << nome;
        EXPECT_EQ(m->isolante.nX, c.iso) << nome;
        EXPECT_EQ(m->muroInt.nX, c.inter) << nome;
        EXPECT_EQ(ef.N(), c.N) << nome;
        EXPECT_EQ(ef.N1(), 20) << nome;
        EXPECT_EQ(ef.M(), 20) << nome;
        EXPECT_EQ(ef.M1(), c.M1) << nome;
        EXPECT_EQ(ef.griglia().nodi(), c.nodi) << nome;
        EXPECT_EQ(ef.griglia().celle(), c.celle) << nome;
        if (c.v.categoria == categoria::IF) {
            const auto& f = static_cast<const clsF&>(*m);
            EXPECT_EQ(f.isoSol.nX, c.isoX) << nome;
            EXPECT_EQ(f.isoSol.nY, c.isoY) << nome;
        }
        // The columns cross the wall and 1 m beyond; the rows 1 m of wall and the half slab.
        EXPECT_NEAR(somma(ef, false, 1, ef.N()), m->spessParete(), 1e-12) << nome;
        EXPECT_NEAR(somma(ef, false, ef.N() + 1, ef.N() + 20), 1.0, 1e-12) << nome;
        EXPECT_NEAR(somma(ef, true, 1, 20), 1.0, 1e-12) << nome;
    }
}

// The intermediate floor's defaults of variant 2: slab 0.2 m, three layers of 0.1 m.
TEST(MezzoModello, intermediateFloorVariant2) {
    auto m = modello(categoria::IF, 2);
    EXPECT_DOUBLE_EQ(m->solaio.spess(), 0.1);
    EXPECT_NEAR(m->spessParete(), 0.3, 1e-15);
    m->preparaGriglia();
    const clsEF& ef = m->elFin;
    EXPECT_EQ(ef.griglia().nodo(ef.M(), ef.N()), 230); // the critical node
    EXPECT_NEAR(ef.DeltaX(1), 0.1 / 3, 1e-15);
    EXPECT_NEAR(ef.DeltaX(4), 0.1 / 4, 1e-15);
    EXPECT_NEAR(ef.DeltaX(11), 1.0 / 60, 1e-15); // finest next to the wall's inner face
    EXPECT_NEAR(ef.DeltaX(30), 5.0 / 60, 1e-15);
    EXPECT_NEAR(ef.DeltaY(20), 1.0 / 60, 1e-15); // finest next to the slab
    EXPECT_NEAR(ef.DeltaY(1), 5.0 / 60, 1e-15);
    EXPECT_NEAR(ef.DeltaY(21), 0.01, 1e-15);
    EXPECT_NEAR(somma(ef, true, 21, 30), 0.1, 1e-12);
    // Wall band by layer, slab band slab to the outer face.
    for (int i : {1, 20}) {
        EXPECT_EQ(lambdaCella(ef, i, 3), 0.8);
        EXPECT_EQ(lambdaCella(ef, i, 4), 0.04);
        EXPECT_EQ(lambdaCella(ef, i, 7), 0.04);
        EXPECT_EQ(lambdaCella(ef, i, 8), 0.8);
    }
    for (int j : {1, 5, 10, 11, 30})
        for (int i : {21, 30})
            EXPECT_EQ(lambdaCella(ef, i, j), 1.4) << i << "," << j;
}

// What the slab band holds across the wall, variant by variant.
TEST(MezzoModello, slabBandAcrossTheWall) {
    struct Caso {
        Variante v;
        int riga, colonna; // cell
        double lambda;
    };
    const Caso casi[] = {
        // IF 1: the external insulation runs on over the slab edge
        {{categoria::IF, 1}, 25, 1, 0.04},
        {{categoria::IF, 1}, 25, 3, 0.04},
        {{categoria::IF, 1}, 25, 4, 1.4},
        // IF 3: the slab to the outer face
        {{categoria::IF, 3}, 21, 1, 1.4},
        // IF 5: the slab-edge insulation in front of the slab, outer leaf in the wall band
        {{categoria::IF, 5}, 21, 1, 0.04},
        {{categoria::IF, 5}, 30, 2, 0.04},
        {{categoria::IF, 5}, 30, 3, 1.4},
        {{categoria::IF, 5}, 20, 1, 0.8},
        {{categoria::IF, 5}, 20, 4, 0.8},
        {{categoria::IF, 5}, 20, 5, 0.04},
        // IF 6: three insulation rows, wall layers across the wall, insulation beyond
        {{categoria::IF, 6}, 21, 1, 0.8},
        {{categoria::IF, 6}, 23, 5, 0.04},
        {{categoria::IF, 6}, 23, 11, 0.04},
        {{categoria::IF, 6}, 23, 30, 0.04},
        {{categoria::IF, 6}, 24, 5, 1.4},
        {{categoria::IF, 6}, 24, 11, 1.4},
        // IW 1: insulation in front of the internal wall, which replaces the masonry
        {{categoria::IW, 1}, 21, 3, 0.04},
        {{categoria::IW, 1}, 21, 4, 0.8},
        {{categoria::IW, 1}, 30, 30, 0.8},
        // IW 2: the internal wall to the outer face (same conductivity as the leaves: check the
        // insulation's place)
        {{categoria::IW, 2}, 21, 5, 0.8},
        // IW 5: the external wall runs on, the internal wall stops at its inner face
        {{categoria::IW, 5}, 21, 5, 0.04},
        {{categoria::IW, 5}, 30, 5, 0.04},
        {{categoria::IW, 5}, 30, 11, 0.8},
        // IW 6: the slab and its insulation run on
        {{categoria::IW, 6}, 21, 1, 0.04},
        {{categoria::IW, 6}, 25, 4, 1.4},
        {{categoria::IW, 6}, 25, 11, 0.8},
    };
    for (const Caso& c : casi) {
        auto m = modello(c.v.categoria, c.v.variante);
        m->preparaGriglia();
        EXPECT_DOUBLE_EQ(lambdaCella(m->elFin, c.riga, c.colonna), c.lambda)
            << c.v.categoria << "/" << c.v.variante << " " << c.riga << "," << c.colonna;
    }
}

TEST(MezzoModello, slabInsulationRows) {
    auto m = modello(categoria::IF, 6);
    m->preparaGriglia();
    const clsEF& ef = m->elFin;
    for (int i = 21; i <= 23; ++i)
        EXPECT_NEAR(ef.DeltaY(i), 0.05 / 3, 1e-15);
    for (int i = 24; i <= 30; ++i)
        EXPECT_NEAR(ef.DeltaY(i), 0.1 / 7, 1e-15);
    // Without a thickness the insulation has no rows, and the slab its ten.
    auto& f = static_cast<clsF&>(*m);
    f.isoSol.setSpess(0);
    m->preparaGriglia();
    EXPECT_EQ(f.isoSol.nY, 0);
    EXPECT_EQ(f.solaio.nY, 10);
    EXPECT_EQ(ef.M1(), 10);
    EXPECT_EQ(lambdaCella(ef, 21, 15), 1.4);
}

// The internal-wall band has ten rows whatever its thickness or variant.
TEST(MezzoModello, internalWallAlwaysTenRows) {
    for (int v = 1; v <= 6; ++v)
        for (double s : {0.08, 0.2, 0.5}) {
            auto m = modello(categoria::IW, v, s);
            m->preparaGriglia();
            EXPECT_EQ(m->elFin.M1(), 10);
            EXPECT_NEAR(m->elFin.DeltaY(21), s / 20, 1e-15);
        }
}

TEST(MezzoModello, roundingHalvesToEven) {
    // 10·s/spessParete = 2.5 gives 2 cells, 3.5 gives 4; the insulation the rest.
    struct Caso {
        double est, iso, inter;
        int nEst, nIso, nInt;
    };
    const Caso casi[] = {{0.25, 0.4, 0.35, 2, 4, 4},
                         {0.35, 0.4, 0.25, 4, 4, 2},
                         {0.45, 0.1, 0.45, 4, 2, 4},
                         {0.5, 0.01, 0.49, 5, 1, 5}};
    for (const Caso& c : casi) {
        clsIW m(2);
        riempi(m.muroEst, 0.8, c.est);
        riempi(m.isolante, 0.04, c.iso);
        riempi(m.muroInt, 0.8, c.inter);
        m.calcU();
        m.calcDelta();
        EXPECT_EQ(m.muroEst.nX, c.nEst) << c.est;
        EXPECT_EQ(m.isolante.nX, c.nIso) << c.est;
        EXPECT_EQ(m.muroInt.nX, c.nInt) << c.est;
    }
}

TEST(MezzoModello, sectionU) {
    EXPECT_NEAR(modello(categoria::IF, 2)->U(), 1 / 2.92, 1e-12);
    EXPECT_NEAR(modello(categoria::IF, 4)->U(), 1 / 2.67, 1e-12);
    for (int v : {1, 5, 6})
        EXPECT_NEAR(modello(categoria::IF, v)->U(), 1 / 2.92, 1e-12) << v;
    EXPECT_NEAR(modello(categoria::IW, 6)->U(), 1 / (0.17 + 0.2 / 1.4 + 0.1 / 0.04), 1e-12);
    // Neither the slab nor its insulation enters U.
    auto m = modello(categoria::IF, 6, 0.5);
    EXPECT_NEAR(m->U(), 1 / 2.92, 1e-12);
}

TEST(MezzoModello, gradedStripsAddUpToOneMetre) {
    double s = 0;
    for (int k = 0; k < MezzoModello::celleGraduate; ++k)
        s += strati::misuraGraduata(k, MezzoModello::celleGraduate);
    EXPECT_NEAR(s, 1.0, 1e-12);
    EXPECT_NEAR(strati::misuraGraduata(0, 20), 1.0 / 60, 1e-15);
    EXPECT_NEAR(strati::misuraGraduata(19, 20), 5.0 / 60, 1e-15);
}

// Behind the form's refusals: no division by a total of zero, and a grid
// with a column of no width is not solved.
TEST(MezzoModello, guardsBehindTheRefusals) {
    clsF senzaParete(2);
    riempi(senzaParete.solaio, 1.4, 0.1);
    senzaParete.calcU();
    senzaParete.calcDelta();
    EXPECT_EQ(senzaParete.muroEst.nX + senzaParete.isolante.nX + senzaParete.muroInt.nX, 0);
    EXPECT_NE(senzaParete.calcTemp(), EsitoCalcolo::completato);

    auto senzaSolaio = modello(categoria::IW, 2, 0);
    EXPECT_NE(senzaSolaio->calcTemp(), EsitoCalcolo::completato);

    // IF 5 with an outer leaf as thick as the slab-edge insulation.
    auto sottile = modello(categoria::IF, 5);
    static_cast<clsF&>(*sottile).isoSol.setSpess(0.1);
    sottile->calcU();
    EXPECT_NE(sottile->calcTemp(), EsitoCalcolo::completato);

    // IF 6 with neither slab nor insulation: rows without height, nothing divided by zero.
    auto vuoto = modello(categoria::IF, 6, 0);
    static_cast<clsF&>(*vuoto).isoSol.setSpess(0);
    vuoto->calcDelta();
    EXPECT_EQ(vuoto->solaio.nY, 10);
    EXPECT_EQ(vuoto->solaio.DeltaY, 0);
    EXPECT_NE(vuoto->calcTemp(), EsitoCalcolo::completato);
}

// The largest grids the layers can give: IF 7 with a slab-edge insulation
// almost as thick as the wall (N 20), IW with a thick outer leaf and two thin
// layers rounding up (N 12).
TEST(MezzoModello, largestGrids) {
    clsF f(7);
    riempi(f.solaio, 1.4, 0.1);
    riempi(f.muroEst, 0.8, 0.5);
    riempi(f.isolante, 0.04, 0.01);
    riempi(f.isoSol, 0.04, 0.49);
    f.calcU();
    f.preparaGriglia();
    EXPECT_EQ(f.elFin.N(), 20);
    EXPECT_EQ(f.elFin.griglia().nodi(), 871);

    clsIW w(5);
    riempi(w.solaio, 0.8, 0.1);
    riempi(w.muroEst, 0.8, 0.95);
    riempi(w.muroInt, 0.8, 0.01);
    riempi(w.isolante, 0.04, 0.04);
    w.calcU();
    w.preparaGriglia();
    EXPECT_EQ(w.elFin.N(), 12);
    EXPECT_EQ(w.elFin.griglia().nodi(), 623);
}

// A model keeps its category and variant; its copy too.
TEST(MezzoModello, copyKeepsCategoryVariantAndLayers) {
    auto m = modello(categoria::IF, 7);
    const auto c = m->copia();
    EXPECT_EQ(c->categoria(), categoria::IF);
    EXPECT_EQ(c->variante(), 7);
    const auto& f = dynamic_cast<const clsF&>(*c);
    EXPECT_DOUBLE_EQ(f.isoSol.spess(), 0.05);
    EXPECT_DOUBLE_EQ(f.solaio.spess(), 0.1);
    EXPECT_EQ(modello(categoria::IW, 3)->copia()->categoria(), categoria::IW);
}
