#include "engine/risolvi.h"

#include <algorithm>
#include <cmath>

const char* messaggioEsito(EsitoCalcolo esito) {
    switch (esito) {
    case EsitoCalcolo::completato:
        return "";
    case EsitoCalcolo::annullato:
        return "Calcolo annullato.";
    case EsitoCalcolo::nonRisolvibile:
        return "Il sistema non può essere risolto: controllare che ogni strato abbia "
               "conduttività e spessore positivi.";
    case EsitoCalcolo::geometriaNonValida:
        return "La geometria del ponte termico non è valida: controllare gli spessori degli "
               "strati.";
    }
    return "";
}

namespace {

// Progress, yield and cancel of one step.
class Passi {
public:
    Passi(const ControlloCalcolo& c, int n)
        : c_(c), denominatore_(static_cast<double>(n) * n - n - 1) {}

    // After an element (i, j) of the factor: true when the solve must stop.
    bool elemento(int i, int j) {
        if (c_.avanzamento && *c_.avanzamento) {
            const double p = 100.0 * (static_cast<double>(i) * i - i + 2.0 * j) / denominatore_;
            (*c_.avanzamento)(static_cast<float>(p));
        }
        return passo();
    }
    // After a node of a substitution.
    bool passo() {
        if (c_.annulla && *c_.annulla == 1) return true;
        if (c_.cedi && *c_.cedi) (*c_.cedi)();
        return false;
    }

private:
    const ControlloCalcolo& c_;
    double denominatore_;
};

// Σ a[k]·b[k] for k = 0 … n−1, from the lowest k upward.
double prodotto(const double* a, const double* b, int n) {
    double s = 0.0;
    for (int k = 0; k < n; ++k)
        s += a[k] * b[k];
    return s;
}

// Last row whose envelope reaches each column: the rows the back substitution reads.
std::vector<int> ultimeRighe(const MatriceProfilo& A) {
    const int n = A.ordine();
    std::vector<int> ultima(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        ultima[static_cast<std::size_t>(j)] = j;
    for (int j = 0; j < n; ++j) {
        int& u = ultima[static_cast<std::size_t>(A.primaColonna(j))];
        u = std::max(u, j);
    }
    for (int k = 1; k < n; ++k)
        ultima[static_cast<std::size_t>(k)] =
            std::max(ultima[static_cast<std::size_t>(k)], ultima[static_cast<std::size_t>(k - 1)]);
    return ultima;
}

} // namespace

// The sums start at the first column of the envelope: in a dense factor every earlier
// term is a product with an exact zero, which leaves the running sum unchanged.
EsitoCalcolo risolviCholesky(MatriceProfilo& A, std::vector<double>& x,
                             const ControlloCalcolo& controllo) {
    const int n = A.ordine();
    Passi passi(controllo, n);

    for (int i = 0; i < n; ++i) {
        const int fi = A.primaColonna(i);
        double* Li = A.riga(i); // Li[k − fi] = L(i, k)
        for (int j = fi; j < i; ++j) {
            const int fj = A.primaColonna(j);
            const double* Lj = A.riga(j);
            const int k0 = std::max(fi, fj);
            const double s = prodotto(Li + (k0 - fi), Lj + (k0 - fj), j - k0);
            Li[j - fi] = (Li[j - fi] - s) / Lj[j - fj];
            if (passi.elemento(i, j)) return EsitoCalcolo::annullato;
        }
        const double d = Li[i - fi] - prodotto(Li, Li, i - fi);
        if (!(d > 0.0) || !std::isfinite(d)) return EsitoCalcolo::nonRisolvibile;
        Li[i - fi] = std::sqrt(d);
    }

    for (int i = 0; i < n; ++i) { // L·y = b
        const int fi = A.primaColonna(i);
        const double* Li = A.riga(i);
        const double s = prodotto(Li, x.data() + fi, i - fi);
        x[static_cast<std::size_t>(i)] = (x[static_cast<std::size_t>(i)] - s) / Li[i - fi];
        if (passi.passo()) return EsitoCalcolo::annullato;
    }

    const std::vector<int> ultima = ultimeRighe(A);
    for (int i = n - 1; i >= 0; --i) { // Lᵀ·θ = y
        double s = 0.0;
        for (int j = i + 1; j <= ultima[static_cast<std::size_t>(i)]; ++j)
            if (A.primaColonna(j) <= i) s += A.inferiore(j, i) * x[static_cast<std::size_t>(j)];
        x[static_cast<std::size_t>(i)] = (x[static_cast<std::size_t>(i)] - s) / A.inferiore(i, i);
        if (passi.passo()) return EsitoCalcolo::annullato;
    }

    const bool finiti =
        std::all_of(x.begin(), x.begin() + n, [](double v) { return std::isfinite(v); });
    return finiti ? EsitoCalcolo::completato : EsitoCalcolo::nonRisolvibile;
}
