/*
 * Defines the program-wide state that forms share: the category codes and bridge names, one model
 * pointer per category, the two database connections, the climate data, and the report count with
 * the current category, variant and description.
 */
#include "app/modveltrane.h"
#include "app/clsclima.h"

namespace modVeltrane {

std::array<QString, 12> codiciCat;
std::array<QString, 9> nomiPonti;

std::shared_ptr<clsR> ponteR;
std::shared_ptr<clsB> ponteB;
std::shared_ptr<clsC> ponteC;
std::shared_ptr<clsF> ponteF;
std::shared_ptr<clsIW> ponteIW;
std::shared_ptr<clsP> ponteP;
std::shared_ptr<clsPavimento> ponteGF;
std::shared_ptr<clsW> ponteW;

QSqlDatabase cnDati;
QSqlDatabase cnUtente;
std::unique_ptr<clsClima> clima;

std::int16_t nReport = 0;
std::int16_t categoriaPonte = 0;
std::int16_t variantePonte = 0;
QString descrCorrente;

} // namespace modVeltrane
