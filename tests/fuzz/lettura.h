#pragma once
// What must hold for any text typed into a numeric box: the reading is a
// finite number; a text accepted as a whole number reads back the same after
// the program writes it; junk after a number does not change the number the
// lenient reading takes. Shared by the random test and the fuzzer.

#include "core/numeri.h"

#include <QString>
#include <cmath>

namespace lettura {

// Blanks as the reader skips them: spaces, tabs, line feeds, returns.
inline bool vuoto(const QString& testo) {
    for (QChar c : testo)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
    return true;
}

// The first property that fails, or nullptr.
inline const char* violazione(const QString& testo) {
    using namespace modVeltrane;
    const double v = leggiNumero(testo);
    if (!std::isfinite(v)) return "a reading that is not finite";
    if (leggiNumero(testo + QStringLiteral("x")) != v && !vuoto(testo) && !testo.endsWith(u'e') &&
        !testo.endsWith(u'E') && !testo.endsWith(u'd') && !testo.endsWith(u'D'))
        return "junk after the number changed it";
    if (numeroCompleto(testo)) {
        if (leggiNumero(testoNumero(v)) != v) return "a whole number that does not read back";
        if (!numeroCompleto(testoNumero(v))) return "the program's own text of a number is refused";
    } else if (vuoto(testo)) {
        return "a blank box refused";
    }
    (void)interoPari(v);
    (void)scalaColori(v, 25, -5);
    return nullptr;
}

} // namespace lettura
