// Where the pillar's results form draws the wall strip on its pictures: the
// scale, the section between its faces, the outlines of each variant, the
// flow-line seeds and their ends; and the catalogue's sketches.

#include "tests/pillar/strati.h"

#include "bridges/elencocategorie.h"
#include "bridges/pillar/frmpris.h"
#include "core/disegnoponti.h"

#include <QTest>
#include <cmath>

namespace {
// The form's drawing, reachable from the test.
class Vista : public frmPris {
public:
    using frmPris::disegno;
};

constexpr int W = 10000, H = 3000; // twips, the designer size of both pictures

clsP calcolato(int tipo, double Ti = 20, double Te = -5) {
    clsP p = pilastroPredefinito(tipo);
    p.elFin.setTi(Ti);
    p.elFin.setTe(Te);
    p.elFin.setU(p.U());
    p.calcTemp();
    return p;
}

using Linea = std::vector<QPoint>;

// The flux field of a calculation as the form's tracer reads it.
disegno::Campo campo(const clsEF& ef) {
    return disegno::campo(ef);
}
} // namespace

class TestDisegnoPilastro : public QObject {
    Q_OBJECT

private slots:
    // A 0.3 m pillar: half width 1.15 m, scale 9000 / 2.3 twips/m, a 0.3 m
    // wall from y 913 to 2087 (both rounded).
    void frameOfTheDrawing() {
        const clsP p = calcolato(2);
        const frmPris::Cornice c = frmPris::cornice(p, W, H);
        QCOMPARE(c.semiLarghezzaDisegno, 1.15);
        QCOMPARE(c.scalaDisegno, 9000 / 2.3);
        Vista vista;
        const auto d = vista.disegno(p, W, H);
        QCOMPARE(d.griglia.riquadro, QRectF(QPointF(500, 913), QPointF(9500, 2087)));
        QCOMPARE(d.griglia.righe.bordi.front(), 2087); // row 1 on the internal face, below
        // Rows add up from the rounded previous edge: the last one ends within a pixel of the face.
        QVERIFY(std::abs(d.griglia.righe.bordi.back() - 913) < 15);
        QCOMPARE(d.griglia.colonne.bordi.front(), 5000); // column 1 on the axis
        QCOMPARE(d.griglia.colonne.bordi[10],
                 5590); // ten pillar columns of 58.7 twips, each rounded
        QCOMPARE(d.griglia.colonne.bordi.back(),
                 9503); // the cut, 1 m beyond it, within a pixel of 9500
        QVERIFY(d.specchio && !d.specchio->orizzontale && d.specchio->asse == 5000);
        // Variant 5: the external insulation makes the wall 0.4 m thick.
        const frmPris::Cornice c5 = frmPris::cornice(calcolato(5), W, H);
        QCOMPARE(c5.spessParete, 0.4);
        QCOMPARE(c5.top, (H - 0.4 * 9000 / 2.3) / 2);
    }

    // Outlines of the right half (the form mirrors them): the section, the
    // pillar, and the variant's interfaces on the wall.
    void outlinesOfEachVariant() {
        Vista vista;
        const double s = 9000 / 2.3;
        const auto y = [s](double da, double m) { return int(std::lround(da + m * s)); };
        const double top = (H - 0.3 * s) / 2, bottom = (H + 0.3 * s) / 2;
        const int faccia = 9500 - int(std::lround(s)); // 5587
        struct Caso {
            int tipo;
            std::vector<Linea> interfacce;
        };
        const std::vector<Caso> casi{
            {1, {{{9500, y(top, 0.1)}, {faccia, y(top, 0.1)}}}},
            {2,
             {{{9500, y(top, 0.1)}, {faccia, y(top, 0.1)}},
              {{9500, y(bottom, -0.1)}, {faccia, y(bottom, -0.1)}}}},
            {3, {{{9500, y(bottom, -0.1)}, {faccia, y(bottom, -0.1)}}}},
            {4, {}},
            {6,
             {{{9500, y(top, 0.1)}, {faccia, y(top, 0.1)}},
              {{9500, y(bottom, -0.1)}, {faccia, y(bottom, -0.1)}},
              {{faccia, 913}, {faccia, y(top, 0.05)}}}},
            {7,
             {{{9500, y(top, 0.1)}, {faccia, y(top, 0.1)}},
              {{9500, y(bottom, -0.1)}, {faccia, y(bottom, -0.1)}},
              {{faccia + 196, 913}, {faccia + 196, y(top, 0.1)}}}},
        };
        for (const Caso& c : casi) {
            const clsP p = calcolato(c.tipo);
            const auto d = vista.disegno(p, W, H);
            QCOMPARE(d.contorni.size(), 2 + c.interfacce.size());
            QCOMPARE(d.contorni[0], (Linea{{5000, 913}, {9500, 913}, {9500, 2087}, {5000, 2087}}));
            const int fronte = y(top, p.isoPil.spess());
            QCOMPARE(d.contorni[1],
                     (Linea{{5000, fronte}, {faccia, fronte}, {faccia, 2087}, {5000, 2087}}));
            for (std::size_t k = 0; k < c.interfacce.size(); ++k)
                QCOMPARE(d.contorni[2 + k], c.interfacce[k]);
        }
        // Variant 5: three interfaces on the 0.4 m wall, the pillar behind the insulation.
        const auto d5 = vista.disegno(calcolato(5), W, H);
        QCOMPARE(d5.contorni.size(), std::size_t(5));
        const double top5 = (H - 0.4 * s) / 2;
        QCOMPARE(d5.contorni[1][0], QPoint(5000, y(top5, 0.1)));
        QCOMPARE(d5.contorni[3][0], QPoint(9500, y(top5, 0.2)));
    }

    // 29 flow lines per half, from 0.02 m to 1.14 m of the axis on the
    // internal face; each starts in its own cell of row 1.
    void flowLineSeeds() {
        Vista vista;
        const clsP p = calcolato(2);
        const auto d = vista.disegno(p, W, H);
        QCOMPARE(d.semi.size(), std::size_t(29));
        for (std::size_t k = 0; k < d.semi.size(); ++k) {
            const auto& t = d.semi[k];
            QCOMPARE(t.punto,
                     QPoint(int(std::lround(5000 + (0.02 + 0.04 * k) * 9000 / 2.3)), 2087));
            QCOMPARE(t.riga, 1);
            QCOMPARE(t.colonna, d.griglia.indiceColonna(t.punto.x()));
            QCOMPARE(t.segnoY, -1); // rows are laid upward
        }
    }

    // Every flow line ends on the external face, within the section, also with
    // the room colder than outside (then they run the same lines against the heat).
    void flowLinesEndOnTheExternalFace() {
        Vista vista;
        for (int tipo = 1; tipo <= 7; ++tipo)
            for (auto [Ti, Te] : {std::pair{20.0, -5.0}, std::pair{-10.0, 20.0}}) {
                const clsP p = calcolato(tipo, Ti, Te);
                const auto d = vista.disegno(p, W, H);
                const disegno::Campo f = campo(p.elFin);
                int arrivate = 0;
                for (const auto& seme : d.semi) {
                    const Linea l = disegno::tracciaLinea(d.griglia, f, seme);
                    QVERIFY(l.size() >= 2);
                    const int basso = int(d.griglia.riquadro.bottom());
                    for (const QPoint& q : l) {
                        QVERIFY2(q.x() >= 5000 && q.x() <= 9500 && q.y() >= 500 && q.y() <= basso,
                                 qPrintable(QString("P%1 Ti %2: %3,%4")
                                                .arg(tipo)
                                                .arg(Ti)
                                                .arg(q.x())
                                                .arg(q.y())));
                    }
                    arrivate += l.back().y() == int(d.griglia.riquadro.top());
                }
                QVERIFY2(
                    arrivate == 29,
                    qPrintable(QString("P%1 Ti %2: %3 of 29").arg(tipo).arg(Ti).arg(arrivate)));
            }
    }

    // A wall drawn thicker than 2000 twips reaches past the margin: its lines end there.
    void thickWallLinesEndOnTheMargin() {
        auto strati = stratiPredefiniti(4);
        strati[1].spess = 0.6;
        clsP p = pilastroCon(4, strati);
        p.elFin.setU(p.U());
        QCOMPARE(p.calcTemp(), EsitoCalcolo::completato);
        Vista vista;
        const auto d = vista.disegno(p, W, H);
        QVERIFY(d.griglia.riquadro.top() < 500);
        for (const auto& seme : d.semi) {
            const Linea l = disegno::tracciaLinea(d.griglia, campo(p.elFin), seme);
            QVERIFY(l.back().y() >= 500);
        }
    }

    // Read-outs of the mirrored half read the mirror cell.
    void mirroredReadOuts() {
        Vista vista;
        const auto d = vista.disegno(calcolato(2), W, H);
        const disegno::Specchio& sp = *d.specchio;
        QCOMPARE(sp.piega(QPointF(4700, 1500)), QPointF(5300, 1500));
        QCOMPARE(d.griglia.indiceColonna(sp.piega(QPointF(5000, 1500)).x()), 1);
        QCOMPARE(d.griglia.indiceRiga(2087), 1);
        QCOMPARE(d.griglia.indiceRiga(913), 21);
        QVERIFY(d.griglia.dentro(500, 913) && d.griglia.dentro(9500, 2087));
        QVERIFY(!d.griglia.dentro(499, 1500) && !d.griglia.dentro(5000, 912));
    }

    // Each variant has its sketch; VELTRANE_SALVA_SCHIZZI=dir saves them to look at.
    void sketches() {
        const auto& lista = disegnoPonti::imlPonti(categoria::P);
        const QString cartella = qEnvironmentVariable("VELTRANE_SALVA_SCHIZZI");
        for (int v = 1; v <= 7; ++v) {
            QVERIFY(lista.descritta(v));
            QStringList errori;
            disegnoPonti::disegna(disegnoPonti::righeVariante(categoria::P, v), "P", 400, &errori);
            QVERIFY2(errori.isEmpty(), qPrintable(errori.join("; ")));
            if (!cartella.isEmpty())
                lista.immagine(v).save(QString("%1/P%2.png").arg(cartella).arg(v));
        }
    }
};

QTEST_MAIN(TestDisegnoPilastro)
#include "test_disegnopilastro.moc"
