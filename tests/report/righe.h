#pragma once
// Reading a report document in tests: a row by its label, a right-aligned value.

#include <QString>

namespace provaRelazione {

// The document's row that starts with a label, up to its end.
inline QString riga(const QString& html, const QString& etichetta) {
    const qsizetype k = html.indexOf(QStringLiteral("<strong>") + etichetta + QStringLiteral("</strong>"));
    return k < 0 ? QString() : html.mid(k, html.indexOf(QStringLiteral("</tr>"), k) - k);
}

inline QString valore(const QString& v) {
    return QStringLiteral("<div align='right'>") + v + QStringLiteral("</div>");
}

} // namespace provaRelazione
