#pragma once
// Between the archive and the program: the bridge on the navigation strip
// collected for "Salva", a saved bridge set up again for "Apri", and the two
// menu entries wired to their forms.

#include <QString>

class QWidget;

class frmMainVeltrane;

namespace archivio {

struct PonteSalvato;

// Wires "Apri" and "Salva" of the main window to frmApri and frmSalva.
void collega(frmMainVeltrane* main);

// The bridge on the navigation strip as the archive keeps it: its model's
// category and variant, the site's province, and the boxes of its category's
// forms as the user sees them. False, with a message, when there is none or
// when a box in view is not a number (the box in *focus, as "Calcola" does).
bool raccogliCorrente(PonteSalvato* p, QString* errore, QWidget** focus = nullptr);
// Shows the form of a box that raccogliCorrente refused and focuses it.
void vaiACasella(QWidget* box);

// Sets the program up as the saved bridge was: province and climate, a new
// model of its category and variant, its input form prepared and filled, the
// navigation strip and "Salva"; then shows the input form. Nothing is
// computed. Everything is checked first: a bridge the program cannot take
// changes nothing and errore says why.
bool apriPonte(const PonteSalvato& p, QString* errore);

} // namespace archivio
