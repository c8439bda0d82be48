#include "report/scrividocx.h"

#include "report/esporta.h"
#include "report/pacchettodocx.h"
#include "report/testoxml.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

namespace relazione {

namespace {

// Units: Word measures in twips (1/1440 inch) and pictures in EMU; the
// document in pixels of 1/96 inch.
constexpr int twipPerPixel = 15;
constexpr double emuPerPixel = 9525;
constexpr int twipPerPunto = 20;

// A4, 2 cm margins.
constexpr int larghezzaPagina = 11906, altezzaPagina = 16838, margine = 1134; // twips
constexpr int larghezzaTesto = larghezzaPagina - 2 * margine;                 // twips
constexpr int margineCella = 80; // twips, left and right

// A character's width, in ems, to share a table's width among its columns:
// generous, so that a font wider than Arial in its place still keeps every
// short text on one line.
constexpr double emCarattere = 0.66, emCarattereGrassetto = 0.72;
constexpr int larghezzaMinimaColonna = 300; // twips
constexpr int scartoCella = 200;            // twips, room for a cell's widest letters

using docx::Immagine;
using docx::nsR;
using docx::nsW;
using docx::puntiBase;
using docx::vuoto;

// The size scale of HTML's logical font sizes 1-7 (3 the normal one), as the document keeps them.
double scalaDimensione(int aggiustamento) {
    static constexpr double scala[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return scala[std::clamp(aggiustamento + 2, 0, 6)];
}

double punti(const QTextCharFormat& f) {
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    return puntiBase * scalaDimensione(f.intProperty(QTextFormat::FontSizeAdjustment));
}

bool grassetto(const QTextCharFormat& f) {
    return f.fontWeight() >= QFont::DemiBold;
}

QString esadecimale(const QColor& c) {
    return c.name(QColor::HexRgb).mid(1).toUpper();
}

// Code points, not UTF-16 units: the low half of U+22029 is no paragraph separator.
bool separaRighe(char32_t c) {
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == U'\n';
}

// The widths a piece of content asks for, twips.
struct Misura {
    int naturale = 0; // on one line
    int minima = 0;   // its longest word or picture
    bool immagine = false;
};

class ScrittoreDocx {
public:
    explicit ScrittoreDocx(const QTextDocument& doc) : doc(doc) {}
    QByteArray documento();
    const std::vector<Immagine>& immagini() const { return immagini_; }

private:
    void contenuto(QTextFrame::iterator it, int larghezza);
    void paragrafo(const QTextBlock& b, bool inCella);
    // minimo: a point high, for the end of the document
    void paragrafoVuoto(bool minimo = false);
    void
    tieniConSeguente(); // in a paragraph's properties, while a table's row is to stay with the next
    void testo(const QString& t, const QTextCharFormat& f);
    void proprietaTesto(const QTextCharFormat& f);
    void sfondo(const QBrush& b); // a paragraph's, a run's or a cell's colour, if it has one
    void immagine(const QTextImageFormat& f);
    void tabella(QTextTable* t, int larghezza);
    void cella(QTextTable* t, int r, int c, const std::vector<int>& colonne);

    // What is laid out where, measured before it is written.
    Misura misura(QTextFrame::iterator it) const;
    Misura misura(const QTextBlock& b) const;
    Misura misura(QTextTable* t) const;
    std::vector<int> colonne(QTextTable* t, int larghezza) const;

    QImage leggiImmagine(const QString& nome) const;
    QSizeF dimensione(const QTextImageFormat& f) const; // px, within the page

    const QTextDocument& doc;
    QXmlStreamWriter x;
    std::vector<Immagine> immagini_;
    std::map<QString, std::size_t> perNome;
    int disegni = 0;
    // A table stays on one page where it fits: every row but its last is
    // kept with the next. A table in a cell goes with its cell's row.
    int tabelleAperte = 0;
    bool rigaLegata = false;
};

QImage ScrittoreDocx::leggiImmagine(const QString& nome) const {
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(nome));
    if (v.canConvert<QImage>() && !v.value<QImage>().isNull()) return v.value<QImage>();
    if (v.canConvert<QByteArray>()) {
        const QImage i = QImage::fromData(v.toByteArray());
        if (!i.isNull()) return i;
    }
    return QImage(doc.baseUrl().resolved(QUrl(nome)).toLocalFile());
}

QSizeF ScrittoreDocx::dimensione(const QTextImageFormat& f) const {
    const QImage img = leggiImmagine(f.name());
    if (img.isNull()) return {};
    double w = f.width() > 0 ? f.width() : 0, h = f.height() > 0 ? f.height() : 0; // px
    if (w <= 0 && h <= 0) {
        w = img.width();
        h = img.height();
    } else if (w <= 0) {
        w = h * img.width() / img.height();
    } else if (h <= 0) {
        h = w * img.height() / img.width();
    }
    const double massima = double(larghezzaTesto - 2 * margineCella) / twipPerPixel;
    if (w > massima) {
        h *= massima / w;
        w = massima;
    }
    return {w, h};
}

Misura ScrittoreDocx::misura(const QTextBlock& b) const {
    Misura m;
    int riga = 0, parola = 0;
    const auto chiudiParola = [&] {
        m.minima = std::max(m.minima, parola);
        parola = 0;
    };
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const QTextCharFormat f = fr.charFormat();
        if (f.isImageFormat()) {
            const int w = int(std::ceil(dimensione(f.toImageFormat()).width() * twipPerPixel));
            chiudiParola();
            m.minima = std::max(m.minima, w);
            m.immagine = m.immagine || w > 0;
            riga += w;
            continue;
        }
        const int carattere =
            int(punti(f) * twipPerPunto * (grassetto(f) ? emCarattereGrassetto : emCarattere));
        for (QChar c : fr.text()) {
            if (separaRighe(c.unicode())) {
                m.naturale = std::max(m.naturale, riga);
                riga = 0;
                chiudiParola();
            } else if (c.isSpace()) {
                riga += carattere;
                chiudiParola();
            } else {
                riga += carattere;
                parola += carattere;
            }
        }
    }
    chiudiParola();
    m.naturale = std::max(m.naturale, riga);
    return m;
}

Misura ScrittoreDocx::misura(QTextTable* t) const {
    const std::vector<int> c = colonne(t, std::numeric_limits<int>::max() / 4);
    Misura m;
    m.naturale = m.minima = std::accumulate(c.begin(), c.end(), 0);
    m.immagine = true; // a table inside a cell keeps its width
    return m;
}

Misura ScrittoreDocx::misura(QTextFrame::iterator it) const {
    Misura m;
    for (; !it.atEnd(); ++it) {
        Misura p;
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame()))
            p = misura(t);
        else if (QTextFrame* f = it.currentFrame())
            p = misura(f->begin());
        else
            p = misura(it.currentBlock());
        m.naturale = std::max(m.naturale, p.naturale);
        m.minima = std::max(m.minima, p.minima);
        m.immagine = m.immagine || p.immagine;
    }
    return m;
}

// The widths of the columns, twips: each as wide as its content on one line,
// narrowed (text columns first, never below their longest word) to fit.
std::vector<int> ScrittoreDocx::colonne(QTextTable* t, int larghezza) const {
    const int n = t->columns();
    std::vector<Misura> col(static_cast<std::size_t>(n));
    std::vector<std::pair<QTextTableCell, Misura>> unite; // cells over several columns
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < n; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            Misura m = misura(cell.begin());
            m.naturale += 2 * margineCella + scartoCella;
            m.minima += 2 * margineCella;
            if (cell.columnSpan() > 1) {
                unite.emplace_back(cell, m);
                continue;
            }
            Misura& k = col[std::size_t(c)];
            k.naturale = std::max(k.naturale, m.naturale);
            k.minima = std::max(k.minima, m.minima);
            k.immagine = k.immagine || m.immagine;
        }
    for (Misura& k : col)
        k.naturale = std::max({k.naturale, k.minima, larghezzaMinimaColonna});
    for (const auto& [cell, m] : unite) {
        const auto primo = col.begin() + cell.column(), fine = primo + cell.columnSpan();
        const int somma =
            std::accumulate(primo, fine, 0, [](int s, const Misura& k) { return s + k.naturale; });
        if (m.naturale > somma)
            for (auto k = primo; k != fine; ++k)
                k->naturale += (m.naturale - somma) / cell.columnSpan();
    }
    std::vector<int> w;
    for (const Misura& k : col)
        w.push_back(k.naturale);
    const int totale = std::accumulate(w.begin(), w.end(), 0);
    if (totale <= larghezza) return w;
    // Too wide: the text columns give way, down to their longest word.
    int fissa = 0, cedibile = 0;
    for (std::size_t i = 0; i < w.size(); ++i)
        (col[i].immagine ? fissa : cedibile) += w[i];
    const double fattore = cedibile > 0 ? std::max(0.0, double(larghezza - fissa) / cedibile) : 1.0;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (!col[i].immagine)
            w[i] = std::max({int(w[i] * fattore), col[i].minima, larghezzaMinimaColonna});
    return w;
}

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
    contenuto(doc.rootFrame()->begin(), larghezzaTesto);
    x.writeStartElement(QStringLiteral("w:sectPr"));
    vuoto(x, QStringLiteral("w:pgSz"),
          {{QStringLiteral("w:w"), QString::number(larghezzaPagina)},
           {QStringLiteral("w:h"), QString::number(altezzaPagina)}});
    x.writeEmptyElement(QStringLiteral("w:pgMar"));
    for (const char* lato : {"w:top", "w:right", "w:bottom", "w:left"})
        x.writeAttribute(QString::fromLatin1(lato), QString::number(margine));
    x.writeAttribute(QStringLiteral("w:header"), QStringLiteral("709"));
    x.writeAttribute(QStringLiteral("w:footer"), QStringLiteral("709"));
    x.writeAttribute(QStringLiteral("w:gutter"), QStringLiteral("0"));
    x.writeEndElement(); // sectPr
    x.writeEndElement(); // body
    x.writeEndElement(); // document
    x.writeEndDocument();
    return xml;
}

// A frame's blocks and tables in order; a cell ends with a paragraph, as Word wants.
void ScrittoreDocx::contenuto(QTextFrame::iterator it, int larghezza) {
    const bool inCella = it.parentFrame() != doc.rootFrame();
    std::vector<QTextFrame::iterator> voci;
    for (; !it.atEnd(); ++it)
        voci.push_back(it);
    // The blank paragraphs that end the report (the room left for the user's
    // text) would only push an empty page out of a full one.
    while (!inCella && !voci.empty() && !voci.back().currentFrame() &&
           voci.back().currentBlock().text().trimmed().isEmpty())
        voci.pop_back();
    bool ultimoParagrafo = false;
    for (const QTextFrame::iterator& v : voci) {
        if (auto* t = qobject_cast<QTextTable*>(v.currentFrame())) {
            tabella(t, larghezza);
            ultimoParagrafo = false;
        } else if (QTextFrame* f = v.currentFrame()) {
            contenuto(f->begin(), larghezza);
        } else {
            paragrafo(v.currentBlock(), inCella);
            ultimoParagrafo = true;
        }
    }
    if (!ultimoParagrafo) paragrafoVuoto(!inCella);
}

void ScrittoreDocx::paragrafoVuoto(bool minimo) {
    x.writeStartElement(QStringLiteral("w:p"));
    if (rigaLegata || minimo) {
        x.writeStartElement(QStringLiteral("w:pPr"));
        tieniConSeguente();
        if (minimo) {
            // The paragraph Word wants after a table that ends the document, a point high.
            vuoto(x, QStringLiteral("w:spacing"),
                  {{QStringLiteral("w:before"), QStringLiteral("0")},
                   {QStringLiteral("w:after"), QStringLiteral("0")},
                   {QStringLiteral("w:line"), QStringLiteral("20")},
                   {QStringLiteral("w:lineRule"), QStringLiteral("exact")}});
            x.writeStartElement(QStringLiteral("w:rPr"));
            vuoto(x, QStringLiteral("w:sz"), {{QStringLiteral("w:val"), QStringLiteral("2")}});
            x.writeEndElement(); // rPr
        }
        x.writeEndElement(); // pPr
    }
    x.writeEndElement();
}

void ScrittoreDocx::tieniConSeguente() {
    if (rigaLegata) x.writeEmptyElement(QStringLiteral("w:keepNext"));
}

void ScrittoreDocx::paragrafo(const QTextBlock& b, bool inCella) {
    const QTextBlockFormat bf = b.blockFormat();
    x.writeStartElement(QStringLiteral("w:p"));
    x.writeStartElement(QStringLiteral("w:pPr"));
    if (bf.headingLevel() > 0) {
        vuoto(x, QStringLiteral("w:pStyle"),
              {{QStringLiteral("w:val"),
                QStringLiteral("Heading%1").arg(std::min(bf.headingLevel(), 6))}});
    }
    tieniConSeguente();
    sfondo(bf.background());
    vuoto(x, QStringLiteral("w:spacing"),
          {{QStringLiteral("w:before"), QString::number(int(bf.topMargin() * twipPerPixel))},
           {QStringLiteral("w:after"), QString::number(int(bf.bottomMargin() * twipPerPixel))}});
    const int rientro = int((bf.leftMargin() + bf.indent() * doc.indentWidth()) * twipPerPixel);
    if (rientro > 0 && !inCella) {
        vuoto(x, QStringLiteral("w:ind"), {{QStringLiteral("w:left"), QString::number(rientro)}});
    }
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    const QString jc = a & Qt::AlignHCenter   ? QStringLiteral("center")
                       : a & Qt::AlignRight   ? QStringLiteral("right")
                       : a & Qt::AlignJustify ? QStringLiteral("both")
                                              : QString();
    if (!jc.isEmpty()) {
        vuoto(x, QStringLiteral("w:jc"), {{QStringLiteral("w:val"), jc}});
    }
    x.writeEndElement(); // pPr
    if (QTextList* l = b.textList()) testo(l->itemText(b) + u' ', b.charFormat());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (fr.charFormat().isImageFormat()) {
            // One fragment may hold several pictures of one format.
            for (int k = 0; k < fr.length(); ++k)
                immagine(fr.charFormat().toImageFormat());
        } else {
            testo(fr.text(), fr.charFormat());
        }
    }
    x.writeEndElement(); // p
}

void ScrittoreDocx::sfondo(const QBrush& b) {
    if (b.style() == Qt::NoBrush) return;
    vuoto(x, QStringLiteral("w:shd"),
          {{QStringLiteral("w:val"), QStringLiteral("clear")},
           {QStringLiteral("w:color"), QStringLiteral("auto")},
           {QStringLiteral("w:fill"), esadecimale(b.color())}});
}

void ScrittoreDocx::proprietaTesto(const QTextCharFormat& f) {
    // In the order the schema gives them.
    x.writeStartElement(QStringLiteral("w:rPr"));
    if (grassetto(f)) x.writeEmptyElement(QStringLiteral("w:b"));
    if (f.fontItalic()) x.writeEmptyElement(QStringLiteral("w:i"));
    if (f.fontStrikeOut()) x.writeEmptyElement(QStringLiteral("w:strike"));
    if (f.foreground().style() != Qt::NoBrush) {
        vuoto(x, QStringLiteral("w:color"),
              {{QStringLiteral("w:val"), esadecimale(f.foreground().color())}});
    }
    const QString mezziPunti = QString::number(std::lround(punti(f) * 2));
    vuoto(x, QStringLiteral("w:sz"), {{QStringLiteral("w:val"), mezziPunti}});
    vuoto(x, QStringLiteral("w:szCs"), {{QStringLiteral("w:val"), mezziPunti}});
    if (f.fontUnderline()) {
        vuoto(x, QStringLiteral("w:u"), {{QStringLiteral("w:val"), QStringLiteral("single")}});
    }
    sfondo(f.background());
    const auto va = f.verticalAlignment();
    if (va == QTextCharFormat::AlignSuperScript || va == QTextCharFormat::AlignSubScript) {
        vuoto(x, QStringLiteral("w:vertAlign"),
              {{QStringLiteral("w:val"), va == QTextCharFormat::AlignSuperScript
                                             ? QStringLiteral("superscript")
                                             : QStringLiteral("subscript")}});
    }
    x.writeEndElement();
}

// One run of text: line breaks and tabs as Word's own, the rest as it stands.
void ScrittoreDocx::testo(const QString& t, const QTextCharFormat& f) {
    x.writeStartElement(QStringLiteral("w:r"));
    proprietaTesto(f);
    QString pezzo;
    const auto scriviPezzo = [&] {
        if (pezzo.isEmpty()) return;
        x.writeStartElement(QStringLiteral("w:t"));
        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        x.writeCharacters(pezzo);
        x.writeEndElement();
        pezzo.clear();
    };
    // Character by character: a pair of surrogates is one.
    for (char32_t c : soloXml(t).toUcs4()) {
        if (separaRighe(c)) {
            scriviPezzo();
            x.writeEmptyElement(QStringLiteral("w:br"));
        } else if (c == u'\t') {
            scriviPezzo();
            x.writeEmptyElement(QStringLiteral("w:tab"));
        } else if (c != QChar::ObjectReplacementCharacter) {
            pezzo += QString::fromUcs4(&c, 1);
        }
    }
    scriviPezzo();
    x.writeEndElement(); // r
}

void ScrittoreDocx::immagine(const QTextImageFormat& f) {
    const QSizeF px = dimensione(f);
    if (px.isEmpty()) return; // a picture that cannot be read is left out
    auto trovata = perNome.find(f.name());
    if (trovata == perNome.end()) {
        Immagine i;
        i.id = QStringLiteral("rIdImg%1").arg(immagini_.size() + 1);
        i.parte = QStringLiteral("media/image%1.png").arg(immagini_.size() + 1);
        QBuffer b(&i.png);
        b.open(QIODevice::WriteOnly);
        leggiImmagine(f.name()).save(&b, "PNG");
        immagini_.push_back(std::move(i));
        trovata = perNome.emplace(f.name(), immagini_.size() - 1).first;
    }
    const Immagine& img = immagini_[trovata->second];
    const QString cx = QString::number(std::llround(px.width() * emuPerPixel)),
                  cy = QString::number(std::llround(px.height() * emuPerPixel));
    const QString id = QString::number(++disegni);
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
    vuoto(x, QStringLiteral("a:blip"), {{QStringLiteral("r:embed"), img.id}});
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

void ScrittoreDocx::tabella(QTextTable* t, int larghezza) {
    const QTextTableFormat tf = t->format();
    const std::vector<int> w = colonne(t, larghezza);
    x.writeStartElement(QStringLiteral("w:tbl"));
    x.writeStartElement(QStringLiteral("w:tblPr"));
    vuoto(x, QStringLiteral("w:tblW"),
          {{QStringLiteral("w:w"), QString::number(std::accumulate(w.begin(), w.end(), 0))},
           {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    x.writeStartElement(QStringLiteral("w:tblBorders"));
    const bool bordi = tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
    for (const char* lato : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        vuoto(
            x, QString::fromLatin1(lato),
            {{QStringLiteral("w:val"), bordi ? QStringLiteral("single") : QStringLiteral("nil")}});
        if (bordi) {
            x.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
            x.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
            x.writeAttribute(QStringLiteral("w:color"), QStringLiteral("000000"));
        }
    }
    x.writeEndElement(); // tblBorders
    vuoto(x, QStringLiteral("w:tblLayout"), {{QStringLiteral("w:type"), QStringLiteral("fixed")}});
    x.writeStartElement(QStringLiteral("w:tblCellMar"));
    for (const char* lato : {"w:left", "w:right"}) {
        vuoto(x, QString::fromLatin1(lato),
              {{QStringLiteral("w:w"), QString::number(margineCella)},
               {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    }
    x.writeEndElement(); // tblCellMar
    x.writeEndElement(); // tblPr
    x.writeStartElement(QStringLiteral("w:tblGrid"));
    for (int c : w) {
        vuoto(x, QStringLiteral("w:gridCol"), {{QStringLiteral("w:w"), QString::number(c)}});
    }
    x.writeEndElement();
    const bool esterna = tabelleAperte++ == 0;
    for (int r = 0; r < t->rows(); ++r) {
        if (esterna) rigaLegata = r + 1 < t->rows();
        x.writeStartElement(QStringLiteral("w:tr"));
        x.writeStartElement(QStringLiteral("w:trPr")); // a row stays on one page
        x.writeEmptyElement(QStringLiteral("w:cantSplit"));
        x.writeEndElement();
        for (int c = 0; c < t->columns(); ++c)
            cella(t, r, c, w);
        x.writeEndElement();
    }
    if (--tabelleAperte == 0) rigaLegata = false;
    x.writeEndElement(); // tbl
}

// The cell at row r, column c, unless a cell to its left spans it; the rows
// below the first of a cell over several rows continue it.
void ScrittoreDocx::cella(QTextTable* t, int r, int c, const std::vector<int>& colonne) {
    const QTextTableCell cell = t->cellAt(r, c);
    if (!cell.isValid() || cell.column() != c) return;
    const bool seguito = cell.row() != r;
    const int larghezza =
        std::accumulate(colonne.begin() + c, colonne.begin() + c + cell.columnSpan(), 0);
    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
    x.writeStartElement(QStringLiteral("w:tc"));
    x.writeStartElement(QStringLiteral("w:tcPr"));
    vuoto(x, QStringLiteral("w:tcW"),
          {{QStringLiteral("w:w"), QString::number(larghezza)},
           {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    if (cell.columnSpan() > 1) {
        vuoto(x, QStringLiteral("w:gridSpan"),
              {{QStringLiteral("w:val"), QString::number(cell.columnSpan())}});
    }
    if (cell.rowSpan() > 1) {
        x.writeEmptyElement(QStringLiteral("w:vMerge"));
        if (!seguito) x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("restart"));
    }
    sfondo(cf.background());
    const auto va = cf.verticalAlignment();
    if (va == QTextCharFormat::AlignMiddle || va == QTextCharFormat::AlignBottom) {
        vuoto(x, QStringLiteral("w:vAlign"),
              {{QStringLiteral("w:val"), va == QTextCharFormat::AlignMiddle
                                             ? QStringLiteral("center")
                                             : QStringLiteral("bottom")}});
    }
    x.writeEndElement(); // tcPr
    if (seguito)
        paragrafoVuoto();
    else
        contenuto(cell.begin(), larghezza - 2 * margineCella);
    x.writeEndElement(); // tc
}

} // namespace

QByteArray documentoDocx(const QTextDocument& doc, QString* errore) {
    ScrittoreDocx s(doc);
    const QByteArray corpo = s.documento();
    QString motivo;
    const QByteArray zip = docx::pacchetto(corpo, s.immagini(), &motivo);
    if (zip.isEmpty() && errore)
        *errore = QStringLiteral("Impossibile comporre il documento di Word: %1").arg(motivo);
    return zip;
}

bool scriviDocx(const QTextDocument& doc, const QString& nome, QString* errore) {
    QString motivo;
    const QByteArray pacchetto = documentoDocx(doc, &motivo);
    const QString esito = pacchetto.isEmpty() ? motivo : salvaEsportazione({{nome, pacchetto}});
    if (errore) *errore = esito;
    return esito.isEmpty();
}

} // namespace relazione
