#pragma once
// Reading a report document in the tests: its rows by label and the shapes
// its values and verdicts take.

#include <QFile>
#include <QString>

namespace righe {

// The document's row that starts with a label, up to its end.
inline QString riga(const QString& html, const QString& etichetta) {
    const qsizetype k = html.indexOf(QStringLiteral("<strong>") + etichetta + QStringLiteral("</strong>"));
    return k < 0 ? QString() : html.mid(k, html.indexOf(QStringLiteral("</tr>"), k) - k);
}

inline QString valore(const QString& v) {
    return QStringLiteral("<div align='right'>") + v + QStringLiteral("</div>");
}

inline QString verde(const QString& t) {
    return QStringLiteral("<font color='#008000'>") + t + QStringLiteral("</font>");
}

inline QString rosso(const QString& t) {
    return QStringLiteral("<font color='#FF0000'>") + t + QStringLiteral("</font>");
}

inline QString leggiFile(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace righe
