#include "core/categorie.h"

#include <array>

namespace categorie {

namespace {
const std::array<Categoria, nCategorie>& registro() {
    static const std::array<Categoria, nCategorie> r = [] {
        std::array<Categoria, nCategorie> a{};
        for (std::size_t k = 0; k < a.size(); ++k) {
            const VoceCategoria& c = elencoCategorie()[k];
            a[k] = {QString::fromUtf8(c.lettera), QString::fromUtf8(c.navigazione), c.varianti};
        }
        return a;
    }();
    return r;
}
} // namespace

bool valida(int k) { return k >= 0 && k < nCategorie; }

const Categoria& categoria(int k) {
    Q_ASSERT(valida(k));
    return registro()[static_cast<std::size_t>(k)];
}

bool varianteValida(int k, int variante) {
    return valida(k) && variante >= 1 && variante <= categoria(k).nVarianti;
}

QString codice(int k, int variante) { return categoria(k).lettera + QString::number(variante); }

bool suAmbienteNonRiscaldato(int k, int variante) {
    return k == categoriaPavimenti && variante >= primaVarianteSF;
}

int indiceTitolo(int k, int variante) { return suAmbienteNonRiscaldato(k, variante) ? nCategorie : k; }

} // namespace categorie
