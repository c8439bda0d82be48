// Every form fits the main window of a small laptop screen: all of its
// controls in view, without scroll bars, the progress strip shown.

#include "app/avvisi.h"
#include "app/frmcatponti.h"
#include "app/frmmainveltrane.h"
#include "app/frmponti.h"
#include "app/sceltaponte.h"
#include "bridges/balcony/frmb.h"
#include "bridges/balcony/frmbris.h"
#include "bridges/balcony/registrazione.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "tests/app/vista.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace modVeltrane;
using namespace vista;

class TestMisure : public QObject {
    Q_OBJECT

    QStringList avvisi;
    frmMainVeltrane* w = nullptr;

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        QApplication::setQuitOnLastWindowClosed(false);
        impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { avvisi << t; });
        caricaTabelle();
        impostaCartellaProgramma(QCoreApplication::applicationDirPath());
        QVERIFY(frmMainVeltrane::carica());
        w = frmMainVeltrane::istanza();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->showNormal();

        // The road to the corner's results: province, category, variant C2, Calcola.
        QComboBox* prov = w->formPonti()->cboProv();
        prov->setCurrentIndex(prov->findText("Milano"));
        sceltaPonte::imgPonte_Click(2);
        sceltaPonte::catalogo()->imgPonti_Click(1);
        sceltaPonte::catalogo()->cmdCalc()->click();
        angolo::formDati()->cmdCalc->click();
        QVERIFY(angolo::formRisultati()->mostrato());
        // And to the balcony's, whose flow table has three columns.
        sceltaPonte::imgPonte_Click(1);
        sceltaPonte::catalogo()->imgPonti_Click(1);
        sceltaPonte::catalogo()->cmdCalc()->click();
        balcone::formDati()->cmdCalc->click();
        QVERIFY(balcone::formRisultati()->mostrato());
        QVERIFY(w->picBarra()->isVisible()); // the progress strip stays once shown
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
    }

    void cleanupTestCase() {
        if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void everyControlInView_data() {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<int>("form");
        const char* forms[] = {"site",           "catalogue",     "corner input",
                               "corner results", "balcony input", "balcony results"};
        // From a large screen down: what grew with the window must shrink again.
        for (QSize s : {QSize(1600, 1000), QSize(1280, 800), QSize(1366, 768)})
            for (int f = 0; f < 6; ++f)
                QTest::addRow("%s %dx%d", forms[f], s.width(), s.height()) << s << f;
    }

    void everyControlInView() {
        QFETCH(QSize, schermo);
        QFETCH(int, form);
        QWidget* forms[] = {w->formPonti(),      sceltaPonte::catalogo(),
                            angolo::formDati(),  angolo::formRisultati(),
                            balcone::formDati(), balcone::formRisultati()};
        QWidget* f = forms[form];
        const QStringList fuori = nonInVista(w, f, schermo);
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join('\n')));
        // The variant's picture stays square whatever room it gets.
        for (FrmInput* dati : {static_cast<FrmInput*>(angolo::formDati()),
                               static_cast<FrmInput*>(balcone::formDati())})
            if (f == dati) QCOMPARE(dati->picPonte->width(), dati->picPonte->height());
    }
};

QTEST_MAIN(TestMisure)
#include "test_misure.moc"
