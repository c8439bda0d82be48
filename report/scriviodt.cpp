/*
 * Turns a QTextDocument into the bytes of an OpenDocument text package. ScrittoreOdt is a
 * PercorsoDocumento, and its walk, started by percorri(), calls these overrides for paragraphs,
 * runs, lists, tables, cells and pictures. Each override writes elements into the body's XML
 * writer and gets style names from odt::Stili as it goes. pacchetto wraps the walk in office:body
 * and office:text, then hands the styles, the body and the walk's PNG pictures to odt::pacchetto.
 * Across calls the writer keeps the space state, whether a list item is open, one border flag for
 * each open table, and counters for table and frame names.
 */
#include "report/scriviodt.h"

#include "report/pacchettoodt.h"
#include "report/percorsodocumento.h"
#include "report/testoxml.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamWriter>
#include <map>
#include <numeric>
#include <vector>

namespace relazione {

namespace {

using odt::Attributi;
using odt::daTwip;
using odt::pt;

// Pixels are first turned into twips with twipPerPixel, so margins, indents and picture sizes go
// through the same daTwip formatting as table and list measures.
QString daPixel(double px) {
    return daTwip(px * twipPerPixel);
}

// Written as #rrggbb; HexRgb drops any alpha, so a translucent colour comes out opaque.
QString colore(const QColor& c) {
    return c.name(QColor::HexRgb);
}

class ScrittoreOdt : public PercorsoDocumento {
public:
    explicit ScrittoreOdt(const QTextDocument& doc) : PercorsoDocumento(doc) {}
    QByteArray pacchetto(QString* errore);

private:
    void apriParagrafo(const QTextBlock& b, bool inCella) override;
    void chiudiParagrafo() override;
    void paragrafoVuoto(bool minimo) override;
    void apriCorsa(const QTextCharFormat& f) override;
    void testo(const QString& t) override;
    void aCapo() override;
    void tabulazione() override;
    void chiudiCorsa() override { x().writeEndElement(); }
    void immagine(std::size_t indice, const QTextImageFormat& f, QSizeF px) override;
    void apriCollegamento(const QString& indirizzo) override;
    void chiudiCollegamento() override { x().writeEndElement(); }
    void apriElenco(const QTextList* l) override;
    void chiudiElenco() override { x().writeEndElement(); }
    void apriTabella(const TabellaScritta& t) override;
    void chiudiTabella() override;
    void apriRiga() override;
    void chiudiRiga() override { x().writeEndElement(); }
    void cella(const CellaScritta& c) override;

    // Every element of the walk goes into the body; styles are gathered apart in stili and only
    // join the body when the package is made.
    QXmlStreamWriter& x() { return corpo.x; }

    odt::Pezzo corpo;
    odt::Stili stili;
    std::vector<bool> bordi; // of each table open, the innermost last
    // A space after a space, or at the start of a line, is one the reader
    // would drop unless it is written as a space of its own.
    bool dopoSpazio = true;
    // Counts the tables opened so far, nested ones included, so names run Tabella1, Tabella2… in
    // the order the tables are opened.
    int tabelle = 0;
    std::map<QString, int> cornici;                // pictures shown so far, by name
    std::map<const QTextList*, QString> idElenchi; // each list's own id, from its start
    bool voce = false;                             // the paragraph being written is a list's item
};

// The two end elements close office:text and then office:body, the reverse of their opening order.
// The pictures' bytes are passed in the order immagini() lists them; a frame refers to its picture
// through odt::parte(indice).
QByteArray ScrittoreOdt::pacchetto(QString* errore) {
    x().writeStartElement(QStringLiteral("office:body"));
    x().writeStartElement(QStringLiteral("office:text"));
    percorri();
    x().writeEndElement();
    x().writeEndElement();
    std::vector<QByteArray> png;
    for (const Immagine& i : immagini())
        png.push_back(i.png);
    return odt::pacchetto(stili, corpo.dati(), png, errore);
}

// A list's items, in the list's own style: its mark, and its items' text
// where the window starts it. A list going on after other paragraphs
// continues its own numbering.
void ScrittoreOdt::apriElenco(const QTextList* l) {
    // Numbers get their label aligned at the end and bullets at the start. The negative text
    // indent pulls the label left of the margin: with rientro 720 and sporgenza 360, the margin is
    // 720, the label starts at 360, and the tab stop at 720 is where the text begins.
    const FormaElenco e = forma(l);
    odt::Stili::Proprieta livello;
    if (e.numerato) {
        livello = {QStringLiteral("text:list-level-style-number"),
                   {{QStringLiteral("style:num-prefix"), e.prefisso},
                    {QStringLiteral("style:num-suffix"), e.suffisso},
                    {QStringLiteral("style:num-format"), QString(e.numeri)}}};
    } else {
        livello = {QStringLiteral("text:list-level-style-bullet"),
                   {{QStringLiteral("text:bullet-char"), e.simbolo}}};
    }
    const QString stile =
        stili.elenco(livello, e.numerato ? QStringLiteral("end") : QStringLiteral("start"),
                     {{QStringLiteral("text:label-followed-by"), QStringLiteral("listtab")},
                      {QStringLiteral("text:list-tab-stop-position"), daTwip(e.rientro)},
                      {QStringLiteral("fo:text-indent"), daTwip(-e.sporgenza)},
                      {QStringLiteral("fo:margin-left"), daTwip(e.rientro)}});
    x().writeStartElement(QStringLiteral("text:list"));
    x().writeAttribute(QStringLiteral("text:style-name"), stile);
    // Keyed by the list's pointer. The first time a list opens, its id is built from the map's
    // size after insertion, so the third distinct list gets elenco3. Ids never repeat, because the
    // map only grows. When the same list opens again after other paragraphs, it points back to
    // that id with text:continue-list, and its numbering goes on.
    auto [it, nuovo] = idElenchi.try_emplace(l);
    if (nuovo) it->second = QStringLiteral("elenco%1").arg(idElenchi.size());
    if (!nuovo)
        x().writeAttribute(QStringLiteral("text:continue-list"), it->second);
    else
        x().writeAttribute(QStringLiteral("xml:id"), it->second);
}

void ScrittoreOdt::apriCollegamento(const QString& indirizzo) {
    x().writeStartElement(QStringLiteral("text:a"));
    x().writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
    x().writeAttribute(QStringLiteral("xlink:href"), indirizzo);
}

// Closes the text:p or text:h, then the list item that apriParagrafo opened for it. Resetting voce
// lets the next paragraph decide for itself.
void ScrittoreOdt::chiudiParagrafo() {
    x().writeEndElement();
    if (voce) x().writeEndElement(); // list-item
    voce = false;
}

void ScrittoreOdt::apriParagrafo(const QTextBlock& b, bool inCella) {
    const QTextBlockFormat bf = b.blockFormat();
    // Must be set before the item is opened, because chiudiParagrafo uses it to know whether there
    // is a second element to close.
    voce = b.textList() != nullptr;
    if (voce) x().writeStartElement(QStringLiteral("text:list-item"));
    Attributi p{{QStringLiteral("fo:margin-top"), daPixel(bf.topMargin())},
                {QStringLiteral("fo:margin-bottom"), daPixel(bf.bottomMargin())}};
    // In pixels: left margin plus indent steps times the document's indent width. For example,
    // margin 10, indent 2 and width 40 give 90. It is left out inside cells and for list items,
    // whose margin comes from the list's style.
    const double rientro = bf.leftMargin() + bf.indent() * doc.indentWidth(); // px
    if (rientro > 0 && !inCella && !voce)
        p.emplace_back(QStringLiteral("fo:margin-left"), daPixel(rientro));
    // Only centre, right (written as end) and justify are written; left or no alignment leaves the
    // reader's default. Centre is tested first.
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify))
        p.emplace_back(QStringLiteral("fo:text-align"),
                       a & Qt::AlignHCenter ? QStringLiteral("center")
                       : a & Qt::AlignRight ? QStringLiteral("end")
                                            : QStringLiteral("justify"));
    if (const QBrush fondo = sfondo(bf); fondo.style() != Qt::NoBrush)
        p.emplace_back(QStringLiteral("fo:background-color"), colore(fondo.color()));
    // Heading levels are capped at 10. A heading is kept with the next paragraph, so it does not
    // end a page alone.
    const int livello = std::min(bf.headingLevel(), 10);
    if (livello > 0) p.emplace_back(QStringLiteral("fo:keep-with-next"), QStringLiteral("always"));
    const QString stile = stili.nome(QStringLiteral("paragraph"), QStringLiteral("P"),
                                     {{QStringLiteral("style:paragraph-properties"), p}});
    x().writeStartElement(livello > 0 ? QStringLiteral("text:h") : QStringLiteral("text:p"));
    x().writeAttribute(QStringLiteral("text:style-name"), stile);
    if (livello > 0)
        x().writeAttribute(QStringLiteral("text:outline-level"), QString::number(livello));
    // At the start of a paragraph, leading spaces must become text:s, or the reader would drop
    // them.
    dopoSpazio = true;
}

void ScrittoreOdt::paragrafoVuoto(bool minimo) {
    x().writeStartElement(QStringLiteral("text:p"));
    // The style has zero margins, a 1 pt line and a 1 pt font, so the paragraph takes almost no
    // height.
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
    // The font size is always written; each other property is added only when the format sets it.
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
    // Superscript and subscript are raised or lowered with the text at 58% of its size.
    if (va == QTextCharFormat::AlignSuperScript || va == QTextCharFormat::AlignSubScript)
        t.emplace_back(QStringLiteral("style:text-position"),
                       va == QTextCharFormat::AlignSuperScript ? QStringLiteral("super 58%")
                                                               : QStringLiteral("sub 58%"));
    x().writeStartElement(QStringLiteral("text:span"));
    x().writeAttribute(QStringLiteral("text:style-name"),
                       stili.nome(QStringLiteral("text"), QStringLiteral("T"),
                                  {{QStringLiteral("style:text-properties"), t}}));
}

// A space that may be written plainly goes into pezzo. A space at a line start or after a space is
// counted in spazi. For example, with dopoSpazio false, "a  b" writes "a ", then an empty text:s,
// then "b". dopoSpazio carries across calls, so a run ending in a space makes the next run's first
// space a text:s.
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
        // Pending text is flushed before the counted spaces are written, so text and spaces keep
        // their order.
        if (spazi > 0) scrivi();
        pezzo += c;
        dopoSpazio = c == u' ';
    }
    // Flushes the tail: leftover text, or spaces at the end of t, which are then written as text:s
    // too.
    scrivi();
}

void ScrittoreOdt::aCapo() {
    x().writeEmptyElement(QStringLiteral("text:line-break"));
    // After a line break, a space starts a line, so it must be written as text:s.
    dopoSpazio = true;
}

void ScrittoreOdt::tabulazione() {
    x().writeEmptyElement(QStringLiteral("text:tab"));
    // A space after a tab would also be dropped by the reader, so it is treated as starting
    // afresh.
    dopoSpazio = true;
}

void ScrittoreOdt::immagine(std::size_t indice, const QTextImageFormat& f, QSizeF px) {
    // A frame's name is its own: a picture shown again is named with its count.
    const QString nome = QFileInfo(f.name()).fileName();
    // Counted by file name only: the second showing of logo.png is named "logo.png 2". Pictures
    // with the same name in different folders share one count.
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
    // Anchored as a character and standing on the baseline, so the picture moves with its line
    // like a letter.
    x().writeAttribute(QStringLiteral("text:anchor-type"), QStringLiteral("as-char"));
    x().writeAttribute(QStringLiteral("draw:z-index"), QStringLiteral("0"));
    vuoto(x(), QStringLiteral("draw:image"),
          {{QStringLiteral("xlink:href"), odt::parte(indice)},
           {QStringLiteral("xlink:type"), QStringLiteral("simple")},
           {QStringLiteral("xlink:show"), QStringLiteral("embed")},
           {QStringLiteral("xlink:actuate"), QStringLiteral("onLoad")}});
    x().writeEndElement(); // frame
    // A picture counts as a non-space, so a space right after it is written plainly.
    dopoSpazio = false;
}

void ScrittoreOdt::apriTabella(const TabellaScritta& t) {
    // The table's width is the sum of its column widths, passed to daTwip like them; a table
    // without columns gets width 0.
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
    // Pushed here and popped in chiudiTabella, so back() in cella always means the innermost open
    // table. cella relies on being called inside an open table.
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
    // Writes n covered cells; n of zero or less writes none.
    const auto coperte = [this](int n) {
        for (int k = 0; k < n; ++k)
            x().writeEmptyElement(QStringLiteral("table:covered-table-cell"));
    };
    // A cell continuing one from a row above writes only the places it covers in this row.
    if (c.seguito) return coperte(c.colonne);
    // A stacked cell has no side padding. Other cells get margineCella, turned from twips into
    // points.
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
    // The places the span covers after the cell itself: a cell spanning 3 columns is followed by 2
    // covered cells.
    coperte(c.colonne - 1);
}

} // namespace

// motivo is gathered in any case, but it reaches the caller only when the package is empty and
// errore is not null.
QByteArray documentoOdt(const QTextDocument& doc, QString* errore) {
    QString motivo;
    const QByteArray zip = ScrittoreOdt(doc).pacchetto(&motivo);
    if (zip.isEmpty() && errore)
        *errore = QStringLiteral("Impossibile comporre il documento OpenDocument: %1").arg(motivo);
    return zip;
}

} // namespace relazione
