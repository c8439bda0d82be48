// The wall-roof junction's report and archive in the whole program: the
// report prints the roof's and the wall's transmittances against their own
// limits, as the results form shows them; a roof without a parapet saves 0
// as its height and leaves the parapet boxes as they were.

#include "tests/archive/archivioprova.h"
#include "tests/archive/dialoghiprova.h"
#include "tests/programma.h"
#include "tests/report/relazioneprova.h"

#include "archive/archivio.h"
#include "archive/frmapri.h"
#include "archive/frmsalva.h"
#include "bridges/elencocategorie.h"
#include "bridges/roof/clsr.h"
#include "bridges/roof/frmr.h"
#include "bridges/roof/frmrris.h"
#include "bridges/roof/registrazione.h"
#include "core/clsclima.h"
#include "core/esiti.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

using namespace modVeltrane;

using relazioneProva::riga;
using relazioneProva::valore;

class TestRelazioneTetto : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base;
    frmR* dati = nullptr;
    frmRris* ris = nullptr;

    void calcola(int v) {
        p.scegli(categoria::R, v);
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
    }
    // "Visualizza relazione": the document of the window it opened.
    QString relazione() {
        QList<frmHTMReport*> prima;
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            if (auto* f = qobject_cast<frmHTMReport*>(sw->widget())) prima << f;
        ris->cmdRel->click();
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            if (auto* f = qobject_cast<frmHTMReport*>(sw->widget()); f && !prima.contains(f)) {
                QFile file(QDir(f->cartella()).filePath(relazione::documento));
                return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                      : QString();
            }
        return {};
    }
    bool salvaCome(const QString& descr) { return !dialoghi::salvaCome(p, descr); }
    bool apri(int id) {
        frmApri* f = dialoghi::scegli(p, id);
        if (!f || !f->cmdApri->isEnabled()) return false;
        f->cmdApri->click();
        return !f->isVisible();
    }
    static int idDi(const QString& descr) { return dialoghi::idDi(descr); }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
        impostaGestoreDomande([](const QString&, const QString&) { return true; });
        dati = tetto::formDati();
        ris = tetto::formRisultati();
    }
    void cleanupTestCase() {
        impostaGestoreDomande(nullptr);
        p.chiudi();
    }
    void init() { p.avvisi.clear(); }
    void cleanup() {
        for (QDialog* d : p.finestra()->findChildren<QDialog*>())
            d->reject();
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            if (qobject_cast<frmHTMReport*>(sw->widget())) sw->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // R2 in zone E: the layers as computed, the roof's three rows against the
    // roof limit, then the wall's against the wall limit, the numbers of the results form.
    void reportOfTheRoofAndTheWall() {
        calcola(2);
        ris->txtLpar->setText("2,5");
        ris->txtLsol->setText("4");
        const double UmSol = ris->UmSolEst, UmPar = ris->UmParEst;
        const clsEF& ef = ris->mostrato()->elFin;
        const QString h = relazione();
        QVERIFY2(!h.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(h.contains("Giunto parete-copertura"));
        QVERIFY(riga(h, "1 - Solaio").contains("<td>1,4</td><td>0,1</td>"));
        QVERIFY(riga(h, "2 - Isolante solaio ").contains("<td>0,04</td><td>0,1</td>"));
        QVERIFY(riga(h, "3 - Muratura interna").contains("<td>0,8</td><td>0,1</td>"));
        QVERIFY(riga(h, "4 - Isolante parete ").contains("<td>0,04</td><td>0,1</td>"));
        QVERIFY(riga(h, "5 - Muratura esterna").contains("<td>0,8</td><td>0,1</td>"));
        const struct {
            const char* etichetta;
            QString valore;
            const char* verdetto; // nullptr: a limit row
        } righe[] = {
            {"Trasmittanza limite solaio ", "0,320", nullptr},
            {"Trasmittanza sezione corrente solaio ", "0,369", "Limite non verificato"},
            {"Trasmittanza media solaio ", esiti::formatoNumero(UmSol, 3),
             UmSol < 0.32 ? "Limite verificato" : "Limite non verificato"},
            {"Trasmittanza limite parete ", "0,370", nullptr},
            {"Trasmittanza sezione corrente parete ", "0,342", "Limite verificato"},
            {"Trasmittanza media parete ", esiti::formatoNumero(UmPar, 3),
             UmPar < 0.37 ? "Limite verificato" : "Limite non verificato"},
        };
        qsizetype prima = 0;
        for (const auto& r : righe) {
            const QString t = riga(h, QString::fromUtf8(r.etichetta));
            QVERIFY2(t.contains(valore(r.valore)), qPrintable(QString(r.etichetta) + ": " + t));
            if (r.verdetto)
                QVERIFY2(t.contains(QString::fromUtf8(r.verdetto) + "</font>"), qPrintable(t));
            const qsizetype k = h.indexOf(QString::fromUtf8(r.etichetta));
            QVERIFY(k > prima); // in this order
            prima = k;
        }
        QVERIFY(riga(h, "Flusso totale ").contains(valore(esiti::formatoNumero(ef.Qe(), 2))));
        QVERIFY(riga(h, "Trasmittanza lineare interna ")
                    .contains(valore(esiti::formatoNumero(ef.PsiI(), 3))));
        QVERIFY(riga(h, "Trasmittanza lineare esterna ")
                    .contains(valore("0,189"))); // the roof U at Rsi 0,13 deducted
        ris->txtLpar->setText("1");
        ris->txtLsol->setText("1");
    }

    // A length that is not positive: that mean U has no value in the report, the other has.
    void meanUWithoutLength() {
        calcola(10);
        ris->txtLsol->setText("0");
        const QString h = relazione();
        const QString solaio = riga(h, "Trasmittanza media solaio ");
        QVERIFY(solaio.contains(valore("n.d.")));
        QVERIFY(!solaio.contains("Limite"));
        QVERIFY(riga(h, "Trasmittanza media parete ")
                    .contains(valore(esiti::formatoNumero(ris->UmParEst, 3))));
        // R10: slab, roof insulation and the light structure; no row for the strip.
        QVERIFY(riga(h, "3 - Struttura leggera").contains("<td>0,12</td><td>0,3</td>"));
        QVERIFY(riga(h, "4 - Isolante parete ").isEmpty());
        ris->txtLsol->setText("1");
    }

    // A saved roof without a parapet, opened, leaves the parapet boxes as they
    // were: the next parapet variant computes with its height.
    void aBridgeWithoutParapetLeavesTheParapetHeights() {
        p.scegli(categoria::R, 5);
        dati->casellaDimensione(5)->setText("0,4");
        p.scegli(categoria::R, 1);
        QVERIFY(salvaCome("Copertura senza parapetto"));
        archivio::PonteSalvato letto; // its own column holds 0
        QCOMPARE(archivio::leggi(cnUtente, idDi("Copertura senza parapetto"), &letto, nullptr),
                 archivio::Lettura::Letto);
        QCOMPARE(letto.extra.at(archivio::colonna::alt), archivio::Numero(0.0));
        QVERIFY(apri(idDi("Copertura senza parapetto")));
        p.scegli(categoria::R, 5);
        QCOMPARE(dati->casellaDimensione(5)->text(), QString("0,4"));
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(static_cast<const clsR&>(*ris->mostrato()).altezzaParapetto(), 0.4);
    }
};

QTEST_MAIN(TestRelazioneTetto)
#include "test_relazione.moc"
