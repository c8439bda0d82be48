/*
 * Sizes the engine's grid and arrays, runs one calculation through assembly, solve and evaluation,
 * and performs the room-side condensation check. ridimensiona builds every new array into locals
 * and moves them in only after all of them are allocated. calcolaPonte blocks re-entry, assembles
 * through assemblaPonte, and solves in place in tempNodi_ with risolviCholesky. It then evaluates
 * with calcFlusso, and concludi records the outcome in esito_ and calcolato_. calcTsiMin reads
 * node temperatures only while calcolato_ is true.
 */
#include "engine/clsef.h"

#include "engine/listing.h"
#include "engine/valutazione.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Saturation pressure over water: psat(θ) = p0·exp(a·θ / (b + θ)).
constexpr double p0Saturazione = 610.5; // Pa
// For example, at 20 °C: psat = 610.5·exp(17.269·20/257.3) ≈ 2337 Pa.
constexpr double aMagnus = 17.269;      // –
constexpr double bMagnus = 237.3;       // °C

} // namespace

ErroreDimensioni::ErroreDimensioni(Motivo motivo)
    : std::runtime_error(messaggio(motivo)), motivo_(motivo) {}

// Static, so the constructor can hand the text to the runtime_error base. The final return covers
// a Motivo value outside the listed cases.
const char* ErroreDimensioni::messaggio(Motivo motivo) {
    switch (motivo) {
    case Motivo::categoriaNonValida:
        return "Tipo di ponte termico non valido.";
    case Motivo::conteggioNegativo:
        return "Spessori non validi: controllare i dati degli strati.";
    case Motivo::oltreLimite:
        return "La griglia di calcolo è troppo grande.";
    case Motivo::memoria:
        return "Memoria insufficiente per la griglia di calcolo.";
    }
    return "";
}

clsEF::clsEF() = default;

void clsEF::setUR(double v) {
    UR_ = v;
    calcTsiMin();
}

void clsEF::calcTsiMin() {
    // The coldest room-side node belongs to the calculation, whatever the humidity.
    if (calcolato_ && !nodiStanza_.empty()) {
        // The minimum starts at +infinity so the first node always replaces it. Without a
        // completed calculation, TsiProg_ keeps its earlier value.
        TsiProg_ = std::numeric_limits<double>::infinity();
        for (int p : nodiStanza_)
            TsiProg_ = std::min(TsiProg_, tempNodi_[static_cast<std::size_t>(p)]);
    }
    // Ti = −237.3 would divide by zero, and a UR of zero, below zero or NaN would make the
    // logarithm undefined. TsiMin_ then keeps its earlier value.
    if (Ti_ + bMagnus == 0.0 || !(UR_ > 0.0)) return;
    const double psat = p0Saturazione * std::exp(aMagnus * Ti_ / (Ti_ + bMagnus));
    // The surface may reach at most URcriticaSuperficie, so its saturation pressure must be at
    // least UR·psat/0.8, and inverting the Magnus formula gives the temperature. For example, Ti =
    // 20 and UR = 0.65 give p ≈ 1899 Pa, L ≈ 1.135 and tsi ≈ 16.7 °C.
    const double p = UR_ * psat / URcriticaSuperficie; // lowest saturation pressure allowed
    const double L = std::log(p / p0Saturazione);
    const double tsi = bMagnus * L / (aMagnus - L);
    if (std::isfinite(tsi)) TsiMin_ = tsi;
}

void clsEF::ridimensiona(int cat, int var, int nx1, int nx2, int nx3, int nx4, int my1, int my2,
                         int my3, int my4) {
    using Motivo = ErroreDimensioni::Motivo;
    // The solver works on these arrays while it yields through cedi, so resizing them then is
    // refused.
    if (inCalcolo_) throw std::logic_error("clsEF: ridimensiona durante un calcolo");
    if (var < 1 || var > variantiCategoria(cat)) throw ErroreDimensioni(Motivo::categoriaNonValida);
    const std::array<long long, 8> conteggi{nx1, nx2, nx3, nx4, my1, my2, my3, my4};
    for (long long k : conteggi)
        if (k < 0) throw ErroreDimensioni(Motivo::conteggioNegativo);

    const BandeLarghe w = bandeCategoria(cat, var, conteggi, bande_.M);
    // Each band is checked while still long long, and only then narrowed to std::int16_t by s.
    for (long long k : {w.N, w.N1, w.N2, w.N3, w.M, w.M1, w.M2})
        if (k > limiteConteggi) throw ErroreDimensioni(Motivo::oltreLimite);
    auto s = [](long long x) { return static_cast<std::int16_t>(x); };
    const Bande b{s(w.N), s(w.N1), s(w.N2), s(w.N3), s(w.M), s(w.M1), s(w.M2)};

    const int nc = colonneCategoria(cat, var, b), nr = righeCategoria(cat, var, b);
    if (nc > limiteConteggi || nr > limiteConteggi) throw ErroreDimensioni(Motivo::oltreLimite);
    const std::vector<Blocco> blocchi = blocchiCategoria(cat, var, b);
    long long nodi = 0, celle = 0;
    for (const Blocco& bl : blocchi) {
        // std::max(0, …) stops a block with no rows from subtracting from the totals.
        nodi += static_cast<long long>(std::max(0, bl.righeNodi())) * (bl.larghezza + 1);
        celle += static_cast<long long>(std::max(0, bl.righeCelle())) * bl.larghezza;
    }
    if (nodi > limiteConteggi || celle > limiteConteggi)
        throw ErroreDimensioni(Motivo::oltreLimite);

    // Everything new is built aside, so a failure leaves the engine as it was.
    try {
        // bad_alloc from any of these allocations becomes ErroreDimensioni(memoria) before a
        // member has been assigned.
        Griglia griglia(blocchi, nr, nc);
        MatriceProfilo matCond(griglia.inviluppo());
        std::vector<double> tempNodi(static_cast<std::size_t>(nodi), 0.0);
        std::vector<double> dx(static_cast<std::size_t>(nc) + 1, 0.0);
        std::vector<double> dy(static_cast<std::size_t>(nr) + 1, 0.0);
        // One slot more than the cell count because conductivities are indexed from 1 and index 0
        // is unused.
        std::vector<double> lam(static_cast<std::size_t>(celle) + 1, 0.0);
        // One flux entry per point (0 … nr, 0 … nc), matching the index i·(nc+1)+j used by campo.
        const std::size_t campo =
            (static_cast<std::size_t>(nr) + 1) * (static_cast<std::size_t>(nc) + 1);
        std::vector<double> q(campo, 0.0), qx(campo, 0.0), qy(campo, 0.0);

        categoria_ = cat;
        variante_ = var;
        bande_ = b;
        griglia_ = std::move(griglia);
        matCond_ = std::move(matCond);
        tempNodi_ = std::move(tempNodi);
        DeltaX_ = std::move(dx);
        DeltaY_ = std::move(dy);
        lambda_ = std::move(lam);
        Q_ = std::move(q);
        Qx_ = std::move(qx);
        Qy_ = std::move(qy);
        nodiStanza_.clear();
        calcolato_ = false; // the flows stay until recomputed, the arrays are new
    } catch (const std::bad_alloc&) {
        throw ErroreDimensioni(Motivo::memoria);
    }
}

double clsEF::campo(const std::vector<double>& a, int i, int j) const {
    const int nr = griglia_.righe(), nc = griglia_.colonne();
    if (!dimensionato() || i < 0 || i > nr || j < 0 || j > nc)
        throw std::out_of_range("clsEF: cella fuori dalla griglia");
    // For example, with nc = 3, point (2, 1) is element 2·4 + 1 = 9.
    return a[static_cast<std::size_t>(i) * (static_cast<std::size_t>(nc) + 1) +
             static_cast<std::size_t>(j)];
}

double clsEF::temperatura(int riga, int colonna) const {
    const int p = griglia_.nodo(riga, colonna);
    // A point without a node reads as 0 °C.
    return p >= 0 ? tempNodi_[static_cast<std::size_t>(p)] : 0.0;
}

double clsEF::T(int i, int j) const {
    if (!dimensionato() || !griglia_.esisteCella(i, j)) return 0.0;
    return 0.25 * (temperatura(i - 1, j - 1) + temperatura(i - 1, j) + temperatura(i, j - 1) +
                   temperatura(i, j));
}

std::vector<double> clsEF::arie() const {
    std::vector<double> a{Ti_, Te_};
    if (conNonRiscaldato_) a.push_back(Ta_);
    return a;
}

geometriaPonte clsEF::descrizioneBase() const {
    geometriaPonte g;
    g.categoria = categoria_;
    g.variante = variante_;
    g.blocchi = griglia_.blocchi();
    g.valutazione = datiValutazione(categoria_, variante_, bande_);
    return g;
}

EsitoCalcolo clsEF::concludi(EsitoCalcolo esito) {
    esito_ = esito;
    calcolato_ = esito == EsitoCalcolo::completato;
    // A caller that watches only annulla then sees a failed calculation the same way as a
    // cancelled one.
    if (esito != EsitoCalcolo::completato) annulla = 1; // ends the run as a cancel does
    return esito;
}

EsitoCalcolo clsEF::calcolaPonte(bool categoriaGiusta, const geometriaPonte& g) {
    if (inCalcolo_) throw std::logic_error("clsEF: calcolo già in corso");
    // The arrays must not change under the solver while it yields.
    struct InCorso {
        bool& flag;
        explicit InCorso(bool& f) : flag(f) { flag = true; }
        ~InCorso() { flag = false; }
    } inCorso(inCalcolo_);
    // Assembly overwrites tempNodi_ with loads. With calcolato_ false, a calcTsiMin called from a
    // yield cannot read those loads as temperatures.
    calcolato_ = false; // the node vector is about to hold loads
    if (!categoriaGiusta || !assemblaPonte(g)) return concludi(EsitoCalcolo::geometriaNonValida);
    return concludi(risolvi());
}

EsitoCalcolo clsEF::risolvi() {
    const ControlloCalcolo controllo{&annulla, &avanzamento, &cedi};
    // Factorizes matCond_ and turns the loads in tempNodi_ into node temperatures in place. Flows
    // are evaluated only on success.
    const EsitoCalcolo esito = risolviCholesky(matCond_, tempNodi_, controllo);
    if (esito == EsitoCalcolo::completato) calcFlusso();
    return esito;
}

// Debug listing of the floor over an unheated space; a failure to write it loses nothing.
void clsEF::scriviRis() const {
    scriviListingFile(*this, cartellaListing / nomeFileListing);
}
