/*
 * Turns the window-frame junction's layers into the engine's grid and computes the two section U
 * values. calcU sets the wall thickness and the wall and frame U. calcDelta splits nDiv_ cells
 * across the layers and, through posizionaTelaio, classifies the frame's span as posTelaio_ 1-6
 * and splits the layers it cuts. preparaGriglia turns those counts into runs of columns, sizes
 * elFin and writes its widths, heights and conductivities; calcTemp runs it before
 * elFin.scriviMatW. calcU must come before calcDelta, which scales every count by the wall
 * thickness.
 */
#include "bridges/window/clsw.h"

#include "core/numeri.h"
#include "report/relazione.h"

#include <algorithm>

// The 18 variants fold onto six slots, with v, v + 6 and v + 12 sharing one: v = 13 gives 12 % 6 +
// 1 = 1, isolataFuori. Only slot 6 also looks at the variant itself.
clsW::Parete clsW::parete(int v) {
    switch ((v - 1) % 6 + 1) {
    case 1:
        return Parete::isolataFuori;
    case 2:
        return Parete::divisa;
    case 3:
        return Parete::isolataDentro;
    case 4:
        return Parete::leggera;
    case 5:
        return Parete::cassaVuota;
    default:
        return v == 18 ? Parete::isolataFuori : Parete::isolataDentro; // 6, 12, 18
    }
}

clsW::Posizione clsW::posizione(int v) {
    return v <= 6 ? Posizione::filoEsterno : v <= 12 ? Posizione::centrato : Posizione::filoInterno;
}

// A U that is not positive, or is NaN, leaves the previous U_ or Utel_ in place, so boxes without
// a usable layer keep the last value.
void clsW::calcU() {
    spessParete_ = strati::spessore({&isolante, &muroEst, &muroInt});
    const double Rsi = 1 / elFin.hi(), Rse = 1 / elFin.he(); // m²K/W
    const double U = strati::trasmittanza({&muroEst, &muroInt, &isolante}, Rsi, Rse);
    if (U > 0) U_ = U;
    const double Ut = strati::trasmittanza({&telaio}, Rsi, Rse);
    if (Ut > 0) Utel_ = Ut;
}

MediaU clsW::mediaU(double L) const {
    return mediaElemento(elFin.Ti() - elFin.Te(), elFin.QiPar(), elFin.QePar(), elFin.U(), L,
                         lunghezzaParete, L);
}

void clsW::consegnaU() {
    elFin.setU(U_);
    elFin.setUsol(Utel_); // the engine's second U is the frame's
}

// The masonry's member follows the boxes frmW binds for each build-up: muroInt for external
// insulation, muroEst for internal insulation; the light structure is held in isolante.
std::vector<relazione::RigaStrato> clsW::righeRelazione() const {
    using relazione::rigaStrato;
    std::vector<relazione::RigaStrato> righe{rigaStrato("1 - Telaio", telaio)};
    switch (parete(variante())) {
    case Parete::isolataFuori:
        righe.push_back(rigaStrato("2 - Muratura", muroInt));
        righe.push_back(rigaStrato("3 - Isolante parete ", isolante));
        break;
    case Parete::isolataDentro:
        righe.push_back(rigaStrato("2 - Muratura", muroEst));
        righe.push_back(rigaStrato("3 - Isolante parete ", isolante));
        break;
    case Parete::divisa:
    case Parete::cassaVuota:
        righe.push_back(rigaStrato("2 - Muratura interna", muroInt));
        righe.push_back(rigaStrato("3 - Isolante parete ", isolante));
        righe.push_back(rigaStrato("4 - Muratura esterna", muroEst));
        break;
    case Parete::leggera:
        righe.push_back(rigaStrato("2 - Struttura leggera", isolante));
        break;
    }
    return righe;
}

// nDiv_ scaled by x's share of the wall, made even by interoPari, and never below one cell however
// thin the part.
std::int16_t clsW::celle(double x) const {
    // calcDelta does not get here without a wall thickness.
    return std::int16_t(std::max(1, modVeltrane::interoPari(nDiv_ * x / spessParete_)));
}

// Example: nDiv_ 15 less 4, 6, 2 and 0 leaves 3. Because of the floor of one, the row can end up
// with more than nDiv_ columns when the counts already reach it.
std::int16_t clsW::resto(std::initializer_list<std::int16_t> conteggi) const {
    int n = nDiv_;
    for (std::int16_t k : conteggi)
        n -= k;
    return std::int16_t(std::max(1, n));
}

// A part at or under the tolerance, a negative part or a NaN part gets no cells. Its stale width
// is never laid, since preparaGriglia writes one width per cell.
void clsW::dividi(clsMat& m, bool seconda, double parte, std::int16_t n) {
    if (!(parte > tolleranza)) n = 0; // absent: its width is left as it was
    (seconda ? m.nx1 : m.nX) = n;
    if (n > 0) (seconda ? m.DeltaX1 : m.DeltaX) = parte / n;
}

void clsW::calcDelta() {
    nDiv_ = nDivBase;
    posTelaio_ = 0;
    for (clsMat* m : {&muroEst, &muroInt, &isolante, &telaio})
        m->nX = m->nY = 0;
    if (!(spessParete_ > 0)) return; // no wall, no cells ("Calcola" refuses it first)
    const double s = telaio.spess(), sme = muroEst.spess(), siso = isolante.spess(),
                 smi = muroInt.spess(); // m

    // Whole layers: the two leaves their share of the cells, the insulation the rest.
    if (smi > 0) dividi(muroInt, false, smi, celle(smi));
    if (sme > 0) dividi(muroEst, false, sme, celle(sme));
    // These whole-layer counts are provisional: posizionaTelaio rewrites the counts of each layer
    // the frame cuts, and in cases 2, 3 and 5 also the frame's own nX.
    if (siso > 0)
        dividi(isolante, false, siso, std::int16_t(std::max(1, nDiv_ - muroEst.nX - muroInt.nX)));
    telaio.nX = celle(s);
    telaio.DeltaX = s / telaio.nX;

    switch (posizione(variante())) {
    case Posizione::filoEsterno:
        telaio.alt = 0;
        break;
    case Posizione::centrato:
        telaio.alt = (spessParete_ - s) / 2;
        break;
    case Posizione::filoInterno:
        telaio.alt = variante() == 15 ? spessParete_ - s - siso : spessParete_ - s;
        break;
    }
    posizionaTelaio();

    // With nDivBase 15, 7.5 gives the 8 rows of righeTelaio; DeltaY = s / nY makes the block as
    // deep as it is thick.
    telaio.nY = std::int16_t(modVeltrane::interoPari(nDiv_ / 2.0));
    telaio.DeltaY = s / telaio.nY;

    // The reveal strip at the wall's end.
    isolante.nY = 0;
    // For the split masonry, the strip gets nDiv_ rows over l, and only when l exceeds the
    // tolerance. Variants 6, 12 and 18 get as many rows as the insulation's current columns, each
    // as wide as those columns. Every other variant has no strip.
    if (parete(variante()) == Parete::divisa) {
        if (isolante.alt > tolleranza) {
            isolante.nY = nDiv_;
            isolante.DeltaY = isolante.alt / nDiv_;
        }
    } else if (risvoltoInterno(variante()) || risvoltoEsterno(variante())) {
        isolante.nY = isolante.nX;
        isolante.DeltaY = isolante.DeltaX;
    }
}

// Tolerance aside, with a as the frame's outer offset: a frame starting in the outer layer is 1 if
// it ends there, 2 if it ends in the insulation and 3 if it reaches the inner layer. One starting
// in the insulation is 4 if it ends there and 5 if it reaches the inner layer; 6 starts in the
// inner layer. Example: layers of 0.1 m each, s = 0.06 and a centred at 0.12 m. Since 0.12 > 0.1,
// 0.12 ≤ 0.2 and 0.18 < 0.2, the result is 4.
void clsW::posizionaTelaio() {
    const double s = telaio.spess(), a = telaio.alt, sme = muroEst.spess(), siso = isolante.spess(),
                 sp = spessParete_; // m
    const double t = tolleranza;
    // Every comparison of a frame face with a layer boundary takes the same
    // tolerance: a face on a boundary gives one grid, whichever side it was typed.
    if (a > sme + t)
        posTelaio_ = sme + siso + t < a ? 6 : s + a + t >= siso + sme ? 5 : 4;
    else
        posTelaio_ = sme + t >= s + a ? 1 : siso + sme + t < s + a ? 3 : 2;

    // Parts before and under the frame take celle's share, and the part after the frame takes what
    // resto leaves. A flush face makes its part absent: a = 0 in case 1 leaves no columns before
    // the frame.
    switch (posTelaio_) {
    case 1:
        dividi(muroEst, false, a, celle(a));
        dividi(muroEst, true, sme - s - a, resto({muroEst.nX, telaio.nX, muroInt.nX, isolante.nX}));
        break;
    case 2:
        dividi(muroEst, false, a, celle(a));
        dividi(telaio, false, sme - a, celle(sme - a));
        dividi(telaio, true, a + s - sme, celle(a + s - sme));
        dividi(isolante, false, siso + sme - s - a,
               resto({muroEst.nX, telaio.nX, telaio.nx1, muroInt.nX}));
        break;
    case 3: // the insulation keeps its whole-layer cells, all under the frame
        dividi(muroEst, false, a, celle(a));
        dividi(telaio, false, sme - a, celle(sme - a));
        dividi(telaio, true, a + s - sme - siso, celle(a + s - sme - siso));
        dividi(muroInt, false, sp - s - a, resto({muroEst.nX, telaio.nX, telaio.nx1, isolante.nX}));
        break;
    case 4:
        dividi(isolante, false, a - sme, celle(a - sme));
        dividi(isolante, true, siso + sme - s - a,
               resto({muroEst.nX, telaio.nX, isolante.nX, muroInt.nX}));
        break;
    case 5:
        dividi(isolante, false, a - sme, celle(a - sme));
        dividi(telaio, false, siso + sme - a, celle(siso + sme - a));
        dividi(telaio, true, s + a - sme - siso, celle(s + a - sme - siso));
        dividi(muroInt, false, sp - s - a, resto({muroEst.nX, telaio.nX, telaio.nx1, isolante.nX}));
        break;
    default: // 6
        dividi(muroInt, false, a - sme - siso, celle(a - sme - siso));
        dividi(muroInt, true, sp - s - a, resto({muroEst.nX, telaio.nX, isolante.nX, muroInt.nX}));
        break;
    }
}

std::int16_t clsW::Colonne::conta(int da, int quante) const {
    int n = 0;
    for (int k = da; k < da + quante; ++k)
        n += corse[std::size_t(k)].n;
    return std::int16_t(n);
}

// Runs under the frame carry the frame's counts and widths together with the wall layer those
// columns cross, which posaConduttivita gives to the wall rows. posTelaio_ 0 returns empty runs,
// so every count is zero.
clsW::Colonne clsW::colonne() const {
    const Corsa me{muroEst.nX, muroEst.DeltaX, &muroEst};
    const Corsa iso{isolante.nX, isolante.DeltaX, &isolante};
    const Corsa mi{muroInt.nX, muroInt.DeltaX, &muroInt};
    const auto sotto = [&](const clsMat* m) { return Corsa{telaio.nX, telaio.DeltaX, m}; };
    const auto sotto2 = [&](const clsMat* m) { return Corsa{telaio.nx1, telaio.DeltaX1, m}; };
    const auto dopo = [](const clsMat& m) { return Corsa{m.nx1, m.DeltaX1, &m}; };
    switch (posTelaio_) {
    case 1:
        return {{me, sotto(&muroEst), dopo(muroEst), iso, mi}, 1, 1};
    case 2:
        return {{me, sotto(&muroEst), sotto2(&isolante), iso, mi}, 1, 2};
    case 3:
        return {{me, sotto(&muroEst), iso, sotto2(&muroInt), mi}, 1, 3};
    case 4:
        return {{me, iso, sotto(&isolante), dopo(isolante), mi}, 2, 1};
    case 5:
        return {{me, iso, sotto(&isolante), sotto2(&muroInt), mi}, 2, 2};
    case 6:
        return {{me, iso, mi, sotto(&muroInt), dopo(muroInt)}, 3, 1};
    default:
        return {};
    }
}

// In case 4 (prima 2, sotto 1), N counts the outer leaf and the insulation before the frame, N1
// the frame, and N2 the rest of the insulation and the inner leaf. elFin is resized before any
// width, height or conductivity is written.
bool clsW::preparaGriglia() {
    calcDelta();
    const Colonne c = colonne();
    const std::int16_t N = c.conta(0, c.prima), N1 = c.conta(c.prima, c.sotto),
                       N2 = c.conta(c.prima + c.sotto, 5 - c.prima - c.sotto);
    if (posTelaio_ == 0 || N1 == 0) return false;
    elFin.ridimensiona(categoria(), variante(), N, N1, N2, 0, righeParete, telaio.nY, 0, 0);
    int k = 1;
    for (const Corsa& r : c.corse)
        for (int i = 0; i < r.n; ++i)
            elFin.DeltaX(k++) = r.larghezza;
    posaRighe();
    posaConduttivita(c);
    return true;
}

// Wall rows run from the cut (row 1) to the opening, and the strip takes the last isolante.nY of
// them, next to the frame rows. Example, l = 0.2 m in variant 2: 15 strip rows of 0.2/15 m and 15
// graded rows over 0.8 m. A strip as long as lunghezzaParete leaves no graded length.
void clsW::posaRighe() {
    const int nr = isolante.nY;
    for (int k = 1; k <= nr; ++k)
        elFin.DeltaY(righeParete - k + 1) = isolante.DeltaY;
    // The rest of the metre in graded rows, the finest next to the strip.
    const int n = righeParete - nr;
    const double graduata = lunghezzaParete - nr * isolante.DeltaY; // m
    for (int k = 0; k < n; ++k)
        elFin.DeltaY(n - k) = strati::misuraGraduata(k, n, graduata);
    for (int f = 1; f <= telaio.nY; ++f)
        elFin.DeltaY(righeParete + f) = telaio.DeltaY;
}

// In the frame rows only the frame's columns N+1..N+N1 are set; the other cells of those rows keep
// what they had. strato is indexed from 1, like the columns.
void clsW::posaConduttivita(const Colonne& c) {
    const Griglia& g = elFin.griglia();
    const int N = elFin.N(), N1 = elFin.N1(), C = g.colonne();
    std::vector<const clsMat*> strato(std::size_t(C) + 1);
    int k = 1;
    for (const Corsa& r : c.corse)
        for (int i = 0; i < r.n; ++i)
            strato[std::size_t(k++)] = r.strato;
    // The strip's material by column: the insulation turned along the reveal,
    // or the masonry that closes it; a wall without that masonry keeps its
    // own layer there (the masonry's boxes may hold anything then).
    const int v = variante();
    const auto chiusura = [&](const clsMat& muro, int j) -> const clsMat& {
        return muro.spess() > tolleranza ? muro : *strato[std::size_t(j)];
    };
    // In variants 6 and 12, the columns before and under the frame are closed by the outer leaf
    // and those after it are insulation. In 18, the columns before the frame are insulation.
    // Otherwise, which in practice means the split masonry, the strip is muroInt.
    const auto striscia = [&](int j) -> const clsMat& {
        if (risvoltoInterno(v)) return j <= N + N1 ? chiusura(muroEst, j) : isolante;
        if (risvoltoEsterno(v)) return j <= N ? isolante : chiusura(muroInt, j);
        return chiusura(muroInt, j);
    };
    const int primaStriscia = righeParete - isolante.nY + 1;
    for (int i = 1; i <= righeParete; ++i)
        for (int j = 1; j <= C; ++j)
            elFin.lambda(g.cella(i, j)) =
                i < primaStriscia ? strato[std::size_t(j)]->lambda() : striscia(j).lambda();
    for (int i = righeParete + 1; i <= righeParete + telaio.nY; ++i)
        for (int j = N + 1; j <= N + N1; ++j)
            elFin.lambda(g.cella(i, j)) = telaio.lambda();
}

EsitoCalcolo clsW::calcTemp() {
    if (!preparaGriglia()) {
        elFin.annulla = 1; // ends the run as a failed one
        return EsitoCalcolo::geometriaNonValida;
    }
    return elFin.scriviMatW();
}
