// Where the corner results form draws the L on its pictures: the outlines
// lie on the rounded edges of the drawing, as the cells do, and the turned
// variants are the upright drawing turned by a half turn.

#include "bridges/corner/clsc.h"
#include "bridges/corner/frmcris.h"

#include <QTest>

namespace {
// The form's drawing, reachable from the test.
class Vista : public frmCris {
public:
    using frmCris::disegno;
};

constexpr int W = 4965, H = 5880; // twips, the designer size of both pictures

// Variant v with the layers of variant 1 as its input form leaves them:
// masonry 0.2 m at 0.8 W/mK on the re-entrant side, insulation 0.1 m at
// 0.04 W/mK outside it.
clsC angolo(int v) {
    clsC c(v);
    clsMat& muratura = c.muroInt;
    muratura.setLambda(0.8);
    muratura.setSpess(0.2);
    c.isolante.setLambda(0.04);
    c.isolante.setSpess(0.1);
    c.calcU();
    c.preparaGriglia();
    return c;
}

using Linea = std::vector<QPoint>;
} // namespace

class TestDisegnoAngolo : public QObject {
    Q_OBJECT

private slots:
    // Variant 1: scale 3965 / 1.3 = 3050 twips/m, the square from 958 to 4922
    // down (both rounded, halves to even); the re-entrant corner 0.3 m in, at
    // (1415, 1873); the inner side of the insulation 0.1 m in, 305 twips.
    void outlinesOfTheUprightDrawing() {
        Vista vista;
        const clsC c = angolo(1);
        const auto d = vista.disegno(c, W, H);
        QCOMPARE(d.contorni.size(), std::size_t(3));
        QCOMPARE(d.contorni[0], (Linea{{500, 958},
                                       {4465, 958},
                                       {4465, 1873},
                                       {1415, 1873},
                                       {1415, 4922},
                                       {500, 4922},
                                       {500, 958}}));
        // muroEst is absent: its boundary lies on the outer faces.
        QCOMPARE(d.contorni[1], (Linea{{500, 4922}, {500, 958}, {4465, 958}}));
        QCOMPARE(d.contorni[2], (Linea{{805, 4922}, {805, 1263}, {4465, 1263}}));
        // The outlines meet the cells' edges.
        const int N = c.elFin.N();
        QCOMPARE(d.griglia.righe.bordi[0], 958);
        QCOMPARE(d.contorni[0][3], QPoint(d.griglia.colonne.bordi[std::size_t(N)],
                                          d.griglia.righe.bordi[std::size_t(N)]));
    }

    // With the same layers, variant 5 is variant 1 turned by a half turn about
    // the picture's centre.
    void turnedDrawingIsTheUprightOneTurned() {
        Vista vista;
        const auto dritto = vista.disegno(angolo(1), W, H);
        const clsC c5 = angolo(5);
        const auto girato = vista.disegno(c5, W, H);
        QCOMPARE(girato.contorni.size(), dritto.contorni.size());
        for (std::size_t k = 0; k < dritto.contorni.size(); ++k) {
            Linea atteso;
            for (const QPoint& p : dritto.contorni[k])
                atteso.push_back(QPoint(W, H) - p);
            QCOMPARE(girato.contorni[k], atteso);
        }
        const int N = c5.elFin.N();
        QCOMPARE(girato.contorni[0][3], QPoint(girato.griglia.colonne.bordi[std::size_t(N)],
                                               girato.griglia.righe.bordi[std::size_t(N)]));
    }

    // 25 seeds on each re-entrant face, from 0.02 m to 0.98 m of the corner.
    void flowLineSeeds() {
        Vista vista;
        const clsC c = angolo(1);
        const auto d = vista.disegno(c, W, H);
        QCOMPARE(d.semi.size(), std::size_t(50));
        const int N = c.elFin.N();
        for (int k = 0; k < 25; ++k) {
            const int passo = int(std::lround((0.02 + 0.04 * k) * 3050));
            const auto& a = d.semi[std::size_t(2 * k)];
            const auto& b = d.semi[std::size_t(2 * k + 1)];
            QCOMPARE(a.punto, QPoint(1415, 1873 + passo));
            QCOMPARE(b.punto, QPoint(1415 + passo, 1873));
            QCOMPARE(a.colonna, N);
            QCOMPARE(b.riga, N);
            QCOMPARE(a.riga, d.griglia.indiceRiga(a.punto.y()));
            QCOMPARE(b.colonna, d.griglia.indiceColonna(b.punto.x()));
        }
    }
};

QTEST_MAIN(TestDisegnoAngolo)
#include "test_disegnoangolo.moc"
