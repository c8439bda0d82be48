/*
 * Builds a .docx package in memory by wrapping the caller's word/document.xml body with generated
 * parts: the content-types list, the package and document relationships, a fixed styles part, the
 * optional numbering part and the PNG pictures listed in Parti. Each XML part comes from the local
 * xml() helper, which runs a lambda against a QXmlStreamWriter bound to a fresh byte array.
 * pacchetto adds the parts to an ArchivioZip in a fixed order and stops at the first failed
 * addition. A non-empty Parti::numerazione is the single switch that adds numbering.xml, declares
 * its content type and relates it to the document, so those three stay in step.
 */
#include "report/pacchettodocx.h"

#include "report/archiviozip.h"
#include "report/percorsodocumento.h"

#include <QXmlStreamWriter>
#include <functional>
#include <tuple>

namespace relazione::docx {

namespace {

// Wraps corpo's output in an XML 1.0 declaration with standalone="yes"; writeEndDocument also
// closes any element corpo left open.
QByteArray xml(const std::function<void(QXmlStreamWriter&)>& corpo) {
    QByteArray b;
    QXmlStreamWriter x(&b);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    corpo(x);
    x.writeEndDocument();
    return b;
}

// The element is written empty, so a caller may still add attributes to it right after this
// returns, as the hyperlinks do with TargetMode, until another element is started.
void relazioneXml(QXmlStreamWriter& x, const QString& id, const QString& tipo,
                  const QString& destinazione) {
    x.writeEmptyElement(QStringLiteral("Relationship"));
    x.writeAttribute(QStringLiteral("Id"), id);
    x.writeAttribute(QStringLiteral("Type"), tipo);
    x.writeAttribute(QStringLiteral("Target"), destinazione);
}

// Declared only when the package holds a numbering part; see the check in tipiContenuto.
const QString tipoNumerazione =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");

QByteArray tipiContenuto(bool numerazione) {
    return xml([numerazione](QXmlStreamWriter& x) {
        x.writeStartElement(QStringLiteral("Types"));
        x.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        // Because of the png default, pictures need no Override of their own, whatever their
        // number.
        for (const auto& [estensione, tipo] :
             {std::pair{"rels", "application/vnd.openxmlformats-package.relationships+xml"},
              std::pair{"xml", "application/xml"}, std::pair{"png", "image/png"}}) {
            x.writeEmptyElement(QStringLiteral("Default"));
            x.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(estensione));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tipo));
        }
        for (const auto& [parte, tipo] :
             {std::pair{"/word/document.xml",
                        "application/"
                        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
              std::pair{
                  "/word/styles.xml",
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"}}) {
            x.writeEmptyElement(QStringLiteral("Override"));
            x.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(parte));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tipo));
        }
        // Keyed on the same flag as pacchetto's numbering.xml entry and the rIdElenchi
        // relationship, so a declared part always exists and is related.
        if (numerazione) {
            x.writeEmptyElement(QStringLiteral("Override"));
            x.writeAttribute(QStringLiteral("PartName"), QStringLiteral("/word/numbering.xml"));
            x.writeAttribute(QStringLiteral("ContentType"), tipoNumerazione);
        }
        x.writeEndElement();
    });
}

// The root relationship, rId1, is how a reader finds word/document.xml as the main document.
QByteArray relazioniPacchetto() {
    return xml([](QXmlStreamWriter& x) {
        x.writeStartElement(QStringLiteral("Relationships"));
        x.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        relazioneXml(x, QStringLiteral("rId1"), nsR + QStringLiteral("/officeDocument"),
                     QStringLiteral("word/document.xml"));
        x.writeEndElement();
    });
}

// Targets are relative to word/, so "styles.xml" and an image's parte resolve to the paths
// pacchetto stores them under. The styles and numbering ids are fixed; image and link ids are
// written as Parti gives them, with no check for duplicates.
QByteArray relazioniDocumento(const Parti& parti) {
    return xml([&parti](QXmlStreamWriter& x) {
        x.writeStartElement(QStringLiteral("Relationships"));
        x.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        relazioneXml(x, QStringLiteral("rIdStili"), nsR + QStringLiteral("/styles"),
                     QStringLiteral("styles.xml"));
        if (!parti.numerazione.isEmpty())
            relazioneXml(x, QStringLiteral("rIdElenchi"), nsR + QStringLiteral("/numbering"),
                         QStringLiteral("numbering.xml"));
        for (const Immagine& i : parti.immagini)
            relazioneXml(x, i.id, nsR + QStringLiteral("/image"), i.parte);
        for (const Collegamento& c : parti.collegamenti) {
            relazioneXml(x, c.id, nsR + QStringLiteral("/hyperlink"), c.indirizzo);
            // Added to the Relationship just written: External marks the address as lying outside
            // the package, so it is not looked up as a part.
            x.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
        }
        x.writeEndElement();
    });
}

// Arial at the report's size, paragraphs without spacing of their own, and
// the headings Word lists as such.
QByteArray stili() {
    return xml([](QXmlStreamWriter& x) {
        // Most run and style properties below are an empty element with a single w:val, written by
        // this helper.
        const auto val = [&x](const QString& elemento, const QString& v) {
            x.writeEmptyElement(elemento);
            x.writeAttribute(QStringLiteral("w:val"), v);
        };
        x.writeStartElement(QStringLiteral("w:styles"));
        // The namespace is declared as a plain attribute so every element can carry the literal w:
        // prefix.
        x.writeAttribute(QStringLiteral("xmlns:w"), nsW);
        x.writeStartElement(QStringLiteral("w:docDefaults"));
        x.writeStartElement(QStringLiteral("w:rPrDefault"));
        x.writeStartElement(QStringLiteral("w:rPr"));
        x.writeEmptyElement(QStringLiteral("w:rFonts"));
        for (const char* a : {"w:ascii", "w:hAnsi", "w:cs", "w:eastAsia"})
            x.writeAttribute(QString::fromLatin1(a), fontTesto);
        // w:sz counts half-points, hence the doubling: a base of 10.5 pt gives 21; int() drops any
        // fraction below half a point.
        val(QStringLiteral("w:sz"), QString::number(int(puntiBase * 2)));
        val(QStringLiteral("w:szCs"), QString::number(int(puntiBase * 2)));
        val(QStringLiteral("w:lang"), QStringLiteral("it-IT"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("w:pPrDefault"));
        x.writeStartElement(QStringLiteral("w:pPr"));
        x.writeEmptyElement(QStringLiteral("w:spacing"));
        x.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
        // A line of 240 with the auto rule is single spacing, and after="0" removes the space
        // following each paragraph.
        x.writeAttribute(QStringLiteral("w:line"), QStringLiteral("240"));
        x.writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement(); // docDefaults

        // The defaults of paragraphs and of tables, with nothing of their own.
        for (const auto& [tipo, id, nome] : {std::tuple{"paragraph", "Normal", "Normal"},
                                             std::tuple{"table", "TableNormal", "Normal Table"}}) {
            x.writeStartElement(QStringLiteral("w:style"));
            x.writeAttribute(QStringLiteral("w:type"), QString::fromLatin1(tipo));
            x.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
            x.writeAttribute(QStringLiteral("w:styleId"), QString::fromLatin1(id));
            val(QStringLiteral("w:name"), QString::fromLatin1(nome));
            x.writeEndElement();
        }
        // Heading1 to Heading6: outlineLvl is zero-based, so Heading1 gets 0; keepNext holds each
        // heading on the page of the paragraph after it, and bold is the only run property, the
        // size coming from the defaults.
        for (int livello = 1; livello <= 6; ++livello) {
            x.writeStartElement(QStringLiteral("w:style"));
            x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
            x.writeAttribute(QStringLiteral("w:styleId"), QStringLiteral("Heading%1").arg(livello));
            val(QStringLiteral("w:name"), QStringLiteral("heading %1").arg(livello));
            val(QStringLiteral("w:basedOn"), QStringLiteral("Normal"));
            val(QStringLiteral("w:next"), QStringLiteral("Normal"));
            val(QStringLiteral("w:uiPriority"), QString::number(9));
            x.writeEmptyElement(QStringLiteral("w:qFormat"));
            x.writeStartElement(QStringLiteral("w:pPr"));
            x.writeEmptyElement(QStringLiteral("w:keepNext"));
            val(QStringLiteral("w:outlineLvl"), QString::number(livello - 1));
            x.writeEndElement();
            x.writeStartElement(QStringLiteral("w:rPr"));
            x.writeEmptyElement(QStringLiteral("w:b"));
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement(); // styles
    });
}

} // namespace

// The aggiungi calls are chained with &&, so the first failure skips every later part, including
// the pictures in the loop below, and chiudi is called only when every addition succeeded.
QByteArray pacchetto(const QByteArray& documento, const Parti& parti, QString* errore) {
    ArchivioZip a;
    const bool elenchi = !parti.numerazione.isEmpty();
    bool ok = a.aggiungi(QStringLiteral("[Content_Types].xml"), tipiContenuto(elenchi)) &&
              a.aggiungi(QStringLiteral("_rels/.rels"), relazioniPacchetto()) &&
              a.aggiungi(QStringLiteral("word/document.xml"), documento) &&
              a.aggiungi(QStringLiteral("word/styles.xml"), stili()) &&
              (!elenchi || a.aggiungi(QStringLiteral("word/numbering.xml"), parti.numerazione)) &&
              a.aggiungi(QStringLiteral("word/_rels/document.xml.rels"), relazioniDocumento(parti));
    for (const Immagine& i : parti.immagini)
        ok = ok && a.aggiungi(QStringLiteral("word/") + i.parte, i.png);
    const QByteArray zip = ok ? a.chiudi() : QByteArray();
    // An empty result stands for failure; the archive's error is copied whether aggiungi or chiudi
    // failed, and only when errore is not null.
    if (zip.isEmpty() && errore) *errore = a.errore;
    return zip;
}

} // namespace relazione::docx
