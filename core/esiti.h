#pragma once
// How the forms judge and label what a calculation gives: the colour of a U
// value against the zone's limits, the verdict of the surface check, the
// labels of the map legend. Pure functions, shared by every category.

#include <QColor>
#include <QString>
#include <vector>

namespace esiti {

// Colour of a U value (W/m²K) against the "dal 2008" and "dal 2010" limits:
// green up to the 2010 limit, yellow up to the 2008 limit, red above it or
// below 0. The limits themselves belong to the milder colour.
QColor coloreU(double U, double limite2008, double limite2010);

// Verdict of the surface check: green only when the bridge's lowest internal
// surface temperature is above the minimum, red otherwise (equal is red, and
// so is a value that is not a number).
QColor coloreVerifica(double TsiProg, double TsiMin);

// Rows of the map legend, 1 at the top.
inline constexpr int righeLegenda = 25;
// Usual scale of the temperature map, °C.
inline constexpr double TmaxMappa = 25;
inline constexpr double TminMappa = -5;
inline constexpr double passoScalaMappa =
    5; // °C, a scale beyond the usual one ends on multiples of it

// The temperatures of the map's red (max) and purple (min) ends, °C.
struct ScalaTemperature {
    double max = TmaxMappa;
    double min = TminMappa;
    bool operator==(const ScalaTemperature&) const = default;
};
// The scale for the airs of a calculation (room, outside, unheated space):
// the usual one while they all lie within it, else their range widened to
// multiples of passoScalaMappa, so no part of the section paints flat.
ScalaTemperature scalaTemperature(const std::vector<double>& arie);

// Fixed colour of legend row i (1..25): every fourth row is a stop of the
// colour scale, the rows between are steps towards the next stop.
QColor coloreLegenda(int riga);
// Temperature that the map paints in the colour of legend row i: the scale's
// max at the top down to its min at the bottom.
double temperaturaLegenda(int riga, const ScalaTemperature& scala = {});
// Flux that the map paints in the colour of legend row i: qMax at the top, 0 at the bottom.
double flussoLegenda(int riga, double qMax);
// Decimals that tell the flux legend's adjacent rows apart, at most 3.
int decimaliFlussoLegenda(double qMax);
inline constexpr int decimaliFlussoMassimi = 3;
// Colour of the text on legend row i: white on the dark rows, black on the others.
QColor coloreTestoLegenda(int riga);

// The legend of the two maps of one calculation, as its results form shows
// it and its report prints it: the rows' colours and texts.
struct Legenda {
    ScalaTemperature scala; // of the temperature map
    double qMax = 0;        // W/m², the largest flux, the flux map's red end
    QString temperatura(int riga) const;
    QString flusso(int riga) const;
};
inline const QString titoloLegendaTemperatura = QStringLiteral("Temperatura [°C]");
inline const QString titoloLegendaFlusso = QStringLiteral("Flusso [W/m²]");

// Mouse read-outs of the maps, with their units.
QString letturaTemperatura(double T); // °C, four decimals
QString letturaFlusso(double q);      // W/m², two decimals

// Text of a legend temperature: whole degrees without decimals, otherwise
// as many decimals as the value needs (23,75), in the user's number format.
QString testoTemperaturaLegenda(double t);

// A number with a fixed count of decimals in the user's number format
// (Format(x, "0.0000") of the forms); "n.d." for a value that was not computed
// (not finite).
QString formatoNumero(double valore, int decimali);
inline const QString nonDisponibile = QStringLiteral("n.d.");

} // namespace esiti
