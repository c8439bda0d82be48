#pragma once
// What "Calcola" accepts: the physical ranges of every category's boxes, set
// once here, and the Italian messages of the refusals. A value outside them
// gives no meaningful bridge (a Psi of 11 for a wall of 0,16), so the form
// refuses it before anything runs.

#include <QString>

namespace controlli {

inline constexpr double lambdaMin = 0.001;         // W/mK, below any real material
inline constexpr double lambdaMax = 10000;         // W/mK, above any real material
inline constexpr double spessMin = 0.0001;         // m, a present layer (0,1 mm)
inline constexpr double spessMax = 10;             // m, a wall or a layer
inline constexpr double Tmin = -273.15;            // °C, absolute zero
inline constexpr double Tmax = 100;                // °C
inline constexpr double deltaTMin = 0.1;           // K, between room and outside
inline constexpr double URMax = 100;               // %, indoor relative humidity (above 0)
inline constexpr double lunghezzaMax = spessMax;   // m, a wall's length or height for a mean U
inline constexpr double tolleranzaSpessori = 1e-7; // m, two thicknesses this close are equal

// Each check returns the refusal's message, or an empty text when the value is
// acceptable. nome names the box as the form shows it.

// A box that is not one whole number ("0..1", "-", "1e400").
QString numero(const QString& testo, const QString& nome);
// A temperature of the air (room, outside, unheated space).
QString temperatura(double T, const QString& nome);
// Room and outside must differ enough to give a flow.
QString differenzaTemperature(double Ti, double Te);
// A layer's thickness: not negative, and when present at least spessMin and at most spessMax.
QString spessore(double spess, const QString& nome);
// A conductivity of a layer that is present: within lambdaMin … lambdaMax.
QString conduttivita(double lambda, const QString& nome);
// The whole thickness of a wall, slab or frame: above zero and at most spessMax.
QString spessoreTotale(double totale, const QString& elemento);
// A length that must be positive (a depth, a height).
QString positivo(double valore, const QString& nome);
// A part that stands inside an element (a frame in its wall): not thicker
// than the element, equality (within tolleranzaSpessori) allowed.
QString entroSpessore(double spess, double limite, const QString& parte, const QString& elemento);
// A length laid along a modelled stretch (a reveal's length along the 1 m of
// wall): at least 0 and shorter than the stretch, which must keep some length.
QString lunghezzaNelTratto(double lunghezza, double tratto, const QString& nome);
// An element of one layer that must be there (a slab, an internal wall).
QString spessoreElemento(double spess, const QString& elemento);
// A layer that takes part of another's thickness must leave some of it: the
// layer nome must be thicker than the layer parte.
QString piuSpesso(double spess, double spessParte, const QString& nome, const QString& parte);
// A length that may be 0 but not negative (a wall length for a mean U).
QString nonNegativo(double valore, const QString& nome);
// The length of a mean U: from the wall (or slab) the model holds
// (modellata, m, to within tolleranzaSpessori), which the mean takes away, up
// to lunghezzaMax; testo is the box as typed (blank or not a number is
// refused too). The message is for under the box, so it does not name it; it
// names what the model holds, elemento ("la parete", "il solaio").
QString lunghezzaMedia(const QString& testo, double modellata,
                       const QString& elemento = QStringLiteral("la parete"));
// The shortest length lunghezzaMedia accepts for that wall, rounded up to the
// centimetre: a wall added up from thicknesses (2,6000000000000001) gives 2,6.
double lunghezzaMinima(double modellata);

} // namespace controlli
