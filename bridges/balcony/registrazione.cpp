/*
 * Ties the balcony, category B, to the shared category helpers, always through the same trio of
 * model clsB, input form frmB and results form frmBris.
 */
#include "bridges/balcony/registrazione.h"

#include "app/registracategoria.h"
#include "bridges/balcony/clsb.h"
#include "bridges/balcony/frmb.h"
#include "bridges/balcony/frmbris.h"
#include "bridges/elencocategorie.h"
#include "core/modveltrane.h"

namespace balcone {

// Both accessors must name the same form pair, in the same order, as the registration below.
frmB* formDati() {
    return categoria::formsCategoria<frmB, frmBris>(categoria::B).dati();
}
frmBris* formRisultati() {
    return categoria::formsCategoria<frmB, frmBris>(categoria::B).risultati();
}

void registraBalcone() {
    categoria::registraModello<clsB, frmB, frmBris>(categoria::B, modVeltrane::ponteB);
}

} // namespace balcone
