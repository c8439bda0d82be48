#pragma once
// Site climate of the chosen province.

class clsClima {
public:
    double Tmin = 0; // °C
};
