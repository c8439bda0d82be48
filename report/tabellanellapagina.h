#pragma once
// The printed copy's tables and pictures brought within a page: narrower
// and shorter than its text, their pictures smaller in proportion where that
// helps, a table too tall cut between its parts.

#include <vector>

class QTextTable;

namespace relazione {

class Impaginato;

// A table wider than a page's text: its pictures smaller, the widest first
// and each only as far as the table requires of it, down to their smallest
// readable size; then the columns without pictures (a legend), as far as
// their text lets them; then its pictures below that size, if that keeps
// its words whole. Where no size of them would, they are left as they are
// and its words break; they are made smaller still only as far as the page
// cannot hold them even so, since nothing must print beyond the paper's
// edge. Measured on the endless page.
void entroLaLarghezza(Impaginato& imp, QTextTable* t);

// A table as printed that passes the page's text by as little as the
// filo of its words: the room its columns have to spare, then a little of
// its pictures, and only then lines that break anew, so that its borders
// too are within the margins. Its columns are then fixed for its pieces
// to keep.
void entroIlMargine(Impaginato& imp, QTextTable* t);

// A table taller than a page's text: its pictures smaller, the tallest
// first and each only as far as the table requires of it, until it fits one
// page; failing that, at the size they had, it is cut between its parts,
// and each piece is fitted the same way (cut alone, a piece may lay its
// columns out otherwise). A part still taller gets smaller text where that
// makes it fit. Returns the tables it ends as, top to bottom.
std::vector<QTextTable*> entroLaPagina(Impaginato& imp, QTextTable* t);

// A picture outside the tables wider or taller than a page's text made
// smaller, in proportion, to fit it with what shares its line: a line
// taller than a page would not print whole on any. Measured on the endless
// page.
void immaginiEntroIlCorpo(Impaginato& imp);

} // namespace relazione
