// The floor over an unheated space in the engine: the heat balance over its
// seven surfaces and three airs, the flows the results show, the
// transmittance identity that fixes the floor's lengths, a uniform field when
// all the airs are equal, the system node by node, and its listing.

#include "tests/floor/pavimentoprova.h"

#include "bridges/floor/clssf.h"
#include "bridges/floor/geometrianonriscaldato.h"
#include "engine/clsef.h"
#include "engine/listing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace pavimentoProva;

namespace {

constexpr double Ti = 20, Te = -5, Ta = 8; // °C

std::filesystem::path cartellaProva() {
    const auto c = std::filesystem::temp_directory_path() / "veltrane-sf-test";
    std::filesystem::create_directories(c);
    return c;
}

clsSF modello(int v, Parete p, double solaio = 0.2, double isoSol = 0.1) {
    clsSF m(v);
    riempi(m, p, solaio, isoSol);
    m.elFin.setTi(Ti);
    m.elFin.setTe(Te);
    m.elFin.setTa(Ta);
    m.elFin.cartellaListing = cartellaProva();
    m.consegnaU();
    return m;
}

struct Caso {
    const char* nome;
    int v;
    Parete parete;
    double solaio, isoSol;
};
const Caso casi[] = {
    {"GF9", 9, pareteIniziale(9), 0.2, 0.1},
    {"GF10", 10, pareteIniziale(10), 0.2, 0.1},
    {"GF11", 11, pareteIniziale(11), 0.2, 0.1},
    {"GF12", 12, pareteIniziale(12), 0.2, 0.1},
    {"GF13", 13, pareteIniziale(13), 0.2, 0.1},
    {"GF14", 14, pareteIniziale(14), 0.2, 0.1},
    {"GF15", 15, pareteIniziale(15), 0.2, 0.1},
    {"GF16", 16, pareteIniziale(16), 0.2, 0.1},
    {"no floor insulation", 9, pareteIniziale(9), 0.2, 0},
    {"one row under the slab", 9, pareteIniziale(9), 0.2, 0.03},
    {"no outside insulation", 9, {0, 0, 0.3}, 0.2, 0.1},
    {"floor insulation without a slab", 11, pareteIniziale(11), 0, 0.1},
};

// The flow entering the body through every surface of the description, each
// with its own air, by the trapezoid rule [W/m].
double flussoEntrante(const clsEF& ef, const Superficie& s) {
    const double h = s.ambiente == Ambiente::esterno ? ef.he() : ef.hi();
    const double aria = s.ambiente == Ambiente::esterno   ? ef.Te()
                        : s.ambiente == Ambiente::interno ? ef.Ti()
                                                          : ef.Ta();
    const Tratto& t = s.tratto;
    const Griglia& g = ef.griglia();
    double somma = 0, lunghezza = 0;
    if (t.orizzontale())
        for (int c = t.colonna0 + 1; c <= t.colonna1; ++c) {
            somma += (ef.tempNodi(g.nodo(t.riga0, c - 1)) + ef.tempNodi(g.nodo(t.riga0, c))) / 2 *
                     ef.DeltaX(c);
            lunghezza += ef.DeltaX(c);
        }
    else
        for (int r = t.riga0 + 1; r <= t.riga1; ++r) {
            somma += (ef.tempNodi(g.nodo(r - 1, t.colonna0)) + ef.tempNodi(g.nodo(r, t.colonna0))) /
                     2 * ef.DeltaY(r);
            lunghezza += ef.DeltaY(r);
        }
    return h * (aria * lunghezza - somma);
}

double somma(const clsEF& ef, int da, int a, bool righe) {
    double l = 0;
    for (int k = da; k <= a; ++k)
        l += righe ? ef.DeltaY(k) : ef.DeltaX(k);
    return l;
}

} // namespace

TEST(GeometriaNonRiscaldato, flowsAndTheirBalance) {
    for (const Caso& c : casi) {
        clsSF m = modello(c.v, c.parete, c.solaio, c.isoSol);
        ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato) << c.nome;
        const clsEF& ef = m.elFin;
        const geometriaPonte g = geometriaNonRiscaldato(ef);
        ASSERT_EQ(g.superfici.size(), 7u);
        double bilancio = 0, scala = 0;
        for (const Superficie& s : g.superfici) {
            bilancio += flussoEntrante(ef, s);
            scala += std::abs(flussoEntrante(ef, s));
        }
        EXPECT_NEAR(bilancio, 0, 1e-9 * scala) << c.nome;
        // The room's flow through its two faces; what enters leaves.
        EXPECT_NEAR(ef.Qi(),
                    flussoEntrante(ef, g.superfici[5]) + flussoEntrante(ef, g.superfici[6]), 1e-9)
            << c.nome;
        EXPECT_NEAR(ef.QiPar(), flussoEntrante(ef, g.superfici[6]), 1e-9) << c.nome;
        EXPECT_NEAR(ef.QePar(),
                    -flussoEntrante(ef, g.superfici[1]) - flussoEntrante(ef, g.superfici[2]), 1e-9)
            << c.nome;
        EXPECT_EQ(ef.Qe(), ef.Qi()) << c.nome;
        EXPECT_EQ(ef.QeSol(), ef.Qi() - ef.QePar()) << c.nome;
        EXPECT_EQ(ef.QiSol(), ef.Qi() - ef.QiPar()) << c.nome;
        EXPECT_GT(ef.Qi(), 0) << c.nome;
    }
}

// PsiE − PsiI = −U·(the slab band's height) − Uc·(L_fe − L_fi): the floor's
// external length runs over the whole width of the grid, so L_fe − L_fi is the
// wall's whole thickness, outside insulation included.
TEST(GeometriaNonRiscaldato, transmittanceIdentityFixesTheFloorLength) {
    for (const Caso& c : casi) {
        clsSF m = modello(c.v, c.parete, c.solaio, c.isoSol);
        ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato) << c.nome;
        const clsEF& ef = m.elFin;
        const int parete = ef.N() + ef.N1() + ef.N2();
        const double Uc = m.UsolModello() * m.Ut() / (m.UsolModello() + m.Ut()); // W/m²K
        const double fascia = m.altezzaFasciaSolaio();
        EXPECT_NEAR(fascia, somma(ef, ef.M() + ef.M1() + 1, ef.M() + ef.M1() + ef.M2(), true),
                    1e-15);
        const double muro = somma(ef, 1, parete, false); // m
        EXPECT_NEAR(muro, c.parete.est + c.parete.iso + c.parete.inter, 1e-12) << c.nome;
        EXPECT_NEAR(ef.PsiE() - ef.PsiI(), -ef.U() * fascia - Uc * muro, 1e-9) << c.nome;
        // Each transmittance, from its own definition.
        const double dT = Ti - Te;
        const double Lwi =
            somma(ef, ef.M() + ef.M1() + ef.M2() + 1, 2 * ef.M() + ef.M1() + ef.M2(), true);
        const double Lfi = somma(ef, parete + 1, parete + ef.N3(), false);
        EXPECT_NEAR(ef.PsiI(), ef.Qi() / dT - ef.U() * Lwi - Uc * Lfi, 1e-12) << c.nome;
        EXPECT_NEAR(Lwi, 1.0, 1e-12);
        EXPECT_NEAR(Lfi, 1.0, 1e-12);
    }
}

TEST(GeometriaNonRiscaldato, uniformFieldWhenAllTheAirsAreEqual) {
    for (const Caso& c : casi) {
        clsSF m = modello(c.v, c.parete, c.solaio, c.isoSol);
        for (auto imposta : {&clsEF::setTi, &clsEF::setTe, &clsEF::setTa})
            (m.elFin.*imposta)(7.5);
        ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato) << c.nome;
        const clsEF& ef = m.elFin;
        for (int p = 0; p < ef.griglia().nodi(); ++p)
            ASSERT_NEAR(ef.tempNodi(p), 7.5, 1e-9) << c.nome << " node " << p;
        EXPECT_NEAR(ef.Qi(), 0, 1e-9);
        EXPECT_TRUE(std::isnan(ef.PsiE()));
    }
}

// Every row: symmetric, adding up to Σ h·ℓ/2 over the node's convective
// edges, its load that sum times its one air's temperature; the nodes of
// each air where the surfaces put them.
TEST(GeometriaNonRiscaldato, everyRowBalancesItsSurfaces) {
    for (const Caso& c : casi) {
        clsSF m = modello(c.v, c.parete, c.solaio, c.isoSol);
        m.preparaGriglia();
        clsEF& ef = m.elFin;
        ASSERT_TRUE(ef.assemblaPonte(geometriaNonRiscaldato(ef))) << c.nome;
        const int n = ef.griglia().nodi();
        int esterni = 0, nonRiscaldati = 0, interni = 0;
        for (int p = 0; p < n; ++p) {
            double riga = 0;
            for (int q = 0; q < n; ++q) {
                ASSERT_EQ(ef.matCond(p, q), ef.matCond(q, p));
                riga += ef.matCond(p, q);
            }
            const double carico = ef.tempNodi(p);
            if (std::abs(riga) < 1e-10)
                EXPECT_EQ(carico, 0) << c.nome << " " << p;
            else if (std::abs(carico - Te * riga) < 1e-9)
                ++esterni;
            else if (std::abs(carico - Ta * riga) < 1e-9)
                ++nonRiscaldati;
            else {
                EXPECT_NEAR(carico, Ti * riga, 1e-9) << c.nome << " " << p;
                ++interni;
            }
        }
        const int N = ef.N(), N1 = ef.N1(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
        const int W = N + N1 + ef.N2() + ef.N3(), R = 2 * M + M1 + M2, parete = N + N1 + ef.N2();
        EXPECT_EQ(esterni, N + R + 1) << c.nome;
        EXPECT_EQ(nonRiscaldati, M + 1 + W - N - N1) << c.nome;
        EXPECT_EQ(interni, W - parete + 1 + R - (M + M1 + M2)) << c.nome;
    }
}

// Variant 9 and 13 with the input form's defaults, node by node.
TEST(GeometriaNonRiscaldato, namedNodes) {
    clsSF m = modello(9, pareteIniziale(9));
    m.preparaGriglia();
    clsEF& ef = m.elFin;
    ASSERT_TRUE(ef.assemblaPonte(geometriaNonRiscaldato(ef)));
    const Griglia& g = ef.griglia();
    EXPECT_EQ(g.nodo(0, 3), 0);
    EXPECT_EQ(g.nodo(20, 3), 160);
    EXPECT_EQ(g.nodo(23, 0), 244);
    EXPECT_EQ(g.nodo(31, 0), 492);
    EXPECT_EQ(g.nodo(30, 10), 471); // the room's corner of floor top and wall
    const double he = ef.he(), hi = ef.hi();
    // Node 160 on the lower outer face, node 167 the unheated space's corner.
    EXPECT_NEAR(ef.tempNodi(160), he * Te * (ef.DeltaY(20) + ef.DeltaY(21)) / 2, 1e-12);
    EXPECT_NEAR(ef.tempNodi(167), hi * Ta * (ef.DeltaY(20) + ef.DeltaX(11)) / 2, 1e-12);
    for (int p = 168; p <= 186; ++p) // the floor underside
        EXPECT_NEAR(ef.tempNodi(p), hi * Ta * (ef.DeltaX(p - 157) + ef.DeltaX(p - 156)) / 2, 1e-12)
            << p;
    EXPECT_NEAR(ef.tempNodi(187), hi * Ta * ef.DeltaX(30) / 2, 1e-12);
    // The overhang underside, its corners with the lower and the upper outer face.
    EXPECT_NEAR(ef.tempNodi(247), he * Te * (ef.DeltaY(23) + ef.DeltaX(3)) / 2, 1e-12);
    EXPECT_NEAR(ef.tempNodi(245), he * Te * (ef.DeltaX(1) + ef.DeltaX(2)) / 2, 1e-12);
    EXPECT_NEAR(ef.tempNodi(244), he * Te * (ef.DeltaX(1) + ef.DeltaY(24)) / 2, 1e-12);

    clsSF m13 = modello(13, pareteIniziale(13));
    m13.preparaGriglia();
    clsEF& e13 = m13.elFin;
    ASSERT_TRUE(e13.assemblaPonte(geometriaNonRiscaldato(e13)));
    const Griglia& g13 = e13.griglia();
    EXPECT_EQ(g13.nodo(20, 0), 160); // node row M is the slab band's first
    EXPECT_EQ(g13.nodo(31, 0), 501);
    EXPECT_EQ(g13.nodo(30, 10), 480);
    EXPECT_NEAR(e13.tempNodi(163), he * Te * (e13.DeltaY(20) + e13.DeltaX(3)) / 2, 1e-12);
    EXPECT_NEAR(e13.tempNodi(170), hi * Ta * (e13.DeltaY(20) + e13.DeltaX(11)) / 2, 1e-12);
    EXPECT_NEAR(e13.tempNodi(190), hi * Ta * e13.DeltaX(30) / 2, 1e-12);
    for (int p = 160; p <= 162; ++p)
        EXPECT_LT(e13.tempNodi(p), 0) << p; // the overhang underside, outside air
}

// The listing is written after every calculation, a cancelled one too.
TEST(GeometriaNonRiscaldato, listingAfterEveryCalculation) {
    clsSF m = modello(10, pareteIniziale(10));
    const auto file = cartellaProva() / nomeFileListing;
    std::filesystem::remove(file);
    ASSERT_EQ(m.calcTemp(), EsitoCalcolo::completato);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    m.elFin.cedi = [&m] { m.elFin.annulla = 1; };
    EXPECT_EQ(m.calcTemp(), EsitoCalcolo::annullato);
    EXPECT_TRUE(std::filesystem::exists(file));
}
