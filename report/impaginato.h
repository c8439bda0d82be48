#pragma once
// The printed copy of a report laid out on the printer's page, in its dots,
// within the margins the print dialog shows, a line below the text left
// for the page number; and the steps that place its tables on the pages.
// Printing decides where tables go and how large their pictures are by
// these measures, and prints the pages as they are laid out here.

#include <QRectF>
#include <QSizeF>
#include <QTextOption>
#include <vector>

class QPagedPaintDevice;
class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextFrame;
class QTextImageFormat;
class QTextLayout;
class QTextTable;

namespace relazione {

class Impaginato {
public:
    // Gives the document the printer as its device, and its page.
    Impaginato(QTextDocument& doc, QPagedPaintDevice& stampante);

    QRectF rettangolo(QTextFrame* f) const;
    qreal cima(const QTextBlock& b) const;
    // The paragraph's lines as laid out now: the layout goes on lazily, and
    // a paragraph past where it has got has none yet, or those it had.
    const QTextLayout* righe(const QTextBlock& b) const;
    int numero(qreal y) const; // the page a height falls on, from 0
    // Dots by which a rectangle goes past the right of the text's room; 0
    // within a document pixel, the layout's rounding.
    qreal oltre(const QRectF& r) const;
    bool suUnaPagina(const QRectF& r) const { return numero(r.top()) == numero(r.bottom()); }
    // One endless page: each thing as tall as it is, none cut by a page's end.
    void senzaFine(bool si);

    QTextDocument& doc;
    QSizeF pagina;       // dots; a page ends where the next begins
    QSizeF corpo;        // dots, the room of the text on a page, from its top left corner
    qreal destra;        // dots, where that room ends on the right
    qreal piede;         // dots, below it: the page number's line
    qreal pixel;         // printer's dots per document pixel
    qreal punto;         // printer's dots per point
    qreal latoLeggibile; // dots, a picture's longer side at the smallest size that still reads
};

// A picture's size in document pixels: the format's, else its own.
QSizeF misuraImmagine(const QTextDocument& doc, const QTextImageFormat& f);

// Makes a picture s times its size, in proportion: the layout takes whole
// pixels, so its height is the one that goes with the width it takes, and
// its exact size is kept for the next step (a step undone gives it back).
void scalaImmagine(const QTextDocument& doc, QTextImageFormat& f, double s);

// The tables of the document's own flow, top to bottom.
std::vector<QTextTable*> tabelle(const QTextDocument& doc);

// Whether a paragraph prints nothing.
bool bianco(const QTextBlock& b);

// Makes the cursor's paragraph take no room.
void senzaAltezza(QTextCursor c);

// Where the document's lines may end: between words, or anywhere too.
void aCapo(QTextDocument& doc, QTextOption::WrapMode modo);

// Blank paragraphs at the end print nothing but may take a page of their
// own: they go, and the paragraph a document always ends with takes no room.
void senzaRigheVuoteInFondo(QTextDocument& doc);

// A paragraph that is a number ("0,370") keeps it on one line: the layout
// would break it after its decimal comma, as it breaks a line after a word.
void numeriInteri(QTextDocument& doc);

// A unit ("[W/mK]", "W/m²K") keeps on one line: the layout would break it
// after its slash, and "[W/" over "mK]" is not two words to a reader. Where
// words break anywhere, it breaks as they do.
void unitaIntere(QTextDocument& doc);

// Rows with nothing in them (the one that lengthens a map's cell when the
// map is taller than its legend) take no room of their own, so that none
// is left alone at the top of a page.
void righeVuoteSenzaAltezza(QTextDocument& doc);

// On the paged layout: each paragraph that a page's end cuts becomes two,
// alike, each on its page. A page drawn also draws a paragraph's last line
// above it, clipped away on paper but still in the file, where a reader
// and a search find it twice.
void paragrafiPerPagina(Impaginato& imp);

// On the paged layout: a table that the foot of a page would cut starts on
// the next page, the blank paragraphs before it left at the foot of the
// last one with no room taken, if that puts it whole on one page, or if it
// is taller than a page (as much of it as a page holds, together), and
// leaves no page empty. `altezza`: its height on the endless page.
void nuovaPaginaSeServe(Impaginato& imp, QTextTable* t, qreal altezza);

// On the paged layout: the blank paragraphs right before a paragraph whose
// first line does not fit below them (a picture as tall as the page's text)
// would leave a page with nothing printed; they take no room, and the line
// starts the page after what prints before it.
void senzaPaginaBiancaPrima(Impaginato& imp, const QTextBlock& b);

} // namespace relazione
