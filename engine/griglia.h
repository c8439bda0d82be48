#pragma once
// Grid layout and numbering: which blocks a category's grid is made of, and the node and
// cell numbers that everything writing into the engine or reading from it shares.

#include "engine/geometria.h"

#include <array>
#include <cstdint>
#include <vector>

// Number of catalogue variants of a category (0 for an unknown category); defined with the
// category list.
int variantiCategoria(int categoria);

// Largest count, node number or cell number the program handles (16-bit signed).
inline constexpr long long limiteConteggi = 32767;

// Band counts of a category and variant from the eight cell counts of its model
// (four along the columns, four along the rows). `M` of the corner keeps `Mprecedente`.
// Computed wide: the caller checks the range.
struct BandeLarghe {
    long long N = 0, N1 = 0, N2 = 0, N3 = 0, M = 0, M1 = 0, M2 = 0;
};
BandeLarghe bandeCategoria(int categoria, int variante, const std::array<long long, 8>& conteggi,
                           long long Mprecedente);

// Blocks of a category's grid in numbering order, and its extents.
std::vector<Blocco> blocchiCategoria(int categoria, int variante, const Bande& b);
int colonneCategoria(int categoria, int variante, const Bande& b);
int righeCategoria(int categoria, int variante, const Bande& b);

// Numbering of one grid: node (i, j) and cell (i, j) as the blocks give them.
class Griglia {
public:
    Griglia() = default;
    Griglia(std::vector<Blocco> blocchi, int righe, int colonne);

    const std::vector<Blocco>& blocchi() const { return blocchi_; }
    int nodi() const { return nodi_; }
    int celle() const { return celle_; }
    int righe() const { return righe_; }     // cell rows nr
    int colonne() const { return colonne_; } // cell columns nc

    // Node number of node (i, j), or -1 when no block stores it.
    int nodo(int i, int j) const;
    // Cell number (from 1) of cell (i, j), or 0 when no block holds it.
    int cella(int i, int j) const;
    bool esisteCella(int i, int j) const { return cella(i, j) > 0; }

    // Lowest node number coupled with each node (its own number when none is lower):
    // the envelope of the conductance matrix.
    std::vector<int> inviluppo() const;

    // False when the blocks do not
    // form a consistent numbering (a node row stored twice, a cell corner without a number).
    bool coerente() const { return coerente_; }

private:
    struct Riga {
        int primo = -1; // number of the row's first entry, -1 when no block has the row
        int offset = 0;
        int larghezza = 0;
    };
    std::vector<Blocco> blocchi_;
    std::vector<Riga> righeNodi_;  // by node row 0 … nr
    std::vector<Riga> righeCelle_; // by cell row 0 … nr (0 unused)
    int nodi_ = 0, celle_ = 0, righe_ = 0, colonne_ = 0;
    bool coerente_ = true;
};
