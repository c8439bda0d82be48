// The corner in the main window: the bridge on the strip stays the model's,
// whatever the catalogue shows since.

#include "tests/programma.h"

#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "core/clsponte.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>

using namespace modVeltrane;

class TestNavigazione : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    // C1 computed, the catalogue shown (and another picture clicked), back
    // through the strip: "Calcola" computes C1 again and "Salva" saves C1.
    void catalogueVisitKeepsTheBridgeOnTheStrip() {
        frmMainVeltrane* w = p.finestra();
        p.scegli(categoria::C, 1);
        frmC* dati = angolo::formDati();
        frmCris* ris = angolo::formRisultati();
        QVERIFY(dati->isVisible());
        QCOMPARE(w->lblCalcolo()->text(), QString("C1"));
        dati->cmdCalc->click();
        QCOMPARE(ris->lblPsiI->text(), QString("0,1235"));

        w->lblPonti_Click();
        QCOMPARE(variantePonte, std::int16_t(0));
        sceltaPonte::catalogo()->imgPonti_Click(4); // picture 5, no "Avanti"
        QCOMPARE(variantePonte, std::int16_t(5));
        QVERIFY(w->salvaAbilitato());

        w->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        dati->cmdCalc->click();
        QVERIFY(p.avvisi.isEmpty());
        QCOMPARE(ris->mostrato()->variante(), 1);
        QCOMPARE(ris->lblPsiI->text(), QString("0,1235"));

        int salvati = 0;
        w->impostaAzioneSalva([&] {
            ++salvati;
            QVERIFY(ponteCorrente);
            QCOMPARE(ponteCorrente->categoria(), int(categoria::C));
            QCOMPARE(ponteCorrente->variante(), 1);
        });
        QCOMPARE(w->proBar()->value(), 100); // a completed calculation ends the strip full
        w->findChild<QAction*>("mnuSalva")->trigger();
        QCOMPARE(salvati, 1);
        QVERIFY(p.avvisi.isEmpty());
        w->impostaAzioneSalva(nullptr);
    }

    // The main window deletes the forms it holds; another one gets new forms.
    void aSecondMainWindowGetsNewForms() {
        p.chiudi();
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        p.scegli(categoria::C, 2);
        frmC* dati = angolo::formDati();
        QVERIFY(dati->isVisible());
        dati->cmdCalc->click();
        QVERIFY(angolo::formRisultati()->isVisible());
        QCOMPARE(angolo::formRisultati()->mostrato()->variante(), 2);
    }
};

QTEST_MAIN(TestNavigazione)
#include "test_navigazione.moc"
