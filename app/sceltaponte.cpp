/*
 * Links the house picture, the catalogue of variants and the main window into one path. collega
 * registers the categories and creates the single catalogue, then connects its signals to the main
 * window. A hotspot click goes to imgPonte_Click, which requires a selected locality before
 * showing the catalogue with variant 0. The catalogue's "Avanti" hides it and calls mostraPonte,
 * which fixes the category and variant and updates navigation, "Salva" and the calculation shown.
 */
#include "app/sceltaponte.h"

#include "app/avvisi.h"
#include "app/casa.h"
#include "app/frmcatponti.h"
#include "app/frmmainveltrane.h"
#include "app/frmponti.h"
#include "app/ingressi.h"
#include "core/categorie.h"
#include "core/modveltrane.h"

#include <QComboBox>
#include <QPointer>

namespace sceltaPonte {

namespace {
// A QPointer clears itself when the catalogue is destroyed, so catalogo() then returns nullptr and
// imgPonte_Click does nothing.
QPointer<frmCatPonti> catalogoUnico;
} // namespace

frmCatPonti* catalogo() {
    return catalogoUnico;
}

void collega(frmMainVeltrane* main) {
    // Registration runs before the catalogue exists, so every category's entry is in place before
    // its "Avanti" can be pressed.
    categoria::registraCategorie();

    auto* casa = new Casa;
    QObject::connect(casa, &Casa::ponteScelto, casa, [](int k) { imgPonte_Click(k); });
    main->formPonti()->impostaCasa(casa);

    auto* cat = new frmCatPonti;
    catalogoUnico = cat;
    main->registraCatalogo(cat);
    QObject::connect(cat, &frmCatPonti::mostraForm, main, [main](QWidget* form) {
        // The form is registered under the category current at the time of the signal, which
        // imgPonte_Click has already set.
        main->registraFormInput(modVeltrane::categoriaPonte, form);
        main->mostraForm(form);
    });
    QObject::connect(cat, &frmCatPonti::avanzato, main, [main, cat](int k, int variante) {
        main->nascondiForm(cat);
        mostraPonte(main, k, variante);
    });
}

void mostraPonte(frmMainVeltrane* main, int k, int variante) {
    modVeltrane::categoriaPonte = static_cast<std::int16_t>(k);
    modVeltrane::variantePonte = static_cast<std::int16_t>(variante);
    main->abilitaSalva(true);
    main->mostraCategoria(categoria::navigazione(k));
    main->mostraCalcolo(categoria::codice(k, variante));
}

void imgPonte_Click(int k) {
    frmMainVeltrane* main = frmMainVeltrane::istanza();
    if (!main || !catalogoUnico || !categoria::valida(k)) return;
    frmPonti* ponti = main->formPonti();
    // An index below 0 means no locality is chosen. The click stops there and leaves the current
    // category unchanged.
    if (ponti->cboProv()->currentIndex() < 0) {
        modVeltrane::avviso(ponti, QStringLiteral("Selezionare la località"));
        ponti->cboProv()->setFocus();
        return;
    }
    modVeltrane::categoriaPonte = static_cast<std::int16_t>(k);
    // A new choice always starts from variant 0, and "Salva" is off until "Avanti" has made a
    // bridge current.
    modVeltrane::variantePonte = 0;
    main->abilitaSalva(false);
    main->mostraForm(catalogoUnico);
    main->nascondiForm(ponti);
    main->mostraCategoria(categoria::navigazione(k));
}

} // namespace sceltaPonte
