#include "engine/valutazione.h"

#include "bridges/elencocategorie.h"
#include "engine/griglia.h"

namespace {

using Asse = TermineTrasmittanza::Asse;

Tratto riga(int r, int da, int a) { return Tratto::lungoRiga(r, da, a); }
Tratto colonna(int c, int da, int a) { return Tratto::lungoColonna(c, da, a); }

TermineTrasmittanza termine(double c, Asse asse, int da, int a, ValoreU u) {
    return {c, asse, static_cast<std::int16_t>(da), static_cast<std::int16_t>(a), u};
}
TermineTrasmittanza altezze(double c, int da, int a, ValoreU u = ValoreU::U) {
    return termine(c, Asse::righe, da, a, u);
}
TermineTrasmittanza larghezze(double c, int da, int a, ValoreU u = ValoreU::U) {
    return termine(c, Asse::colonne, da, a, u);
}

GruppoFlusso gruppo(Ambiente a, std::vector<Tratto> parete, std::vector<Tratto> resto) {
    return {a, true, std::move(parete), std::move(resto)};
}
// A group without a wall part of its own (corner, pillar).
GruppoFlusso gruppoUnico(Ambiente a, std::vector<Tratto> tratti) {
    return {a, false, {}, std::move(tratti)};
}

void nodoCritico(DatiValutazione& d, int riga, int colonna) {
    d.rigaCritica = static_cast<std::int16_t>(riga);
    d.colonnaCritica = static_cast<std::int16_t>(colonna);
}

void tettoParete(DatiValutazione& d, const Bande& b) { // R
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1, M2 = b.M2;
    d.fattore = 1;
    d.interno = gruppo(Ambiente::interno, {colonna(N, 0, M)}, {riga(M, N, N + N1)});
    std::vector<Tratto> tetto{riga(M + M1, N2, N), riga(M + M1, N, N + N1)};
    if (M2 == 0) {
        tetto.push_back(riga(M + M1, 0, N2));
    } else { // parapet top and both its sides
        tetto.push_back(riga(M + M1 + M2, 0, N2));
        tetto.push_back(colonna(0, M + M1, M + M1 + M2));
        tetto.push_back(colonna(N2, M + M1, M + M1 + M2));
    }
    d.esterno = gruppo(Ambiente::esterno, {colonna(0, 0, M + M1)}, std::move(tetto));
    d.terminiPsiI = {altezze(1, 1, M), larghezze(1, N + 1, N + N1, ValoreU::Usol)};
    d.terminiPsiE = {altezze(1, 1, M + M1), larghezze(1, 1, N + N1, ValoreU::Usol)};
    nodoCritico(d, M, N);
}

void balcone(DatiValutazione& d, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1;
    d.fattore = 2;
    d.interno = gruppo(Ambiente::interno, {colonna(N1 + N, 0, M)}, {riga(M, N1 + N, N1 + N + N2)});
    d.esterno = gruppo(Ambiente::esterno, {colonna(N1, 0, M)},
                       {colonna(0, M, M + M1), riga(M, 0, N1)});
    d.terminiPsiI = {altezze(2, 1, M)};
    d.terminiPsiE = {altezze(2, 1, M + M1)};
    nodoCritico(d, M, N1 + N);
}

void solaioInterpiano(DatiValutazione& d, const Bande& b) { // IF, IW
    const int N = b.N, N1 = b.N1, M = b.M, M1 = b.M1;
    d.fattore = 2;
    d.interno = gruppo(Ambiente::interno, {colonna(N, 0, M)}, {riga(M, N, N + N1)});
    d.esterno = gruppo(Ambiente::esterno, {colonna(0, 0, M)}, {colonna(0, M, M + M1)});
    d.terminiPsiI = {altezze(2, 1, M)};
    d.terminiPsiE = {altezze(2, 1, M + M1)};
    nodoCritico(d, M, N);
}

// The sums run along one leg; the factor 2 stands for the other.
void angolo(DatiValutazione& d, int v, const Bande& b) {
    const int N = b.N, N1 = b.N1;
    const Tratto esternoL = riga(0, 0, N + N1);
    const Tratto internoL = riga(N, N, N + N1);
    const bool stanzaFuori = v >= 5; // variants 5-8: the room is on the outer perimeter
    d.fattore = 2;
    d.interno = gruppoUnico(Ambiente::interno, {stanzaFuori ? esternoL : internoL});
    d.esterno = gruppoUnico(Ambiente::esterno, {stanzaFuori ? internoL : esternoL});
    const TermineTrasmittanza lungoEsterno = larghezze(2, 1, N + N1);
    const TermineTrasmittanza lungoInterno = larghezze(2, N + 1, N + N1);
    d.terminiPsiI = {stanzaFuori ? lungoEsterno : lungoInterno};
    d.terminiPsiE = {stanzaFuori ? lungoInterno : lungoEsterno};
    if (stanzaFuori)
        nodoCritico(d, 0, 0);
    else
        nodoCritico(d, N, N);
}

void pilastro(DatiValutazione& d, const Bande& b) {
    const int N = b.N, M = b.M;
    d.fattore = 2;
    d.interno = gruppoUnico(Ambiente::interno, {riga(0, 0, N)});
    d.esterno = gruppoUnico(Ambiente::esterno, {riga(M, 0, N)});
    d.terminiPsiI = {larghezze(2, 1, N)};
    d.terminiPsiE = {larghezze(2, 1, N)};
    nodoCritico(d, 0, 0);
}

void serramento(DatiValutazione& d, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1;
    d.fattore = 1;
    d.interno = gruppo(Ambiente::interno,
                       {colonna(N + N1 + N2, 0, M), riga(M, N + N1, N + N1 + N2)},
                       {colonna(N + N1, M, M + M1)});
    d.esterno = gruppo(Ambiente::esterno, {colonna(0, 0, M), riga(M, 0, N)},
                       {colonna(N, M, M + M1)});
    // The wall is modelled 1 m from the opening.
    const TermineTrasmittanza parete = termine(1, Asse::fisso, 1, 0, ValoreU::U);
    d.terminiPsiI = {parete, altezze(1, M + 1, M + M1, ValoreU::Usol)};
    d.terminiPsiE = d.terminiPsiI;
    nodoCritico(d, M, N + N1);
}

void pavimentoSuTerreno(DatiValutazione& d, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, M = b.M, M1 = b.M1, M2 = b.M2;
    d.fattore = 1;
    d.interno = gruppo(Ambiente::interno, {colonna(N + N1, M + M1, M + M1 + M2)},
                       {riga(M + M1, N + N1, N + N1 + N2)});
    d.esterno = gruppo(Ambiente::esterno, {colonna(N, M, M + M1 + M2)}, {riga(M, 0, N)});
    d.terminiPsiI = {altezze(1, M + M1 + 1, M + M1 + M2)};
    d.terminiPsiE = {altezze(1, M + 1, M + M1 + M2)};
    nodoCritico(d, M + M1, N + N1);
}

// Only the room and the outside enter the results; all the heat from the room leaves.
void pavimentoNonRiscaldato(DatiValutazione& d, const Bande& b) {
    const int N = b.N, N1 = b.N1, N2 = b.N2, N3 = b.N3, M = b.M, M1 = b.M1, M2 = b.M2;
    const int soffitto = M + M1, pavimento = M + M1 + M2, cima = 2 * M + M1 + M2;
    d.fattore = 1;
    d.interno = gruppo(Ambiente::interno, {colonna(N + N1 + N2, pavimento, cima)},
                       {riga(pavimento, N + N1 + N2, N + N1 + N2 + N3)});
    d.esterno = gruppo(Ambiente::esterno, {colonna(0, soffitto, cima), riga(soffitto, 0, N)}, {});
    d.qeUgualeQi = true;
    d.terminiPsiI = {altezze(1, pavimento + 1, cima),
                     larghezze(1, N + N1 + N2 + 1, N + N1 + N2 + N3, ValoreU::Upavimento)};
    d.terminiPsiE = {altezze(1, soffitto + 1, cima),
                     larghezze(1, 1, N + N1 + N2 + N3, ValoreU::Upavimento)};
    nodoCritico(d, pavimento, N + N1 + N2);
}

} // namespace

DatiValutazione datiValutazione(int c, int v, const Bande& b) {
    DatiValutazione d;
    switch (c) {
    case categoria::R:
        tettoParete(d, b);
        break;
    case categoria::B:
        balcone(d, b);
        break;
    case categoria::C:
        angolo(d, v, b);
        break;
    case categoria::IF:
    case categoria::IW:
        solaioInterpiano(d, b);
        break;
    case categoria::P:
        pilastro(d, b);
        break;
    case categoria::W:
        serramento(d, b);
        break;
    case categoria::pavimento:
        if (v < categoria::primaVarianteNonRiscaldato)
            pavimentoSuTerreno(d, b);
        else
            pavimentoNonRiscaldato(d, b);
        break;
    default:
        break;
    }
    return d;
}
