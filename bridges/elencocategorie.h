#pragma once
// The junction categories, listed once: their numbers, and for each its letter, its names
// (navigation strip, report title, "Apri" filter, house hotspots), its catalogue variants
// and the grid of each variant. Standard library only: it builds into the engine's target,
// which reads the grids through it; the core and the forms read the rest (core/categorie.h).

#include <array>

struct SchemaGriglia;

namespace categoria {

inline constexpr int R = 0;  // wall-roof junction
inline constexpr int B = 1;  // balcony
inline constexpr int C = 2;  // corner
inline constexpr int IF = 3; // intermediate floor
inline constexpr int IW = 4; // internal wall
inline constexpr int P = 5;  // pillar
inline constexpr int W = 6;  // window frame
inline constexpr int GF = 7; // floor: variants 1-8 on ground, 9-16 over an unheated space
inline constexpr int numero = 8;
inline constexpr int primaVarianteNonRiscaldato = 9;

struct Voce {
    const char* lettera;                        // "R", "B", "C", "IF", "IW", "P", "W", "GF"
    const char* navigazione;                    // name on the navigation strip
    const char* titolo;                         // title of its report
    const char* filtro;                         // its entry in the "Apri" list's filter
    const char* suggerimento;                   // tooltip of its hotspots on the house picture
    int varianti;                               // catalogue variants 1 … varianti
    const SchemaGriglia* schema = nullptr;      // grid of the variants …
    int primaVarianteAltra = 0;                 // … but from this one on (0: none)
    const SchemaGriglia* schemaAltro = nullptr; // … this one
    const char* titoloAltro = nullptr;          // … and this report title
};

// Index = category number.
const std::array<Voce, numero>& elenco();

} // namespace categoria
