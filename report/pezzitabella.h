#pragma once
// A table taller than a page, cut into tables that a page can hold, between
// its parts: a map is never cut from its title and its legend.

#include <QtGlobal>
#include <vector>

class QTextDocument;
class QTextTable;

namespace relazione {

class Impaginato;

// The rows where a table taller than a page's text is cut: between its
// parts, as many parts in each piece as a page's text holds, by the height
// they have in it (a piece, laid out alone, may come out otherwise: measure
// it again). Empty when the table fits a page or is one part. Measured on
// the endless page.
std::vector<int> tagli(Impaginato& imp, QTextTable* t);

// The widest picture of each column of a table, document pixels; 0 in a
// column without one.
std::vector<qreal> immaginiDelleColonne(QTextDocument& doc, const QTextTable* t);

// Each column's width as laid out, its cells' padding included, document
// pixels; 0 for a column whose every cell spans others.
std::vector<qreal> larghezzeColonne(Impaginato& imp, const QTextTable* t);

// Fixes each column of the table at the width it is laid out with: its
// pieces, and a layout that may break words, keep them. A table wider than
// a page's text (its longest words side by side are) has its widest columns
// brought down to one width, until it fits, none narrower than what it
// must hold whole (its picture, a number): words break there only.
// Measured on the endless page.
void fissaColonne(Impaginato& imp, QTextTable* t);

// Fixes each column at the width the layout gives it as printed (a number
// that never breaks widens its column beyond what it was given), so that
// its pieces keep them whatever their cells hold.
void colonneComeStampate(Impaginato& imp, QTextTable* t);

// Dots by which the table passes the right of the page's text; 0 within.
qreal sporge(Impaginato& imp, QTextTable* t);

// Where the table passes the page's text, its columns with room to spare
// give it, as far as the layout lets them: what their lines do not fill,
// then the filo their words have; with `aCapo`, what breaks their lines
// anew too. Whether the table is then within.
bool cediSpazio(Impaginato& imp, QTextTable* t, bool aCapo);

// Gives the pieces of a table each column at its widest among them, which
// is no wider than the whole table's: one piece's pictures may have been
// made smaller than another's.
void stesseColonne(const std::vector<QTextTable*>& pezzi);

// Puts the table's pieces in its place, cut before the given rows, one table
// each, alike, with a paragraph that takes no room between them; returns them.
std::vector<QTextTable*> taglia(QTextDocument& doc, QTextTable* t, const std::vector<int>& righe);

} // namespace relazione
