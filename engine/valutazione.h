#pragma once
// Per-category data of the evaluation after a solve: flow groups, factor and transmittance
// terms.

#include "engine/geometria.h"

// Empty data (factor 1, no groups) for an unknown category.
DatiValutazione datiValutazione(int categoria, int variante, const Bande& bande);
