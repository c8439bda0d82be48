// The floor over an unheated space in the whole program: the floor input
// form with the unheated space's temperature, "Calcola", its own results form
// and the report; everything decided by the model on the form.

#include "tests/floor/formepavimento.h"
#include "tests/programma.h"
#include "tests/report/relazioneprova.h"
#include "tests/strada.h"

#include "app/griglia.h"
#include "app/mappa.h"
#include "archive/archivio.h"
#include "archive/pontecorrente.h"
#include "bridges/floor/clsgf.h"
#include "bridges/floor/clssf.h"
#include "bridges/floor/frmgf.h"
#include "bridges/floor/frmgfris.h"
#include "bridges/floor/frmsfris.h"
#include "bridges/floor/registrazione.h"
#include "core/clsclima.h"
#include "core/esiti.h"
#include "core/twips.h"
#include "report/frmhtmreport.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace modVeltrane;

namespace {} // namespace

class TestStradaNonRiscaldato : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir cartellaRelazioni;
    frmGF* dati = nullptr;
    frmSFris* ris = nullptr;

    void scegli(int v) {
        p.scegli(categoria::GF, v);
        QVERIFY2(dati->isVisible(), qPrintable(p.avvisi.join('\n')));
    }
    void calcola(int v) {
        scegli(v);
        dati->txtTe->setText("-5");
        dati->txtTa->setText("10");
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
    }
    QPointF centro(int i, int j) const {
        return QRectF(ris->grigliaPubblica().cella(i, j)).center();
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = cartellaRelazioni.path();
        dati = pavimento::formDati();
        ris = pavimento::formRisultatiNonRiscaldato();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }

    // The frames of v + 8 are those of v; the unheated space's frame instead of the soil's.
    void framesOfEveryVariant() {
        for (int v = 1; v <= 8; ++v) {
            scegli(v);
            QStringList prima;
            for (const auto& s : dati->strati)
                prima << QString::number(s.fraMat->isVisibleTo(dati)) << s.fraMat->title()
                      << s.txtLambda->text() << s.txtSpess->text();
            const QString U = dati->lblU[0]->text();
            dati->txtTa->setText("12");
            scegli(v + 8);
            QCOMPARE(p.finestra()->lblCalcolo()->text(), QStringLiteral("GF%1").arg(v + 8));
            QStringList dopo;
            for (const auto& s : dati->strati)
                dopo << QString::number(s.fraMat->isVisibleTo(dati)) << s.fraMat->title()
                     << s.txtLambda->text() << s.txtSpess->text();
            QCOMPARE(dopo, prima);
            QCOMPARE(dati->lblU[0]->text(), U);
            QVERIFY(dati->fraCantina->isVisibleTo(dati));
            QVERIFY(!dati->fraTerra->isVisibleTo(dati));
            QCOMPARE(ponteGF->variante(), v + 8);
            QVERIFY(!ponteGF->suTerreno());
            // The new model takes the temperature the box shows.
            QCOMPARE(dati->txtTa->text(), QString("12"));
            QCOMPARE(ponteGF->elFin.Ta(), 12.0);
        }
        dati->txtTa->setText("10");
    }

    // The unheated space's temperature is the model's as soon as it is typed,
    // and the archive keeps the box, before any calculation too.
    void temperatureReachesTheEngine() {
        scegli(10);
        dati->txtTa->setText("13,5");
        QCOMPARE(ponteGF->elFin.Ta(), 13.5);
        archivio::PonteSalvato salvato;
        QString errore;
        QVERIFY(archivio::raccogliCorrente(&salvato, &errore));
        QCOMPARE(salvato.extra.at(archivio::colonna::Ta), archivio::Numero(13.5));
        QVERIFY(!salvato.strati.at(5).spess);
        dati->cmdCalc->click();
        QCOMPARE(ris->mostrato()->elFin.Ta(), 13.5);
        const double Qi = ris->mostrato()->elFin.Qi();
        // A warmer unheated space takes heat from the room's floor: less heat leaves.
        ris->cmdDati->click();
        dati->txtTa->setText("18");
        dati->cmdCalc->click();
        QVERIFY(ris->mostrato()->elFin.Qi() < Qi);
        dati->txtTa->setText("10");
    }

    // A floor without thickness is refused; a floor insulation with no slab over it is a floor.
    void floorWithoutThickness() {
        scegli(9);
        dati->strati[0].txtSpess->setText("0");
        dati->strati[1].txtSpess->setText("");
        dati->cmdCalc->click();
        QCOMPARE(p.avvisi,
                 QStringList{
                     "Lo spessore totale del solaio è nullo: inserire lo spessore degli strati."});
        QTRY_COMPARE(QApplication::focusWidget(), dati->strati[0].txtSpess);
        p.avvisi.clear();
        dati->strati[1].txtSpess->setText("0,1");
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        QCOMPARE(ris->mostrato()->elFin.M2(), 0);
        QCOMPARE(ris->mostrato()->elFin.M1(), 10);
    }

    // Cells in the colours of their values, the airs blank, flow lines drawn, in every variant.
    void mapsOfEveryVariant() {
        for (int v = 9; v <= 16; ++v) {
            calcola(v);
            const clsEF& ef = ris->mostrato()->elFin;
            const int NC = ef.griglia().colonne(), NR = ef.griglia().righe();
            double qMax = 0;
            for (int i = 1; i <= NR; ++i)
                for (int j = 1; j <= NC; ++j)
                    qMax = std::max(qMax, ef.Q(i, j));
            const int N = ef.N(), N1 = ef.N1(), M = ef.M(), M1 = ef.M1(), M2 = ef.M2();
            // The lower wall, the slab's strip, the upper wall.
            for (auto [i, j] : {std::pair{5, N + 1}, {M + M1 + M2, NC - 1}, {NR - 2, 1}}) {
                const QPoint c = centro(i, j).toPoint();
                QCOMPARE(ris->picRis->colore(c), scalaColori(ef.T(i, j), 25, -5));
                const QColor q = ris->picQ->colore(c);
                QCOMPARE(q == Qt::black
                             ? ris->picQ->colore(c + QPoint(twipsPerPixel, twipsPerPixel))
                             : q,
                         scalaColori(ef.Q(i, j), qMax, 0));
            }
            // The unheated space, the room, and under an outside insulation: blank.
            QList<QPoint> vuote{centro(3, NC - 2).toPoint(), centro(NR - 1, NC - 1).toPoint()};
            if (N > 0) vuote << centro(5, 1).toPoint();
            for (QPoint c : vuote) {
                QCOMPARE(ris->picRis->colore(c), QColor(Qt::white));
                QCOMPARE(ris->picQ->colore(c), QColor(Qt::white));
            }
            const int neri = provaPavimento::pixelNeri(ris->picQ->immagine());
            QVERIFY2(neri > 1500, qPrintable(QString("GF%1: %2 black pixels").arg(v).arg(neri)));
            (void)N1;
        }
    }

    // The unheated space is one of the calculation's airs: beyond the usual
    // scale, the map's scale reaches it.
    void scaleReachesTheUnheatedSpace() {
        scegli(9);
        dati->txtTe->setText("-5");
        dati->txtTa->setText("32");
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
        dati->txtTa->setText("10");
        QCOMPARE(ris->mostrato()->elFin.arie(), (std::vector<double>{20, -5, 32}));
        QCOMPARE(ris->grdLeg->textMatrix(1, 0), QString("35"));
        QCOMPARE(ris->grdLeg->textMatrix(25, 0), QString("-5"));
    }

    void readOuts() {
        calcola(9);
        const clsEF& ef = ris->mostrato()->elFin;
        const int NC = ef.griglia().colonne(), NR = ef.griglia().righe();
        for (auto [i, j] : {std::pair{4, 5}, {22, NC - 3}, {NR - 2, 2}}) {
            const QPointF c = centro(i, j);
            ris->letturaTemperatura(c.x(), c.y());
            QCOMPARE(ris->picRis->toolTip(), esiti::letturaTemperatura(ef.T(i, j)));
            ris->letturaFlusso(c.x(), c.y());
            QCOMPARE(ris->picQ->toolTip(), esiti::letturaFlusso(ef.Q(i, j)));
        }
        for (QPointF q :
             {centro(4, 1), centro(3, NC - 2), centro(NR - 1, NC - 1), QPointF(500, 500)}) {
            ris->letturaTemperatura(centro(4, 5).x(), centro(4, 5).y());
            ris->letturaTemperatura(q.x(), q.y());
            QCOMPARE(ris->picRis->toolTip(), QString());
        }
    }

    // The mean U over the wall's height inside and over its outer face's,
    // which runs down the slab band's edge.
    void meanU_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<double>("fascia"); // m
        QTest::newRow("GF9") << 9 << 0.2;
        QTest::newRow("GF13") << 13 << 0.3;
    }
    void meanU() {
        QFETCH(int, variante);
        QFETCH(double, fascia);
        calcola(variante);
        QCOMPARE(ris->txtLpar->text(), QString("1"));
        const clsEF& ef = ris->mostrato()->elFin;
        QCOMPARE(ris->UmParInt, ef.QiPar() / 25);
        QVERIFY(std::abs(ris->altezzaEsterna - (1 + fascia)) < 1e-12);
        QCOMPARE(ris->UmParEst, ef.QePar() / 25 / ris->altezzaEsterna);
        ris->txtLpar->setText("2,5");
        QCOMPARE(ris->UmParInt, (1.5 * ef.U() + ef.QiPar() / 25) / 2.5);
        ris->txtLpar->setText("1");
    }

    // A new calculation shows only its own mean values.
    void staleMeanUCleared() {
        calcola(9);
        QVERIFY(!std::isnan(ris->UmParEst));
        ris->txtLpar->selectAll();
        QTest::keyClicks(ris->txtLpar, "0"); // typed, no wall has it: nothing computed at once
        QVERIFY(std::isnan(ris->UmParEst));
        calcola(13);
        QVERIFY(std::isnan(ris->UmParEst));
        QCOMPARE(ris->grdUm->textMatrix(2, 1), esiti::nonDisponibile);
        QCOMPARE(ris->grdUm->textMatrix(1, 1), esiti::nonDisponibile);
        ris->txtLpar->setText("1");
        QVERIFY(!std::isnan(ris->UmParEst));
    }

    // The results form of the model's kind, whatever the catalogue shows since.
    void theModelDecides() {
        calcola(9);
        p.finestra()->lblPonti_Click();
        sceltaPonte::catalogo()->imgPonti_Click(0); // picture 1, on the ground
        QCOMPARE(variantePonte, std::int16_t(1));
        p.finestra()->lblCalcolo_Click();
        QVERIFY(dati->fraCantina->isVisibleTo(dati));
        dati->txtLambdaTerra->setText(
            "3"); // the soil box is out of view: nothing reaches the model
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(p.finestra()->area()->activeSubWindow()->widget(), ris);
        QCOMPARE(ris->mostrato()->variante(), 9);
        QVERIFY(ris->mostrato()->elFin.Ut() > 0);
        QCOMPARE(ris->lblPsiI->text(), QString("0,3520"));
        ris->cmdDati->click();
        dati->cmdAvanti->click();
        QVERIFY(ris->isVisible());
    }

    // The report says what the results form shows; nothing of the unheated space.
    void reportNumbersAreTheResultsForms() {
        calcola(14);
        ris->txtLpar->setText("2,7");
        const clsEF& ef = ris->mostrato()->elFin;
        const QString h = provaPavimento::relazione(p, ris);
        using relazioneProva::riga;
        using relazioneProva::valore;
        const auto testo = [](double v, int d) { return valore(esiti::formatoNumero(v, d)); };
        QVERIFY(h.contains("<h2>Tipo di ponte: <br /> Solaio su ambiente non riscaldato</h2>"));
        QVERIFY(riga(h, "3 - Muratura interna").contains("<td>0,8</td><td>0,1</td>"));
        QVERIFY(riga(h, "5 - Muratura esterna").contains("<td>0,8</td><td>0,1</td>"));
        QVERIFY(riga(h, "Flusso totale ").contains(testo(ef.Qi(), 2)));
        QVERIFY(riga(h, "Trasmittanza lineare interna ").contains(testo(ef.PsiI(), 3)));
        QVERIFY(riga(h, "Trasmittanza lineare esterna ").contains(testo(ef.PsiE(), 3)));
        QVERIFY(riga(h, "Trasmittanza media").contains(testo(ris->UmParEst, 3)));
        QVERIFY(riga(h, "Temperatura minima della <br />superficie interna ")
                    .contains(testo(ef.TsiProg(), 2)));
        QVERIFY(!h.contains("Parete interrata"));
        QVERIFY(!h.contains("non riscaldato "));
        ris->txtLpar->setText("1");
    }
};

QTEST_MAIN(TestStradaNonRiscaldato)
#include "test_strada_nonriscaldato.moc"
