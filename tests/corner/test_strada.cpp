// The corner from "Avanti" to the results form, as the user walks it.

#include "tests/strada.h"

#include "app/avvisi.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "app/mappa.h"
#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "bridges/elencocategorie.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/esiti.h"
#include "core/modveltrane.h"
#include "tests/strada.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <map>
#include <set>

using namespace modVeltrane;

class TestStrada : public QObject {
    Q_OBJECT

    QStringList avvisi;
    frmC* dati = nullptr;
    frmCris* ris = nullptr;

    // "Avanti" of the catalogue on corner variant v.
    void avanti(int v) { QVERIFY(strada::avanti(categoria::C, v)); }
    static QColor sfondo(const QLabel* l) { return strada::sfondo(l); }
    // Centre of cell (i, j) of the shown drawing, twips.
    QPointF centro(int i, int j) {
        const auto& g = ris->grigliaPubblica();
        return QRectF(g.cella(i, j)).center();
    }

private slots:
    void initTestCase() {
        QString errore;
        QVERIFY2(strada::preparaSito(avvisi, &errore),
                 qPrintable(errore)); // zone E: walls 0.37 / 0.34
        angolo::registraAngolo();
        dati = angolo::formDati();
        ris = angolo::formRisultati();
        strada::mostraASoli(this, dati, ris);
    }
    void init() { avvisi.clear(); }

    void referenceResults_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("psiI");
        QTest::addColumn<QString>("psiE");
        QTest::addColumn<QString>("flusso");
        QTest::addColumn<QString>("tsiProg");
        QTest::newRow("C1") << 1 << "0,1235"
                            << "-0,0820"
                            << "20,2111"
                            << "17,49";
        QTest::newRow("C5") << 5 << "-0,1788"
                            << "0,0266"
                            << "17,7894"
                            << "18,89"; // the room face away from the corner
    }
    void referenceResults() {
        QFETCH(int, variante);
        avanti(variante);
        QCOMPARE(dati->lblU[0]->text(), QString("0,3425"));
        QCOMPARE(sfondo(dati->lblU[0]), QColor(255, 255, 0)); // between the two wall limits
        dati->cmdCalc->click();
        QVERIFY(avvisi.isEmpty());
        QVERIFY(ris->isVisible());
        QVERIFY(!dati->isVisible());
        QVERIFY(dati->cmdAvanti->isVisibleTo(dati));
        QTEST(ris->lblPsiI->text(), "psiI");
        QTEST(ris->lblPsiE->text(), "psiE");
        QTEST(ris->lblQi->text(), "flusso");
        QTEST(ris->lblQe->text(), "flusso");
        QTEST(ris->lblTsiProg->text(), "tsiProg");
        QCOMPARE(ris->lblTsiMin->text(), QString("16,69"));
        QCOMPARE(sfondo(ris->lblTsiProg), QColor(0, 255, 0));
        // Humidity 80 %: the minimum reaches the room temperature and the check fails.
        ris->txtUR->setText("80");
        QCOMPARE(ris->lblTsiMin->text(), QString("20,00"));
        QCOMPARE(sfondo(ris->lblTsiMin), QColor(255, 0, 0));
        ris->txtUR->setText("65");
    }

    // Which frames each variant shows, with what, and into which layer of the model.
    void variantsShowTheirLayers_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("didascalie");
        QTest::addColumn<QString>("strati"); // model layers filled, box order
        QTest::addColumn<QString>("U");
        QTest::addColumn<QStringList>("valori"); // λ and s of each shown box, as written
        const QStringList due{"1 - Muratura", "2 - Isolante"};
        const QStringList tre{"1 - Muratura interna", "2 - Isolante", "3 - Muratura esterna"};
        const QStringList leggera{"1 - Struttura leggera"};
        for (int v : {1, 7})
            QTest::addRow("C%d", v) << v << due << "muroInt isolante"
                                    << "0,3425" << QStringList{"0,8", "0,2", "0,04", "0,1"};
        for (int v : {3, 5})
            QTest::addRow("C%d", v) << v << due << "muroEst isolante"
                                    << "0,3425" << QStringList{"0,8", "0,2", "0,04", "0,1"};
        // With the room on the outer perimeter (C6) the leaf of box 0 faces outdoors.
        const QStringList treFuori{"1 - Muratura esterna", "2 - Isolante", "3 - Muratura interna"};
        for (const auto& [v, didascalie] : {std::pair{2, tre}, std::pair{6, treFuori}})
            QTest::addRow("C%d", v)
                << v << didascalie << "muroInt isolante muroEst"
                << "0,3425" << QStringList{"0,8", "0,1", "0,04", "0,1", "0,8", "0,1"};
        for (int v : {4, 8})
            QTest::addRow("C%d", v) << v << leggera << "isolante"
                                    << "0,3745" << QStringList{"0,12", "0,3"};
    }
    void variantsShowTheirLayers() {
        QFETCH(int, variante);
        QFETCH(QStringList, didascalie);
        QFETCH(QString, strati);
        QFETCH(QString, U);
        QFETCH(QStringList, valori);
        avanti(2); // leaves texts in every box
        dati->txtTi->setText("21");
        dati->txtTe->setText("3");
        avanti(variante);
        const std::map<QString, const clsMat*> per{{"muroEst", &ponteC->muroEst},
                                                   {"isolante", &ponteC->isolante},
                                                   {"muroInt", &ponteC->muroInt}};
        const QStringList nomi = strati.split(' ');
        for (std::size_t i = 0; i < dati->strati.size(); ++i) {
            const auto& s = dati->strati[i];
            QCOMPARE(s.fraMat->isVisibleTo(dati), int(i) < didascalie.size());
            QCOMPARE(s.txtMat->text(), QString());
            if (int(i) >= didascalie.size()) continue;
            QCOMPARE(s.fraMat->title(), didascalie[int(i)]);
            QCOMPARE(s.txtLambda->text(), valori[2 * int(i)]);
            QCOMPARE(s.txtSpess->text(), valori[2 * int(i) + 1]);
            const clsMat* m = per.at(nomi[int(i)]);
            QCOMPARE(m->lambda(), leggiNumero(s.txtLambda->text()));
            QCOMPARE(m->spess(), leggiNumero(s.txtSpess->text()));
        }
        // Layers the variant does not map stay empty.
        for (const auto& [nome, m] : per)
            if (!nomi.contains(nome)) QCOMPARE(m->spess(), 0.0);
        QCOMPARE(dati->lblU[0]->text(), U);
        // Zone E walls 0.37 / 0.34: the light structure is above both limits.
        QCOMPARE(sfondo(dati->lblU[0]), U == "0,3745" ? QColor(255, 0, 0) : QColor(255, 255, 0));
        // The indoor temperature stays, the outdoor one is the site's again.
        QCOMPARE(dati->txtTi->text(), QString("21"));
        QCOMPARE(dati->txtTe->text(), QString("-5"));
        dati->txtTi->setText("20");
    }

    void mapsFollowTheColourScale() {
        avanti(1);
        dati->cmdCalc->click();
        const clsEF& ef = ponteC->elFin;
        const int N = ef.N(), n = N + ef.N1();
        double qMax = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                qMax = std::max(qMax, ef.Q(i, j));
        for (auto [i, j] : {std::pair{3, 25}, {10, 10}, {25, 5}, {12, 4}}) {
            const QPoint c = centro(i, j).toPoint();
            QCOMPARE(ris->picRis->colore(c), scalaColori(ef.T(i, j), 25, -5));
            QCOMPARE(ris->picQ->colore(c), scalaColori(ef.Q(i, j), qMax, 0));
        }
        // The empty quadrant stays blank on both maps.
        const QPoint vuoto = centro(25, 25).toPoint();
        QCOMPARE(ris->picRis->colore(vuoto), QColor(Qt::white));
        // Legend: the temperatures the map paints, the flux from its largest value to 0.
        QCOMPARE(ris->grdLeg->textMatrix(1, 0), QString("25"));
        QCOMPARE(ris->grdLeg->textMatrix(5, 0), QString("20"));
        QCOMPARE(ris->grdLeg->textMatrix(25, 0), QString("-5"));
        QCOMPARE(ris->grdLeg->textMatrix(1, 1),
                 esiti::formatoNumero(qMax, esiti::decimaliFlussoLegenda(qMax)));
        QCOMPARE(ris->grdLeg->textMatrix(25, 1),
                 esiti::formatoNumero(0, esiti::decimaliFlussoLegenda(qMax)));
        // Every step of the flux column its own number, under its unit.
        QCOMPARE(ris->grdLeg->textMatrix(0, 1), QString("Flusso [W/m²]"));
        for (int r = 2; r <= esiti::righeLegenda; ++r)
            QVERIFY2(ris->grdLeg->textMatrix(r - 1, 1) != ris->grdLeg->textMatrix(r, 1),
                     qPrintable(QString::number(r)));
        // Flow lines are drawn in black over the flux map.
        int neri = 0;
        const QImage& img = ris->picQ->immagine();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                neri += img.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY(neri > 200);
    }

    // A site colder than the usual scale: the scale reaches the outside air,
    // and the cold side of the section shows its temperatures, not one colour.
    void mapsOfAColdSite() {
        avanti(1);
        dati->txtTe->setText("-15");
        dati->cmdCalc->click();
        QVERIFY(ris->isVisible());
        const clsEF& ef = ris->mostrato()->elFin;
        QCOMPARE(ris->grdLeg->textMatrix(1, 0), QString("20"));
        QCOMPARE(ris->grdLeg->textMatrix(25, 0), QString("-15"));
        const int n = ef.N() + ef.N1();
        std::set<QRgb> fredde; // colours of the cells below the usual scale
        int celle = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (ef.Q(i, j) > 0 && ef.T(i, j) < esiti::TminMappa) {
                    const QPoint c = centro(i, j).toPoint();
                    QCOMPARE(ris->picRis->colore(c), scalaColori(ef.T(i, j), 20, -15));
                    fredde.insert(ris->picRis->colore(c).rgb());
                    ++celle;
                }
        QVERIFY(celle > 10);
        QVERIFY2(fredde.size() > 1, qPrintable(QString::number(fredde.size())));
        // Back to the site's own outside air: the usual scale again.
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QCOMPARE(ris->grdLeg->textMatrix(1, 0), QString("25"));
        QCOMPARE(ris->grdLeg->textMatrix(25, 0), QString("-5"));
    }

    // Flow lines cross the wall in every variant, the turned drawings too.
    void flowLinesInEveryVariant() {
        for (int v = 1; v <= 8; ++v) {
            avanti(v);
            dati->cmdCalc->click();
            const QImage& img = ris->picQ->immagine();
            int neri = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    neri += img.pixelColor(x, y) == QColor(Qt::black);
            QVERIFY2(neri > 400, qPrintable(QString("C%1: %2 black pixels").arg(v).arg(neri)));
        }
    }

    void readOuts() {
        avanti(1);
        dati->cmdCalc->click();
        const clsEF& ef = ponteC->elFin;
        const QPointF c = centro(4, 20);
        ris->letturaTemperatura(c.x(), c.y());
        QCOMPARE(ris->picRis->toolTip(), esiti::letturaTemperatura(ef.T(4, 20)));
        ris->letturaFlusso(c.x(), c.y());
        QCOMPARE(ris->picQ->toolTip(), esiti::letturaFlusso(ef.Q(4, 20)));
        const QPointF vuoto = centro(25, 25);
        ris->letturaTemperatura(vuoto.x(), vuoto.y());
        QCOMPARE(ris->picRis->toolTip(), QString());
        ris->letturaFlusso(c.x(), c.y());
        ris->letturaFlusso(100, 100); // outside the drawing
        QCOMPARE(ris->picQ->toolTip(), QString());
    }

    // The maps grow with the form at their own proportions, and at any size
    // the read-out under a pixel is the value of the cell painted there.
    void mapsScaleAndReadOutsFollow() {
        avanti(1);
        dati->cmdCalc->click();
        const clsEF& ef = ponteC->elFin;
        const int n = ef.N() + ef.N1();
        double qMax = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                qMax = std::max(qMax, ef.Q(i, j));
        // Colours that each read-out text may show.
        std::map<QString, std::set<QRgb>> coloriT, coloriQ;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (ef.Q(i, j) != 0) {
                    coloriT[esiti::letturaTemperatura(ef.T(i, j))].insert(
                        scalaColori(ef.T(i, j), 25, -5).rgb());
                    coloriQ[esiti::letturaFlusso(ef.Q(i, j))].insert(
                        scalaColori(ef.Q(i, j), qMax, 0).rgb());
                }
        const double rapporto = double(ris->picRis->larghezza()) / ris->picRis->altezza();
        int larghezzaPrima = 0;
        for (QSize finestra : {QSize(1150, 700), QSize(1560, 900)}) {
            ris->resize(finestra);
            const QSize m = ris->picRis->size();
            QVERIFY(m.width() > larghezzaPrima + 50);
            larghezzaPrima = m.width();
            QCOMPARE(ris->picQ->size(), m);
            QVERIFY(std::abs(m.height() * rapporto - m.width()) <= 1.0);
            QCOMPARE(ris->grdLeg->height(), m.height());
            // The drawing is the persistent image's, at the size shown.
            const QImage vistoT = ris->picRis->grab().toImage();
            for (auto [i, j] : {std::pair{3, 25}, {10, 10}, {25, 5}, {12, 4}}) {
                const QPointF c = centro(i, j);
                const QPoint p(int(c.x() * m.width() / ris->picRis->larghezza()),
                               int(c.y() * m.height() / ris->picRis->altezza()));
                QCOMPARE(QColor(vistoT.pixel(p)), scalaColori(ef.T(i, j), 25, -5));
            }
            for (auto [pic, colori] :
                 {std::pair{ris->picRis, &coloriT}, std::pair{ris->picQ, &coloriQ}}) {
                const QImage visto = pic->grab().toImage();
                QCOMPARE(visto.size(), m);
                int letti = 0;
                for (int y = 0; y < m.height(); y += 2)
                    for (int x = 0; x < m.width(); x += 2) {
                        const QPoint p(x, y);
                        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(pic->mapToGlobal(p)),
                                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                        QCoreApplication::sendEvent(pic, &e);
                        const QRgb c = visto.pixel(p);
                        if (c == qRgb(0, 0, 0)) continue; // outlines and flow lines
                        const QString t = pic->toolTip();
                        if (t.isEmpty()) {
                            QCOMPARE(c, qRgb(255, 255, 255));
                            continue;
                        }
                        ++letti;
                        QVERIFY2(colori->count(t) && colori->at(t).count(c),
                                 qPrintable(QString("%1 at %2,%3").arg(t).arg(x).arg(y)));
                    }
                QVERIFY(letti > m.width() * m.height() / 40);
            }
        }
    }

    // The limit table shows its whole heading in every zone, without scroll bars.
    void limitTableShowsItsHeading() {
        avanti(1);
        dati->show();
        QTableWidget* t = dati->grdUlim->table();
        for (int gg : {500, 2404, 4000}) {
            clima->setGG(gg);
            dati->hide();
            dati->show(); // activation refreshes the table
            const QString titolo = dati->grdUlim->textMatrix(0, 1);
            QVERIFY(titolo.startsWith("U limite zona "));
            QVERIFY(t->horizontalHeader()->fontMetrics().horizontalAdvance(titolo) + 8 <=
                    t->columnWidth(0));
        }
        clima->setGG(2404);
        QVERIFY(dati->grdUlim->width() >=
                t->verticalHeader()->width() + t->horizontalHeader()->length());
        QVERIFY(dati->grdUlim->height() >=
                t->horizontalHeader()->height() + t->verticalHeader()->length());
        QVERIFY(!t->horizontalScrollBar()->isVisible() && !t->verticalScrollBar()->isVisible());
    }

    void meanU() {
        avanti(1);
        dati->cmdCalc->click();
        const clsEF& ef = ponteC->elFin;
        const double dT = 25, U = ponteC->U();
        ris->txtLpar->setText("4");
        QCOMPARE(ris->UmInt, (ef.Qi() / dT + 2 * U) / 4);
        QCOMPARE(ris->UmEst, (ef.Qe() / dT + 2 * U) / (4 + 2 * 0.3));
        // A length no wall has computes nothing: "n.d.", never the value before.
        for (const char* t : {"0", "-3", "abc", "", "1,99"}) {
            ris->txtLpar->setText(t);
            QVERIFY(std::isnan(ris->UmEst) && std::isnan(ris->UmInt));
            QCOMPARE(ris->grdUm->textMatrix(2, 1), esiti::nonDisponibile);
            QVERIFY(ris->lblAvvisoLpar->isVisibleTo(ris));
        }
        ris->txtLpar->setText("2");
        QCOMPARE(ris->UmInt, ef.Qi() / dT / 2);
    }

    // With the room outside the L (5-8) the room's faces hold the corner
    // square's sides too: the shortest length is 2 m plus twice the wall,
    // which the message names as typed (2,506, though the layers add up to
    // a hair more); the box proposes it rounded up to the centimetre. At
    // that length the mean U is the model's whole flow over its own faces.
    void shortestLengthWithTheRoomOutside_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<int>("casella");    // a box edited, -1 none
        QTest::addColumn<QString>("lambda"); // "" as the form has it
        QTest::addColumn<QString>("spess");
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<QString>("sotto");
        QTest::addColumn<QString>("proposta");
        QTest::newRow("C5") << 5 << -1 << ""
                            << ""
                            << "2,6"
                            << "2,599"
                            << "2,6";
        QTest::newRow("C5 thin insulation") << 5 << 1 << ""
                                            << "0,053"
                                            << "2,506"
                                            << "2,5059"
                                            << "2,51";
        QTest::newRow("C8 light") << 8 << 0 << "0,348"
                                  << "0,232"
                                  << "2,464"
                                  << "2,4639"
                                  << "2,47";
        QTest::newRow("C1") << 1 << -1 << ""
                            << ""
                            << "2"
                            << "1,999"
                            << "2";
    }
    void shortestLengthWithTheRoomOutside() {
        QFETCH(int, variante);
        QFETCH(int, casella);
        QFETCH(QString, lambda);
        QFETCH(QString, spess);
        QFETCH(QString, minimo);
        QFETCH(QString, sotto);
        QFETCH(QString, proposta);
        avanti(variante);
        if (casella >= 0) {
            if (!lambda.isEmpty()) dati->strati[std::size_t(casella)].txtLambda->setText(lambda);
            dati->strati[std::size_t(casella)].txtSpess->setText(spess);
        }
        dati->cmdCalc->click();
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
        const clsEF& ef = ponteC->elFin;
        const double dT = 25;
        const QString messaggio =
            QStringLiteral("fra %1 m, la parete del modello, e 10 m").arg(minimo);
        QCOMPARE(ris->txtLpar->text(), proposta);
        QVERIFY(!ris->lblAvvisoLpar->isVisibleTo(ris));
        QVERIFY(std::isfinite(ris->UmInt) && std::isfinite(ris->UmEst));
        ris->txtLpar->setText(sotto);
        QVERIFY(ris->lblAvvisoLpar->isVisibleTo(ris));
        QVERIFY2(ris->lblAvvisoLpar->text().contains(messaggio),
                 qPrintable(ris->lblAvvisoLpar->text()));
        QVERIFY(std::isnan(ris->UmInt) && std::isnan(ris->UmEst));
        QCOMPARE(ris->grdUm->textMatrix(1, 1), esiti::nonDisponibile);
        ris->txtLpar->setText(minimo);
        QVERIFY(!ris->lblAvvisoLpar->isVisibleTo(ris));
        const double L = leggiNumero(minimo), Lesterna = variante >= 5 ? 2 : L + 0.6;
        QVERIFY(std::abs(ris->UmInt - ef.Qi() / dT / L) < 1e-9);
        QVERIFY(std::abs(ris->UmEst - ef.Qe() / dT / Lesterna) < 1e-9);
        QCOMPARE(ris->grdUm->textMatrix(2, 1), esiti::formatoNumero(ris->UmEst, 4));
        ris->txtLpar->setText("2");
    }

    void refusals_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<int>("casella"); // layer box, -1: temperatures
        QTest::addColumn<QString>("lambda");
        QTest::addColumn<QString>("spess");
        QTest::newRow("equal temperatures") << 1 << -1 << ""
                                            << "";
        QTest::newRow("negative thickness") << 1 << 0 << "0.8"
                                            << "-0.1";
        QTest::newRow("no conductivity") << 2 << 2 << "0"
                                         << "0.1";
        QTest::newRow("no thickness") << 4 << 0 << "0.12"
                                      << "0";
    }
    void refusals() {
        QFETCH(int, variante);
        QFETCH(int, casella);
        QFETCH(QString, lambda);
        QFETCH(QString, spess);
        avanti(variante);
        dati->show();
        if (casella < 0) {
            dati->txtTe->setText("20");
        } else {
            dati->strati[std::size_t(casella)].txtLambda->setText(lambda);
            dati->strati[std::size_t(casella)].txtSpess->setText(spess);
        }
        dati->cmdCalc->click();
        QCOMPARE(avvisi.size(), 1);
        QVERIFY(!ponteC->elFin.dimensionato()); // nothing ran
        QVERIFY(dati->cmdCalc->isVisibleTo(dati));
        QVERIFY(!dati->calcoloAttivo());
        dati->txtTe->setText("-5");
    }

    void runningModelSurvivesReplacement() {
        avanti(1);
        dati->show();
        std::weak_ptr<clsC> inCalcolo = ponteC;
        bool fatto = false;
        auto c = connect(dati, &FrmInput::avanzamento, this, [&](int) {
            if (fatto) return;
            fatto = true;
            ponteC = std::make_shared<clsC>(1); // what a new "Avanti" would do
        });
        dati->cmdCalc->click();
        disconnect(c);
        // The results form shows the calculation of the model that ran, in its own copy.
        QVERIFY(ris->mostrato());
        QVERIFY(ris->mostrato() != ponteC);
        QCOMPARE(ris->mostrato()->variante(), 1);
        QCOMPARE(ris->lblPsiI->text(), QString("0,1235"));
    }

    // While the solve yields, the form is read-only: nothing typed reaches the
    // model being solved; "Annulla" stays live.
    void editDuringACalculationDoesNotReachItsModel() {
        avanti(1);
        dati->show();
        QLineEdit* spess = dati->strati[1].txtSpess;
        bool visto = false;
        auto c = connect(dati, &FrmInput::avanzamento, this, [&](int) {
            if (visto) return;
            visto = true;
            QVERIFY(spess->isReadOnly());
            QVERIFY(dati->txtTi->isReadOnly());
            QVERIFY(!dati->strati[1].cmdMat->isEnabled());
            QVERIFY(dati->cmdAnnulla->isEnabled());
            QTest::keyClick(spess, Qt::Key_End);
            QTest::keyClicks(spess, "5");
            QTest::keyClick(spess, Qt::Key_Backspace);
        });
        dati->cmdCalc->click();
        disconnect(c);
        QVERIFY(visto);
        QCOMPARE(spess->text(), QString("0,1"));
        QCOMPARE(ponteC->isolante.spess(), 0.1);
        QCOMPARE(ris->lblPsiI->text(), QString("0,1235"));
        // Afterwards the form is editable again.
        QVERIFY(!spess->isReadOnly());
        QVERIFY(dati->strati[1].cmdMat->isEnabled());
    }

    // After a cancel "Avanti" cannot show results of another state.
    void avantiHiddenAfterACancel() {
        avanti(1);
        dati->cmdCalc->click();
        ris->cmdDati->click();
        QVERIFY(dati->isVisible());
        QVERIFY(dati->cmdAvanti->isVisibleTo(dati));
        auto c =
            connect(dati, &FrmInput::avanzamento, this, [this](int) { dati->cmdAnnulla->click(); });
        dati->cmdCalc->click();
        disconnect(c);
        QVERIFY(avvisi.isEmpty());
        QVERIFY(dati->isVisible());
        QVERIFY(!dati->cmdAvanti->isVisibleTo(dati));
    }

    // The mean U shown is the computed wall's, whatever the input form holds since.
    void meanUBelongsToTheComputedWall() {
        avanti(1);
        dati->cmdCalc->click();
        ris->txtLpar->setText("5");
        const QString medie[2] = {ris->grdUm->textMatrix(1, 1), ris->grdUm->textMatrix(2, 1)};
        const double UmInt = ris->UmInt;
        ris->cmdDati->click();
        dati->strati[1].txtSpess->setText("0,2"); // thicker insulation, not computed
        dati->cmdAvanti->click();
        ris->txtLpar->setText("6");
        ris->txtLpar->setText("5");
        QCOMPARE(ris->UmInt, UmInt);
        QCOMPARE(ris->grdUm->textMatrix(1, 1), medie[0]);
        QCOMPARE(ris->grdUm->textMatrix(2, 1), medie[1]);
        // The hand-computed value of the wall that ran: U 1/2.92, 0.3 m thick.
        const clsEF& ef = ris->mostrato()->elFin;
        QCOMPARE(ris->UmEst, (ef.Qe() / 25 + 3 / 2.92) / (5 + 0.6));
        ris->txtLpar->setText("2");
    }

    // A new calculation shows its own surface temperature, with or without a humidity.
    void surfaceCheckReadsTheShownCalculation() {
        avanti(1);
        dati->cmdCalc->click();
        QCOMPARE(ris->lblTsiProg->text(), QString("17,49"));
        for (const char* ur : {"", "0", "150", "1e300", "6..5"}) {
            ris->txtUR->setText(ur);
            QCOMPARE(ris->lblTsiMin->text(), QString());
            QCOMPARE(sfondo(ris->lblTsiProg), QColor()); // no verdict
            QVERIFY(ris->lblAvvisoUR->isVisibleTo(ris));
        }
        // The message stands under the box, above the surface temperatures.
        QTRY_VERIFY(ris->lblAvvisoUR->geometry().top() >= ris->txtUR->geometry().bottom());
        QVERIFY(ris->lblAvvisoUR->geometry().bottom() <= ris->lblTsiMin->geometry().top());
        ris->cmdDati->click();
        dati->strati[1].txtSpess->setText("0,01");
        dati->cmdCalc->click();
        const QString nuova = esiti::formatoNumero(ris->mostrato()->elFin.TsiProg(), 2);
        QVERIFY(nuova != "17,49");
        QCOMPARE(ris->lblTsiProg->text(), nuova);
        ris->txtUR->setText("65");
        QVERIFY(!ris->lblAvvisoUR->isVisibleTo(ris));
        QCOMPARE(ris->lblTsiMin->text(), QString("16,69"));
        QCOMPARE(sfondo(ris->lblTsiProg), QColor(255, 0, 0)); // 0,01 m of insulation: condensation
    }

    // Input that makes no physical sense is refused, with the focus on its box.
    void physicalRangesRefused_data() {
        QTest::addColumn<QString>("casella"); // "Te", "Ti", "L<k>" conductivity, "S<k>" thickness
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("parola"); // in the message
        QTest::newRow("not a number: 0..1") << "S1"
                                            << "0..1"
                                            << "numero";
        QTest::newRow("not a number: -") << "L0"
                                         << "-"
                                         << "numero";
        QTest::newRow("not a number: 1e400") << "S0"
                                             << "1e400"
                                             << "numero";
        QTest::newRow("not a number: 0,1 m") << "S0"
                                             << "0,1 m"
                                             << "numero";
        QTest::newRow("conductivity too low") << "L1"
                                              << "0,0005"
                                              << "conduttività";
        QTest::newRow("conductivity too high") << "L0"
                                               << "20000"
                                               << "conduttività";
        QTest::newRow("layer too thin") << "S1"
                                        << "0,00005"
                                        << "piccolo";
        QTest::newRow("layer too thick") << "S0"
                                         << "10,5"
                                         << "grande";
        QTest::newRow("wall too thick") << "S0"
                                        << "9,95"
                                        << "totale";
        QTest::newRow("outside below absolute zero") << "Te"
                                                     << "-300"
                                                     << "temperatura esterna";
        QTest::newRow("room above 100") << "Ti"
                                        << "150"
                                        << "temperatura interna";
        QTest::newRow("temperatures too close") << "Ti"
                                                << "-4,95"
                                                << "diversa";
        QTest::newRow("no outside temperature") << "Te"
                                                << ""
                                                << "temperatura esterna";
    }
    void physicalRangesRefused() {
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, parola);
        avanti(1);
        dati->show();
        dati->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dati));
        QLineEdit* box = casella == "Te"   ? dati->txtTe
                         : casella == "Ti" ? dati->txtTi
                         : casella[0] == 'L'
                             ? dati->strati[std::size_t(casella.mid(1).toInt())].txtLambda
                             : dati->strati[std::size_t(casella.mid(1).toInt())].txtSpess;
        box->setText(testo);
        dati->cmdCalc->setFocus();
        dati->cmdCalc->click();
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains(parola, Qt::CaseInsensitive), qPrintable(avvisi[0]));
        QTRY_COMPARE(QApplication::focusWidget(), box); // activation is asynchronous
        QVERIFY(!ponteC->elFin.dimensionato());         // nothing ran
        dati->txtTe->setText("-5");
        dati->txtTi->setText("20");
    }

    // The first "Calcola" of every variant at its defaults shows both mean U
    // with their verdicts and no message: the box proposes the shortest
    // length the form takes, 2 + 2s with the room outside the L, and follows
    // each new calculation (2,6, then 3 for a 0,5 m wall, then 2 again).
    void firstResultsShowTheMeanU_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("spess"); // masonry of the first frame, "" as the form has it
        QTest::addColumn<QString>("proposta");
        for (int v = 1; v <= 8; ++v)
            QTest::addRow("C%d", v) << v << "" << (v >= 5 ? "2,6" : "2");
        QTest::newRow("C5 wall 0,5 m") << 5 << "0,4"
                                       << "3";
        QTest::newRow("C1 after it") << 1 << ""
                                     << "2";
    }
    void firstResultsShowTheMeanU() {
        QFETCH(int, variante);
        QFETCH(QString, spess);
        QFETCH(QString, proposta);
        avanti(variante);
        if (!spess.isEmpty()) dati->strati[0].txtSpess->setText(spess);
        dati->cmdCalc->click();
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
        QCOMPARE(ris->txtLpar->text(), proposta);
        QVERIFY(!ris->lblAvvisoLpar->isVisibleTo(ris));
        const double U[2] = {ris->UmInt, ris->UmEst};
        for (int r = 1; r <= 2; ++r) {
            QVERIFY(std::isfinite(U[r - 1]));
            QCOMPARE(ris->grdUm->textMatrix(r, 1), esiti::formatoNumero(U[r - 1], 4));
            QCOMPARE(ris->grdUm->cellBackColor(r, 1),
                     esiti::coloreU(U[r - 1], clima->Ulim(0, 0), clima->Ulim(0, 1)));
        }
    }

    // A length the user typed stays over every new calculation, of this
    // variant or another; one below the wall shows "n.d." and its message.
    // Last: from here on the box holds a typed length.
    void typedLengthStays() {
        avanti(5);
        dati->cmdCalc->click();
        QCOMPARE(ris->txtLpar->text(), QString("2,6"));
        ris->txtLpar->selectAll();
        QTest::keyClicks(ris->txtLpar, "4");
        QCOMPARE(ris->txtLpar->text(), QString("4"));
        for (int v : {5, 1, 8}) {
            avanti(v);
            dati->cmdCalc->click();
            QCOMPARE(ris->txtLpar->text(), QString("4"));
            QVERIFY(!ris->lblAvvisoLpar->isVisibleTo(ris));
            const MediaU u = static_cast<const clsC&>(*ris->mostrato()).mediaU(4);
            QCOMPARE(ris->UmInt, u.interna);
            QCOMPARE(ris->UmEst, u.esterna);
        }
        ris->txtLpar->selectAll();
        QTest::keyClicks(ris->txtLpar, "2,1");
        for (int v : {5, 6}) {
            avanti(v);
            dati->cmdCalc->click();
            QCOMPARE(leggiNumero(ris->txtLpar->text()), 2.1);
            QVERIFY(ris->lblAvvisoLpar->isVisibleTo(ris));
            QVERIFY(std::isnan(ris->UmInt) && std::isnan(ris->UmEst));
            for (int r = 1; r <= 2; ++r)
                QCOMPARE(ris->grdUm->textMatrix(r, 1), esiti::nonDisponibile);
        }
    }
};

QTEST_MAIN(TestStrada)
#include "test_strada.moc"
