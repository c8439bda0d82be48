/*
 * Registers the same two categories through a local template. Each category's forms live in a
 * function-local static FormsCategoria, built on the first call to formsF or formsIW, and registra
 * gives the catalogue an Ingresso whose lambdas reach those forms through the function pointer.
 */
#include "bridges/floor_wall/registrazione.h"

#include "app/formscategoria.h"
#include "app/ingressi.h"
#include "bridges/floor_wall/clsf.h"
#include "bridges/floor_wall/frmsolaio.h"
#include "bridges/floor_wall/frmsolaioris.h"
#include "core/modveltrane.h"

namespace solaioParete {

namespace {
FormsCategoria<frmF, frmFris>& formsF() {
    static FormsCategoria<frmF, frmFris> f(categoria::IF);
    return f;
}
FormsCategoria<frmIW, frmIWris>& formsIW() {
    static FormsCategoria<frmIW, frmIWris> f(categoria::IW);
    return f;
}

// One category's entry: its forms and a new model of the variant in its global.
template <class Modello, class Dati, class Risultati>
void registra(int categoria, FormsCategoria<Dati, Risultati>& (*forms)(), std::shared_ptr<Modello>& globale) {
    categorie::Ingresso ingresso;
    ingresso.form = [forms] { return static_cast<QWidget*>(forms().dati()); };
    // globale is captured by reference, so it must outlive the entry, as the modVeltrane globals
    // passed below do; each new model replaces the previous one there.
    ingresso.creaModello = [forms, &globale](std::int16_t variante) {
        auto m = std::make_shared<Modello>(variante);
        // The humidity shown on the results form is the new model's.
        m->elFin.setUR(forms().risultati()->umidita());
        globale = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [forms] { forms().dati()->nuovo(); };
    categorie::registraIngresso(categoria, std::move(ingresso));
}
} // namespace

frmF* formDatiF() { return formsF().dati(); }
frmFris* formRisultatiF() { return formsF().risultati(); }
frmIW* formDatiIW() { return formsIW().dati(); }
frmIWris* formRisultatiIW() { return formsIW().risultati(); }

void registraSolaioParete() {
    // Only the model class is named: Dati and Risultati are deduced from the forms function, and
    // make_shared requires clsF and clsIW to be constructible from the variant number.
    registra<clsF>(categoria::IF, formsF, modVeltrane::ponteF);
    registra<clsIW>(categoria::IW, formsIW, modVeltrane::ponteIW);
}

} // namespace solaioParete
