#pragma once
// Printing the report as shown, with the user's edits. Qt lays a printed
// document out page after page and cuts a table wherever a page ends; the
// report is read table by table (a map without its legend, a Psi without
// its label say nothing), so the printed copy keeps each table on one page,
// on whatever paper and margins the printer has.

#include <QPageRanges>
#include <QString>
#include <optional>

class QPagedPaintDevice;
class QTextDocument;

namespace relazione {

// What the print dialog asks of the pages, besides their paper: which of
// them, how many times and in which order.
struct ScelteStampa {
    QPageRanges pagine;    // by the numbers they have in the whole print; empty: all
    int copie = 1;         // the copies the program makes itself, not the printer
    bool fascicola = true; // each copy whole after the last, else each page's copies together
    bool inverso = false;  // last page first
};

// A line that would not be whole within the margins.
struct RigaFuori {
    QString testo; // as it reads
    bool immagine; // a picture of it is what would not be
};

struct EsitoStampa {
    int pagine = 0;   // of the whole print, on that paper within those margins
    int stampate = 0; // that went on paper, copies included
    // The first line that would not be whole within the margins; nothing
    // is printed then. None when every line is.
    std::optional<RigaFuori> fuori;
};

// Italian message when none of the pages chosen is in a print of `pagine`.
QString nullaDaStampare(int pagine);
// Italian message when a line, or a picture of it, would not be whole on the paper.
QString nonEntraNellaCarta(const RigaFuori& riga);

// Prints a copy of the document on the printer's page, within the margins
// its dialog shows, each page's number at the right below the text, so that:
//   - words are not broken, but in a table whose words are wider, side by
//     side, than the page, and a word wider than the page's text, which
//     breaks wherever it must, inside its cell; a column with a picture is
//     no narrower than its picture; a table cut into pieces keeps its
//     columns, and every table, borders too, is within the margins;
//   - a table wider than the page has its pictures made smaller, the
//     widest first, down to the smallest size that still reads, then its
//     columns without pictures (a legend) narrower, then its pictures
//     smaller still, where that keeps its words whole; where nothing
//     would, its words break, and its pictures get smaller only as far as
//     the page cannot hold them beside the other columns at their
//     narrowest;
//   - a picture outside the tables wider or taller than the page's text is
//     made smaller to fit it, with its line, whatever the line's font; a
//     picture made smaller keeps its proportions;
//   - a table taller than the page has its pictures made smaller, the
//     tallest first, as far as they are what makes it so and still read,
//     where that makes it fit the page; if it still does not fit, it is cut
//     between its parts (a map with its title and legend is one part) into
//     tables that each fit the page, their pictures at the size they had;
//     a part still taller gets smaller legend text, down to 6 pt, if that
//     makes it fit;
//   - each picture of a table is made smaller only as far as it must
//     itself: a small picture keeps its size beside a large photo;
//   - a table that would cross the foot of a page starts on the next one;
//     blank paragraphs before a line that does not fit below them (a
//     picture as tall as the page's text) take no room where they would
//     leave a page with nothing printed;
//   - blank paragraphs at the end, and rows with nothing in them, take no
//     room;
//   - each line is in the file once, on its page: text that runs on to
//     the next page is not also drawn, clipped away, above its margin.
// A part taller than the page even so starts a page, its pictures no
// taller than the page leaves them, and runs on over the next. A unit
// ("[W/mK]") is one word, as a number is. Links are printed as the exports
// keep them. The pages chosen keep the content and the numbers they have
// in the whole print; when none is chosen, or a line or a picture would
// not be whole within the margins, nothing is printed, and the printer is
// not even started (a file is not written). The document itself is left
// as it is.
EsitoStampa stampa(const QTextDocument& doc, QPagedPaintDevice& stampante,
                   const ScelteStampa& scelte = {});

} // namespace relazione
