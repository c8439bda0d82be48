// Where the wall-roof results form draws the section on its pictures: the
// scale, the cell edges the hit tests invert, the outlines on those edges,
// the flow-line seeds, a tall parapet kept inside the picture, and lines
// that always end.

#include "tetto.h"

#include "bridges/roof/frmrris.h"

#include <QTest>

namespace {
class Vista : public frmRris {
public:
    using frmRris::disegno;
};

constexpr int W = 4965, H = 5880; // twips, the designer size of both pictures

clsR predefinito(int v, double altezza = 0.17) {
    clsR r(v);
    provaTetto::stratiPredefiniti(r, altezza);
    r.preparaGriglia();
    return r;
}

using Linea = std::vector<QPoint>;
} // namespace

class TestDisegnoTetto : public QObject {
    Q_OBJECT

private slots:
    // R2: 3965 twips over 1,3 m, 3050 twips/m; the drawing 3660 twips high, centred.
    void scaleAndCellEdges() {
        Vista vista;
        const clsR r = predefinito(2);
        const auto d = vista.disegno(r, W, H);
        const disegno::Griglia& g = d.griglia;
        const std::vector<int> parete{500, 602, 704, 806, 882, 958, 1034, 1110, 1212, 1314, 1416};
        QCOMPARE(std::vector<int>(g.colonne.bordi.begin(), g.colonne.bordi.begin() + 11), parete);
        QCOMPARE(g.colonne.celle(), 30);
        QCOMPARE(g.righe.celle(), 30);
        QCOMPARE(g.righe.bordi.front(), 4770); // (5880 + 3660) / 2
        QCOMPARE(g.righe.verso, -1);           // rows counted upward
        // Row 1 is 5/60 m at the bottom cut, row 20 1/60 m under the slab.
        QCOMPARE(g.righe.bordi[1], 4516); // 4770 − 254,17
        QCOMPARE(g.righe.bordi[20] - g.righe.bordi[19], -51);
        QCOMPARE(g.riquadro, QRectF(500, 1110, 3965, 3660));
        // Hit tests: 500 is column 1, an edge belongs to the cell it begins;
        // a row's lower edge is its own, its upper edge the next row's.
        QCOMPARE(g.indiceColonna(500), 1);
        QCOMPARE(g.indiceColonna(601), 1);
        QCOMPARE(g.indiceColonna(602), 2);
        QCOMPARE(g.indiceColonna(1416), 11);
        QCOMPARE(g.indiceColonna(9999), 30);
        QCOMPARE(g.indiceRiga(4770), 1);
        QCOMPARE(g.indiceRiga(4517), 1);
        QCOMPARE(g.indiceRiga(4516), 2);
        QCOMPARE(g.indiceRiga(0), 30);
        // The section's cells only: the room and the air beside the parapet are not.
        QVERIFY(d.inRegione(20, 10));
        QVERIFY(!d.inRegione(20, 11));
        QVERIFY(d.inRegione(21, 30));
        const auto d6 = vista.disegno(predefinito(6), W, H);
        QVERIFY(d6.inRegione(40, 10));
        QVERIFY(!d6.inRegione(40, 11));
        const auto d7 = vista.disegno(predefinito(7), W, H);
        QVERIFY(d7.inRegione(31, 7));
        QVERIFY(!d7.inRegione(31, 8));
    }

    // The outline of the section and of the layers lies on the cells' edges.
    void outlinesOnTheCellEdges() {
        Vista vista;
        const auto d = vista.disegno(predefinito(2), W, H);
        const auto& X = d.griglia.colonne.bordi;
        const auto& Y = d.griglia.righe.bordi;
        QCOMPARE(d.contorni.size(), std::size_t(5));
        QCOMPARE(d.contorni[0], (Linea{{500, 4770},
                                       {500, 1110},
                                       {X[30], 1110},
                                       {X[30], Y[20]},
                                       {1416, Y[20]},
                                       {1416, 4770},
                                       {500, 4770}}));
        QCOMPARE(d.contorni[1], (Linea{{500, Y[25]}, {X[30], Y[25]}})); // slab | roof insulation
        QCOMPARE(d.contorni[2], (Linea{{500, Y[20]}, {X[30], Y[20]}})); // underside of the slab
        QCOMPARE(d.contorni[3], (Linea{{806, Y[20]}, {806, 4770}}));    // outer leaf | insulation
        QCOMPARE(d.contorni[4], (Linea{{1110, Y[20]}, {1110, 4770}}));  // insulation | inner leaf
        // The parapet of R7 stands on the outer leaf: its inner side at the leaf's edge,
        // down through the roof insulation to the slab.
        const clsR r7 = predefinito(7);
        const auto d7 = vista.disegno(r7, W, H);
        const auto& X7 = d7.griglia.colonne.bordi;
        const auto& Y7 = d7.griglia.righe.bordi;
        QCOMPARE(d7.contorni[0], (Linea{{500, Y7[0]},
                                        {500, Y7[40]},
                                        {X7[7], Y7[40]},
                                        {X7[7], Y7[30]},
                                        {X7[30], Y7[30]},
                                        {X7[30], Y7[20]},
                                        {X7[10], Y7[20]},
                                        {X7[10], Y7[0]},
                                        {500, Y7[0]}}));
        QCOMPARE(d7.contorni.back(), (Linea{{X7[7], Y7[30]}, {X7[7], Y7[25]}}));
        QCOMPARE(Y7[40], 849); // 0,17 m of parapet: the drawing 1,37 m high
    }

    // 25 seeds on the wall's inner face and 25 under the slab, 0,02 m to 0,98 m
    // from the inner corner; each starts in the cell under it, on the solid's side.
    void flowLineSeeds() {
        Vista vista;
        const clsR r = predefinito(2);
        const auto d = vista.disegno(r, W, H);
        QCOMPARE(d.semi.size(), std::size_t(50));
        const auto& g = d.griglia;
        for (int k = 0; k < 25; ++k) {
            const int passo = int(std::lround((0.02 + 0.04 * k) * 3050));
            const auto& a = d.semi[std::size_t(2 * k)];
            const auto& b = d.semi[std::size_t(2 * k + 1)];
            QVERIFY(std::abs(a.punto.y() - (4770 - passo)) <= 1);
            QCOMPARE(a.punto.x(), 1416);
            QVERIFY(std::abs(b.punto.x() - (1416 + passo)) <= 1);
            QCOMPARE(b.punto.y(), g.righe.bordi[20]);
            QCOMPARE(a.riga, g.indiceRiga(a.punto.y()));
            QCOMPARE(a.colonna, 10);
            QCOMPARE(b.riga, 21);
            QCOMPARE(b.colonna, g.indiceColonna(b.punto.x()));
            QCOMPARE(a.segnoY, -1);
            QCOMPARE(b.segnoY, -1);
        }
        QCOMPARE(d.semi[0].riga, 1);
        QCOMPARE(d.semi[48].riga, 19); // 0,02 m under the slab: past row 20's 1/60 m
    }

    // A parapet too tall for the picture at the width's scale shrinks the
    // drawing, centred, instead of leaving the picture.
    void tallParapetStaysInThePicture() {
        Vista vista;
        for (double altezza : {0.4, 1.2, 3.0}) {
            const clsR r = predefinito(8, altezza);
            const auto d = vista.disegno(r, W, H);
            const QRectF q = d.griglia.riquadro;
            QVERIFY(q.top() >= 500 - 1e-9);
            QVERIFY(q.bottom() <= H - 500 + 1e-9);
            QVERIFY(q.left() >= 500 - 1e-9);
            QCOMPARE(q.left() + q.right(), double(W)); // centred
            // Each edge rounded from the one below: within half a twip a row.
            QVERIFY(std::abs(d.griglia.righe.bordi.back() - q.top()) <= 20);
        }
        // Up to 0,4 m the width alone sets the scale, as without a parapet.
        QCOMPARE(vista.disegno(predefinito(8, 0.4), W, H).griglia.riquadro.left(), 500.0);
    }

    // Lines held at the picture's top margin by the clamp end, whatever the field.
    void clampedLinesEnd() {
        Vista vista;
        const clsR r = predefinito(8, 1.2);
        const auto d = vista.disegno(r, W, H);
        const disegno::Griglia& g = d.griglia;
        // Straight up everywhere, or slightly sideways: the clamp holds the
        // point on y = 500, where the drawing's top now lies.
        for (double qx : {0.0, 0.01, -0.01}) {
            const disegno::Campo su{[](int, int) { return 1.0; }, [qx](int, int) { return qx; },
                                    [](int, int) { return 1.0; }};
            for (std::size_t k = 0; k < d.semi.size(); ++k) {
                const auto punti = disegno::tracciaLinea(g, su, d.semi[k]);
                QVERIFY(punti.size() < 1000);
                if (k % 2 == 0) // the wall's lines are the clamped ones
                    for (const QPoint& p : punti)
                        QVERIFY(p.y() >= 500);
            }
        }
    }
};

QTEST_MAIN(TestDisegnoTetto)
#include "test_disegnotetto.moc"
