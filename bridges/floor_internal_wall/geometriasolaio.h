#pragma once
// Geometry shared by the intermediate floor and the internal wall: a half model
// about the mid-plane of the slab (or internal wall). A wall block, 1 m of the
// external wall below the slab, and a slab block, the half slab running from the
// outer face through the wall and 1 m into the building.

#include "engine/geometria.h"
#include "engine/schemagriglia.h"

// Grids and evaluation of the intermediate floor and of the internal wall: one
// evaluation and one set of blocks, the bands of each.
extern const SchemaGriglia schemaSolaioInterpiano;
extern const SchemaGriglia schemaPareteInterna;

class clsEF;

// Description of the grid that `ef` has been sized for (category IF or IW).
geometriaPonte geometriaSolaio(const clsEF& ef);
