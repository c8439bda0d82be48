#pragma once
// Walking the edges of a run, for the assembly and for the surface sums.

#include "engine/geometria.h"
#include "engine/griglia.h"

#include <vector>

// Calls f(p, q, ℓ) for every edge of a run: its end nodes and its length [m].
template <typename F>
void perOgniLato(const Griglia& g, const std::vector<double>& DeltaX,
                 const std::vector<double>& DeltaY, const Tratto& t, F&& f) {
    if (t.orizzontale())
        for (int c = t.colonna0 + 1; c <= t.colonna1; ++c)
            f(g.nodo(t.riga0, c - 1), g.nodo(t.riga0, c), DeltaX[static_cast<std::size_t>(c)]);
    else
        for (int r = t.riga0 + 1; r <= t.riga1; ++r)
            f(g.nodo(r - 1, t.colonna0), g.nodo(r, t.colonna0),
              DeltaY[static_cast<std::size_t>(r)]);
}
