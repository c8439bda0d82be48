#include "bridges/floor_wall/registrazione.h"

#include "app/ingressi.h"
#include "bridges/floor_wall/clsf.h"
#include "bridges/floor_wall/frmsolaio.h"
#include "bridges/floor_wall/frmsolaioris.h"
#include "core/modveltrane.h"

namespace solaioParete {

namespace {
template <class Dati, class Risultati>
struct Forms {
    Risultati* risultati = nullptr;
    Dati* dati = nullptr;
};

template <class Dati, class Risultati>
Forms<Dati, Risultati>& forms(int categoria) {
    static Forms<Dati, Risultati> f;
    if (!f.dati) {
        f.risultati = new Risultati;
        f.dati = new Dati(f.risultati);
        collegaForms(categoria, f.dati, f.risultati);
    }
    return f;
}

// One category's entry: its forms and a new model of the variant in its global.
template <class Modello, class Dati, class Risultati>
void registra(int categoria, std::shared_ptr<Modello>& globale) {
    categorie::Ingresso ingresso;
    ingresso.form = [categoria] { return static_cast<QWidget*>(forms<Dati, Risultati>(categoria).dati); };
    ingresso.creaModello = [categoria, &globale](std::int16_t variante) {
        auto m = std::make_shared<Modello>(variante);
        // The humidity shown on the results form is the new model's.
        m->elFin.setUR(forms<Dati, Risultati>(categoria).risultati->umidita());
        globale = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [categoria] { forms<Dati, Risultati>(categoria).dati->nuovo(); };
    categorie::registraIngresso(categoria, std::move(ingresso));
}
} // namespace

frmF* formDatiF() { return forms<frmF, frmFris>(categoria::IF).dati; }
frmFris* formRisultatiF() { return forms<frmF, frmFris>(categoria::IF).risultati; }
frmIW* formDatiIW() { return forms<frmIW, frmIWris>(categoria::IW).dati; }
frmIWris* formRisultatiIW() { return forms<frmIW, frmIWris>(categoria::IW).risultati; }

void registraSolaioParete() {
    registra<clsF, frmF, frmFris>(categoria::IF, modVeltrane::ponteF);
    registra<clsIW, frmIW, frmIWris>(categoria::IW, modVeltrane::ponteIW);
}

} // namespace solaioParete
