#pragma once
// Geometry of the window frame: the wall from an adiabatic cut (node row 0)
// to its end face at the opening (node row M), across from its outer face
// (node column 0) to the room face, and the frame block standing on the end
// face over the columns N … N + N1, its far end adiabatic.

#include "engine/geometria.h"
#include "engine/schemagriglia.h"

// Grid and evaluation of the window frame.
extern const SchemaGriglia schemaSerramento;

class clsEF;

// Description of the window-frame grid that `ef` has been sized for.
geometriaPonte geometriaSerramento(const clsEF& ef);
