#pragma once
// Geometry of the balcony: the wall above the slab and the upper half of the slab, which
// runs from the balcony's tip through the wall to a cut 1 m inside the room. The wall's top
// cut, the floor's far cut and the slab's mid-plane (a symmetry plane) are adiabatic.

#include "engine/geometria.h"
#include "engine/schemagriglia.h"

// Grid and evaluation of the balcony.
extern const SchemaGriglia schemaBalcone;

class clsEF;

geometriaPonte geometriaBalcone(const clsEF& ef);
