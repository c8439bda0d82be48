/*
 * Registers category P with its model clsP, bound to modVeltrane::ponteP, and its input and
 * results forms; both accessors reach that category's one shared pair of forms.
 */
#include "bridges/pillar/registrazione.h"

#include "app/registracategoria.h"
#include "bridges/elencocategorie.h"
#include "bridges/pillar/clsp.h"
#include "bridges/pillar/frmp.h"
#include "bridges/pillar/frmpris.h"
#include "core/modveltrane.h"

namespace pilastro {

frmP* formDati() {
    return categoria::formsCategoria<frmP, frmPris>(categoria::P).dati();
}
frmPris* formRisultati() {
    return categoria::formsCategoria<frmP, frmPris>(categoria::P).risultati();
}

void registraPilastro() {
    categoria::registraModello<clsP, frmP, frmPris>(categoria::P, modVeltrane::ponteP);
}

} // namespace pilastro
