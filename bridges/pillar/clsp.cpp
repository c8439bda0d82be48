#include "bridges/pillar/clsp.h"

#include "core/numeri.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {
// Bands of the grid: rows from the room outwards, columns from the axis to the cut.
enum class Riga { muroInt, isolante, muroEst, isoPil };
enum class Colonna { pilastro, fianco, parete };
} // namespace

clsP::clsP(int variante) : PonteDi(categoria::P, variante) {}

void clsP::calcU() {
    // Variant 5 adds its external insulation to the wall; in 6 and 7 the
    // pillar insulation lies within the outer leaf.
    const bool esterno = tipo() == 5;
    const double Rsi = 1 / elFin.hi(), Rse = 1 / elFin.he(); // m²K/W
    spessParete_ =
        strati::spessore({&isolante, &muroEst, &muroInt}) + (esterno ? isoPil.spess() : 0);
    const double U = esterno
                         ? strati::trasmittanza({&muroEst, &muroInt, &isolante, &isoPil}, Rsi, Rse)
                         : strati::trasmittanza({&muroEst, &muroInt, &isolante}, Rsi, Rse);
    if (U > 0) U_ = U;
    // Through the pillar: the pillar across the wall less its insulation, then the insulation.
    clsMat tratto;
    tratto.setLambda(pilastro.lambda());
    tratto.setSpess(spessParete_ - isoPil.spess());
    const double Up = strati::trasmittanza({&tratto, &isoPil}, Rsi, Rse);
    if (Up > 0) Upil_ = Up;
}

void clsP::consegnaU() {
    elFin.setU(U_);
}

double clsP::mediaU(double L) const {
    const double w = pilastro.spess(); // m
    if (!(L >= 0) || !(L + w > 0)) return std::numeric_limits<double>::quiet_NaN();
    return (U_ * L + Upil_ * w) / (L + w);
}

std::vector<relazione::RigaStrato> clsP::righeRelazione() const {
    using relazione::rigaStrato;
    std::vector<relazione::RigaStrato> r{rigaStrato("1 - Pilastro", pilastro)};
    const auto aggiungi = [&r](std::initializer_list<relazione::RigaStrato> righe) {
        r.insert(r.end(), righe);
    };
    switch (tipo()) {
    case 1:
        aggiungi(
            {rigaStrato("2 - Muratura", muroInt), rigaStrato("3 - Isolante parete ", isolante)});
        break;
    case 2:
        aggiungi({rigaStrato("2 - Muratura interna", muroInt),
                  rigaStrato("3 - Isolante parete ", isolante),
                  rigaStrato("4 - Muratura esterna", muroEst)});
        break;
    case 3: // the masonry first, although its box follows the insulation's
        aggiungi(
            {rigaStrato("2 - Muratura", muroEst), rigaStrato("3 - Isolante parete ", isolante)});
        break;
    case 4:
        aggiungi({rigaStrato("2 - Struttura leggera", isolante)});
        break;
    default:
        aggiungi(
            {rigaStrato("2 - Muratura interna", muroInt),
             rigaStrato("3 - Isolante parete ", isolante),
             rigaStrato("4 - Muratura esterna", muroEst),
             rigaStrato(tipo() == 5 ? "5 - Isolante esterno" : "5 - Isolante pilastro", isoPil)});
        break;
    }
    return r;
}

std::int16_t clsP::righe(double s) const {
    if (!(s > 0) || !(spessParete_ > 0)) // the form refuses a wall without thickness
        return 0;
    return std::int16_t(std::max(modVeltrane::interoPari(nDiv_ * s / spessParete_), 1));
}

void clsP::righeStrato(clsMat& m, double s) const {
    m.nY = righe(s);
    if (m.nY > 0) m.DeltaY = s / m.nY;
}

void clsP::calcDelta() {
    nDiv_ = nDivBase;
    for (clsMat* m : {&pilastro, &isolante, &muroEst, &muroInt, &isoPil})
        m->nX = m->nY = 0;
    if (pilastro.spess() > 0) {
        pilastro.nX = std::int16_t(nDiv_ / 2); // the half pillar
        pilastro.DeltaX = pilastro.spess() / (2 * pilastro.nX);
    }
    isolante.nX = nDiv_;
    if (isoPilAlFianco(tipo()) && isoPil.spess() > 0) {
        // One column per 5 cm of side insulation, taken from the graded wall.
        isoPil.nX = std::int16_t(std::max(modVeltrane::interoPari(nDiv_ * isoPil.spess()), 1));
        isoPil.DeltaX = isoPil.spess() / isoPil.nX;
        isolante.nX = std::int16_t(nDiv_ - isoPil.nX);
    }
    righeStrato(muroInt, muroInt.spess());
    if (isoPilNelMuro(tipo())) {
        righeStrato(isoPil, isoPil.spess());
        // The outer leaf's rows cover what the pillar insulation leaves of it;
        // a thin remainder keeps one row, so the grid holds what U counts.
        righeStrato(muroEst, muroEst.spess() - isoPil.spess());
    } else {
        righeStrato(muroEst, muroEst.spess());
        righeStrato(isoPil, isoPil.spess());
    }
    righeStrato(isolante, isolante.spess());
}

EsitoCalcolo clsP::calcTemp() {
    preparaGriglia();
    return elFin.scriviMatP();
}

void clsP::preparaGriglia() {
    calcDelta();
    const int pP = pilastro.nX, iX = isoPil.nX, wX = isolante.nX;
    elFin.ridimensiona(categoria(), variante(), pP, iX, wX, 0, muroInt.nY, isolante.nY, muroEst.nY,
                       isoPil.nY);

    // Columns from the axis: the half pillar, the side insulation, the graded wall to the cut
    // (the side insulation takes the first part of the 1 m).
    std::vector<Colonna> colonne(1); // band of each column 1 … N
    const double parete = strati::lunghezzaGraduata - (iX > 0 ? isoPil.spess() : 0); // m
    for (int k = 0; k < pP + iX + wX; ++k) {
        const int j = k + 1;
        if (k < pP) {
            elFin.DeltaX(j) = pilastro.DeltaX;
            colonne.push_back(Colonna::pilastro);
        } else if (k < pP + iX) {
            elFin.DeltaX(j) = isoPil.DeltaX;
            colonne.push_back(Colonna::fianco);
        } else {
            elFin.DeltaX(j) = strati::misuraGraduata(k - pP - iX, wX, parete);
            colonne.push_back(Colonna::parete);
        }
    }

    // Rows from the room outwards.
    std::vector<Riga> bandeRighe(1); // band of each row 1 … M
    const std::array<std::pair<Riga, const clsMat*>, 4> bande{{{Riga::muroInt, &muroInt},
                                                               {Riga::isolante, &isolante},
                                                               {Riga::muroEst, &muroEst},
                                                               {Riga::isoPil, &isoPil}}};
    for (const auto& [banda, m] : bande)
        for (int r = 0; r < m->nY; ++r) {
            bandeRighe.push_back(banda);
            elFin.DeltaY(int(bandeRighe.size()) - 1) = m->DeltaY;
        }

    // The layer of each cell by its row and column band.
    const auto strato = [this](Riga r, Colonna c) -> const clsMat& {
        switch (r) {
        case Riga::muroInt:
            return c == Colonna::pilastro ? pilastro : muroInt;
        case Riga::isolante:
            return c == Colonna::pilastro ? pilastro : isolante;
        case Riga::muroEst:
            return c == Colonna::pilastro ? pilastro : c == Colonna::fianco ? isoPil : muroEst;
        case Riga::isoPil:
            return c != Colonna::parete || !isoPilNelMuro(tipo()) ? isoPil : muroEst;
        }
        return pilastro;
    };
    for (int i = 1; i < int(bandeRighe.size()); ++i)
        for (int j = 1; j < int(colonne.size()); ++j)
            elFin.lambda(elFin.griglia().cella(i, j)) =
                strato(bandeRighe[std::size_t(i)], colonne[std::size_t(j)]).lambda();
}
