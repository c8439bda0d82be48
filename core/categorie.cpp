#include "core/categorie.h"

#include <array>

namespace categorie {

namespace {
const std::array<Categoria, nCategorie> registro{{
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

bool valida(int k) { return k >= 0 && k < nCategorie; }

const Categoria& categoria(int k) {
    Q_ASSERT(valida(k));
    return registro[static_cast<std::size_t>(k)];
}

bool varianteValida(int k, int variante) {
    return valida(k) && variante >= 1 && variante <= categoria(k).nVarianti;
}

QString codice(int k, int variante) { return categoria(k).lettera + QString::number(variante); }

bool suAmbienteNonRiscaldato(int k, int variante) {
    return k == categoriaPavimenti && variante >= primaVarianteSF;
}

int indiceTitolo(int k, int variante) { return suAmbienteNonRiscaldato(k, variante) ? 8 : k; }

} // namespace categorie
