// The intermediate floor's and internal wall's forms fit the main window of a
// small laptop screen: five layer frames side by side, the taller pictures of
// the internal wall, the progress strip shown.

#include "tests/app/vista.h"
#include "tests/floor_internal_wall/forme.h"
#include "tests/programma.h"

#include <QLabel>
#include <QPushButton>

using namespace provaSolaio;

// All rows share one program, started once and shown at its normal window size so the screen
// checks see real geometry.
class TestMisureSolaio : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        p.finestra()->showNormal();
    }
    void cleanupTestCase() { p.chiudi(); }

    // Three screen sizes, IF 5 and IW 6, input and results forms: twelve rows.
    void everyControlInView_data() {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("risultati");
        for (QSize s : {QSize(1600, 1000), QSize(1280, 800), QSize(1366, 768)})
            for (auto [k, v] : {std::pair{int(categoria::IF), 5}, std::pair{int(categoria::IW), 6}})
                for (bool r : {false, true})
                    QTest::addRow("%s%d %s %dx%d", k == categoria::IF ? "IF" : "IW", v,
                                  r ? "results" : "input", s.width(), s.height())
                        << s << k << v << r;
    }
    void everyControlInView() {
        QFETCH(QSize, schermo);
        QFETCH(int, categoria);
        QFETCH(int, variante);
        QFETCH(bool, risultati);
        p.scegli(categoria, variante);
        // Computes first so the results form has content to lay out; any warning fails the row.
        dati(categoria)->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QWidget* f = risultati ? static_cast<QWidget*>(ris(categoria))
                               : static_cast<QWidget*>(dati(categoria));
        // Lists the controls of the form that would not be in view on that screen; an empty list
        // passes.
        const QStringList fuori = vista::nonInVista(p.finestra(), f, schermo);
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join('\n')));
        // On the input form the bridge picture must stay square.
        if (!risultati)
            QCOMPARE(dati(categoria)->picPonte->width(), dati(categoria)->picPonte->height());
    }
};

QTEST_MAIN(TestMisureSolaio)
#include "test_misure.moc"
