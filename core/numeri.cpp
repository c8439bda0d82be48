#include "core/numeri.h"

#include <QByteArray>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace modVeltrane {

QString virgolaPunto(const QString& testo) {
    QString t = testo;
    t.replace(u',', u'.');
    return t;
}

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Length of the leading digits of s from position i.
qsizetype digitsFrom(const QString& s, qsizetype i) {
    qsizetype j = i;
    while (j < s.size() && isDigit(s.at(j)))
        ++j;
    return j - i;
}

} // namespace

namespace {

// The leading number of a text with its blanks removed.
struct Lettura {
    double valore = 0;         // 0 when nothing usable was read
    bool finito = false;       // a number was read and it is finite
    bool tuttoIlTesto = false; // it used every character of the text
    bool vuoto = true;         // the text holds nothing but blanks
};

Lettura leggiTesto(const QString& testo) {
    QString s;
    s.reserve(testo.size());
    for (QChar c : testo)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s += c;
    Lettura r;
    r.vuoto = s.isEmpty();

    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) ++i;
    const qsizetype intDigits = digitsFrom(s, i);
    i += intDigits;
    qsizetype fracDigits = 0;
    if (i < s.size() && s.at(i) == u'.') {
        fracDigits = digitsFrom(s, i + 1);
        i += 1 + fracDigits;
    }
    if (intDigits + fracDigits == 0) return r;
    QString number = s.left(i);
    // An exponent counts only when it carries at least one digit.
    if (i < s.size() && QStringLiteral("EeDd").contains(s.at(i))) {
        qsizetype j = i + 1;
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-')) ++j;
        const qsizetype expDigits = digitsFrom(s, j);
        if (expDigits > 0) {
            number = s.left(i) + u'e' + s.mid(i + 1, j + expDigits - i - 1);
            i = j + expDigits;
        }
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(number, &ok);
    // Out of range (1E999) is no usable number either.
    r.finito = ok && std::isfinite(v);
    r.valore = r.finito ? v : 0;
    r.tuttoIlTesto = i == s.size();
    return r;
}

} // namespace

double valoreTesto(const QString& testo) {
    return leggiTesto(testo).valore;
}

bool numeroCompleto(const QString& testo) {
    const Lettura r = leggiTesto(virgolaPunto(testo));
    return r.vuoto || (r.finito && r.tuttoIlTesto);
}

double leggiNumero(const QString& testo) {
    return valoreTesto(virgolaPunto(testo));
}

QString testoNumero(double valore) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fixed notation: "1E-04" is not how anyone writes a tenth of a millimetre.
    if (std::isfinite(valore)) return l.toString(valore, 'f', QLocale::FloatingPointShortest);
    return l.toString(valore, 'g', QLocale::FloatingPointShortest);
}

QString numeroMessaggio(double valore) {
    if (!std::isfinite(valore)) return testoNumero(valore);
    // Through the decimal text of those digits; + 0.0 makes -0 read as 0.
    const QByteArray cifre = QByteArray::number(valore, 'e', cifreMessaggio - 1);
    return testoNumero(cifre.toDouble() + 0.0);
}

double arrotondaPari(double x) {
    const double r = std::round(x); // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return r;
}

int filtraTasto(int tasto) {
    constexpr int virgola = 44, punto = 46, meno = 45, backspace = 8, invio = 13;
    if (tasto == virgola) return punto;
    const bool cifra = tasto >= '0' && tasto <= '9';
    if (cifra || tasto == punto || tasto == meno || tasto == backspace || tasto == invio)
        return tasto;
    return 0;
}

int interoPari(double x) {
    constexpr double limite = 1 << 30;
    if (!std::isfinite(x)) return 0;
    return static_cast<int>(std::clamp(arrotondaPari(x), -limite, limite));
}

QColor scalaColori(double valore, double max, double min) {
    const double step = (max - min) / 6;
    if (step == 0 || !std::isfinite(step) || !std::isfinite(valore)) return QColor(0, 0, 0);
    auto livello = [&](int k) { return min + k * step; };
    if (valore < livello(0)) return QColor(128, 0, 128);

    // Components of each band as a + b*t, t = 0..1 across the band.
    struct Banda {
        double r0, r1, g0, g1, b0, b1;
    };
    static constexpr std::array<Banda, 6> bande{{
        {128, -128, 0, 0, 128, 128}, // purple -> blue
        {0, 0, 0, 128, 256, 0},      // blue -> light blue
        {0, 0, 128, 0, 256, -256},   // light blue -> green
        {0, 256, 128, 128, 0, 0},    // green -> yellow
        {256, 0, 256, -128, 0, 0},   // yellow -> orange
        {256, 0, 128, -128, 0, 0},   // orange -> red
    }};
    double r = 256, g = 0, b = 0; // above the scale: red
    for (int k = 0; k < 6; ++k) {
        if (livello(k) <= valore && valore <= livello(k + 1)) {
            const double t = (valore - livello(k)) / step;
            const Banda& bd = bande[k];
            r = bd.r0 + bd.r1 * t;
            g = bd.g0 + bd.g1 * t;
            b = bd.b0 + bd.b1 * t;
            break;
        }
    }
    auto comp = [](double c) { return std::clamp(interoPari(c), 0, 255); };
    return QColor(comp(r), comp(g), comp(b));
}

} // namespace modVeltrane
