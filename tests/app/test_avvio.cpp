// Start screen, main window navigation and the province choice, on a small
// reference database in a temporary folder.
#include "app/avvisi.h"
#include "app/casa.h"
#include "app/frmmainveltrane.h"
#include "app/frmponti.h"
#include "app/frmsplashveltrane.h"
#include "app/griglia.h"
#include "app/guida.h"
#include "archive/frmapri.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "fixture.h"
#include "tests/ponteprova.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace modVeltrane;

// The slots drive the program's own widgets and globals, such as the single main window, the
// cnDati and cnUtente connections, clima and the bridge choice. init and cleanup therefore reset
// them around every slot, and messages go to a list instead of a box.
class TestAvvio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void declineEndsWithoutOpeningDatabases();
    void acceptShowsMainWindowAndSiteForm();
    void acceptWithMissingDatabaseEndsWithMessage();
    void databaseFailureIsToldInItalianWithDetails();
    void navigationStates();
    void calculationGuard();
    void archiveAndHelpEntries();
    void provinceChoice();
    void provinceThatCannotBeLoaded();
    void houseSlot();

private:
    bool avvia();
    void chiudi();
    // Every message the program gave, in order, caught by the handler set in initTestCase.
    QStringList messaggi;
    // Paths handed to the help handler that archiveAndHelpEntries installs.
    QStringList guideAperte;
    // A fresh folder for each slot, holding VL.db and whatever the program writes there.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestAvvio::initTestCase() {
    // The Italian locale makes numbers read with a comma, as in "2,9" and "0,37" below.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Several slots close the main window, and that must not end the test application.
    QApplication::setQuitOnLastWindowClosed(false);
    caricaTabelle();
    // From here on no message box opens. Each text is appended to messaggi, so a slot can count
    // and read the messages.
    impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { messaggi << t; });
}

void TestAvvio::init() {
    messaggi.clear();
    guideAperte.clear();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(creaDatiProva(dir->path()));
    // The program looks for its databases and its help folder in this folder.
    impostaCartellaProgramma(dir->path());
    // The choice globals go back to their starting values, because navigationStates and
    // calculationGuard change them.
    categoriaPonte = 0;
    variantePonte = 0;
    // A slot that left a calculation running would otherwise block closing in the next slot.
    calcoloInCorso = false;
}

void TestAvvio::cleanup() {
    chiudi();
    ponteCorrente.reset();
}

bool TestAvvio::avvia() {
    // carica returns false when the databases cannot be opened. The window is waited for only when
    // it was made.
    if (!frmMainVeltrane::carica()) return false;
    return QTest::qWaitForWindowExposed(frmMainVeltrane::istanza());
}

void TestAvvio::chiudi() {
    // Cleared first because, as calculationGuard shows, a close during a calculation is refused.
    calcoloInCorso = false;
    if (auto* w = frmMainVeltrane::istanza()) w->close();
    // Carries out pending deleteLater calls now, so the main window is gone and istanza() reads
    // null before the next slot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAvvio::declineEndsWithoutOpeningDatabases() {
    QPointer<frmSplashVeltrane> splash = new frmSplashVeltrane;
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    // Button 1 declines and button 0 accepts.
    QTest::mouseClick(splash->cmdAccetto(1), Qt::LeftButton);
    // The splash removes itself with deleteLater. Without this flush the QPointer would still hold
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(splash.isNull());
    QVERIFY(!frmMainVeltrane::istanza());
    QVERIFY(!cnDati.isOpen());
    // Declining must not even create the user database.
    QVERIFY(!QFile::exists(QDir(dir->path()).filePath("VLu.db")));
}

void TestAvvio::acceptShowsMainWindowAndSiteForm() {
    QPointer<frmSplashVeltrane> splash = new frmSplashVeltrane;
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QTest::mouseClick(splash->cmdAccetto(0), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(splash.isNull());
    auto* w = frmMainVeltrane::istanza();
    QVERIFY(w && w->isVisible());
    QVERIFY(cnDati.isOpen() && cnUtente.isOpen());
    QVERIFY(clima);
    QVERIFY(w->formPonti()->isVisible());
    QCOMPARE(w->windowTitle(), QString("VELTRANE - [Ponti termici]"));
    // Right after start: only "Categorie", "Salva" off, no progress strip.
    QVERIFY(w->lblCat()->isVisible());
    QCOMPARE(w->lblCat()->text(), QString("Categorie"));
    QVERIFY(!w->lblFreccia(0)->isVisible() && !w->lblPonti()->isVisible());
    QVERIFY(!w->lblFreccia(1)->isVisible() && !w->lblCalcolo()->isVisible());
    QVERIFY(!w->salvaAbilitato());
    QVERIFY(!w->picBarra()->isVisible());

    // Closing the main window releases the databases and the climate.
    w->close();
    // Flushes the window's deferred deletion before the checks on what it released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmMainVeltrane::istanza());
    QVERIFY(!cnDati.isOpen() && !cnUtente.isOpen());
    QVERIFY(!clima);
}

void TestAvvio::acceptWithMissingDatabaseEndsWithMessage() {
    // Without the reference database the program ends with one message naming the file and no
    // connection left open.
    QFile::remove(QDir(dir->path()).filePath("VL.db"));
    QPointer<frmSplashVeltrane> splash = new frmSplashVeltrane;
    splash->show();
    QTest::mouseClick(splash->cmdAccetto(0), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(splash.isNull());
    QVERIFY(!frmMainVeltrane::istanza());
    QCOMPARE(messaggi.size(), 1);
    QVERIFY(messaggi[0].contains("VL.db"));
    QVERIFY(!cnDati.isOpen() && !cnUtente.isOpen());
}

void TestAvvio::databaseFailureIsToldInItalianWithDetails() {
    // A reference database without provinces, and one SQLite cannot read.
    const QString file = QDir(dir->path()).filePath("VL.db");
    // The file is still a database but prov is empty, so opening fails on the content rather than
    // in SQLite.
    QVERIFY(eseguiSu(file, {"DELETE FROM prov"}));
    QVERIFY(!frmMainVeltrane::carica());
    QCOMPARE(messaggi.size(), 1);
    QVERIFY2(messaggi[0].contains("VL.db") && messaggi[0].contains("la tabella prov è vuota") &&
                 messaggi[0].contains("Il programma verrà chiuso."),
             qPrintable(messaggi[0]));

    messaggi.clear();
    // A folder named VL.db makes SQLite itself fail. The first line of the message must carry the
    // Italian reason, and the driver's own words may appear only on the last line, after
    // "Dettagli: ".
    QVERIFY(QFile::remove(file) && QDir().mkdir(file));
    QVERIFY(!frmMainVeltrane::carica());
    QVERIFY(!frmMainVeltrane::istanza());
    QCOMPARE(messaggi.size(), 1);
    const QStringList righe = messaggi[0].split('\n');
    QVERIFY2(righe[0].contains("VL.db") &&
                 righe[0].contains("errore di lettura o scrittura sul disco"),
             qPrintable(messaggi[0]));
    QVERIFY2(!righe[0].contains("disk I/O"), qPrintable(messaggi[0]));
    QVERIFY2(righe.last().startsWith("Dettagli: disk I/O error"), qPrintable(messaggi[0]));
}

void TestAvvio::navigationStates() {
    QVERIFY(avvia());
    auto* w = frmMainVeltrane::istanza();
    auto* catalogo = new QWidget;
    catalogo->setWindowTitle("Catalogo");
    auto* input = new QWidget;
    auto* relazione = new QWidget;
    // Plain widgets stand for the catalogue, for the input form registered under category index 2
    // (the category set below) and for an extra report form.
    w->registraCatalogo(catalogo);
    w->registraFormInput(2, input);
    w->aggiungiForm(relazione, true);
    // Rebuilds the navigation strip as the user reads it: only the visible labels, with " > "
    // wherever an arrow shows.
    auto strip = [w] {
        QString s = w->lblCat()->text();
        if (w->lblFreccia(0)->isVisible()) s += " > ";
        if (w->lblPonti()->isVisible()) s += w->lblPonti()->text();
        if (w->lblFreccia(1)->isVisible()) s += " > ";
        if (w->lblCalcolo()->isVisible()) s += w->lblCalcolo()->text();
        return s;
    };

    // A category chosen on the house picture, then "Avanti".
    categoriaPonte = 2;
    w->mostraCategoria("Angoli");
    QCOMPARE(strip(), QString("Categorie > Angoli"));
    variantePonte = 3;
    ponteCorrente = ponteProva(2, 3);
    w->abilitaSalva(true);
    w->mostraCalcolo("C3");
    QCOMPARE(strip(), QString("Categorie > Angoli > C3"));
    // Every form is hidden and the report alone is shown again, so the clicks below start from a
    // known set of visible forms.
    w->nascondiForms();
    w->mostraForm(relazione, false);

    // The letter and variant: the input form; the report stays.
    QTest::mouseClick(w->lblCalcolo(), Qt::LeftButton);
    QVERIFY(input->isVisible() && relazione->isVisible());
    QVERIFY(!w->formPonti()->isVisible());
    QCOMPARE(strip(), QString("Categorie > Angoli > C3"));
    QVERIFY(w->salvaAbilitato());

    // The category name: the catalogue in front; the report stays, "Salva" too.
    QTest::mouseClick(w->lblPonti(), Qt::LeftButton);
    QVERIFY(catalogo->isVisible());
    QVERIFY(!input->isVisible() && relazione->isVisible());
    QCOMPARE(strip(), QString("Categorie > Angoli"));
    QVERIFY(w->salvaAbilitato());
    QCOMPARE(w->windowTitle(), QString("VELTRANE - [Catalogo]"));

    // "Categorie": the site form, strip reset, "Salva" off.
    w->mostraCalcolo("C3");
    QTest::mouseClick(w->lblCat(), Qt::LeftButton);
    QVERIFY(w->formPonti()->isVisible() && !catalogo->isVisible());
    QCOMPARE(strip(), QString("Categorie"));
    QVERIFY(!w->salvaAbilitato());

    // "Nuovo" does the same.
    w->abilitaSalva(true);
    w->mostraCalcolo("C3");
    // The menu action is found by object name. If it were renamed, findChild would return null
    // here.
    w->findChild<QAction*>("mnuNuovo")->trigger();
    QCOMPARE(strip(), QString("Categorie"));
    QVERIFY(!w->salvaAbilitato());
    QCOMPARE(categoriaPonte, 2); // the choice itself is kept
}

void TestAvvio::calculationGuard() {
    QVERIFY(avvia());
    auto* w = frmMainVeltrane::istanza();
    auto* input = new QWidget;
    w->registraFormInput(2, input);
    categoriaPonte = 2;
    w->mostraCalcolo("C1");
    w->mostraForm(input);

    // While a calculation runs, calcoloInCorso is set and the progress strip shows. The bar takes
    // the value given to it, 40 here.
    w->iniziaCalcolo();
    QVERIFY(calcoloInCorso);
    QVERIFY(w->picBarra()->isVisible());
    w->impostaProgresso(40);
    QCOMPARE(w->proBar()->value(), 40);
    QCOMPARE(w->lblTime()->text(), QString("0"));

    // Four ways of leaving the calculation are tried: the category label, Nuovo, Apri and closing
    // the window. Each is refused with one message, the first naming "Annulla", and the window,
    // its input form and the connection all stay.
    QTest::mouseClick(w->lblCat(), Qt::LeftButton);
    w->findChild<QAction*>("mnuNuovo")->trigger();
    w->findChild<QAction*>("mnuApri")->trigger();
    w->close();
    QCOMPARE(messaggi.size(), 4);
    QVERIFY(messaggi[0].contains("Annulla"));
    QVERIFY(input->isVisible());
    QVERIFY(w->lblCalcolo()->isVisible());
    QCOMPARE(frmMainVeltrane::istanza(), w);
    QVERIFY(cnDati.isOpen());

    // fineCalcolo lifts the guard, so the same click now reaches the site form.
    w->fineCalcolo();
    QVERIFY(!calcoloInCorso);
    QVERIFY(w->picBarra()->isVisible()); // stays once shown
    QTest::mouseClick(w->lblCat(), Qt::LeftButton);
    QVERIFY(w->formPonti()->isVisible());
}

void TestAvvio::archiveAndHelpEntries() {
    QVERIFY(avvia());
    auto* w = frmMainVeltrane::istanza();
    // "Apri" shows the open dialog over the main window.
    const int prima = messaggi.size();
    // With no calculation running, Apri opens frmApri as a modal child of the main window and
    // gives no message.
    w->findChild<QAction*>("mnuApri")->trigger();
    auto* apri = w->findChild<frmApri*>();
    QVERIFY(apri && apri->isVisible() && apri->isModal());
    QCOMPARE(messaggi.size(), prima);
    apri->cmdAnnulla->click();
    QVERIFY(!apri->isVisible());

    // No bridge on the strip: nothing to save.
    w->abilitaSalva(true);
    ponteCorrente.reset();
    w->findChild<QAction*>("mnuSalva")->trigger();
    QCOMPARE(messaggi.last(), QString("Selezionare il tipo di ponte termico"));

    // The bridge on the strip is saved, whatever the catalogue shows since.
    int salvati = 0;
    // impostaAzioneSalva replaces what Salva does, so the counter shows that the action was
    // reached once a bridge was set.
    w->impostaAzioneSalva([&salvati] { ++salvati; });
    ponteCorrente = ponteProva(2, 4);
    // The variant changes after the bridge was set, standing for a catalogue that has moved on
    // since.
    variantePonte = 0;
    w->findChild<QAction*>("mnuSalva")->trigger();
    QCOMPARE(salvati, 1);
    ponteCorrente.reset();

    // Help: a missing document is named; a present one goes to the help window.
    messaggi.clear();
    // The handler records the path instead of opening a viewer. It is cleared before the checks,
    // so later slots open nothing.
    impostaGestoreGuida(
        [this](const QString& percorso, const QString&) { guideAperte << percorso; });
    // Help for the categories is looked up as dati_generali.pdf. No help folder exists yet, so one
    // message names the file.
    w->findChild<QAction*>("mnuCat")->trigger();
    QCOMPARE(messaggi.size(), 1);
    QVERIFY(messaggi[0].contains("dati_generali.pdf"));
    QDir(dir->path()).mkdir("help");
    QFile pdf(QDir(dir->path()).filePath("help/risultati.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    // Only the file's presence matters here, and a PDF header line is enough content.
    pdf.write("%PDF-1.4\n");
    pdf.close();
    w->findChild<QAction*>("mnuRis")->trigger();
    impostaGestoreGuida(nullptr);
    // Still one message: the present file went to the handler under its full path.
    QCOMPARE(messaggi.size(), 1);
    QCOMPARE(guideAperte, QStringList{pdf.fileName()});
}

void TestAvvio::provinceChoice() {
    QVERIFY(avvia());
    frmPonti* f = frmMainVeltrane::istanza()->formPonti();
    // The fixture's four provinces are listed with none chosen, so the zone and limit cells start
    // empty. Only the grid's header row and first column hold fixed text.
    QCOMPARE(f->cboProv()->count(), 4);
    QCOMPARE(f->cboProv()->currentIndex(), -1);
    QVERIFY(f->lblZona()->text().isEmpty());
    QVERIFY(f->grdUlim()->textMatrix(1, 1).isEmpty());
    QCOMPARE(f->grdUlim()->textMatrix(0, 1), QString("dal 2008"));
    QCOMPARE(f->grdUlim()->textMatrix(3, 0), QString("Pavimenti"));

    // Expected texts use the Italian decimal comma. limiti lists the six limit cells row by row,
    // with row 1 + k/2 and column 1 + k%2. For example, k = 3 gives row 2, column 2.
    const struct {
        const char* nome;
        const char *tmin, *tprog, *gg, *zona;
        const char* limiti[6];
    } casi[] = {
        {"Milano", "4", "-5", "2404", "E", {"0,37", "0,34", "0,32", "0,3", "0,38", "0,33"}},
        {"L'Aquila", "2,9", "-5", "2514", "E", {"0,37", "0,34", "0,32", "0,3", "0,38", "0,33"}},
        {"Palermo", "11,2", "5", "751", "B", {"0,54", "0,48", "0,42", "0,38", "0,55", "0,49"}},
    };
    for (const auto& c : casi) {
        f->cboProv()->setCurrentIndex(f->cboProv()->findText(QString::fromUtf8(c.nome)));
        QCOMPARE(f->lblTmin()->text(), QString(c.tmin));
        QCOMPARE(f->lblTprog()->text(), QString(c.tprog));
        QCOMPARE(f->lblGG()->text(), QString(c.gg));
        QCOMPARE(f->lblZona()->text(), QString(c.zona));
        for (int k = 0; k < 6; ++k)
            QCOMPARE(f->grdUlim()->textMatrix(1 + k / 2, 1 + k % 2), QString(c.limiti[k]));
        QCOMPARE(clima->zona(), QString(c.zona));
    }
    QVERIFY(messaggi.isEmpty());
}

void TestAvvio::provinceThatCannotBeLoaded() {
    QVERIFY(avvia());
    frmPonti* f = frmMainVeltrane::istanza()->formPonti();
    QComboBox* cbo = f->cboProv();
    // Milano is loaded first, so a failed choice can be seen leaving its values in place.
    cbo->setCurrentIndex(cbo->findText("Milano"));

    // Degrees days that do not fit, and a row gone since the list was read.
    QVERIFY(
        eseguiSu(QDir(dir->path()).filePath("VL.db"), {"DELETE FROM prov WHERE prov = 'Palermo'"}));
    // For each failure: one message naming the province, the climate still at 2404 degree days,
    // and the combo box and the label set back to Milano.
    for (const char* nome : {"Zona franca", "Palermo"}) {
        messaggi.clear();
        cbo->setCurrentIndex(cbo->findText(nome));
        QCOMPARE(messaggi.size(), 1);
        QVERIFY(messaggi[0].contains(nome));
        QCOMPARE(clima->GG(), 2404);
        QCOMPARE(cbo->currentText(), QString("Milano"));
        QCOMPARE(f->lblGG()->text(), QString("2404"));
    }
}

void TestAvvio::houseSlot() {
    QVERIFY(avvia());
    frmPonti* f = frmMainVeltrane::istanza()->formPonti();
    // The form starts with a Casa. impostaCasa can put any widget in that place, where it becomes
    // a visible descendant of the form.
    QVERIFY(qobject_cast<Casa*>(f->casa())); // the house picture is in its place
    auto* casa = new QWidget;
    casa->setFixedSize(504, 276);
    f->impostaCasa(casa);
    QCOMPARE(f->casa(), casa);
    QVERIFY(f->isAncestorOf(casa));
    QVERIFY(casa->isVisible());
}

// QTEST_MAIN creates the application object and runs the private slots in order, calling init and
// cleanup around each one.
QTEST_MAIN(TestAvvio)
#include "test_avvio.moc"
