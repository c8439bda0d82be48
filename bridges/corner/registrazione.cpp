/*
 * Ties the corner, category C, to the shared category helpers through clsC, frmC and frmCris.
 */
#include "bridges/corner/registrazione.h"

#include "app/registracategoria.h"
#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/elencocategorie.h"
#include "core/modveltrane.h"

namespace angolo {

frmC* formDati() {
    return categoria::formsCategoria<frmC, frmCris>(categoria::C).dati();
}
frmCris* formRisultati() {
    return categoria::formsCategoria<frmC, frmCris>(categoria::C).risultati();
}

void registraAngolo() {
    // ponteC is the slot that frmC::modello and frmCris::modello return, so both forms read the
    // model registered here.
    categoria::registraModello<clsC, frmC, frmCris>(categoria::C, modVeltrane::ponteC);
}

} // namespace angolo
