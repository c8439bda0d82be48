/*
 * Holds the single table of junction categories and two lookups over it, by category number and,
 * for the grid, by variant too. Numbers outside 0 … numero-1 give zero variants or a null grid, so
 * callers must check the result.
 */
#include "bridges/elencocategorie.h"

#include "bridges/balcony/geometriabalcone.h"
#include "bridges/corner/geometriaangolo.h"
#include "bridges/floor/geometrianonriscaldato.h"
#include "bridges/floor/geometriaterreno.h"
#include "bridges/floor_internal_wall/geometriasolaio.h"
#include "bridges/pillar/geometriapilastro.h"
#include "bridges/roof/geometriatetto.h"
#include "bridges/window/geometriaserramento.h"
#include "engine/griglia.h"
#include "engine/schemagriglia.h"

namespace categoria {

namespace {
// The order must follow the category numbers in the header, since elenco is indexed by them: R
// first, GF last. Only GF splits its 16 variants, taking the unheated-space grid from
// primaVarianteNonRiscaldato (9) on.
const std::array<Voce, numero> voci{{
    {"R", "Coperture", "Giunto parete-copertura", "Giunti parete-copertura", "Coperture", 12,
     &schemaTetto},
    {"B", "Balconi", "Balcone", "Balconi", "Balconi", 4, &schemaBalcone},
    {"C", "Angoli", "Angolo", "Angoli", "Angoli", 8, &schemaAngolo},
    {"IF", "Solai interpiano", "Solaio interpiano", "Solai interpiano", "Solai interpiano", 8,
     &schemaSolaioInterpiano},
    {"IW", "Pareti interne", "Parete interna", "Pareti interne", "Pareti interne", 6,
     &schemaPareteInterna},
    {"P", "Pilastri", "Pilastro", "Pilastri", "Pilastri", 7, &schemaPilastro},
    {"W", "Serramenti", "Serramento", "Serramenti", "Serramenti", 18, &schemaSerramento},
    {"GF", "Terreno", "Solaio su terreno", "Solai su terreno o ambienti non riscaldati",
     "Solai su terreno o su ambienti non riscaldati", 16, &schemaTerreno,
     primaVarianteNonRiscaldato, &schemaNonRiscaldato, "Solaio su ambiente non riscaldato"},
}};
} // namespace

const std::array<Voce, numero>& elenco() {
    return voci;
}

} // namespace categoria

int variantiCategoria(int c) {
    return c >= 0 && c < categoria::numero
               ? categoria::elenco()[static_cast<std::size_t>(c)].varianti
               : 0;
}

const SchemaGriglia* schemaCategoria(int c, int v) {
    if (c < 0 || c >= categoria::numero) return nullptr;
    const categoria::Voce& voce = categoria::elenco()[static_cast<std::size_t>(c)];
    // For GF, v = 9 gives schemaNonRiscaldato and v = 8 schemaTerreno; with primaVarianteAltra at
    // 0 the category keeps its one schema, and v is never compared with varianti.
    return voce.primaVarianteAltra > 0 && v >= voce.primaVarianteAltra ? voce.schemaAltro
                                                                       : voce.schema;
}
