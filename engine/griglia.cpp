#include "engine/griglia.h"

#include "bridges/elencocategorie.h"

#include <algorithm>
#include <numeric>

Tratto Tratto::lungoRiga(int riga, int daColonna, int aColonna) {
    return {static_cast<std::int16_t>(riga), static_cast<std::int16_t>(daColonna),
            static_cast<std::int16_t>(riga), static_cast<std::int16_t>(aColonna)};
}

Tratto Tratto::lungoColonna(int colonna, int daRiga, int aRiga) {
    return {static_cast<std::int16_t>(daRiga), static_cast<std::int16_t>(colonna),
            static_cast<std::int16_t>(aRiga), static_cast<std::int16_t>(colonna)};
}

BandeLarghe bandeCategoria(int c, int v, const std::array<long long, 8>& k, long long Mprecedente) {
    const auto [nx1, nx2, nx3, nx4, my1, my2, my3, my4] = k;
    BandeLarghe b;
    switch (c) {
    case categoria::R:
        b.N = nx1 + nx2 + nx3;
        b.N1 = nx4;
        b.N2 = v == 7 ? nx1 : b.N; // variant 7: the parapet stands on the outer leaf only
        b.M = my1;
        b.M1 = my2 + my3;
        b.M2 = my4;
        break;
    case categoria::B:
        b.N = nx1 + nx2 + nx3;
        b.N1 = nx4;
        b.N2 = my4;
        b.M = my1;
        b.M1 = my2;
        break;
    case categoria::C:
        b.N = nx1 + nx2 + nx3;
        b.N1 = nx4;
        b.M = Mprecedente; // the corner has no row bands of its own
        break;
    case categoria::IF:
        b.N = nx1 + nx2 + nx3 + (v == 5 || v == 7 ? my3 : 0);
        b.N1 = nx4;
        b.M = my1;
        b.M1 = my2 + (v == 6 || v == 8 ? my4 : 0);
        break;
    case categoria::IW:
        b.N = nx1 + nx2 + nx3;
        b.N1 = nx4;
        b.M = my1;
        b.M1 = my2;
        break;
    case categoria::P:
        b.N = nx1 + nx2 + nx3;
        b.M = my1 + my2 + my3 + my4;
        break;
    case categoria::W:
        b.N = nx1;
        b.N1 = nx2;
        b.N2 = nx3;
        b.M = my1;
        b.M1 = my2;
        break;
    case categoria::pavimento:
        if (v < categoria::primaVarianteNonRiscaldato) {
            b.N = nx4;
            b.N1 = nx1 + nx2 + nx3;
            b.N2 = nx4;
            b.M = my1 + my4;
            b.M1 = my2 + my3;
            b.M2 = my4;
            break;
        }
        if (v == 9 || v == 13) {
            b.N = nx2;
            b.N1 = nx3;
        } else if (v == 11 || v == 15) {
            b.N1 = nx1;
            b.N2 = nx2;
        } else {
            b.N1 = nx1 + nx2 + nx3;
        }
        b.N3 = nx4;
        b.M = my4;
        b.M1 = my1;
        b.M2 = my2 + my3;
        break;
    default:
        break;
    }
    return b;
}

namespace {

// Block storing node rows a … b and holding cell rows c … d.
Blocco blocco(int a, int b, int c, int d, int offset, int larghezza) {
    auto s = [](int x) { return static_cast<std::int16_t>(x); };
    return {s(a), s(b), s(c), s(d), s(offset), s(larghezza)};
}

} // namespace

std::vector<Blocco> blocchiCategoria(int c, int v, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, N3 = b.N3, M = b.M, M1 = b.M1, M2 = b.M2;
    switch (c) {
    case categoria::R:
        return {blocco(0, M - 1, 1, M, 0, N),                               // wall
                blocco(M, M + M1, M + 1, M + M1, 0, N + N1),                 // roof slab
                blocco(M + M1 + 1, M + M1 + M2, M + M1 + 1, M + M1 + M2, 0, N2)}; // parapet
    case categoria::B:
        return {blocco(0, M - 1, 1, M, N1, N),                   // wall
                blocco(M, M + M1, M + 1, M + M1, 0, N1 + N + N2)}; // slab
    case categoria::C:
        return {blocco(0, N, 1, N, 0, N + N1),                // corner square and first leg
                blocco(N + 1, N + N1, N + 1, N + N1, 0, N)};   // second leg
    case categoria::IF:
    case categoria::IW:
        return {blocco(0, M - 1, 1, M, 0, N), blocco(M, M + M1, M + 1, M + M1, 0, N + N1)};
    case categoria::P:
        return {blocco(0, M, 1, M, 0, N)};
    case categoria::W:
        return {blocco(0, M, 1, M, 0, N + N1 + N2),             // wall
                blocco(M + 1, M + M1, M + 1, M + M1, N, N1)};   // frame
    case categoria::pavimento:
        if (v < categoria::primaVarianteNonRiscaldato)
            return {blocco(0, M, 1, M, 0, N + N1 + N2),                          // ground
                    blocco(M + 1, M + M1, M + 1, M + M1, N, N1 + N2),            // floor slab
                    blocco(M + M1 + 1, M + M1 + M2, M + M1 + 1, M + M1 + M2, N, N1)}; // wall
        return {blocco(0, M - 1, 1, M, N, N1),                                  // lower wall
                blocco(M, M + M1 - 1, M + 1, M + M1, N, N1 + N2 + N3),          // under-slab band
                blocco(M + M1, M + M1 + M2, M + M1 + 1, M + M1 + M2, 0, N + N1 + N2 + N3),
                blocco(M + M1 + M2 + 1, 2 * M + M1 + M2, M + M1 + M2 + 1, 2 * M + M1 + M2, 0,
                       N + N1 + N2)}; // slab band, upper wall
    default:
        return {};
    }
}

int colonneCategoria(int c, int v, const Bande& b) {
    switch (c) {
    case categoria::R:
    case categoria::C:
    case categoria::IF:
    case categoria::IW:
        return b.N + b.N1;
    case categoria::P:
        return b.N;
    case categoria::B:
    case categoria::W:
        return b.N + b.N1 + b.N2;
    case categoria::pavimento:
        return b.N + b.N1 + b.N2 + (v < categoria::primaVarianteNonRiscaldato ? 0 : b.N3);
    default:
        return 0;
    }
}

int righeCategoria(int c, int v, const Bande& b) {
    switch (c) {
    case categoria::R:
        return b.M + b.M1 + b.M2;
    case categoria::C:
        return b.N + b.N1;
    case categoria::P:
        return b.M;
    case categoria::B:
    case categoria::IF:
    case categoria::IW:
    case categoria::W:
        return b.M + b.M1;
    case categoria::pavimento:
        return (v < categoria::primaVarianteNonRiscaldato ? 1 : 2) * b.M + b.M1 + b.M2;
    default:
        return 0;
    }
}

Griglia::Griglia(std::vector<Blocco> blocchi, int righe, int colonne)
    : blocchi_(std::move(blocchi)), righeNodi_(static_cast<std::size_t>(righe) + 1),
      righeCelle_(static_cast<std::size_t>(righe) + 1), righe_(righe), colonne_(colonne) {
    for (const Blocco& b : blocchi_) {
        if (b.offset < 0 || b.larghezza < 0 || b.offset + b.larghezza > colonne) coerente_ = false;
        for (int r = b.primaRigaNodi; r <= b.ultimaRigaNodi; ++r) {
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
            righeCelle_[static_cast<std::size_t>(r)] = {
                celle_ + (r - b.primaRigaCelle) * b.larghezza + 1, b.offset, b.larghezza};
        }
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
    if (r.primo < 0 || j < r.offset || j > r.offset + r.larghezza) return -1;
    return r.primo + j - r.offset;
}

int Griglia::cella(int i, int j) const {
    if (i < 1 || i > righe_) return 0;
    const Riga& r = righeCelle_[static_cast<std::size_t>(i)];
    if (r.primo < 0 || j <= r.offset || j > r.offset + r.larghezza) return 0;
    return r.primo + j - r.offset - 1;
}

std::vector<int> Griglia::inviluppo() const {
    std::vector<int> primo(static_cast<std::size_t>(nodi_));
    std::iota(primo.begin(), primo.end(), 0);
    for (int r = 1; r <= righe_; ++r) {
        const Riga& rc = righeCelle_[static_cast<std::size_t>(r)];
        if (rc.primo < 0) continue;
        for (int j = rc.offset + 1; j <= rc.offset + rc.larghezza; ++j) {
            const std::array<int, 4> angoli{nodo(r - 1, j - 1), nodo(r - 1, j), nodo(r, j - 1),
                                            nodo(r, j)};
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
