// Every variant's input form and results form fit the main window of a small
// laptop screen: every control in view, without scroll bars.

#include "tests/app/vista.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "app/mappa.h"
#include "core/categorie.h"
#include "core/clsponte.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modVeltrane;

class TestMisureCatalogo : public QObject {
    Q_OBJECT
    Programma p;

    // Returns the input form of category k, or null when the category has no entry or its form is
    // not an FrmInput.
    static FrmInput* formDati(int k) {
        const categoria::Ingresso* in = categoria::ingresso(k);
        return in ? qobject_cast<FrmInput*>(in->form()) : nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        // Leaves the window in its normal state, so the geometry each row sets and the screen
        // sizes checked below apply to it.
        p.finestra()->showNormal();
    }
    void cleanupTestCase() { p.chiudi(); }
    // Each row starts with no warnings, so a failure message lists only that row's.
    void init() { p.avvisi.clear(); }

    void everyVariantInView_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        // One row per variant: k from 0 to numero - 1, v from 1 to varianti(k), each row named by
        // its code.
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
        // A fixed outdoor temperature, so every variant computes with the same input before its
        // forms are measured.
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        FrmRisultati* ris = dati->risultati();
        // Fails with the collected warnings when the form shows no computed bridge.
        QVERIFY2(ris->mostrato(), qPrintable(p.avvisi.join('\n')));
        // Both forms at both screen sizes; nonInVista lists the controls that do not fit, and the
        // failure message names the form, the size and those controls.
        for (QSize schermo : {QSize(1280, 800), QSize(1366, 768)})
            for (QWidget* f : {static_cast<QWidget*>(dati), static_cast<QWidget*>(ris)}) {
                const QStringList fuori = vista::nonInVista(p.finestra(), f, schermo);
                QVERIFY2(fuori.isEmpty(), qPrintable(QStringLiteral("%1 %2x%3: ")
                                                         .arg(f->metaObject()->className())
                                                         .arg(schermo.width())
                                                         .arg(schermo.height()) +
                                                     fuori.join('\n')));
                // The results form also checks its messages at this size, once it has passed its
                // own fit check.
                if (f == ris) messaggiAlPostoLoro(ris, schermo);
            }
    }

private:
    // Where the maps, the legend, the tables and the boxes stand on the results form.
    static QList<QRect> posti(FrmRisultati* ris) {
        // Absent controls are skipped; each rectangle is in the results form's coordinates, so
        // positions compare across calls.
        QList<QRect> posti;
        for (QWidget* w : {static_cast<QWidget*>(ris->picRis), static_cast<QWidget*>(ris->picQ),
                           static_cast<QWidget*>(ris->grdLeg), static_cast<QWidget*>(ris->grdUm),
                           static_cast<QWidget*>(ris->txtLpar), static_cast<QWidget*>(ris->txtLsol),
                           static_cast<QWidget*>(ris->txtUR), static_cast<QWidget*>(ris->lblTsiMin),
                           static_cast<QWidget*>(ris->cmdRel)})
            if (w) posti << QRect(w->mapTo(ris, QPoint(0, 0)), w->size());
        return posti;
    }

    // A refused length or humidity shows its message in the room kept for it:
    // nothing moves as it comes and goes, and the form still fits.
    void messaggiAlPostoLoro(FrmRisultati* ris, QSize schermo) {
        const QList<QRect> prima = posti(ris);
        const std::pair<QLineEdit*, QLabel*> coppie[] = {{ris->txtLpar, ris->lblAvvisoLpar},
                                                         {ris->txtLsol, ris->lblAvvisoLsol},
                                                         {ris->txtUR, ris->lblAvvisoUR}};
        QStringList testi;
        // A text is saved for every pair, an empty one for a missing box, so index k still matches
        // coppie when the texts are put back.
        for (auto [box, avviso] : coppie) {
            testi << (box ? box->text() : QString());
            if (!box || !box->isVisibleTo(ris)) continue;
            QVERIFY(!avviso->isVisibleTo(ris));
            // Humidity 0 and length -1 are values the form refuses, so each message must now be
            // visible.
            box->setText(box == ris->txtUR ? "0" : "-1");
            QVERIFY(avviso->isVisibleTo(ris));
        }
        const QStringList fuori = vista::nonInVista(p.finestra(), ris, schermo);
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join('\n')));
        QCOMPARE(posti(ris), prima);
        for (std::size_t k = 0; k < std::size(coppie); ++k)
            if (coppie[k].first) coppie[k].first->setText(testi[qsizetype(k)]);
        // Lets pending events run before the second comparison, so a layout change that arrives
        // late still shows up.
        QCoreApplication::processEvents();
        QCOMPARE(posti(ris), prima);
    }
};

QTEST_MAIN(TestMisureCatalogo)
#include "test_misure_catalogo.moc"
