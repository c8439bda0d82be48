// The Calcola protocol of the input-form template with a stand-in model:
// how a calculation that does not complete leaves the form.

#include "app/avvisi.h"
#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/sfogliamateriali.h"
#include "core/clsponte.h"
#include "formprova.h"

#include "app/griglia.h"
#include "core/clsclima.h"
#include "core/modveltrane.h"
#include "core/numeri.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace modVeltrane;

class TestFrmInput : public QObject {
    Q_OBJECT
    QStringList avvisi;

private slots:
    void initTestCase() {
        impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { avvisi << t; });
    }

    void runsThatDoNotCompleteHideAvanti_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("messaggio"); // empty: none
        QTest::newRow("cancelled") << 0 << "";
        QTest::newRow("no solution") << 1 << "Il sistema non può essere risolto";
        QTest::newRow("geometry refused") << 2 << "La geometria";
        QTest::newRow("engine left empty") << 3 << "La geometria";
        QTest::newRow("failure inside the model") << 4 << "Il sistema non può essere risolto";
    }
    void runsThatDoNotCompleteHideAvanti() {
        QFETCH(int, caso);
        QFETCH(QString, messaggio);
        RisProva ris;
        FrmProva f(&ris);
        f.show();
        f.cmdCalc->click(); // a completed run first: "Avanti" shows
        QVERIFY(f.cmdAvanti->isVisibleTo(&f));
        QVERIFY(ris.mostrato() && ris.mostrato() != f.m); // the results form's own copy
        f.show();
        avvisi.clear();
        const EsitoCalcolo esiti[] = {EsitoCalcolo::annullato, EsitoCalcolo::nonRisolvibile,
                                      EsitoCalcolo::geometriaNonValida};
        if (caso < 3) f.m->esito = esiti[caso];
        f.m->riempi = caso != 3;
        if (caso == 3) f.m->elFin.ridimensiona(5, 1, 1, 0, 0, 0, 1, 0, 0, 0); // sized, never solved
        f.m->lancia = caso == 4;
        f.cmdCalc->click();
        QVERIFY(f.isVisible());
        QVERIFY(!f.cmdAvanti->isVisibleTo(&f));
        QVERIFY(f.cmdCalc->isVisibleTo(&f));
        QVERIFY(!f.strati[0].txtSpess->isReadOnly());
        if (messaggio.isEmpty()) {
            QVERIFY(avvisi.isEmpty());
        } else {
            QCOMPARE(avvisi.size(), 1);
            QVERIFY2(avvisi[0].startsWith(messaggio), qPrintable(avvisi[0]));
        }
    }

    // A box added to a layer frame behaves as the frame's own boxes.
    void addedBoxReadsAndIsChecked() {
        RisProva ris;
        FrmProva f(&ris);
        f.show();
        QLineEdit* l = f.aggiungiCasella(0, "l", "m", "profondità del balcone");
        QVERIFY(l->isVisibleTo(&f));
        const int prima = f.letture;
        l->setText("0,6");
        QCOMPARE(f.letture, prima + 1);
        l->setText("0..6");
        avvisi.clear();
        f.cmdCalc->click();
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains("profondità del balcone"), qPrintable(avvisi[0]));
        QVERIFY(!ris.mostrato());
        f.mostraCasella(l, false); // a box out of view is not read, nor checked
        avvisi.clear();
        f.cmdCalc->click();
        QVERIFY(avvisi.isEmpty());
        QVERIFY(ris.mostrato());
    }

    // A frame of the category's own under the material browser.
    void frameUnderTheMaterialBrowser() {
        RisProva ris;
        FrmProva f(&ris, 2);
        auto* riquadro = new QGroupBox(QStringLiteral("Terreno"), &f);
        f.aggiungiRiquadro(riquadro);
        f.resize(1200, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(riquadro->isVisible());
        QCOMPARE(riquadro->geometry().left(), f.sfoglia->geometry().left());
        QVERIFY(riquadro->geometry().top() >= f.sfoglia->geometry().bottom());
        QVERIFY(riquadro->geometry().bottom() < f.strati[0].fraMat->geometry().top());
    }

    // A category with two elements: a row for each, a column for each period,
    // the zone in the corner; the frame of two U labels is plural.
    void limitTableByElement() {
        clima = std::make_unique<clsClima>();
        clima->setGG(2404); // zone E
        RisProva ris;
        FrmProva f(&ris, 1, {QStringLiteral("U parete"), QStringLiteral("U solaio")});
        f.limitiPerElementi({QStringLiteral("Pareti"), QStringLiteral("Coperture")});
        f.show();
        GrigliaFlex* g = f.grdUlim;
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->cols(), 3);
        QCOMPARE(g->textMatrix(0, 0), QString("U limite zona E"));
        QCOMPARE(g->textMatrix(0, 1), QString("dal 2008"));
        QCOMPARE(g->textMatrix(0, 2), QString("dal 2010"));
        QCOMPARE(g->textMatrix(1, 0), QString("Pareti"));
        QCOMPARE(g->textMatrix(2, 0), QString("Coperture"));
        for (int e = 0; e < 2; ++e)
            for (int p = 0; p < 2; ++p)
                QCOMPARE(g->textMatrix(e + 1, p + 1), testoNumero(clima->Ulim(e, p)));
        QTableWidget* t = g->table();
        QVERIFY(t->verticalHeader()->fontMetrics().horizontalAdvance(g->textMatrix(0, 0)) + 8 <=
                t->verticalHeader()->width());
        QVERIFY(!t->horizontalScrollBar()->isVisible() && !t->verticalScrollBar()->isVisible());
        // Another zone at the next activation.
        clima->setGG(500);
        f.hide();
        f.show();
        QCOMPARE(g->textMatrix(0, 0), QString("U limite zona ") + clima->zona());
        QCOMPARE(g->textMatrix(2, 2), testoNumero(clima->Ulim(1, 1)));
        QCOMPARE(qobject_cast<QGroupBox*>(g->parentWidget())->title(), QString("Trasmittanze"));
        RisProva ris1;
        FrmProva uno(&ris1);
        QCOMPARE(qobject_cast<QGroupBox*>(uno.grdUlim->parentWidget())->title(),
                 QString("Trasmittanza"));
        clima.reset();
    }

    // A frame whose thickness is typed in boxes of its own: the template does
    // not read the hidden thickness box, the category checks its boxes.
    void thicknessInAnotherBox() {
        RisProva ris;
        FrmProva f(&ris);
        f.show();
        QLineEdit* parte = f.aggiungiCasella(0, "si", "m", "spessore interno");
        f.strati[0].txtSpess->setText("-1");
        f.mostraCasella(f.strati[0].txtSpess, false);
        avvisi.clear();
        f.cmdCalc->click();
        QVERIFY(avvisi.isEmpty());
        QWidget* focus = nullptr;
        parte->setText("-0,1");
        QVERIFY(f.verificaStrato(f.strati[0], parte, &focus).contains("negativo"));
        QCOMPARE(focus, parte);
        parte->setText("0,1");
        f.strati[0].txtLambda->setText("0");
        QVERIFY(f.verificaStrato(f.strati[0], parte, &focus).contains("conduttività"));
        QCOMPARE(focus, f.strati[0].txtLambda);
        parte->setText("0");
        QVERIFY(f.verificaStrato(f.strati[0], parte, &focus).isEmpty()); // an absent part
    }

    // Frames shown by index: those of a variant need not be the first ones,
    // and a frame out of view is neither read nor checked.
    void framesShownByIndex() {
        RisProva ris;
        FrmProva f(&ris, 3);
        f.show();
        for (const auto& s : f.strati) {
            s.txtLambda->setText("1");
            s.txtSpess->setText("0,1");
        }
        f.mostraStrati(
            std::vector<std::pair<int, QString>>{{0, "1 - Solaio"}, {2, "3 - Isolante"}});
        QVERIFY(f.strati[0].fraMat->isVisibleTo(&f));
        QVERIFY(!f.strati[1].fraMat->isVisibleTo(&f));
        QVERIFY(f.strati[2].fraMat->isVisibleTo(&f));
        QCOMPARE(f.strati[2].fraMat->title(), QString("3 - Isolante"));
        f.strati[1].txtSpess->setText("-1");
        avvisi.clear();
        f.cmdCalc->click();
        QVERIFY(avvisi.isEmpty());
        QVERIFY(ris.mostrato());
        // The list of captions still shows the first frames.
        f.mostraStrati(QStringList{"a", "b"});
        QVERIFY(f.strati[1].fraMat->isVisibleTo(&f));
        QVERIFY(!f.strati[2].fraMat->isVisibleTo(&f));
        QCOMPARE(f.strati[1].fraMat->title(), QString("b"));
    }
};

QTEST_MAIN(TestFrmInput)
#include "test_frminput.moc"
