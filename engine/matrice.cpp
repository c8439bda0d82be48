/*
 * Implements the envelope matrix. The constructor lays out the rows one after another in a single
 * value array, the accessors fold (p, q) onto the lower triangle, and assembly through aggiungi
 * may only touch stored positions.
 */
#include "engine/matrice.h"

#include <cassert>
#include <utility>

MatriceProfilo::MatriceProfilo(std::vector<int> primeColonne)
    : primeColonne_(std::move(primeColonne)), inizio_(primeColonne_.size()) {
    std::size_t totale = 0;
    for (std::size_t i = 0; i < primeColonne_.size(); ++i) {
        // Example: first columns {0, 0, 1} give rows of 1, 2 and 2 values, starting at 0, 1 and 3,
        // for 5 values in all.
        assert(primeColonne_[i] >= 0 && primeColonne_[i] <= static_cast<int>(i));
        inizio_[i] = totale;
        totale += i - static_cast<std::size_t>(primeColonne_[i]) + 1;
    }
    valori_.assign(totale, 0.0);
}

MatriceProfilo MatriceProfilo::densa(int n) {
    return MatriceProfilo(std::vector<int>(static_cast<std::size_t>(n), 0));
}

MatriceProfilo MatriceProfilo::comeDensa() const {
    MatriceProfilo d = densa(ordine());
    for (int i = 0; i < ordine(); ++i)
        for (int k = primaColonna(i); k <= i; ++k)
            d.inferiore(i, k) = inferiore(i, k);
    return d;
}

bool MatriceProfilo::nellInviluppo(int p, int q) const {
    // The swap folds any element onto the lower triangle, so (p, q) and (q, p) are the same stored
    // value.
    if (p < q) std::swap(p, q);
    return q >= 0 && p < ordine() && q >= primaColonna(p);
}

double MatriceProfilo::operator()(int p, int q) const {
    if (p < q) std::swap(p, q);
    return nellInviluppo(p, q) ? inferiore(p, q) : 0.0;
}

void MatriceProfilo::aggiungi(int p, int q, double v) {
    if (p < q) std::swap(p, q);
    // The check holds only in builds where assert is active. Elsewhere an index outside the
    // envelope is not caught here.
    assert(nellInviluppo(p, q));
    inferiore(p, q) += v;
}
