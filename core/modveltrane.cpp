/*
 * Defines the program-wide state declared in modveltrane.h. Every model pointer starts empty and
 * each value starts at zero or empty until the forms set it.
 */
#include "core/modveltrane.h"
#include "core/clsclima.h"

namespace modVeltrane {

std::array<QString, 12> codiciCat;

QColor coloreSfondo;
QColor coloreControlli;
QColor coloreEtichette;
QColor coloreTestoChiaro;
QColor coloreTestoScuro;

std::shared_ptr<clsR> ponteR;
std::shared_ptr<clsB> ponteB;
std::shared_ptr<clsC> ponteC;
std::shared_ptr<clsPonte> ponteCorrente;
std::shared_ptr<clsF> ponteF;
std::shared_ptr<clsIW> ponteIW;
std::shared_ptr<clsP> ponteP;
std::shared_ptr<clsPavimento> ponteGF;
std::shared_ptr<clsW> ponteW;

QSqlDatabase cnDati;
QSqlDatabase cnUtente;
std::unique_ptr<clsClima> clima;

int nReport = 0;
std::int16_t categoriaPonte = 0;
std::int16_t variantePonte = 0;
QString descrCorrente;
bool calcoloInCorso = false;

void caricaTabelle() {
    // The position of each code is the material category's index in the input forms' list.
    codiciCat = {"CLS", "IMP", "INA", "INT", "ISO", "LEG",
                 "MET", "MUR", "PLA", "ROC", "SOL", "VAR"};
}

} // namespace modVeltrane
