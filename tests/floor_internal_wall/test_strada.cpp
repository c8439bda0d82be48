// The intermediate floor and the internal wall from "Avanti" to the results
// form, as the user walks them: each variant's frames and defaults, the
// refusals of "Calcola", the results, the mirrored maps and the mean U.

#include "app/griglia.h"
#include "app/ingressi.h"
#include "app/mappa.h"
#include "core/esiti.h"
#include "core/modveltrane.h"
#include "tests/floor_internal_wall/forme.h"
#include "tests/strada.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <map>

using namespace modVeltrane;
using namespace provaSolaio;

namespace {
// Reads the colour from the first '#' in the label's style sheet, taking seven characters as
// #rrggbb; for example "background: #ffff00" gives yellow. A style sheet without '#' gives an
// invalid QColor, which equals none of the three colours below.
QColor sfondo(const QLabel* l) {
    const QString s = l->styleSheet();
    const int k = s.indexOf('#');
    return k < 0 ? QColor() : QColor(s.mid(k, 7));
}
// The three colours the U label and coloreU can take.
const QColor verde(0, 255, 0), giallo(255, 255, 0), rosso(255, 0, 0);
} // namespace

// Drives the data and results forms of both categories directly, without the main window; avvisi
// collects the messages the program shows, filled through preparaSito.
class TestStradaSolaio : public QObject {
    Q_OBJECT

    QStringList avvisi;

    // "Avanti" of the catalogue on variant v of category k.
    static void avanti(int k, int v) {
        // The order matters: the form is shown, the model of variant v is built, and nuovo then
        // fills the form from that model, as the catalogue's "Avanti" does.
        const categoria::Ingresso* in = categoria::ingresso(k);
        QVERIFY(in);
        in->form()->show();
        in->creaModello(std::int16_t(v));
        in->nuovo();
    }
    // A name such as "S3" selects the thickness box of layer 3 and "L2" the conductivity box of
    // layer 2; at() throws on an index past the form's layers.
    static QLineEdit* casella(FrmSolaio* f, const QString& nome) {
        const auto& s = f->strati.at(std::size_t(nome.mid(1).toInt()));
        return nome[0] == 'L' ? s.txtLambda : s.txtSpess;
    }

private slots:
    void initTestCase() {
        QString errore;
        // The site is prepared before the categories are registered, and the limits the tests
        // expect are those of zone E.
        QVERIFY2(strada::preparaSito(avvisi, &errore), qPrintable(errore)); // zone E
        solaioParete::registraSolaioParete();
        for (int k : {categoria::IF, categoria::IW})
            strada::mostraASoli(this, dati(k), ris(k));
    }
    // Cleared before each test so that refusals can count exactly the messages of its own click.
    void init() { avvisi.clear(); }

    // Which frames each variant shows, with what, and into which layer of the model.
    void variantsShowTheirLayers_data() {
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("variante");
        // Space-separated indexes of the frames that must be visible, in the same order as the
        // captions, the model layers and the value pairs.
        QTest::addColumn<QString>("cornici"); // frames shown, by index
        QTest::addColumn<QStringList>("didascalie");
        QTest::addColumn<QString>("strati");     // model layers they fill
        QTest::addColumn<QStringList>("valori"); // λ and s of each shown box, as written
        QTest::addColumn<QString>("U");
        const int IF = categoria::IF, IW = categoria::IW;
        // Values are written as the form shows them, with decimal commas, and each list is a λ, s
        // pair.
        const QStringList solaio{"1,4", "0,2"}, parete{"0,8", "0,2"};
        const QStringList mur{"0,8", "0,2"}, leaf{"0,8", "0,1"}, iso{"0,04", "0,1"},
            isoSol{"0,04", "0,05"};
        QTest::newRow("IF1") << IF << 1 << "0 1 2"
                             << QStringList{"1 - Solaio", "2 - Muratura", "3 - Isolante"}
                             << "solaio muroInt isolante" << solaio + mur + iso << "0,3425";
        QTest::newRow("IF2") << IF << 2 << "0 1 2 3"
                             << QStringList{"1 - Solaio", "2 - Muratura interna", "3 - Isolante",
                                            "4 - Muratura esterna"}
                             << "solaio muroInt isolante muroEst" << solaio + leaf + iso + leaf
                             << "0,3425";
        QTest::newRow("IF3") << IF << 3 << "0 1 2"
                             << QStringList{"1 - Solaio", "2 - Muratura", "3 - Isolante"}
                             << "solaio muroEst isolante" << solaio + mur + iso << "0,3425";
        QTest::newRow("IF4") << IF << 4 << "0 1"
                             << QStringList{"1 - Solaio", "2 - Struttura leggera"}
                             << "solaio isolante" << solaio + QStringList{"0,12", "0,3"}
                             << "0,3745";
        // IF5 and IF6 show the same five frames and values; addRow names the rows IF5 and IF6.
        for (int v : {5, 6})
            QTest::addRow("IF%d", v)
                << IF << v << "0 1 2 3 4"
                << QStringList{"1 - Solaio", "2 - Muratura interna", "3 - Isolante parete",
                               "4 - Muratura esterna", "5 - Isolante solaio"}
                << "solaio muroInt isolante muroEst isoSol" << solaio + leaf + iso + leaf + isoSol
                << "0,3425";
        // IF7 and IF8 skip frame 3: the fourth caption sits in frame 4, and layerRows in the
        // report test relies on that hidden box not being listed.
        for (int v : {7, 8})
            QTest::addRow("IF%d", v)
                << IF << v << "0 1 2 4"
                << QStringList{"1 - Solaio", "2 - Muratura", "3 - Isolante parete",
                               "4 - Isolante solaio"}
                << "solaio muroEst isolante isoSol" << solaio + mur + iso + isoSol << "0,3425";
        // In the internal-wall rows the wall in box 0 fills the model layer named solaio.
        QTest::newRow("IW1") << IW << 1 << "0 1 2"
                             << QStringList{"1 - Parete interna", "2 - Muratura", "3 - Isolante"}
                             << "solaio muroInt isolante" << parete + mur + iso << "0,3425";
        QTest::newRow("IW2") << IW << 2 << "0 1 2 3"
                             << QStringList{"1 - Parete interna", "2 - Muratura interna",
                                            "3 - Isolante", "4 - Muratura esterna"}
                             << "solaio muroInt isolante muroEst" << parete + leaf + iso + leaf
                             << "0,3425";
        QTest::newRow("IW3") << IW << 3 << "0 1 2"
                             << QStringList{"1 - Parete interna", "2 - Muratura", "3 - Isolante"}
                             << "solaio muroEst isolante" << parete + mur + iso << "0,3425";
        QTest::newRow("IW4") << IW << 4 << "0 1"
                             << QStringList{"1 - Parete interna", "2 - Struttura leggera"}
                             << "solaio isolante" << parete + QStringList{"0,12", "0,3"}
                             << "0,3745";
        QTest::newRow("IW5") << IW << 5 << "0 1 2 3"
                             << QStringList{"1 - Parete interna", "2 - Muratura interna",
                                            "3 - Isolante parete", "4 - Muratura esterna"}
                             << "solaio muroInt isolante muroEst" << parete + leaf + iso + leaf
                             << "0,3425";
        // IW6 puts the slab in box 1, filling muroInt, and its U 0,3555 is judged against the
        // roofs' limits.
        QTest::newRow("IW6") << IW << 6 << "0 1 2"
                             << QStringList{"1 - Parete interna", "2 - Solaio",
                                            "3 - Isolante solaio"}
                             << "solaio muroInt isolante"
                             << parete + QStringList{"1,4", "0,2"} + iso << "0,3555";
    }
    void variantsShowTheirLayers() {
        QFETCH(int, categoria);
        QFETCH(int, variante);
        QFETCH(QString, cornici);
        QFETCH(QStringList, didascalie);
        QFETCH(QString, strati);
        QFETCH(QStringList, valori);
        QFETCH(QString, U);
        FrmSolaio* f = dati(categoria);
        // A first "Avanti" on a five-layer variant (IF) or four-layer one (IW) leaves text in the
        // boxes, so the second "Avanti" shows which values it replaces and which it keeps.
        avanti(categoria, categoria == categoria::IF ? 5 : 2); // leaves texts in every box
        for (const auto& s : f->strati)
            s.txtMat->setText("vecchio");
        f->txtTi->setText("21");
        f->txtTe->setText("3");
        avanti(categoria, variante);
        const auto m = modelloCorrente(categoria);
        QCOMPARE(m->variante(), variante);
        // Maps the names used in the rows to the model's layers; isoSol exists only on the floor
        // model, so it is added only for IF.
        std::map<QString, const clsMat*> per{{"solaio", &m->solaio},
                                             {"muroEst", &m->muroEst},
                                             {"isolante", &m->isolante},
                                             {"muroInt", &m->muroInt}};
        if (categoria == categoria::IF) per["isoSol"] = &static_cast<const clsF&>(*m).isoSol;
        const QStringList indici = cornici.split(' '), nomi = strati.split(' ');
        for (std::size_t i = 0; i < f->strati.size(); ++i) {
            const auto& s = f->strati[i];
            // k is the position of frame i in the expected list, or -1 when the frame must be
            // hidden.
            const int k = int(indici.indexOf(QString::number(i)));
            // isVisibleTo(f) is used because the form itself may not be on screen.
            QCOMPARE(s.fraMat->isVisibleTo(f), k >= 0);
            // The material names typed as "vecchio" must be cleared on every frame, hidden ones
            // included.
            QCOMPARE(s.txtMat->text(), QString());
            if (k < 0) continue;
            QCOMPARE(s.fraMat->title(), didascalie[k]);
            QCOMPARE(s.txtLambda->text(), valori[2 * k]);
            QCOMPARE(s.txtSpess->text(), valori[2 * k + 1]);
            const clsMat* l = per.at(nomi[k]);
            QCOMPARE(l->lambda(), leggiNumero(s.txtLambda->text()));
            // Box 0 holds the slab (internal wall) whole, the model half of it.
            QCOMPARE(l->spess(), leggiNumero(s.txtSpess->text()) * (i == 0 ? 0.5 : 1.0));
        }
        // Any model layer the variant does not use must have zero thickness, so a leftover value
        // cannot enter the calculation.
        for (const auto& [nome, l] : per)
            if (!nomi.contains(nome)) QCOMPARE(l->spess(), 0.0);
        QCOMPARE(f->lblU[0]->text(), U);
        // Zone E: walls 0.37 / 0.34; IW 6's slab against the roofs, 0.32 / 0.30.
        const bool tetto = categoria == categoria::IW && variante == 6;
        QCOMPARE(f->grdUlim->textMatrix(1, 1), QString(tetto ? "0,32" : "0,37"));
        QCOMPARE(f->grdUlim->textMatrix(2, 1), QString(tetto ? "0,3" : "0,34"));
        // Only 0,3425 lies between 0,34 and 0,37 and so is yellow; 0,3745 is above the walls'
        // 0,37, and 0,3555 is above the roofs' 0,32.
        QCOMPARE(sfondo(f->lblU[0]), U == "0,3425" ? giallo : rosso);
        QCOMPARE(f->txtTi->text(), QString("21"));
        // The outside temperature typed as 3 returns to -5, while the inside temperature typed as
        // 21 survives the change of variant.
        QCOMPARE(f->txtTe->text(), QString("-5"));
        // The forms persist across rows, so the inside temperature is set back to 20 for the next
        // one.
        f->txtTi->setText("20");
    }

    // IW 6 against the walls' limits would be yellow; back on IW 1 the table shows the walls again.
    void limitsFollowTheVariant() {
        avanti(categoria::IW, 6);
        FrmSolaio* f = dati(categoria::IW);
        QCOMPARE(sfondo(f->lblU[0]), rosso);
        // 1/2.812857 is about 0,3555, the IW6 section U, which lies between 0,34 and 0,37 and
        // would be yellow against the walls' limits.
        QCOMPARE(esiti::coloreU(1 / 2.812857, 0.37, 0.34), giallo);
        avanti(categoria::IW, 1);
        QCOMPARE(f->grdUlim->textMatrix(1, 1), QString("0,37"));
        // Hiding and showing the form again must not bring back the roof limits of the previous
        // variant.
        f->hide();
        f->show();
        QCOMPARE(f->grdUlim->textMatrix(1, 1), QString("0,37"));
    }

    void referenceResults_data() {
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("attesi"); // PsiI, PsiE, Qi, QiPar, QePar, TsiProg
        const int IF = categoria::IF, IW = categoria::IW;
        QTest::newRow("IF1") << IF << 1 << QStringList{"0,0724",  "0,0039",  "18,9340",
                                                       "16,7572", "17,1787", "18,89"};
        QTest::newRow("IF2") << IF << 2 << QStringList{"0,7247",  "0,6562",  "35,2401",
                                                       "24,3046", "23,2246", "15,00"};
        QTest::newRow("IF5") << IF << 5 << QStringList{"0,5036",  "0,4351",  "29,7141",
                                                       "21,6918", "27,6671", "16,32"};
        QTest::newRow("IF6") << IF << 6 << QStringList{"0,6032",  "0,5004",  "32,2030",
                                                       "25,2909", "19,3414", "13,78"};
        QTest::newRow("IF8") << IF << 8 << QStringList{"0,4030",  "0,3002",  "27,1973",
                                                       "17,3833", "19,6729", "17,06"};
        QTest::newRow("IW2") << IW << 2 << QStringList{"0,4810",  "0,4125",  "29,1472",
                                                       "22,6851", "21,5114", "16,11"};
        QTest::newRow("IW4") << IW << 4 << QStringList{"0,0745",  "-0,0004", "20,5890",
                                                       "18,7184", "18,7211", "18,78"};
        QTest::newRow("IW6") << IW << 6 << QStringList{"0,0708",  "-0,0003", "19,5458",
                                                       "17,8263", "17,7706", "18,83"};
    }
    void referenceResults() {
        QFETCH(int, categoria);
        QFETCH(int, variante);
        QFETCH(QStringList, attesi);
        // The inside temperature left at 20 by the previous test and the default outside -5 are
        // the conditions of the expected values below.
        avanti(categoria, variante);
        FrmSolaioRis* r = ris(categoria);
        dati(categoria)->cmdCalc->click();
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
        QVERIFY(r->isVisible());
        // After a calculation the data form is hidden, but its "Avanti" button stays visible
        // within it for the next time the form opens.
        QVERIFY(!dati(categoria)->isVisible());
        QVERIFY(dati(categoria)->cmdAvanti->isVisibleTo(dati(categoria)));
        QCOMPARE(r->windowTitle(), QString(categoria == categoria::IF ? "IF" : "IW"));
        QCOMPARE(r->lblPsiI->text(), attesi[0]);
        QCOMPARE(r->lblPsiE->text(), attesi[1]);
        QCOMPARE(r->grdQ->textMatrix(1, 3), attesi[2]);
        QCOMPARE(r->grdQ->textMatrix(2, 3), attesi[2]); // what enters leaves
        QCOMPARE(r->grdQ->textMatrix(1, 1), attesi[3]);
        QCOMPARE(r->grdQ->textMatrix(2, 1), attesi[4]);
        QCOMPARE(r->lblQi->text(), attesi[2]);
        QCOMPARE(r->lblTsiProg->text(), attesi[5]);
        // The minimum surface temperature does not depend on the variant, so every row expects the
        // same text.
        QCOMPARE(r->lblTsiMin->text(), QString("16,69"));
        const clsEF& ef = r->mostrato()->elFin;
        // The slab column is derived as total flow minus wall flow, at the four decimals the grid
        // shows.
        QCOMPARE(r->grdQ->textMatrix(1, 2), esiti::formatoNumero(ef.Qi() - ef.QiPar(), 4));
        QCOMPARE(r->grdQ->textMatrix(2, 2), esiti::formatoNumero(ef.Qe() - ef.QePar(), 4));
        QCOMPARE(r->grdQ->textMatrix(0, 1), QString("attraverso parete"));
        QCOMPARE(r->grdQ->textMatrix(0, 2), QString("attraverso solaio"));
    }

    // The maps paint the half model and its mirror; a point and its mirror
    // read the same cell; the room beside the wall stays blank.
    void mirroredMapsAndReadOuts() {
        avanti(categoria::IF, 2);
        dati(categoria::IF)->cmdCalc->click();
        FrmSolaioRis* r = ris(categoria::IF);
        const clsEF& ef = r->mostrato()->elFin;
        const auto& g = r->grigliaPubblica();
        const int H = r->picRis->altezza();
        // Sizes are in twips; the internal wall IW6 below has a height of 6000 instead.
        QCOMPARE(r->picRis->larghezza(), 4965);
        QCOMPARE(H, 5880);
        double qMax = 0;
        // The flow scale runs from the largest flow on the 30 × 30 grid, indexed from 1, down to
        // zero, as the flow map's colours use.
        for (int i = 1; i <= 30; ++i)
            for (int j = 1; j <= 30; ++j)
                qMax = std::max(qMax, ef.Q(i, j));
        // Sample cells spread over the grid; each is checked at its centre and at the point
        // mirrored about the picture's height, H − y.
        for (auto [i, j] : {std::pair{1, 1}, {20, 10}, {21, 1}, {25, 15}, {30, 30}, {12, 4}}) {
            const QPoint c = QRectF(g.cella(i, j)).center().toPoint();
            const QPoint specchio(c.x(), H - c.y());
            for (QPoint p : {c, specchio}) {
                // Temperatures are coloured on a scale from 25 down to -5.
                QCOMPARE(r->picRis->colore(p), scalaColori(ef.T(i, j), 25, -5));
                const QColor q = r->picQ->colore(p); // or a flow line over it
                // Black is accepted because a flow line may be drawn over the sampled pixel.
                QVERIFY(q == scalaColori(ef.Q(i, j), qMax, 0) || q == QColor(Qt::black));
                r->letturaTemperatura(p.x(), p.y());
                // The readout at a mirrored point must give the same cell's value, so both halves
                // read one half model.
                QCOMPARE(r->picRis->toolTip(), esiti::letturaTemperatura(ef.T(i, j)));
                r->letturaFlusso(p.x(), p.y());
                QCOMPARE(r->picQ->toolTip(), esiti::letturaFlusso(ef.Q(i, j)));
            }
        }
        // Cell (10, 20) lies in the room beside the wall: white on the map and an empty tooltip at
        // it and at its mirror.
        const QPoint stanza = QRectF(g.cella(10, 20)).center().toPoint();
        for (QPoint p : {stanza, QPoint(stanza.x(), H - stanza.y())}) {
            QCOMPARE(r->picRis->colore(p), QColor(Qt::white));
            r->letturaTemperatura(p.x(), p.y());
            QCOMPARE(r->picRis->toolTip(), QString());
        }
        // The drawing's edges are inside; one twip further out is not.
        const int alto = int(std::ceil(2940 - 1.1 * 2965 / 1.3));
        // x 1000 is the left edge of the temperature drawing and still reads a value; 999 reads
        // nothing.
        r->letturaTemperatura(1000, 3000);
        QVERIFY(!r->picRis->toolTip().isEmpty());
        r->letturaTemperatura(999, 3000);
        QCOMPARE(r->picRis->toolTip(), QString());
        r->letturaFlusso(1001, alto);
        QVERIFY(!r->picQ->toolTip().isEmpty());
        r->letturaFlusso(1001, alto - 1);
        QCOMPARE(r->picQ->toolTip(), QString());
        // The legend's first row is the largest flow and row 25 is zero, both at the decimals
        // decimaliFlussoLegenda picks from qMax.
        QCOMPARE(r->grdLeg->textMatrix(1, 1),
                 esiti::formatoNumero(qMax, esiti::decimaliFlussoLegenda(qMax)));
        QCOMPARE(r->grdLeg->textMatrix(25, 1),
                 esiti::formatoNumero(0, esiti::decimaliFlussoLegenda(qMax)));
    }

    // Mean U on the length of wall between two floors (internal walls), from
    // the calculation shown, with the whole junction's flows; outside, the
    // wall runs on past the slab (0,2 m) and, in IF6, the insulation on both
    // its faces (0,05 m each), as PsiE counts it.
    void meanU() {
        // Each pair is the variant and how far the outside wall runs past the inside length: 0,2 m
        // of slab in IF2, and 0,2 m plus 0,05 m of insulation on each face, 0,3 m, in IF6.
        for (auto [v, solaio] : {std::pair{2, 0.2}, std::pair{6, 0.3}}) {
            avanti(categoria::IF, v);
            dati(categoria::IF)->cmdCalc->click();
            FrmSolaioRis* r = ris(categoria::IF);
            const clsEF& ef = r->mostrato()->elFin;
            const double dT = 25, U = ef.U();
            r->txtLpar->setText("2");
            // At the computed length of 2 m the mean U is the flow alone over ΔT = 25 and the
            // length; on the outside the length is 2 + 0,2 or 2 + 0,3.
            QCOMPARE(r->UmParInt, ef.Qi() / dT / 2);
            QCOMPARE(r->UmParEst, ef.Qe() / dT / (2 + solaio));
            r->txtLpar->setText("3,5");
            QCOMPARE(r->Lpar, 3.5);
            QCOMPARE(r->LparEst, 3.5 + solaio);
            // At 3,5 m the 1,5 m beyond the computed 2 m adds the section U for each metre; for
            // IF6 the outside divides by 3,5 + 0,3 = 3,8.
            QCOMPARE(r->UmParInt, (ef.Qi() / dT + 1.5 * U) / 3.5);
            QCOMPARE(r->UmParEst, (ef.Qe() / dT + 1.5 * U) / (3.5 + solaio));
            QCOMPARE(r->grdUm->textMatrix(2, 1), esiti::formatoNumero(r->UmParEst, 4));
            // A length no wall has computes nothing: "n.d.", never the value before.
            for (const char* t : {"0", "-3", "abc", "", "0,01"}) {
                // Zero, negative, unreadable, empty and very small lengths all give NaN and "n.d."
                // on the grid.
                r->txtLpar->setText(t);
                QVERIFY(std::isnan(r->UmParEst));
                QCOMPARE(r->grdUm->textMatrix(2, 1), esiti::nonDisponibile);
            }
            // The length goes back to 2 so that the next variant and later tests start from it.
            r->txtLpar->setText("2");
        }
    }

    // IW 6 judges its mean U, as its section, against the roofs' limits.
    void internalWall6MeanUAgainstRoofLimits() {
        avanti(categoria::IW, 6);
        dati(categoria::IW)->cmdCalc->click();
        FrmSolaioRis* r = ris(categoria::IW);
        // The IW6 drawing is 6000 twips high, against 5880 for IF2.
        QCOMPARE(r->picRis->altezza(), 6000);
        r->txtLpar->setText("6");
        // Both mean-U cells are coloured with the roofs' limits, 0,32 and 0,30, like IW6's
        // section.
        QCOMPARE(r->grdUm->cellBackColor(2, 1), esiti::coloreU(r->UmParEst, 0.32, 0.30));
        QCOMPARE(r->grdUm->cellBackColor(1, 1), esiti::coloreU(r->UmParInt, 0.32, 0.30));
        QVERIFY(r->UmParInt > 0.34 &&
                r->UmParInt <= 0.37); // red against the roofs, yellow against the walls
        // With a 6 m length the internal-side mean U lies between 0,34 and 0,37, so the cell comes
        // out red.
        QCOMPARE(r->grdUm->cellBackColor(1, 1), QColor(Qt::red));
        r->txtLpar->setText("2");
    }

    // "Calcola" refuses what cannot be solved, with the focus on the box.
    void refusals_data() {
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>(
            "caselle"); // boxes set to the value: "S<k>" thickness, "L<k>" conductivity
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("fuoco");
        // A word the single refusal message must contain.
        QTest::addColumn<QString>("parola"); // in the message
        const int IF = categoria::IF, IW = categoria::IW;
        // All three wall layers at zero make the wall's total thickness zero; one zero layer alone
        // would not.
        QTest::newRow("IF2 wall without thickness")
            << IF << 2 << QStringList{"S1", "S2", "S3"} << "0"
            << "S1"
            << "totale della parete";
        // An empty box counts as no thickness, the same as zero.
        QTest::newRow("IF4 wall without thickness") << IF << 4 << QStringList{"S1"} << ""
                                                    << "S1"
                                                    << "totale della parete";
        QTest::newRow("IF3 slab without thickness") << IF << 3 << QStringList{"S0"} << "0"
                                                    << "S0"
                                                    << "spessore del solaio";
        QTest::newRow("IW2 internal wall without thickness") << IW << 2 << QStringList{"S0"} << "0"
                                                             << "S0"
                                                             << "spessore della parete interna";
        QTest::newRow("IW5 wall without thickness")
            << IW << 5 << QStringList{"S1", "S2", "S3"} << "0"
            << "S1"
            << "totale della parete esterna";
        QTest::newRow("IW6 slab without thickness") << IW << 6 << QStringList{"S1", "S2"} << "0"
                                                    << "S1"
                                                    << "totale del solaio";
        // An outer leaf of 0,05 m is as thick as the 0,05 m edge insulation and is refused.
        QTest::newRow("IF5 outer leaf as thick as the edge insulation")
            << IF << 5 << QStringList{"S3"} << "0,05"
            << "S3"
            << "4 - Muratura esterna";
        QTest::newRow("IF5 neither outer leaf nor edge insulation")
            << IF << 5 << QStringList{"S3", "S4"} << "0"
            << "S3"
            << "5 - Isolante solaio";
        // In IF7 box 1 is the outer leaf; 0,04 m is thinner than the 0,05 m slab insulation and is
        // refused.
        QTest::newRow("IF7 outer leaf thinner than the edge insulation")
            << IF << 7 << QStringList{"S1"} << "0,04"
            << "S1"
            << "2 - Muratura";
        // A negative thickness is refused by the word "negativo", even though the wall layers
        // still have thickness.
        QTest::newRow("IF2 negative slab") << IF << 2 << QStringList{"S0"} << "-0,2"
                                           << "S0"
                                           << "negativo";
        QTest::newRow("IW3 no conductivity") << IW << 3 << QStringList{"L2"} << "0"
                                             << "L2"
                                             << "conduttività";
    }
    void refusals() {
        QFETCH(int, categoria);
        QFETCH(int, variante);
        QFETCH(QStringList, caselle);
        QFETCH(QString, valore);
        QFETCH(QString, fuoco);
        QFETCH(QString, parola);
        FrmSolaio* f = dati(categoria);
        avanti(categoria, variante);
        f->show();
        f->activateWindow();
        // The form must be the active window, or the move of focus onto the refused box could not
        // be observed.
        QVERIFY(QTest::qWaitForWindowActive(f));
        for (const QString& c : caselle)
            casella(f, c)->setText(valore);
        // The focus starts on the button, so focus found on the box can come only from the
        // refusal.
        f->cmdCalc->setFocus();
        f->cmdCalc->click();
        // Exactly one message: the first refused box stops the check.
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains(parola), qPrintable(avvisi[0]));
        // QTRY_COMPARE waits, because the focus may move only after queued events run.
        QTRY_COMPARE(QApplication::focusWidget(), casella(f, fuoco));
        QVERIFY(!modelloCorrente(categoria)->elFin.dimensionato()); // nothing ran
        QVERIFY(f->cmdCalc->isVisibleTo(f));
    }

    // An outer leaf thinner than the slab insulation is fine where the
    // insulation lies on the slab's face (IF 6 and 8).
    void slabFaceInsulationThickerThanTheLeaf() {
        // In IF8 the 0,25 m slab insulation is thicker than the 0,2 m leaf in box 1, the same
        // relation IF7 refuses, yet the calculation runs.
        avanti(categoria::IF, 8);
        FrmSolaio* f = dati(categoria::IF);
        f->strati[4].txtSpess->setText("0,25");
        f->cmdCalc->click();
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
        QVERIFY(ris(categoria::IF)->isVisible());
        QCOMPARE(ris(categoria::IF)->mostrato()->variante(), 8);
    }
};

QTEST_MAIN(TestStradaSolaio)
#include "test_strada.moc"
