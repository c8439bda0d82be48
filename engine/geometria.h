#pragma once
// The description of one junction's geometry: what sets a category and a variant
// apart from the others. The engine assembles, solves and evaluates every category
// from such a description by the same rules.

#include <cstdint>
#include <vector>

// Band counts of the grid [cells].
struct Bande {
    std::int16_t N = 0, N1 = 0, N2 = 0, N3 = 0;
    std::int16_t M = 0, M1 = 0, M2 = 0;
    bool operator==(const Bande&) const = default;
};

// A rectangle of cells. It stores the node rows primaRigaNodi … ultimaRigaNodi (none when
// the first is above the last) and holds the cell rows primaRigaCelle … ultimaRigaCelle
// (none likewise); each stored node row has the nodes offset … offset + larghezza, each
// cell row the cell columns offset + 1 … offset + larghezza.
struct Blocco {
    std::int16_t primaRigaNodi = 0, ultimaRigaNodi = -1;
    std::int16_t primaRigaCelle = 1, ultimaRigaCelle = 0;
    std::int16_t offset = 0, larghezza = 0;
    int righeNodi() const { return ultimaRigaNodi - primaRigaNodi + 1; }
    int righeCelle() const { return ultimaRigaCelle - primaRigaCelle + 1; }
    bool operator==(const Blocco&) const = default;
};

// A straight run of boundary edges, from node (riga0, colonna0) to node (riga1, colonna1):
// along one node row (riga0 == riga1, colonna0 <= colonna1) or along one node column
// (colonna0 == colonna1, riga0 <= riga1). A run whose ends coincide has no edges.
struct Tratto {
    std::int16_t riga0 = 0, colonna0 = 0, riga1 = 0, colonna1 = 0;
    static Tratto lungoRiga(int riga, int daColonna, int aColonna);
    static Tratto lungoColonna(int colonna, int daRiga, int aRiga);
    bool orizzontale() const { return riga0 == riga1; }
};

// The air a convective surface faces.
enum class Ambiente : std::uint8_t {
    interno,       // room: hi, Ti
    esterno,       // outside: he, Te
    nonRiscaldato, // unheated space: hi, Ta
};

struct Superficie {
    Tratto tratto;
    Ambiente ambiente = Ambiente::interno;
};

// Surfaces whose flow forms a result: the wall part alone (QiPar, QePar) and the wall part
// followed by the second element (Qi, Qe).
struct GruppoFlusso {
    Ambiente ambiente = Ambiente::interno;
    bool conParete = false; // false: the wall part is not a result (corner, pillar)
    std::vector<Tratto> parete;
    std::vector<Tratto> resto;
};

// U value that a transmittance term deducts.
enum class ValoreU : std::uint8_t {
    U,          // wall section
    Usol,       // roof slab, window frame or floor
    Upavimento, // floor over an unheated space: Usol·Ut / (Usol + Ut)
};

// One term c·L·U of a linear transmittance. L is the sum of the row heights
// da … a (asse righe), of the column widths da … a (asse colonne) or 1 m (asse fisso).
struct TermineTrasmittanza {
    enum class Asse : std::uint8_t { righe, colonne, fisso };
    double coefficiente = 1.0;
    Asse asse = Asse::fisso;
    std::int16_t da = 1, a = 0;
    ValoreU u = ValoreU::U;
};

// What the evaluation after the solve reads.
struct DatiValutazione {
    double fattore = 1.0;    // 2 for the half models and the corner
    GruppoFlusso interno;    // groups of Qi (room side)
    GruppoFlusso esterno;    // groups of Qe (outside)
    bool qeUgualeQi = false; // the whole heat that enters leaves: Qe is Qi
    std::vector<TermineTrasmittanza> terminiPsiI, terminiPsiE;
};

struct geometriaPonte {
    int categoria = -1;
    int variante = 0;
    std::vector<Blocco> blocchi;       // in numbering order
    std::vector<Superficie> superfici; // convective; every other boundary edge is adiabatic;
                                       // the surface check reads the room's nodes
    DatiValutazione valutazione;
};
