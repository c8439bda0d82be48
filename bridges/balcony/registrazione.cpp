#include "bridges/balcony/registrazione.h"

#include "app/formscategoria.h"
#include "app/ingressi.h"
#include "bridges/balcony/clsb.h"
#include "bridges/balcony/frmb.h"
#include "bridges/balcony/frmbris.h"
#include "core/modveltrane.h"
#include "bridges/elencocategorie.h"

namespace balcone {

namespace {
FormsCategoria<frmB, frmBris>& forms() {
    static FormsCategoria<frmB, frmBris> f(categoria::B);
    return f;
}
} // namespace

frmB* formDati() { return forms().dati(); }
frmBris* formRisultati() { return forms().risultati(); }

void registraBalcone() {
    categorie::Ingresso ingresso;
    ingresso.form = [] { return static_cast<QWidget*>(formDati()); };
    ingresso.creaModello = [](std::int16_t variante) {
        auto m = std::make_shared<clsB>(variante);
        // The humidity shown on the results form is the new model's.
        m->elFin.setUR(formRisultati()->umidita());
        modVeltrane::ponteB = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [] { formDati()->nuovo(); };
    categorie::registraIngresso(categoria::B, std::move(ingresso));
}

} // namespace balcone
