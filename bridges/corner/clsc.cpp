#include "bridges/corner/clsc.h"

#include <array>

void clsC::calcU() {
    spessParete_ = strati::spessore({&isolante, &muroEst, &muroInt});
    const double U =
        strati::trasmittanza({&muroEst, &muroInt, &isolante}, 1 / elFin.hi(), 1 / elFin.he());
    if (U > 0) U_ = U;
}

void clsC::consegnaU() {
    elFin.setU(U_);
}

double clsC::spessoreGriglia() const {
    double t = 0; // m
    for (int k = 1; k <= elFin.N(); ++k)
        t += elFin.DeltaY(k);
    return t;
}

double clsC::lunghezzaStanza() const {
    return stanzaFuori() ? lunghezzaMuro + 2 * spessoreGriglia() : lunghezzaMuro;
}

MediaU clsC::mediaU(double L) const {
    const double t = spessoreGriglia();
    return mediaParete(elFin, L, lunghezzaStanza(), stanzaFuori() ? L - 2 * t : L + 2 * t);
}

void clsC::calcDelta() {
    nDiv_ = nDivBase;
    // The two leaves take their share of the ten cells; the insulation the rest.
    strati::celleParete(muroEst, isolante, muroInt, spessParete_, nDiv_, &clsMat::nY,
                        &clsMat::DeltaY);
}

std::vector<relazione::RigaStrato> clsC::righeRelazione() const {
    using relazione::rigaStrato;
    // The masonry of box 0 is the leaf the input form fills from it: the
    // re-entrant one in variants 1, 2, 6 and 7, the outer one in 3 and 5.
    // Each leaf is named by the air it faces: in variant 6 the room lies on
    // the outer perimeter.
    switch (variante()) {
    case 1:
        return {rigaStrato("1 - Muratura", muroInt), rigaStrato("2 - Isolante ", isolante)};
    case 5:
        return {rigaStrato("1 - Muratura", muroEst), rigaStrato("2 - Isolante ", isolante)};
    case 2:
        return {rigaStrato("1 - Muratura interna", muroInt), rigaStrato("2 - Isolante ", isolante),
                rigaStrato("3 - Muratura esterna", muroEst)};
    case 6:
        return {rigaStrato("1 - Muratura esterna", muroInt), rigaStrato("2 - Isolante ", isolante),
                rigaStrato("3 - Muratura interna", muroEst)};
    case 3:
        return {rigaStrato("1 - Muratura", muroEst), rigaStrato("2 - Isolante parete ", isolante)};
    case 7:
        return {rigaStrato("1 - Muratura", muroInt), rigaStrato("2 - Isolante parete ", isolante)};
    case 4:
    case 8:
        return {rigaStrato("1 - Struttura leggera", isolante)};
    default:
        return {};
    }
}

double clsC::misuraGamba(int k) {
    return strati::misuraGraduata(k, celleGamba, lunghezzaGamba, rapportoCelle);
}

EsitoCalcolo clsC::calcTemp() {
    preparaGriglia();
    return elFin.scriviMatC();
}

void clsC::preparaGriglia() {
    calcDelta();
    elFin.ridimensiona(categoria(), variante(), muroEst.nY, isolante.nY, muroInt.nY, celleGamba, 0,
                       0, 0, 0);
    const int N = elFin.N(), N1 = elFin.N1();
    // Bands across the thickness from the outer perimeter: muroEst, isolante, muroInt.
    const std::array<const clsMat*, 3> bande{&muroEst, &isolante, &muroInt};
    std::vector<const clsMat*> strato(std::size_t(N + N1 + 1), nullptr); // layer of each index 1..N
    int k = 1;
    for (const clsMat* m : bande)
        for (int c = 0; c < m->nY; ++c, ++k) {
            strato[std::size_t(k)] = m;
            elFin.DeltaY(k) = m->DeltaY;
        }
    for (int g = 0; g < N1; ++g)
        elFin.DeltaY(N + 1 + g) = misuraGamba(g);
    for (int i = 1; i <= N + N1; ++i)
        elFin.DeltaX(i) = elFin.DeltaY(i);
    // Each layer turns the corner: a cell takes the layer of the smaller of its row and column.
    int cella = 1;
    for (int i = 1; i <= N + N1; ++i) {
        const int colonne = i <= N ? N + N1 : N;
        for (int j = 1; j <= colonne; ++j, ++cella)
            elFin.lambda(cella) = strato[std::size_t(std::min(i, j))]->lambda();
    }
}
