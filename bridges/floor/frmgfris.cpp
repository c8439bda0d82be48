#include "bridges/floor/frmgfris.h"

#include "bridges/floor/clsgf.h"

frmGFris::frmGFris(QWidget* parent) : frmPavimentoRis(QStringLiteral("2"), true, parent) {}

FrmRisultati::Disegno frmGFris::disegno(const clsPonte& modello, int W, int H) const {
    const auto& m = static_cast<const clsGF&>(modello);
    const clsEF& ef = m.elFin;
    Disegno d = grigliaDisegno(ef, W, H, margine);
    const double s = scala(ef, W, margine); // twips/m
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
    const int e = m.muroEst.nX, p = m.isoPar.nX, g = m.gruppo();
    // Every outline runs on the cells' own edges.
    const auto X = [&](int j) { return d.griglia.colonne.bordi[std::size_t(j)]; };
    const auto Y = [&](int r) { return d.griglia.righe.bordi[std::size_t(r)]; };
    const auto P = [](int x, int y) { return QPoint(x, y); };
    const int xO = X(N), xI = X(N + N1), xR = X(N + N1 + N2);
    const int yB = Y(0), yT = Y(M + M1 + M2), yF = Y(M + M1), yU = Y(M);
    const int yS = Y(M + m.solaio.nY); // the slab's top
    // An insulation outside runs down over the slab's edge; one inside leaves the
    // wall below the slab narrower.
    const int xSolaio = g == 1 ? X(N + p) : xO;
    const int xInterno = g == 3 ? X(N + e) : xI;
    d.contorni.push_back({P(X(0), yU), P(xR, yU)}); // ground surface and slab underside
    d.contorni.push_back(rettangolo(P(xSolaio, yS), P(xR, yU)));
    if (g == 1) {
        d.contorni.push_back(rettangolo(P(xO, yT), P(xSolaio, yU)));
        d.contorni.push_back(rettangolo(P(xSolaio, yT), P(xI, yS)));
    } else {
        d.contorni.push_back(rettangolo(P(xO, yT), P(xI, yS)));
        d.contorni.push_back(rettangolo(P(X(N + e), yT), P(X(N + e + p), yS)));
    }
    d.contorni.push_back(rettangolo(P(xSolaio, yU), P(xInterno, yB))); // the wall below the slab
    // The floor insulation, under the slab (1-4) or on it (5-8).
    if (m.isolanteSopra())
        d.contorni.push_back(rettangolo(P(xInterno, yF), P(xR, yS)));
    else
        d.contorni.push_back(rettangolo(P(xInterno, yU), P(xR, Y(M - m.isoSol.nY))));

    // Lines from the wall's inner face and from the floor top.
    aggiungiSemi(d, [&](double dist) {
        const QPoint q = disegno::punto(xI, yF - dist * s);
        return traccia(d, q, d.griglia.indiceRiga(q.y()), N + N1);
    });
    aggiungiSemi(d, [&](double dist) {
        const QPoint q = disegno::punto(xI + dist * s, yF);
        return traccia(d, q, M + M1, d.griglia.indiceColonna(q.x()));
    });
    return d;
}
