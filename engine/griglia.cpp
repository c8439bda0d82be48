/*
 * Builds the node and cell numbering of a grid from its blocks and answers lookups by row and
 * column. The constructor walks the blocks in order and gives each node row and cell row a
 * starting number and a column range, so the numbers run on from block to block. nodo and cella
 * then read those rows without scanning the blocks. inviluppo reads the finished numbering to
 * find, for each node, the lowest node it shares a cell with. The category helpers pass through to
 * the category's SchemaGriglia and return empty or zero results when the category is unknown.
 */
#include "engine/griglia.h"

#include "engine/schemagriglia.h"

#include <algorithm>
#include <numeric>

// The ends are stored as given, not reordered, so daColonna must not exceed aColonna for the run
// to have edges.
Tratto Tratto::lungoRiga(int riga, int daColonna, int aColonna) {
    return {static_cast<std::int16_t>(riga), static_cast<std::int16_t>(daColonna),
            static_cast<std::int16_t>(riga), static_cast<std::int16_t>(aColonna)};
}

Tratto Tratto::lungoColonna(int colonna, int daRiga, int aRiga) {
    return {static_cast<std::int16_t>(daRiga), static_cast<std::int16_t>(colonna),
            static_cast<std::int16_t>(aRiga), static_cast<std::int16_t>(colonna)};
}

// The grid steps of a category, read from its geometry; nothing for an unknown category.
BandeLarghe bandeCategoria(int c, int v, const std::array<long long, 8>& k, long long Mprecedente) {
    const SchemaGriglia* s = schemaCategoria(c, v);
    return s ? s->bande(v, k, Mprecedente) : BandeLarghe{};
}

// An unknown category gives no blocks and zero extents, and a Griglia built from those holds no
// nodes.
std::vector<Blocco> blocchiCategoria(int c, int v, const Bande& b) {
    const SchemaGriglia* s = schemaCategoria(c, v);
    return s ? s->blocchi(v, b) : std::vector<Blocco>{};
}

int colonneCategoria(int c, int v, const Bande& b) {
    const SchemaGriglia* s = schemaCategoria(c, v);
    return s ? s->colonne(v, b) : 0;
}

int righeCategoria(int c, int v, const Bande& b) {
    const SchemaGriglia* s = schemaCategoria(c, v);
    return s ? s->righe(v, b) : 0;
}

Griglia::Griglia(std::vector<Blocco> blocchi, int righe, int colonne)
    : blocchi_(std::move(blocchi)), righeNodi_(static_cast<std::size_t>(righe) + 1),
      righeCelle_(static_cast<std::size_t>(righe) + 1), righe_(righe), colonne_(colonne) {
    // Example: with offset 2 and larghezza 3 storing node rows 0 … 1, row 0 numbers nodes j = 2 …
    // 5 as 0 … 3 and row 1 numbers them as 4 … 7. Holding cell row 1, its cells j = 3 … 5 get the
    // numbers 1 … 3.
    for (const Blocco& b : blocchi_) {
        if (b.offset < 0 || b.larghezza < 0 || b.offset + b.larghezza > colonne) coerente_ = false;
        for (int r = b.primaRigaNodi; r <= b.ultimaRigaNodi; ++r) {
            // A row outside 0 … righe, or one that an earlier block already stored, marks the grid
            // inconsistent and keeps the first assignment.
            if (r < 0 || r > righe || righeNodi_[static_cast<std::size_t>(r)].primo >= 0) {
                coerente_ = false;
                continue;
            }
            righeNodi_[static_cast<std::size_t>(r)] = {
                nodi_ + (r - b.primaRigaNodi) * (b.larghezza + 1), b.offset, b.larghezza};
        }
        for (int r = b.primaRigaCelle; r <= b.ultimaRigaCelle; ++r) {
            if (r < 1 || r > righe || righeCelle_[static_cast<std::size_t>(r)].primo >= 0) {
                coerente_ = false;
                continue;
            }
            // The + 1 makes cell numbers start from 1, so 0 can mean "no cell" in cella.
            righeCelle_[static_cast<std::size_t>(r)] = {
                celle_ + (r - b.primaRigaCelle) * b.larghezza + 1, b.offset, b.larghezza};
        }
        // The counters advance by the whole block even when some of its rows were rejected above,
        // so the next block's numbers do not depend on those rows.
        nodi_ += std::max(0, b.righeNodi()) * (b.larghezza + 1);
        celle_ += std::max(0, b.righeCelle()) * b.larghezza;
    }
    // Every corner of every cell must be a numbered node.
    for (int r = 1; r <= righe && coerente_; ++r) {
        const Riga& rc = righeCelle_[static_cast<std::size_t>(r)];
        if (rc.primo < 0) continue;
        for (int j = rc.offset + 1; j <= rc.offset + rc.larghezza; ++j)
            if (nodo(r - 1, j - 1) < 0 || nodo(r - 1, j) < 0 || nodo(r, j - 1) < 0 ||
                nodo(r, j) < 0)
                coerente_ = false;
    }
}

int Griglia::nodo(int i, int j) const {
    if (i < 0 || i > righe_) return -1;
    const Riga& r = righeNodi_[static_cast<std::size_t>(i)];
    // A node is reported only inside its row's stored range offset … offset + larghezza.
    if (r.primo < 0 || j < r.offset || j > r.offset + r.larghezza) return -1;
    return r.primo + j - r.offset;
}

int Griglia::cella(int i, int j) const {
    if (i < 1 || i > righe_) return 0;
    const Riga& r = righeCelle_[static_cast<std::size_t>(i)];
    // Cell columns are offset + 1 … offset + larghezza, one fewer than the node columns of the
    // same width.
    if (r.primo < 0 || j <= r.offset || j > r.offset + r.larghezza) return 0;
    return r.primo + j - r.offset - 1;
}

std::vector<int> Griglia::inviluppo() const {
    // Each node starts at its own number, so every entry is at most its index, as MatriceProfilo's
    // first columns require.
    std::vector<int> primo(static_cast<std::size_t>(nodi_));
    std::iota(primo.begin(), primo.end(), 0);
    for (int r = 1; r <= righe_; ++r) {
        const Riga& rc = righeCelle_[static_cast<std::size_t>(r)];
        if (rc.primo < 0) continue;
        for (int j = rc.offset + 1; j <= rc.offset + rc.larghezza; ++j) {
            const std::array<int, 4> angoli{nodo(r - 1, j - 1), nodo(r - 1, j), nodo(r, j - 1),
                                            nodo(r, j)};
            // The four corners of a cell are all coupled, so each corner's entry is lowered to the
            // lowest corner number of any cell it touches.
            const int minimo = *std::min_element(angoli.begin(), angoli.end());
            for (int a : angoli) {
                if (a < 0) continue;
                int& p = primo[static_cast<std::size_t>(a)];
                p = std::min(p, minimo);
            }
        }
    }
    return primo;
}
