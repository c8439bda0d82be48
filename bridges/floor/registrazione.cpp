/*
 * Registers the floor category, meaning its input form, its two results forms and a factory that
 * picks the model class from the variant number. The three forms are reached through
 * formsCategoria for categoria::GF, and registraModello ties them to the shared model
 * modVeltrane::ponteGF.
 */
#include "bridges/floor/registrazione.h"

#include "app/registracategoria.h"
#include "bridges/elencocategorie.h"
#include "bridges/floor/clsgf.h"
#include "bridges/floor/clssf.h"
#include "bridges/floor/frmgf.h"
#include "bridges/floor/frmgfris.h"
#include "bridges/floor/frmsfris.h"
#include "core/database.h"
#include "core/modveltrane.h"

#include <QLocale>
#include <filesystem>

namespace pavimento {

namespace {
auto& forms() {
    return categoria::formsCategoria<frmGF, frmGFris, frmSFris>(categoria::GF);
}

// A new model of the variant's kind.
std::shared_ptr<clsPavimento> nuovoModello(std::int16_t variante) {
    // Variants below the unheated-space threshold are floors on the ground; all the others are
    // floors over an unheated space.
    if (variante < categoria::primaVarianteNonRiscaldato) return std::make_shared<clsGF>(variante);
    auto m = std::make_shared<clsSF>(variante);
    // Its calculation leaves a listing in the program's folder, numbers in the user's format.
    m->elFin.cartellaListing =
        std::filesystem::path(modVeltrane::cartellaProgramma().toStdU16String());
    // Only the first character of the locale's decimal point is kept, as a Latin-1 char.
    m->elFin.separatoreDecimale = QLocale().decimalPoint().front().toLatin1();
    return m;
}
} // namespace

frmGF* formDati() {
    return forms().dati();
}
frmGFris* formRisultatiTerreno() {
    return forms().risultati<frmGFris>();
}
frmSFris* formRisultatiNonRiscaldato() {
    return forms().risultati<frmSFris>();
}

void registraPavimento() {
    categoria::registraModello<clsPavimento, frmGF, frmGFris, frmSFris>(
        categoria::GF, modVeltrane::ponteGF, nuovoModello);
}

} // namespace pavimento
