#include "bridges/elencocategorie.h"

#include "engine/griglia.h"

namespace {
const std::array<VoceCategoria, categoria::numero> elenco{{
    {"R", "Coperture", 12},
    {"B", "Balconi", 4},
    {"C", "Angoli", 8},
    {"IF", "Solai interpiano", 8},
    {"IW", "Pareti interne", 6},
    {"P", "Pilastri", 7},
    {"W", "Serramenti", 18},
    {"GF", "Terreno", 16},
}};
} // namespace

const std::array<VoceCategoria, categoria::numero>& elencoCategorie() { return elenco; }

int variantiCategoria(int c) {
    return c >= 0 && c < categoria::numero ? elenco[static_cast<std::size_t>(c)].varianti : 0;
}
