// The window-frame model: section U values, where the frame stands, the cells
// across the wall and the grid it gives the engine.

#include "tests/lati.h"
#include "tests/window/serramento.h"

#include "bridges/window/geometriaserramento.h"
#include "report/relazione.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace provaSerramento;

namespace {
double somma(const clsEF& ef, bool righe, int da, int a) {
    double s = 0;
    for (int k = da; k <= a; ++k)
        s += righe ? ef.DeltaY(k) : ef.DeltaX(k);
    return s;
}
} // namespace

TEST(clsW, sectionU) {
    // Variant 2: si + se of 0,1 m masonry round 0,1 m of insulation.
    EXPECT_NEAR(modello(2).U(), 1 / (0.17 + 0.1 / 0.8 + 0.1 / 0.8 + 0.1 / 0.04), 1e-12);
    EXPECT_EQ(QString::number(modello(2).U(), 'f', 4), "0.3425");
    EXPECT_EQ(QString::number(modello(4).U(), 'f', 4), "0.3745");
    EXPECT_NEAR(modello(1).Utel(), 1 / 0.77, 1e-12);
    EXPECT_NEAR(modello(5).spessParete(), 0.3, 1e-15);
    // Nothing to compute: the values stay.
    clsW w = modello(3);
    w.muroEst.setLambda(0);
    w.isolante.setLambda(0);
    w.calcU();
    EXPECT_NEAR(w.U(), 1 / 0.17, 1e-12); // no layer conducts: surfaces only
    w.telaio.setSpess(-1);
    w.calcU();
    EXPECT_NEAR(w.Utel(), 1 / 0.77, 1e-12); // a negative resistance keeps the last value
}

// The defaults of every variant: 15 columns of 0,02 m, the frame on 3 of them.
TEST(clsW, defaultGridOfEveryVariant) {
    const int pos[] = {2, 1, 1, 2, 1, 1, 6, 4, 1, 4, 4, 1, 6, 6, 1, 5, 6, 6};
    for (int v = 1; v <= 18; ++v) {
        clsW w = modello(v);
        ASSERT_TRUE(w.preparaGriglia()) << v;
        const clsEF& ef = w.elFin;
        EXPECT_EQ(w.posTelaio(), pos[v - 1]) << v;
        const double offset = v <= 6 ? 0 : v <= 12 ? 0.12 : v == 15 ? 0.14 : 0.24;
        EXPECT_NEAR(w.telaio.alt, offset, 1e-12) << v;
        const Bande atteso = v <= 6    ? Bande{0, 3, 12, 0, 30, 8, 0}
                             : v <= 12 ? Bande{6, 3, 6, 0, 30, 8, 0}
                             : v == 15 ? Bande{7, 3, 5, 0, 30, 8, 0}
                                       : Bande{12, 3, 0, 0, 30, 8, 0};
        EXPECT_EQ(ef.bande(), atteso) << v;
        for (int c = 1; c <= 15; ++c)
            EXPECT_NEAR(ef.DeltaX(c), 0.02, 1e-12) << v << " column " << c;
        EXPECT_EQ(ef.griglia().nodi(), 528) << v;
        EXPECT_EQ(ef.griglia().celle(), 474) << v;
        const int critico = ef.griglia().nodo(ef.M(), ef.N() + ef.N1()); // reveal at the frame
        EXPECT_EQ(critico, 16 * 30 + ef.N() + ef.N1()) << v;
        if (v >= 7 && v <= 12) {
            EXPECT_EQ(critico, 489) << v;
        }
        for (int r = 31; r <= 38; ++r)
            EXPECT_NEAR(ef.DeltaY(r), 0.06 / 8, 1e-15) << v;
        EXPECT_NEAR(somma(ef, true, 1, 30), 1.0, 1e-12) << v;
    }
}

TEST(clsW, variantOneSplitsTheInsulationAtTheFrame) {
    clsW w = modello(1);
    w.calcDelta();
    EXPECT_EQ(w.posTelaio(), 2);
    EXPECT_EQ(w.muroEst.nX, 0);
    EXPECT_EQ(w.telaio.nX, 0); // the part in muroEst is absent
    EXPECT_EQ(w.telaio.nx1, 3);
    EXPECT_EQ(w.isolante.nX, 2);
    EXPECT_EQ(w.muroInt.nX, 10);
    EXPECT_EQ(w.telaio.nY, 8);
}

// A 0,08 m frame centred in variant 12: the rest after the frame is raised to one cell.
TEST(clsW, thickerFrameCentred) {
    clsW w = modello(12, 0.08);
    ASSERT_TRUE(w.preparaGriglia());
    const clsEF& ef = w.elFin;
    EXPECT_EQ(w.posTelaio(), 1);
    EXPECT_NEAR(w.telaio.alt, 0.11, 1e-12);
    EXPECT_EQ(ef.bande(), (Bande{6, 4, 6, 0, 30, 8, 0}));
    EXPECT_EQ(ef.griglia().colonne(), 16);
    EXPECT_EQ(w.muroEst.nx1, 1);
    EXPECT_EQ(w.isolante.nX, 5);
    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(ef.DeltaX(c), 0.11 / 6, 1e-15);
    for (int c = 7; c <= 10; ++c)
        EXPECT_NEAR(ef.DeltaX(c), 0.02, 1e-15);
    EXPECT_NEAR(ef.DeltaX(11), 0.01, 1e-15);
    EXPECT_NEAR(somma(ef, false, 1, 16), 0.3, 1e-12);
    EXPECT_NEAR(somma(ef, false, 7, 10), 0.08, 1e-12); // the frame's columns
}

// Frame faces on layer boundaries: the tolerance decides the same way on both sides.
TEST(clsW, frameFacesOnLayerBoundaries) {
    clsW w = modello(6, 0.2); // as thick as the masonry
    w.calcDelta();
    EXPECT_EQ(w.posTelaio(), 1);
    EXPECT_EQ(w.muroEst.nx1, 0);
    // Variant 5 with a frame that ends on the boundary of insulation and inner leaf.
    const auto griglia = [](double telaio) {
        clsW c(5);
        strato(c.muroEst, 0.8, 0.068);
        strato(c.isolante, 0.04, 0.044);
        strato(c.muroInt, 0.8, 0.188);
        strato(c.telaio, 0.1, telaio);
        c.calcU();
        EXPECT_TRUE(c.preparaGriglia());
        return c;
    };
    const clsW a = griglia(0.112), b = griglia(0.112 + 1e-12);
    EXPECT_EQ(a.posTelaio(), b.posTelaio());
    EXPECT_EQ(a.elFin.bande(), b.elFin.bande());
    for (int c = 1; c <= a.elFin.griglia().colonne(); ++c)
        EXPECT_NEAR(a.elFin.DeltaX(c), b.elFin.DeltaX(c), 1e-11) << c;
    for (int k = 1; k <= a.elFin.griglia().celle(); ++k)
        EXPECT_EQ(a.elFin.lambda(k), b.elFin.lambda(k)) << k;
    // Every other boundary, each a hair on either side.
    struct Caso {
        int v;
        double telaio;
    };
    const Caso casi[] = {
        {9, 0.1},   // centred, ending on the masonry's inner face
        {15, 0.06}, // flush with the masonry's inner face
        {4, 0.3},   // light structure: frame as thick as the wall
        {16, 0.1},  // flush inside, a 0,1 m frame
        {11, 0.1},  // centred in the cavity wall: faces on both leaves
        {8, 0.1},   {17, 0.2},
    };
    for (const auto& c : casi) {
        clsW x = modello(c.v, c.telaio), y = modello(c.v, c.telaio + 1e-12),
             z = modello(c.v, c.telaio - 1e-12);
        for (clsW* m : {&x, &y, &z})
            ASSERT_TRUE(m->preparaGriglia()) << c.v;
        EXPECT_EQ(x.elFin.bande(), y.elFin.bande()) << c.v;
        EXPECT_EQ(x.elFin.bande(), z.elFin.bande()) << c.v;
    }
}

TEST(clsW, rowsOfTheRevealStrip) {
    // Variant 2 (l = 0,2): rows 16..30 of 0,2/15, rows 1..15 graded 8/90 … 1,6/90.
    clsW w = modello(2);
    ASSERT_TRUE(w.preparaGriglia());
    const clsEF& ef = w.elFin;
    for (int r = 16; r <= 30; ++r)
        EXPECT_NEAR(ef.DeltaY(r), 0.2 / 15, 1e-15) << r;
    EXPECT_NEAR(ef.DeltaY(1), 8.0 / 90, 1e-15);
    EXPECT_NEAR(ef.DeltaY(15), 1.6 / 90, 1e-15);
    EXPECT_NEAR(ef.DeltaY(14) - ef.DeltaY(15), 4 * 1.6 / 90 / 14, 1e-15);
    EXPECT_NEAR(somma(ef, true, 1, 30), 1.0, 1e-12);
    // The strip closes the insulation with masonry.
    EXPECT_EQ(ef.lambda(ef.griglia().cella(30, 8)), 0.8);
    EXPECT_EQ(ef.lambda(ef.griglia().cella(15, 8)), 0.04);

    // l = 0: no strip, rows graded from 5/90 at the cut to 1/90 at the opening.
    w.isolante.alt = 0;
    ASSERT_TRUE(w.preparaGriglia());
    EXPECT_EQ(w.isolante.nY, 0);
    EXPECT_NEAR(ef.DeltaY(1), 5.0 / 90, 1e-15);
    EXPECT_NEAR(ef.DeltaY(30), 1.0 / 90, 1e-15);
    EXPECT_NEAR(somma(ef, true, 1, 30), 1.0, 1e-12);

    // Variant 6: the insulation's 5 cells turn along the reveal on the room side.
    clsW v6 = modello(6);
    ASSERT_TRUE(v6.preparaGriglia());
    const clsEF& e6 = v6.elFin;
    for (int r = 26; r <= 30; ++r)
        EXPECT_NEAR(e6.DeltaY(r), 0.02, 1e-15);
    EXPECT_NEAR(e6.DeltaY(25), 1.8 / 150, 1e-15);
    EXPECT_NEAR(somma(e6, true, 1, 30), 1.0, 1e-12);
    for (int j = 1; j <= 15; ++j) {
        EXPECT_EQ(e6.lambda(e6.griglia().cella(28, j)), j <= 3 ? 0.8 : 0.04) << j;
        EXPECT_EQ(e6.lambda(e6.griglia().cella(25, j)), j <= 10 ? 0.8 : 0.04) << j;
    }
    // Variant 18: on the outer side of the frame.
    clsW v18 = modello(18);
    ASSERT_TRUE(v18.preparaGriglia());
    const clsEF& e18 = v18.elFin;
    for (int r = 26; r <= 30; ++r)
        EXPECT_NEAR(e18.DeltaY(r), 0.02, 1e-15);
    for (int j = 1; j <= 15; ++j) {
        EXPECT_EQ(e18.lambda(e18.griglia().cella(30, j)), j <= 12 ? 0.04 : 0.8) << j;
        EXPECT_EQ(e18.lambda(e18.griglia().cella(20, j)), j <= 5 ? 0.04 : 0.8) << j;
    }
    for (int r = 31; r <= 38; ++r)
        for (int j = 13; j <= 15; ++j)
            EXPECT_EQ(e18.lambda(e18.griglia().cella(r, j)), 0.1);
}

// A model keeps the variant it was made for, whatever the catalogue shows since.
TEST(clsW, variantIsTheModelsOwn) {
    clsW w = modello(15);
    w.calcDelta();
    EXPECT_EQ(w.variante(), 15);
    EXPECT_NEAR(w.telaio.alt, 0.14, 1e-12);
    const auto copia = w.copia();
    EXPECT_EQ(copia->variante(), 15);
}

// What the form refuses never reaches the division: no grid, no calculation.
TEST(clsW, noWallNoGrid) {
    clsW w(3);
    strato(w.telaio, 0.1, 0.06);
    w.calcU();
    EXPECT_FALSE(w.preparaGriglia());
    EXPECT_EQ(w.posTelaio(), 0);
    EXPECT_FALSE(w.elFin.dimensionato());
    EXPECT_EQ(w.calcTemp(), EsitoCalcolo::geometriaNonValida);
    EXPECT_EQ(w.elFin.annulla, 1);
}

// The report's layer rows: the frame first, the wall by build-up, each row the
// layer the calculation used.
TEST(clsW, reportRowsByVariant) {
    struct Caso {
        std::vector<int> varianti;
        std::vector<std::pair<const char*, clsMat clsW::*>> righe;
    };
    const Caso casi[] = {
        {{1, 7, 13, 18},
         {{"2 - Muratura", &clsW::muroInt}, {"3 - Isolante parete ", &clsW::isolante}}},
        {{3, 6, 9, 12, 15},
         {{"2 - Muratura", &clsW::muroEst}, {"3 - Isolante parete ", &clsW::isolante}}},
        {{2, 5, 8, 11, 14, 17},
         {{"2 - Muratura interna", &clsW::muroInt},
          {"3 - Isolante parete ", &clsW::isolante},
          {"4 - Muratura esterna", &clsW::muroEst}}},
        {{4, 10, 16}, {{"2 - Struttura leggera", &clsW::isolante}}},
    };
    int viste = 0;
    for (const Caso& c : casi)
        for (int v : c.varianti) {
            clsW w = modello(v);
            w.telaio.nome = "Legno";
            w.muroEst.nome = "Esterna";
            const auto righe = w.righeRelazione();
            ASSERT_EQ(righe.size(), c.righe.size() + 1) << v;
            EXPECT_EQ(righe[0].etichetta, "1 - Telaio");
            EXPECT_EQ(righe[0].materiale, "Legno");
            EXPECT_EQ(righe[0].spess, 0.06);
            for (std::size_t k = 0; k < c.righe.size(); ++k) {
                const clsMat& m = w.*(c.righe[k].second);
                EXPECT_EQ(righe[k + 1].etichetta, c.righe[k].first) << v;
                EXPECT_EQ(righe[k + 1].materiale, m.nome) << v;
                EXPECT_EQ(righe[k + 1].lambda, m.lambda()) << v;
                EXPECT_EQ(righe[k + 1].spess, m.spess()) << v;
            }
            ++viste;
        }
    EXPECT_EQ(viste, 18);
}

// The split masonry fills both of its parts from one box: each part's report
// row names the air that part faces in the grid, one part marked at a time.
TEST(clsW, splitMasonryRowsNameTheirSides) {
    constexpr double segno = 0.4321; // W/mK, no other layer's
    for (int v : {2, 8, 14})
        for (clsMat clsW::*parte : {&clsW::muroInt, &clsW::muroEst}) {
            clsW w = pronto(v);
            (w.*parte).setLambda(segno);
            ASSERT_EQ(w.calcTemp(), EsitoCalcolo::completato) << v;
            const lati::Facce f =
                lati::facce(w.elFin, geometriaSerramento(w.elFin).superfici, segno);
            EXPECT_GT(f.celle, 0) << v;
            int righe = 0;
            for (const relazione::RigaStrato& r : w.righeRelazione())
                if (r.lambda == segno) {
                    ++righe;
                    EXPECT_EQ(lati::contraddizione(r.etichetta, f), QString()) << v;
                }
            EXPECT_EQ(righe, 1) << v;
        }
}

// Found by the random input: an insulated-inside wall whose masonry is left
// out (its conductivity box holding nonsense), the insulation alone, with a
// frame in the middle; the reveal strip of W12 keeps the insulation there.
// (W15 with a frame thicker than its masonry is refused by the form.)
TEST(clsW, wallOfInsulationAloneWithAFrame) {
    for (int v : {3, 6, 9, 12}) {
        SCOPED_TRACE(v);
        clsW w = provaSerramento::pronto(v, 14.73, -23.02, 0.0548);
        provaSerramento::strato(w.telaio, 0.01156, 0.0548);
        provaSerramento::strato(w.muroEst, -0.866, 0);
        provaSerramento::strato(w.isolante, 2.033, 0.252);
        w.calcU();
        w.consegnaU();
        EXPECT_EQ(w.calcTemp(), EsitoCalcolo::completato);
    }
    // W18, insulated outside with its insulation returned: no inner masonry.
    clsW w = provaSerramento::pronto(18);
    provaSerramento::strato(w.muroInt, -1, 0);
    w.calcU();
    w.elFin.setU(w.U());
    EXPECT_EQ(w.calcTemp(), EsitoCalcolo::completato);
}
