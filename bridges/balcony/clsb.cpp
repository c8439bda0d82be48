#include "bridges/balcony/clsb.h"

#include <array>

namespace {
constexpr int righeMezzoSolaio = 5; // equal rows of the half slab: half the base count
} // namespace

void clsB::calcU() {
    spessParete_ = strati::spessore({&isolante, &muroEst, &muroInt});
    const double U =
        strati::trasmittanza({&muroEst, &muroInt, &isolante}, 1 / elFin.hi(), 1 / elFin.he());
    if (U > 0) U_ = U;
}

void clsB::consegnaU() {
    elFin.setU(U_);
}

void clsB::calcDelta() {
    nDiv_ = nDivBase;
    solaio.nX = 0;
    // The two leaves take their share of the ten cells; the insulation the rest.
    strati::celleParete(muroEst, isolante, muroInt, spessParete_, nDiv_, &clsMat::nX,
                        &clsMat::DeltaX);
    // The projection is not graded; a depth that is not positive models none.
    if (solaio.alt > 0) {
        solaio.nX = celleSbalzo;
        solaio.DeltaX = solaio.alt / solaio.nX;
    }
    solaio.nY = righeMezzoSolaio;
    solaio.DeltaY = solaio.spess() / solaio.nY;
}

std::vector<relazione::RigaStrato> clsB::righeRelazione() const {
    using relazione::rigaStrato;
    std::vector<relazione::RigaStrato> righe{relazione::rigaStratoDimezzato("1 - Solaio", solaio)};
    // Each masonry row is the leaf the input form fills from that box.
    switch (variante()) {
    case 1:
        righe.insert(righe.end(), {rigaStrato("2 - Muratura", muroInt),
                                   rigaStrato("3 - Isolante parete ", isolante)});
        break;
    case 2:
        righe.insert(righe.end(), {rigaStrato("2 - Muratura interna", muroInt),
                                   rigaStrato("3 - Isolante parete ", isolante),
                                   rigaStrato("4 - Muratura esterna", muroEst)});
        break;
    case 3:
        righe.insert(righe.end(), {rigaStrato("2 - Muratura", muroEst),
                                   rigaStrato("3 - Isolante parete ", isolante)});
        break;
    case 4:
        righe.push_back(rigaStrato("2 - Struttura leggera", isolante));
        break;
    default:
        break;
    }
    return righe;
}

MediaU clsB::mediaU(double L) const {
    // The flows cover the wall modelled above the slab and its mirror below.
    double muro = 0, mezzoSolaio = 0; // m
    for (int i = 1; i <= elFin.M(); ++i)
        muro += elFin.DeltaY(i);
    for (int i = elFin.M() + 1; i <= elFin.M() + elFin.M1(); ++i)
        mezzoSolaio += elFin.DeltaY(i);
    return mediaParete(elFin, L, 2 * muro, L + 2 * mezzoSolaio);
}

double clsB::profonditaModellata() const {
    return solaio.alt > 0 ? solaio.alt : 0;
}

EsitoCalcolo clsB::calcTemp() {
    preparaGriglia();
    return elFin.scriviMatB();
}

void clsB::preparaGriglia() {
    calcDelta();
    elFin.ridimensiona(categoria(), variante(), muroEst.nX, isolante.nX, muroInt.nX, solaio.nX,
                       celleGraduate, solaio.nY, 0, celleGraduate);
    const int N = elFin.N(), N1 = elFin.N1(), N2 = elFin.N2(), M = elFin.M(), M1 = elFin.M1();
    // Columns from the balcony tip: the projection, the wall from its outer
    // face, the inner floor graded from the wall to its cut 1 m away.
    int j = 1;
    for (int k = 0; k < N1; ++k)
        elFin.DeltaX(j++) = solaio.DeltaX;
    const std::array<const clsMat*, 3> bande{&muroEst, &isolante, &muroInt};
    std::vector<double> lambdaColonna(std::size_t(N + 1)); // wall column 1..N
    for (const clsMat* m : bande)
        for (int c = 0; c < m->nX; ++c) {
            lambdaColonna[std::size_t(j - N1)] = m->lambda();
            elFin.DeltaX(j++) = m->DeltaX;
        }
    for (int k = 0; k < N2; ++k)
        elFin.DeltaX(j++) = strati::misuraGraduata(k, N2);
    // Rows from the wall's top cut down, finest next to the slab; then the half slab.
    for (int i = 1; i <= M; ++i)
        elFin.DeltaY(i) = strati::misuraGraduata(M - i, M);
    for (int i = M + 1; i <= M + M1; ++i)
        elFin.DeltaY(i) = solaio.DeltaY;
    // Every wall row has the layers' sequence; the slab is one material throughout.
    const Griglia& g = elFin.griglia();
    for (int i = 1; i <= M; ++i)
        for (int c = 1; c <= N; ++c)
            elFin.lambda(g.cella(i, N1 + c)) = lambdaColonna[std::size_t(c)];
    for (int i = M + 1; i <= M + M1; ++i)
        for (int c = 1; c <= N1 + N + N2; ++c)
            elFin.lambda(g.cella(i, c)) = solaio.lambda();
}
