#include "grigliaangolo.h"

#include "bridges/elencocategorie.h"

#include <cmath>

namespace {

constexpr int nDiv = 10;                    // base cell count across the wall
constexpr int celleGamba = 2 * nDiv;        // graded cells along each leg
constexpr double rapportoCelle = 4.0 / 2.0; // largest leg cell = (1 + 4) × smallest

// Cells of a leaf: its share of ten, halves to the even count, at least one.
int celleStrato(double spess, double totale) {
    if (!(spess > 0)) return 0;
    const int n = static_cast<int>(std::nearbyint(nDiv * spess / totale));
    return n < 1 ? 1 : n;
}

} // namespace

double uParete(const clsEF& ef, const StratiAngolo& s) {
    double R = 1 / ef.hi() + 1 / ef.he();
    for (const Strato& st : {s.muroEst, s.muroInt, s.isolante})
        if (st.lambda > 0) R += st.spess / st.lambda;
    return 1 / R;
}

void preparaAngolo(clsEF& ef, int variante, const StratiAngolo& s) {
    const double totale = s.muroEst.spess + s.isolante.spess + s.muroInt.spess;
    const int nInt = celleStrato(s.muroInt.spess, totale);
    const int nEst = celleStrato(s.muroEst.spess, totale);
    int nIso = 0;
    if (s.isolante.spess > 0) nIso = std::max(1, nDiv - nEst - nInt);

    ef.ridimensiona(categoria::C, variante, nEst, nIso, nInt, celleGamba, 0, 0, 0, 0);
    const int N = ef.N();
    for (int i = 1; i <= N; ++i)
        ef.DeltaY(i) = i <= nEst          ? s.muroEst.spess / nEst
                       : i <= nEst + nIso ? s.isolante.spess / nIso
                                          : s.muroInt.spess / nInt;
    const double d0 = 1.0 / ((rapportoCelle + 1) * celleGamba); // m, 1/60
    for (int k = 0; k < celleGamba; ++k)
        ef.DeltaY(N + 1 + k) = d0 + k * (4 * d0 / (celleGamba - 1));
    for (int i = 1; i <= N + celleGamba; ++i)
        ef.DeltaX(i) = ef.DeltaY(i);

    // Each layer is an L-shaped strip: the band of the smaller of row and column.
    auto strato = [&](int k) {
        return k <= nEst          ? s.muroEst.lambda
               : k <= nEst + nIso ? s.isolante.lambda
                                  : s.muroInt.lambda;
    };
    const int larghezza = N + celleGamba;
    for (int i = 1; i <= larghezza; ++i)
        for (int j = 1; j <= (i <= N ? larghezza : N); ++j) {
            const int cella =
                i <= N ? (i - 1) * larghezza + j : N * larghezza + (i - N - 1) * N + j;
            ef.lambda(cella) = strato(std::min(i, j));
        }
}
