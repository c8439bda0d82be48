// Where the window-frame results form draws the junction: the wall lying
// along x from the cut to the opening, its thickness along y with the outer
// face on top, the frame beyond the wall's end; the flow-line seeds, and the
// lines traced from them through the solved field.

#include "bridges/window/frmwris.h"
#include "tests/window/serramento.h"

#include <QTest>

using namespace provaSerramento;

namespace {
// The form's drawing, reachable from the test.
class Vista : public frmWris {
public:
    using frmWris::disegno;
};

constexpr int W = 6765, H = 3000; // twips, the designer size of both pictures

clsW griglia(int v, double telaio = 0.06) {
    clsW w = modello(v, telaio);
    w.preparaGriglia();
    return w;
}

using Linea = std::vector<QPoint>;

Linea rettangolo(int x1, int y1, int x2, int y2) {
    return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

// The field as the results form hands it to the tracer: picture row r,
// column c is the engine's cell (c, r), the components swapped.
disegno::Campo campo(const clsEF& ef) {
    return {[&ef](int r, int c) { return ef.Q(c, r); }, [&ef](int r, int c) { return ef.Qy(c, r); },
            [&ef](int r, int c) { return ef.Qx(c, r); }};
}
} // namespace

class TestDisegnoSerramento : public QObject {
    Q_OBJECT

private slots:
    // Variant 1 defaults: scale 5765 / 1,06 twips/m; the wall from y 684 to
    // 2316, its end at x 5939; the frame from there to 6265, 0,06 m from the top.
    void outlinesOfVariantOne() {
        Vista vista;
        const clsW w = griglia(1);
        const auto d = vista.disegno(w, W, H);
        QVERIFY(d.trasposta);
        QCOMPARE(d.contorni.size(), std::size_t(3));
        QCOMPARE(d.contorni[0], rettangolo(500, 684, 5939, 2316));
        QCOMPARE(d.contorni[1], rettangolo(6265, 684, 5939, 684 + 326));
        // External insulation, 0,1 m, over the whole wall.
        QCOMPARE(d.contorni[2], rettangolo(500, 684, 5939, 684 + 544));
        // Cells: the engine's 38 rows along x from 500, its 15 columns along y from 684.
        QCOMPARE(d.griglia.colonne.celle(), 38);
        QCOMPARE(d.griglia.righe.celle(), 15);
        QCOMPARE(d.griglia.colonne.bordi.front(), 500);
        QCOMPARE(d.griglia.righe.bordi.front(), 684);
        // Each cell edge is rounded from the previous one: over 38 cells the
        // edges stay within a third of a pixel (5 twips) of the outlines.
        QVERIFY(std::abs(d.griglia.colonne.bordi[30] - 5939) <= 5);
        QVERIFY(std::abs(d.griglia.colonne.bordi[38] - 6265) <= 5);
        // The frame's cells only beyond the wall.
        QVERIFY(d.inRegione(30, 15));
        QVERIFY(d.inRegione(31, 1) && d.inRegione(38, 3));
        QVERIFY(!d.inRegione(31, 4) && !d.inRegione(38, 15));
    }

    // Variant 2: the insulation stops ℓ = 0,2 m before the wall's end.
    void insulationClosedBeforeTheReveal() {
        Vista vista;
        const auto d = vista.disegno(griglia(2), W, H);
        const double scala = 5765 / 1.06;
        const int xr = int(std::lround(6265 - 0.26 * scala));
        QCOMPARE(d.contorni[2], rettangolo(500, 684 + 544, xr, 684 + 1088));
    }

    // The insulation turned along the reveal: room side (6, 12), outer side (18).
    void insulationTurnedAlongTheReveal() {
        Vista vista;
        const double scala = 5765 / 1.06;
        const int xr = int(std::lround(6265 - 0.16 * scala)); // 0,1 m before the wall's end
        auto d6 = vista.disegno(griglia(6), W, H);
        QCOMPARE(d6.contorni[2], (Linea{{500, 1772}, {xr, 1772}, {xr, 1011}, {5939, 1011}}));
        auto d12 = vista.disegno(griglia(12), W, H);
        QCOMPARE(d12.contorni[2], (Linea{{500, 1772}, {xr, 1772}, {xr, 1663}, {5939, 1663}}));
        auto d18 = vista.disegno(griglia(18), W, H);
        QCOMPARE(d18.contorni[2], (Linea{{500, 1228}, {xr, 1228}, {xr, 1989}, {5939, 1989}}));
        QCOMPARE(d18.contorni[1], rettangolo(6265, 1989, 5939, 2315));
    }

    // A 0,08 m frame centred in variant 12: its four cells are 0,02 m high
    // each and lie within the frame's outline.
    void frameCellsLineUpWithTheirOutline() {
        Vista vista;
        const clsW w = griglia(12, 0.08);
        const auto d = vista.disegno(w, W, H);
        const double scala = 5765 / 1.08;
        const auto& righe = d.griglia.righe.bordi;
        for (int c = 7; c <= 10; ++c)
            QVERIFY(std::abs(righe[std::size_t(c)] - righe[std::size_t(c - 1)] - 0.02 * scala) <=
                    1);
        const Linea& telaio = d.contorni[1];
        QVERIFY(std::abs(righe[6] - telaio[0].y()) <= 2);
        QVERIFY(std::abs(righe[10] - telaio[2].y()) <= 2);
        const QRect cella = d.griglia.cella(7, 31);
        QVERIFY(cella.left() >= telaio[2].x() - 2 && cella.top() >= telaio[0].y() - 2);
    }

    // 25 seeds on the room face, the inner reveal every 0,04 m up to the
    // frame, the frame's room side every 0,02 m.
    void seedsOfTheThreeFamilies_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<int>("mazzetta");
        QTest::newRow("W1") << 1 << 6;   // 0,24 m of reveal: 0,02 … 0,22
        QTest::newRow("W7") << 7 << 3;   // 0,12 m: 0,02, 0,06, 0,10
        QTest::newRow("W13") << 13 << 0; // flush inside: no inner reveal
    }
    void seedsOfTheThreeFamilies() {
        QFETCH(int, variante);
        QFETCH(int, mazzetta);
        Vista vista;
        const clsW w = griglia(variante);
        const clsEF& ef = w.elFin;
        const auto d = vista.disegno(w, W, H);
        QCOMPARE(d.semi.size(), std::size_t(25 + mazzetta + 3));
        const int C = ef.N() + ef.N1() + ef.N2();
        const double scala = 5765 / 1.06;
        for (int k = 0; k < 25; ++k) {
            const auto& s = d.semi[std::size_t(k)];
            QCOMPARE(s.punto, QPoint(int(std::lround(500 + (0.02 + 0.04 * k) * scala)), 2316));
            QCOMPARE(s.riga, C);
            QCOMPARE(s.colonna, d.griglia.indiceColonna(s.punto.x()));
            QVERIFY(s.prosegui(s.punto));
            QVERIFY(!s.prosegui(QPoint(s.punto.x(), 683)));
        }
        for (int k = 0; k < mazzetta; ++k) {
            const auto& s = d.semi[std::size_t(25 + k)];
            QCOMPARE(s.punto.x(), 5939);
            QCOMPARE(s.colonna, 30);
            QCOMPARE(s.riga, d.griglia.indiceRiga(s.punto.y()));
        }
        for (int k = 0; k < 3; ++k) {
            const auto& s = d.semi[std::size_t(25 + mazzetta + k)];
            QCOMPARE(s.punto.x(), int(std::lround(500 + (1.02 + 0.02 * k) * scala)));
            QCOMPARE(s.riga, ef.N() + ef.N1());
        }
    }

    // The lines through the solved field: from the room face they cross the
    // wall to the outer face; with the room colder than outside every line
    // still ends, in every variant.
    void flowLinesThroughTheSolvedField() {
        Vista vista;
        for (int v = 1; v <= 18; ++v) {
            for (bool invertito : {false, true}) {
                clsW w = invertito ? pronto(v, -10, 20) : pronto(v);
                QCOMPARE(w.calcTemp(), EsitoCalcolo::completato);
                const auto d = vista.disegno(w, W, H);
                const disegno::Campo f = campo(w.elFin);
                const double top = (H - 0.3 * 5765 / 1.06) / 2;
                const int limite = int(4 * 2 * (5765 + 1632) / disegno::passoLinea) + 2;
                for (std::size_t k = 0; k < d.semi.size(); ++k) {
                    const auto linea = disegno::tracciaLinea(d.griglia, f, d.semi[k]);
                    QVERIFY(int(linea.size()) <= limite);
                    // Far from the opening the heat crosses the wall straight out.
                    if (!invertito && k < 15)
                        QVERIFY2(linea.back().y() < top,
                                 qPrintable(QString("W%1 seed %2 ends at %3,%4")
                                                .arg(v)
                                                .arg(k)
                                                .arg(linea.back().x())
                                                .arg(linea.back().y())));
                    if (invertito && k < 25)
                        QVERIFY(linea.size() <= 3); // out through the room face at once
                }
            }
        }
    }
};

QTEST_MAIN(TestDisegnoSerramento)
#include "test_disegnoserramento.moc"
