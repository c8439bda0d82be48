#pragma once
// Site climate of the chosen province: temperatures, degree days, and the
// climatic zone with its limit U values, which follow from the degree days.

#include <QString>
#include <array>
#include <cstdint>

class clsClima {
public:
    double Tprog = 0; // °C, design external temperature
    double Tmin = 0;  // °C, mean temperature of the coldest month

    std::int16_t GG() const { return gradiGiorno; }
    // Also sets the zone and the limit table.
    void setGG(std::int16_t gg);

    QString zona() const { return lettera; }

    // Limit U value, W/m²K. elemento: 0 walls, 1 roofs, 2 floors;
    // periodo: 0 "dal 2008", 1 "dal 2010".
    double Ulim(int elemento, int periodo) const;

    // Zone letter "A".."F" of a number of degree days.
    static QString zonaDaGG(int gg);

private:
    std::int16_t gradiGiorno = 0;
    QString lettera;
    std::array<std::array<double, 2>, 3> limiti{}; // W/m²K, [elemento][periodo]
};
