// Where the results form of the floor over an unheated space draws the
// section: scale and frame, the outlines on the cells' own edges by variant,
// the four families of flow-line seeds held inside the drawing, and lines
// that always end.

#include "tests/floor/pavimentoprova.h"

#include "bridges/floor/clssf.h"
#include "bridges/floor/frmsfris.h"

#include <QTest>
#include <algorithm>

using namespace pavimentoProva;

namespace {
class Vista : public frmSFris {
public:
    using frmSFris::disegno;
};

constexpr int W = 4965, H = 5880; // twips, the designer size of both pictures

clsSF calcolato(int v) {
    clsSF m(v);
    riempi(m, pareteIniziale(v));
    m.consegnaU();
    m.elFin.cartellaListing = QDir::tempPath().toStdString();
    m.calcTemp();
    return m;
}

bool suBordo(const std::vector<int>& bordi, int v) {
    return std::find(bordi.begin(), bordi.end(), v) != bordi.end();
}
} // namespace

class TestDisegnoNonRiscaldato : public QObject {
    Q_OBJECT

private slots:
    // Variant 9: 1.3 m wide (the 0.3 m wall and 1 m of floor) at 2965 / 1.3
    // twips per metre; 2.3 m high, centred: the bottom edge at 5562.9, 5563.
    void frameOfTheDrawing() {
        Vista vista;
        const clsSF m = calcolato(9);
        const auto d = vista.disegno(m, W, H);
        const double s = 2965 / 1.3;
        QCOMPARE(d.griglia.riquadro.left(), 1000.0);
        QVERIFY(std::abs(d.griglia.riquadro.width() - 2965) < 1e-9);
        QVERIFY(std::abs(d.griglia.riquadro.height() - 2.3 * s) < 1e-9);
        QVERIFY(std::abs(d.griglia.riquadro.bottom() - (H + 2.3 * s) / 2) < 1e-9);
        QCOMPARE(d.griglia.righe.bordi.front(), 5563);
        QCOMPARE(d.griglia.colonne.bordi.front(), 1000);
        QCOMPARE(d.griglia.colonne.celle(), 30);
        QCOMPARE(d.griglia.righe.celle(), 50);
        // The wall's inner face 0.3 m in, the outer insulation's inner side 0.1 m in.
        QVERIFY(std::abs(d.griglia.colonne.bordi[10] - (1000 + 0.3 * s)) <= 2);
        QVERIFY(std::abs(d.griglia.colonne.bordi[3] - (1000 + 0.1 * s)) <= 2);
        // No cell under the outside insulation, in the unheated space or in the room.
        QVERIFY(!d.inRegione(5, 2) && d.inRegione(5, 4) && !d.inRegione(5, 11) &&
                d.inRegione(22, 11));
        QVERIFY(d.inRegione(25, 1) && !d.inRegione(40, 11) && d.inRegione(40, 1));
    }

    // Five outlines in every variant, each point on the cells' edges.
    void outlinesLieOnTheCellEdges() {
        Vista vista;
        for (int v = 9; v <= 16; ++v) {
            const clsSF m = calcolato(v);
            const auto d = vista.disegno(m, W, H);
            QCOMPARE(d.contorni.size(), std::size_t(5));
            for (const auto& linea : d.contorni)
                for (const QPoint& q : linea) {
                    QVERIFY2(suBordo(d.griglia.colonne.bordi, q.x()),
                             qPrintable(QString("GF%1 x %2").arg(v).arg(q.x())));
                    QVERIFY2(suBordo(d.griglia.righe.bordi, q.y()),
                             qPrintable(QString("GF%1 y %2").arg(v).arg(q.y())));
                }
        }
    }

    // Variant 9: the outside insulation from the top down to the slab's
    // underside; variant 11: the lower wall is the outer leaf alone.
    void outlinesByVariant() {
        Vista vista;
        const clsSF nove = calcolato(9);
        const auto d = vista.disegno(nove, W, H);
        const auto& X = d.griglia.colonne.bordi;
        const auto& Y = d.griglia.righe.bordi;
        QCOMPARE(d.contorni[3][0], QPoint(X[0], Y[50])); // outside insulation
        QCOMPARE(d.contorni[3][2], QPoint(X[3], Y[23]));
        QCOMPARE(d.contorni[0][0],
                 QPoint(X[3], Y[30])); // the slab from the insulation's inner side
        QCOMPARE(d.contorni[4][0], QPoint(X[10], Y[23])); // floor insulation under the slab
        QCOMPARE(d.contorni[4][2], QPoint(X[30], Y[20]));
        const clsSF undici = calcolato(11);
        const auto u = vista.disegno(undici, W, H);
        QCOMPARE(u.contorni[1][2],
                 QPoint(u.griglia.colonne.bordi[7], u.griglia.righe.bordi[23])); // lower wall
        QCOMPARE(u.contorni[4][0], QPoint(u.griglia.colonne.bordi[7], u.griglia.righe.bordi[23]));
    }

    // Four families of thirteen seeds: the wall's inner face, the floor top,
    // the unheated space's wall face, its ceiling; all inside the drawing, and
    // every line drawn ends.
    void seedsAndTheirLines() {
        Vista vista;
        for (int v : {9, 11, 13}) {
            const clsSF m = calcolato(v);
            const auto d = vista.disegno(m, W, H);
            QCOMPARE(d.semi.size(), std::size_t(52));
            const clsEF& ef = m.elFin;
            const int N = ef.N(), N1 = ef.N1(), parete = N + N1 + ef.N2(), M = ef.M(), M1 = ef.M1(),
                      M2 = ef.M2();
            const auto& X = d.griglia.colonne.bordi;
            const auto& Y = d.griglia.righe.bordi;
            for (int k = 0; k < 13; ++k) {
                const auto& a = d.semi[std::size_t(k)];
                const auto& b = d.semi[std::size_t(13 + k)];
                const auto& c = d.semi[std::size_t(26 + k)];
                const auto& e = d.semi[std::size_t(39 + k)];
                QCOMPARE(a.punto.x(), X[std::size_t(parete)]);
                QCOMPARE(a.colonna, parete);
                QCOMPARE(b.punto.y(), Y[std::size_t(M + M1 + M2)]);
                QCOMPARE(b.riga, M + M1 + M2);
                QCOMPARE(c.punto.x(), X[std::size_t(N + N1)]);
                QCOMPARE(c.colonna, N + N1);
                QCOMPARE(e.punto.y(), Y[std::size_t(M)]);
                QCOMPARE(e.riga, M + 1);
                for (const auto* t : {&a, &b, &c, &e})
                    QVERIFY(d.griglia.dentro(t->punto.x(), t->punto.y()));
            }
            const disegno::Campo campo{[&](int i, int j) { return ef.Q(i, j); },
                                       [&](int i, int j) { return ef.Qx(i, j); },
                                       [&](int i, int j) { return ef.Qy(i, j); }};
            for (const auto& seme : d.semi) {
                const auto linea = disegno::tracciaLinea(d.griglia, campo, seme);
                QVERIFY(linea.size() >= 2); // every seed draws
            }
            // The room's lines cross the wall to the outside air.
            const auto linea = disegno::tracciaLinea(d.griglia, campo, d.semi[6]);
            QVERIFY(linea.back().x() <= X[std::size_t(N)] + disegno::passoLinea);
        }
    }
};

QTEST_MAIN(TestDisegnoNonRiscaldato)
#include "test_disegno_nonriscaldato.moc"
