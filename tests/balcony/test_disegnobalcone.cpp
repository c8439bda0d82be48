// Where the balcony results form draws the junction on its pictures: the
// modelled half below the slab's mid-plane, its mirror above, outlines and
// cells on the same edges, and the two families of flow lines.

#include "bridges/balcony/clsb.h"
#include "bridges/balcony/frmbris.h"

#include <QTest>

namespace {
// The form's drawing, reachable from the test.
class Vista : public frmBris {
public:
    using frmBris::disegno;
};

constexpr int W = 4965, H = 5880; // twips, the designer size of both pictures

// Slab 0.15 m, wall 0.3 m (three layers of 0.1 m), depth as given.
clsB balcone(double profondita, int tipo = 2) {
    clsB b(tipo);
    b.solaio.setLambda(1.4);
    b.solaio.setSpess(0.15 / 2);
    b.solaio.alt = profondita;
    for (clsMat* m : {&b.muroEst, &b.isolante, &b.muroInt}) {
        m->setLambda(m == &b.isolante ? 0.04 : 0.8);
        m->setSpess(0.1);
    }
    b.calcU();
    b.preparaGriglia();
    return b;
}

using Linea = std::vector<QPoint>;
} // namespace

class TestDisegnoBalcone : public QObject {
    Q_OBJECT

private slots:
    // Slab 0.15, depth 0.6, wall 0.3: scale 3965 / 1.9 twips per metre; the
    // wall's faces at x 1752 and 2378; the slab from y 2783 to 3097 about
    // the mid-plane 2940; the wall's cut 1 m from the slab at 5183.
    void outlinesAndEdges() {
        Vista vista;
        const clsB b = balcone(0.6);
        const auto d = vista.disegno(b, W, H);
        const double s = 3965 / 1.9;
        QCOMPARE(d.griglia.riquadro, QRectF(500, 2940 - 1.075 * s, 3965, 2 * 1.075 * s));
        QVERIFY(d.specchio);
        QCOMPARE(d.specchio->asse, 2940.0);
        QVERIFY(d.specchio->orizzontale);
        QCOMPARE(d.contorni.size(), std::size_t(3));
        // The slab: its lower half, whose mirror closes the rectangle without a line on the
        // mid-plane.
        QCOMPARE(d.contorni[0], (Linea{{500, 2940}, {500, 3097}, {4465, 3097}, {4465, 2940}}));
        QCOMPARE(d.specchio->rifletti(QPoint(500, 3097)), QPoint(500, 2783));
        QCOMPARE(d.contorni[1],
                 (Linea{{1752, 3097}, {2378, 3097}, {2378, 5183}, {1752, 5183}, {1752, 3097}}));
        // The insulation band, 0.1 m in from each face.
        QCOMPARE(d.contorni[2].front(), QPoint(1961, 3097));
        QCOMPARE(d.contorni[2][1], QPoint(2169, 3097));
        // The cells lie on the same edges: faces, slab face, cut, mid-plane.
        const auto& x = d.griglia.colonne.bordi;
        const auto& y = d.griglia.righe.bordi;
        QCOMPARE(x.front(), 500);
        QCOMPARE(x[20], 1752);
        QCOMPARE(x[30], 2378);
        QCOMPARE(x.back(), 4465);
        QCOMPARE(y.front(), 5183);
        QCOMPARE(y[20], 3097);
        QCOMPARE(y.back(), 2940);
        QCOMPARE(d.griglia.righe.verso, -1);
        // Cells of the section: the wall rows hold the wall only.
        QVERIFY(d.inRegione(20, 21));
        QVERIFY(!d.inRegione(20, 20));
        QVERIFY(!d.inRegione(1, 31));
        QVERIFY(d.inRegione(21, 1));
        QVERIFY(d.inRegione(25, 50));
    }

    // 25 seeds on the wall's inner face from 0.02 m to 0.98 m of its cut; 10
    // on the floor, 0.02 … 0.92 m from the wall, closer together near it.
    void flowLineSeeds() {
        Vista vista;
        const clsB b = balcone(0.6);
        const auto d = vista.disegno(b, W, H);
        const double s = 3965 / 1.9;
        QCOMPARE(d.semi.size(), std::size_t(35));
        QCOMPARE(d.semi[0].punto, QPoint(2378, 5142));
        QCOMPARE(d.semi[25].punto, QPoint(2420, 3097));
        for (int k = 0; k < 25; ++k) {
            const auto& t = d.semi[std::size_t(k)];
            QCOMPARE(t.punto, QPoint(2378, int(std::lround(5183.35 - (0.02 + 0.04 * k) * s))));
            QCOMPARE(t.colonna, 30);
            QCOMPARE(t.riga, d.griglia.indiceRiga(t.punto.y()));
            QCOMPARE(t.segnoY, -1);
            QVERIFY(!t.piega); // ends at the mid-plane, folds nothing
            QVERIFY(!t.prosegui(QPoint(2000, 2939)));
            QVERIFY(!t.prosegui(QPoint(499, 4000)));
            QVERIFY(t.prosegui(QPoint(500, 2940)));
        }
        const double distanze[] = {0.02, 0.04, 0.08, 0.14, 0.22, 0.32, 0.44, 0.58, 0.74, 0.92};
        for (int k = 0; k < 10; ++k) {
            const auto& t = d.semi[std::size_t(25 + k)];
            QCOMPARE(t.punto, QPoint(int(std::lround(500 + (0.9 + distanze[k]) * s)), 3097));
            QCOMPARE(t.riga, 21);
            QCOMPARE(t.colonna, d.griglia.indiceColonna(t.punto.x()));
            QVERIFY(t.colonna > 30);
            QCOMPARE(t.segnoY, -1);
            QVERIFY(t.piega); // folds back below the mid-plane and goes on
            QCOMPARE(t.piega(QPoint(3000, 2900)), QPoint(3000, 2980));
            QCOMPARE(t.piega(QPoint(3000, 2990)), QPoint(3000, 2990));
        }
    }

    // A model without a projection (a negative depth, which "Calcola"
    // refuses) is drawn so: the wall at the drawing's left. A drawing that
    // narrow would be too tall at the width's scale: the height sets it, and
    // the drawing is centred.
    void negativeDepthDrawsTheModelledSection() {
        Vista vista;
        const clsB b = balcone(-0.6);
        QCOMPARE(b.elFin.N1(), 0);
        const auto d = vista.disegno(b, W, H);
        const double s = (H - 1000) / 2.15, x0 = (W - 1.3 * s) / 2;
        QCOMPARE(d.griglia.riquadro, QRectF(x0, 500, 1.3 * s, H - 1000));
        QCOMPARE(d.griglia.colonne.bordi.front(), int(std::lround(x0)));
        QCOMPARE(d.griglia.colonne.bordi[10], int(std::lround(x0 + 0.3 * s)));
        QCOMPARE(d.griglia.colonne.bordi.back(), int(std::lround(x0 + 1.3 * s)));
        QCOMPARE(d.griglia.righe.bordi.front(), H - 500);
        QCOMPARE(d.contorni[1].front().x(), int(std::lround(x0)));
        const QRectF dentro = d.griglia.riquadro.adjusted(-0.5, -0.5, 0.5, 0.5); // rounded points
        for (const auto& c : d.contorni)
            for (const QPoint& p : c) {
                QVERIFY(dentro.contains(p));
                QVERIFY(dentro.contains(QPoint(p.x(), H - p.y()))); // and its mirror
            }
        for (const auto& t : d.semi) {
            QVERIFY(d.griglia.dentro(t.punto.x(), t.punto.y()));
            QVERIFY(t.colonna >= 1 && t.colonna <= 30);
            QVERIFY(!t.prosegui(QPoint(int(x0) - 1, 4000)));
        }
    }

    // Small depths too: the whole junction stays inside the picture.
    void everyDepthFitsThePicture() {
        Vista vista;
        for (double profondita : {0.01, 0.1, 0.6, 3.0, 9.0}) {
            const clsB b = balcone(profondita);
            const auto d = vista.disegno(b, W, H);
            const QRectF r = d.griglia.riquadro;
            QVERIFY2(r.left() >= 500 - 1e-9 && r.right() <= W - 500 + 1e-9,
                     qPrintable(QString::number(profondita)));
            QVERIFY2(r.top() >= 500 - 1e-9 && r.bottom() <= H - 500 + 1e-9,
                     qPrintable(QString::number(profondita)));
            QVERIFY(std::abs(r.center().x() - W / 2.0) < 1e-6);
        }
    }

    // Every line ends inside the drawing, in the modelled half (the floor's
    // lines fold back at the mid-plane), whichever way the heat flows.
    void everyFlowLineEnds() {
        Vista vista;
        for (double Te : {-5.0, 35.0})
            for (double profondita : {0.6, -0.6}) {
                clsB b = balcone(profondita);
                b.elFin.setTe(Te);
                b.elFin.setU(b.U());
                QCOMPARE(b.calcTemp(), EsitoCalcolo::completato);
                const clsEF& ef = b.elFin;
                const auto d = vista.disegno(b, W, H);
                const disegno::Campo campo{[&ef](int i, int j) { return ef.Q(i, j); },
                                           [&ef](int i, int j) { return ef.Qx(i, j); },
                                           [&ef](int i, int j) { return ef.Qy(i, j); }};
                int passi = 0;
                for (const auto& t : d.semi) {
                    const auto punti = disegno::tracciaLinea(d.griglia, campo, t);
                    passi += int(punti.size()) - 1;
                    for (std::size_t k = 0; k + 1 < punti.size(); ++k) // all but a last step out
                        QVERIFY(d.griglia.dentro(punti[k].x(), punti[k].y()) &&
                                punti[k].y() >= 2940);
                    if (t.piega)
                        for (const QPoint& p : punti)
                            QVERIFY(p.y() >= 2940);
                }
                // Heat from the room crosses the wall; toward the room the lines stop at once.
                if (Te < 20)
                    QVERIFY2(passi > 35 * 10, qPrintable(QString::number(passi)));
                else
                    QVERIFY2(passi < 35 * 3, qPrintable(QString::number(passi)));
            }
    }
};

QTEST_MAIN(TestDisegnoBalcone)
#include "test_disegnobalcone.moc"
