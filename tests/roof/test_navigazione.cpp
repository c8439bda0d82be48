// The wall-roof junction's parapets in the main window: each parapet variant
// from the catalogue computes with the height typed in its own box.

#include "tests/programma.h"

#include "bridges/elencocategorie.h"
#include "bridges/roof/clsr.h"
#include "bridges/roof/frmr.h"
#include "bridges/roof/frmrris.h"
#include "bridges/roof/registrazione.h"
#include "core/clsponte.h"

#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

class TestNavigazioneTetto : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    // Starts the whole program once for all slots; if it fails to start, the message lists the
    // warnings it collected.
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    void everyParapetVariantFromTheCatalogue() {
        frmR* dati = tetto::formDati();
        frmRris* ris = tetto::formRisultati();
        // These are exactly the catalogue variants with a parapet; each must show its own height
        // box in the data form.
        for (int v : {5, 6, 7, 8, 11, 12}) {
            p.scegli(categoria::R, v);
            QVERIFY(dati->isVisible());
            QLineEdit* altezza = dati->casellaDimensione(v);
            QVERIFY(altezza && altezza->isVisibleTo(dati));
            // Typed with a decimal comma, as the form reads it; the result must carry 0.45 m as
            // its parapet height.
            altezza->setText("0,45");
            dati->cmdCalc->click();
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            QVERIFY(ris->isVisible());
            QCOMPARE(ris->mostrato()->variante(), v);
            // The parapet always adds ten grid rows, so M2 of 10 shows the grid was built with the
            // parapet.
            QCOMPARE(ris->mostrato()->elFin.M2(), 10);
            QCOMPARE(static_cast<const clsR&>(*ris->mostrato()).altezzaParapetto(), 0.45);
        }
    }
};

QTEST_MAIN(TestNavigazioneTetto)
#include "test_navigazione.moc"
