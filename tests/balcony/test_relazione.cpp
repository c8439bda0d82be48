// The balcony's report in the whole program: its layer rows with the slab as
// typed, the wall's limit, section and mean U.

#include "tests/programma.h"
#include "tests/report/relazioneprova.h"

#include "app/griglia.h"
#include "bridges/balcony/clsb.h"
#include "bridges/balcony/frmb.h"
#include "bridges/balcony/frmbris.h"
#include "bridges/balcony/registrazione.h"
#include "core/esiti.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

using namespace modVeltrane;
using relazioneProva::riga;
using relazioneProva::valore;

// Checks the HTML report the balcony writes, inside the whole running program. initTestCase starts
// the program, points the report windows' folders at a temporary directory and keeps the balcony's
// two forms. Each test computes a variant with calcola, then opens the report with relazione and
// reads its rows through riga and valore. cleanup closes every report window after each test, so
// relazione finds the new one. One test matches each variant's layer rows and rules out rows of
// other variants; the other compares the limit, section and mean U and both Psi with the results
// form.
class TestRelazioneBalcone : public QObject {
    Q_OBJECT
    Programma p;
    // Folders made by the report windows live under this directory, which QTemporaryDir removes
    // when the test object is destroyed.
    QTemporaryDir base; // the report windows' folders
    frmB* dati = nullptr;
    frmBris* ris = nullptr;

    // Balcony variant v from the catalogue, computed at −5 °C outside.
    void calcola(int v) {
        p.scegli(categoria::B, v);
        // Written after scegli, so choosing the variant cannot overwrite it.
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
    }
    // "Visualizza relazione": the document of the window it opened.
    QString relazione() {
        ris->cmdRel->click();
        // Picks the report window whose number equals nReport and reads its document from that
        // window's folder. No such window or an unreadable file gives an empty string, and an
        // empty string fails every contains check that follows.
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            if (auto* f = qobject_cast<frmHTMReport*>(sw->widget());
                f && f->numRelazione() == nReport) {
                QFile file(QDir(f->cartella()).filePath(relazione::documento));
                return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                      : QString();
            }
        return {};
    }
    void chiudiRelazioni() {
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            if (qobject_cast<frmHTMReport*>(sw->widget())) sw->close();
        // Closed windows are only scheduled for deletion; flushing the deferred deletes now keeps
        // them out of the next test's subWindowList.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString strato(const QString& lambda, const QString& spess) {
        // One layer's two cells, λ then thickness, next to each other as the report writes them.
        return QStringLiteral("<td>%1</td><td>%2</td>").arg(lambda, spess);
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        // Set before any report opens, so every report folder falls under base.
        frmHTMReport::cartellaBase = base.path();
        dati = balcone::formDati();
        ris = balcone::formRisultati();
    }
    void cleanupTestCase() { p.chiudi(); }
    // Clears warnings from earlier tests so calcola's failure message only shows this test's.
    void init() { p.avvisi.clear(); }
    void cleanup() { chiudiRelazioni(); }

    void layerRowsOfEachVariant_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("righe");                // label, λ, s of each row
        const QStringList solaio{"1 - Solaio", "1,4", "0,15"}; // as typed: the model holds half
        QTest::newRow("B1") << 1 << solaio + QStringList{"2 - Muratura",         "0,8",  "0,2",
                                                         "3 - Isolante parete ", "0,04", "0,1"};
        QTest::newRow("B2") << 2 << solaio + QStringList{"2 - Muratura interna", "0,8",  "0,1",
                                                         "3 - Isolante parete ", "0,04", "0,1",
                                                         "4 - Muratura esterna", "0,8",  "0,1"};
        QTest::newRow("B3") << 3 << solaio + QStringList{"2 - Muratura",         "0,8",  "0,2",
                                                         "3 - Isolante parete ", "0,04", "0,1"};
        QTest::newRow("B4") << 4 << solaio + QStringList{"2 - Struttura leggera", "0,12", "0,3"};
    }
    void layerRowsOfEachVariant() {
        QFETCH(int, variante);
        QFETCH(QStringList, righe);
        calcola(variante);
        const QString h = relazione();
        QVERIFY(h.contains("<h2>Tipo di ponte: <br /> Balcone</h2>"));
        // Rows come in threes (label, λ, s), so k steps by 3; e.g. k = 3 checks "2 - Muratura" for
        // λ 0,8 and s 0,2 in B1.
        for (int k = 0; k < righe.size(); k += 3)
            QVERIFY2(riga(h, righe[k]).contains(strato(righe[k + 1], righe[k + 2])),
                     qPrintable(righe[k]));
        // No row of another variant.
        for (const char* e : {"2 - Muratura", "2 - Muratura interna", "3 - Isolante parete ",
                              "4 - Muratura esterna", "2 - Struttura leggera"})
            QCOMPARE(!riga(h, e).isEmpty(), righe.contains(e));
    }

    // The balcony's limit, section and mean U, and its Psi at the report's decimals.
    void numbersAreTheResultsForms() {
        calcola(1);
        // The wall length is changed before the report is opened, so the mean U in the report must
        // be the one computed from 2,8.
        ris->txtLpar->setText("2,8");
        const clsEF& ef = ris->mostrato()->elFin;
        const QString h = relazione();
        QVERIFY(riga(h, "Trasmittanza limite").contains(valore("0,370")));
        QVERIFY(riga(h, "Trasmittanza sezione corrente")
                    .contains(valore(relazione::testoFisso(ef.U(), 3))));
        QVERIFY(riga(h, "Trasmittanza sezione corrente").contains(valore("0,342")));
        const QString media = riga(h, "Trasmittanza media");
        QVERIFY2(media.contains(valore(relazione::testoFisso(ris->UmParEst, 3))),
                 qPrintable(media));
        // The mean U in the report must agree with row 2 of the results grid once both are rounded
        // to three decimals.
        QCOMPARE(relazione::testoFisso(ris->UmParEst, 3),
                 relazione::testoFisso(leggiNumero(ris->grdUm->textMatrix(2, 1)), 3));
        QCOMPARE(relazione::testoFisso(ef.PsiI(), 3), QString("0,582"));
        QCOMPARE(relazione::testoFisso(ef.PsiE(), 3), QString("0,530"));
        // Back to 2, the length the results form starts with.
        ris->txtLpar->setText("2");
    }
};

QTEST_MAIN(TestRelazioneBalcone)
#include "test_relazione.moc"
