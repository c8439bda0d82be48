#pragma once
// Number helpers shared by every form: reading what the user typed, writing
// numbers back as plain text, the key filter rule and the colour scale of the
// temperature and flux maps. No Qt Widgets here.

#include <QColor>
#include <QString>

namespace modVeltrane {

// The text with every comma replaced by a point.
QString virgolaPunto(const QString& testo);

// Lenient reading of a number: blanks, tabs and line feeds anywhere are
// ignored; the longest leading part that forms a number (sign, digits with at
// most one point, exponent with E or D) is read; anything else reads as 0.
double valoreTesto(const QString& testo);

// What a numeric box holds: valoreTesto(virgolaPunto(testo)).
double leggiNumero(const QString& testo);

// Whether a box holds one whole finite number (blanks aside, either decimal
// mark) or nothing: "0..1", "-", "1e400" and "0,1 m" are not numbers, and
// reading them leniently would silently give another value.
bool numeroCompleto(const QString& testo);

// Plain text of a number in the user's number format: the shortest form
// that reads back as the same number, no fixed decimals, no thousands
// separator, no exponent ("0,3", "-5", "2404", "0,00005").
QString testoNumero(double valore);

// A number as a message shows it: as testoNumero, rounded first to
// cifreMessaggio significant digits, so that the noise of binary arithmetic
// does not show (0,1 + 0,2 gives "0,3", not "0,30000000000000004").
inline constexpr int cifreMessaggio = 12;
QString numeroMessaggio(double valore);

// Rounds to the nearest whole number, an exact half to the even neighbour.
double arrotondaPari(double x);

// arrotondaPari as an int for drawing and counting: a value that is not a
// number gives 0 and one beyond the int range is held at ±2^30, so no
// conversion is ever undefined.
int interoPari(double x);

// Key filter of numeric boxes on a character code: a comma becomes a point;
// digits, point, minus, Backspace and Enter pass; everything else gives 0.
int filtraTasto(int tasto);

// Colour of value on the seven-stop scale purple-blue-light blue-green-
// yellow-orange-red between min and max; black when max equals min.
QColor scalaColori(double valore, double max, double min);

} // namespace modVeltrane
