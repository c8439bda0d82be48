#pragma once
// What every junction model shares: its own engine and the calculation that
// turns its layers into the engine's grid and solves it. The forms and the
// Calcola protocol reach a model through this interface.

#include "engine/clsef.h"

class clsPonte {
public:
    virtual ~clsPonte() = default;

    clsEF elFin; // the engine of this model's calculations

    // Recomputes the section U values from the layers.
    virtual void calcU() = 0;
    // Builds the grid in elFin, assembles and solves it. Throws
    // ErroreDimensioni (nothing changed) when the grid cannot be made.
    virtual EsitoCalcolo calcTemp() = 0;
};
