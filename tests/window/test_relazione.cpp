// The window frame's report through the whole program: the frame's row
// first, the split masonry's parts with si and se, and every number the
// results form shows.

#include "tests/programma.h"
#include "tests/report/documentoprova.h"
#include "tests/report/relazioneprova.h"

#include "app/frmrisultati.h"
#include "bridges/window/clsw.h"
#include "bridges/window/frmw.h"
#include "bridges/window/frmwris.h"
#include "bridges/window/registrazione.h"
#include "core/esiti.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace modVeltrane;
using relazione::testoFisso;

using relazioneProva::riga;
using relazioneProva::valore;

class TestRelazioneSerramento : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base; // the report windows' folders
    frmW* dati = nullptr;
    frmWris* ris = nullptr;

    QString relazione() { return relazioneProva::documento(p, ris); }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
        dati = serramento::formDati();
        ris = serramento::formRisultati();
    }
    void cleanupTestCase() { p.chiudi(); }

    // W2 with its own si and se: the rows the calculation used, the numbers shown.
    void splitMasonryReport() {
        p.scegli(categoria::W, 2);
        dati->txtTe->setText("-5");
        dati->strati[0].txtMat->setText("Legno");
        dati->strati[1].txtMat->setText("Mattone");
        dati->txtL[1]->setText("0,12"); // si
        dati->txtL[2]->setText("0,08"); // se
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
        ris->txtLpar->setText("3");
        const clsEF& ef = ris->mostrato()->elFin;
        // Edits after "Calcola" do not reach the report of the calculation shown.
        ris->cmdDati->click();
        dati->txtL[1]->setText("0,2");
        dati->cmdAvanti->click();
        const QString h = relazione();
        QVERIFY(h.contains("<br /> Serramento</h2>"));
        const char* etichette[] = {"1 - Telaio", "2 - Muratura interna", "3 - Isolante parete ",
                                   "4 - Muratura esterna"};
        const char* celle[] = {
            "<td>Legno</td><td>0,1</td><td>0,06</td>", "<td>Mattone</td><td>0,8</td><td>0,12</td>",
            "<td></td><td>0,04</td><td>0,1</td>", "<td>Mattone</td><td>0,8</td><td>0,08</td>"};
        qsizetype prima = -1;
        for (int k = 0; k < 4; ++k) {
            const QString r = riga(h, etichette[k]);
            QVERIFY2(r.contains(celle[k]), qPrintable(r));
            const qsizetype dove = h.indexOf(etichette[k]);
            QVERIFY(dove > prima); // the frame first, then the wall outside in
            prima = dove;
        }
        // The numbers of the results form, at the report's precision.
        QVERIFY(riga(h, "Trasmittanza sezione corrente").contains(valore(testoFisso(ef.U(), 3))));
        QVERIFY(riga(h, "Trasmittanza media").contains(valore(testoFisso(ris->UmParEst, 3))));
        QVERIFY(riga(h, "Flusso totale ").contains(valore(testoFisso(ef.Qe(), 2))));
        QVERIFY(
            riga(h, "Trasmittanza lineare interna ").contains(valore(testoFisso(ef.PsiI(), 3))));
        QVERIFY(
            riga(h, "Trasmittanza lineare esterna ").contains(valore(testoFisso(ef.PsiE(), 3))));
        QVERIFY(riga(h, "Temperatura minima della <br />superficie interna ")
                    .contains(valore(ris->lblTsiProg->text())));
        QCOMPARE(ris->lblPsiI->text(), esiti::formatoNumero(ef.PsiI(), 4));
        // The frame's U and the reveal lengths are not printed.
        QVERIFY(!h.contains(testoFisso(ef.Usol(), 3)));
        dati->txtL[1]->setText("0,1");
        dati->txtL[2]->setText("0,1");
    }

    // The light structure: the frame and the one wall row.
    void lightStructureReport() {
        p.scegli(categoria::W, 16);
        dati->cmdCalc->click();
        QVERIFY(ris->isVisible());
        const QString h = relazione();
        QVERIFY(riga(h, "1 - Telaio").contains("<td>0,1</td><td>0,06</td>"));
        QVERIFY(riga(h, "2 - Struttura leggera").contains("<td>0,12</td><td>0,3</td>"));
        QVERIFY(!h.contains("Muratura"));
    }
};

QTEST_MAIN(TestRelazioneSerramento)
#include "test_relazione.moc"
