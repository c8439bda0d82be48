#pragma once
// The junction categories as the program shows them, read from the one category list
// (bridges/elencocategorie.h): letters, names, titles and catalogue variants.
// k is the category's number (categoria::R … categoria::GF).

#include "bridges/elencocategorie.h"

#include <QString>

namespace categoria {

bool valida(int k);
// Whether the variant exists in the category's catalogue.
bool varianteValida(int k, int variante);
// Pictures in the catalogue; variants are 1..varianti(k). An invalid k is a caller's error.
int varianti(int k);
QString lettera(int k);
// Name on the navigation strip.
QString navigazione(int k);
// Letter followed by the variant, e.g. "R3", "GF12".
QString codice(int k, int variante);
// Title of a bridge's report.
QString titolo(int k, int variante);
// Entry of the category in the "Apri" list's filter.
QString filtro(int k);
// Tooltip of the category's hotspots on the house picture.
QString suggerimento(int k);
// Whether the floor category with this variant is a floor over an unheated space.
bool suAmbienteNonRiscaldato(int k, int variante);

} // namespace categoria
