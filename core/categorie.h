#pragma once
// The eight junction categories as the program shows them: letters, navigation
// names, titles and the number of catalogue pictures, read from the category list
// (bridges/elencocategorie.h). Index = categoriaPonte.

#include "bridges/elencocategorie.h"

#include <QString>
#include <cstdint>

namespace categorie {

struct Categoria {
    QString lettera;      // "R", "B", "C", "IF", "IW", "P", "W", "GF"
    QString navigazione;  // name on the navigation strip and hotspot tooltip
    int nVarianti;        // pictures in the catalogue; variants are 1..nVarianti
};

inline constexpr int nCategorie = categoria::numero;
// The floor category: variants from this one on are floors over an unheated space.
inline constexpr int categoriaPavimenti = categoria::pavimento;
inline constexpr int primaVarianteSF = categoria::primaVarianteNonRiscaldato;

// The category k (0..7); an index outside that range is a caller's error.
const Categoria& categoria(int k);
bool valida(int k);
// Whether the variant exists in the category's catalogue.
bool varianteValida(int k, int variante);
// Letter followed by the variant, e.g. "R3", "GF12".
QString codice(int k, int variante);
// Report title of a bridge: nomiPonti index (8 for a floor over an unheated space).
int indiceTitolo(int k, int variante);
// Whether category 7 with this variant is a floor over an unheated space.
bool suAmbienteNonRiscaldato(int k, int variante);

} // namespace categorie
