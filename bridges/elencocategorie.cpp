#include "bridges/elencocategorie.h"

#include "bridges/balcony/geometriabalcone.h"
#include "bridges/corner/geometriaangolo.h"
#include "bridges/floor_internal_wall/geometriasolaio.h"
#include "bridges/floor/geometriaterreno.h"
#include "bridges/pillar/geometriapilastro.h"
#include "bridges/roof/geometriatetto.h"
#include "bridges/floor/geometrianonriscaldato.h"
#include "bridges/window/geometriaserramento.h"
#include "engine/griglia.h"
#include "engine/schemagriglia.h"

namespace {
const std::array<VoceCategoria, categoria::numero> elenco{{
    {"R", "Coperture", 12, &schemaTetto},
    {"B", "Balconi", 4, &schemaBalcone},
    {"C", "Angoli", 8, &schemaAngolo},
    {"IF", "Solai interpiano", 8, &schemaSolaioInterpiano},
    {"IW", "Pareti interne", 6, &schemaPareteInterna},
    {"P", "Pilastri", 7, &schemaPilastro},
    {"W", "Serramenti", 18, &schemaSerramento},
    {"GF", "Terreno", 16, &schemaTerreno, categoria::primaVarianteNonRiscaldato, &schemaNonRiscaldato},
}};
} // namespace

const std::array<VoceCategoria, categoria::numero>& elencoCategorie() { return elenco; }

int variantiCategoria(int c) {
    return c >= 0 && c < categoria::numero ? elenco[static_cast<std::size_t>(c)].varianti : 0;
}

const SchemaGriglia* schemaCategoria(int c, int v) {
    if (c < 0 || c >= categoria::numero) return nullptr;
    const VoceCategoria& voce = elenco[static_cast<std::size_t>(c)];
    return voce.primaVarianteAltra > 0 && v >= voce.primaVarianteAltra ? voce.schemaAltro : voce.schema;
}
