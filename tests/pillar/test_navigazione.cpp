// The pillar in the main window: every variant from the catalogue to its
// results and back, the bridge on the strip is the pillar's.

#include "tests/programma.h"

#include "bridges/pillar/clsp.h"
#include "bridges/pillar/frmp.h"
#include "bridges/pillar/frmpris.h"
#include "bridges/pillar/registrazione.h"
#include "core/clsponte.h"
#include "bridges/elencocategorie.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

class TestNavigazionePilastro : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    void everyVariantFromTheCatalogueToItsResults() {
        frmMainVeltrane* w = p.finestra();
        frmP* dati = pilastro::formDati();
        frmPris* ris = pilastro::formRisultati();
        const char* psi[] = {"1,1352", "1,0796", "0,9490", "0,8740", "0,1257", "0,5694", "0,1691"};
        for (int v = 1; v <= 7; ++v) {
            p.scegli(categoria::P, v);
            QVERIFY(dati->isVisible());
            QCOMPARE(w->lblCalcolo()->text(), QString("P%1").arg(v));
            QCOMPARE(ponteP->variante(), v);
            QCOMPARE(ponteCorrente, std::static_pointer_cast<clsPonte>(ponteP));
            dati->txtTe->setText("-5"); // the site's outdoor temperature differs
            dati->cmdCalc->click();
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            QVERIFY(ris->isVisible());
            QVERIFY(!dati->isVisible());
            QCOMPARE(ris->lblPsiI->text(), QString(psi[v - 1]));
            // Back through the strip to the input form, then "Avanti" shows the same results.
            w->lblCalcolo_Click();
            QVERIFY(dati->isVisible());
            dati->cmdAvanti->click();
            QVERIFY(ris->isVisible());
            QCOMPARE(ris->mostrato()->variante(), v);
        }
        // "Salva" asks the bridge on the strip: the last pillar.
        int salvati = 0;
        w->impostaAzioneSalva([&] {
            ++salvati;
            QVERIFY(ponteCorrente);
            QCOMPARE(ponteCorrente->categoria(), int(categoria::P));
            QCOMPARE(ponteCorrente->variante(), 7);
        });
        w->findChild<QAction*>("mnuSalva")->trigger();
        QCOMPARE(salvati, 1);
        w->impostaAzioneSalva(nullptr);
    }
};

QTEST_MAIN(TestNavigazionePilastro)
#include "test_navigazione.moc"
