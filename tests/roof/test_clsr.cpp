// The wall-roof model: section U values, cells of the layers, the grid and
// the layer of every cell, variant by variant.

#include "tetto.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using provaTetto::imposta;

namespace {

clsR predefinito(int v, double altezza = 0.17) {
    clsR r(v);
    provaTetto::stratiPredefiniti(r, altezza);
    return r;
}

TEST(clsR, sectionUValues) {
    const clsR r2 = predefinito(2);
    EXPECT_NEAR(r2.Upar(), 1 / (0.17 + 0.1 / 0.8 + 0.1 / 0.04 + 0.1 / 0.8), 1e-12);
    // The roof's own internal resistance 0,10, not the engine's 0,13.
    EXPECT_NEAR(r2.Usol(), 1 / (0.04 + 0.1 + 0.1 / 1.4 + 0.1 / 0.04), 1e-12);
    EXPECT_EQ(QString::number(r2.Usol(), 'f', 4), QString("0.3688"));
    EXPECT_NEAR(r2.spessParete(), 0.3, 1e-12);
    EXPECT_NEAR(r2.spessSolaio(), 0.2, 1e-12);
    // Light structure alone; the strip of 10 and 12 is not part of the wall's U.
    for (int v : {4, 10, 12}) {
        const clsR r = predefinito(v);
        EXPECT_NEAR(r.Upar(), 1 / (0.17 + 0.3 / 0.12), 1e-12) << v;
        EXPECT_NEAR(r.spessParete(), 0.3, 1e-12) << v;
    }
    // Nor is the light parapet of 11.
    EXPECT_NEAR(predefinito(11).Upar(), predefinito(1).Upar(), 1e-15);
    EXPECT_NEAR(predefinito(1).Upar(), 1 / (0.17 + 0.2 / 0.8 + 0.1 / 0.04), 1e-12);
    // A layer without conductivity adds no resistance, its thickness still counts.
    clsR r(2);
    provaTetto::stratiPredefiniti(r);
    r.muroEst.setLambda(0);
    r.calcU();
    EXPECT_NEAR(r.Upar(), 1 / (0.17 + 0.1 / 0.8 + 0.1 / 0.04), 1e-12);
    EXPECT_NEAR(r.spessParete(), 0.3, 1e-12);
}

TEST(clsR, parapetHeightIsHeldByTheVariantsLayer) {
    const std::map<int, clsMat clsR::*> strato{{5, &clsR::muroInt},  {6, &clsR::muroInt},
                                               {7, &clsR::muroEst},  {8, &clsR::matLegg},
                                               {11, &clsR::matLegg}, {12, &clsR::matLegg}};
    for (int v = 1; v <= 12; ++v) {
        clsR r = predefinito(v, 0.3);
        const auto it = strato.find(v);
        EXPECT_EQ(r.conParapetto(), it != strato.end()) << v;
        EXPECT_EQ(r.stratoParapetto(), it == strato.end() ? nullptr : &(r.*(it->second))) << v;
        EXPECT_NEAR(r.altezzaParapetto(), it == strato.end() ? 0 : 0.3, 1e-15) << v;
        EXPECT_EQ(r.pareteLeggera(), v == 4 || v == 8 || v == 10 || v == 12) << v;
    }
}

TEST(clsR, cellsOfTheLayers) {
    struct Caso {
        int tipo;
        double est, iso, inter; // m, masonry leaves and insulation
        int nEst, nIso, nInt;
    };
    const Caso casi[] = {
        {2, 0.1, 0.1, 0.1, 3, 4, 3},    {1, 0, 0.1, 0.2, 0, 3, 7},
        {2, 0.46, 0.08, 0.46, 5, 1, 5}, // 4.6 each: the insulation is raised to one, 11 in all
        {2, 0.25, 0.4, 0.35, 2, 4, 4},  // halves to the even count: 2.5 gives 2, 3.5 gives 4
        {3, 0.2, 0.1, 0, 7, 3, 0},
    };
    for (const Caso& c : casi) {
        clsR r(c.tipo);
        provaTetto::stratiPredefiniti(r);
        imposta(r.muroEst, {c.est, 0.8});
        imposta(r.isoPar, {c.iso, 0.04});
        imposta(r.muroInt, {c.inter, 0.8});
        r.calcU();
        r.calcDelta();
        EXPECT_EQ(r.nDiv(), 10);
        EXPECT_EQ(r.muroEst.nX, c.nEst) << c.tipo << " " << c.est;
        EXPECT_EQ(r.isoPar.nX, c.nIso) << c.tipo << " " << c.est;
        EXPECT_EQ(r.muroInt.nX, c.nInt) << c.tipo << " " << c.est;
        for (const clsMat* m : {&r.muroEst, &r.isoPar, &r.muroInt})
            if (m->nX > 0) {
                EXPECT_NEAR(m->DeltaX * m->nX, m->spess(), 1e-12);
            }
    }
    // Roof rows: slab 5 rows of 0,02 m, insulation the other 5.
    clsR r2 = predefinito(2);
    r2.calcDelta();
    EXPECT_EQ(r2.solaio.nY, 5);
    EXPECT_EQ(r2.isoSol.nY, 5);
    EXPECT_NEAR(r2.solaio.DeltaY, 0.02, 1e-15);
    EXPECT_NEAR(r2.isoSol.DeltaY, 0.02, 1e-15);
    // No slab: the insulation takes all ten rows.
    imposta(r2.solaio, {0, 1.4});
    r2.calcU();
    r2.calcDelta();
    EXPECT_EQ(r2.solaio.nY, 0);
    EXPECT_EQ(r2.isoSol.nY, 10);
    EXPECT_NEAR(r2.isoSol.DeltaY, 0.01, 1e-15);
}

TEST(clsR, lightStructureAndItsStrip) {
    // Light 0,3 m with a strip of 0,1 m: the strip 3 columns, the structure the other 7.
    clsR r = predefinito(10);
    r.calcDelta();
    EXPECT_EQ(r.isoPar.nX, 3);
    EXPECT_NEAR(r.isoPar.DeltaX, 0.1 / 3, 1e-15);
    EXPECT_EQ(r.matLegg.nX, 7);
    EXPECT_NEAR(r.matLegg.DeltaX, 0.2 / 7, 1e-15);
    // Without a strip the structure takes all ten.
    clsR r4 = predefinito(4);
    r4.calcDelta();
    EXPECT_EQ(r4.isoPar.nX, 0);
    EXPECT_EQ(r4.matLegg.nX, 10);
    EXPECT_NEAR(r4.matLegg.DeltaX, 0.03, 1e-15);
    // Parapet rows: a tenth of the height each, in the layer that holds it.
    clsR r8 = predefinito(8);
    r8.calcDelta();
    EXPECT_NEAR(r8.matLegg.DeltaY, 0.017, 1e-15);
}

TEST(clsR, gridOfTheDefaults) {
    clsR r = predefinito(2);
    r.preparaGriglia();
    const clsEF& ef = r.elFin;
    // ridimensiona(3, 4, 3, 20, 20, 5, 5, 0)
    EXPECT_EQ(ef.bande(), (Bande{10, 20, 10, 0, 20, 10, 0}));
    EXPECT_EQ(ef.variante(), 2);
    EXPECT_EQ(ef.griglia().celle(), 500);
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(ef.DeltaX(i), i <= 3 || i >= 8 ? 0.1 / 3 : 0.025, 1e-15) << i;
    double roof = 0, wall = 0;
    for (int k = 0; k < 20; ++k) {
        EXPECT_NEAR(ef.DeltaX(11 + k), (1 + 4.0 * k / 19) / 60, 1e-15);
        EXPECT_NEAR(ef.DeltaY(20 - k), (1 + 4.0 * k / 19) / 60, 1e-15);
        roof += ef.DeltaX(11 + k);
        wall += ef.DeltaY(1 + k);
    }
    EXPECT_NEAR(roof, 1, 1e-12);
    EXPECT_NEAR(wall, 1, 1e-12);
    for (int j = 21; j <= 30; ++j)
        EXPECT_NEAR(ef.DeltaY(j), 0.02, 1e-15);
}

TEST(clsR, gridSizesAndCriticalNode) {
    struct Caso {
        int tipo;
        int nodi, celle, N2;
    };
    const Caso casi[] = {
        {2, 561, 500, 10}, // no parapet
        {6, 671, 600, 10}, // a full-width parapet of 10 rows
        {7, 641, 570, 7},  // the parapet on the outer leaf alone
        {12, 671, 600, 10},
    };
    for (const Caso& c : casi) {
        clsR r = predefinito(c.tipo);
        r.preparaGriglia();
        const clsEF& ef = r.elFin;
        EXPECT_EQ(ef.griglia().nodi(), c.nodi) << c.tipo;
        EXPECT_EQ(ef.griglia().celle(), c.celle) << c.tipo;
        EXPECT_EQ(ef.N2(), c.N2) << c.tipo;
        EXPECT_EQ(ef.M(), 20) << c.tipo; // the slab's underside
        EXPECT_EQ(ef.griglia().nodo(ef.M(), ef.N()), 230) << c.tipo;
    }
    // The largest grid: 1 + 1 + 10 wall columns, 10 slab rows and 1 of insulation,
    // a full-width parapet.
    clsR grande(6);
    provaTetto::stratiPredefiniti(grande);
    imposta(grande.muroEst, {0.01, 1.0});
    imposta(grande.isoPar, {0.03, 0.04});
    imposta(grande.muroInt, {0.96, 0.4});
    imposta(grande.solaio, {0.96, 1.4});
    imposta(grande.isoSol, {0.04, 0.04});
    grande.calcU();
    grande.preparaGriglia();
    EXPECT_EQ(grande.elFin.bande(), (Bande{12, 20, 12, 0, 20, 11, 10}));
    EXPECT_EQ(grande.elFin.griglia().nodi(), 786);
    // Variant 6, 0,17 m parapet: ten rows of 0,017 m, the parapet as wide as the wall.
    clsR r6 = predefinito(6);
    r6.preparaGriglia();
    for (int j = 31; j <= 40; ++j)
        EXPECT_NEAR(r6.elFin.DeltaY(j), 0.017, 1e-15);
}

// The layer of every cell, written as the variant table states it. Bounds of
// the column ranges: E, EI (E + I), I, N, T (N + N1); layers: s slab, o roof
// insulation, e outer leaf, i inner leaf, p wall insulation or strip, l light
// structure.
struct Fasce {
    const char* parete;
    const char* soletta;
    const char* isolante;
    const char* parapetto;
};

const Fasce& tabella(int v) {
    static const std::map<int, Fasce> t{
        {1, {"E:e EI:p N:i", "T:s", "T:o", ""}},
        {2, {"E:e EI:p N:i", "T:s", "T:o", ""}},
        {3, {"E:e EI:p N:i", "T:s", "T:o", ""}},
        {4, {"N:l", "T:s", "T:o", ""}},
        {5, {"E:e EI:p N:i", "I:p T:s", "I:p N:i T:o", "I:p N:i"}},
        {6, {"E:e EI:p N:i", "E:e EI:p T:s", "E:e EI:p N:i T:o", "E:e EI:p N:i"}},
        {7, {"E:e EI:p N:i", "T:s", "E:e T:o", "E:e"}},
        {8, {"N:l", "T:s", "N:l T:o", "N:l"}},
        {9, {"E:e EI:p N:i", "I:p T:s", "T:o", ""}},
        {10, {"N:l", "I:p T:s", "T:o", ""}},
        {11, {"E:e EI:p N:i", "I:p T:s", "I:p N:l T:o", "I:p N:l"}},
        {12, {"N:l", "I:p T:s", "N:l T:o", "N:l"}},
    };
    return t.at(v);
}

char stratoAtteso(const char* fasce, int i, const std::map<std::string, int>& limiti) {
    std::istringstream s(fasce);
    std::string f;
    while (s >> f) {
        const auto due = f.find(':');
        if (i <= limiti.at(f.substr(0, due))) return f[due + 1];
    }
    return '?';
}

TEST(clsR, layerOfEveryCell) {
    for (int v = 1; v <= 12; ++v) {
        clsR r = predefinito(v);
        // Distinct conductivities name the layers.
        const std::map<char, clsMat*> strati{{'s', &r.solaio},  {'o', &r.isoSol},
                                             {'e', &r.muroEst}, {'i', &r.muroInt},
                                             {'p', &r.isoPar},  {'l', &r.matLegg}};
        std::map<double, char> perLambda;
        double l = 0.5;
        for (auto [c, m] : strati) {
            m->setLambda(l);
            perLambda[l] = c;
            l += 0.125;
        }
        r.calcU();
        r.preparaGriglia();
        const clsEF& ef = r.elFin;
        const int N = ef.N(), N1 = ef.N1(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
        const int E = r.muroEst.nX, I = r.isoPar.nX;
        const std::map<std::string, int> limiti{
            {"E", E}, {"EI", E + I}, {"I", I}, {"N", N}, {"T", N + N1}};
        const Fasce& f = tabella(v);
        EXPECT_EQ(M2, *f.parapetto ? 10 : 0) << v;
        for (int j = 1; j <= M + M1 + M2; ++j) {
            const char* fasce = j <= M                 ? f.parete
                                : j <= M + r.solaio.nY ? f.soletta
                                : j <= M + M1          ? f.isolante
                                                       : f.parapetto;
            const int colonne = j <= M ? N : j <= M + M1 ? N + N1 : ef.N2();
            for (int i = 1; i <= N + N1; ++i) {
                const int cella = ef.griglia().cella(j, i);
                EXPECT_EQ(cella > 0, i <= colonne) << "R" << v << " " << j << "," << i;
                if (cella == 0) continue;
                EXPECT_EQ(perLambda.at(ef.lambda(cella)), stratoAtteso(fasce, i, limiti))
                    << "R" << v << " " << j << "," << i;
            }
        }
    }
}

TEST(clsR, cellNumbersOfTheThreeBands) {
    clsR r = predefinito(7);
    r.preparaGriglia();
    const Griglia& g = r.elFin.griglia();
    const int N = 10, N1 = 20, M = 20, M1 = 10;
    EXPECT_EQ(g.cella(5, 3), 4 * N + 3);
    EXPECT_EQ(g.cella(M + 2, 25), N * M + (N + N1) + 25);
    for (int riga = 1; riga <= 10; ++riga)
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(g.cella(M + M1 + riga, i), N * M + (N + N1) * M1 + (riga - 1) * 7 + i);
}

} // namespace
