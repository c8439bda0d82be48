/*
 * Answers questions about a category by looking up its entry in the shared category list, indexed
 * by the category's number. Each text getter turns the entry's UTF-8 field into a QString.
 */
#include "core/categorie.h"

namespace categoria {

namespace {
// The assertion only acts in debug builds, so every caller must pass a number that valida accepts.
const Voce& voce(int k) {
    Q_ASSERT(valida(k));
    return elenco()[static_cast<std::size_t>(k)];
}
} // namespace

bool valida(int k) {
    return k >= 0 && k < numero;
}

bool varianteValida(int k, int variante) {
    return valida(k) && variante >= 1 && variante <= varianti(k);
}

int varianti(int k) {
    return voce(k).varianti;
}

QString lettera(int k) {
    return QString::fromUtf8(voce(k).lettera);
}

QString navigazione(int k) {
    return QString::fromUtf8(voce(k).navigazione);
}

QString codice(int k, int variante) {
    return lettera(k) + QString::number(variante);
}

// Variants from primaVarianteAltra on take the other title. For example, with 10 there, variant 9
// gets titolo and variant 10 gets titoloAltro. When primaVarianteAltra is zero or less, every
// variant keeps titolo.
QString titolo(int k, int variante) {
    const Voce& v = voce(k);
    const bool altra = v.primaVarianteAltra > 0 && variante >= v.primaVarianteAltra;
    return QString::fromUtf8(altra ? v.titoloAltro : v.titolo);
}

QString filtro(int k) {
    return QString::fromUtf8(voce(k).filtro);
}

QString suggerimento(int k) {
    return QString::fromUtf8(voce(k).suggerimento);
}

bool suAmbienteNonRiscaldato(int k, int variante) {
    return k == GF && variante >= primaVarianteNonRiscaldato;
}

} // namespace categoria
