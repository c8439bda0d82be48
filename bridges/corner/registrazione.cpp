#include "bridges/corner/registrazione.h"

#include "app/registracategoria.h"
#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "core/modveltrane.h"
#include "bridges/elencocategorie.h"

namespace angolo {

frmC* formDati() { return categorie::formsCategoria<frmC, frmCris>(categoria::C).dati(); }
frmCris* formRisultati() { return categorie::formsCategoria<frmC, frmCris>(categoria::C).risultati(); }

void registraAngolo() {
    categorie::registraModello<clsC, frmC, frmCris>(categoria::C, modVeltrane::ponteC);
}

} // namespace angolo
