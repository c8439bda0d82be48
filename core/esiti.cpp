/*
 * Implements the colour verdicts and map-legend texts as stateless functions over the constants in
 * esiti.h. Every legend row value comes from valoreLegenda, a straight line from the scale's top
 * value at row 1 to its bottom value at the last row, used for both the temperature and the flux
 * legend. Text goes through the user's QLocale, so decimal marks follow the system settings.
 */
#include "core/esiti.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace esiti {

namespace {
const QColor verde(0, 255, 0);
const QColor giallo(255, 255, 0);
const QColor rosso(255, 0, 0);

// Legend colours from red (top) to purple (bottom).
const std::array<QColor, righeLegenda> colori = {{
    {255, 0, 0},   {255, 32, 0},  {255, 64, 0},  {255, 96, 0},  {255, 128, 0},
    {255, 160, 0}, {255, 192, 0}, {255, 224, 0}, {255, 255, 0}, {192, 224, 0},
    {128, 192, 0}, {32, 160, 0},  {0, 128, 0},   {0, 128, 64},  {0, 128, 128},
    {0, 128, 192}, {0, 128, 255}, {0, 96, 255},  {0, 64, 255},  {0, 32, 255},
    {0, 0, 255},   {32, 0, 224},  {64, 0, 192},  {96, 0, 160},  {128, 0, 128},
}};

// Value of legend row i on a scale from top (row 1) to bottom (last row).
double valoreLegenda(int riga, double alto, double basso) {
    // Rows at or past the last return the bottom value itself rather than the interpolated one, so
    // rounding cannot leave a tiny negative remainder.
    if (riga >= righeLegenda)
        return basso; // exactly: the last row of a flux legend reads "0", never "-0"
    // On the usual 25..-5 scale, row 13 gives 25 - 30 * 12 / 24 = 10.
    return alto - (alto - basso) * double(riga - 1) / double(righeLegenda - 1);
}
} // namespace

QColor coloreU(double U, double limite2008, double limite2010) {
    // The negated comparison also catches NaN, so a value that is not a number is red.
    if (!(U >= 0) || U > limite2008) return rosso;
    return U <= limite2010 ? verde : giallo;
}

QColor coloreVerifica(double TsiProg, double TsiMin) {
    return TsiProg > TsiMin ? verde : rosso;
}

QColor coloreLegenda(int riga) {
    // at() throws std::out_of_range for a row outside 1..25.
    return colori.at(std::size_t(riga - 1));
}

ScalaTemperature scalaTemperature(const std::vector<double>& arie) {
    if (arie.empty()) return {};
    const auto [basso, alto] = std::minmax_element(arie.begin(), arie.end());
    // Airs of 20 and -3 keep the default 25..-5 scale.
    if (*basso >= TminMappa && *alto <= TmaxMappa) return {};
    // Airs of 18 and -12 give ceil(3.6) * 5 = 20 and floor(-2.4) * 5 = -15.
    ScalaTemperature s{std::ceil(*alto / passoScalaMappa) * passoScalaMappa,
                       std::floor(*basso / passoScalaMappa) * passoScalaMappa};
    // A single air of 30 gives 30..30, widened here to 35..25.
    if (s.max == s.min) // one air only: a step either side
        s = {s.max + passoScalaMappa, s.min - passoScalaMappa};
    return s;
}

double temperaturaLegenda(int riga, const ScalaTemperature& scala) {
    return valoreLegenda(riga, scala.max, scala.min);
}

double flussoLegenda(int riga, double qMax) {
    return valoreLegenda(riga, qMax, 0);
}

int decimaliFlussoLegenda(double qMax) {
    if (!(qMax > 0)) return 0; // no flux anywhere: every row reads 0
    // The first count of decimals at which every pair of adjacent rows differs wins. With qMax 2,4
    // the rows step by 0,1, so 0 decimals prints "2" twice and the result is 1.
    for (int d = 0; d < decimaliFlussoMassimi; ++d) {
        bool distinte = true;
        for (int riga = 2; riga <= righeLegenda && distinte; ++riga)
            distinte = formatoNumero(flussoLegenda(riga - 1, qMax), d) !=
                       formatoNumero(flussoLegenda(riga, qMax), d);
        if (distinte) return d;
    }
    return decimaliFlussoMassimi;
}

QColor coloreTestoLegenda(int riga) {
    // Rows 19 to 25 get white text.
    constexpr int primaRigaScura = 19;
    return riga >= primaRigaScura ? Qt::white : Qt::black;
}

QString Legenda::temperatura(int riga) const {
    return testoTemperaturaLegenda(temperaturaLegenda(riga, scala));
}

QString Legenda::flusso(int riga) const {
    return formatoNumero(flussoLegenda(riga, qMax), decimaliFlussoLegenda(qMax));
}

QString letturaTemperatura(double T) {
    return formatoNumero(T, 4) + QStringLiteral(" °C");
}

QString letturaFlusso(double q) {
    return formatoNumero(q, 2) + QStringLiteral(" W/m²");
}

QString testoTemperaturaLegenda(double t) {
    // The rows fall on quarters of a degree; two decimals show them exactly.
    QString s = QLocale().toString(t, 'f', 2);
    const QChar virgola = QLocale().decimalPoint().at(0);
    // Only while a decimal mark is present, trailing zeros and then the mark itself go, so 23,50
    // becomes "23,5" and 20,00 becomes "20".
    while (s.contains(virgola) && (s.endsWith('0') || s.endsWith(virgola)))
        s.chop(1);
    return s;
}

QString formatoNumero(double valore, int decimali) {
    if (!std::isfinite(valore)) return nonDisponibile;
    return QLocale().toString(valore, 'f', decimali);
}

} // namespace esiti
