#include "bridges/floor/registrazione.h"

#include "app/formscategoria.h"
#include "app/ingressi.h"
#include "bridges/floor/clsgf.h"
#include "bridges/floor/frmgf.h"
#include "bridges/floor/frmgfris.h"
#include "bridges/floor/clssf.h"
#include "bridges/floor/frmsfris.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "bridges/elencocategorie.h"

#include <QLocale>
#include <filesystem>

namespace pavimento {

namespace {
FormsCategoria<frmGF, frmGFris, frmSFris>& forms() {
    static FormsCategoria<frmGF, frmGFris, frmSFris> f(categoria::pavimento);
    return f;
}

// A new model of the variant's kind, with the humidity its results form shows.
std::shared_ptr<clsPavimento> nuovoModello(std::int16_t variante) {
    if (variante < categoria::primaVarianteNonRiscaldato) {
        auto m = std::make_shared<clsGF>(variante);
        m->elFin.setUR(formRisultatiTerreno()->umidita());
        return m;
    }
    auto m = std::make_shared<clsSF>(variante);
    m->elFin.setUR(formRisultatiNonRiscaldato()->umidita());
    // Its calculation leaves a listing in the program's folder, numbers in the user's format.
    m->elFin.cartellaListing = std::filesystem::path(modVeltrane::cartellaProgramma().toStdU16String());
    m->elFin.separatoreDecimale = QLocale().decimalPoint().front().toLatin1();
    return m;
}
} // namespace

frmGF* formDati() { return forms().dati(); }
frmGFris* formRisultatiTerreno() { return forms().risultati<frmGFris>(); }
frmSFris* formRisultatiNonRiscaldato() { return forms().risultati<frmSFris>(); }

void registraPavimento() {
    categorie::Ingresso ingresso;
    ingresso.form = [] { return static_cast<QWidget*>(formDati()); };
    ingresso.creaModello = [](std::int16_t variante) {
        auto m = nuovoModello(variante);
        modVeltrane::ponteGF = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [] { formDati()->nuovo(); };
    categorie::registraIngresso(categoria::pavimento, std::move(ingresso));
}

} // namespace pavimento
