#pragma once
// Symmetric matrix stored by its envelope: row i holds the columns primaColonna(i) … i.
// Everything left of a row's first column is an exact zero and is not stored. With every
// first column 0 it is the plain dense lower triangle.

#include <cstddef>
#include <vector>

class MatriceProfilo {
public:
    MatriceProfilo() = default;
    // Zero matrix with the given first column of each row (primeColonne[i] <= i).
    explicit MatriceProfilo(std::vector<int> primeColonne);
    // Zero dense matrix of order n.
    static MatriceProfilo densa(int n);
    // The same values, stored densely.
    MatriceProfilo comeDensa() const;

    int ordine() const { return static_cast<int>(primeColonne_.size()); }
    int primaColonna(int i) const { return primeColonne_[static_cast<std::size_t>(i)]; }
    std::size_t elementi() const { return valori_.size(); }

    // Element (p, q) = (q, p); 0 outside the envelope.
    double operator()(int p, int q) const;
    bool nellInviluppo(int p, int q) const;
    // Element (i, k) with k <= i inside the envelope, by reference.
    double& inferiore(int i, int k) {
        return valori_[inizio_[static_cast<std::size_t>(i)] +
                       static_cast<std::size_t>(k - primaColonna(i))];
    }
    double inferiore(int i, int k) const {
        return valori_[inizio_[static_cast<std::size_t>(i)] +
                       static_cast<std::size_t>(k - primaColonna(i))];
    }
    // Start of row i's stored part (column primaColonna(i)).
    double* riga(int i) { return valori_.data() + inizio_[static_cast<std::size_t>(i)]; }
    const double* riga(int i) const {
        return valori_.data() + inizio_[static_cast<std::size_t>(i)];
    }
    // Adds v to (p, q), and so to (q, p); (p, q) must lie in the envelope.
    void aggiungi(int p, int q, double v);

private:
    std::vector<int> primeColonne_;
    std::vector<std::size_t> inizio_;
    std::vector<double> valori_;
};
