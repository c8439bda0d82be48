// The intermediate floor and the internal wall in the main window: the road
// from the house picture to the results, and the bridge on the strip stays
// the model's whatever the catalogue shows since.

#include "tests/programma.h"

#include "tests/floor_internal_wall/forme.h"
#include "core/clsponte.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace modVeltrane;

// One Programma is shared by every row: it starts once in initTestCase and closes in
// cleanupTestCase, so each row begins from the window the previous row left.
class TestNavigazioneSolaio : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    // If startup fails, the message is the program's collected warnings, one per line.
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    void roadOfEachCategory_data() {
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("psiI");
        // Each row gives the category and catalogue variant, the code the calculation label must
        // show, and the PsiI text expected on the results form, with a decimal comma.
        QTest::newRow("IF2") << int(categoria::IF) << 2 << "IF2" << "0,7247";
        QTest::newRow("IF7") << int(categoria::IF) << 7 << "IF7" << "0,5611";
        QTest::newRow("IW3") << int(categoria::IW) << 3 << "IW3" << "0,4522";
        QTest::newRow("IW6") << int(categoria::IW) << 6 << "IW6" << "0,0708";
    }
    void roadOfEachCategory() {
        QFETCH(int, categoria);
        QFETCH(int, variante);
        QFETCH(QString, codice);
        QFETCH(QString, psiI);
        frmMainVeltrane* w = p.finestra();
        FrmSolaio* dati = provaSolaio::dati(categoria);
        FrmSolaioRis* ris = provaSolaio::ris(categoria);
        p.scegli(categoria, variante);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(dati->isVisible());
        QCOMPARE(w->lblCalcolo()->text(), codice);
        // A null pixmap would mean the data form shows no bridge picture for the chosen variant.
        QVERIFY(!dati->picPonte->pixmap().isNull());
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        QCOMPARE(ris->lblPsiI->text(), psiI);

        // The catalogue shows another picture; back through the strip the
        // same bridge is computed and saved.
        w->lblPonti_Click();
        // Picture 0 of the catalogue changes only what the catalogue shows; lblCalcolo_Click must
        // still reopen the data form of the model's own variant.
        sceltaPonte::catalogo()->imgPonti_Click(0);
        w->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        dati->cmdCalc->click();
        QCOMPARE(ris->mostrato()->variante(), variante);
        QCOMPARE(ris->mostrato()->categoria(), categoria);
        QCOMPARE(ris->lblPsiI->text(), psiI);
        int salvati = 0;
        // The save action is swapped for a lambda that counts calls and checks ponteCorrente at
        // save time; it captures the local salvati by reference, so it is reset to nullptr before
        // the row ends.
        w->impostaAzioneSalva([&] {
            ++salvati;
            QVERIFY(ponteCorrente);
            QCOMPARE(ponteCorrente->categoria(), categoria);
            QCOMPARE(ponteCorrente->variante(), variante);
        });
        w->findChild<QAction*>("mnuSalva")->trigger();
        // A single trigger of mnuSalva must reach the save action exactly once.
        QCOMPARE(salvati, 1);
        w->impostaAzioneSalva(nullptr);
        QVERIFY(p.avvisi.isEmpty());
    }
};

QTEST_MAIN(TestNavigazioneSolaio)
#include "test_navigazione.moc"
