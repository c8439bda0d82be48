#pragma once
// Surface sums and flows of the evaluation after a solve.

#include "engine/geometria.h"
#include "engine/griglia.h"

#include <vector>

// Σ (θp + θq)·0.5·ℓ over the edges of some runs [K·m], and their summed length [m].
struct SommeSuperficie {
    double temperature = 0;
    double lunghezza = 0;
};

// Adds the edges of `tratti` to `partenza`, in order, reading the node values `nodi`.
SommeSuperficie sommaTratti(const Griglia& g, const std::vector<double>& DeltaX,
                            const std::vector<double>& DeltaY, const std::vector<double>& nodi,
                            const std::vector<Tratto>& tratti, SommeSuperficie partenza = {});

// Flow of a group with factor f, surface coefficient h [W/m²K] and air temperature [°C]:
// entering from the air (uscente false) or leaving to it [W/m].
double flussoGruppo(double f, double h, double aria, bool uscente, const SommeSuperficie& s);
