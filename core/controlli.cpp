/*
 * Holds the checks that the input forms run. Each takes a value already read, or the box's text.
 * It returns an empty string when the value passes, or otherwise an Italian message naming the box
 * or the layer. The bounds come from the namespace's constants.
 */
#include "core/controlli.h"

#include "core/numeri.h"

#include <cmath>

namespace controlli {

namespace {
QString testo(double v) {
    return modVeltrane::numeroMessaggio(v);
}

// A length added up from thicknesses as the user types it: 2,6, not 2,6000000000000005.
double comeScritta(double l) {
    // Rounding 1/tolerance makes passi a whole number of steps per metre, even when the inverse is
    // not exact in floating point.
    const double passi = std::round(1 / tolleranzaSpessori); // per metre
    return std::round(l * passi) / passi;
}
} // namespace

QString numero(const QString& t, const QString& nome) {
    if (modVeltrane::numeroCompleto(t)) return {};
    return QStringLiteral("Il valore \"%1\" di \"%2\" non è un numero: correggerlo.")
        .arg(t.trimmed(), nome);
}

QString temperatura(double T, const QString& nome) {
    if (T >= Tmin && T <= Tmax) return {};
    return QStringLiteral("La %1 deve essere compresa fra %2 e %3 °C.")
        .arg(nome, testo(Tmin), testo(Tmax));
}

QString differenzaTemperature(double Ti, double Te) {
    // The order of Ti and Te does not matter, and a difference of exactly deltaTMin passes.
    if (std::abs(Ti - Te) >= deltaTMin) return {};
    return QStringLiteral("La temperatura interna deve essere diversa da quella esterna "
                          "(almeno %1 °C di differenza).")
        .arg(testo(deltaTMin));
}

QString spessore(double s, const QString& nome) {
    // Zero passes, because it means the layer is removed. Only a positive thickness below spessMin
    // is refused, while the upper bound applies to any value.
    if (s < 0)
        return QStringLiteral("Lo spessore dello strato \"%1\" non può essere negativo.").arg(nome);
    if (s > 0 && s < spessMin)
        return QStringLiteral("Lo spessore dello strato \"%1\" è troppo piccolo: il minimo è %2 m "
                              "(per togliere lo strato lasciare lo spessore vuoto o 0).")
            .arg(nome, testo(spessMin));
    if (s > spessMax)
        return QStringLiteral("Lo spessore dello strato \"%1\" è troppo grande: il massimo è %2 m.")
            .arg(nome, testo(spessMax));
    return {};
}

QString conduttivita(double l, const QString& nome) {
    if (l <= 0)
        return QStringLiteral("Inserire una conduttività maggiore di zero per lo strato \"%1\".")
            .arg(nome);
    if (l < lambdaMin || l > lambdaMax)
        return QStringLiteral(
                   "La conduttività dello strato \"%1\" deve essere compresa fra %2 e %3 W/m K.")
            .arg(nome, testo(lambdaMin), testo(lambdaMax));
    return {};
}

QString spessoreTotale(double totale, const QString& elemento) {
    // Written as !(totale > 0) so that a NaN total is refused along with zero and negative totals.
    if (!(totale > 0))
        return QStringLiteral("Lo spessore totale %1 è nullo: inserire lo spessore degli strati.")
            .arg(elemento);
    if (totale > spessMax)
        return QStringLiteral("Lo spessore totale %1 supera %2 m.").arg(elemento, testo(spessMax));
    return {};
}

QString positivo(double v, const QString& nome) {
    // A NaN fails both comparisons, so it gets the "greater than zero" message.
    if (v > 0 && v <= spessMax) return {};
    if (v > spessMax)
        return QStringLiteral("Il valore di \"%1\" supera %2 m.").arg(nome, testo(spessMax));
    return QStringLiteral("Il valore di \"%1\" deve essere maggiore di zero.").arg(nome);
}

QString entroSpessore(double s, double limite, const QString& parte, const QString& elemento) {
    // The part may exceed the element by up to tolleranzaSpessori, so thicknesses that were summed
    // with rounding error are not refused.
    if (!(s > limite + tolleranzaSpessori)) return {};
    return QStringLiteral("Lo spessore %1 (%2 m) supera quello %3 (%4 m).")
        .arg(parte, testo(s), elemento, testo(limite));
}

QString lunghezzaNelTratto(double l, double tratto, const QString& nome) {
    // A length of 0 passes, but a length equal to the stretch does not.
    if (l >= 0 && l < tratto) return {};
    return QStringLiteral("Il valore di \"%1\" deve essere almeno 0 e minore di %2 m, "
                          "la lunghezza di parete modellata.")
        .arg(nome, testo(tratto));
}

QString spessoreElemento(double s, const QString& elemento) {
    if (s > 0) return {};
    return QStringLiteral("Inserire lo spessore %1: deve essere maggiore di zero.").arg(elemento);
}

QString piuSpesso(double s, double parte, const QString& nome, const QString& nomeParte) {
    // Equal thicknesses are refused: the part must leave some of the layer.
    if (s > parte) return {};
    return QStringLiteral(
               "Lo spessore dello strato \"%1\" deve essere maggiore di quello dello strato "
               "\"%2\", che ne occupa una parte.")
        .arg(nome, nomeParte);
}

QString nonNegativo(double v, const QString& nome) {
    if (v >= 0) return {};
    return QStringLiteral("Il valore di \"%1\" non può essere negativo.").arg(nome);
}

QString lunghezzaMedia(const QString& t, double modellata, const QString& elemento) {
    // The message stands under its own box: the box's name would only make it too tall.
    if (t.trimmed().isEmpty()) return QStringLiteral("Inserire una lunghezza.");
    if (!modVeltrane::numeroCompleto(t))
        return QStringLiteral("Il valore \"%1\" non è un numero: correggerlo.").arg(t.trimmed());
    const double L = modVeltrane::leggiNumero(t);
    // The wall a model holds may add up thicknesses: a length typed as the
    // message shows it is that wall.
    if (L >= modellata - tolleranzaSpessori && L <= lunghezzaMax) return {};
    return QStringLiteral("Il valore deve essere compreso fra %1 m, %2 del modello, e %3 m.")
        .arg(testo(comeScritta(modellata)), elemento, testo(lunghezzaMax));
}

double lunghezzaMinima(double modellata) {
    constexpr double centimetri = 100; // per metre
    // Rounds the smallest length that lunghezzaMedia accepts up to whole centimetres. For example,
    // a modelled 1.234 m gives 1.24 as long as the tolerance is under 4 mm.
    return std::ceil((modellata - tolleranzaSpessori) * centimetri) / centimetri;
}

} // namespace controlli
