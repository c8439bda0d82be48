#pragma once
// The package of an OpenDocument text around its body: content.xml with its
// fonts and automatic styles, styles.xml (Arial at the body's size, A4 with
// 2 cm margins), the manifest and the pictures, zipped in memory by libzip.

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace relazione::odt {

using Attributi = std::vector<std::pair<QString, QString>>;

// A length in points, as short as it reads: "200pt", "4.5pt"; and one given in twips.
QString pt(double punti);
QString daTwip(double twip);

// XML written into bytes of its own, to be put together afterwards.
class Pezzo {
public:
    Pezzo() {
        b.open(QIODevice::WriteOnly);
        x.setDevice(&b);
    }
    QXmlStreamWriter x;
    QByteArray dati() const { return b.data(); }

private:
    QBuffer b;
};

// The automatic styles of content.xml, each once: a style is its family and
// its properties, named after the first that asks for it.
class Stili {
public:
    struct Proprieta {
        QString elemento; // "style:paragraph-properties", …
        Attributi attributi;
    };
    // The style's name, prefisso and a number.
    QString nome(const QString& famiglia, const QString& prefisso,
                 const std::vector<Proprieta>& proprieta);
    // A list style of one level: its element ("text:list-level-style-bullet",
    // "...-number") with its attributes, its label's alignment ("start",
    // "end") and where its items stand; named "L" and a number.
    QString elenco(const Proprieta& livello, const QString& allineamento,
                   const Attributi& posizione);
    void scrivi(QXmlStreamWriter& x) const;

private:
    struct Stile {
        QString nome, famiglia;
        std::vector<Proprieta> proprieta;
    };
    struct StileElenco {
        QString nome;
        Proprieta livello;
        QString allineamento;
        Attributi posizione;
    };
    // A style's properties as one text, and the name of the style they key:
    // a new one, prefisso and a number, when *nuovo.
    static QString testo(const Attributi& attributi);
    QString registra(const QString& chiave, const QString& prefisso, bool* nuovo);

    std::map<QString, QString> perChiave;
    std::map<QString, int> contatori;
    std::vector<Stile> stili;
    std::vector<StileElenco> elenchi;
};

// The part of the package that holds picture number `indice`.
QString parte(std::size_t indice);

// The package's bytes around the body (office:body) and the PNG pictures in
// order; empty, with *errore (libzip's reason), on failure.
QByteArray pacchetto(const Stili& stili, const QByteArray& corpo,
                     const std::vector<QByteArray>& immagini, QString* errore);

} // namespace relazione::odt
