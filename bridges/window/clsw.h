#pragma once
// The window-frame junction: a plan section through an external wall that
// ends at a window opening, with the frame standing in the opening against
// the wall's end face (the reveal). The wall runs 1 m from an adiabatic cut
// to the opening; the frame is a square block as deep as it is thick.
// Across the wall the layers lie muroEst (outer face) | isolante | muroInt.

#include "bridges/elencocategorie.h"
#include "core/clsmat.h"
#include "core/clsponte.h"
#include "core/controlli.h"
#include "core/mediaparete.h"

#include <array>
#include <cstdint>
#include <initializer_list>

class clsW : public PonteDi<clsW> {
public:
    explicit clsW(int variante) : PonteDi(categoria::W, variante) {}

    // The six wall build-ups of the catalogue.
    enum class Parete {
        isolataFuori,  // 1, 7, 13, 18: masonry with external insulation
        divisa,        // 2, 8, 14: one masonry split by insulation, closed over l at the reveal
        isolataDentro, // 3, 6, 9, 12, 15: masonry with internal insulation
        leggera,       // 4, 10, 16: light structure
        cassaVuota,    // 5, 11, 17: cavity wall
    };
    // Where the frame stands: 1-6 flush outside, 7-12 centred, 13-18 flush
    // inside (15: flush with the masonry's inner face, the insulation further in).
    enum class Posizione { filoEsterno, centrato, filoInterno };

    static Parete parete(int variante);
    static Posizione posizione(int variante);
    // Variants whose insulation turns along the reveal (6, 12 room side; 18 outer side).
    static bool risvoltoInterno(int variante) { return variante == 6 || variante == 12; }
    static bool risvoltoEsterno(int variante) { return variante == 18; }

    static constexpr int nDivBase = 15;              // cells across the wall
    static constexpr int righeParete = 2 * nDivBase; // rows along the 1 m of wall
    static constexpr int righeTelaio = 8; // rows of the frame block, nDiv/2 rounded to even
    static constexpr double lunghezzaParete = 1.0; // m, the wall from the cut to the opening
    // m: a part of a layer shorter than this is absent, and a frame face this
    // close to a layer boundary lies on it.
    static constexpr double tolleranza = controlli::tolleranzaSpessori;

    clsMat telaio;   // the frame; alt = its outer face's distance from the wall's outer face
    clsMat muroEst;  // outer wall layer
    clsMat muroInt;  // inner wall layer
    clsMat isolante; // insulation or light structure; alt = l in variants 2, 8, 14

    void calcU() override;
    void consegnaU() override;
    // The report's layer rows: the frame first, then the wall by build-up
    // (the split masonry twice, with si and se).
    std::vector<relazione::RigaStrato> righeRelazione() const override;
    double U() const { return U_; }                     // W/m²K, wall section
    double Utel() const { return Utel_; }               // W/m²K, frame section
    double spessParete() const { return spessParete_; } // m, set by calcU
    // Mean U of the wall over a length L (m), from the solved engine: the
    // modelled metre's flow through the wall (not the frame's) and the plain
    // wall for the rest, on the same length inside and out.
    MediaU mediaU(double L) const;

    // Cell counts and sizes across the wall and the frame's offset.
    void calcDelta();
    std::int16_t nDiv() const { return nDiv_; }
    // 1-6: which layers the frame spans (set by calcDelta).
    int posTelaio() const { return posTelaio_; }

    // One run of equal columns across the wall, outer face first.
    struct Corsa {
        std::int16_t n = 0;   // columns
        double larghezza = 0; // m, each
        const clsMat* strato; // the wall layer of its cells
    };
    // The five runs of the present position, and how many of them lie before
    // the frame (band N) and under it (band N1); the rest are band N2.
    struct Colonne {
        std::array<Corsa, 5> corse;
        int prima = 0, sotto = 0;
        std::int16_t conta(int da, int quante) const;
    };
    Colonne colonne() const;

    // Sizes elFin and sets every row, column and cell conductivity; false
    // (elFin untouched) when the layers give no grid (no wall, no frame).
    bool preparaGriglia();
    EsitoCalcolo calcTemp() override;

private:
    std::int16_t celle(double x) const; // cells of a part x of the wall
    std::int16_t resto(std::initializer_list<std::int16_t> conteggi) const;
    // Count and width of a part of a layer (the second part: nx1, DeltaX1);
    // a part no longer than the tolerance is absent and takes no cells.
    static void dividi(clsMat& m, bool seconda, double parte, std::int16_t n);
    void posizionaTelaio();
    void posaRighe();
    void posaConduttivita(const Colonne& c);

    double spessParete_ = 0;  // m
    double U_ = 0, Utel_ = 0; // W/m²K
    std::int16_t nDiv_ = 0;
    int posTelaio_ = 0;
};
