#pragma once
// Geometry of the floor over an unheated space, the one with three airs: the
// lower wall (the unheated space's wall), the floor insulation under the slab
// (variants 9-12), the slab band from the wall's outer face to 1 m inside and
// the upper wall. Outside air on the wall's outer faces and under an outside
// insulation that overhangs the lower wall, the unheated space's air on the
// lower wall's inner face and under the floor, room air on the floor top and
// the upper wall's inner face; the three cuts are adiabatic.

#include "engine/geometria.h"
#include "engine/schemagriglia.h"

// Grid and evaluation of the floor over an unheated space.
extern const SchemaGriglia schemaNonRiscaldato;

class clsEF;

// Description of the floor-over-unheated-space grid that `ef` has been sized for.
geometriaPonte geometriaNonRiscaldato(const clsEF& ef);
