#pragma once
// The intermediate floor (IF, 8 variants): an external wall crossed by a floor
// slab, seen in a vertical section, modelled as the half below the slab's
// mid-plane. Variants 5-8 insulate the slab: 5 and 7 in front of its edge, 6
// and 8 on its face toward the room.

#include "bridges/elencocategorie.h"
#include "bridges/floor_internal_wall/mezzomodello.h"

class clsF : public PonteDi<clsF, MezzoModello> {
public:
    explicit clsF(int variante) : PonteDi(categoria::IF, variante) {}

    using MezzoModello::isoSol; // the slab insulation of variants 5-8

    Disposizione disposizione() const override;
    // The slab row prints the whole thickness, as typed.
    std::vector<relazione::RigaStrato> righeRelazione() const override;
};

// The internal wall (IW, 6 variants): an internal wall meeting an external
// wall, seen in plan, modelled as the half on one side of the internal wall's
// mid-plane. In variant 6 the external element is an insulated slab. `solaio`
// holds the internal wall; there is no slab insulation.
class clsIW : public PonteDi<clsIW, MezzoModello> {
public:
    explicit clsIW(int variante) : PonteDi(categoria::IW, variante) {}

    Disposizione disposizione() const override;
    // Variant 6's external element is a slab: the roofs' limits.
    int elementoLimiti() const override;
    // The internal wall's row prints the whole thickness, as typed.
    std::vector<relazione::RigaStrato> righeRelazione() const override;
};
