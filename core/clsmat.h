#pragma once
// One material layer of a junction's section: what the user entered for it
// and the cells the model gives it when it builds the grid.

#include <QString>
#include <cstdint>

class clsMat {
public:
    QString nome;  // text of the layer's material box
    double alt = 0; // m, extra length of some layers (parapet, balcony depth, frame offset...)
    QString descr; // name of the material picked in the catalogue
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
