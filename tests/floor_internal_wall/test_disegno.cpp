// Where the intermediate-floor and internal-wall results forms draw the half
// model: the grid's edges, the outlines of each variant, the two families of
// flow lines and where they end.

#include "tests/floor_internal_wall/modelli.h"

#include "bridges/floor_internal_wall/frmsolaioris.h"

#include <QTest>
#include <cmath>

using namespace provaSolaio;

namespace {
// The form's drawing, reachable from the test.
class Vista : public frmFris {
public:
    using frmFris::disegno;
};

constexpr int W = 4965, H = 5880;           // twips, the intermediate floor's pictures
constexpr int nParete = 25, nSoffitto = 10; // flow lines of each family

std::unique_ptr<MezzoModello> calcolato(int k, int v, double solaio = 0.2) {
    auto m = modello(k, v, solaio);
    m->elFin.setU(m->U());
    if (m->calcTemp() != EsitoCalcolo::completato) return nullptr;
    return m;
}

disegno::Campo campo(const clsEF& ef) {
    return {[&ef](int i, int j) { return ef.Q(i, j); }, [&ef](int i, int j) { return ef.Qx(i, j); },
            [&ef](int i, int j) { return ef.Qy(i, j); }};
}

using Linea = std::vector<QPoint>;
} // namespace

class TestDisegnoSolaio : public QObject {
    Q_OBJECT

private slots:
    // IF 2 with its defaults: scale 2965 / 1.3 twips/m; columns of 0.1/3 m
    // (76 twips) and 0.025 m from x = 1000; the bottom cut at 2940 + 1.1 m.
    void gridOfIntermediateFloor2() {
        Vista vista;
        const auto m = calcolato(categoria::IF, 2);
        QVERIFY(m);
        const auto mis = FrmSolaioRis::misure(*m, W, H);
        QCOMPARE(mis.scalaDisegno, 2965 / 1.3);
        QCOMPARE(mis.larghezzaDis, 1.3);
        QCOMPARE(mis.altezzaDis, 1.1);
        const auto d = vista.disegno(*m, W, H);
        const auto& x = d.griglia.colonne.bordi;
        QCOMPARE(x.size(), std::size_t(31));
        QCOMPARE(x[0], 1000);
        QCOMPARE(x[1], 1076);
        QCOMPARE(x[2], 1152);
        QCOMPARE(x[3], 1228);
        QCOMPARE(x[10], 1684);
        const auto& y = d.griglia.righe.bordi;
        QCOMPARE(y[0], 5449);
        QCOMPARE(y[20], 3169);
        QVERIFY(std::abs(y[30] - 2940) <= 1); // the mid-plane, edges accumulated rounded
        QCOMPARE(d.griglia.riquadro,
                 QRectF(1000, 2940 - 1.1 * mis.scalaDisegno, 2965, 2.2 * mis.scalaDisegno));
        QVERIFY(d.specchio);
        QCOMPARE(d.specchio->asse, 2940.0);
        // The room beside the wall band is outside the section.
        QVERIFY(d.inRegione(20, 10));
        QVERIFY(!d.inRegione(20, 11));
        QVERIFY(d.inRegione(21, 30));
        // A point and its mirror read the same cell.
        for (QPoint p :
             {QPoint(1100, 5000), QPoint(1700, 2950), QPoint(3900, 2941), QPoint(1683, 3170)}) {
            const QPoint q = d.specchio->piega(d.specchio->rifletti(p));
            QCOMPARE(q, p);
            QCOMPARE(d.griglia.indiceRiga(d.specchio->piega(QPointF(d.specchio->rifletti(p))).y()),
                     d.griglia.indiceRiga(p.y()));
        }
    }

    // The outlines of the Part's tables, IF 2: the slab across the whole
    // drawing, the wall below it and its middle layer.
    void outlinesOfIntermediateFloor2() {
        Vista vista;
        const auto m = calcolato(categoria::IF, 2);
        const auto d = vista.disegno(*m, W, H);
        const double k = 2965 / 1.3;
        const int yT = 2940 - 228, yB = 2940 + 228,
                  yC = int(std::lround(yB + k)); // 0.1 m = 228.08 twips
        const int Xw = int(std::lround(1000 + 0.3 * k)), Xe = 3965;
        const int xe = int(std::lround(1000 + 0.1 * k)), xm = int(std::lround(Xw - 0.1 * k));
        QCOMPARE(d.contorni.size(), std::size_t(3));
        QCOMPARE(d.contorni[0], (Linea{{1000, yT}, {Xe, yT}, {Xe, yB}, {1000, yB}, {1000, yT}}));
        QCOMPARE(d.contorni[1], (Linea{{1000, yC}, {Xw, yC}, {Xw, yB}, {1000, yB}, {1000, yC}}));
        QCOMPARE(d.contorni[2], (Linea{{xe, yC}, {xm, yC}, {xm, yB}, {xe, yB}, {xe, yC}}));
        // They lie on the cells' edges.
        QCOMPARE(yC, d.griglia.righe.bordi[0]);
        QCOMPARE(Xw, d.griglia.colonne.bordi[10]);
    }

    // What each variant draws where the slab meets the wall.
    void outlinesByVariant() {
        Vista vista;
        struct Caso {
            Variante v;
            std::size_t contorni;
            int inizioSolaio; // x of the slab rectangle's left side, twips
        };
        const double k = 2965 / 1.3;
        const int Xw = int(std::lround(1000 + 0.3 * k));
        const Caso casi[] = {
            {{categoria::IF, 1},
             3,
             int(std::lround(1000 + 0.1 * k))}, // behind the external insulation
            {{categoria::IF, 5},
             4,
             int(std::lround(1000 + 0.05 * k))}, // behind the slab-edge insulation
            {{categoria::IF, 6}, 4, 1000},
            {{categoria::IF, 7}, 4, int(std::lround(1000 + 0.05 * k))},
            {{categoria::IW, 2}, 3, 1000}, // through to the outer face
            {{categoria::IW, 4}, 3, Xw},   // stops at the wall's inner face
            {{categoria::IW, 6}, 3, Xw},
        };
        for (const Caso& c : casi) {
            const auto m = calcolato(c.v.categoria, c.v.variante);
            const auto d = vista.disegno(*m, W, H);
            QCOMPARE(d.contorni.size(), c.contorni);
            QCOMPARE(d.contorni[0][0].x(), c.inizioSolaio);
        }
        // IF 5: a line closes the slab-edge insulation at the outer face.
        const auto d5 = vista.disegno(*calcolato(categoria::IF, 5), W, H);
        QCOMPARE(d5.contorni[1], (Linea{{1000, 2940 - 228}, {1000, 2940 + 228}}));
        // IW 4-6: the external wall over the whole height.
        const auto d4 = vista.disegno(*calcolato(categoria::IW, 4), W, H);
        QCOMPARE(d4.contorni[1].front().y(),
                 d4.griglia.righe.bordi[0] - 2 * (d4.griglia.righe.bordi[0] - 2940));
        QCOMPARE(d4.contorni[1][2].y(), d4.griglia.righe.bordi[0]);
        // IF 6: taller by the insulation on each side; the wall reaches the
        // bottom cut, the insulation lies beyond the wall's inner face.
        const auto m6 = calcolato(categoria::IF, 6);
        const auto d6 = vista.disegno(*m6, W, H);
        QCOMPARE(FrmSolaioRis::misure(*m6, W, H).altezzaDis, 1.15);
        QCOMPARE(d6.griglia.righe.bordi[0], int(std::lround(2940 + 1.15 * k)));
        QCOMPARE(d6.contorni[1][0].y(), d6.griglia.righe.bordi[0]);
        QCOMPARE(d6.contorni[3], (Linea{{Xw, 2940 + 228},
                                        {3965, 2940 + 228},
                                        {3965, 2940 + 342},
                                        {Xw, 2940 + 342},
                                        {Xw, 2940 + 228}}));
        // IF 5 and 7: the slab-edge insulation does not change the extents.
        QCOMPARE(FrmSolaioRis::misure(*calcolato(categoria::IF, 7), W, H).altezzaDis, 1.1);
    }

    // A thick slab in a thin wall: the drawing is fitted to the picture's height.
    void tallDrawingFitsThePicture() {
        Vista vista;
        auto m = modello(categoria::IF, 4, 0.6);
        m->isolante.setSpess(0.1);
        m->calcU();
        m->elFin.setU(m->U());
        QCOMPARE(m->calcTemp(), EsitoCalcolo::completato);
        const auto mis = FrmSolaioRis::misure(*m, W, H);
        QCOMPARE(mis.scalaDisegno, H / 2.6);
        const auto d = vista.disegno(*m, W, H);
        QCOMPARE(d.griglia.righe.bordi.front(), H);
        QCOMPARE(d.griglia.riquadro.top(), 0.0);
    }

    // The seeds: 25 lines from the wall's inner face, 10 from the ceiling at
    // 0.02, 0.04, 0.08 … 0.92 m from the wall.
    void flowLineSeeds() {
        Vista vista;
        const auto m = calcolato(categoria::IF, 2);
        const auto d = vista.disegno(*m, W, H);
        QCOMPARE(d.semi.size(), std::size_t(nParete + nSoffitto));
        const double k = 2965 / 1.3;
        const int faccia = int(std::lround(1000 + 0.3 * k));
        for (int n = 0; n < nParete; ++n) {
            const auto& s = d.semi[std::size_t(n)];
            QCOMPARE(s.punto,
                     QPoint(faccia, int(std::lround(2940 + 1.1 * k - (0.02 + 0.04 * n) * k))));
            QCOMPARE(s.colonna, 10);
            QCOMPARE(s.riga, d.griglia.indiceRiga(s.punto.y()));
            QVERIFY(!s.piega);
            QCOMPARE(s.segnoY, -1);
        }
        const double distanze[nSoffitto] = {0.02, 0.04, 0.08, 0.14, 0.22,
                                            0.32, 0.44, 0.58, 0.74, 0.92};
        for (int n = 0; n < nSoffitto; ++n) {
            const auto& s = d.semi[std::size_t(nParete + n)];
            QCOMPARE(s.punto, QPoint(int(std::lround(1000 + (0.3 + distanze[n]) * k)), 2940 + 228));
            QCOMPARE(s.riga, 21);
            QCOMPARE(s.colonna, d.griglia.indiceColonna(s.punto.x()));
            QVERIFY(s.piega);
        }
    }

    // Every line ends; a wall-face line ends at the mid-plane, a ceiling line
    // stays in the modelled half.
    void flowLinesOfEveryVariant() {
        Vista vista;
        for (const Variante& v : tutteLeVarianti()) {
            const auto m = calcolato(v.categoria, v.variante);
            QVERIFY(m);
            const auto d = vista.disegno(*m, W, H);
            const auto c = campo(m->elFin);
            const double perimetro = 2 * (d.griglia.riquadro.width() + d.griglia.riquadro.height());
            for (std::size_t n = 0; n < d.semi.size(); ++n) {
                const Linea l = disegno::tracciaLinea(d.griglia, c, d.semi[n]);
                QVERIFY(l.size() >= 2);
                QVERIFY(l.size() <= std::size_t(4 * perimetro / disegno::passoLinea) + 2);
                for (std::size_t p = 0; p + 1 < l.size(); ++p)
                    QVERIFY2(l[p].y() >= H / 2,
                             qPrintable(
                                 QString("%1/%2 line %3").arg(v.categoria).arg(v.variante).arg(n)));
                if (n >= std::size_t(nParete)) QVERIFY(l.back().y() >= H / 2);
            }
        }
    }

    // A wall-face line that reaches the mid-plane ends there, and is not
    // folded back; a ceiling line that meets it goes on folded, and ends even
    // when the flux drives it straight at the plane.
    void linesMeetingTheMidPlane() {
        Vista vista;
        const auto m = calcolato(categoria::IF, 2);
        const auto d = vista.disegno(*m, W, H);
        const disegno::Campo su{[](int, int) { return 1.0; }, [](int, int) { return 0.0; },
                                [](int, int) { return 1.0; }}; // straight toward the mid-plane
        const Linea parete = disegno::tracciaLinea(d.griglia, su, d.semi.front());
        QVERIFY(parete.back().y() < H / 2);
        QVERIFY(parete.back().y() > H / 2 - disegno::passoLinea);
        QCOMPARE(parete.size(), std::size_t((d.semi.front().punto.y() - H / 2) / 20 + 2));
        const Linea soffitto = disegno::tracciaLinea(d.griglia, su, d.semi.back());
        QVERIFY(soffitto.size() < 30);
        for (const QPoint& p : soffitto)
            QVERIFY(p.y() >= H / 2);
        const disegno::Campo quasi{[](int, int) { return 1.0; }, [](int, int) { return 1e-4; },
                                   [](int, int) { return 1.0; }};
        QVERIFY(disegno::tracciaLinea(d.griglia, quasi, d.semi.back()).size() < 1000);
    }
};

QTEST_MAIN(TestDisegnoSolaio)
#include "test_disegno.moc"
