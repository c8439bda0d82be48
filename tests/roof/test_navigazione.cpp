// The wall-roof junction in the main window: house picture, "Coperture",
// a variant of the catalogue, "Calcola", the results; the bridge on the strip
// stays the model's, whatever the catalogue shows since.

#include "tests/programma.h"

#include "bridges/roof/clsr.h"
#include "bridges/roof/frmr.h"
#include "bridges/roof/frmrris.h"
#include "bridges/roof/registrazione.h"
#include "core/clsponte.h"
#include "bridges/elencocategorie.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

class TestNavigazioneTetto : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    void everyParapetVariantFromTheCatalogue() {
        frmMainVeltrane* w = p.finestra();
        frmR* dati = tetto::formDati();
        frmRris* ris = tetto::formRisultati();
        for (int v : {5, 6, 7, 8, 11, 12}) {
            p.scegli(categoria::R, v);
            QVERIFY(dati->isVisible());
            QCOMPARE(w->lblCalcolo()->text(), QString("R%1").arg(v));
            QCOMPARE(w->lblPonti()->text(), QString("Coperture"));
            QLineEdit* altezza = dati->casellaDimensione(v);
            QVERIFY(altezza && altezza->isVisibleTo(dati));
            altezza->setText("0,45");
            dati->cmdCalc->click();
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            QVERIFY(ris->isVisible());
            QCOMPARE(ris->mostrato()->variante(), v);
            QCOMPARE(ris->mostrato()->elFin.M2(), 10);
            QCOMPARE(static_cast<const clsR&>(*ris->mostrato()).altezzaParapetto(), 0.45);
        }
        // The catalogue visited, another picture clicked: the strip's bridge is still R12.
        w->lblPonti_Click();
        sceltaPonte::catalogo()->imgPonti_Click(2);
        w->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        dati->cmdCalc->click();
        QCOMPARE(ris->mostrato()->variante(), 12);
        int salvati = 0;
        w->impostaAzioneSalva([&] {
            ++salvati;
            QVERIFY(ponteCorrente);
            QCOMPARE(ponteCorrente->categoria(), int(categoria::R));
            QCOMPARE(ponteCorrente->variante(), 12);
        });
        w->findChild<QAction*>("mnuSalva")->trigger();
        QCOMPARE(salvati, 1);
        w->impostaAzioneSalva(nullptr);
        QVERIFY(p.avvisi.isEmpty());
    }
};

QTEST_MAIN(TestNavigazioneTetto)
#include "test_navigazione.moc"
