// Assembly of the conduction system from a geometry description.

#include "engine/clsef.h"
#include "engine/lati.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// True only for a finite value above zero. NaN fails the first test and +infinity the second.
bool positivo(double v) {
    return v > 0.0 && std::isfinite(v);
}

// The run lies inside the grid, straight and ascending.
bool trattoNellaGriglia(const Griglia& g, const Tratto& t) {
    // A single point counts as both horizontal and vertical. Node coordinates run 0 … righe() and
    // 0 … colonne(), hence the <= tests against the grid size.
    const bool orizzontale = t.riga0 == t.riga1 && t.colonna0 <= t.colonna1;
    const bool verticale = t.colonna0 == t.colonna1 && t.riga0 <= t.riga1;
    return (orizzontale || verticale) && t.riga0 >= 0 && t.colonna0 >= 0 && t.riga1 <= g.righe() &&
           t.colonna1 <= g.colonne();
}

// Every edge of the run is a side of exactly one cell, and of no other surface.
bool trattoDiBordo(const Griglia& g, const Tratto& t, std::vector<char>& usati) {
    // Edge ids: the horizontal edge ending at node column c on node row r is r·nc + c, with nc =
    // colonne() + 1. Vertical edges follow after all of these, offset by verticali. For example,
    // with 3 columns nc is 4, so the horizontal edge ending at column 2 on row 1 is 6. usati holds
    // two such blocks.
    const std::size_t nc = static_cast<std::size_t>(g.colonne()) + 1;
    const std::size_t verticali = (static_cast<std::size_t>(g.righe()) + 1) * nc;
    auto segna = [&](std::size_t lato) {
        if (usati[lato]) return false;
        usati[lato] = 1;
        return true;
    };
    if (t.orizzontale()) {
        // The edge from node column c−1 to c on node row riga0 is a side of cell (riga0, c) and of
        // cell (riga0+1, c). It qualifies only if exactly one of the two exists. Because of
        // short-circuiting, segna runs only then, and an edge already claimed by an earlier
        // surface fails.
        for (int c = t.colonna0 + 1; c <= t.colonna1; ++c)
            if (g.esisteCella(t.riga0, c) == g.esisteCella(t.riga0 + 1, c) ||
                !segna(static_cast<std::size_t>(t.riga0) * nc + static_cast<std::size_t>(c)))
                return false;
    } else {
        // The edge from node row r−1 to r on node column colonna0 is a side of cells (r, colonna0)
        // and (r, colonna0+1), under the same one-cell and first-claim rules.
        for (int r = t.riga0 + 1; r <= t.riga1; ++r)
            if (g.esisteCella(r, t.colonna0) == g.esisteCella(r, t.colonna0 + 1) ||
                !segna(verticali + static_cast<std::size_t>(r) * nc +
                       static_cast<std::size_t>(t.colonna0)))
                return false;
    }
    return true;
}

// Every node of the run is numbered (evaluation runs may cross blocks).
bool trattoNumerato(const Griglia& g, const Tratto& t) {
    // Bounds are checked first so nodo is asked only about points inside the grid. A negative node
    // number is a point with no unknown, as temperatura also treats it.
    if (!trattoNellaGriglia(g, t)) return false;
    if (t.orizzontale()) {
        for (int c = t.colonna0; c <= t.colonna1; ++c)
            if (g.nodo(t.riga0, c) < 0) return false;
    } else {
        for (int r = t.riga0; r <= t.riga1; ++r)
            if (g.nodo(r, t.colonna0) < 0) return false;
    }
    return true;
}

bool gruppoNumerato(const Griglia& g, const GruppoFlusso& gr) {
    for (const auto* lista : {&gr.parete, &gr.resto})
        for (const Tratto& t : *lista)
            if (!trattoNumerato(g, t)) return false;
    return true;
}

} // namespace

// Refuses an engine that is not sized, a description for another category or variant, or blocks
// that differ from the grid's. After this, the cell loop below indexes only rows and columns of
// the sized grid.
bool clsEF::descrizioneValida(const geometriaPonte& g) const {
    if (!dimensionato() || g.categoria != categoria_ || g.variante != variante_ ||
        g.blocchi != griglia_.blocchi() || !griglia_.coerente() || griglia_.nodi() == 0)
        return false;

    // Cells need a positive size and a conductivity that is a number (0 conducts nothing).
    for (const Blocco& b : g.blocchi)
        for (int i = b.primaRigaCelle; i <= b.ultimaRigaCelle; ++i)
            for (int j = b.offset + 1; j <= b.offset + b.larghezza; ++j) {
                // !(l >= 0.0) rejects NaN, which fails every comparison, and isfinite rejects
                // +infinity. A conductivity of exactly 0 passes and is skipped during assembly.
                const double l = lambda_[static_cast<std::size_t>(griglia_.cella(i, j))];
                if (!positivo(DeltaX_[static_cast<std::size_t>(j)]) ||
                    !positivo(DeltaY_[static_cast<std::size_t>(i)]) || !(l >= 0.0) ||
                    !std::isfinite(l))
                    return false;
            }

    // One flag per edge id of trattoDiBordo, shared by all surfaces, so two surfaces can never
    // claim the same edge.
    std::vector<char> usati(2 * (static_cast<std::size_t>(griglia_.righe()) + 1) *
                            (static_cast<std::size_t>(griglia_.colonne()) + 1));
    // The bounds test must come first, because trattoDiBordo's edge ids and cell lookups assume
    // the run lies inside the grid.
    for (const Superficie& s : g.superfici)
        if (!trattoNellaGriglia(griglia_, s.tratto) || !trattoDiBordo(griglia_, s.tratto, usati))
            return false;

    const DatiValutazione& d = g.valutazione;
    return gruppoNumerato(griglia_, d.interno) && gruppoNumerato(griglia_, d.esterno);
}

// The nodes of the room-side surfaces, less any that also faces another air.
std::vector<int> clsEF::nodiSuperficiStanza(const std::vector<Superficie>& superfici) const {
    // Both lists are sorted and deduplicated because set_difference needs sorted ranges. A node
    // shared with a surface facing another air is then dropped. For example, room nodes {3,4,5}
    // and other nodes {5,9} give {3,4}. The result is ascending.
    std::vector<int> stanza, altre;
    for (const Superficie& s : superfici) {
        std::vector<int>& nodi = s.ambiente == Ambiente::interno ? stanza : altre;
        perOgniLato(griglia_, DeltaX_, DeltaY_, s.tratto, [&](int p, int q, double) {
            nodi.push_back(p);
            nodi.push_back(q);
        });
    }
    for (std::vector<int>* v : {&stanza, &altre}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    std::vector<int> soloStanza;
    std::set_difference(stanza.begin(), stanza.end(), altre.begin(), altre.end(),
                        std::back_inserter(soloStanza));
    return soloStanza;
}

bool clsEF::assemblaPonte(const geometriaPonte& g) {
    if (!descrizioneValida(g)) return false;
    // calcTsiMin later takes the minimum temperature over these nodes.
    nodiStanza_ = nodiSuperficiStanza(g.superfici);
    // The vector is zeroed because the load loop below accumulates into it with +=.
    matCond_ = MatriceProfilo(griglia_.inviluppo());
    std::fill(tempNodi_.begin(), tempNodi_.end(), 0.0);

    // Bilinear element of every cell, with the cell's own conductivity.
    for (const Blocco& b : g.blocchi)
        for (int i = b.primaRigaCelle; i <= b.ultimaRigaCelle; ++i)
            for (int j = b.offset + 1; j <= b.offset + b.larghezza; ++j) {
                const double l = lambda_[static_cast<std::size_t>(griglia_.cella(i, j))];
                if (l == 0.0) continue;
                const double a = DeltaX_[static_cast<std::size_t>(j)]; // m
                const double h = DeltaY_[static_cast<std::size_t>(i)]; // m
                // Stiffness of a bilinear rectangle of width a, height h and conductivity l. Every
                // row sums to zero, so a uniform temperature carries no flow. For a square cell
                // with l = 1 the four terms are 2/3, −1/6, −1/6 and −1/3.
                const double proprio = l * (a / h + h / a) / 3;        // corner with itself
                const double stessaRiga = l * (a / (2 * h) - h / a) / 3;
                const double stessaColonna = l * (h / (2 * a) - a / h) / 3;
                const double opposto = -l * (a / h + h / a) / 6;
                const int n00 = griglia_.nodo(i - 1, j - 1), n01 = griglia_.nodo(i - 1, j);
                const int n10 = griglia_.nodo(i, j - 1), n11 = griglia_.nodo(i, j);
                for (int n : {n00, n01, n10, n11})
                    matCond_.aggiungi(n, n, proprio);
                matCond_.aggiungi(n00, n01, stessaRiga);
                matCond_.aggiungi(n10, n11, stessaRiga);
                matCond_.aggiungi(n00, n10, stessaColonna);
                matCond_.aggiungi(n01, n11, stessaColonna);
                matCond_.aggiungi(n00, n11, opposto);
                matCond_.aggiungi(n01, n10, opposto);
            }

    conNonRiscaldato_ =
        std::any_of(g.superfici.begin(), g.superfici.end(),
                    [](const Superficie& s) { return s.ambiente == Ambiente::nonRiscaldato; });
    // Every surface not facing outside uses hi_, the unheated space included. Its air is Ta_,
    // while the room uses Ti_.
    auto coefficiente = [&](Ambiente a) { return a == Ambiente::esterno ? he_ : hi_; }; // W/m²K
    auto aria = [&](Ambiente a) {                                                       // °C
        return a == Ambiente::interno ? Ti_ : a == Ambiente::esterno ? Te_ : Ta_;
    };
    // Convective edges: the matrix first, then the load vector.
    for (const Superficie& s : g.superfici) {
        const double h = coefficiente(s.ambiente);
        perOgniLato(griglia_, DeltaX_, DeltaY_, s.tratto, [&](int p, int q, double l) {
            // Convective edge term h·l·[1/3 1/6; 1/6 1/3]. For example, h = 1/0.13 ≈ 7.69 W/m²K
            // and l = 0.1 m give about 0.256 on each diagonal and 0.128 off it.
            matCond_.aggiungi(p, p, h * l / 3);
            matCond_.aggiungi(q, q, h * l / 3);
            matCond_.aggiungi(p, q, h * l / 6);
        });
    }
    for (const Superficie& s : g.superfici) {
        // The edge load h·θair·l is split equally between its two end nodes. The solver later
        // overwrites these loads with temperatures.
        const double carico = coefficiente(s.ambiente) * aria(s.ambiente);
        perOgniLato(griglia_, DeltaX_, DeltaY_, s.tratto, [&](int p, int q, double l) {
            tempNodi_[static_cast<std::size_t>(p)] += carico * l / 2;
            tempNodi_[static_cast<std::size_t>(q)] += carico * l / 2;
        });
    }
    return true;
}
