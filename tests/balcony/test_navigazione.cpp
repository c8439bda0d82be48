// The balcony in the main window: "Balconi" on the house picture, a variant,
// "Calcola", the results; the bridge on the strip stays the balcony.

#include "tests/programma.h"

#include "bridges/balcony/clsb.h"
#include "bridges/balcony/frmb.h"
#include "bridges/balcony/frmbris.h"
#include "bridges/balcony/registrazione.h"
#include "core/clsponte.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

// Drives the running program through its main window. Programma starts it once in initTestCase and
// closes it in cleanupTestCase, and each slot picks the balcony category with scegli before using
// the balcony's data and results forms. The first slot takes each of the four variants in turn. It
// checks that the data form appears, the caption reads B and the variant, and ponteB is the
// current bridge, and that "Calcola" swaps to the results form with the expected PsiI and no
// warnings. The second slot leaves for the catalogue and returns through the strip, checking that
// the typed depth, the recomputed PsiI and the saved bridge all stay B3.
class TestNavigazioneBalcone : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    // Every later slot needs a started program; if startup fails, the warnings it gathered become
    // the failure message.
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }

    void everyVariantFromTheHousePicture() {
        frmMainVeltrane* w = p.finestra();
        // Expected PsiI label text for each variant, indexed by v - 1, written with the comma
        // decimals the label shows.
        const char* psi[] = {"0,5817", "0,5803", "0,5520", "0,4406"}; // whatever the site's temperatures
        for (int v = 1; v <= 4; ++v) {
            p.scegli(categoria::B, v);
            frmB* dati = balcone::formDati();
            frmBris* ris = balcone::formRisultati();
            QVERIFY(dati->isVisible());
            QCOMPARE(w->lblCalcolo()->text(), QString("B%1").arg(v));
            // The null check comes first, so variante() is only read on an existing ponteB.
            QVERIFY(ponteB && ponteB->variante() == v);
            QCOMPARE(ponteCorrente, std::static_pointer_cast<clsPonte>(ponteB));
            dati->cmdCalc->click();
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            QVERIFY(ris->isVisible());
            QVERIFY(!dati->isVisible());
            QCOMPARE(ris->mostrato()->categoria(), int(categoria::B));
            QCOMPARE(ris->mostrato()->variante(), v);
            QCOMPARE(ris->lblPsiI->text(), QString(psi[v - 1]));
        }
    }

    // B3 computed, the catalogue shown (and another picture clicked), back
    // through the strip: "Calcola" computes B3 again and "Salva" saves B3.
    void catalogueVisitKeepsTheBridgeOnTheStrip() {
        frmMainVeltrane* w = p.finestra();
        p.scegli(categoria::B, 3);
        frmB* dati = balcone::formDati();
        frmBris* ris = balcone::formRisultati();
        // A depth other than the starting 0,6, so that coming back through the strip shows whether
        // the typed value survived.
        dati->txtL[0]->setText("0,9");
        dati->cmdCalc->click();
        const QString psi = ris->lblPsiI->text();
        w->lblPonti_Click();
        // Only the picture is clicked, not "Avanti", so the balcony has to remain the bridge on
        // the strip.
        sceltaPonte::catalogo()->imgPonti_Click(0); // picture 1, no "Avanti"
        w->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        QCOMPARE(dati->txtL[0]->text(), QString("0,9"));
        dati->cmdCalc->click();
        QVERIFY(p.avvisi.isEmpty());
        QCOMPARE(ris->mostrato()->variante(), 3);
        QCOMPARE(ris->lblPsiI->text(), psi);
        int salvati = 0;
        // Swaps the save action for a counter that also checks the current bridge is still B3; it
        // is cleared again after the trigger so later saves are not intercepted.
        w->impostaAzioneSalva([&] {
            ++salvati;
            QVERIFY(ponteCorrente);
            QCOMPARE(ponteCorrente->categoria(), int(categoria::B));
            QCOMPARE(ponteCorrente->variante(), 3);
        });
        w->findChild<QAction*>("mnuSalva")->trigger();
        QCOMPARE(salvati, 1);
        w->impostaAzioneSalva(nullptr);
        // Puts back the starting depth so other slots see the form as it was.
        dati->txtL[0]->setText("0,6");
    }
};

QTEST_MAIN(TestNavigazioneBalcone)
#include "test_navigazione.moc"
