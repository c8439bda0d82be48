// Every variant's input form and results form fit the main window of a small
// laptop screen: every control in view, without scroll bars.

#include "tests/app/vista.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/ingressi.h"
#include "core/categorie.h"
#include "core/clsponte.h"

#include <QLineEdit>
#include <QPushButton>

using namespace modVeltrane;

class TestMisureCatalogo : public QObject {
    Q_OBJECT
    Programma p;

    static FrmInput* formDati(int k) {
        const categoria::Ingresso* in = categoria::ingresso(k);
        return in ? qobject_cast<FrmInput*>(in->form()) : nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        p.finestra()->showNormal();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }

    void everyVariantInView_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        for (int k = 0; k < categoria::numero; ++k)
            for (int v = 1; v <= categoria::varianti(k); ++v)
                QTest::addRow("%s", qPrintable(categoria::codice(k, v))) << k << v;
    }
    void everyVariantInView() {
        QFETCH(int, k);
        QFETCH(int, v);
        // A large screen first: what grows with the window must shrink again.
        p.finestra()->setGeometry(QRect(0, 0, 1600, 1000));
        p.scegli(k, v);
        FrmInput* dati = formDati(k);
        QVERIFY(dati && dati->isVisible());
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        FrmRisultati* ris = dati->risultati();
        QVERIFY2(ris->mostrato(), qPrintable(p.avvisi.join('\n')));
        for (QSize schermo : {QSize(1280, 800), QSize(1366, 768)})
            for (QWidget* f : {static_cast<QWidget*>(dati), static_cast<QWidget*>(ris)}) {
                const QStringList fuori = vista::nonInVista(p.finestra(), f, schermo);
                QVERIFY2(fuori.isEmpty(), qPrintable(QStringLiteral("%1 %2x%3: ")
                                                         .arg(f->metaObject()->className())
                                                         .arg(schermo.width())
                                                         .arg(schermo.height()) +
                                                     fuori.join('\n')));
            }
    }
};

QTEST_MAIN(TestMisureCatalogo)
#include "test_misure_catalogo.moc"
