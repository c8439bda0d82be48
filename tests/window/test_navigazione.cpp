// The window frame in the main window: the bridge on the strip stays the
// model's, whatever the catalogue shows since, and the form's edits reach it.

#include "tests/programma.h"

#include "bridges/window/clsw.h"
#include "bridges/window/frmw.h"
#include "bridges/window/frmwris.h"
#include "bridges/window/registrazione.h"
#include "core/clsponte.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

class TestNavigazione : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    // W7 computed, the catalogue shown and picture 1 clicked, back through
    // the strip: an edit of the frame reaches W7, whose centred frame moves
    // with it; "Salva" saves W7.
    void catalogueVisitKeepsTheVariant() {
        frmMainVeltrane* w = p.finestra();
        p.scegli(categoria::W, 7);
        frmW* dati = serramento::formDati();
        frmWris* ris = serramento::formRisultati();
        QVERIFY(dati->isVisible());
        QCOMPARE(w->lblCalcolo()->text(), QString("W7"));
        dati->cmdCalc->click();
        QVERIFY(ris->isVisible());
        const QString psi = ris->lblPsiI->text();

        w->lblPonti_Click();
        sceltaPonte::catalogo()->imgPonti_Click(0); // picture 1, no "Avanti"
        QCOMPARE(variantePonte, std::int16_t(1));

        w->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        dati->strati[0].txtSpess->setText("0,08");
        dati->cmdCalc->click();
        QVERIFY(p.avvisi.isEmpty());
        const auto& m = static_cast<const clsW&>(*ris->mostrato());
        QCOMPARE(m.variante(), 7);
        QCOMPARE(m.telaio.spess(), 0.08);
        QVERIFY(std::abs(m.telaio.alt - 0.11) < 1e-12);
        QCOMPARE(m.elFin.N1(), std::int16_t(4));
        QVERIFY(ris->lblPsiI->text() != psi);

        int salvati = 0;
        w->impostaAzioneSalva([&] {
            ++salvati;
            QVERIFY(ponteCorrente);
            QCOMPARE(ponteCorrente->categoria(), int(categoria::W));
            QCOMPARE(ponteCorrente->variante(), 7);
        });
        w->findChild<QAction*>("mnuSalva")->trigger();
        QCOMPARE(salvati, 1);
        w->impostaAzioneSalva(nullptr);
    }
};

QTEST_MAIN(TestNavigazione)
#include "test_navigazione.moc"
