/*
 * Shared logic of the floor models. calcU sums the layers into muroTerra's thickness,
 * spessParete_, spessSolaio_ and the U values, and calcDelta splits those totals into nDivBase
 * cells across the wall and through the floor. calcU must therefore run before calcDelta, which
 * dimensiona calls to size the engine. A kind's preparaGriglia then sets its column widths, calls
 * righeSolaio for the floor rows and riempiConduttivita last, which asks the kind's materiale for
 * each cell.
 */
#include "bridges/floor/clspavimento.h"

#include "core/numeri.h"

#include <algorithm>
#include <array>

namespace {
using Strato = clsMat clsPavimento::*;

// Boxes 2, 3, 4 of the input form by wall build-up.
const std::vector<Strato>& caselleParete(int gruppo) {
    // One row per wall build-up, indexed by gruppo − 1. Pointers to members let stratiParete bind
    // the same table to any model object.
    static const std::array<std::vector<Strato>, 4> tabella{{
        {&clsPavimento::muroInt, &clsPavimento::isoPar},
        {&clsPavimento::muroInt, &clsPavimento::isoPar, &clsPavimento::muroEst},
        {&clsPavimento::muroEst, &clsPavimento::isoPar},
        {&clsPavimento::isoPar},
    }};
    return tabella[std::size_t(gruppo - 1)];
}

// Cells of a layer's share of a total, halves to even, at least one; none without thickness.
std::int16_t quota(double spess, double totale, int nDiv) {
    // Negated tests, so a NaN thickness or total also yields 0 cells.
    if (!(spess > 0) || !(totale > 0)) return 0;
    // Example: a 0.25 m layer of 0.4 m over 10 cells gives 6.25, so 6 cells; the clamp keeps any
    // layer with thickness between 1 and nDiv.
    return std::int16_t(std::clamp(modVeltrane::interoPari(nDiv * spess / totale), 1, nDiv));
}
} // namespace

// The pointers refer to this object's own members.
std::vector<clsMat*> clsPavimento::stratiParete() {
    std::vector<clsMat*> v;
    for (Strato s : caselleParete(gruppo()))
        v.push_back(&(this->*s));
    return v;
}

std::vector<const clsMat*> clsPavimento::stratiContinuati() const {
    switch (gruppo()) {
    case 1:
        return {&muroInt};
    case 2:
        return {&muroEst, &isoPar, &muroInt};
    case 3:
        return {&muroEst};
    default:
        return {&isoPar};
    }
}

// k counts from 1. With muroEst.nX 4 and isoPar.nX 2, columns 1-4 are muroEst, 5-6 isoPar and 7 on
// muroInt.
const clsMat& clsPavimento::stratoColonna(int k) const {
    if (k <= muroEst.nX) return muroEst;
    return k <= muroEst.nX + isoPar.nX ? isoPar : muroInt;
}

void clsPavimento::calcU() {
    double continuato = 0; // m
    for (const clsMat* m : stratiContinuati())
        continuato += m->spess();
    // The form leaves muroTerra's thickness empty; it is always derived here.
    muroTerra.setSpess(continuato);
    // Layers a variant does not use have thickness 0, so summing all three is right for every
    // variant.
    spessParete_ = strati::spessore({&isoPar, &muroEst, &muroInt});
    spessSolaio_ = strati::spessore({&isoSol, &solaio});
    const double U =
        strati::trasmittanza({&muroEst, &muroInt, &isoPar}, 1 / elFin.hi(), 1 / elFin.he());
    // A non-positive result leaves the previous U_ in place; the same holds for Usol_ below.
    if (U > 0) U_ = U;
    const double Usol = strati::trasmittanza({&solaio, &isoSol}, RsiSolaio, 1 / elFin.he());
    if (Usol > 0) Usol_ = Usol;
    // Runs after muroTerra's thickness is set, which clsSF::calcAltriU relies on.
    calcAltriU();
}

void clsPavimento::calcDelta() {
    // Counts are reset so a layer without thickness keeps 0 cells rather than a previous variant's
    // count.
    nDiv_ = nDivBase;
    for (clsMat* m : {&muroEst, &muroInt, &isoPar, &isoSol, &solaio})
        m->nX = m->nY = 0;
    // The two leaves take their share of the ten columns, the insulation the rest.
    for (clsMat* m : {&muroInt, &muroEst})
        if ((m->nX = quota(m->spess(), spessParete_, nDiv_)) > 0) m->DeltaX = m->spess() / m->nX;
    // Example: muroInt 0.2 m and isoPar 0.1 m give muroInt 7 columns, isoPar 3. If the leaves
    // already fill all ten, the insulation still gets 1 and the wall has 11.
    if (isoPar.spess() > 0) {
        isoPar.nX = std::int16_t(std::max(1, nDiv_ - muroEst.nX - muroInt.nX));
        isoPar.DeltaX = isoPar.spess() / isoPar.nX;
    }
    // The slab takes its share of the ten rows, the floor insulation the rest.
    if ((solaio.nY = quota(solaio.spess(), spessSolaio_, nDiv_)) > 0)
        solaio.DeltaY = solaio.spess() / solaio.nY;
    // Same split through the floor: slab 0.2 m and insulation 0.1 m give 7 and 3 rows.
    if (isoSol.spess() > 0) {
        isoSol.nY = std::int16_t(std::max(1, nDiv_ - solaio.nY));
        isoSol.DeltaY = isoSol.spess() / isoSol.nY;
    }
}

MediaU clsPavimento::mediaU(double H) const {
    return mediaElemento(elFin.Ti() - elFin.Te(), elFin.QiPar(), elFin.QePar(), elFin.U(), H,
                         estensione, H + altezzaFasciaSolaio());
}

void clsPavimento::consegnaU() {
    elFin.setU(U());
    elFin.setUsol(Usol());
}

// Both bounds are included; da > a gives 0.
double clsPavimento::altezzaRighe(int da, int a) const {
    double h = 0;
    for (int r = da; r <= a; ++r)
        h += elFin.DeltaY(r);
    return h;
}

void clsPavimento::dimensiona(int celle) {
    calcDelta();
    // Read after calcDelta, which sets it.
    const int t = isoSol.nY;
    const bool sopra =
        isolanteSopra(); // the floor insulation's rows in the slab band, else under it
    elFin.ridimensiona(categoria(), variante(), muroEst.nX, isoPar.nX, muroInt.nX, celle,
                       sopra ? 0 : t, solaio.nY, sopra ? t : 0, celle);
}

void clsPavimento::righeSolaio(int sotto) {
    // The first row filled is sotto + 1. Example: sotto 10, insulation 3 rows under a 7-row slab
    // gives rows 11-13 insulation and 14-20 slab.
    int r = sotto;
    for (const clsMat* m :
         isolanteSopra() ? std::array{&solaio, &isoSol} : std::array{&isoSol, &solaio})
        for (int c = 0; c < m->nY; ++c)
            elFin.DeltaY(++r) = m->DeltaY;
}

// Needs the grid sized by dimensiona first; each block's columns run from offset + 1 to offset +
// larghezza.
void clsPavimento::riempiConduttivita() {
    const Griglia& g = elFin.griglia();
    for (const Blocco& b : g.blocchi())
        for (int i = b.primaRigaCelle; i <= b.ultimaRigaCelle; ++i)
            for (int j = b.offset + 1; j <= b.offset + b.larghezza; ++j)
                elFin.lambda(g.cella(i, j)) = materiale(i, j).lambda();
}

std::vector<relazione::RigaStrato> clsPavimento::righeRelazione() const {
    using relazione::rigaStrato;
    // Slab and floor insulation first, then the wall layers by build-up, numbered as on the input
    // form.
    std::vector<relazione::RigaStrato> righe{rigaStrato("1 - Solaio", solaio),
                                             rigaStrato("2 - Isolante solaio ", isoSol)};
    switch (gruppo()) {
    case 1:
        righe.push_back(rigaStrato("3 - Muratura", muroInt));
        righe.push_back(rigaStrato("4 - Isolante parete ", isoPar));
        break;
    case 2:
        righe.push_back(rigaStrato("3 - Muratura interna", muroInt));
        righe.push_back(rigaStrato("4 - Isolante parete ", isoPar));
        righe.push_back(rigaStrato("5 - Muratura esterna", muroEst));
        break;
    case 3:
        righe.push_back(rigaStrato("3 - Muratura", muroEst));
        righe.push_back(rigaStrato("4 - Isolante parete ", isoPar));
        break;
    default:
        righe.push_back(rigaStrato("3 - Struttura leggera", isoPar));
        break;
    }
    return righe;
}
