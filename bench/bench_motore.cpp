// Engine timings: a full calculation (size, fill, assemble, solve, evaluate) of the largest
// corner grid, of a pillar grid of 900 nodes, of the largest balcony, pillar-model, wall-roof,
// window-frame, intermediate-floor, internal-wall and floor grids (on the ground and over an
// unheated space), and the same systems solved densely.

#include "tests/engine/grigliaangolo.h"

#include "bridges/balcony/clsb.h"
#include "bridges/balcony/geometriabalcone.h"
#include "bridges/corner/geometriaangolo.h"
#include "bridges/floor/clsgf.h"
#include "bridges/floor/clssf.h"
#include "bridges/floor/geometrianonriscaldato.h"
#include "bridges/floor/geometriaterreno.h"
#include "bridges/floor_internal_wall/geometriasolaio.h"
#include "bridges/pillar/clsp.h"
#include "bridges/pillar/geometriapilastro.h"
#include "bridges/roof/clsr.h"
#include "bridges/roof/geometriatetto.h"
#include "bridges/window/clsw.h"
#include "bridges/window/geometriaserramento.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <tuple>

namespace {

// 1 + 1 + 10 cells across the wall: N = 12, 689 nodes.
const StratiAngolo angoloMassimo{{0.01, 1.0}, {0.03, 0.04}, {0.96, 0.4}};

// A cavity wall whose leaves take all ten cells and more (1 + 1 + 10: N = 12) under a
// 0.6 m balcony: 578 nodes.
clsB balconeMassimo() {
    // Variant 2 uses all three wall layers. The class keeps the half slab in solaio's spess, so
    // 0.1 m here stands for a 0.2 m slab, and alt is the 0.6 m projection.
    clsB b(2);
    b.solaio.setLambda(1.4);
    b.solaio.setSpess(0.1);
    b.solaio.alt = 0.6;
    // The tuples carry pointers to b's members, so the by-value structured binding still writes
    // into b's own layers.
    for (auto [m, spess, lambda] :
         {std::tuple{&b.muroEst, 0.01, 1.0}, std::tuple{&b.isolante, 0.03, 0.04},
          std::tuple{&b.muroInt, 0.96, 0.4}}) {
        m->setLambda(lambda);
        m->setSpess(spess);
    }
    // calcU has to come first: calcDelta splits the wall by the thickness calcU stores. Its U then
    // goes to the engine, as consegnaU does.
    b.calcU();
    b.elFin.setU(b.U());
    return b;
}

// W8 with a 0,221 m frame centred in a 0,223 m wall: one cell before and after the frame,
// 17 under it, N = 1, N1 = 17, N2 = 1: 764 nodes.
clsW serramentoMassimo() {
    clsW w(8);
    const std::array<std::pair<clsMat*, double>, 4> strati{
        {{&w.muroEst, 0.002}, {&w.isolante, 0.004}, {&w.muroInt, 0.217}, {&w.telaio, 0.221}}};
    for (auto [m, s] : strati) {
        // Only the insulation gets 0.04 W/mK; both leaves and the frame share 0.8 W/mK.
        m->setLambda(m == &w.isolante ? 0.04 : 0.8);
        m->setSpess(s);
    }
    w.isolante.alt = 0.2;
    w.calcU();
    w.elFin.setU(w.U());
    // The wall U and the frame's own U reach the engine as two separate values.
    w.elFin.setUsol(w.Utel());
    return w;
}

// A cavity wall of 1 + 1 + 10 columns on a slab of one row over nine rows of
// floor insulation: N1 12, M 19, M1 1, 813 nodes.
clsGF terrenoMassimo() {
    clsGF m(2);
    for (auto [strato, lambda, spess] :
         {std::tuple{&m.muroEst, 0.8, 0.01}, std::tuple{&m.isoPar, 0.04, 0.03},
          std::tuple{&m.muroInt, 0.8, 0.96}, std::tuple{&m.solaio, 1.4, 0.02},
          std::tuple{&m.isoSol, 0.04, 0.2}}) {
        strato->setLambda(lambda);
        strato->setSpess(spess);
    }
    // These two layers only get a conductivity here; the loop above sets both conductivity and
    // thickness for the others.
    m.muroTerra.setLambda(0.8);
    m.terra.setLambda(2);
    m.calcU();
    // Called after calcU, so the values it hands on are the ones just computed.
    m.consegnaU();
    return m;
}

// GF10: a cavity wall of 1 + 1 + 10 columns below and above the floor, a slab of ten
// rows over one of floor insulation: N1 12, M1 1, M2 10, 916 nodes.
clsSF nonRiscaldatoMassimo() {
    clsSF m(10);
    for (auto [strato, lambda, spess] :
         {std::tuple{&m.muroEst, 0.8, 0.01}, std::tuple{&m.isoPar, 0.04, 0.03},
          std::tuple{&m.muroInt, 0.8, 0.96}, std::tuple{&m.solaio, 1.4, 0.3},
          std::tuple{&m.isoSol, 0.04, 0.01}}) {
        strato->setLambda(lambda);
        strato->setSpess(spess);
    }
    m.muroTerra.setLambda(0.8);
    m.calcU();
    m.consegnaU();
    // std::filesystem::temp_directory_path throws filesystem_error if the platform reports no
    // usable directory, so model creation can throw here.
    m.elFin.cartellaListing = std::filesystem::temp_directory_path();
    return m;
}

void preparaPilastro(clsEF& ef) {
    // Sizes the pillar grid straight on the engine, bypassing clsP. The other cell and row sizes
    // come from the loops below.
    ef.ridimensiona(categoria::P, 2, 10, 10, 9, 0, 29, 0, 0, 0); // 30 × 30 nodes
    // Widths cycle through 0.01–0.07 m (j = 6 gives 0.07, j = 7 wraps to 0.01) and heights through
    // 0.01–0.05 m. The grid is therefore irregular but the same on every run.
    for (int j = 1; j <= ef.N(); ++j)
        ef.DeltaX(j) = 0.01 * (1 + j % 7);
    for (int i = 1; i <= ef.M(); ++i)
        ef.DeltaY(i) = 0.01 * (1 + i % 5);
    // Conductivities cycle 0.04–0.84 W/mK with the cell index, so neighbouring cells differ.
    for (int k = 1; k <= ef.griglia().celle(); ++k)
        ef.lambda(k) = 0.04 + 0.1 * (k % 9);
}

// The pillar model's largest grid: variant 5 with three layers so thin that each keeps
// the one row it is given beside the 20 of the inner leaf, 24 × 31 = 744 nodes.
clsP pilastroMassimo() {
    clsP p(5);
    const std::array<std::tuple<clsMat*, double, double>, 5> strati{{{&p.pilastro, 2.0, 0.3},
                                                                     {&p.muroInt, 0.8, 0.397},
                                                                     {&p.isolante, 0.04, 0.001},
                                                                     {&p.muroEst, 0.8, 0.001},
                                                                     {&p.isoPil, 0.04, 0.001}}};
    for (auto [m, lambda, spess] : strati) {
        m->setLambda(lambda);
        m->setSpess(spess);
    }
    p.calcU();
    p.elFin.setU(p.U());
    return p;
}

void calcoloPilastroMassimo(benchmark::State& state) {
    // Built once, outside the timing. calcTemp redoes the grid set-up, assembly and solve on every
    // pass, so all of these are timed.
    clsP p = pilastroMassimo();
    for (auto _ : state) {
        // Once flagged, Google Benchmark ends the loop and reports the run as an error instead of
        // a time.
        if (p.calcTemp() != EsitoCalcolo::completato) state.SkipWithError("not solved");
        // Keeps the computed Psi value observable so the optimiser cannot drop the work that
        // produces it.
        benchmark::DoNotOptimize(p.elFin.PsiI());
    }
    // Read after the loop, from the grid the last pass built.
    state.counters["nodi"] = p.elFin.griglia().nodi();
}

// R6, 1 + 1 + 10 cells across the wall, slab 10 rows and insulation 1, a full-width parapet:
// N = 12, M1 = 11, 786 nodes.
clsR tettoMassimo() {
    clsR r(6);
    // Here the tuple order is (layer, thickness, conductivity), unlike the ground and
    // unheated-space models, which list conductivity first.
    for (auto [m, spess, lambda] : {std::tuple{&r.muroEst, 0.01, 1.0},
                                    {&r.isoPar, 0.03, 0.04},
                                    {&r.muroInt, 0.96, 0.4},
                                    {&r.solaio, 0.96, 1.4},
                                    {&r.isoSol, 0.04, 0.04}}) {
        m->setLambda(lambda);
        m->setSpess(spess);
    }
    r.muroInt.alt = 0.5;
    r.calcU();
    // The wall U and the slab U are handed to the engine separately.
    r.elFin.setU(r.Upar());
    r.elFin.setUsol(r.Usol());
    return r;
}

void calcoloTetto(benchmark::State& state) {
    clsR r = tettoMassimo();
    for (auto _ : state) {
        if (r.calcTemp() != EsitoCalcolo::completato) state.SkipWithError("not solved");
        benchmark::DoNotOptimize(r.elFin.PsiI());
    }
    state.counters["nodi"] = r.elFin.griglia().nodi();
}

// The largest half-model grids: IF 7 with a slab-edge insulation almost as thick as the
// wall (N 20, 871 nodes), IW with a thick outer leaf and two thin layers (N 12, 623 nodes).
void preparaSolaio(clsEF& ef, int categoria, int variante, int nx1, int nx2, int nx3, int my3) {
    // All grid counts are then read back from the engine rather than assumed from the arguments.
    ef.ridimensiona(categoria, variante, nx1, nx2, nx3, 20, 20, 10, my3, 0);
    const int N = ef.N(), N1 = ef.N1(), M = ef.M(), M1 = ef.M1();
    const double d0 = 1.0 / 60; // m, graded: 1/60 to 5/60
    // Wall columns split 0.5 m evenly: with N = 20 each is 0.025 m.
    for (int j = 1; j <= N; ++j)
        ef.DeltaX(j) = 0.5 / N;
    // Columns after the wall grow linearly from d0 to 5·d0. The first is 1/60 m and the last 5/60
    // m, since k reaches N1 − 1.
    for (int k = 0; k < N1; ++k)
        ef.DeltaX(N + 1 + k) = d0 + k * 4 * d0 / (N1 - 1);
    // Filled from row M upward: row M gets d0 and row 1 gets 5·d0, so the finest row sits next to
    // the M1 rows of 0.01 m below it.
    for (int k = 0; k < M; ++k)
        ef.DeltaY(M - k) = d0 + k * 4 * d0 / (M - 1);
    for (int i = 1; i <= M1; ++i)
        ef.DeltaY(M + i) = 0.01;
    for (int k = 1; k <= ef.griglia().celle(); ++k)
        ef.lambda(k) = 0.04 + 0.2 * (k % 7);
}

template <int categoria> void calcoloSolaio(benchmark::State& state) {
    clsEF ef;
    ef.setU(0.35);
    for (auto _ : state) {
        // The set-up sits inside the timed loop, so resizing and filling count along with assembly
        // and solve.
        if (categoria == categoria::IF)
            preparaSolaio(ef, categoria::IF, 7, 1, 9, 0, 10);
        else
            preparaSolaio(ef, categoria::IW, 5, 10, 1, 1, 0);
        if (ef.scriviMatF() != EsitoCalcolo::completato) state.SkipWithError("not solved");
        benchmark::DoNotOptimize(ef.PsiI());
    }
    state.counters["nodi"] = ef.griglia().nodi();
}

void calcoloAngolo(benchmark::State& state) {
    clsEF ef;
    // The wall U is set once. preparaAngolo and scriviMatC run on every pass.
    ef.setU(uParete(ef, angoloMassimo));
    for (auto _ : state) {
        preparaAngolo(ef, 1, angoloMassimo);
        if (ef.scriviMatC() != EsitoCalcolo::completato) state.SkipWithError("not solved");
        benchmark::DoNotOptimize(ef.PsiI());
    }
    state.counters["nodi"] = ef.griglia().nodi();
}

void calcoloAngoloConAvanzamento(benchmark::State& state) {
    clsEF ef;
    long passi = 0;
    float ultimo = 0;
    // avanzamento keeps the latest progress value and cedi counts its calls, so the callbacks'
    // overhead is part of the timing.
    ef.avanzamento = [&](float p) { ultimo = p; };
    ef.cedi = [&] { ++passi; };
    for (auto _ : state) {
        preparaAngolo(ef, 1, angoloMassimo);
        if (ef.scriviMatC() != EsitoCalcolo::completato) state.SkipWithError("not solved");
        benchmark::DoNotOptimize(ultimo);
    }
    // Average number of cedi calls per timed pass.
    state.counters["passi"] = static_cast<double>(passi) / static_cast<double>(state.iterations());
}

void calcoloBalcone(benchmark::State& state) {
    clsB b = balconeMassimo();
    for (auto _ : state) {
        if (b.calcTemp() != EsitoCalcolo::completato) state.SkipWithError("not solved");
        benchmark::DoNotOptimize(b.elFin.PsiI());
    }
    state.counters["nodi"] = b.elFin.griglia().nodi();
}

void calcoloPilastro(benchmark::State& state) {
    clsEF ef;
    for (auto _ : state) {
        preparaPilastro(ef);
        if (ef.scriviMatP() != EsitoCalcolo::completato) state.SkipWithError("not solved");
        benchmark::DoNotOptimize(ef.PsiI());
    }
    state.counters["nodi"] = ef.griglia().nodi();
}

// A model's full calculation: its own grid set-up, assembly, solve and evaluation.
template <class Modello, Modello (*crea)()> void calcoloModello(benchmark::State& state) {
    // crea is a function-pointer template argument, so one template covers every model whose class
    // has calcTemp and elFin.
    Modello m = crea();
    for (auto _ : state) {
        if (m.calcTemp() != EsitoCalcolo::completato) state.SkipWithError("not solved");
        benchmark::DoNotOptimize(m.elFin.PsiI());
    }
    state.counters["nodi"] = m.elFin.griglia().nodi();
}

// Solve alone of an assembled system, stored by its envelope or densely.
template <bool denso>
void soluzione(benchmark::State& state, MatriceProfilo A, std::vector<double> b) {
    // The dense copy is made once, before timing, so conversion cost is excluded.
    const MatriceProfilo iniziale = denso ? A.comeDensa() : A;
    const ControlloCalcolo controllo{};
    for (auto _ : state) {
        // Fresh copies each pass let every solve start from the same assembled system, whatever
        // risolviCholesky leaves in m and x. The copying is timed together with the solve.
        MatriceProfilo m = iniziale;
        std::vector<double> x = b;
        if (risolviCholesky(m, x, controllo) != EsitoCalcolo::completato)
            state.SkipWithError("not solved");
        benchmark::DoNotOptimize(x.data());
    }
    // Reports the system's order from the original envelope matrix.
    state.counters["nodi"] = A.ordine();
}

template <bool denso> void soluzioneAngolo(benchmark::State& state) {
    clsEF ef;
    // Grid set-up and assembly happen once here, so only the solve inside soluzione is timed.
    preparaAngolo(ef, 1, angoloMassimo);
    ef.assemblaPonte(geometriaAngolo(ef));
    soluzione<denso>(state, ef.matriceConduttanza(), ef.vettoreNodi());
}

template <bool denso> void soluzioneBalcone(benchmark::State& state) {
    clsB b = balconeMassimo();
    // preparaGriglia relies on the calcU already done in balconeMassimo.
    b.preparaGriglia();
    b.elFin.assemblaPonte(geometriaBalcone(b.elFin));
    soluzione<denso>(state, b.elFin.matriceConduttanza(), b.elFin.vettoreNodi());
}

template <bool denso> void soluzioneTetto(benchmark::State& state) {
    clsR r = tettoMassimo();
    r.preparaGriglia();
    r.elFin.assemblaPonte(geometriaTetto(r.elFin));
    soluzione<denso>(state, r.elFin.matriceConduttanza(), r.elFin.vettoreNodi());
}

template <bool denso> void soluzionePilastro(benchmark::State& state) {
    clsEF ef;
    preparaPilastro(ef);
    ef.assemblaPonte(geometriaPilastro(ef));
    soluzione<denso>(state, ef.matriceConduttanza(), ef.vettoreNodi());
}

template <class Modello, Modello (*crea)(), geometriaPonte (*geometria)(const clsEF&), bool denso>
void soluzioneModello(benchmark::State& state) {
    Modello m = crea();
    // Same order as the hand-written cases above: grid, then assembly with the model's geometry,
    // then the timed solve.
    m.preparaGriglia();
    m.elFin.assemblaPonte(geometria(m.elFin));
    soluzione<denso>(state, m.elFin.matriceConduttanza(), m.elFin.vettoreNodi());
}

template <bool denso, int categoria> void soluzioneSolaio(benchmark::State& state) {
    clsEF ef;
    if (categoria == categoria::IF)
        preparaSolaio(ef, categoria::IF, 7, 1, 9, 0, 10);
    else
        preparaSolaio(ef, categoria::IW, 5, 10, 1, 1, 0);
    ef.assemblaPonte(geometriaSolaio(ef));
    soluzione<denso>(state, ef.matriceConduttanza(), ef.vettoreNodi());
}

} // namespace

BENCHMARK(calcoloAngolo)->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloAngoloConAvanzamento)->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloBalcone)->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloTetto)->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloPilastroMassimo)->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloPilastro)->Unit(benchmark::kMicrosecond);
// Name replaces the template instantiation's name in the report. Every case is shown in
// microseconds.
BENCHMARK(calcoloModello<clsW, serramentoMassimo>)
    ->Name("calcoloSerramento")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloSolaio<categoria::IF>)
    ->Name("calcoloSolaioInterpiano")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloSolaio<categoria::IW>)
    ->Name("calcoloPareteInterna")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloModello<clsGF, terrenoMassimo>)
    ->Name("calcoloTerreno")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(calcoloModello<clsSF, nonRiscaldatoMassimo>)
    ->Name("calcoloNonRiscaldato")
    ->Unit(benchmark::kMicrosecond);
// Each solve case is registered twice, once with the envelope store and once dense, so the two can
// be compared on one system.
BENCHMARK(soluzioneAngolo<false>)->Name("soluzioneAngoloInviluppo")->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneAngolo<true>)->Name("soluzioneAngoloDensa")->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneBalcone<false>)
    ->Name("soluzioneBalconeInviluppo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneBalcone<true>)->Name("soluzioneBalconeDensa")->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneTetto<false>)->Name("soluzioneTettoInviluppo")->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneTetto<true>)->Name("soluzioneTettoDensa")->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzionePilastro<false>)
    ->Name("soluzionePilastroInviluppo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzionePilastro<true>)->Name("soluzionePilastroDensa")->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneModello<clsW, serramentoMassimo, geometriaSerramento, false>)
    ->Name("soluzioneSerramentoInviluppo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneModello<clsW, serramentoMassimo, geometriaSerramento, true>)
    ->Name("soluzioneSerramentoDensa")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneModello<clsGF, terrenoMassimo, geometriaTerreno, false>)
    ->Name("soluzioneTerrenoInviluppo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneModello<clsGF, terrenoMassimo, geometriaTerreno, true>)
    ->Name("soluzioneTerrenoDensa")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneModello<clsSF, nonRiscaldatoMassimo, geometriaNonRiscaldato, false>)
    ->Name("soluzioneNonRiscaldatoInviluppo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneModello<clsSF, nonRiscaldatoMassimo, geometriaNonRiscaldato, true>)
    ->Name("soluzioneNonRiscaldatoDensa")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(soluzioneSolaio<false, categoria::IF>)
    ->Name("soluzioneSolaioInterpianoInviluppo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneSolaio<true, categoria::IF>)
    ->Name("soluzioneSolaioInterpianoDensa")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneSolaio<false, categoria::IW>)
    ->Name("soluzionePareteInternaInviluppo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(soluzioneSolaio<true, categoria::IW>)
    ->Name("soluzionePareteInternaDensa")
    ->Unit(benchmark::kMicrosecond);

// Supplies main, which parses the benchmark command-line flags and runs every case registered
// above.
BENCHMARK_MAIN();
