#include "bridges/roof/clsr.h"

#include "core/numeri.h"

#include <algorithm>

bool clsR::pareteLeggera() const {
    const int v = tipo();
    return v == 4 || v == 8 || v == 10 || v == 12;
}

bool clsR::conParapetto() const {
    const int v = tipo();
    return (v >= 5 && v <= 8) || v == 11 || v == 12;
}

bool clsR::conStriscia() const {
    return tipo() == 10 || tipo() == 12;
}

const clsMat* clsR::stratoParapetto() const {
    switch (tipo()) {
    case 5:
    case 6:
        return &muroInt;
    case 7:
        return &muroEst;
    case 8:
    case 11:
    case 12:
        return &matLegg;
    default:
        return nullptr;
    }
}

clsMat* clsR::stratoParapetto() {
    return const_cast<clsMat*>(std::as_const(*this).stratoParapetto());
}

double clsR::altezzaParapetto() const {
    const clsMat* p = stratoParapetto();
    return p ? p->alt : 0;
}

void clsR::calcU() {
    const double Rsi = 1 / elFin.hi(), Rse = 1 / elFin.he(); // m²K/W
    double U = 0;
    // The strip of 10 and 12 and the light parapet of 11 are not part of the wall's section.
    if (pareteLeggera()) {
        spessParete_ = matLegg.spess();
        U = strati::trasmittanza({&matLegg}, Rsi, Rse);
    } else {
        spessParete_ = strati::spessore({&isoPar, &muroEst, &muroInt});
        U = strati::trasmittanza({&muroEst, &muroInt, &isoPar}, Rsi, Rse);
    }
    if (U > 0) Upar_ = U;
    spessSolaio_ = strati::spessore({&isoSol, &solaio});
    const double Us = strati::trasmittanza({&solaio, &isoSol}, RsiCopertura, Rse);
    if (Us > 0) Usol_ = Us;
    const double UsModello = strati::trasmittanza({&solaio, &isoSol}, Rsi, Rse);
    if (UsModello > 0) UsolModello_ = UsModello;
}

clsR::Medie clsR::mediaU(double Lpar, double Lsol) const {
    const clsEF& ef = elFin;
    const double dT = ef.Ti() - ef.Te(); // K
    double parete = 0, copertura = 0;    // m, wall and roof thickness across the grid
    for (int j = 1; j <= ef.N(); ++j)
        parete += ef.DeltaX(j);
    for (int i = ef.M() + 1; i <= ef.M() + ef.M1(); ++i)
        copertura += ef.DeltaY(i);
    return {
        mediaElemento(dT, ef.QiPar(), ef.QePar(), ef.U(), Lpar, lunghezzaElemento,
                      Lpar + copertura),
        mediaElemento(dT, ef.QiSol(), ef.QeSol(), Usol(), Lsol, lunghezzaElemento, Lsol + parete)};
}

void clsR::consegnaU() {
    elFin.setU(Upar_);
    elFin.setUsol(UsolModello_); // the slab's underside carries the model's hi
}

std::vector<relazione::RigaStrato> clsR::righeRelazione() const {
    using relazione::rigaStrato;
    std::vector<relazione::RigaStrato> righe{rigaStrato("1 - Solaio", solaio),
                                             rigaStrato("2 - Isolante solaio ", isoSol)};
    switch (tipo()) {
    case 1:
    case 5:
    case 9:
    case 11:
        righe.insert(righe.end(), {rigaStrato("3 - Muratura", muroInt),
                                   rigaStrato("4 - Isolante parete ", isoPar)});
        break;
    case 2:
    case 6:
        righe.insert(righe.end(), {rigaStrato("3 - Muratura interna", muroInt),
                                   rigaStrato("4 - Isolante parete ", isoPar),
                                   rigaStrato("5 - Muratura esterna", muroEst)});
        break;
    case 3:
    case 7:
        righe.insert(righe.end(), {rigaStrato("3 - Muratura", muroEst),
                                   rigaStrato("4 - Isolante parete ", isoPar)});
        break;
    default: // 4, 8, 10, 12
        righe.push_back(rigaStrato("3 - Struttura leggera", matLegg));
        break;
    }
    return righe;
}

namespace {
// Cells of a layer's share of a thickness: at least one, halves to the even count.
std::int16_t quota(int nDiv, double spess, double totale) {
    return std::int16_t(std::max(1, modVeltrane::interoPari(nDiv * spess / totale)));
}
} // namespace

void clsR::calcDelta() {
    nDiv_ = nDivBase;
    for (clsMat* m : {&muroEst, &muroInt, &isoPar, &matLegg, &solaio, &isoSol})
        m->nX = m->nY = 0;
    // The form refuses a wall or a roof without thickness; the guards keep the divisions sound.
    if (pareteLeggera()) {
        if (matLegg.spess() > 0) {
            // The strip takes its share of the light structure's thickness, the structure the rest.
            if (conStriscia() && isoPar.spess() > 0) {
                isoPar.nX = quota(nDiv_, isoPar.spess(), spessParete_);
                isoPar.DeltaX = isoPar.spess() / isoPar.nX;
            }
            matLegg.nX = std::int16_t(std::max(1, nDiv_ - isoPar.nX));
            matLegg.DeltaX = (spessParete_ - isoPar.spess()) / matLegg.nX;
        }
    } else {
        // The leaves take their share of the ten columns; the insulation the rest.
        for (clsMat* m : {&muroInt, &muroEst})
            if (m->spess() > 0 && spessParete_ > 0) {
                m->nX = quota(nDiv_, m->spess(), spessParete_);
                m->DeltaX = m->spess() / m->nX;
            }
        if (isoPar.spess() > 0) {
            isoPar.nX = std::int16_t(std::max(1, nDiv_ - muroEst.nX - muroInt.nX));
            isoPar.DeltaX = isoPar.spess() / isoPar.nX;
        }
    }
    if (solaio.spess() > 0 && spessSolaio_ > 0) {
        solaio.nY = quota(nDiv_, solaio.spess(), spessSolaio_);
        solaio.DeltaY = solaio.spess() / solaio.nY;
    }
    if (isoSol.spess() > 0) {
        isoSol.nY = std::int16_t(std::max(1, nDiv_ - solaio.nY));
        isoSol.DeltaY = isoSol.spess() / isoSol.nY;
    }
    // Ten parapet rows of equal height.
    for (clsMat* m : {&muroEst, &muroInt, &matLegg})
        m->DeltaY = 0;
    if (clsMat* p = stratoParapetto()) p->DeltaY = p->alt / righeParapetto;
}

EsitoCalcolo clsR::calcTemp() {
    preparaGriglia();
    return elFin.scriviMatR();
}

const clsMat* clsR::stratoParete(int i) const {
    if (pareteLeggera())
        return &matLegg; // the strip's columns too: it stands only at the slab edge
    const int E = muroEst.nX, I = isoPar.nX;
    return i <= E ? &muroEst : i <= E + I ? &isoPar : &muroInt;
}

const clsMat* clsR::stratoTetto(bool soletta, int i) const {
    const int N = elFin.N(), E = muroEst.nX, I = isoPar.nX;
    const clsMat* sopra = i <= N ? nullptr : &isoSol; // beyond the wall: the plain roof
    switch (tipo()) {
    case 5: // the wall insulation covers the slab edge, the parapet rises through the insulation
        if (soletta) return i <= I ? &isoPar : &solaio;
        return i <= I ? &isoPar : sopra ? sopra : &muroInt;
    case 6: // the slab rests on the inner leaf; the whole cavity wall goes on as the parapet
        if (i <= E) return &muroEst;
        if (i <= E + I) return &isoPar;
        return soletta ? &solaio : sopra ? sopra : &muroInt;
    case 7: // the outer leaf rises through the insulation as the parapet
        return soletta ? &solaio : i <= E ? &muroEst : &isoSol;
    case 8:
        return soletta ? &solaio : sopra ? sopra : &matLegg;
    case 9:
    case 10: // insulation (or the strip) at the slab edge, roof insulation over all
        return soletta ? (i <= I ? &isoPar : &solaio) : &isoSol;
    case 11:
        if (i <= I) return &isoPar;
        return soletta ? &solaio : sopra ? sopra : &matLegg;
    case 12: // the strip only in the slab rows
        if (soletta) return i <= I ? &isoPar : &solaio;
        return sopra ? sopra : &matLegg;
    default: // 1-4: the slab reaches the outer face, the insulation covers it
        return soletta ? &solaio : &isoSol;
    }
}

void clsR::preparaGriglia() {
    calcDelta();
    const bool leggera = pareteLeggera();
    const int N1 = strati::celleGraduate, M = strati::celleGraduate;
    elFin.ridimensiona(categoria(), variante(), leggera ? 0 : muroEst.nX, isoPar.nX,
                       leggera ? matLegg.nX : muroInt.nX, N1, M, solaio.nY, isoSol.nY,
                       conParapetto() ? righeParapetto : 0);
    const int N = elFin.N(), M1 = elFin.M1(), M2 = elFin.M2();

    // Columns across the wall from the outer face, then the roof's graded metre inside.
    int k = 1;
    const auto colonne = [&](const clsMat& m) {
        for (int c = 0; c < m.nX; ++c)
            elFin.DeltaX(k++) = m.DeltaX;
    };
    if (leggera) {
        colonne(isoPar);
        colonne(matLegg);
    } else {
        for (const clsMat* m : {&muroEst, &isoPar, &muroInt})
            colonne(*m);
    }
    for (int g = 0; g < N1; ++g)
        elFin.DeltaX(N + 1 + g) = strati::misuraGraduata(g);
    // Rows: the wall's graded metre, finest under the slab; slab, insulation, parapet.
    for (int g = 0; g < M; ++g)
        elFin.DeltaY(M - g) = strati::misuraGraduata(g);
    int r = M + 1;
    for (const clsMat* m : {&solaio, &isoSol})
        for (int c = 0; c < m->nY; ++c)
            elFin.DeltaY(r++) = m->DeltaY;
    for (int c = 0; c < M2; ++c)
        elFin.DeltaY(r++) = altezzaParapetto() / righeParapetto;

    const Griglia& g = elFin.griglia();
    for (int j = 1; j <= M + M1 + M2; ++j)
        for (int i = 1; i <= N + N1; ++i) {
            const int cella = g.cella(j, i);
            if (cella == 0) continue;
            const clsMat* m = j <= M ? stratoParete(i) : stratoTetto(j <= M + solaio.nY, i);
            elFin.lambda(cella) = m->lambda();
        }
}
