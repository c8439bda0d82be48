#pragma once
// The conduction engine: steady two-dimensional heat conduction through the cross-section of
// a junction, per metre of depth, with bilinear rectangular elements and convective surfaces.
// Standard library only; the program installs its own progress and yield callbacks.
//
// One calculation:
//   ef.setTi(…); ef.setTe(…); ef.setU(…); ef.annulla = 0;
//   ef.ridimensiona(categoria, variante, nx1, nx2, nx3, nx4, my1, my2, my3, my4);
//   ef.DeltaX(c) = …; ef.DeltaY(r) = …; ef.lambda(k) = …;   (1-based)
//   EsitoCalcolo e = ef.scriviMatC();                        (assemble, solve, evaluate)
// then read T, Q, Qx, Qy, the flows, PsiI, PsiE; setUR runs the surface check.

#include "engine/geometria.h"
#include "engine/griglia.h"
#include "engine/matrice.h"
#include "engine/risolvi.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A grid that cannot be sized: the engine is left as it was.
class ErroreDimensioni : public std::runtime_error {
public:
    enum class Motivo {
        categoriaNonValida, // category or variant unknown
        conteggioNegativo,  // a cell count below 0
        oltreLimite,        // a count, node or cell number beyond 32767
        memoria,            // the arrays cannot be allocated
    };
    explicit ErroreDimensioni(Motivo motivo);
    Motivo motivo() const { return motivo_; }
    // Italian message for the user.
    static const char* messaggio(Motivo motivo);

private:
    Motivo motivo_;
};

class clsEF {
public:
    static constexpr double Rsi = 0.13;                // m²K/W, internal surface resistance
    static constexpr double Rse = 0.04;                // m²K/W, external surface resistance
    static constexpr double TiIniziale = 20.0;         // °C
    static constexpr double TeIniziale = -5.0;         // °C
    static constexpr double TaIniziale = 10.0;         // °C
    static constexpr double URIniziale = 0.65;         // fraction
    static constexpr double URcriticaSuperficie = 0.8; // fraction, surface humidity limit

    clsEF();

    // Cancel flag: 1 asks a running solve to stop. Also set to 1 by a calculation that
    // cannot complete, so a caller that tests only this flag stays as after a cancel.
    std::uint8_t annulla = 0;

    // Progress of a solve [%], 0 … just under 100, after every element of the factor.
    std::function<void(float percentuale)> avanzamento;
    // Called after every step of a solve: the program decides how often to really yield.
    std::function<void()> cedi;

    double Ta() const { return Ta_; } // °C, unheated space
    void setTa(double v) { Ta_ = v; }
    double Te() const { return Te_; } // °C, outside air
    void setTe(double v) { Te_ = v; }
    double Ti() const { return Ti_; } // °C, room air
    void setTi(double v) { Ti_ = v; }
    // The airs that the surfaces of the last assembly face, °C: Ti, Te and,
    // with an unheated space, Ta.
    std::vector<double> arie() const;
    double UR() const { return UR_; } // fraction, room relative humidity
    void setUR(double v);             // also runs calcTsiMin

    // TsiMin from Ti and UR; TsiProg from the last completed calculation.
    void calcTsiMin();
    double TsiMin() const { return TsiMin_; } // °C, lowest admissible surface temperature
    // °C, the coldest node of the room-side surfaces of the last completed calculation
    double TsiProg() const { return TsiProg_; }

    // Sizes the grid of a category and variant from the model's cell counts and clears every
    // array; the flows and the surface temperatures stay until recomputed. The engine keeps the
    // category and variant until the next sizing. Throws ErroreDimensioni before changing anything
    // when the grid cannot be made.
    void ridimensiona(int categoria, int variante, int nx1, int nx2, int nx3, int nx4, int my1,
                      int my2, int my3, int my4);

    // Column widths 1 … nc, row heights 1 … nr [m], cell conductivities 1 … cells [W/mK];
    // index 0 exists and is unused. std::out_of_range outside the arrays.
    double& DeltaX(int i) { return DeltaX_.at(indice(i)); }
    double DeltaX(int i) const { return DeltaX_.at(indice(i)); }
    double& DeltaY(int i) { return DeltaY_.at(indice(i)); }
    double DeltaY(int i) const { return DeltaY_.at(indice(i)); }
    double& lambda(int i) { return lambda_.at(indice(i)); }
    double lambda(int i) const { return lambda_.at(indice(i)); }

    // Geometry writers: each builds its category's description, assembles and solves it.
    // The engine must have been sized for that category.
    EsitoCalcolo scriviMatP();
    EsitoCalcolo scriviMatC();
    EsitoCalcolo scriviMatR();
    EsitoCalcolo scriviMatB();
    EsitoCalcolo scriviMatF();
    EsitoCalcolo scriviMatGF();
    EsitoCalcolo scriviMatW();
    EsitoCalcolo scriviMatSF();

    // Temperature of cell (i, j) [°C]: the mean of its corners; 0 outside the blocks.
    double T(int i, int j) const;
    // Flows, transmittances and flux field from the node temperatures.
    void calcFlusso();

    double Qe() const { return Qe_; }       // W/m, leaving to the outside
    double QePar() const { return QePar_; } // W/m, through the wall's external faces
    double QeSol() const { return QeSol_; } // W/m
    // W/mK, on external dimensions; NaN when the last evaluation could not compute it
    // (equal Ti and Te)
    double PsiE() const { return PsiE_; }
    double Qi() const { return Qi_; }       // W/m, entering from the room
    double QiPar() const { return QiPar_; } // W/m
    double QiSol() const { return QiSol_; } // W/m
    double PsiI() const { return PsiI_; }   // W/mK, on internal dimensions; NaN as PsiE

    double U() const { return U_; } // W/m²K, wall section
    void setU(double v) { U_ = v; }
    double Ut() const { return Ut_; } // W/m²K, unheated space to outside
    void setUt(double v) { Ut_ = v; }
    // W/m²K, roof slab, frame or floor, with the surface resistances of the model's surfaces
    double Usol() const { return Usol_; }
    void setUsol(double v) { Usol_ = v; }

    // Heat-flux density of cell (row, column) [W/m²]; std::out_of_range outside 0 … nr, 0 … nc.
    double Qx(int i, int j) const { return campo(Qx_, i, j); }
    double Qy(int i, int j) const { return campo(Qy_, i, j); }
    double Q(int i, int j) const { return campo(Q_, i, j); }

    double hi() const { return hi_; } // W/m²K
    double he() const { return he_; } // W/m²K

    std::int16_t M() const { return bande_.M; }
    std::int16_t M1() const { return bande_.M1; }
    std::int16_t M2() const { return bande_.M2; }
    std::int16_t N() const { return bande_.N; }
    std::int16_t N1() const { return bande_.N1; }
    std::int16_t N2() const { return bande_.N2; }
    std::int16_t N3() const { return bande_.N3; }

    // --- beyond the classic members ---

    // Category and variant of the last sizing (-1 and 0 before any).
    int categoria() const { return categoria_; }
    int variante() const { return variante_; }
    bool dimensionato() const { return categoria_ >= 0; }
    // True while a writer assembles, solves and evaluates: sizing the engine or starting
    // another calculation from a yield meanwhile is refused with std::logic_error.
    bool inCalcolo() const { return inCalcolo_; }
    const Bande& bande() const { return bande_; }
    const Griglia& griglia() const { return griglia_; }
    // How the last calculation ended.
    EsitoCalcolo esito() const { return esito_; }
    // Whether the arrays hold a completed calculation on the present grid (false after a
    // sizing, a cancel or a failure, while the flows of an earlier one may remain).
    bool calcolato() const { return calcolato_; }

    // The assembled system, then the factor and the node temperatures (read only).
    double matCond(int p, int q) const { return matCond_(p, q); }
    double tempNodi(int p) const { return tempNodi_.at(static_cast<std::size_t>(p)); }
    const MatriceProfilo& matriceConduttanza() const { return matCond_; }
    const std::vector<double>& vettoreNodi() const { return tempNodi_; }

    // Blocks and evaluation data of the sized category; the writers add the surfaces.
    geometriaPonte descrizioneBase() const;
    // Fills matCond and tempNodi from a description. Refuses (false, nothing written) a
    // description that does not fit the sized grid or a cell without a positive size.
    bool assemblaPonte(const geometriaPonte& g);

    // Where the listing of a floor over an unheated space goes, and its decimal separator.
    std::filesystem::path cartellaListing;
    char separatoreDecimale = '.';

private:
    static std::size_t indice(int i) { return static_cast<std::size_t>(i < 0 ? -1 : i); }
    double campo(const std::vector<double>& a, int i, int j) const;
    double temperatura(int riga, int colonna) const;
    bool descrizioneValida(const geometriaPonte& g) const;
    std::vector<int> nodiSuperficiStanza(const std::vector<Superficie>& superfici) const;
    // Assembles, solves and evaluates; refuses a writer called on a grid of another category.
    EsitoCalcolo calcolaPonte(bool categoriaGiusta, const geometriaPonte& g);
    EsitoCalcolo concludi(EsitoCalcolo esito);
    EsitoCalcolo risolvi();
    void calcolaFlussi(const DatiValutazione& d);
    void calcolaCampoFlusso();
    void scriviRis() const;

    int categoria_ = -1;
    int variante_ = 0;
    Bande bande_;
    Griglia griglia_;
    EsitoCalcolo esito_ = EsitoCalcolo::completato;
    bool calcolato_ = false;
    bool inCalcolo_ = false;

    std::vector<double> DeltaX_, DeltaY_, lambda_; // m, m, W/mK
    std::vector<double> tempNodi_;                 // W/m loads, then °C
    MatriceProfilo matCond_;                       // W/mK
    std::vector<double> Q_, Qx_, Qy_;              // W/m², (nr + 1) × (nc + 1)
    std::vector<int> nodiStanza_;                  // nodes of the surface check, ascending

    double Ti_ = TiIniziale, Te_ = TeIniziale, Ta_ = TaIniziale; // °C
    bool conNonRiscaldato_ = false;    // the last assembly had surfaces on the unheated space
    double UR_ = URIniziale;           // fraction
    double TsiMin_ = 0, TsiProg_ = 0;  // °C
    double U_ = 0, Usol_ = 0, Ut_ = 0; // W/m²K
    double Qi_ = 0, Qe_ = 0, QiPar_ = 0, QiSol_ = 0, QePar_ = 0, QeSol_ = 0; // W/m
    double PsiI_ = 0, PsiE_ = 0;                                             // W/mK
    double hi_ = 1.0 / Rsi, he_ = 1.0 / Rse;                                 // W/m²K
};
