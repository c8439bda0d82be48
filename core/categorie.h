#pragma once
// The eight junction categories: letters, navigation names, titles and the
// number of catalogue pictures. Index = categoriaPonte.

#include <QString>
#include <cstdint>

namespace categorie {

struct Categoria {
    QString lettera;      // "R", "B", "C", "IF", "IW", "P", "W", "GF"
    QString navigazione;  // name on the navigation strip and hotspot tooltip
    int nVarianti;        // pictures in the catalogue; variants are 1..nVarianti
};

inline constexpr int nCategorie = 8;
// The floor category: variants from this one on are floors over an unheated space.
inline constexpr int categoriaPavimenti = 7;
inline constexpr int primaVarianteSF = 9;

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
