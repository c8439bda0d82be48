/*
 * Turns a rich-text document into the main XML of a Word package, plus the parts that XML refers
 * to, then zips the package and can save it. ScrittoreDocx overrides the hooks that
 * PercorsoDocumento's percorri() calls while walking the document: paragraphs, runs, text,
 * pictures, links, tables and cells. Every hook writes straight into the one QXmlStreamWriter x,
 * so each open hook leaves its element open for the matching close hook. documento() must run
 * before parti(), because the walk is what gathers the link relationships and list forms that
 * parti() turns into package parts alongside the pictures. documentoDocx hands both to
 * docx::pacchetto, and scriviDocx saves the zip through salvaEsportazione.
 */
#include "report/scrividocx.h"

#include "report/esporta.h"
#include "report/pacchettodocx.h"
#include "report/percorsodocumento.h"
#include "report/testoxml.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace relazione {

namespace {

// There are 914400 EMU to the inch, and at 96 pixels to the inch that gives 9525 EMU per pixel; a
// 100 px side becomes 952500 EMU.
constexpr double emuPerPixel = 9525; // pictures are measured in EMU

using docx::nsR;
using docx::nsW;

// QColor::name gives "#rrggbb", so dropping the '#' and upper-casing gives Word's form: #ff8000
// becomes "FF8000". Any alpha is lost.
QString esadecimale(const QColor& c) {
    return c.name(QColor::HexRgb).mid(1).toUpper();
}

// Its output is one-shot: documento() sets x's device and walks the document once, leaving the
// maps and counters below filled for parti().
class ScrittoreDocx : public PercorsoDocumento {
public:
    explicit ScrittoreDocx(const QTextDocument& doc) : PercorsoDocumento(doc) {}
    QByteArray documento();
    docx::Parti parti() const;

private:
    void apriParagrafo(const QTextBlock& b, bool inCella) override;
    void chiudiParagrafo() override { x.writeEndElement(); }
    void paragrafoVuoto(bool minimo) override;
    void apriCorsa(const QTextCharFormat& f) override;
    void testo(const QString& t) override;
    void aCapo() override { x.writeEmptyElement(QStringLiteral("w:br")); }
    void tabulazione() override { x.writeEmptyElement(QStringLiteral("w:tab")); }
    void chiudiCorsa() override { x.writeEndElement(); }
    void immagine(std::size_t indice, const QTextImageFormat& f, QSizeF px) override;
    void apriCollegamento(const QString& indirizzo) override;
    void chiudiCollegamento() override { x.writeEndElement(); }
    void apriTabella(const TabellaScritta& t) override;
    void chiudiTabella() override { x.writeEndElement(); }
    void apriRiga() override;
    void chiudiRiga() override { x.writeEndElement(); }
    void cella(const CellaScritta& c) override;

    // In a paragraph's properties, while a table's row is to stay with the next.
    void tieniConSeguente();
    void ombra(const QBrush& b); // a paragraph's, a run's or a cell's colour, if it has one
    void margini(const char* elemento, int twip);
    // A list's item: its numbering, and the indent it is drawn with.
    void voceElenco(const QTextList* l);
    QByteArray numerazione() const;

    // Shared by every hook; it has no device until documento() points it at a buffer.
    QXmlStreamWriter x;
    // The last drawing id handed out; the first picture gets 1.
    int disegni = 0;
    // One relationship per distinct address, in the order first met; parti() hands them to the
    // package.
    std::vector<docx::Collegamento> collegamenti;
    std::map<QString, QString> perIndirizzo; // a link's relationship id
    // Each list once, numbered from 1 in the order met, and its form.
    std::map<const QTextList*, int> numeroElenco;
    std::vector<FormaElenco> forme;
};

// Picture i of immagini() gets the id rIdImg(i+1), the same id that immagine() writes into a:blip
// for indice i, so the two must use the same indexing. The numbering part is made only when at
// least one list was met.
docx::Parti ScrittoreDocx::parti() const {
    docx::Parti p;
    for (std::size_t i = 0; i < immagini().size(); ++i)
        p.immagini.push_back({QStringLiteral("rIdImg%1").arg(i + 1),
                              QStringLiteral("media/image%1.png").arg(i + 1), immagini()[i].png});
    p.collegamenti = collegamenti;
    if (!forme.empty()) p.numerazione = numerazione();
    return p;
}

// The candidate id is built from collegamenti.size() before the push, so the addresses A, B, A
// give rIdLink1, rIdLink2, rIdLink1, and collegamenti holds two entries.
void ScrittoreDocx::apriCollegamento(const QString& indirizzo) {
    auto [it, nuovo] = perIndirizzo.try_emplace(indirizzo);
    if (nuovo) {
        // Only a new address gets an id and an entry.
        it->second = QStringLiteral("rIdLink%1").arg(collegamenti.size() + 1);
        collegamenti.push_back({it->second, indirizzo});
    }
    x.writeStartElement(QStringLiteral("w:hyperlink"));
    x.writeAttribute(QStringLiteral("r:id"), it->second);
}

void ScrittoreDocx::voceElenco(const QTextList* l) {
    // The value is the next free number but is kept only when the list is new. forme grows in the
    // same step, so numId k always describes forme[k-1]. Every item is written at level 0.
    auto [it, nuovo] = numeroElenco.try_emplace(l, int(forme.size()) + 1);
    if (nuovo) forme.push_back(forma(l));
    x.writeStartElement(QStringLiteral("w:numPr"));
    vuoto(x, QStringLiteral("w:ilvl"), {{QStringLiteral("w:val"), QStringLiteral("0")}});
    vuoto(x, QStringLiteral("w:numId"), {{QStringLiteral("w:val"), QString::number(it->second)}});
    x.writeEndElement();
}

// One numbering of one level a list, each list counting from 1 on its own.
QByteArray ScrittoreDocx::numerazione() const {
    QByteArray b;
    QXmlStreamWriter n(&b);
    n.writeStartDocument(QStringLiteral("1.0"), true);
    n.writeStartElement(QStringLiteral("w:numbering"));
    n.writeAttribute(QStringLiteral("xmlns:w"), docx::nsW);
    const auto val = [&n](const QString& elemento, const QString& v) {
        vuoto(n, elemento, {{QStringLiteral("w:val"), v}});
    };
    // The abstract definitions are numbered from 0 and the w:num entries from 1. The second loop
    // ties num i+1 to abstractNum i, which matches the numIds that voceElenco() hands out.
    for (std::size_t i = 0; i < forme.size(); ++i) {
        const FormaElenco& e = forme[i];
        n.writeStartElement(QStringLiteral("w:abstractNum"));
        n.writeAttribute(QStringLiteral("w:abstractNumId"), QString::number(i));
        val(QStringLiteral("w:multiLevelType"), QStringLiteral("singleLevel"));
        n.writeStartElement(QStringLiteral("w:lvl"));
        n.writeAttribute(QStringLiteral("w:ilvl"), QStringLiteral("0"));
        val(QStringLiteral("w:start"), QStringLiteral("1"));
        // e.numeri must be one of these five characters; at() throws std::out_of_range for any
        // other.
        const std::map<QChar, QString> formati{{u'1', QStringLiteral("decimal")},
                                               {u'a', QStringLiteral("lowerLetter")},
                                               {u'A', QStringLiteral("upperLetter")},
                                               {u'i', QStringLiteral("lowerRoman")},
                                               {u'I', QStringLiteral("upperRoman")}};
        val(QStringLiteral("w:numFmt"),
            e.numerato ? formati.at(e.numeri) : QStringLiteral("bullet"));
        // '%' would read as a level's number.
        const auto letterale = [](QString t) { return t.remove(u'%'); };
        // With prefisso "(" and suffisso ")" this gives "(%1)", where %1 stands for the level's
        // number. A bulleted list puts its symbol there instead.
        val(QStringLiteral("w:lvlText"),
            e.numerato ? letterale(e.prefisso) + QStringLiteral("%1") + letterale(e.suffisso)
                       : e.simbolo);
        // Right alignment lines up the ends of numbers of different widths, such as 9. and 10.
        val(QStringLiteral("w:lvlJc"),
            e.numerato ? QStringLiteral("right") : QStringLiteral("left"));
        n.writeStartElement(QStringLiteral("w:pPr"));
        // The hanging value pulls the marker back out of the indent, so the text itself starts at
        // rientro.
        vuoto(n, QStringLiteral("w:ind"),
              {{QStringLiteral("w:left"), QString::number(e.rientro)},
               {QStringLiteral("w:hanging"), QString::number(e.sporgenza)}});
        n.writeEndElement(); // pPr
        n.writeEndElement(); // lvl
        n.writeEndElement(); // abstractNum
    }
    for (std::size_t i = 0; i < forme.size(); ++i) {
        n.writeStartElement(QStringLiteral("w:num"));
        n.writeAttribute(QStringLiteral("w:numId"), QString::number(i + 1));
        val(QStringLiteral("w:abstractNumId"), QString::number(i));
        n.writeEndElement();
    }
    n.writeEndElement();
    n.writeEndDocument();
    return b;
}

// The body has to be open before percorri() so that every hook writes inside it. w:sectPr is
// written after the walk because the page setup must be the body's last child.
QByteArray ScrittoreDocx::documento() {
    QByteArray xml;
    QBuffer buffer(&xml);
    buffer.open(QIODevice::WriteOnly);
    x.setDevice(&buffer);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("w:document"));
    x.writeAttribute(QStringLiteral("xmlns:w"), nsW);
    x.writeAttribute(QStringLiteral("xmlns:r"), nsR);
    x.writeAttribute(
        QStringLiteral("xmlns:wp"),
        QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"));
    x.writeAttribute(QStringLiteral("xmlns:a"),
                     QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"));
    x.writeAttribute(QStringLiteral("xmlns:pic"),
                     QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
    x.writeStartElement(QStringLiteral("w:body"));
    percorri();
    x.writeStartElement(QStringLiteral("w:sectPr"));
    vuoto(x, QStringLiteral("w:pgSz"),
          {{QStringLiteral("w:w"), QString::number(larghezzaPagina)},
           {QStringLiteral("w:h"), QString::number(altezzaPagina)}});
    // QXmlStreamWriter still accepts attributes on an empty element until the next thing is
    // written, so this loop puts the four margins on w:pgMar.
    x.writeEmptyElement(QStringLiteral("w:pgMar"));
    for (const char* lato : {"w:top", "w:right", "w:bottom", "w:left"})
        x.writeAttribute(QString::fromLatin1(lato), QString::number(marginePagina));
    x.writeAttribute(QStringLiteral("w:header"), QStringLiteral("709"));
    x.writeAttribute(QStringLiteral("w:footer"), QStringLiteral("709"));
    x.writeAttribute(QStringLiteral("w:gutter"), QStringLiteral("0"));
    x.writeEndElement(); // sectPr
    x.writeEndElement(); // body
    x.writeEndElement(); // document
    x.writeEndDocument();
    return xml;
}

// A minimal paragraph is all but invisible: its line is exactly 20 twips and its mark is 2
// half-points. Without either flag, the paragraph is a bare w:p with no properties.
void ScrittoreDocx::paragrafoVuoto(bool minimo) {
    x.writeStartElement(QStringLiteral("w:p"));
    if (legata() || minimo) {
        x.writeStartElement(QStringLiteral("w:pPr"));
        tieniConSeguente();
        if (minimo) {
            vuoto(x, QStringLiteral("w:spacing"),
                  {{QStringLiteral("w:before"), QStringLiteral("0")},
                   {QStringLiteral("w:after"), QStringLiteral("0")},
                   {QStringLiteral("w:line"), QStringLiteral("20")},
                   {QStringLiteral("w:lineRule"), QStringLiteral("exact")}});
            // This rPr sits inside pPr, so it sizes the paragraph mark, which is the only thing in
            // an empty paragraph.
            x.writeStartElement(QStringLiteral("w:rPr"));
            vuoto(x, QStringLiteral("w:sz"), {{QStringLiteral("w:val"), QStringLiteral("2")}});
            x.writeEndElement(); // rPr
        }
        x.writeEndElement(); // pPr
    }
    x.writeEndElement();
}

void ScrittoreDocx::tieniConSeguente() {
    // It is written only while the base class reports a bound table, so a row is kept on the page
    // with the one after it.
    if (legata()) x.writeEmptyElement(QStringLiteral("w:keepNext"));
}

// This leaves w:p open for the runs that follow; chiudiParagrafo() closes it. The pPr children are
// written in the order the schema asks for: style, keepNext, numPr, shd, spacing, ind, jc.
void ScrittoreDocx::apriParagrafo(const QTextBlock& b, bool inCella) {
    const QTextBlockFormat bf = b.blockFormat();
    x.writeStartElement(QStringLiteral("w:p"));
    x.writeStartElement(QStringLiteral("w:pPr"));
    if (bf.headingLevel() > 0) {
        vuoto(x, QStringLiteral("w:pStyle"),
              {{QStringLiteral("w:val"),
                QStringLiteral("Heading%1").arg(std::min(bf.headingLevel(), 6))}});
    }
    tieniConSeguente();
    const QTextList* elenco = b.textList();
    if (elenco) voceElenco(elenco);
    ombra(sfondo(bf));
    vuoto(x, QStringLiteral("w:spacing"),
          {{QStringLiteral("w:before"), QString::number(int(bf.topMargin() * twipPerPixel))},
           {QStringLiteral("w:after"), QString::number(int(bf.bottomMargin() * twipPerPixel))}});
    // With leftMargin 0, indent 2 and an indentWidth of 40 px, this is 80 px times twipPerPixel,
    // truncated. Cells take their placing from the table, and list items take theirs from the
    // numbering, so neither gets this indent.
    const int rientro = int((bf.leftMargin() + bf.indent() * doc.indentWidth()) * twipPerPixel);
    if (rientro > 0 && !inCella && !elenco) {
        vuoto(x, QStringLiteral("w:ind"), {{QStringLiteral("w:left"), QString::number(rientro)}});
    }
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested first, then right, then justify. Left, or no horizontal flag at all, writes
    // no jc, which leaves Word's default of left.
    const QString jc = a & Qt::AlignHCenter   ? QStringLiteral("center")
                       : a & Qt::AlignRight   ? QStringLiteral("right")
                       : a & Qt::AlignJustify ? QStringLiteral("both")
                                              : QString();
    if (!jc.isEmpty()) {
        vuoto(x, QStringLiteral("w:jc"), {{QStringLiteral("w:val"), jc}});
    }
    x.writeEndElement(); // pPr
}

void ScrittoreDocx::ombra(const QBrush& b) {
    if (b.style() == Qt::NoBrush) return;
    vuoto(x, QStringLiteral("w:shd"),
          {{QStringLiteral("w:val"), QStringLiteral("clear")},
           {QStringLiteral("w:color"), QStringLiteral("auto")},
           {QStringLiteral("w:fill"), esadecimale(b.color())}});
}

// This leaves the run open for testo, aCapo and tabulazione until chiudiCorsa().
void ScrittoreDocx::apriCorsa(const QTextCharFormat& f) {
    x.writeStartElement(QStringLiteral("w:r"));
    // In the order the schema gives them.
    x.writeStartElement(QStringLiteral("w:rPr"));
    if (grassetto(f)) x.writeEmptyElement(QStringLiteral("w:b"));
    if (f.fontItalic()) x.writeEmptyElement(QStringLiteral("w:i"));
    if (f.fontStrikeOut()) x.writeEmptyElement(QStringLiteral("w:strike"));
    if (f.foreground().style() != Qt::NoBrush) {
        vuoto(x, QStringLiteral("w:color"),
              {{QStringLiteral("w:val"), esadecimale(f.foreground().color())}});
    }
    // Word sizes text in half-points: 10.5 pt becomes 21, and lround rounds halves away from zero.
    // The szCs copy applies the same size to complex-script text.
    const QString mezziPunti = QString::number(std::lround(punti(f) * 2));
    vuoto(x, QStringLiteral("w:sz"), {{QStringLiteral("w:val"), mezziPunti}});
    vuoto(x, QStringLiteral("w:szCs"), {{QStringLiteral("w:val"), mezziPunti}});
    if (f.fontUnderline()) {
        vuoto(x, QStringLiteral("w:u"), {{QStringLiteral("w:val"), QStringLiteral("single")}});
    }
    ombra(f.background());
    const auto va = f.verticalAlignment();
    if (va == QTextCharFormat::AlignSuperScript || va == QTextCharFormat::AlignSubScript) {
        vuoto(x, QStringLiteral("w:vertAlign"),
              {{QStringLiteral("w:val"), va == QTextCharFormat::AlignSuperScript
                                             ? QStringLiteral("superscript")
                                             : QStringLiteral("subscript")}});
    }
    x.writeEndElement(); // rPr
}

void ScrittoreDocx::testo(const QString& t) {
    x.writeStartElement(QStringLiteral("w:t"));
    // Without preserve, an XML reader may drop leading and trailing spaces, which would join words
    // split across runs.
    x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    x.writeCharacters(t);
    x.writeEndElement();
}

void ScrittoreDocx::immagine(std::size_t indice, const QTextImageFormat& f, QSizeF px) {
    // A 200×100 px picture becomes an extent of 1905000×952500 EMU.
    const QString cx = QString::number(std::llround(px.width() * emuPerPixel)),
                  cy = QString::number(std::llround(px.height() * emuPerPixel));
    // The id is unique within this document and is shared by wp:docPr and pic:cNvPr.
    const QString id = QString::number(++disegni);
    // Only the file-name part of the format's name is used as the drawing's label.
    const QString nome = QFileInfo(f.name()).fileName();
    x.writeStartElement(QStringLiteral("w:r"));
    x.writeStartElement(QStringLiteral("w:drawing"));
    x.writeStartElement(QStringLiteral("wp:inline"));
    for (const char* d : {"distT", "distB", "distL", "distR"})
        x.writeAttribute(QString::fromLatin1(d), QStringLiteral("0"));
    vuoto(x, QStringLiteral("wp:extent"), {{QStringLiteral("cx"), cx}, {QStringLiteral("cy"), cy}});
    vuoto(x, QStringLiteral("wp:docPr"),
          {{QStringLiteral("id"), id}, {QStringLiteral("name"), nome}});
    x.writeStartElement(QStringLiteral("wp:cNvGraphicFramePr"));
    vuoto(x, QStringLiteral("a:graphicFrameLocks"),
          {{QStringLiteral("noChangeAspect"), QStringLiteral("1")}});
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("a:graphic"));
    x.writeStartElement(QStringLiteral("a:graphicData"));
    x.writeAttribute(QStringLiteral("uri"),
                     QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
    x.writeStartElement(QStringLiteral("pic:pic"));
    x.writeStartElement(QStringLiteral("pic:nvPicPr"));
    vuoto(x, QStringLiteral("pic:cNvPr"),
          {{QStringLiteral("id"), id}, {QStringLiteral("name"), nome}});
    x.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
    x.writeEndElement(); // nvPicPr
    x.writeStartElement(QStringLiteral("pic:blipFill"));
    vuoto(x, QStringLiteral("a:blip"),
          {{QStringLiteral("r:embed"), QStringLiteral("rIdImg%1").arg(indice + 1)}});
    x.writeStartElement(QStringLiteral("a:stretch"));
    x.writeEmptyElement(QStringLiteral("a:fillRect"));
    x.writeEndElement();
    x.writeEndElement(); // blipFill
    x.writeStartElement(QStringLiteral("pic:spPr"));
    x.writeStartElement(QStringLiteral("a:xfrm"));
    vuoto(x, QStringLiteral("a:off"),
          {{QStringLiteral("x"), QStringLiteral("0")}, {QStringLiteral("y"), QStringLiteral("0")}});
    vuoto(x, QStringLiteral("a:ext"), {{QStringLiteral("cx"), cx}, {QStringLiteral("cy"), cy}});
    x.writeEndElement(); // xfrm
    x.writeStartElement(QStringLiteral("a:prstGeom"));
    x.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    x.writeEmptyElement(QStringLiteral("a:avLst"));
    x.writeEndElement();
    x.writeEndElement(); // spPr
    x.writeEndElement(); // pic
    x.writeEndElement(); // graphicData
    x.writeEndElement(); // graphic
    x.writeEndElement(); // inline
    x.writeEndElement(); // drawing
    x.writeEndElement(); // r
}

// Only the left and right sides are set, in dxa (twips).
void ScrittoreDocx::margini(const char* elemento, int twip) {
    x.writeStartElement(QString::fromLatin1(elemento));
    for (const char* lato : {"w:left", "w:right"}) {
        vuoto(x, QString::fromLatin1(lato),
              {{QStringLiteral("w:w"), QString::number(twip)},
               {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    }
    x.writeEndElement();
}

void ScrittoreDocx::apriTabella(const TabellaScritta& t) {
    x.writeStartElement(QStringLiteral("w:tbl"));
    x.writeStartElement(QStringLiteral("w:tblPr"));
    // The table's width is the sum of its columns: columns of 3000 and 6000 give 9000.
    vuoto(x, QStringLiteral("w:tblW"),
          {{QStringLiteral("w:w"),
            QString::number(std::accumulate(t.colonne.begin(), t.colonne.end(), 0))},
           {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    // A reader puts the table's text at its indent, its borders a cell's
    // margin before: so the borders stand at the page's margin, as the
    // OpenDocument text's do.
    vuoto(x, QStringLiteral("w:tblInd"),
          {{QStringLiteral("w:w"), QString::number(margineCella)},
           {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    x.writeStartElement(QStringLiteral("w:tblBorders"));
    for (const char* lato : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        // Without borders, each side is written as nil, so Word draws nothing there.
        vuoto(x, QString::fromLatin1(lato),
              {{QStringLiteral("w:val"),
                t.bordi() ? QStringLiteral("single") : QStringLiteral("nil")}});
        if (t.bordi()) {
            // These attributes go onto the empty side element written just above, which the writer
            // still accepts.
            x.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
            x.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
            x.writeAttribute(QStringLiteral("w:color"), QStringLiteral("000000"));
        }
    }
    x.writeEndElement(); // tblBorders
    // The fixed layout makes a reader keep the grid's widths instead of fitting them to the
    // contents.
    vuoto(x, QStringLiteral("w:tblLayout"), {{QStringLiteral("w:type"), QStringLiteral("fixed")}});
    margini("w:tblCellMar", margineCella);
    x.writeEndElement(); // tblPr
    // The grid closes tblPr's sibling; the table itself stays open for apriRiga() until
    // chiudiTabella().
    x.writeStartElement(QStringLiteral("w:tblGrid"));
    for (int c : t.colonne) {
        vuoto(x, QStringLiteral("w:gridCol"), {{QStringLiteral("w:w"), QString::number(c)}});
    }
    x.writeEndElement();
}

void ScrittoreDocx::apriRiga() {
    // The row stays open for its cells until chiudiRiga().
    x.writeStartElement(QStringLiteral("w:tr"));
    x.writeStartElement(QStringLiteral("w:trPr")); // a row stays on one page
    x.writeEmptyElement(QStringLiteral("w:cantSplit"));
    x.writeEndElement();
}

// A cell over several columns spans them; the rows below the first of a
// cell over several rows continue it.
void ScrittoreDocx::cella(const CellaScritta& c) {
    x.writeStartElement(QStringLiteral("w:tc"));
    x.writeStartElement(QStringLiteral("w:tcPr"));
    vuoto(x, QStringLiteral("w:tcW"),
          {{QStringLiteral("w:w"), QString::number(c.larghezza)},
           {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    if (c.colonne > 1) {
        vuoto(x, QStringLiteral("w:gridSpan"),
              {{QStringLiteral("w:val"), QString::number(c.colonne)}});
    }
    if (c.righe > 1) {
        // A bare vMerge continues the cell above, while "restart" marks the first row of the
        // merged cell.
        x.writeEmptyElement(QStringLiteral("w:vMerge"));
        if (!c.seguito) x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("restart"));
    }
    ombra(c.formato.background());
    if (c.impilata) margini("w:tcMar", 0); // its paragraphs' colours fill it
    // Only middle and bottom are written, since top is Word's default.
    const auto va = c.formato.verticalAlignment();
    if (va == QTextCharFormat::AlignMiddle || va == QTextCharFormat::AlignBottom) {
        vuoto(x, QStringLiteral("w:vAlign"),
              {{QStringLiteral("w:val"), va == QTextCharFormat::AlignMiddle
                                             ? QStringLiteral("center")
                                             : QStringLiteral("bottom")}});
    }
    x.writeEndElement(); // tcPr
    // A continued cell's text is in the first row's cell. Here it still gets a paragraph, because
    // a w:tc must contain one.
    if (c.seguito)
        paragrafoVuoto(false);
    else
        contenuto(c);
    x.writeEndElement(); // tc
}

} // namespace

// An empty result means failure. *errore is set only then, and only when errore is given.
QByteArray documentoDocx(const QTextDocument& doc, QString* errore) {
    ScrittoreDocx s(doc);
    const QByteArray corpo = s.documento();
    QString motivo;
    const QByteArray zip = docx::pacchetto(corpo, s.parti(), &motivo);
    if (zip.isEmpty() && errore)
        *errore = QStringLiteral("Impossibile comporre il documento di Word: %1").arg(motivo);
    return zip;
}

bool scriviDocx(const QTextDocument& doc, const QString& nome, QString* errore) {
    QString motivo;
    const QByteArray pacchetto = documentoDocx(doc, &motivo);
    // When the package was made, the message is salvaEsportazione's, where empty means the file
    // was written.
    const QString esito = pacchetto.isEmpty() ? motivo : salvaEsportazione({{nome, pacchetto}});
    // When errore is given it is always set, and it is empty on success.
    if (errore) *errore = esito;
    return esito.isEmpty();
}

} // namespace relazione
