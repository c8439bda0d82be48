/*
 * Assembles an OpenDocument text package in memory and provides the helpers its XML needs: point
 * lengths, the de-duplicating automatic-style registry Stili and the picture part names. The body
 * is written first, asking Stili::nome and Stili::elenco for the names of the styles it uses;
 * pacchetto then writes the font declarations and every registered style ahead of that body into
 * content.xml. Styles must therefore all be registered before pacchetto is called. The same
 * parte() naming feeds both the manifest entries and the zip paths of the pictures, so the two
 * agree by index.
 */
#include "report/pacchettoodt.h"

#include "report/archiviozip.h"
#include "report/percorsodocumento.h"
#include "report/testoxml.h"

#include <cmath>

namespace relazione::odt {

namespace {

// Declared on every root element radice writes, so fragments written separately in a Pezzo can use
// these prefixes without declaring them.
const std::pair<const char*, const char*> spaziNomi[] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"xlink", "http://www.w3.org/1999/xlink"},
    {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
};
const QString tipoOdt = QStringLiteral("application/vnd.oasis.opendocument.text");

// A file's root element with the namespaces around its content.
QByteArray radice(const char* elemento, const QByteArray& contenuto) {
    // Built by concatenating bytes rather than with a writer, because contenuto is already
    // serialized XML that goes in verbatim; neither elemento nor contenuto is escaped here.
    QByteArray r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<";
    r += elemento;
    for (const auto& [prefisso, uri] : spaziNomi)
        r += QByteArray(" xmlns:") + prefisso + "=\"" + uri + '"';
    // Version 1.2, the same the manifest states for the package and its root entry.
    return r + " office:version=\"1.2\">" + contenuto + "</" + elemento + '>';
}

// Gives fontTesto a font-face declaration so style:font-name can name it. It is written into both
// content.xml and styles.xml, each being a separate XML document.
void fontDichiarati(QXmlStreamWriter& x) {
    x.writeStartElement(QStringLiteral("office:font-face-decls"));
    vuoto(x, QStringLiteral("style:font-face"),
          {{QStringLiteral("style:name"), fontTesto},
           {QStringLiteral("svg:font-family"), fontTesto},
           {QStringLiteral("style:font-family-generic"), QStringLiteral("swiss")},
           {QStringLiteral("style:font-pitch"), QStringLiteral("variable")}});
    x.writeEndElement();
}

// Arial at the body's size in every paragraph, none spaced of its own; A4,
// 2 cm margins.
QByteArray stiliDelDocumento() {
    // The Pezzo gets no XML declaration; radice adds one when it wraps the fragment.
    Pezzo p;
    QXmlStreamWriter& x = p.x;
    fontDichiarati(x);
    x.writeStartElement(QStringLiteral("office:styles"));
    x.writeStartElement(QStringLiteral("style:default-style"));
    x.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
    vuoto(x, QStringLiteral("style:paragraph-properties"),
          {{QStringLiteral("fo:margin-top"), pt(0)}, {QStringLiteral("fo:margin-bottom"), pt(0)}});
    vuoto(x, QStringLiteral("style:text-properties"),
          {{QStringLiteral("style:font-name"), fontTesto},
           {QStringLiteral("fo:font-size"), pt(puntiBase)},
           {QStringLiteral("fo:language"), QStringLiteral("it")},
           {QStringLiteral("fo:country"), QStringLiteral("IT")}});
    x.writeEndElement(); // default-style
    x.writeEndElement(); // styles
    x.writeStartElement(QStringLiteral("office:automatic-styles"));
    // The layout named Pagina is bound to the master page Standard below through
    // style:page-layout-name; all four margins are the same width, converted from twips.
    x.writeStartElement(QStringLiteral("style:page-layout"));
    x.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Pagina"));
    vuoto(x, QStringLiteral("style:page-layout-properties"),
          {{QStringLiteral("fo:page-width"), daTwip(larghezzaPagina)},
           {QStringLiteral("fo:page-height"), daTwip(altezzaPagina)},
           {QStringLiteral("style:print-orientation"), QStringLiteral("portrait")},
           {QStringLiteral("fo:margin-top"), daTwip(marginePagina)},
           {QStringLiteral("fo:margin-bottom"), daTwip(marginePagina)},
           {QStringLiteral("fo:margin-left"), daTwip(marginePagina)},
           {QStringLiteral("fo:margin-right"), daTwip(marginePagina)}});
    x.writeEndElement(); // page-layout
    x.writeEndElement(); // automatic-styles
    x.writeStartElement(QStringLiteral("office:master-styles"));
    vuoto(x, QStringLiteral("style:master-page"),
          {{QStringLiteral("style:name"), QStringLiteral("Standard")},
           {QStringLiteral("style:page-layout-name"), QStringLiteral("Pagina")}});
    x.writeEndElement();
    return radice("office:document-styles", p.dati());
}

// One root entry for "/" carrying the package type, text/xml entries for content.xml and
// styles.xml, then one image/png entry per picture named by parte(i), the names pacchetto stores
// them under.
QByteArray manifesto(std::size_t immagini) {
    Pezzo p;
    QXmlStreamWriter& x = p.x;
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("manifest:manifest"));
    x.writeAttribute(QStringLiteral("xmlns:manifest"),
                     QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    x.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
    vuoto(x, QStringLiteral("manifest:file-entry"),
          {{QStringLiteral("manifest:full-path"), QStringLiteral("/")},
           {QStringLiteral("manifest:version"), QStringLiteral("1.2")},
           {QStringLiteral("manifest:media-type"), tipoOdt}});
    const auto voce = [&x](const QString& percorso, const QString& tipo) {
        vuoto(x, QStringLiteral("manifest:file-entry"),
              {{QStringLiteral("manifest:full-path"), percorso},
               {QStringLiteral("manifest:media-type"), tipo}});
    };
    voce(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    voce(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    for (std::size_t i = 0; i < immagini; ++i)
        voce(parte(i), QStringLiteral("image/png"));
    x.writeEndElement();
    x.writeEndDocument();
    return p.dati();
}

} // namespace

// Rounded to hundredths, then printed with up to ten significant digits in 'g' form, which drops
// trailing zeros: 200 gives "200pt", 4.5 gives "4.5pt", 3.14159 gives "3.14pt".
QString pt(double punti) {
    return QString::number(std::round(punti * 100) / 100, 'g', 10) + QStringLiteral("pt");
}

// A twip is a twentieth of a point, so 1134 twips give "56.7pt" through pt().
QString daTwip(double twip) {
    return pt(twip / twipPerPunto);
}

// The key is the family followed by each property's element and attributes in their given order,
// so the same properties listed in another order make a second style. Example: family "text" with
// style:text-properties and fo:font-weight=bold gives "text|style:text-properties
// fo:font-weight=bold"; the first call with prefix "T" gets "T1", and every later identical call
// returns "T1".
QString Stili::nome(const QString& famiglia, const QString& prefisso,
                    const std::vector<Proprieta>& proprieta) {
    QString chiave = famiglia;
    for (const Proprieta& p : proprieta)
        chiave += u'|' + p.elemento + testo(p.attributi);
    bool nuovo = false;
    const QString n = registra(chiave, prefisso, &nuovo);
    // Stored only on first registration, so scrivi writes each style once, in the order first
    // asked for.
    if (nuovo) stili.push_back({n, famiglia, proprieta});
    return n;
}

QString Stili::elenco(const Proprieta& livello, const QString& allineamento,
                      const Attributi& posizione) {
    const QString chiave = QStringLiteral("list|") + livello.elemento + testo(livello.attributi) +
                           u'|' + allineamento + u'|' + testo(posizione);
    bool nuovo = false;
    // List styles share the key map with the other styles and take their numbers from the counter
    // of prefix "L".
    const QString n = registra(chiave, QStringLiteral("L"), &nuovo);
    if (nuovo) elenchi.push_back({n, livello, allineamento, posizione});
    return n;
}

// Each attribute as " name=value", unescaped; the text serves only as part of a lookup key.
QString Stili::testo(const Attributi& attributi) {
    QString t;
    for (const auto& [a, v] : attributi)
        t += u' ' + a + u'=' + v;
    return t;
}

// try_emplace inserts an empty name only for an unseen key, and only then is the prefix's counter
// pre-incremented, so each prefix numbers from 1 on its own: "P1", "P2", "T1". A repeated key
// returns its stored name with *nuovo false.
QString Stili::registra(const QString& chiave, const QString& prefisso, bool* nuovo) {
    auto [it, primo] = perChiave.try_emplace(chiave);
    if (primo) it->second = prefisso + QString::number(++contatori[prefisso]);
    *nuovo = primo;
    return it->second;
}

// All plain styles are written first, then all list styles, each group in registration order; a
// style's properties become empty child elements carrying their attributes.
void Stili::scrivi(QXmlStreamWriter& x) const {
    x.writeStartElement(QStringLiteral("office:automatic-styles"));
    for (const Stile& s : stili) {
        x.writeStartElement(QStringLiteral("style:style"));
        x.writeAttribute(QStringLiteral("style:name"), s.nome);
        x.writeAttribute(QStringLiteral("style:family"), s.famiglia);
        for (const Proprieta& p : s.proprieta) {
            x.writeEmptyElement(p.elemento);
            for (const auto& [a, v] : p.attributi)
                x.writeAttribute(a, v);
        }
        x.writeEndElement();
    }
    for (const StileElenco& e : elenchi) {
        x.writeStartElement(QStringLiteral("text:list-style"));
        x.writeAttribute(QStringLiteral("style:name"), e.nome);
        x.writeStartElement(e.livello.elemento);
        // Each list style describes only level 1, in label-alignment mode, with the stored
        // posizione attributes on its label-alignment element.
        x.writeAttribute(QStringLiteral("text:level"), QStringLiteral("1"));
        for (const auto& [a, v] : e.livello.attributi)
            x.writeAttribute(a, v);
        x.writeStartElement(QStringLiteral("style:list-level-properties"));
        x.writeAttribute(QStringLiteral("text:list-level-position-and-space-mode"),
                         QStringLiteral("label-alignment"));
        x.writeAttribute(QStringLiteral("fo:text-align"), e.allineamento);
        x.writeEmptyElement(QStringLiteral("style:list-level-label-alignment"));
        for (const auto& [a, v] : e.posizione)
            x.writeAttribute(a, v);
        x.writeEndElement(); // list-level-properties
        x.writeEndElement(); // level
        x.writeEndElement(); // list-style
    }
    x.writeEndElement();
}

// The index counts from 0 and the names from 1: index 0 gives "Pictures/image1.png".
QString parte(std::size_t indice) {
    return QStringLiteral("Pictures/image%1.png").arg(indice + 1);
}

QByteArray pacchetto(const Stili& stili, const QByteArray& corpo,
                     const std::vector<QByteArray>& immagini, QString* errore) {
    // The styles are known once the body is written; they come before it.
    Pezzo testa;
    // Fonts and automatic styles are written into their own fragment, then placed before corpo
    // inside the single content root.
    fontDichiarati(testa.x);
    stili.scrivi(testa.x);
    const QByteArray contenuto = radice("office:document-content", testa.dati() + corpo);
    ArchivioZip a;
    // The type first and stored, as the format wants it.
    bool ok = a.aggiungi(QStringLiteral("mimetype"), tipoOdt.toLatin1(), false) &&
              a.aggiungi(QStringLiteral("content.xml"), contenuto) &&
              a.aggiungi(QStringLiteral("styles.xml"), stiliDelDocumento()) &&
              a.aggiungi(QStringLiteral("META-INF/manifest.xml"), manifesto(immagini.size()));
    // Pictures, already PNG, are passed with the same false flag as mimetype, in the order the
    // manifest lists them.
    for (std::size_t i = 0; i < immagini.size(); ++i)
        ok = ok && a.aggiungi(parte(i), immagini[i], false);
    const QByteArray zip = ok ? a.chiudi() : QByteArray();
    // An empty result stands for failure; the archive's error is copied only when errore is not
    // null.
    if (zip.isEmpty() && errore) *errore = a.errore;
    return zip;
}

} // namespace relazione::odt
