#pragma once
// The package of a Word document around its body (word/document.xml): the
// content types, the relationships, the styles (Arial at the body's size,
// the headings), the lists' numbering, the pictures and the links' addresses,
// zipped in memory by libzip.

#include <QByteArray>
#include <QString>
#include <vector>

namespace relazione::docx {

inline const QString nsW =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
inline const QString nsR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// A picture of the body: its relationship id, its part under word/, its PNG.
struct Immagine {
    QString id;    // "rIdImgN"
    QString parte; // "media/imageN.png"
    QByteArray png;
};

// A link of the body: its relationship id and the address it goes to.
struct Collegamento {
    QString id; // "rIdLinkN"
    QString indirizzo;
};

// What the body refers to, beside it in the package.
struct Parti {
    std::vector<Immagine> immagini;
    std::vector<Collegamento> collegamenti;
    QByteArray numerazione; // word/numbering.xml, the lists'; empty without lists
};

// The package's bytes; empty, with *errore (libzip's reason), on failure.
QByteArray pacchetto(const QByteArray& documento, const Parti& parti, QString* errore);

} // namespace relazione::docx
