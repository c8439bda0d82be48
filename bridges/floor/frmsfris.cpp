#include "bridges/floor/frmsfris.h"

#include "bridges/floor/clssf.h"

frmSFris::frmSFris(QWidget* parent) : frmPavimentoRis(QStringLiteral("1"), false, parent) {}

FrmRisultati::Disegno frmSFris::disegno(const clsPonte& modello, int W, int H) const {
    const auto& m = static_cast<const clsSF&>(modello);
    const clsEF& ef = m.elFin;
    Disegno d = grigliaDisegno(ef, W, H, margine);
    const double s = scala(ef, W, margine); // twips/m
    const int N = ef.N(), N1 = ef.N1(), N2 = ef.N2(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
    const int parete = N + N1 + N2, colonne = parete + ef.N3(), righe = 2 * M + M1 + M2;
    const int e = m.muroEst.nX, p = m.isoPar.nX, g = m.gruppo();
    // Every outline runs on the cells' own edges.
    const auto X = [&](int j) { return d.griglia.colonne.bordi[std::size_t(j)]; };
    const auto Y = [&](int r) { return d.griglia.righe.bordi[std::size_t(r)]; };
    const auto P = [](int x, int y) { return QPoint(x, y); };
    const int x0 = X(0), xP = X(N), xI = X(parete), xR = X(colonne);
    const int yB = Y(0), yT = Y(righe), yF = Y(M + M1 + M2), yU = Y(M);
    const int ySotto = Y(M + M1), ySopra = Y(M + M1 + m.solaio.nY); // the slab's underside and top
    // An outside insulation runs down over the slab's edge; with an inside one
    // the lower wall is the outer leaf alone.
    const int xSinistra = g == 1 ? xP : x0;
    const int xParete = g == 3 ? X(N + N1) : xI;
    d.contorni.push_back(rettangolo(P(xSinistra, ySopra), P(xR, ySotto)));  // the slab
    d.contorni.push_back(rettangolo(P(xSinistra, yB), P(xParete, ySotto))); // the lower wall
    d.contorni.push_back(rettangolo(P(xSinistra, yT), P(xParete, ySopra))); // the upper wall
    if (g == 1)
        d.contorni.push_back(rettangolo(P(x0, yT), P(xP, ySotto)));
    else if (g == 3)
        d.contorni.push_back(rettangolo(P(xI, yT), P(xParete, ySopra)));
    else
        d.contorni.push_back(rettangolo(P(X(e), yT), P(X(e + p), ySopra)));
    // The floor insulation, under the slab (9-12) or on it (13-16).
    if (m.isolanteSopra())
        d.contorni.push_back(rettangolo(P(xParete, yF), P(xR, ySopra)));
    else
        d.contorni.push_back(rettangolo(P(xParete, ySotto), P(xR, yU)));

    // Lines from the room's faces, then from the unheated space's.
    aggiungiSemi(d, [&](double dist) {
        const QPoint q = disegno::punto(xI, yF - dist * s);
        return traccia(d, q, d.griglia.indiceRiga(q.y()), parete);
    });
    aggiungiSemi(d, [&](double dist) {
        const QPoint q = disegno::punto(xI + dist * s, yF);
        return traccia(d, q, M + M1 + M2, d.griglia.indiceColonna(q.x()));
    });
    aggiungiSemi(d, [&](double dist) {
        const QPoint q = disegno::punto(X(N + N1), yU + dist * s);
        return traccia(d, q, d.griglia.indiceRiga(q.y()), N + N1);
    });
    aggiungiSemi(d, [&](double dist) {
        const QPoint q = disegno::punto(xI + dist * s, yU);
        return traccia(d, q, M + 1, d.griglia.indiceColonna(q.x()));
    });
    return d;
}
