#pragma once
// One material layer of a junction's section: what the user entered for it
// and the cells the model gives it when it builds the grid.

#include <QString>
#include <cstdint>
#include <initializer_list>

class clsMat {
public:
    QString nome;      // text of the layer's material box
    double alt = 0;    // m, extra length of some layers (parapet, balcony depth, frame offset...)
    QString descr;     // name of the material picked in the catalogue
    double DeltaX = 0; // m, cell width in x
    double DeltaY = 0; // m, cell height in y
    std::int16_t nX = 0;
    std::int16_t nY = 0;
    std::int16_t nx1 = 0; // cells in x after a split (window frame only)
    double DeltaX1 = 0;   // m, cell width of that second part

    // m²K/W; when positive, the conductivity follows the thickness.
    double Res() const { return res_; }
    void setRes(double r);
    // m
    double spess() const { return spess_; }
    void setSpess(double s);
    // W/mK
    double lambda() const { return lambda_; }
    void setLambda(double l) { lambda_ = l; }

    // Loads a catalogue material in the order that keeps a resistance
    // consistent with its default thickness.
    void caricaDaCatalogo(const QString& nome, double lambda, double spessore, double r);

private:
    double lambda_ = 0;
    double spess_ = 0;
    double res_ = 0;
};

// What the junction models share about their layers.
namespace strati {

inline constexpr double Rsi = 0.13; // m²K/W, internal surface resistance
inline constexpr double Rse = 0.04; // m²K/W, external surface resistance

// U of a section of layers between two surface resistances [W/m²K]: the
// layers without a positive conductivity add nothing; 0 when the total
// resistance is not positive.
double trasmittanza(std::initializer_list<const clsMat*> sezione, double Rint = Rsi,
                    double Rext = Rse);

// Total thickness of the layers [m].
double spessore(std::initializer_list<const clsMat*> sezione);

// Every element runs 1 m away from the junction in graded cells, the finest
// at the junction and the largest rapporto times the smallest: size k (0 at
// the junction … n − 1) of n cells over a length [m]. The sizes add up to it.
inline constexpr int celleGraduate = 20;
inline constexpr double lunghezzaGraduata = 1.0; // m
inline constexpr double rapportoGraduato = 5.0;
double misuraGraduata(int k, int n = celleGraduate, double lunghezza = lunghezzaGraduata,
                      double rapporto = rapportoGraduato);

// Cells across a wall of two masonry leaves and the insulation between them,
// totale [m] thick: each leaf with a thickness takes its share of nDiv cells
// (halves to the even count, at least one), the insulation the rest (at
// least one, so the wall has more than nDiv cells when the leaves already
// take them all). The count and the cell size go into the members conteggio
// and misura (nX and DeltaX for a wall drawn upright, nY and DeltaY lying);
// a layer without a thickness gets none.
void celleParete(clsMat& muroEst, clsMat& isolante, clsMat& muroInt, double totale, int nDiv,
                 std::int16_t clsMat::*conteggio, double clsMat::*misura);

} // namespace strati
