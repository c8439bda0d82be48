#include "bridges/corner/registrazione.h"

#include "app/formscategoria.h"
#include "app/ingressi.h"
#include "core/modveltrane.h"
#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "engine/griglia.h"

namespace angolo {

namespace {
FormsCategoria<frmC, frmCris>& forms() {
    static FormsCategoria<frmC, frmCris> f(categoria::C);
    return f;
}
} // namespace

frmC* formDati() { return forms().dati(); }
frmCris* formRisultati() { return forms().risultati(); }

void registraAngolo() {
    categorie::Ingresso ingresso;
    ingresso.form = [] { return static_cast<QWidget*>(formDati()); };
    ingresso.creaModello = [](std::int16_t variante) {
        auto m = std::make_shared<clsC>(variante);
        // The humidity shown on the results form is the new model's.
        m->elFin.setUR(formRisultati()->umidita());
        modVeltrane::ponteC = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [] { formDati()->nuovo(); };
    categorie::registraIngresso(categoria::C, std::move(ingresso));
}

} // namespace angolo
