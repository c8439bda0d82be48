// The floor forms fit the main window of a small laptop screen, both kinds: six layer
// frames side by side, the soil's frame under the material browser, the
// progress strip shown.

#include "tests/app/vista.h"
#include "tests/programma.h"

#include "bridges/elencocategorie.h"
#include "bridges/floor/frmgf.h"
#include "bridges/floor/frmgfris.h"
#include "bridges/floor/frmsfris.h"
#include "bridges/floor/registrazione.h"

#include <QLabel>
#include <QPushButton>

// Each row reuses one started program, its main window and its forms; it is started once before
// the first row and closed after the last.
class TestMisureTerreno : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        // Leaves the main window neither maximized nor minimized while the rows measure it.
        p.finestra()->showNormal();
    }
    void cleanupTestCase() { p.chiudi(); }

    void everyControlInView_data() {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("risultati");
        // Three screens by four variants by input or results make 24 rows; variants 2 and 8 stand
        // on the ground, 10 and 16 over an unheated space.
        for (QSize s : {QSize(1600, 1000), QSize(1280, 800), QSize(1366, 768)})
            for (int v : {2, 8, 10, 16})
                for (bool r : {false, true})
                    QTest::addRow("GF%d %s %dx%d", v, r ? "results" : "input", s.width(),
                                  s.height())
                        << s << v << r;
    }
    void everyControlInView() {
        QFETCH(QSize, schermo);
        QFETCH(int, variante);
        QFETCH(bool, risultati);
        p.scegli(categoria::GF, variante);
        frmGF* dati = pavimento::formDati();
        // Calculating fills the results form; any warning it raises fails the row before anything
        // is measured.
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QWidget* f = dati;
        // Variants below 9 show the ground's results form, the others the unheated space's.
        if (risultati && variante < 9)
            f = pavimento::formRisultatiTerreno();
        else if (risultati)
            f = pavimento::formRisultatiNonRiscaldato();
        const QStringList fuori = vista::nonInVista(p.finestra(), f, schermo);
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join('\n')));
        // On the input form the bridge picture must stay square.
        if (!risultati) QCOMPARE(dati->picPonte->width(), dati->picPonte->height());
    }
};

QTEST_MAIN(TestMisureTerreno)
#include "test_misure.moc"
