#pragma once
// Geometry of the floor on the ground: the soil block (1 m deep, 1 m each side
// of the wall), the slab band from the wall's outer face to 1 m inside, and
// 1 m of wall above the floor. Outside air over the ground surface and the
// wall's outer face, room air over the floor top and the wall's inner face;
// the cuts are adiabatic.

#include "engine/geometria.h"
#include "engine/schemagriglia.h"

// Grid and evaluation of the floor on the ground.
extern const SchemaGriglia schemaTerreno;

class clsEF;

// Description of the floor-on-ground grid that `ef` has been sized for.
geometriaPonte geometriaTerreno(const clsEF& ef);
