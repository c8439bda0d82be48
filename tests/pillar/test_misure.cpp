// The pillar's forms fit the main window of a small laptop screen: five
// layer frames side by side, the three U values with the wall length, the two
// long maps one above the other, the progress strip shown.

#include "tests/app/vista.h"
#include "tests/programma.h"

#include "bridges/elencocategorie.h"
#include "bridges/pillar/frmp.h"
#include "bridges/pillar/frmpris.h"
#include "bridges/pillar/registrazione.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TestMisurePilastro : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        p.finestra()->showNormal();
    }
    void cleanupTestCase() { p.chiudi(); }

    void everyControlInView_data() {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("risultati");
        for (QSize s : {QSize(1600, 1000), QSize(1280, 800), QSize(1366, 768)})
            for (int v : {5, 4})
                for (bool r : {false, true})
                    QTest::addRow("P%d %s %dx%d", v, r ? "results" : "input", s.width(), s.height())
                        << s << v << r;
    }
    void everyControlInView() {
        QFETCH(QSize, schermo);
        QFETCH(int, variante);
        QFETCH(bool, risultati);
        p.scegli(categoria::P, variante);
        frmP* dati = pilastro::formDati();
        // The hint shown too: the frame at its tallest.
        dati->strati[0].txtLambda->setText("0,1");
        QVERIFY(dati->lblPcorr->isVisibleTo(dati));
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QWidget* f = risultati ? static_cast<QWidget*>(pilastro::formRisultati())
                               : static_cast<QWidget*>(dati);
        const QStringList fuori = vista::nonInVista(p.finestra(), f, schermo);
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join('\n')));
        dati->strati[0].txtLambda->setText("2");
    }
};

QTEST_MAIN(TestMisurePilastro)
#include "test_misure.moc"
