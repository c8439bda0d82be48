/*
 * Wires the intermediate floor (IF) and the internal wall (IW) into the catalogue: each category's
 * input and results forms come from categoria::formsCategoria keyed by the category, and the four
 * accessors hand them out.
 */
#include "bridges/floor_internal_wall/registrazione.h"

#include "app/registracategoria.h"
#include "bridges/floor_internal_wall/clsf.h"
#include "bridges/floor_internal_wall/frmsolaio.h"
#include "bridges/floor_internal_wall/frmsolaioris.h"
#include "core/modveltrane.h"

namespace solaioParete {

namespace {
auto& formsF() {
    return categoria::formsCategoria<frmF, frmFris>(categoria::IF);
}
auto& formsIW() {
    return categoria::formsCategoria<frmIW, frmIWris>(categoria::IW);
}
} // namespace

frmF* formDatiF() {
    return formsF().dati();
}
frmFris* formRisultatiF() {
    return formsF().risultati();
}
frmIW* formDatiIW() {
    return formsIW().dati();
}
frmIWris* formRisultatiIW() {
    return formsIW().risultati();
}

void registraSolaioParete() {
    // Each category pairs its model class and forms with its global in modVeltrane, the same
    // global its results form's modello() returns.
    categoria::registraModello<clsF, frmF, frmFris>(categoria::IF, modVeltrane::ponteF);
    categoria::registraModello<clsIW, frmIW, frmIWris>(categoria::IW, modVeltrane::ponteIW);
}

} // namespace solaioParete
