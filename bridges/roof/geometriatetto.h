#pragma once
// Geometry of the wall-roof junction: the wall from a cut 1 m below the slab,
// the roof band (slab, then insulation) over the wall and 1 m into the
// building, and the parapet, when there is one, standing on the roof's edge.

#include "engine/geometria.h"
#include "engine/schemagriglia.h"

// Grid and evaluation of the wall-roof junction.
extern const SchemaGriglia schemaTetto;

class clsEF;

// Description of the wall-roof grid that `ef` has been sized for.
geometriaPonte geometriaTetto(const clsEF& ef);
