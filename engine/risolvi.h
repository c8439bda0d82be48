#pragma once
// Cholesky solve of the conduction system, with progress, yield and cancel at every step.

#include "engine/matrice.h"

#include <cstdint>
#include <functional>
#include <vector>

// How a solve or a whole calculation ended.
enum class EsitoCalcolo {
    completato,        // solved and evaluated
    annullato,         // the user cancelled
    nonRisolvibile,    // a pivot not positive (or not finite): the system has no solution
    geometriaNonValida // the description does not fit the grid, or a cell has no valid size
};

// Italian message for a calculation that did not complete (empty for completato).
const char* messaggioEsito(EsitoCalcolo esito);

// What the solve reports to and reads from its caller while it runs.
struct ControlloCalcolo {
    const std::uint8_t* annulla = nullptr;                   // 1 asks to stop; tested at every step
    const std::function<void(float)>* avanzamento = nullptr; // progress [%] of the factorisation
    const std::function<void()>* cedi = nullptr; // after every step: the caller may yield
};

// Factorises A = L·Lᵀ in place (only the envelope is touched: the terms outside it are exact
// zeros, so the factor is the same as the dense one to the last bit), then solves
// L·Lᵀ·x = b, with b in and x out of `nodi`.
EsitoCalcolo risolviCholesky(MatriceProfilo& A, std::vector<double>& nodi,
                             const ControlloCalcolo& controllo);
