// Where the floor-on-ground results form draws the section on its pictures:
// the scale and frame, the outlines on the cells' own edges, the two families
// of flow-line seeds, and lines that run from the room to the outside air.

#include "pavimentoprova.h"

#include "bridges/floor/clsgf.h"
#include "bridges/floor/frmgfris.h"

#include <QTest>
#include <algorithm>

using namespace pavimentoProva;

namespace {
class Vista : public frmGFris {
public:
    using frmGFris::disegno;
};

constexpr int W = 4965, H = 5880; // twips, the designer size of both pictures

clsGF calcolato(int v) {
    clsGF m(v);
    riempi(m, pareteIniziale(v));
    m.terra.setLambda(lTerra);
    m.consegnaU();
    m.calcTemp();
    return m;
}

bool suBordo(const std::vector<int>& bordi, int v) {
    return std::find(bordi.begin(), bordi.end(), v) != bordi.end();
}
} // namespace

class TestDisegnoTerreno : public QObject {
    Q_OBJECT

private slots:
    // Variant 1: 2.3 m wide and high, 3965 / 2.3 twips per metre; the drawing
    // centred in the height, its bottom at 4922.5, rounded to 4922.
    void frameOfTheDrawing() {
        Vista vista;
        const clsGF m = calcolato(1);
        const auto d = vista.disegno(m, W, H);
        const double s = 3965 / 2.3;
        QVERIFY(std::abs(d.griglia.riquadro.width() - 3965) < 1e-9);
        QVERIFY(std::abs(d.griglia.riquadro.height() - 2.3 * s) < 1e-9);
        QCOMPARE(d.griglia.riquadro.left(), 500.0);
        QVERIFY(std::abs(d.griglia.riquadro.top() - 957.5) < 1e-9);
        QCOMPARE(d.griglia.colonne.bordi.front(), 500);
        // Each edge is rounded from the one before: 30 edges drift by at most 15 twips.
        QVERIFY(std::abs(d.griglia.colonne.bordi.back() - 4465) <= 15);
        QCOMPARE(d.griglia.righe.bordi.front(), 4922);
        QCOMPARE(d.griglia.righe.verso, -1);
        QCOMPARE(d.griglia.colonne.celle(), 30);
        QCOMPARE(d.griglia.righe.celle(), 30);
        // The outer face 1 m from the cut.
        QVERIFY(std::abs(d.griglia.colonne.bordi[10] - (500 + s)) <= 1);
        QVERIFY(d.inRegione(1, 1) && d.inRegione(15, 11) && !d.inRegione(15, 10) &&
                !d.inRegione(25, 21));
    }

    // Six outlines in every variant, each point on the cells' edges.
    void outlinesLieOnTheCellEdges() {
        Vista vista;
        for (int v = 1; v <= 8; ++v) {
            const clsGF m = calcolato(v);
            const auto d = vista.disegno(m, W, H);
            QCOMPARE(d.contorni.size(), std::size_t(6));
            for (const auto& linea : d.contorni)
                for (const QPoint& q : linea) {
                    QVERIFY2(suBordo(d.griglia.colonne.bordi, q.x()),
                             qPrintable(QString("GF%1 x %2").arg(v).arg(q.x())));
                    QVERIFY2(suBordo(d.griglia.righe.bordi, q.y()),
                             qPrintable(QString("GF%1 y %2").arg(v).arg(q.y())));
                }
        }
    }

    // Variant 1: the outside insulation runs down to the ground surface and the
    // slab starts at its inner side; the wall below the slab has no insulation.
    void insulationOutsideRunsDownTheSlabEdge() {
        Vista vista;
        const clsGF m = calcolato(1);
        const auto d = vista.disegno(m, W, H);
        const auto& X = d.griglia.colonne.bordi;
        const auto& Y = d.griglia.righe.bordi;
        const int N = m.elFin.N(), p = m.isoPar.nX, M = m.elFin.M(), NR = 30;
        QCOMPARE(d.contorni[0], (std::vector<QPoint>{{X[0], Y[M]}, {X[30], Y[M]}}));
        QCOMPARE(d.contorni[1].front(),
                 QPoint(X[N + p], Y[M + 7]));               // slab, from its top-left corner
        QCOMPARE(d.contorni[2][0], QPoint(X[N], Y[NR]));    // the insulation from the top
        QCOMPARE(d.contorni[2][2], QPoint(X[N + p], Y[M])); // down to the ground surface
        QCOMPARE(d.contorni[4][0], QPoint(X[N + p], Y[M])); // the wall below, without it
        QCOMPARE(d.contorni[5][0], QPoint(X[20], Y[M]));    // the floor insulation under the slab
        QCOMPARE(d.contorni[5][2], QPoint(X[30], Y[10]));
    }

    // Thirteen seeds on the wall's inner face, then thirteen on the floor top,
    // d = 0.04 … 1.00 m; the last ones on the drawing's edge are held inside it.
    void seedsAndTheirLines() {
        Vista vista;
        const clsGF m = calcolato(1);
        const auto d = vista.disegno(m, W, H);
        QCOMPARE(d.semi.size(), std::size_t(26));
        const auto& X = d.griglia.colonne.bordi;
        const auto& Y = d.griglia.righe.bordi;
        const double s = 3965 / 2.3;
        const int M = m.elFin.M(), M1 = m.elFin.M1();
        for (int k = 0; k < 13; ++k) {
            const auto& a = d.semi[std::size_t(k)];
            const auto& b = d.semi[std::size_t(13 + k)];
            const double dist = 0.04 + 0.08 * k;
            QCOMPARE(a.punto.x(), X[20]);
            QVERIFY(std::abs(a.punto.y() - (Y[M + M1] - dist * s)) <= 1);
            QCOMPARE(a.colonna, 20);
            QCOMPARE(a.riga, d.griglia.indiceRiga(a.punto.y()));
            QCOMPARE(b.punto.y(), Y[M + M1]);
            QVERIFY(std::abs(b.punto.x() - (X[20] + dist * s)) <= 1);
            QCOMPARE(b.riga, M + M1);
            QCOMPARE(b.colonna, d.griglia.indiceColonna(b.punto.x()));
            for (const auto* t : {&a, &b}) {
                QVERIFY(d.griglia.dentro(t->punto.x(), t->punto.y()));
                QCOMPARE(t->segnoY, -1);
            }
        }
        // The heat from the room leaves through the outside faces: every line
        // is drawn, ends, and the floor's lines end at the ground surface or the
        // wall's outer face, or against a cut.
        const clsEF& ef = m.elFin;
        const disegno::Campo campo{[&](int i, int j) { return ef.Q(i, j); },
                                   [&](int i, int j) { return ef.Qx(i, j); },
                                   [&](int i, int j) { return ef.Qy(i, j); }};
        int allAperto = 0;
        for (const auto& seme : d.semi) {
            const auto linea = disegno::tracciaLinea(d.griglia, campo, seme);
            QVERIFY(linea.size() > 10);
            const QPoint fine = linea.back();
            allAperto +=
                fine.y() < Y[M] + 2 * disegno::passoLinea && fine.x() < X[m.elFin.N() + ef.N1()];
        }
        QVERIFY2(allAperto >= 20, qPrintable(QString::number(allAperto)));
    }
};

QTEST_MAIN(TestDisegnoTerreno)
#include "test_disegno_terreno.moc"
