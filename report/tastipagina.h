#pragma once
// Page Up and Page Down, with and without Shift, in a text view: the cursor
// goes a view's height up or down and the view follows, as in the view's own
// move. That move can go round for ever where a selection meets a table
// (the cursor held on one position while the move says it moved); this one
// takes only steps that move the cursor on, at most one per position of the
// document, and where none can be taken goes to the next paragraph, or the
// document's end (the previous one, or its start, going up).

class QTextEdit;

namespace tastiPagina {

// The view's page keys move by this move from now on.
void installa(QTextEdit* testo);

} // namespace tastiPagina
