/*
 * Google Test checks of clsMat layer values, the categoria registry and `strati::celleParete`. The
 * clsMat cases fix the order rule: a positive resistance makes a later thickness write set
 * conductivity to thickness over resistance, while zero or negative resistance leaves conductivity
 * as written. The registry case fixes each category's letter, navigation label and picture count.
 * The last case splits one wall thickness into cells over three layers, with member pointers
 * choosing which direction is written.
 */
#include "core/categorie.h"
#include "core/clsmat.h"

#include <gtest/gtest.h>

TEST(clsMat, newLayerIsEmpty) {
    clsMat m;
    EXPECT_EQ(m.lambda(), 0);
    EXPECT_EQ(m.spess(), 0);
    EXPECT_EQ(m.Res(), 0);
    EXPECT_EQ(m.alt, 0);
    EXPECT_EQ(m.nX, 0);
    EXPECT_TRUE(m.descr.isEmpty());
}

TEST(clsMat, thicknessFollowsResistanceOnlyWhenPositive) {
    struct Caso {
        double res, lambda, spess, atteso;
    };
    // lambda written first, then Res, then spess.
    for (const Caso c :
         {Caso{0.25, 0.5, 0.3, 1.2}, Caso{0, 0.5, 0.3, 0.5}, Caso{-1, 0.5, 0.3, 0.5}}) {
        clsMat m;
        m.setLambda(c.lambda);
        m.setRes(c.res);
        m.setSpess(c.spess);
        EXPECT_DOUBLE_EQ(m.lambda(), c.atteso) << "Res " << c.res;
    }
}

TEST(clsMat, writingNonPositiveResistanceKeepsConductivity) {
    clsMat m;
    m.setSpess(0.2);
    m.setLambda(0.7);
    m.setRes(0);
    EXPECT_DOUBLE_EQ(m.lambda(), 0.7);
    m.setRes(-0.5);
    EXPECT_DOUBLE_EQ(m.lambda(), 0.7);
}

TEST(clsMat, catalogueLoadGivesEquivalentConductivity) {
    clsMat m;
    m.caricaDaCatalogo("Solaio", 2.0, 0.2, 0.25);
    EXPECT_DOUBLE_EQ(m.lambda(), 0.8); // 0.2 m / 0.25 m²K/W
    // The next material, given by its conductivity, is not bent by the old resistance.
    m.caricaDaCatalogo("Lana di roccia", 0.04, 0.1, 0);
    EXPECT_DOUBLE_EQ(m.lambda(), 0.04);
    EXPECT_DOUBLE_EQ(m.spess(), 0.1);
    EXPECT_EQ(m.descr, "Lana di roccia");
    // A resistance without a default thickness gives no conductivity.
    m.caricaDaCatalogo("Intercapedine", 0.2, 0, 0.18);
    EXPECT_DOUBLE_EQ(m.lambda(), 0);
}

// The counts add up as 12+4+8+8+6+7+18+16 = 79. Variants are one-based, so category 1 accepts only
// 1 to 4.
TEST(categorie, registry) {
    struct Caso {
        int k;
        const char* lettera;
        const char* nav;
        int n;
    };
    const Caso casi[] = {{0, "R", "Coperture", 12},      {1, "B", "Balconi", 4},
                         {2, "C", "Angoli", 8},          {3, "IF", "Solai interpiano", 8},
                         {4, "IW", "Pareti interne", 6}, {5, "P", "Pilastri", 7},
                         {6, "W", "Serramenti", 18},     {7, "GF", "Terreno", 16}};
    int totale = 0;
    for (const auto& c : casi) {
        EXPECT_EQ(categoria::lettera(c.k), c.lettera);
        EXPECT_EQ(categoria::navigazione(c.k), c.nav);
        EXPECT_EQ(categoria::varianti(c.k), c.n);
        totale += c.n;
    }
    EXPECT_EQ(totale, 79); // every catalogue picture
    EXPECT_FALSE(categoria::valida(8));
    EXPECT_FALSE(categoria::varianteValida(1, 5));
    EXPECT_FALSE(categoria::varianteValida(1, 0));
}

// Category 7 counts variants from 9 upward as over an unheated room, and picks its title to match.
// Other categories are never over one.
TEST(categorie, floorSplitsAtVariantNine) {
    EXPECT_EQ(categoria::codice(7, 10), "GF10");
    EXPECT_EQ(categoria::codice(0, 3), "R3");
    EXPECT_TRUE(categoria::suAmbienteNonRiscaldato(7, 9));
    EXPECT_FALSE(categoria::suAmbienteNonRiscaldato(7, 8));
    EXPECT_FALSE(categoria::suAmbienteNonRiscaldato(6, 10));
    EXPECT_EQ(categoria::titolo(7, 10), "Solaio su ambiente non riscaldato");
    EXPECT_EQ(categoria::titolo(7, 8), "Solaio su terreno");
    EXPECT_EQ(categoria::titolo(2, 1), "Angolo");
}

TEST(strati, wallCellsGoThroughTheChosenMembers) {
    clsMat est, iso, inter;
    est.setSpess(0.1);
    iso.setSpess(0.1);
    inter.setSpess(0.1);
    // The 0.3 total is cut into 10 cells. The outer and inner layers, a third each, get 3 cells.
    // The insulation takes the remaining 4, each 0.1 / 4 = 0.025 thick.
    strati::celleParete(est, iso, inter, 0.3, 10, &clsMat::nX, &clsMat::DeltaX);
    EXPECT_EQ(est.nX, 3);
    EXPECT_EQ(iso.nX, 4);
    EXPECT_EQ(inter.nX, 3);
    EXPECT_DOUBLE_EQ(iso.DeltaX, 0.025);
    for (const clsMat* m : {&est, &iso, &inter}) {
        EXPECT_EQ(m->nY, 0); // the other direction is left alone
        EXPECT_EQ(m->DeltaY, 0);
    }
    // Without a thickness a layer has no cells, whatever it had; no total, no leaf cells.
    clsMat vuoto;
    vuoto.nY = 7;
    strati::celleParete(vuoto, iso, inter, 0, 10, &clsMat::nY, &clsMat::DeltaY);
    EXPECT_EQ(vuoto.nY, 0);
    EXPECT_EQ(inter.nY, 0);
    EXPECT_EQ(iso.nY, 10);
}
