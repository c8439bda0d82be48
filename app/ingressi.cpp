/*
 * Keeps one optional Ingresso per category index in a table built on first use. Categories fill it
 * through registraIngresso, called from their own registration functions, which registraCategorie
 * runs. ingresso() then lets the catalogue find a category's form and makers by its index.
 */
#include "app/ingressi.h"

#include "bridges/balcony/registrazione.h"
#include "bridges/corner/registrazione.h"
#include "bridges/floor/registrazione.h"
#include "bridges/floor_internal_wall/registrazione.h"
#include "bridges/pillar/registrazione.h"
#include "bridges/roof/registrazione.h"
#include "bridges/window/registrazione.h"
#include "core/categorie.h"

#include <array>
#include <optional>

namespace categoria {

namespace {
std::array<std::optional<Ingresso>, numero>& ingressi() {
    static std::array<std::optional<Ingresso>, numero> tabella;
    return tabella;
}
} // namespace

void registraIngresso(int k, Ingresso nuovo) {
    // An index that valida rejects is ignored, and the registration is dropped.
    if (!valida(k)) return;
    // Registering a category again replaces the earlier entry.
    ingressi()[static_cast<std::size_t>(k)] = std::move(nuovo);
}

const Ingresso* ingresso(int k) {
    if (!valida(k)) return nullptr;
    const auto& voce = ingressi()[static_cast<std::size_t>(k)];
    // The pointer refers to the table's slot. It stays valid until that slot is replaced or
    // cancellaIngressi resets it.
    return voce ? &*voce : nullptr;
}

void cancellaIngressi() {
    for (auto& voce : ingressi())
        voce.reset();
}

// Each built category adds its registration call here.
void registraCategorie() {
    angolo::registraAngolo();
    balcone::registraBalcone();
    tetto::registraTetto();
    serramento::registraSerramento();
    solaioParete::registraSolaioParete();
    pavimento::registraPavimento();
    pilastro::registraPilastro();
}

} // namespace categoria
