#include "bridges/floor/clsgf.h"

double clsGF::misura(int k) {
    return strati::misuraGraduata(k, nDivBase, estensione);
}

EsitoCalcolo clsGF::calcTemp() {
    preparaGriglia();
    return elFin.scriviMatGF();
}

double clsGF::altezzaFasciaSolaio() const {
    return altezzaRighe(elFin.M() + 1, elFin.M() + elFin.M1());
}

void clsGF::preparaGriglia() {
    const int n = nDivBase;
    dimensiona(n);
    const int N = elFin.N(), N1 = elFin.N1(), M = elFin.M(), M1 = elFin.M1();
    // Soil outside and inside, deep soil and the wall above the floor: graded
    // from the junction.
    for (int k = 0; k < n; ++k) {
        elFin.DeltaX(n - k) = misura(k);
        elFin.DeltaX(N + N1 + 1 + k) = misura(k);
        elFin.DeltaY(n - k) = misura(k);
        elFin.DeltaY(M + M1 + 1 + k) = misura(k);
    }
    for (int k = 1; k <= N1; ++k)
        elFin.DeltaX(N + k) = stratoColonna(k).DeltaX;
    righeSolaio(n);
    riempiConduttivita();
}

const clsMat& clsGF::materiale(int riga, int colonna) const {
    const int N = elFin.N(), N1 = elFin.N1(), M = elFin.M(), M1 = elFin.M1();
    const bool fuori = colonna <= N, dentro = colonna > N + N1;
    const clsMat& parete = stratoColonna(colonna - N);
    if (riga <= M) {
        // Soil round the wall below ground; in variants 1-4 the floor
        // insulation's rows under the slab.
        const bool sottoSolaio = riga > nDiv();
        if (fuori) return terra;
        if (dentro) return sottoSolaio ? isoSol : terra;
        if (&parete != &isoPar) return muroTerra;
        // The insulation's columns: wall below ground in the cavity wall and
        // the light structure, soil beside it in the others, floor insulation
        // under the slab where the insulation is inside.
        if (gruppo() == 2 || gruppo() == 4) return muroTerra;
        return sottoSolaio && gruppo() == 3 ? isoSol : terra;
    }
    if (riga <= M + M1) {
        if (riga <=
            M + solaio.nY) // the slab runs under the wall; an outside insulation down its edge
            return gruppo() == 1 && colonna <= N + isoPar.nX ? isoPar : solaio;
        return dentro ? isoSol
                      : parete; // variants 5-8: the wall stands on the slab beside the insulation
    }
    return parete;
}
