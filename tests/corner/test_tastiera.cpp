// The whole road with the keyboard alone: from the start screen to the C1
// results and their report, every key sent to the control in focus, as the
// user's keyboard does.

#include "tests/programma.h"

#include "app/avvio.h"
#include "app/casa.h"
#include "app/frmsplashveltrane.h"
#include "app/griglia.h"
#include "app/guida.h"
#include "app/sfogliamateriali.h"
#include "app/tema.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "core/clsponte.h"
#include "report/frmhtmreport.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>

using namespace modVeltrane;

namespace {

constexpr int passiMassimi = 60; // Tab presses to any control of a form

QWidget* fuoco() {
    return QApplication::focusWidget();
}

// A key to the control in focus.
void premi(int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* f = fuoco();
    QVERIFY2(f, "nothing holds the focus");
    QTest::keyClick(f, Qt::Key(tasto), mod);
}

// Tab until the control holds the focus; false if the chain never reaches it.
bool tabFino(const QWidget* controllo) {
    for (int i = 0; i < passiMassimi && fuoco() != controllo; ++i) {
        if (!fuoco()) return false;
        QTest::keyClick(fuoco(), Qt::Key_Tab);
    }
    return fuoco() == controllo;
}

frmSplashVeltrane* avvio() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmSplashVeltrane*>(w); s && s->isVisible()) return s;
    return nullptr;
}

// The focus frame surrounds the control in focus and shows outside it.
bool incorniciato(QWidget* controllo) {
    return controlloIncorniciato() == controllo && fuoco() == controllo;
}

} // namespace

class TestTastiera : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir relazioni;
    QStringList guide; // the help documents asked for, by file name

private slots:
    void initTestCase() {
        QVERIFY(p.prepara());
        frmHTMReport::cartellaBase = relazioni.path();
        // The help documents need only exist: the help window is replaced by a recorder.
        QDir(p.cartella->path()).mkdir(QStringLiteral("help"));
        for (const char* f :
             {"dati_generali.pdf", "tipi_di_ponte.pdf", "definizione_ponte.pdf", "risultati.pdf"}) {
            QFile doc(QDir(p.cartella->path()).filePath(QStringLiteral("help/") + f));
            QVERIFY(doc.open(QIODevice::WriteOnly));
        }
        impostaGestoreGuida([this](const QString& percorso, const QString&) {
            guide << QFileInfo(percorso).fileName();
        });
    }
    void cleanupTestCase() {
        impostaGestoreGuida(nullptr);
        p.chiudi();
    }

    void startToReportWithKeysOnly() {
        // The start screen: Return accepts.
        Main();
        QPointer<frmSplashVeltrane> splash = avvio();
        QVERIFY(splash);
        QVERIFY(QTest::qWaitForWindowActive(splash));
        QCOMPARE(fuoco(), splash->cmdAccetto(0));
        premi(Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
        frmMainVeltrane* w = p.finestra();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->resize(1600, 1000); // every form whole, as on the user's screen

        // The site form: the province list first, chosen by typing its name.
        frmPonti* ponti = w->formPonti();
        QTRY_COMPARE(fuoco(), ponti->cboProv());
        QVERIFY(incorniciato(ponti->cboProv()));
        premi(Qt::Key_F1);
        QTest::keyClicks(fuoco(), QStringLiteral("Milano"));
        QCOMPARE(ponti->cboProv()->currentText(), QString("Milano"));
        QVERIFY(!ponti->lblZona()->text().isEmpty());

        // The house: Tab reaches the corner's hotspot, Return opens its catalogue.
        auto* casa = qobject_cast<Casa*>(ponti->casa());
        QVERIFY(casa);
        QVERIFY(tabFino(casa->imgPonte(2)));
        QVERIFY(incorniciato(casa->imgPonte(2)));
        premi(Qt::Key_Return);
        frmCatPonti* cat = sceltaPonte::catalogo();
        QVERIFY(cat->isVisible());
        QCOMPARE(categoriaPonte, std::int16_t(2));

        // The catalogue: the first tile in focus; the arrows move, Space and
        // Return choose; Tab reaches "Avanti".
        QWidget* primo = fuoco();
        QVERIFY(primo && cat->isAncestorOf(primo));
        QCOMPARE(primo->geometry(), cat->rettangoloSlot(0));
        premi(Qt::Key_F1);
        premi(Qt::Key_Right);
        QCOMPARE(fuoco()->geometry(), cat->rettangoloSlot(1));
        premi(Qt::Key_Down);
        QCOMPARE(fuoco()->geometry(), cat->rettangoloSlot(7));
        premi(Qt::Key_Down); // the third row holds no picture of the corner
        QCOMPARE(fuoco()->geometry(), cat->rettangoloSlot(7));
        premi(Qt::Key_Space);
        QCOMPARE(variantePonte, std::int16_t(8));
        premi(Qt::Key_Up);
        premi(Qt::Key_Left);
        QCOMPARE(fuoco()->geometry(), cat->rettangoloSlot(0));
        premi(Qt::Key_Return);
        QCOMPARE(variantePonte, std::int16_t(1));
        QCOMPARE(cat->rettangoloEvidenziato().center(), cat->rettangoloSlot(0).center());
        QVERIFY(tabFino(cat->cmdCalc()));
        QVERIFY(incorniciato(cat->cmdCalc()));
        premi(Qt::Key_Return);

        // The input form of C1: a material picked in the grid by the arrows
        // goes into the first layer with "Inserisci materiale".
        frmC* dati = angolo::formDati();
        QVERIFY(dati->isVisible());
        QCOMPARE(w->lblCalcolo()->text(), QString("C1"));
        QVERIFY(dati->isAncestorOf(fuoco()));
        premi(Qt::Key_F1);
        QTableWidget* tabella = dati->sfoglia->grdMat()->table();
        QVERIFY(tabFino(tabella));
        QVERIFY(incorniciato(tabella));
        premi(Qt::Key_Down);
        premi(Qt::Key_Down);
        QCOMPARE(dati->sfoglia->grdMat()->row(), 2);
        QVERIFY(dati->sfoglia->indScelto() > 0);
        const QString materiale = dati->sfoglia->matScelto().descr;
        QVERIFY(tabFino(dati->strati[0].cmdMat));
        premi(Qt::Key_Return);
        QCOMPARE(dati->strati[0].txtMat->text(), materiale);

        // "Calcola" by Tab and Return: the results of C1.
        QVERIFY(tabFino(dati->cmdCalc));
        QVERIFY(incorniciato(dati->cmdCalc));
        premi(Qt::Key_Return);
        QVERIFY(p.avvisi.isEmpty());
        frmCris* ris = angolo::formRisultati();
        QVERIFY(ris->isVisible());
        QVERIFY(ris->mostrato());
        QCOMPARE(ris->mostrato()->variante(), 1);
        QVERIFY(!ris->lblPsiI->text().isEmpty());
        QVERIFY(ris->isAncestorOf(fuoco()));
        QCOMPARE(fuoco(), ris->txtUR); // the first control in reading order
        premi(Qt::Key_F1);

        // "Visualizza relazione" by Tab and Space: the report of the calculation.
        QVERIFY(tabFino(ris->cmdRel));
        premi(Qt::Key_Space);
        const QList<frmHTMReport*> rapporti = w->findChildren<frmHTMReport*>();
        QCOMPARE(rapporti.size(), 1);
        QVERIFY(rapporti[0]->isVisible());
        QVERIFY(rapporti[0]->isAncestorOf(fuoco()));
        QVERIFY(p.avvisi.isEmpty());

        // F1 opened the document of the form in front each time.
        QCOMPARE(guide, QStringList({"dati_generali.pdf", "tipi_di_ponte.pdf",
                                     "definizione_ponte.pdf", "risultati.pdf"}));
    }

    // "Modifica dati" by keyboard brings back the control left in focus;
    // the menus open with Alt and their mnemonic, Escape closes them.
    void backToTheInputAndTheMenus() {
        frmMainVeltrane* w = p.finestra();
        QVERIFY(w);
        w->mostraForm(angolo::formRisultati());
        frmCris* ris = angolo::formRisultati();
        frmC* dati = angolo::formDati();
        QVERIFY(tabFino(ris->cmdDati));
        premi(Qt::Key_Return);
        QVERIFY(dati->isVisible());
        QCOMPARE(fuoco(), dati->cmdCalc);

        premi(Qt::Key_F, Qt::AltModifier);
        auto* file = w->menuBar()->findChild<QMenu*>("mnuFile");
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        premi(Qt::Key_Escape); // the menu bar gives the keys back to the form
        QCOMPARE(fuoco(), dati->cmdCalc);
        premi(Qt::Key_H, Qt::AltModifier);
        auto* help = w->menuBar()->findChild<QMenu*>("mnuManuale");
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
        premi(Qt::Key_Escape);
        QCOMPARE(fuoco(), dati->cmdCalc);

        // Shift+Tab before the form's first control reaches the navigation
        // strip; its category name opens the catalogue, and Tab past the
        // catalogue's last control comes back to the strip.
        QVERIFY(tabFino(dati->sfoglia->cboCat()));
        premi(Qt::Key_Backtab);
        QCOMPARE(fuoco(), w->lblCalcolo());
        QVERIFY(incorniciato(w->lblCalcolo()));
        premi(Qt::Key_Backtab);
        QCOMPARE(fuoco(), w->lblPonti());
        premi(Qt::Key_Return);
        frmCatPonti* cat = sceltaPonte::catalogo();
        QVERIFY(cat->isVisible() && !dati->isVisible());
        QCOMPARE(fuoco(), cat->cmdCalc()); // where the catalogue was left
        premi(Qt::Key_Tab);                // past its last control: the strip again
        QCOMPARE(fuoco(), w->lblCat());

        // "Nuovo" by its mnemonic: the site form, on the hotspot left in focus.
        premi(Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_N);
        QTRY_VERIFY(!file->isVisible());
        QVERIFY(w->formPonti()->isVisible());
        QTRY_COMPARE(fuoco(), qobject_cast<Casa*>(w->formPonti()->casa())->imgPonte(2));
    }
};

QTEST_MAIN(TestTastiera)
#include "test_tastiera.moc"
