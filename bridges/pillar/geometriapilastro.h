#pragma once
// Geometry of the pillar: a wall strip from the pillar's axis to a cut 1 m into the wall,
// the room on node row 0 and the outside on node row M.

#include "engine/geometria.h"
#include "engine/schemagriglia.h"

// Grid and evaluation of the pillar.
extern const SchemaGriglia schemaPilastro;

class clsEF;

geometriaPonte geometriaPilastro(const clsEF& ef);
