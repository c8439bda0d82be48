#include "bridges/unheated_floor/geometrianonriscaldato.h"
#include "bridges/elencocategorie.h"
#include "engine/clsef.h"

geometriaPonte geometriaNonRiscaldato(const clsEF& ef) {
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
    const int W = N + N1 + N2 + ef.N3(), R = 2 * M + M1 + M2;
    const int soffitto = M + M1, pavimento = M + M1 + M2, parete = N + N1 + N2;
    geometriaPonte g = ef.descrizioneBase();
    g.superfici = {
        {Tratto::lungoColonna(N, 0, soffitto), Ambiente::esterno},         // lower outer face
        {Tratto::lungoRiga(soffitto, 0, N), Ambiente::esterno},            // overhang underside
        {Tratto::lungoColonna(0, soffitto, R), Ambiente::esterno},         // slab edge and upper outer face
        {Tratto::lungoColonna(N + N1, 0, M), Ambiente::nonRiscaldato},     // unheated wall face
        {Tratto::lungoRiga(M, N + N1, W), Ambiente::nonRiscaldato},        // floor underside
        {Tratto::lungoRiga(pavimento, parete, W), Ambiente::interno},      // floor top
        {Tratto::lungoColonna(parete, pavimento, R), Ambiente::interno},   // inner wall face
    };
    return g;
}

EsitoCalcolo clsEF::scriviMatSF() {
    const EsitoCalcolo esito = calcolaPonte(
        categoria_ == categoria::pavimento && variante_ >= categoria::primaVarianteNonRiscaldato,
        geometriaNonRiscaldato(*this));
    scriviRis(); // the listing, whatever the solve did
    return esito;
}
