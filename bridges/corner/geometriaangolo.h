#pragma once
// Geometry of the corner: an L of two walls of one build-up, each running 1 m beyond the
// corner square, with the room on the re-entrant side (variants 1-4) or on the outer
// perimeter side (variants 5-8).

#include "engine/geometria.h"
#include "engine/schemagriglia.h"

// Grid and evaluation of the corner.
extern const SchemaGriglia schemaAngolo;

class clsEF;

// Description of the corner grid that `ef` has been sized for.
geometriaPonte geometriaAngolo(const clsEF& ef);
