#include "bridges/floor/clssf.h"

double clsSF::misura(int k) {
    return strati::misuraGraduata(k, celleEstensione, estensione);
}

void clsSF::calcAltriU() {
    // The unheated space's wall between two airs, both surface resistances.
    const double U = strati::trasmittanza({&muroTerra}, 1 / elFin.hi(), 1 / elFin.he());
    if (U > 0) Ut_ = U;
    const double Usol = strati::trasmittanza({&solaio, &isoSol}, 1 / elFin.hi(), 1 / elFin.hi());
    if (Usol > 0) UsolModello_ = Usol;
}

void clsSF::consegnaU() {
    elFin.setU(U());
    elFin.setUsol(UsolModello());
    elFin.setUt(Ut());
}

EsitoCalcolo clsSF::calcTemp() {
    preparaGriglia();
    return elFin.scriviMatSF();
}

double clsSF::altezzaFasciaSolaio() const {
    const int sotto = elFin.M() + elFin.M1();
    return altezzaRighe(sotto + 1, sotto + elFin.M2());
}

void clsSF::preparaGriglia() {
    const int n = celleEstensione;
    dimensiona(n);
    const int parete = elFin.N() + elFin.N1() + elFin.N2(), M = elFin.M(), M1 = elFin.M1(),
              M2 = elFin.M2();
    // The wall's columns from its outer face, then the floor's strip, the
    // lower wall and the upper wall, graded from the junction.
    for (int k = 1; k <= parete; ++k)
        elFin.DeltaX(k) = stratoColonna(k).DeltaX;
    for (int k = 0; k < n; ++k) {
        elFin.DeltaX(parete + 1 + k) = misura(k);
        elFin.DeltaY(n - k) = misura(k);
        elFin.DeltaY(M + M1 + M2 + 1 + k) = misura(k);
    }
    righeSolaio(M);
    riempiConduttivita();
}

const clsMat& clsSF::materiale(int riga, int colonna) const {
    const int N = elFin.N(), N1 = elFin.N1(), parete = N + N1 + elFin.N2();
    const int M = elFin.M(), M1 = elFin.M1();
    if (riga <= M) // the unheated space's wall
        return muroTerra;
    if (riga <= M + M1) // under the slab: the lower wall goes on through the floor insulation
        return colonna <= N + N1 ? muroTerra : isoSol;
    if (riga <= M + M1 + solaio.nY) // an outside insulation runs down over the slab's edge
        return colonna <= N ? isoPar : solaio;
    if (colonna > parete) // variants 13-16: the floor insulation on the slab, the wall beside it
        return isoSol;
    return stratoColonna(colonna);
}
