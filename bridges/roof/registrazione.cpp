/*
 * Ties category R to the clsR model, held in modVeltrane::ponteR, and its frmR and frmRris forms;
 * formDati and formRisultati return that category's input and results forms.
 */
#include "bridges/roof/registrazione.h"

#include "app/registracategoria.h"
#include "bridges/elencocategorie.h"
#include "bridges/roof/clsr.h"
#include "bridges/roof/frmr.h"
#include "bridges/roof/frmrris.h"
#include "core/modveltrane.h"

namespace tetto {

frmR* formDati() {
    return categoria::formsCategoria<frmR, frmRris>(categoria::R).dati();
}
frmRris* formRisultati() {
    return categoria::formsCategoria<frmR, frmRris>(categoria::R).risultati();
}

void registraTetto() {
    categoria::registraModello<clsR, frmR, frmRris>(categoria::R, modVeltrane::ponteR);
}

} // namespace tetto
