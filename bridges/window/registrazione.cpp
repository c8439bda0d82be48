/*
 * Ties the window frame's category W to its forms and its model through the shared category
 * helpers. Both form getters and the registration pass the same category, so they reach one pair
 * of forms.
 */
#include "bridges/window/registrazione.h"

#include "app/registracategoria.h"
#include "bridges/elencocategorie.h"
#include "bridges/window/clsw.h"
#include "bridges/window/frmw.h"
#include "bridges/window/frmwris.h"
#include "core/modveltrane.h"

namespace serramento {

frmW* formDati() {
    return categoria::formsCategoria<frmW, frmWris>(categoria::W).dati();
}
frmWris* formRisultati() {
    return categoria::formsCategoria<frmW, frmWris>(categoria::W).risultati();
}

void registraSerramento() {
    categoria::registraModello<clsW, frmW, frmWris>(categoria::W, modVeltrane::ponteW);
}

} // namespace serramento
