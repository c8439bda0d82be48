#include "bridges/floor_internal_wall/mezzomodello.h"

#include "core/numeri.h"
#include "engine/griglia.h"

#include <algorithm>
#include <vector>

void MezzoModello::calcU() {
    spessParete_ = strati::spessore({&isolante, &muroEst, &muroInt});
    const double U =
        strati::trasmittanza({&muroEst, &muroInt, &isolante}, 1 / elFin.hi(), 1 / elFin.he());
    if (U > 0) U_ = U;
}

MediaU MezzoModello::mediaU(double L) const {
    // Outside, the wall runs on past the slab's whole thickness and the
    // insulation on the slab's faces (not the one in front of its edge):
    // the lengths PsiE takes away. Wall modelled on both sides.
    const double facce =
        disposizione().isoSolaio == Disposizione::IsoSolaio::righe ? isoSol.spess() : 0; // m
    return mediaParete(elFin, L, 2 * lunghezzaModellata, 2 * (solaio.spess() + facce) + L);
}

void MezzoModello::consegnaU() {
    elFin.setU(U_);
}

std::int16_t MezzoModello::celle(double s, double totale) const {
    return std::int16_t(std::max(1, modVeltrane::interoPari(nDiv_ * s / totale)));
}

void MezzoModello::calcDelta() {
    nDiv_ = nDivBase;
    for (clsMat* m : {&muroInt, &muroEst, &isolante, &solaio, &isoSol}) {
        m->nX = 0;
        m->nY = 0;
    }
    const Disposizione d = disposizione();
    calcDeltaParete(d);
    calcDeltaSolaio(d);
}

void MezzoModello::calcDeltaParete(const Disposizione& d) {
    // The form refuses a wall without thickness; without one there is nothing to share.
    if (!(spessParete_ > 0)) return;
    if (d.isoSolaio == Disposizione::IsoSolaio::colonne) {
        // The insulation in front of the slab edge takes the outer part of the outer leaf.
        if (isoSol.spess() > 0) {
            isoSol.nX = celle(isoSol.spess(), spessParete_);
            isoSol.DeltaX = isoSol.spess() / isoSol.nX;
        }
        const double resto = muroEst.spess() - isoSol.spess(); // m, refused unless positive
        muroEst.nX = celle(resto, spessParete_);
        muroEst.DeltaX = resto / muroEst.nX;
    } else if (muroEst.spess() > 0) {
        muroEst.nX = celle(muroEst.spess(), spessParete_);
        muroEst.DeltaX = muroEst.spess() / muroEst.nX;
    }
    if (muroInt.spess() > 0) {
        muroInt.nX = celle(muroInt.spess(), spessParete_);
        muroInt.DeltaX = muroInt.spess() / muroInt.nX;
    }
    // The insulation takes the rest of the ten cells (isoSol's columns are extra).
    if (isolante.spess() > 0) {
        isolante.nX = std::int16_t(std::max(1, nDiv_ - muroEst.nX - muroInt.nX));
        isolante.DeltaX = isolante.spess() / isolante.nX;
    }
}

void MezzoModello::calcDeltaSolaio(const Disposizione& d) {
    solaio.nY = std::int16_t(nDiv_);
    if (d.isoSolaio == Disposizione::IsoSolaio::righe) {
        // The slab and its insulation share the rows by thickness; the counts
        // need not add up to ten.
        const double totale = solaio.spess() + isoSol.spess(); // m
        if (totale > 0) {
            if (isoSol.spess() > 0) {
                isoSol.nY = celle(isoSol.spess(), totale);
                isoSol.DeltaY = isoSol.spess() / isoSol.nY;
            }
            solaio.nY = celle(solaio.spess(), totale);
        }
    }
    solaio.DeltaY = solaio.spess() / solaio.nY;
}

EsitoCalcolo MezzoModello::calcTemp() {
    preparaGriglia();
    return elFin.scriviMatF();
}

void MezzoModello::preparaGriglia() {
    calcDelta();
    const Disposizione d = disposizione();
    elFin.ridimensiona(categoria(), variante(), muroEst.nX, isolante.nX, muroInt.nX, celleGraduate,
                       celleGraduate, solaio.nY, isoSol.nX, isoSol.nY);
    const int N = elFin.N(), N1 = elFin.N1(), M = elFin.M(), M1 = elFin.M1();

    // Across the wall from the outer face: isoSol's columns (outer leaf in the
    // wall band), the outer leaf, the insulation, the inner leaf up to N.
    std::vector<const clsMat*> parete(std::size_t(N + 1), &muroInt); // wall layer of each column
    int j = 1;
    for (auto [strato, colonne, larghezza] : {std::tuple{&muroEst, isoSol.nX, isoSol.DeltaX},
                                              std::tuple{&muroEst, muroEst.nX, muroEst.DeltaX},
                                              std::tuple{&isolante, isolante.nX, isolante.DeltaX}})
        for (int c = 0; c < colonne && j <= N; ++c, ++j) {
            parete[std::size_t(j)] = strato;
            elFin.DeltaX(j) = larghezza;
        }
    for (; j <= N; ++j)
        elFin.DeltaX(j) = muroInt.DeltaX;
    for (int k = 0; k < N1; ++k)
        elFin.DeltaX(N + 1 + k) = strati::misuraGraduata(k, N1);

    // Rows: the wall strip finest next to the slab, then isoSol's rows, then the half slab.
    for (int k = 0; k < M; ++k)
        elFin.DeltaY(M - k) = strati::misuraGraduata(k, M);
    const int righeIso = d.isoSolaio == Disposizione::IsoSolaio::righe ? isoSol.nY : 0;
    for (int i = 1; i <= M1; ++i)
        elFin.DeltaY(M + i) = i <= righeIso ? isoSol.DeltaY : solaio.DeltaY;

    const Griglia& g = elFin.griglia();
    for (int i = 1; i <= M; ++i)
        for (int c = 1; c <= N; ++c)
            elFin.lambda(g.cella(i, c)) = parete[std::size_t(c)]->lambda();
    for (int i = 1; i <= M1; ++i)
        for (int c = 1; c <= N + N1; ++c) {
            const clsMat* m = &solaio;
            if (i <= righeIso)
                m = c <= N ? parete[std::size_t(c)] : &isoSol; // the insulation rows
            else if (c <= N)
                switch (d.attraverso) {
                case Disposizione::Attraverso::solaio:
                    if (d.isoSolaio == Disposizione::IsoSolaio::colonne && c <= isoSol.nX)
                        m = &isoSol;
                    break;
                case Disposizione::Attraverso::isolante:
                    if (parete[std::size_t(c)] == &isolante) m = &isolante;
                    break;
                case Disposizione::Attraverso::parete:
                    m = parete[std::size_t(c)];
                    break;
                }
            elFin.lambda(g.cella(M + i, c)) = m->lambda();
        }
}
