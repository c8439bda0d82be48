#include "bridges/pillar/registrazione.h"

#include "app/ingressi.h"
#include "core/modveltrane.h"
#include "bridges/pillar/clsp.h"
#include "bridges/pillar/frmp.h"
#include "bridges/pillar/frmpris.h"
#include "engine/griglia.h"

namespace pilastro {

namespace {
struct Forms {
    frmPris* risultati = nullptr;
    frmP* dati = nullptr;
};

Forms& forms() {
    static Forms f;
    if (!f.dati) {
        f.risultati = new frmPris;
        f.dati = new frmP(f.risultati);
        collegaForms(categoria::P, f.dati, f.risultati);
    }
    return f;
}
} // namespace

frmP* formDati() { return forms().dati; }
frmPris* formRisultati() { return forms().risultati; }

void registraPilastro() {
    categorie::Ingresso ingresso;
    ingresso.form = [] { return static_cast<QWidget*>(formDati()); };
    ingresso.creaModello = [](std::int16_t variante) {
        auto m = std::make_shared<clsP>(variante);
        // The humidity shown on the results form is the new model's.
        m->elFin.setUR(formRisultati()->umidita());
        modVeltrane::ponteP = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [] { formDati()->nuovo(); };
    categorie::registraIngresso(categoria::P, std::move(ingresso));
}

} // namespace pilastro
