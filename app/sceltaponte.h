#pragma once
// The road from the site form to an input form: the house picture on the
// site form, the catalogue of variants and its "Avanti", wired to the main
// window's navigation strip and "Salva".

class frmMainVeltrane;
class frmCatPonti;

namespace sceltaPonte {

// Registers the categories, puts the house picture on the site form and the
// catalogue into the main window. Called once, when the main window loads.
void collega(frmMainVeltrane* main);

// Click of a hotspot of the house picture (k = category).
void imgPonte_Click(int k);

// The catalogue, once collega() has run.
frmCatPonti* catalogo();

// A bridge of category k and variant v is now the current one (after
// "Avanti" or an opened bridge): the catalogue's category and variant, the
// navigation strip ("Angoli ---> C5") and "Salva" follow it.
void mostraPonte(frmMainVeltrane* main, int k, int variante);

} // namespace sceltaPonte
