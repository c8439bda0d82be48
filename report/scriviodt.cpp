#include "report/scriviodt.h"

#include "report/archiviozip.h"
#include "report/percorsodocumento.h"
#include "report/testoxml.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamWriter>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace relazione {

namespace {

using Attributi = std::vector<std::pair<QString, QString>>;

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

// A length in points, as short as it reads: "200pt", "4.5pt".
QString pt(double punti) {
    return QString::number(std::round(punti * 100) / 100, 'g', 10) + QStringLiteral("pt");
}
QString daTwip(double twip) {
    return pt(twip / twipPerPunto);
}
QString daPixel(double px) {
    return daTwip(px * twipPerPixel);
}

QString colore(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// A file's root element with the namespaces, open, and its end.
QByteArray apri(const char* elemento) {
    QByteArray r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<";
    r += elemento;
    for (const auto& [prefisso, uri] : spaziNomi)
        r += QByteArray(" xmlns:") + prefisso + "=\"" + uri + '"';
    return r + " office:version=\"1.2\">";
}
QByteArray chiudi(const char* elemento) {
    return QByteArray("</") + elemento + '>';
}

// Writes XML pieces into bytes of their own, to be put together afterwards.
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

void fontDichiarati(QXmlStreamWriter& x) {
    x.writeStartElement(QStringLiteral("office:font-face-decls"));
    vuoto(x, QStringLiteral("style:font-face"),
          {{QStringLiteral("style:name"), fontTesto},
           {QStringLiteral("svg:font-family"), fontTesto},
           {QStringLiteral("style:font-family-generic"), QStringLiteral("swiss")},
           {QStringLiteral("style:font-pitch"), QStringLiteral("variable")}});
    x.writeEndElement();
}

// The automatic styles of content.xml, each once: a style is its family and
// its properties, named after the first that asks for it.
class Stili {
public:
    struct Proprieta {
        QString elemento;
        Attributi attributi;
    };

    QString nome(const QString& famiglia, const QString& prefisso,
                 const std::vector<Proprieta>& proprieta) {
        QString chiave = famiglia;
        for (const Proprieta& p : proprieta) {
            chiave += u'|' + p.elemento;
            for (const auto& [a, v] : p.attributi)
                chiave += u' ' + a + u'=' + v;
        }
        auto [it, nuovo] = perChiave.try_emplace(chiave);
        if (nuovo) {
            it->second = prefisso + QString::number(++contatori[prefisso]);
            stili.push_back({it->second, famiglia, proprieta});
        }
        return it->second;
    }

    void scrivi(QXmlStreamWriter& x) const {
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
        x.writeEndElement();
    }

private:
    struct Stile {
        QString nome, famiglia;
        std::vector<Proprieta> proprieta;
    };
    std::map<QString, QString> perChiave;
    std::map<QString, int> contatori;
    std::vector<Stile> stili;
};

class ScrittoreOdt : public PercorsoDocumento {
public:
    explicit ScrittoreOdt(const QTextDocument& doc) : PercorsoDocumento(doc) {}
    QByteArray contenutoXml();
    static QString parte(std::size_t indice) {
        return QStringLiteral("Pictures/image%1.png").arg(indice + 1);
    }

private:
    void apriParagrafo(const QTextBlock& b, bool inCella) override;
    void chiudiParagrafo() override { x().writeEndElement(); }
    void paragrafoVuoto(bool minimo) override;
    void apriCorsa(const QTextCharFormat& f) override;
    void testo(const QString& t) override;
    void aCapo() override;
    void tabulazione() override;
    void chiudiCorsa() override { x().writeEndElement(); }
    void immagine(std::size_t indice, const QTextImageFormat& f, QSizeF px) override;
    void apriTabella(const TabellaScritta& t) override;
    void chiudiTabella() override;
    void apriRiga() override;
    void chiudiRiga() override { x().writeEndElement(); }
    void cella(const CellaScritta& c) override;

    QXmlStreamWriter& x() { return corpo.x; }

    Pezzo corpo;
    Stili stili;
    std::vector<bool> bordi; // of each table open, the innermost last
    // A space after a space, or at the start of a line, is one the reader
    // would drop unless it is written as a space of its own.
    bool dopoSpazio = true;
    int tabelle = 0;
    std::map<QString, int> cornici; // pictures shown so far, by name
};

QByteArray ScrittoreOdt::contenutoXml() {
    x().writeStartElement(QStringLiteral("office:body"));
    x().writeStartElement(QStringLiteral("office:text"));
    percorri();
    x().writeEndElement();
    x().writeEndElement();
    // The styles are known once the body is written; they come before it.
    Pezzo testa;
    fontDichiarati(testa.x);
    stili.scrivi(testa.x);
    return apri("office:document-content") + testa.dati() + corpo.dati() +
           chiudi("office:document-content");
}

void ScrittoreOdt::apriParagrafo(const QTextBlock& b, bool inCella) {
    const QTextBlockFormat bf = b.blockFormat();
    Attributi p{{QStringLiteral("fo:margin-top"), daPixel(bf.topMargin())},
                {QStringLiteral("fo:margin-bottom"), daPixel(bf.bottomMargin())}};
    const double rientro = bf.leftMargin() + bf.indent() * doc.indentWidth(); // px
    if (rientro > 0 && !inCella) p.emplace_back(QStringLiteral("fo:margin-left"), daPixel(rientro));
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify))
        p.emplace_back(QStringLiteral("fo:text-align"),
                       a & Qt::AlignHCenter ? QStringLiteral("center")
                       : a & Qt::AlignRight ? QStringLiteral("end")
                                            : QStringLiteral("justify"));
    if (const QBrush b = sfondo(bf); b.style() != Qt::NoBrush)
        p.emplace_back(QStringLiteral("fo:background-color"), colore(b.color()));
    const int livello = std::min(bf.headingLevel(), 10);
    if (livello > 0) p.emplace_back(QStringLiteral("fo:keep-with-next"), QStringLiteral("always"));
    const QString stile = stili.nome(QStringLiteral("paragraph"), QStringLiteral("P"),
                                     {{QStringLiteral("style:paragraph-properties"), p}});
    x().writeStartElement(livello > 0 ? QStringLiteral("text:h") : QStringLiteral("text:p"));
    x().writeAttribute(QStringLiteral("text:style-name"), stile);
    if (livello > 0)
        x().writeAttribute(QStringLiteral("text:outline-level"), QString::number(livello));
    dopoSpazio = true;
}

void ScrittoreOdt::paragrafoVuoto(bool minimo) {
    x().writeStartElement(QStringLiteral("text:p"));
    if (minimo) {
        // A point high: where a table ends a cell or the document, or parts two tables.
        x().writeAttribute(QStringLiteral("text:style-name"),
                           stili.nome(QStringLiteral("paragraph"), QStringLiteral("P"),
                                      {{QStringLiteral("style:paragraph-properties"),
                                        {{QStringLiteral("fo:margin-top"), pt(0)},
                                         {QStringLiteral("fo:margin-bottom"), pt(0)},
                                         {QStringLiteral("fo:line-height"), pt(1)}}},
                                       {QStringLiteral("style:text-properties"),
                                        {{QStringLiteral("fo:font-size"), pt(1)}}}}));
    }
    x().writeEndElement();
}

void ScrittoreOdt::apriCorsa(const QTextCharFormat& f) {
    Attributi t{{QStringLiteral("fo:font-size"), pt(punti(f))}};
    if (grassetto(f)) t.emplace_back(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
    if (f.fontItalic()) t.emplace_back(QStringLiteral("fo:font-style"), QStringLiteral("italic"));
    if (f.foreground().style() != Qt::NoBrush)
        t.emplace_back(QStringLiteral("fo:color"), colore(f.foreground().color()));
    if (f.fontUnderline()) {
        t.emplace_back(QStringLiteral("style:text-underline-style"), QStringLiteral("solid"));
        t.emplace_back(QStringLiteral("style:text-underline-width"), QStringLiteral("auto"));
        t.emplace_back(QStringLiteral("style:text-underline-color"), QStringLiteral("font-color"));
    }
    if (f.fontStrikeOut())
        t.emplace_back(QStringLiteral("style:text-line-through-style"), QStringLiteral("solid"));
    if (f.background().style() != Qt::NoBrush)
        t.emplace_back(QStringLiteral("fo:background-color"), colore(f.background().color()));
    const auto va = f.verticalAlignment();
    if (va == QTextCharFormat::AlignSuperScript || va == QTextCharFormat::AlignSubScript)
        t.emplace_back(QStringLiteral("style:text-position"),
                       va == QTextCharFormat::AlignSuperScript ? QStringLiteral("super 58%")
                                                               : QStringLiteral("sub 58%"));
    x().writeStartElement(QStringLiteral("text:span"));
    x().writeAttribute(QStringLiteral("text:style-name"),
                       stili.nome(QStringLiteral("text"), QStringLiteral("T"),
                                  {{QStringLiteral("style:text-properties"), t}}));
}

void ScrittoreOdt::testo(const QString& t) {
    QString pezzo;
    int spazi = 0; // to be written as spaces of their own
    const auto scrivi = [&] {
        if (!pezzo.isEmpty()) x().writeCharacters(pezzo);
        pezzo.clear();
        if (spazi > 0) {
            x().writeEmptyElement(QStringLiteral("text:s"));
            if (spazi > 1) x().writeAttribute(QStringLiteral("text:c"), QString::number(spazi));
        }
        spazi = 0;
    };
    for (QChar c : t) {
        if (c == u' ' && dopoSpazio) {
            ++spazi;
            continue;
        }
        if (spazi > 0) scrivi();
        pezzo += c;
        dopoSpazio = c == u' ';
    }
    scrivi();
}

void ScrittoreOdt::aCapo() {
    x().writeEmptyElement(QStringLiteral("text:line-break"));
    dopoSpazio = true;
}

void ScrittoreOdt::tabulazione() {
    x().writeEmptyElement(QStringLiteral("text:tab"));
    dopoSpazio = true;
}

void ScrittoreOdt::immagine(std::size_t indice, const QTextImageFormat& f, QSizeF px) {
    // A frame's name is its own: a picture shown again is named with its count.
    const QString nome = QFileInfo(f.name()).fileName();
    const int volte = ++cornici[nome];
    x().writeStartElement(QStringLiteral("draw:frame"));
    x().writeAttribute(QStringLiteral("draw:name"),
                       volte == 1 ? nome : QStringLiteral("%1 %2").arg(nome).arg(volte));
    x().writeAttribute(QStringLiteral("svg:width"), daPixel(px.width()));
    x().writeAttribute(QStringLiteral("svg:height"), daPixel(px.height()));
    x().writeAttribute(
        QStringLiteral("draw:style-name"),
        stili.nome(QStringLiteral("graphic"), QStringLiteral("fr"),
                   {{QStringLiteral("style:graphic-properties"),
                     {{QStringLiteral("style:vertical-pos"), QStringLiteral("top")},
                      {QStringLiteral("style:vertical-rel"), QStringLiteral("baseline")},
                      {QStringLiteral("fo:padding"), pt(0)},
                      {QStringLiteral("fo:border"), QStringLiteral("none")}}}}));
    x().writeAttribute(QStringLiteral("text:anchor-type"), QStringLiteral("as-char"));
    x().writeAttribute(QStringLiteral("draw:z-index"), QStringLiteral("0"));
    vuoto(x(), QStringLiteral("draw:image"),
          {{QStringLiteral("xlink:href"), parte(indice)},
           {QStringLiteral("xlink:type"), QStringLiteral("simple")},
           {QStringLiteral("xlink:show"), QStringLiteral("embed")},
           {QStringLiteral("xlink:actuate"), QStringLiteral("onLoad")}});
    x().writeEndElement(); // frame
    dopoSpazio = false;
}

void ScrittoreOdt::apriTabella(const TabellaScritta& t) {
    const int larghezza = std::accumulate(t.colonne.begin(), t.colonne.end(), 0);
    x().writeStartElement(QStringLiteral("table:table"));
    x().writeAttribute(QStringLiteral("table:name"), QStringLiteral("Tabella%1").arg(++tabelle));
    // On one page where it fits.
    x().writeAttribute(
        QStringLiteral("table:style-name"),
        stili.nome(QStringLiteral("table"), QStringLiteral("Tabella"),
                   {{QStringLiteral("style:table-properties"),
                     {{QStringLiteral("style:width"), daTwip(larghezza)},
                      {QStringLiteral("table:align"), QStringLiteral("left")},
                      {QStringLiteral("style:may-break-between-rows"), QStringLiteral("false")},
                      {QStringLiteral("table:border-model"), QStringLiteral("collapsing")}}}}));
    for (int w : t.colonne) {
        x().writeEmptyElement(QStringLiteral("table:table-column"));
        x().writeAttribute(QStringLiteral("table:style-name"),
                           stili.nome(QStringLiteral("table-column"), QStringLiteral("Colonna"),
                                      {{QStringLiteral("style:table-column-properties"),
                                        {{QStringLiteral("style:column-width"), daTwip(w)}}}}));
    }
    bordi.push_back(t.bordi());
}

void ScrittoreOdt::chiudiTabella() {
    bordi.pop_back();
    x().writeEndElement();
}

void ScrittoreOdt::apriRiga() {
    // A row stays on one page.
    x().writeStartElement(QStringLiteral("table:table-row"));
    x().writeAttribute(
        QStringLiteral("table:style-name"),
        stili.nome(QStringLiteral("table-row"), QStringLiteral("Riga"),
                   {{QStringLiteral("style:table-row-properties"),
                     {{QStringLiteral("fo:keep-together"), QStringLiteral("always")}}}}));
}

// A cell, then the places its span covers in its row; a continuation of a
// cell above covers its places.
void ScrittoreOdt::cella(const CellaScritta& c) {
    const auto coperte = [this](int n) {
        for (int k = 0; k < n; ++k)
            x().writeEmptyElement(QStringLiteral("table:covered-table-cell"));
    };
    if (c.seguito) return coperte(c.colonne);
    const QString margine = pt(c.impilata ? 0 : double(margineCella) / twipPerPunto);
    Attributi p{{QStringLiteral("fo:padding-left"), margine},
                {QStringLiteral("fo:padding-right"), margine},
                {QStringLiteral("fo:padding-top"), pt(0)},
                {QStringLiteral("fo:padding-bottom"), pt(0)},
                {QStringLiteral("fo:border"),
                 bordi.back() ? QStringLiteral("0.5pt solid #000000") : QStringLiteral("none")}};
    if (c.formato.background().style() != Qt::NoBrush)
        p.emplace_back(QStringLiteral("fo:background-color"),
                       colore(c.formato.background().color()));
    const auto va = c.formato.verticalAlignment();
    if (va == QTextCharFormat::AlignMiddle || va == QTextCharFormat::AlignBottom)
        p.emplace_back(QStringLiteral("style:vertical-align"), va == QTextCharFormat::AlignMiddle
                                                                   ? QStringLiteral("middle")
                                                                   : QStringLiteral("bottom"));
    x().writeStartElement(QStringLiteral("table:table-cell"));
    x().writeAttribute(QStringLiteral("table:style-name"),
                       stili.nome(QStringLiteral("table-cell"), QStringLiteral("Cella"),
                                  {{QStringLiteral("style:table-cell-properties"), p}}));
    if (c.colonne > 1)
        x().writeAttribute(QStringLiteral("table:number-columns-spanned"),
                           QString::number(c.colonne));
    if (c.righe > 1)
        x().writeAttribute(QStringLiteral("table:number-rows-spanned"), QString::number(c.righe));
    x().writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
    contenuto(c);
    x().writeEndElement();
    coperte(c.colonne - 1);
}

// Arial at the body's size in every paragraph, none spaced of its own; A4,
// 2 cm margins.
QByteArray stiliOdt() {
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
    return apri("office:document-styles") + p.dati() + chiudi("office:document-styles");
}

QByteArray manifesto(std::size_t immagini) {
    QByteArray b;
    QXmlStreamWriter x(&b);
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
        voce(ScrittoreOdt::parte(i), QStringLiteral("image/png"));
    x.writeEndElement();
    x.writeEndDocument();
    return b;
}

} // namespace

QByteArray documentoOdt(const QTextDocument& doc, QString* errore) {
    ScrittoreOdt s(doc);
    const QByteArray contenuto = s.contenutoXml();
    ArchivioZip a;
    // The type first and stored, as the format wants it.
    bool ok = a.aggiungi(QStringLiteral("mimetype"), tipoOdt.toLatin1(), false) &&
              a.aggiungi(QStringLiteral("content.xml"), contenuto) &&
              a.aggiungi(QStringLiteral("styles.xml"), stiliOdt()) &&
              a.aggiungi(QStringLiteral("META-INF/manifest.xml"), manifesto(s.immagini().size()));
    for (std::size_t i = 0; i < s.immagini().size(); ++i)
        ok = ok && a.aggiungi(ScrittoreOdt::parte(i), s.immagini()[i].png, false);
    const QByteArray zip = ok ? a.chiudi() : QByteArray();
    if (zip.isEmpty() && errore)
        *errore =
            QStringLiteral("Impossibile comporre il documento OpenDocument: %1").arg(a.errore);
    return zip;
}

} // namespace relazione
