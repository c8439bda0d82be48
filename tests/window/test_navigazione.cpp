// The window frame in the main window: the form's edits of the frame reach
// the model, whose centred frame follows.

#include "tests/programma.h"

#include "bridges/window/clsw.h"
#include "bridges/window/frmw.h"
#include "bridges/window/frmwris.h"
#include "bridges/window/registrazione.h"
#include "core/clsponte.h"

#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

class TestNavigazione : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    // W7 from the catalogue: an edit of the frame's thickness reaches W7,
    // whose centred frame moves with it.
    void frameEditMovesTheCentredFrame() {
        p.scegli(categoria::W, 7);
        frmW* dati = serramento::formDati();
        frmWris* ris = serramento::formRisultati();
        QVERIFY(dati->isVisible());
        dati->cmdCalc->click();
        QVERIFY(ris->isVisible());
        const QString psi = ris->lblPsiI->text();

        p.finestra()->lblCalcolo_Click();
        dati->strati[0].txtSpess->setText("0,08");
        dati->cmdCalc->click();
        QVERIFY(p.avvisi.isEmpty());
        const auto& m = static_cast<const clsW&>(*ris->mostrato());
        QCOMPARE(m.variante(), 7);
        QCOMPARE(m.telaio.spess(), 0.08);
        QVERIFY(std::abs(m.telaio.alt - 0.11) < 1e-12);
        QCOMPARE(m.elFin.N1(), std::int16_t(4));
        QVERIFY(ris->lblPsiI->text() != psi);
    }
};

QTEST_MAIN(TestNavigazione)
#include "test_navigazione.moc"
