#pragma once
// The printed copy of a report measured as QTextDocument::print lays it out:
// on the printer's page, in its dots, with print's margins. Printing decides
// where tables go and how large their pictures are by these measures.

#include <QRectF>
#include <QSizeF>
#include <vector>

class QPagedPaintDevice;
class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextFrame;
class QTextTable;

namespace relazione {

class Impaginato {
public:
    // Gives the document print's margins and the printer as its device.
    Impaginato(QTextDocument& doc, QPagedPaintDevice& stampante);

    QRectF rettangolo(QTextFrame* f) const;
    qreal cima(const QTextBlock& b) const;
    int numero(qreal y) const; // the page a height falls on, from 0
    bool suUnaPagina(const QRectF& r) const { return numero(r.top()) == numero(r.bottom()); }
    // One endless page: each thing as tall as it is, none cut by a page's end.
    void senzaFine(bool si);

    QTextDocument& doc;
    QSizeF pagina;       // dots; a page ends where the next begins
    QSizeF corpo;        // dots, the room of the text on a page
    qreal destra;        // dots, where that room ends on the right
    qreal pixel;         // printer's dots per document pixel
    qreal latoLeggibile; // dots, a picture's longer side at the smallest size that still reads
};

// The tables of the document's own flow, top to bottom.
std::vector<QTextTable*> tabelle(const QTextDocument& doc);

// Whether a paragraph prints nothing.
bool bianco(const QTextBlock& b);

// Makes the cursor's paragraph take no room.
void senzaAltezza(QTextCursor c);

} // namespace relazione
