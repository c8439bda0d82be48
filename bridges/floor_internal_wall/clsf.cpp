/*
 * Gives each variant of the intermediate floor and of the internal wall its layout from a constant
 * table: whether the slab insulation lies across columns, across rows or not at all, and which
 * element reaches the outer face. It also chooses which element's limits IW variant 6 uses and
 * builds each variant's layer rows for the report. perVariante clamps the variant into the table,
 * so an out-of-range number takes the first or last row instead of reading past the end.
 */
#include "bridges/floor_internal_wall/clsf.h"

#include <algorithm>
#include <array>

namespace {
using D = MezzoModello::Disposizione;
using Iso = D::IsoSolaio;
using Attraverso = D::Attraverso;

template <std::size_t n> D perVariante(const std::array<D, n>& tabella, int variante) {
    // For example, variant 9 on the eight-row table reads row 8, and variant 0 reads row 1.
    return tabella[std::size_t(std::clamp(variante, 1, int(n)) - 1)];
}
} // namespace

MezzoModello::Disposizione clsF::disposizione() const {
    // 1: the external insulation runs on over the slab edge; 2-4 and 6, 8: the
    // slab runs through the wall to the outer face; 5, 7: behind the
    // insulation in front of its edge.
    static constexpr std::array<D, 8> tabella{{
        {Iso::nessuna, Attraverso::isolante},
        {Iso::nessuna, Attraverso::solaio},
        {Iso::nessuna, Attraverso::solaio},
        {Iso::nessuna, Attraverso::solaio},
        {Iso::colonne, Attraverso::solaio},
        {Iso::righe, Attraverso::solaio},
        {Iso::colonne, Attraverso::solaio},
        {Iso::righe, Attraverso::solaio},
    }};
    // Iso::colonne marks variants 5 and 7, where the insulation stands in front of the edge;
    // Iso::righe marks 6 and 8, where it lies on the slab's face.
    return perVariante(tabella, variante());
}

MezzoModello::Disposizione clsIW::disposizione() const {
    // 1: the external insulation runs on in front of the internal wall; 2, 3:
    // the internal wall runs through to the outer face; 4-6: the external
    // element runs on and the internal wall stops at its inner face.
    static constexpr std::array<D, 6> tabella{{
        {Iso::nessuna, Attraverso::isolante},
        {Iso::nessuna, Attraverso::solaio},
        {Iso::nessuna, Attraverso::solaio},
        {Iso::nessuna, Attraverso::parete},
        {Iso::nessuna, Attraverso::parete},
        {Iso::nessuna, Attraverso::parete},
    }};
    return perVariante(tabella, variante());
}

int clsIW::elementoLimiti() const {
    constexpr int pareti = 0, coperture = 1;
    // Only variant 6 uses the roofs' limits; every other variant uses the walls'.
    return variante() == 6 ? coperture : pareti;
}

std::vector<relazione::RigaStrato> clsF::righeRelazione() const {
    using relazione::rigaStrato;
    // The slab row always comes first; the variant's rows follow in the order they are appended.
    std::vector<relazione::RigaStrato> r{relazione::rigaStratoDimezzato("1 - Solaio", solaio)};
    const auto aggiungi = [&r](std::initializer_list<relazione::RigaStrato> righe) {
        r.insert(r.end(), righe);
    };
    switch (variante()) {
    case 1:
        aggiungi(
            {rigaStrato("2 - Muratura", muroInt), rigaStrato("3 - Isolante parete ", isolante)});
        break;
    case 2:
    case 5:
    case 6:
        aggiungi({rigaStrato("2 - Muratura interna", muroInt),
                  rigaStrato("3 - Isolante parete ", isolante),
                  rigaStrato("4 - Muratura esterna", muroEst)});
        // Variants 5 and 6 add the slab insulation as row 5, and variant 2 has none.
        if (variante() != 2) aggiungi({rigaStrato("5 - Isolante solaio ", isoSol)});
        break;
    case 3:
    case 7:
    case 8:
        aggiungi(
            {rigaStrato("2 - Muratura", muroEst), rigaStrato("3 - Isolante parete ", isolante)});
        // Variants 7 and 8 add the slab insulation as row 4, since these variants have a single
        // masonry leaf.
        if (variante() != 3) aggiungi({rigaStrato("4 - Isolante solaio ", isoSol)});
        break;
    case 4:
        aggiungi({rigaStrato("2 - Struttura leggera", isolante)});
        break;
    // A variant outside 1..8 gets only the slab row here, although disposizione clamps it.
    default:
        break;
    }
    return r;
}

std::vector<relazione::RigaStrato> clsIW::righeRelazione() const {
    using relazione::rigaStrato;
    std::vector<relazione::RigaStrato> r{
        relazione::rigaStratoDimezzato("1 - Parete interna", solaio)};
    const auto aggiungi = [&r](std::initializer_list<relazione::RigaStrato> righe) {
        r.insert(r.end(), righe);
    };
    switch (variante()) {
    case 1:
        aggiungi(
            {rigaStrato("2 - Muratura", muroInt), rigaStrato("3 - Isolante parete ", isolante)});
        break;
    case 2:
    case 5:
        aggiungi({rigaStrato("2 - Muratura interna", muroInt),
                  rigaStrato("3 - Isolante parete ", isolante),
                  rigaStrato("4 - Muratura esterna", muroEst)});
        break;
    case 3:
        aggiungi(
            {rigaStrato("2 - Muratura", muroEst), rigaStrato("3 - Isolante parete ", isolante)});
        break;
    case 4:
        aggiungi({rigaStrato("2 - Struttura leggera", isolante)});
        break;
    case 6: // the external element is a slab and its insulation
        // muroInt and isolante carry the slab and its insulation, matching variant 6's boxes in
        // frmIW.
        aggiungi({rigaStrato("2 - Solaio", muroInt), rigaStrato("3 - Isolante solaio ", isolante)});
        break;
    default:
        break;
    }
    return r;
}
