// The main window's child windows: the report windows stay open, with the
// text the user added, whatever bridge starts next ("Nuovo", the catalogue's
// "Avanti", "Apri"); the new bridge's form comes to the front; Ctrl+Tab /
// Ctrl+F6 and the "Finestra" menu bring each report to the front again; Esc
// and Ctrl+F4 close the report in front as its close box does, asking first
// when its text has changed since it opened or was last exported or printed
// ("Esci" asks once for them all), and after "No" the keyboard is back in
// the text at its cursor; what comes to the front then is another report or
// the form of the bridge on the strip.

#include "tests/archive/dialoghiprova.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "bridges/roof/frmr.h"
#include "bridges/roof/frmrris.h"
#include "bridges/roof/registrazione.h"
#include "core/categorie.h"
#include "report/esporta.h"
#include "report/frmhtmreport.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextBlock>
#include <QTextEdit>

using namespace modVeltrane;

class TestFinestre : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base;   // the report windows' folders
    QTemporaryDir uscita; // the exports and prints
    frmC* dati = nullptr;
    frmCris* ris = nullptr;
    QStringList domande; // the questions asked, in order
    bool risposta = true;
    // The question takes the keyboard while it is open, as its box does.
    bool prendeTastiera = false;
    QString nomeEsportato = QStringLiteral("relazione"); // the name the save dialog gives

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
    // "Visualizza relazione" on the results form (the corner's unless named),
    // and a comment typed at the end of the report.
    frmHTMReport* apri(const QString& commento, FrmRisultati* da = nullptr) {
        const auto prima = relazioni();
        (da ? da : ris)->cmdRel->click();
        for (frmHTMReport* f : relazioni())
            if (!prima.contains(f)) {
                f->HTMrep->moveCursor(QTextCursor::End);
                const QStringList righe = commento.split(u'\n');
                for (qsizetype i = 0; i < righe.size(); ++i) {
                    if (i > 0) QTest::keyClick(f->HTMrep, Qt::Key_Return);
                    QTest::keyClicks(f->HTMrep, righe[i]);
                }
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
    // The keys go to the main window, as after the user's own click on it.
    void attiva() {
        p.finestra()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.finestra()));
    }
    // Closes the report in front as the user does: "Esc", "Ctrl+F4" or a
    // click on its title bar's close box.
    void chiudi(const QString& via) {
        QMdiSubWindow* sw = area()->currentSubWindow();
        QVERIFY(sw && qobject_cast<frmHTMReport*>(sw->widget()));
        if (via == "Esc") {
            premi(Qt::Key_Escape);
        } else if (via == "Ctrl+F4") {
            premi(Qt::Key_F4, Qt::ControlModifier);
        } else {
            QStyleOptionTitleBar o;
            o.initFrom(sw);
            o.subControls = QStyle::SC_All;
            o.titleBarFlags = sw->windowFlags();
            o.titleBarState = int(sw->windowState());
            o.rect = QRect(0, 0, sw->width(),
                           sw->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sw));
            const QPoint casella =
                sw->style()
                    ->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, sw)
                    .center();
            // The pointer over the box first: the window takes the click as on what it hovers.
            QMouseEvent sopra(QEvent::MouseMove, casella, sw->mapToGlobal(casella), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(sw, &sopra);
            QTest::mouseClick(sw, Qt::LeftButton, {}, casella);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static QStringList vie() { return {"Esc", "Ctrl+F4", "close box"}; }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
        // Yes unless a test says otherwise: overwrite the saved bridge, close the report.
        impostaGestoreDomande([this](const QString& testo, const QString&) {
            domande << testo;
            if (prendeTastiera) p.finestra()->menuBar()->setFocus(Qt::ActiveWindowFocusReason);
            return risposta;
        });
        frmHTMReport::dialogoSalva = [this](QWidget*, const QString&, const QStringList&,
                                            relazione::TipoEsportazione) {
            return frmHTMReport::SceltaFile{QDir(uscita.path()).filePath(nomeEsportato),
                                            relazione::TipoEsportazione::docx};
        };
        frmHTMReport::dialogoStampa = [this](QPrinter& stampante, QWidget*) {
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(QDir(uscita.path()).filePath("stampa.pdf"));
            return true;
        };
        dati = angolo::formDati();
        ris = angolo::formRisultati();
    }
    void cleanupTestCase() {
        impostaGestoreDomande(nullptr);
        frmHTMReport::dialogoSalva = nullptr;
        frmHTMReport::dialogoStampa = nullptr;
        p.chiudi();
    }
    void init() {
        p.avvisi.clear();
        domande.clear();
        risposta = true;
        prendeTastiera = false;
    }
    // The report's cursor put inside its first paragraph: after the question
    // the keyboard is back in the text, the cursor there, and keys land there.
    int cursoreNelTesto(frmHTMReport* f) {
        QTextCursor c = f->HTMrep->textCursor();
        c.setPosition(f->HTMrep->document()->firstBlock().position() + 2);
        f->HTMrep->setTextCursor(c);
        prendeTastiera = true;
        return c.position();
    }
    void scriveDove(frmHTMReport* f, int dove) {
        QVERIFY(f->HTMrep->hasFocus());
        QCOMPARE(f->HTMrep->textCursor().position(), dove);
        QCOMPARE(f->HTMrep->textCursor().anchor(), dove);
        const QString prima = f->HTMrep->toPlainText();
        QTest::keyClicks(QApplication::focusWidget(), "Tasti");
        QCOMPARE(f->HTMrep->toPlainText(), QString(prima).insert(dove, "Tasti"));
    }
    void cleanup() {
        if (!p.finestra()) return; // "Esci" has closed the program
        risposta = true;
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

    // Every key a menu or a button of a report names, named as the help's
    // Italian names it ("Ctrl+Maiusc+S"), never "Shift".
    void keysNamedAsTheHelpNamesThem() {
        QString guida;
        for (const QFileInfo& f : QDir(QStringLiteral(VELTRANE_HELP_DIR))
                                      .entryInfoList({QStringLiteral("*.md")}, QDir::Files)) {
            QFile file(f.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            guida += QString::fromUtf8(file.readAll());
        }
        QVERIFY(guida.contains(QStringLiteral("Ctrl+Maiusc+S")));
        p.scegli(categoria::C, 1);
        dati->cmdCalc->click();
        const QPointer<frmHTMReport> r = apri(QStringLiteral("Tasti"));
        QVERIFY(r);
        QStringList nomi; // with a modifier: what the help must name
        for (QAction* m : p.finestra()->menuBar()->actions())
            if (m->menu()) {
                emit m->menu()->aboutToShow();
                for (QAction* a : m->menu()->actions())
                    if (!a->shortcut().isEmpty())
                        nomi << a->shortcut().toString(QKeySequence::NativeText);
            }
        for (QPushButton* b : {r->cmdStampa, r->cmdSalva}) {
            const QString suggerimento = b->toolTip();
            QVERIFY2(suggerimento.endsWith(u')'), qPrintable(suggerimento));
            nomi << suggerimento.section(u'(', -1).chopped(1);
        }
        QVERIFY(nomi.contains(QStringLiteral("Ctrl+Maiusc+Tab")));
        QVERIFY(nomi.contains(QStringLiteral("Ctrl+Maiusc+S")));
        for (const QString& n : nomi) {
            QVERIFY2(!n.contains(QStringLiteral("Shift")), qPrintable(n));
            if (n.contains(u'+')) QVERIFY2(guida.contains(n), qPrintable(n));
        }
    }

    // A report whose text the user changed since it opened, or since its
    // last export or print, asks before it closes, whichever way; "No" keeps
    // it open, in front, with its text. A failed export is no export.
    void changedTextAsksBeforeClosing_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("chiede");
        QTest::addColumn<bool>("si"); // the answer
        const struct {
            const char* stato;
            bool chiede, si;
        } casi[] = {{"not changed", false, true},
                    {"changed, no", true, false},
                    {"changed, yes", true, true},
                    {"exported", false, true},
                    {"printed", false, true},
                    {"export failed", true, false},
                    {"changed after an export", true, true}};
        for (const QString& via : vie())
            for (const auto& c : casi)
                QTest::addRow("%s, %s", qPrintable(via), c.stato)
                    << via << c.stato << c.chiede << c.si;
    }
    void changedTextAsksBeforeClosing() {
        QFETCH(QString, via);
        QFETCH(QString, stato);
        QFETCH(bool, chiede);
        QFETCH(bool, si);
        p.scegli(categoria::C, 1);
        dati->cmdCalc->click();
        const QString commento = "Nodo verificato.\nSeconda riga del commento.";
        QPointer<frmHTMReport> f = apri(stato == "not changed" ? QString() : commento);
        QVERIFY(f);
        nomeEsportato = stato == "export failed" ? "manca/relazione" : "relazione";
        if (stato.contains("export")) f->cmdSalva->click();
        if (stato == "printed") f->cmdStampa->click();
        if (stato == "changed after an export") QTest::keyClicks(f->HTMrep, " Altro.");
        QCOMPARE(p.avvisi.size(), stato == "export failed" ? 1 : 0);
        attiva();
        QCOMPARE(davanti(), f.data());
        // The question names the report as its window's title does: by its
        // number, or after an export by the file written.
        const bool esportata = stato == "exported" || stato == "changed after an export";
        const QString nome =
            esportata ? QStringLiteral("\"relazione.docx\"") : QString::number(f->numRelazione());
        QCOMPARE(f->windowTitle(), esportata
                                       ? QDir(uscita.path()).filePath("relazione.docx")
                                       : QStringLiteral("Relazione %1").arg(f->numRelazione()));
        const int dove = cursoreNelTesto(f);
        risposta = si;
        chiudi(via);
        QCOMPARE(domande, chiede ? QStringList{QStringLiteral(
                                                   "La relazione %1 contiene testo non esportato. "
                                                   "Chiuderla comunque?")
                                                   .arg(nome)}
                                 : QStringList());
        if (chiede && !si) {
            QVERIFY(f);
            QCOMPARE(davanti(), f.data());
            QVERIFY(f->isVisible());
            QVERIFY(f->HTMrep->toPlainText().contains(commento.section('\n', 1)));
            QVERIFY(QDir(f->cartella()).exists());
            scriveDove(f, dove);
            // Asked again on the next try.
            risposta = true;
            chiudi(via);
            QCOMPARE(domande.size(), 2);
        }
        QVERIFY(!f);
    }

    // C1 and its report, then "Categorie" on the strip, R1 from the
    // catalogue, its calculation and report: closing the reports, one way or
    // another and in either order, brings the other report to the front and
    // then R1's results, never C1's.
    void closingReportsBringsBackTheBridgeOnTheStrip_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("secondaPrima");
        for (const QString& via : vie())
            for (const bool secondaPrima : {true, false})
                QTest::addRow("%s, Relazione %d first", qPrintable(via), secondaPrima ? 2 : 1)
                    << via << secondaPrima;
    }
    void closingReportsBringsBackTheBridgeOnTheStrip() {
        QFETCH(QString, via);
        QFETCH(bool, secondaPrima);
        p.scegli(categoria::C, 1);
        dati->cmdCalc->click();
        QPointer<frmHTMReport> a = apri({});
        p.finestra()->lblCat_Click();
        p.scegli(categoria::R, 1);
        tetto::formDati()->cmdCalc->click();
        frmRris* tetto = tetto::formRisultati();
        QVERIFY(tetto->isVisible());
        QPointer<frmHTMReport> b = apri({}, tetto);
        QVERIFY2(a && b && p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(p.finestra()->lblCalcolo()->text(), QStringLiteral("R1"));
        attiva();
        QCOMPARE(davanti(), b.data());
        if (!secondaPrima) {
            premi(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(davanti(), a.data());
        }
        chiudi(via);
        QVERIFY(secondaPrima ? !b : !a);
        const QPointer<frmHTMReport> resta = secondaPrima ? a : b;
        QTRY_COMPARE(davanti(), resta.data());
        QVERIFY(!ris->isVisible() && !tetto->isVisible());
        QVERIFY(resta->isAncestorOf(QApplication::focusWidget()));
        chiudi(via);
        QVERIFY(!resta);
        QTRY_COMPARE(davanti(), static_cast<QWidget*>(tetto));
        QVERIFY(tetto->isVisible());
        QVERIFY(!ris->isVisible());
        QVERIFY(tetto->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(p.finestra()->lblCalcolo()->text(), QStringLiteral("R1"));
        QVERIFY(domande.isEmpty());
    }

    // "Esci", or the main window's own close box, asks once for every report
    // whose text would be lost, naming them as their titles do; "No" keeps
    // everything open, yes closes them all without another question. With
    // none it asks nothing. The program ends here: the last test, each row
    // starting it again.
    void exitAsksOnceForChangedReports_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QList<int>>("modificate"); // which of the three reports, from 0
        QTest::addColumn<int>("esportata");         // exported, then changed again; -1: none
        QTest::addColumn<bool>("si");
        for (const char* via : {"Esci", "main window"}) {
            QTest::addRow("%s, two changed, no", via) << via << QList<int>{0, 2} << -1 << false;
            QTest::addRow("%s, one changed, no", via) << via << QList<int>{1} << -1 << false;
            QTest::addRow("%s, one changed, yes", via) << via << QList<int>{1} << -1 << true;
            QTest::addRow("%s, none changed", via) << via << QList<int>{} << -1 << true;
            QTest::addRow("%s, one exported and changed, no", via)
                << via << QList<int>{1} << 1 << false;
            QTest::addRow("%s, two changed, one exported, no", via)
                << via << QList<int>{0, 2} << 2 << false;
            QTest::addRow("%s, two changed, yes", via) << via << QList<int>{0, 2} << -1 << true;
        }
    }
    void exitAsksOnceForChangedReports() {
        QFETCH(QString, via);
        QFETCH(QList<int>, modificate);
        QFETCH(int, esportata);
        QFETCH(bool, si);
        if (!p.finestra()) {
            QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
            dati = angolo::formDati();
            ris = angolo::formRisultati();
        }
        p.scegli(categoria::C, 1);
        dati->cmdCalc->click();
        QList<QPointer<frmHTMReport>> aperte;
        QStringList nomi;
        QStringList cartelle;
        nomeEsportato = QStringLiteral("R5");
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                p.finestra()->lblCalcolo_Click();
                dati->cmdAvanti->click();
            }
            aperte << apri(modificate.contains(i) ? QStringLiteral("Commento %1").arg(i) : "");
            QVERIFY(aperte.last());
            cartelle << aperte.last()->cartella();
            if (i == esportata) {
                aperte.last()->cmdSalva->click();
                QTest::keyClicks(aperte.last()->HTMrep, QStringLiteral(" Altro."));
                QCOMPARE(aperte.last()->windowTitle(), QDir(uscita.path()).filePath("R5.docx"));
            }
            if (modificate.contains(i))
                nomi << (i == esportata ? QStringLiteral("\"R5.docx\"")
                                        : QString::number(aperte.last()->numRelazione()));
        }
        auto* davanti = qobject_cast<frmHTMReport*>(this->davanti());
        QVERIFY(davanti);
        attiva();
        davanti->HTMrep->setFocus();
        const int dove = cursoreNelTesto(davanti);
        risposta = si;
        if (via == "Esci")
            p.finestra()->findChild<QAction*>("mnuEsci")->trigger();
        else
            p.finestra()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(domande,
                 nomi.isEmpty() ? QStringList() : QStringList{relazione::domandaUscita(nomi)});
        if (si) {
            QVERIFY(!p.finestra());
            for (const QString& c : cartelle)
                QVERIFY(!QDir(c).exists());
            return;
        }
        QVERIFY(p.finestra() && p.finestra()->isVisible());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(aperte[i] && aperte[i]->isVisible());
            QCOMPARE(aperte[i]->testoNonEsportato(), modificate.contains(i));
            if (modificate.contains(i))
                QVERIFY(aperte[i]->HTMrep->toPlainText().contains(
                    QStringLiteral("Commento %1").arg(i)));
        }
        scriveDove(davanti, dove);
    }
};

QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
