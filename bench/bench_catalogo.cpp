// Timings of the whole catalogue as the program computes it: every variant at
// its input form's defaults (the engine's whole calculation: size, fill,
// assemble, solve, evaluate), and the time from "Calcola" to the painted
// results form for the largest grid. Runs on the offscreen platform.

#include "tests/strada.h"

#include "app/ingressi.h"
#include "app/mappa.h"
#include "core/categorie.h"
#include "core/clsponte.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

FrmInput* formDati(int k) {
    const categoria::Ingresso* in = categoria::ingresso(k);
    return in ? qobject_cast<FrmInput*>(in->form()) : nullptr;
}

// Every variant of every built category, as its form's "Calcola" hands it
// to the engine (defaults, the site's temperatures, the section U values).
std::vector<std::shared_ptr<clsPonte>> catalogo() {
    std::vector<std::shared_ptr<clsPonte>> modelli;
    for (int k = 0; k < categoria::numero; ++k) {
        FrmInput* dati = formDati(k);
        if (!dati) continue;
        for (int v = 1; v <= categoria::varianti(k); ++v) {
            if (!strada::avanti(k, v)) continue;
            dati->cmdCalc->click();
            if (const auto& m = dati->risultati()->mostrato();
                m && m->categoria() == k && m->variante() == v)
                modelli.push_back(m->copia());
        }
    }
    return modelli;
}

void catalogoIntero(benchmark::State& state) {
    const std::vector<std::shared_ptr<clsPonte>> modelli = catalogo();
    long nodi = 0;
    for (const auto& m : modelli)
        nodi += m->elFin.griglia().nodi();
    for (auto _ : state)
        for (const auto& m : modelli)
            if (m->calcTemp() != EsitoCalcolo::completato) state.SkipWithError("not solved");
    state.counters["varianti"] = double(modelli.size());
    state.counters["nodi"] = double(nodi);
}

// The largest grid of the catalogue: a floor over an unheated space (variant
// 10) with a thin outer leaf and a thick inner one, 916 nodes.
void calcolaDipinto(benchmark::State& state) {
    FrmInput* dati = formDati(categoria::GF);
    if (!dati || !strada::avanti(categoria::GF, 10)) {
        state.SkipWithError("floor not built");
        return;
    }
    // Slab, floor insulation, inner leaf, wall insulation, outer leaf.
    const char* spessori[] = {"0,3", "0,01", "0,96", "0,03", "0,01"};
    for (int i = 0; i < 5; ++i)
        dati->strati[std::size_t(i)].txtSpess->setText(QString::fromUtf8(spessori[i]));
    FrmRisultati* ris = dati->risultati();
    ris->resize(1280, 720);
    for (auto _ : state) {
        dati->show();
        dati->cmdCalc->click();
        ris->picRis->repaint();
        ris->picQ->repaint();
    }
    state.counters["nodi"] = ris->mostrato() ? ris->mostrato()->elFin.griglia().nodi() : 0;
}

} // namespace

BENCHMARK(catalogoIntero)->Unit(benchmark::kMillisecond);
BENCHMARK(calcolaDipinto)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList avvisi;
    QString errore;
    if (!strada::preparaSito(avvisi, &errore)) {
        fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    }
    categoria::registraCategorie();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return avvisi.isEmpty() ? 0 : (fprintf(stderr, "%s\n", qPrintable(avvisi.join('\n'))), 1);
}
