#pragma once
// What the engine reads of a category: the bands, blocks and extents of its grid and the
// data of its evaluation. Each geometry states them in its own folder (bridges/<geometry>/),
// next to its surfaces; the category list gives every category and variant its geometry.
// The engine names no category: it looks them up here.

#include "engine/geometria.h"
#include "engine/griglia.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// One geometry's grid, in the order the engine reads it.
struct SchemaGriglia {
    // Band counts from the model's eight cell counts; `Mprecedente`: the engine's M before
    // the sizing (the corner keeps it).
    BandeLarghe (*bande)(int variante, const std::array<long long, 8>& conteggi,
                         long long Mprecedente);
    std::vector<Blocco> (*blocchi)(int variante, const Bande& b); // in numbering order
    int (*colonne)(int variante, const Bande& b);                 // cell columns nc
    int (*righe)(int variante, const Bande& b);                   // cell rows nr
    // Flow groups, factor, and transmittance terms, into a DatiValutazione{}.
    void (*valutazione)(DatiValutazione& d, int variante, const Bande& b);
};

// Geometry of a category's variant, nullptr for an unknown category. Defined with the
// category list.
const SchemaGriglia* schemaCategoria(int categoria, int variante);

// Building blocks of the geometries' grids and evaluations.
namespace descrizione {

using Asse = TermineTrasmittanza::Asse;

// Block storing node rows a … b and holding cell rows c … d.
inline Blocco blocco(int a, int b, int c, int d, int offset, int larghezza) {
    auto s = [](int x) { return static_cast<std::int16_t>(x); };
    return {s(a), s(b), s(c), s(d), s(offset), s(larghezza)};
}

inline Tratto riga(int r, int da, int a) {
    return Tratto::lungoRiga(r, da, a);
}
inline Tratto colonna(int c, int da, int a) {
    return Tratto::lungoColonna(c, da, a);
}

inline TermineTrasmittanza termine(double c, Asse asse, int da, int a, ValoreU u) {
    return {c, asse, static_cast<std::int16_t>(da), static_cast<std::int16_t>(a), u};
}
inline TermineTrasmittanza altezze(double c, int da, int a, ValoreU u = ValoreU::U) {
    return termine(c, Asse::righe, da, a, u);
}
inline TermineTrasmittanza larghezze(double c, int da, int a, ValoreU u = ValoreU::U) {
    return termine(c, Asse::colonne, da, a, u);
}

inline GruppoFlusso gruppo(Ambiente a, std::vector<Tratto> parete, std::vector<Tratto> resto) {
    return {a, true, std::move(parete), std::move(resto)};
}
// A group without a wall part of its own (corner, pillar).
inline GruppoFlusso gruppoUnico(Ambiente a, std::vector<Tratto> tratti) {
    return {a, false, {}, std::move(tratti)};
}

} // namespace descrizione
