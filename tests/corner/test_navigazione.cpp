// The corner in a second main window: the first one deleted the forms it
// held, the second makes new ones.

#include "tests/programma.h"

#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "core/clsponte.h"

using namespace modVeltrane;

class TestNavigazione : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    // The main window deletes the forms it holds; another one gets new forms,
    // though a corner of the first one is still in its global.
    void aSecondMainWindowGetsNewForms() {
        p.scegli(categoria::C, 1);
        angolo::formDati()->cmdCalc->click();
        QVERIFY(angolo::formRisultati()->isVisible());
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
