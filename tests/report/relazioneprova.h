#pragma once
// Reading a report document in the tests: a row by its label, a value cell.

#include <QString>

namespace relazioneProva {

// The document's row that starts with a label, up to its end.
inline QString riga(const QString& html, const QString& etichetta) {
    const qsizetype k =
        html.indexOf(QStringLiteral("<strong>") + etichetta + QStringLiteral("</strong>"));
    return k < 0 ? QString() : html.mid(k, html.indexOf(QStringLiteral("</tr>"), k) - k);
}

// A value cell as the document writes it.
inline QString valore(const QString& v) {
    return QStringLiteral("<div align='right'>") + v + QStringLiteral("</div>");
}

} // namespace relazioneProva
