// The main window's child windows: the report windows stay open, with the
// text the user added, whatever bridge starts next ("Nuovo", the catalogue's
// "Avanti", "Apri"); the new bridge's form comes to the front; Ctrl+Tab /
// Ctrl+F6 and the "Finestra" menu bring each report to the front again; Esc
// and Ctrl+F4 close the report in front as its close box does.

#include "tests/archive/dialoghiprova.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "core/categorie.h"
#include "report/frmhtmreport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>

using namespace modVeltrane;

class TestFinestre : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base; // the report windows' folders
    frmC* dati = nullptr;
    frmCris* ris = nullptr;

    QMdiArea* area() const { return p.finestra()->area(); }
    static QMdiSubWindow* finestraDi(const QWidget* w) {
        return qobject_cast<QMdiSubWindow*>(w->parentWidget());
    }
    // The child window in front.
    QWidget* davanti() const {
        QMdiSubWindow* sw = area()->currentSubWindow();
        return sw ? sw->widget() : nullptr;
    }
    QList<frmHTMReport*> relazioni() const {
        QList<frmHTMReport*> r;
        for (QMdiSubWindow* sw : area()->subWindowList())
            if (auto* f = qobject_cast<frmHTMReport*>(sw->widget())) r << f;
        return r;
    }
    // "Visualizza relazione" on the results form, and a comment typed at the end of the report.
    frmHTMReport* apri(const QString& commento) {
        const auto prima = relazioni();
        ris->cmdRel->click();
        for (frmHTMReport* f : relazioni())
            if (!prima.contains(f)) {
                f->HTMrep->moveCursor(QTextCursor::End);
                QTest::keyClicks(f->HTMrep, commento);
                return f;
            }
        return nullptr;
    }
    // C1 computed and two reports of it, each with a comment, the second
    // asked from the results form again ("Avanti").
    std::pair<QPointer<frmHTMReport>, QPointer<frmHTMReport>> dueRelazioni(const QString& primo,
                                                                           const QString& secondo) {
        p.scegli(categoria::C, 1);
        dati->cmdCalc->click();
        QPointer<frmHTMReport> a = apri(primo);
        p.finestra()->lblCalcolo_Click();
        dati->cmdAvanti->click();
        return {a, apri(secondo)};
    }
    // A key as the user presses it, where the keyboard focus is.
    void premi(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : p.finestra(), tasto, modificatori);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void chiudiRelazioni() {
        for (frmHTMReport* f : relazioni())
            f->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
        impostaGestoreDomande(
            [](const QString&, const QString&) { return true; }); // overwrite the saved bridge
        dati = angolo::formDati();
        ris = angolo::formRisultati();
    }
    void cleanupTestCase() {
        impostaGestoreDomande(nullptr);
        p.chiudi();
    }
    void init() { p.avvisi.clear(); }
    void cleanup() {
        dialoghi::chiudiDialoghi(p);
        chiudiRelazioni();
    }

    // Two reports with comments, then another bridge: both stay with their
    // text, behind the new bridge's form, and each key brings them round.
    void reportsOutliveTheNextBridge_data() {
        QTest::addColumn<QString>("via");
        for (const char* via : {"Nuovo", "Avanti", "Apri"})
            QTest::newRow(via) << via;
    }
    void reportsOutliveTheNextBridge() {
        QFETCH(QString, via);
        p.scegli(categoria::C, 3);
        QVERIFY(!dialoghi::salvaCome(p, "Angolo da riaprire"));
        const int id = dialoghi::idDi("Angolo da riaprire");
        QVERIFY(id > 0);

        const auto [a, b] = dueRelazioni("Commento della prima", "Commento della seconda");
        QVERIFY2(a && b && p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        const QString cartellaB = b->cartella();

        QWidget* nuovo = dati;
        if (via == "Nuovo") {
            p.finestra()->findChild<QAction*>("mnuNuovo")->trigger();
            nuovo = p.finestra()->formPonti();
        } else if (via == "Avanti") {
            p.scegli(categoria::C, 2);
        } else {
            QVERIFY(dialoghi::apriPonte(p, id));
        }
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        // The new bridge's form in front, maximised; the reports behind it, at their size, with
        // their text.
        QCOMPARE(davanti(), nuovo);
        QVERIFY(finestraDi(nuovo)->isMaximized());
        QVERIFY(!ris->isVisible());
        for (const auto& [f, commento] :
             {std::pair{a, "Commento della prima"}, std::pair{b, "Commento della seconda"}}) {
            QVERIFY(f);
            QVERIFY(finestraDi(f)->isVisible());
            QVERIFY(!finestraDi(f)->isMaximized());
            QVERIFY(f->HTMrep->toPlainText().contains(commento));
        }

        // Round the windows in view: the form, then each report, and back.
        p.finestra()->activateWindow(); // after the dialogs
        QVERIFY(QTest::qWaitForWindowActive(p.finestra()));
        QVERIFY(nuovo->isAncestorOf(QApplication::focusWidget()));
        premi(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(davanti(), a.data());
        premi(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(davanti(), b.data());
        premi(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(davanti(), nuovo);
        QVERIFY(finestraDi(nuovo)->isMaximized());
        premi(Qt::Key_F6, Qt::ControlModifier);
        QCOMPARE(davanti(), a.data());
        QVERIFY(!finestraDi(a)->isMaximized());
        QVERIFY(finestraDi(nuovo)->isMaximized());
        premi(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(davanti(), nuovo);
        premi(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); // as X11 reports it
        QCOMPARE(davanti(), b.data());
        premi(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(davanti(), nuovo);
        premi(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(davanti(), b.data());
        QVERIFY(b->isAncestorOf(QApplication::focusWidget()));

        // Esc closes the report in front, as its close box does; Ctrl+F4 the other.
        premi(Qt::Key_Escape);
        QVERIFY(!b);
        QVERIFY(!QDir(cartellaB).exists());
        QVERIFY(a && a->HTMrep->toPlainText().contains("Commento della prima"));
        QTRY_COMPARE(davanti(), nuovo); // the window on top of those left
        QVERIFY(nuovo->isAncestorOf(QApplication::focusWidget()));
        premi(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(davanti(), a.data());
        premi(Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!a);
        QTRY_COMPARE(davanti(), nuovo);
        QVERIFY(nuovo->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(finestraDi(nuovo)->isMaximized());
        // A form in front closes with neither key.
        premi(Qt::Key_Escape);
        premi(Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(nuovo->isVisible());
        QCOMPARE(davanti(), nuovo);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // The "Finestra" menu names every report window; its entry brings that one to the front.
    void menuBringsEachReportToTheFront() {
        const auto [a, b] = dueRelazioni("Prima", "Seconda");
        QVERIFY(a && b);
        p.finestra()->findChild<QAction*>("mnuNuovo")->trigger();
        QCOMPARE(davanti(), p.finestra()->formPonti());

        auto* menu = p.finestra()->findChild<QMenu*>("mnuFinestra");
        QVERIFY(menu);
        emit menu->aboutToShow();
        QList<QAction*> voci;
        for (QAction* azione : menu->actions())
            if (azione->isCheckable()) voci << azione;
        QCOMPARE(voci.size(), 2);
        QCOMPARE(voci[0]->text().remove('&'), QStringLiteral("1 %1").arg(a->windowTitle()));
        QCOMPARE(voci[1]->text().remove('&'), QStringLiteral("2 %1").arg(b->windowTitle()));
        QVERIFY(!voci[0]->isChecked() && !voci[1]->isChecked());
        voci[0]->trigger();
        QCOMPARE(davanti(), a.data());
        voci[1]->trigger();
        QCOMPARE(davanti(), b.data());
        QVERIFY(finestraDi(p.finestra()->formPonti())->isMaximized());
        emit menu->aboutToShow();
        QVERIFY(menu->actions().constLast()->isChecked());
        QVERIFY(b->HTMrep->toPlainText().contains("Seconda"));
    }
};

QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
