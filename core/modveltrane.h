#pragma once
// Program-wide state shared by the forms and the models. The number helpers
// every form uses are in numeri.h. No Qt Widgets here.

#include <QColor>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "bridges/elencocategorie.h"
#include "core/numeri.h"

class clsR;
class clsB;
class clsC;
class clsF;
class clsIW;
class clsP;
class clsW;
class clsPavimento; // common interface of clsGF and clsSF
class clsClima;
class clsPonte;

namespace modVeltrane {

// Material category codes, index = position in the category list of the input forms.
extern std::array<QString, 12> codiciCat;

// Colour theme of the forms, set by applicaColori.
extern QColor coloreSfondo;      // form and frame background
extern QColor coloreControlli;   // command buttons, fixed cells of grids
extern QColor coloreEtichette;   // background of bordered labels
extern QColor coloreTestoChiaro; // light text
extern QColor coloreTestoScuro;  // dark text

// Model objects, one per category. Shared pointers: a running calculation keeps
// its own reference, so replacing the global never destroys a model in use.
extern std::shared_ptr<clsR> ponteR;
extern std::shared_ptr<clsB> ponteB;
extern std::shared_ptr<clsC> ponteC;
extern std::shared_ptr<clsF> ponteF;
extern std::shared_ptr<clsIW> ponteIW;
extern std::shared_ptr<clsP> ponteP;
extern std::shared_ptr<clsPavimento> ponteGF;
extern std::shared_ptr<clsW> ponteW;
// The bridge on the navigation strip: the model of the last "Avanti" or of
// the opened bridge, whatever its category. "Salva", the letter-and-variant
// label and the archive ask it for its category and variant.
extern std::shared_ptr<clsPonte> ponteCorrente;

extern QSqlDatabase cnDati;   // reference database (provinces, materials)
extern QSqlDatabase cnUtente; // user database (saved bridges)
extern std::unique_ptr<clsClima> clima;

extern int nReport;                 // reports opened in this run
extern std::int16_t categoriaPonte; // 0..7
extern std::int16_t variantePonte;  // 1..18, 0 = none chosen
extern QString descrCorrente;

// True while "Calcola" runs: navigation, "Nuovo", "Apri" and "Esci" must
// not replace or release the model being computed meanwhile.
extern bool calcoloInCorso;

// Fills codiciCat (first step of the start procedure).
void caricaTabelle();

} // namespace modVeltrane
