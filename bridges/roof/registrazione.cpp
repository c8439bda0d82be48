#include "bridges/roof/registrazione.h"

#include "app/formscategoria.h"
#include "app/ingressi.h"
#include "core/modveltrane.h"
#include "bridges/roof/clsr.h"
#include "bridges/roof/frmr.h"
#include "bridges/roof/frmrris.h"
#include "engine/griglia.h"

namespace tetto {

namespace {
FormsCategoria<frmR, frmRris>& forms() {
    static FormsCategoria<frmR, frmRris> f(categoria::R);
    return f;
}
} // namespace

frmR* formDati() { return forms().dati(); }
frmRris* formRisultati() { return forms().risultati(); }

void registraTetto() {
    categorie::Ingresso ingresso;
    ingresso.form = [] { return static_cast<QWidget*>(formDati()); };
    ingresso.creaModello = [](std::int16_t variante) {
        auto m = std::make_shared<clsR>(variante);
        // The humidity shown on the results form is the new model's.
        m->elFin.setUR(formRisultati()->umidita());
        modVeltrane::ponteR = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [] { formDati()->nuovo(); };
    categorie::registraIngresso(categoria::R, std::move(ingresso));
}

} // namespace tetto
