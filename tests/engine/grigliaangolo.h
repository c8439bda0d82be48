#pragma once
// Test fixture: the corner grid as the corner model sets it up from its three layers.

#include "engine/clsef.h"

struct Strato {
    double spess = 0;  // m
    double lambda = 0; // W/mK
};

// Layers from the outer perimeter inwards.
struct StratiAngolo {
    Strato muroEst, isolante, muroInt;
};

// U value of the plain wall [W/m²K].
double uParete(const clsEF& ef, const StratiAngolo& s);
// Sizes `ef` for the corner variant and fills the row heights, column widths and conductivities.
void preparaAngolo(clsEF& ef, int variante, const StratiAngolo& s);

// Variant 1 and 5 defaults of the input form.
inline const StratiAngolo stratiVariante1{{}, {0.1, 0.04}, {0.2, 0.8}};
inline const StratiAngolo stratiVariante5{{0.2, 0.8}, {0.1, 0.04}, {}};
