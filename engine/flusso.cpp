// Evaluation after a solve: flows, linear transmittances and the cell flux field.

#include "engine/flusso.h"

#include "engine/clsef.h"
#include "engine/lati.h"
#include "engine/valutazione.h"

#include <cmath>
#include <limits>

// For every edge of the runs, adds the trapezoidal integral of temperature and the edge length to
// the sums passed in s, which lets a caller continue an earlier total. For example, a 0.2 m edge
// between nodes at 18 and 19 °C adds 3.7 and 0.2. Edges with a missing node are skipped.
SommeSuperficie sommaTratti(const Griglia& g, const std::vector<double>& DeltaX,
                            const std::vector<double>& DeltaY, const std::vector<double>& nodi,
                            const std::vector<Tratto>& tratti, SommeSuperficie s) {
    for (const Tratto& t : tratti)
        perOgniLato(g, DeltaX, DeltaY, t, [&](int p, int q, double l) {
            if (p < 0 || q < 0) return;
            s.temperature +=
                (nodi[static_cast<std::size_t>(p)] + nodi[static_cast<std::size_t>(q)]) * 0.5 * l;
            s.lunghezza += l;
        });
    return s;
}

// f·h·(∫θ − θair·L), with the sign chosen so that a room group gives heat entering and an outside
// group gives heat leaving. For example, f = 1, h = 25, air −5 and sums 3.7 and 0.2 give 25·(3.7 +
// 1) = 117.5 W/m.
double flussoGruppo(double f, double h, double aria, bool uscente, const SommeSuperficie& s) {
    return uscente ? f * h * (s.temperature - aria * s.lunghezza)
                   : f * h * (aria * s.lunghezza - s.temperature);
}

void clsEF::calcFlusso() {
    // On an engine that is not sized, nothing is recomputed and earlier values stay.
    if (!dimensionato()) return;
    calcolaFlussi(datiValutazione(categoria_, variante_, bande_));
    calcolaCampoFlusso();
}

void clsEF::calcolaFlussi(const DatiValutazione& d) {
    auto somma = [&](const std::vector<Tratto>& tratti, SommeSuperficie partenza) {
        return sommaTratti(griglia_, DeltaX_, DeltaY_, tempNodi_, tratti, partenza);
    };
    // Room groups: the flow entering the body; outside groups: the flow leaving it [W/m].
    auto flusso = [&](const GruppoFlusso& g, const SommeSuperficie& s) {
        const bool esterno = g.ambiente == Ambiente::esterno;
        return flussoGruppo(d.fattore, esterno ? he_ : hi_, esterno ? Te_ : Ti_, esterno, s);
    };
    // Series combination 1/(1/Usol + 1/Ut). For example, Usol = 1 and Ut = 0.5 give 0.333. It is 0
    // when the sum is not positive.
    const double Upavimento = Usol_ + Ut_ > 0 ? Usol_ * Ut_ / (Usol_ + Ut_) : 0.0; // W/m²K
    auto lunghezza = [&](const TermineTrasmittanza& t) {                           // m
        // A fixed term counts as 1 m. Otherwise it is the sum of the heights or widths of rows or
        // columns da … a inclusive, which is 0 when da > a.
        if (t.asse == TermineTrasmittanza::Asse::fisso) return 1.0;
        const std::vector<double>& passi =
            t.asse == TermineTrasmittanza::Asse::righe ? DeltaY_ : DeltaX_;
        double l = 0;
        for (int k = t.da; k <= t.a; ++k)
            l += passi[static_cast<std::size_t>(k)];
        return l;
    };
    auto valoreU = [&](ValoreU u) {
        return u == ValoreU::U ? U_ : u == ValoreU::Usol ? Usol_ : Upavimento;
    };
    // Psi = Q/ΔT − Σ c·L·U; with equal temperatures there is no transmittance to compute.
    const double deltaT = Ti_ - Te_;
    auto trasmittanza = [&](double q, const std::vector<TermineTrasmittanza>& termini,
                            double& psi) {
        // NaN stays when Ti equals Te or the difference is not finite, so a ratio is never formed
        // from a zero ΔT.
        psi = std::numeric_limits<double>::quiet_NaN();
        if (deltaT == 0.0 || !std::isfinite(deltaT)) return;
        double v = q / deltaT;
        for (const TermineTrasmittanza& t : termini)
            v -= t.coefficiente * lunghezza(t) * valoreU(t.u);
        psi = v;
    };
    // Wall part, then the whole group: the second element's edges add to the wall's sums.
    auto gruppo = [&](const GruppoFlusso& g, double& parte, double& totale, double& resto) {
        // The wall sums are computed once and passed as the starting point for the rest, so totale
        // covers both parts. Without conParete, parte and resto keep their earlier values.
        const SommeSuperficie parete = somma(g.parete, {});
        if (g.conParete) parte = flusso(g, parete);
        totale = flusso(g, somma(g.resto, parete));
        if (g.conParete) resto = totale - parte;
    };

    gruppo(d.interno, QiPar_, Qi_, QiSol_);
    trasmittanza(Qi_, d.terminiPsiI, PsiI_);
    // Here Qe is taken equal to Qi rather than summed. Only the wall part is evaluated on the
    // outside surfaces, and the remainder goes to QeSol_.
    if (d.qeUgualeQi) {
        QePar_ = flusso(d.esterno, somma(d.esterno.parete, {}));
        Qe_ = Qi_;
        QeSol_ = Qe_ - QePar_;
    } else {
        gruppo(d.esterno, QePar_, Qe_, QeSol_);
    }
    trasmittanza(Qe_, d.terminiPsiE, PsiE_);
}

// Heat-flux density −λ·grad θ at the centre of every cell of the blocks [W/m²].
void clsEF::calcolaCampoFlusso() {
    const std::size_t larghezza = static_cast<std::size_t>(griglia_.colonne()) + 1;
    // Zeroed first, so points outside the blocks and cells skipped below read as 0.
    std::fill(Qx_.begin(), Qx_.end(), 0.0);
    std::fill(Qy_.begin(), Qy_.end(), 0.0);
    for (const Blocco& b : griglia_.blocchi())
        for (int i = b.primaRigaCelle; i <= b.ultimaRigaCelle; ++i)
            for (int j = b.offset + 1; j <= b.offset + b.larghezza; ++j) {
                const double l = lambda_[static_cast<std::size_t>(griglia_.cella(i, j))];
                const double dx = DeltaX_[static_cast<std::size_t>(j)];
                const double dy = DeltaY_[static_cast<std::size_t>(i)];
                // The negated tests also skip a NaN size.
                if (!(dx > 0.0) || !(dy > 0.0)) continue; // no size, no gradient
                const double t00 = temperatura(i - 1, j - 1), t01 = temperatura(i - 1, j);
                const double t10 = temperatura(i, j - 1), t11 = temperatura(i, j);
                const std::size_t k =
                    static_cast<std::size_t>(i) * larghezza + static_cast<std::size_t>(j);
                // Each component is the mean of the two corner differences along that axis, times
                // −λ over the cell size. For example, l = 1, corners 20/18 on both rows and dx =
                // 0.1 give 20 W/m².
                Qx_[k] = ((t01 - t00) + (t11 - t10)) * (-0.5 * l) / dx;
                Qy_[k] = ((t10 - t00) + (t11 - t01)) * (-0.5 * l) / dy;
            }
    // Runs over the whole field, so points left at 0 above also give 0.
    for (std::size_t k = 0; k < Q_.size(); ++k)
        Q_[k] = std::hypot(Qx_[k], Qy_[k]); // no overflow
}
