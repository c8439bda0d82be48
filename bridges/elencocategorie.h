#pragma once
// The junction categories, listed once: their numbers, letters, names on the navigation
// strip, catalogue variants and the grid of each variant. Standard library only: it
// builds into the engine's target, which reads the grids through it; the core and the
// forms read the rest.

#include <array>

struct SchemaGriglia;

namespace categoria {
inline constexpr int R = 0;         // wall-roof junction
inline constexpr int B = 1;         // balcony
inline constexpr int C = 2;         // corner
inline constexpr int IF = 3;        // intermediate floor
inline constexpr int IW = 4;        // internal wall
inline constexpr int P = 5;         // pillar
inline constexpr int W = 6;         // window frame
inline constexpr int pavimento = 7; // floor: variants 1-8 on ground, 9-16 over an unheated space
inline constexpr int numero = 8;
inline constexpr int primaVarianteNonRiscaldato = 9;
} // namespace categoria

struct VoceCategoria {
    const char* lettera;     // "R", "B", "C", "IF", "IW", "P", "W", "GF"
    const char* navigazione; // name on the navigation strip and hotspot tooltip
    int varianti;            // catalogue variants 1 … varianti
    const SchemaGriglia* schema = nullptr;      // grid of the variants …
    int primaVarianteAltra = 0;                 // … but from this one on (0: none)
    const SchemaGriglia* schemaAltro = nullptr; // … this one
};

// Index = category number.
const std::array<VoceCategoria, categoria::numero>& elencoCategorie();
