#include "bridges/ground_floor/registrazione.h"

#include "app/formscategoria.h"
#include "app/ingressi.h"
#include "bridges/ground_floor/clsgf.h"
#include "bridges/ground_floor/frmgf.h"
#include "bridges/ground_floor/frmgfris.h"
#include "core/modveltrane.h"
#include "engine/griglia.h"

namespace pavimento {

namespace {
FormsCategoria<frmGF, frmGFris>& forms() {
    static FormsCategoria<frmGF, frmGFris> f(categoria::pavimento);
    return f;
}
} // namespace

frmGF* formDati() { return forms().dati(); }
frmGFris* formRisultatiTerreno() { return forms().risultati<frmGFris>(); }

void registraPavimento() {
    categorie::Ingresso ingresso;
    ingresso.form = [] { return static_cast<QWidget*>(formDati()); };
    ingresso.creaModello = [](std::int16_t variante) {
        auto m = std::make_shared<clsGF>(variante);
        // The humidity shown on the results form of its kind is the new model's.
        m->elFin.setUR(formRisultatiTerreno()->umidita());
        modVeltrane::ponteGF = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [] { formDati()->nuovo(); };
    // The floor over an unheated space is not built yet.
    ingresso.disponibile = [](std::int16_t variante) { return variante < categoria::primaVarianteNonRiscaldato; };
    categorie::registraIngresso(categoria::pavimento, std::move(ingresso));
}

} // namespace pavimento
