// A box "Salva" refuses, in every category: the navigation strip goes where
// the user clicks and tells the one form in view; "Salva" leads back to the
// refused box through the strip (also from the catalogue), never to the
// results of another calculation, and then saves the bridge on the strip.

#include "tests/archive/dialoghiprova.h"
#include "tests/catalogo_intero/registro.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "archive/archivio.h"
#include "bridges/elencocategorie.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/controlli.h"
#include "report/frmhtmreport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace modVeltrane;

namespace {
const QString nonNumero = QStringLiteral("1.2.3");
}

class TestRifiutiCatalogo : public QObject {
    Q_OBJECT
    Programma p;

    // The strip as the user reads it.
    QString striscia() const {
        frmMainVeltrane* w = p.finestra();
        QString s = w->lblCat()->text();
        if (w->lblPonti()->isVisible()) s += " > " + w->lblPonti()->text();
        if (w->lblCalcolo()->isVisible()) s += " > " + w->lblCalcolo()->text();
        return s;
    }
    static QString strisciaPonte(int k, int v) {
        return "Categorie > " + categoria::navigazione(k) + " > " + categoria::codice(k, v);
    }
    // The forms in view (the report windows aside).
    QList<QWidget*> inVista() const {
        QList<QWidget*> forms;
        for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
            if (sw->isVisible() && !qobject_cast<frmHTMReport*>(sw->widget()))
                forms << sw->widget();
        return forms;
    }
    // "Salva" under a description: the messages it gave.
    QStringList salva(const QString& descr) {
        p.avvisi.clear();
        dialoghi::salvaCome(p, descr);
        dialoghi::chiudiDialoghi(p);
        // The main window active again once the dialog has gone, as a window manager makes it.
        p.finestra()->activateWindow();
        [this] { QVERIFY(QTest::qWaitForWindowActive(p.finestra())); }();
        return p.avvisi;
    }
    // Variant v computed, its results form in view.
    FrmRisultati* calcola(int k, int v) {
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        dati->cmdCalc->click();
        return dati->risultati()->isVisible() ? dati->risultati() : nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        impostaGestoreDomande([](const QString&, const QString&) { return true; });
    }
    void cleanupTestCase() {
        impostaGestoreDomande(nullptr);
        p.chiudi();
    }
    void init() { p.avvisi.clear(); }
    void cleanup() { dialoghi::chiudiDialoghi(p); }

    // On a results form a box that "Salva" refuses, then each entry of the
    // strip: the form of that entry alone in view, the strip telling it, the
    // box as typed. "Salva" (where the strip leaves it enabled) shows the
    // message and leads back to the box on the results of this calculation;
    // mended, the box is saved with the bridge on the strip.
    void stripAfterARefusedHumidity_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("voce");
        for (int k = 0; k < categoria::numero; ++k)
            for (const char* voce : {"codice", "categoria", "Categorie"}) {
                const int v = categoria::varianti(k);
                QTest::addRow("%s %s", qPrintable(categoria::codice(k, v)), voce) << k << v << voce;
            }
    }
    void stripAfterARefusedHumidity() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(QString, voce);
        frmMainVeltrane* w = p.finestra();
        FrmInput* dati = registro::formDati(k);
        FrmRisultati* ris = calcola(k, v);
        QVERIFY2(ris, qPrintable(p.avvisi.join('\n')));
        ris->txtUR->setText(nonNumero);
        const QString rifiuto = controlli::numero(nonNumero, ris->txtUR->accessibleName());

        QLabel* etichetta = voce == "codice"      ? w->lblCalcolo()
                            : voce == "categoria" ? w->lblPonti()
                                                  : w->lblCat();
        QWidget* atteso = voce == "codice"      ? static_cast<QWidget*>(dati)
                          : voce == "categoria" ? static_cast<QWidget*>(sceltaPonte::catalogo())
                                                : static_cast<QWidget*>(w->formPonti());
        const QString strisciaAttesa = voce == "codice" ? strisciaPonte(k, v)
                                       : voce == "categoria"
                                           ? "Categorie > " + categoria::navigazione(k)
                                           : QStringLiteral("Categorie");
        QTest::mouseClick(etichetta, Qt::LeftButton);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(inVista(), QList<QWidget*>{atteso});
        QCOMPARE(striscia(), strisciaAttesa);
        QCOMPARE(ris->txtUR->text(), nonNumero);

        if (!w->salvaAbilitato()) {
            // "Categorie": no bridge on the strip, nothing to save.
            QCOMPARE(voce, QStringLiteral("Categorie"));
            QVERIFY(salva("Rifiuto").isEmpty());
            QCOMPARE(inVista(), QList<QWidget*>{atteso});
            ris->txtUR->setText("65");
            return;
        }
        QCOMPARE(salva("Rifiuto"), QStringList{rifiuto});
        QCOMPARE(inVista(), QList<QWidget*>{ris});
        QCOMPARE(striscia(), strisciaPonte(k, v));
        QCOMPARE(ris->mostrato()->categoria(), k);
        QCOMPARE(ris->mostrato()->variante(), v);
        QTRY_COMPARE(QApplication::focusWidget(), ris->txtUR);

        ris->txtUR->setText("70");
        const QString descr = QStringLiteral("Rifiuto %1 %2").arg(categoria::codice(k, v), voce);
        QCOMPARE(salva(descr), QStringList());
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, dialoghi::idDi(descr), &letto, nullptr),
                 archivio::Lettura::Letto);
        QCOMPARE(letto.indCat, k);
        QCOMPARE(letto.indPon, v);
        QCOMPARE(letto.UR, archivio::Numero(70));
        ris->txtUR->setText("65");
    }

    // "Salva" with the catalogue in view refuses a box: back to the box on
    // the bridge's own form, never the results of another calculation under
    // the next bridge.
    void refusedSaveFromTheCatalogue_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>(
            "suRisultati"); // the humidity, or the first thickness of the input form
        for (int k : {categoria::C, categoria::R, categoria::GF})
            for (bool suRisultati : {true, false})
                QTest::addRow("%s %s", qPrintable(categoria::lettera(k)),
                              suRisultati ? "umidita" : "spessore")
                    << k << suRisultati;
    }
    void refusedSaveFromTheCatalogue() {
        QFETCH(int, k);
        QFETCH(bool, suRisultati);
        frmMainVeltrane* w = p.finestra();
        FrmInput* dati = registro::formDati(k);
        FrmRisultati* ris = calcola(k, 1);
        QVERIFY2(ris, qPrintable(p.avvisi.join('\n')));
        QLineEdit* box = suRisultati ? ris->txtUR : registro::primoSpessore(dati);
        const QString prima = box->text();
        if (!suRisultati) w->lblCalcolo_Click();
        box->setText(nonNumero);
        w->lblPonti_Click();
        QCOMPARE(inVista(), QList<QWidget*>{sceltaPonte::catalogo()});

        QCOMPARE(salva("Dal catalogo").size(), 1);
        QVERIFY(p.avvisi[0].contains(nonNumero));
        QWidget* form = suRisultati ? static_cast<QWidget*>(ris) : dati;
        QCOMPARE(inVista(), QList<QWidget*>{form});
        QCOMPARE(striscia(), strisciaPonte(k, 1));
        QTRY_COMPARE(QApplication::focusWidget(), box);
        if (suRisultati) QCOMPARE(ris->mostrato()->variante(), 1);

        // Mended, then another variant from the catalogue: its input form alone.
        box->setText(prima);
        w->lblPonti_Click();
        sceltaPonte::catalogo()->imgPonti_Click(1);
        sceltaPonte::catalogo()->cmdCalc()->click();
        QCOMPARE(inVista(), QList<QWidget*>{dati});
        QCOMPARE(striscia(), strisciaPonte(k, 2));
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.size() == 1, qPrintable(p.avvisi.join('\n')));
        QCOMPARE(inVista(), QList<QWidget*>{dati->risultati()});
        QCOMPARE(dati->risultati()->mostrato()->variante(), 2);
    }

    // A box of the results form while the input form is in view: reached on
    // the results form, with the results of these inputs when it has them,
    // with none when the inputs have changed since (or the bridge is new).
    void refusedResultsBoxOutOfView_data() {
        QTest::addColumn<QString>("caso");
        for (const char* caso : {"stessi dati", "dati modificati", "nuovo ponte"})
            QTest::newRow(caso) << caso;
    }
    void refusedResultsBoxOutOfView() {
        QFETCH(QString, caso);
        frmMainVeltrane* w = p.finestra();
        FrmInput* dati = registro::formDati(categoria::C);
        FrmRisultati* ris = calcola(categoria::C, 1);
        QVERIFY(ris);
        ris->txtLpar->setText(nonNumero);
        w->lblCalcolo_Click();
        int v = 1;
        if (caso == "dati modificati") {
            registro::primoSpessore(dati)->setText("0,25");
        } else if (caso == "nuovo ponte") {
            v = 2;
            p.scegli(categoria::C, v);
        }
        const bool stessi = caso == "stessi dati";
        QCOMPARE(dati->cmdAvanti->isVisible(), stessi);
        QCOMPARE(inVista(), QList<QWidget*>{dati});

        QCOMPARE(salva("Fuori vista"),
                 QStringList{controlli::numero(nonNumero, ris->txtLpar->accessibleName())});
        QCOMPARE(inVista(), QList<QWidget*>{ris});
        QCOMPARE(striscia(), strisciaPonte(categoria::C, v));
        QTRY_COMPARE(QApplication::focusWidget(), ris->txtLpar);
        if (stessi) {
            QCOMPARE(ris->mostrato()->variante(), 1);
            QVERIFY(!ris->lblPsiI->text().isEmpty());
        } else {
            // No results of other inputs: no maps' values, no report, no way back to them.
            QVERIFY(!ris->mostrato());
            QVERIFY(ris->lblPsiI->text().isEmpty());
            QVERIFY(ris->lblTsiProg->text().isEmpty());
            ris->cmdRel->click();
            QCOMPARE(p.avvisi.size(), 2);
            QCOMPARE(inVista(), QList<QWidget*>{ris});
            ris->cmdDati->click();
            QCOMPARE(inVista(), QList<QWidget*>{dati});
            QVERIFY(!dati->cmdAvanti->isVisible());
        }
        ris->txtLpar->setText("2");
        if (!stessi) {
            w->lblCalcolo_Click();
            dati->cmdCalc->click();
            QCOMPARE(inVista(), QList<QWidget*>{ris});
            QCOMPARE(ris->mostrato()->variante(), v);
        }
    }
};

QTEST_MAIN(TestRifiutiCatalogo)
#include "test_rifiuti_catalogo.moc"
