#pragma once
// Printing the report as shown, with the user's edits. Qt lays a printed
// document out page after page and cuts a table wherever a page ends; the
// report is read table by table (a map without its legend, a Psi without
// its label say nothing), so the printed copy keeps each table on one page.

class QPagedPaintDevice;
class QTextDocument;

namespace relazione {

// Prints a copy of the document as QTextDocument::print does (its margins,
// its page numbers), except that: a table that would cross the foot of a
// page starts on the next one, unless it is taller than a page; a table
// wider or taller than a page has its pictures made smaller until it fits,
// as far as the pictures are what makes it so; blank paragraphs at the end
// are left out. The document itself is left as it is.
void stampa(const QTextDocument& doc, QPagedPaintDevice& stampante);

} // namespace relazione
