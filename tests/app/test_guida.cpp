// The Help menu and the program's own window for the help documents, on the
// four PDFs the build renders.
#include "app/avvisi.h"
#include "app/frmmainveltrane.h"
#include "app/guida.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPdfView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace modVeltrane;

namespace {

// A Help menu entry: the QAction's object name, the entry's text passed to the help handler, and
// the PDF it opens.
struct Voce {
    const char* azione;
    const char* testo;
    const char* file;
};
// eachEntryOpensItsDocument builds its expected list in this order, so the order here is the order
// of the calls it checks.
constexpr Voce voci[] = {{"mnuCat", "Dati generali", "dati_generali.pdf"},
                         {"mnuPon", "Tipi di ponte", "tipi_di_ponte.pdf"},
                         {"mnuMat", "Definizione ponte", "definizione_ponte.pdf"},
                         {"mnuRis", "Risultati", "risultati.pdf"}};

// The PDFs rendered by the build, under VELTRANE_BIN_DIR/help; init copies them into the temporary
// program folder.
QString documentoCostruito(const char* file) {
    return QDir(QStringLiteral(VELTRANE_BIN_DIR "/help")).filePath(QString::fromLatin1(file));
}

} // namespace

class TestGuida : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachEntryOpensItsDocument();
    void viewerLoadsEveryDocument_data();
    void viewerLoadsEveryDocument();
    void menuOpensOneWindowPerDocument();
    void missingOrUnreadableDocumentIsNamed();

private:
    // Where the program is expected to find a help document once its folder is the temporary one;
    // menuOpensOneWindowPerDocument compares a window's path to this.
    QString guida(const char* file) const {
        return QDir(dir->path()).filePath(QStringLiteral("help/") + file);
    }
    // Finds the menu action by object name under the main window and triggers it; a missing action
    // fails and returns from this helper only.
    void scegli(const char* azione) {
        auto* a = frmMainVeltrane::istanza()->findChild<QAction*>(azione);
        QVERIFY(a);
        a->trigger();
    }
    // The help windows are found as children of the main window, so closing that window in cleanup
    // takes them with it.
    QList<FinestraGuida*> finestre() const {
        return frmMainVeltrane::istanza()->findChildren<FinestraGuida*>();
    }

    QStringList messaggi;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestGuida::initTestCase() {
    // Closing the main window or a help window must not end the application before the next test.
    QApplication::setQuitOnLastWindowClosed(false);
    caricaTabelle();
    impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { messaggi << t; });
}

void TestGuida::init() {
    messaggi.clear();
    // With no help handler the menu opens the program's own FinestraGuida;
    // eachEntryOpensItsDocument sets one and then expects no window.
    impostaGestoreGuida(nullptr);
    // A fresh folder for each test, so the removed and overwritten PDFs of
    // missingOrUnreadableDocumentIsNamed do not reach the other tests.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(creaDatiProva(dir->path()));
    QVERIFY(QDir(dir->path()).mkdir("help"));
    for (const Voce& v : voci)
        QVERIFY(QFile::copy(documentoCostruito(v.file), guida(v.file)));
    // The program folder is set before carica, so the main window reads its data and help from the
    // temporary copy.
    impostaCartellaProgramma(dir->path());
    QVERIFY(frmMainVeltrane::carica());
    QVERIFY(QTest::qWaitForWindowExposed(frmMainVeltrane::istanza()));
}

void TestGuida::cleanup() {
    impostaGestoreGuida(nullptr);
    if (auto* w = frmMainVeltrane::istanza()) w->close();
    // Widgets scheduled for deletion are destroyed now, so the next init's main window and help
    // windows start from none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestGuida::eachEntryOpensItsDocument() {
    QStringList aperti;
    impostaGestoreGuida([&aperti](const QString& percorso, const QString& voce) {
        aperti << voce + " = " + percorso;
    });
    QStringList attesi;
    for (const Voce& v : voci) {
        scegli(v.azione);
        attesi << QString::fromUtf8(v.testo) + " = " + guida(v.file);
    }
    QCOMPARE(aperti, attesi);
    QVERIFY(messaggi.isEmpty());
    QVERIFY(finestre().isEmpty());
}

void TestGuida::viewerLoadsEveryDocument_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("voce");
    for (const Voce& v : voci)
        QTest::newRow(v.file) << documentoCostruito(v.file) << QString::fromUtf8(v.testo);
}

void TestGuida::viewerLoadsEveryDocument() {
    QFETCH(QString, file);
    QFETCH(QString, voce);
    FinestraGuida f;
    // The window lives on the stack; deleting itself on close would destroy a stack object.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    QString errore;
    QVERIFY2(f.carica(file, voce, &errore), qPrintable(errore));
    QVERIFY(f.pagine() > 0);
    QVERIFY(f.windowTitle().endsWith(" - Guida di VELTRANE"));
    f.resize(800, 700);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));

    // Every page in one column, fitted to the width, from the first page.
    QCOMPARE(f.vista()->pageMode(), QPdfView::PageMode::MultiPage);
    QCOMPARE(f.vista()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    QCOMPARE(f.pagina(), 0);
    const int ultima = f.pagine() - 1;
    f.paginaSuccessiva();
    // The min and max keep the check right for a one-page document, where next and previous both
    // stay on page 0.
    QCOMPARE(f.pagina(), std::min(1, ultima));
    f.vaiAPagina(ultima);
    QCOMPARE(f.pagina(), ultima);
    f.paginaPrecedente();
    QCOMPARE(f.pagina(), std::max(0, ultima - 1));

    // Zooming keeps the page in view; fit to width comes back.
    const int pagina = f.pagina();
    // Zooming in leaves the fitting modes for Custom, and each zoom change must keep the same page
    // in view.
    f.ingrandisci();
    QCOMPARE(f.vista()->zoomMode(), QPdfView::ZoomMode::Custom);
    QCOMPARE(f.pagina(), pagina);
    f.paginaIntera();
    QCOMPARE(f.vista()->zoomMode(), QPdfView::ZoomMode::FitInView);
    QCOMPARE(f.pagina(), pagina);
    f.adattaLarghezza();
    QCOMPARE(f.vista()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    QCOMPARE(f.pagina(), pagina);
}

void TestGuida::menuOpensOneWindowPerDocument() {
    scegli("mnuRis");
    QCOMPARE(finestre().size(), 1);
    FinestraGuida* f = finestre().front();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(f->isWindow());
    QCOMPARE(f->percorso(), guida("risultati.pdf"));
    QVERIFY(f->pagine() > 0);
    // Asked again, the same window comes forward; another document has its own.
    scegli("mnuRis");
    QCOMPARE(finestre().size(), 1);
    scegli("mnuCat");
    QCOMPARE(finestre().size(), 2);
    QVERIFY(messaggi.isEmpty());
    // Escape closes the window in front, the last one asked for.
    QPointer<FinestraGuida> ultima;
    for (FinestraGuida* f : finestre())
        if (f->percorso() == guida("dati_generali.pdf")) ultima = f;
    QVERIFY(QTest::qWaitForWindowActive(ultima));
    ultima->vista()->setFocus();
    // Focus arrives through window events, so the comparison is retried until it holds.
    QTRY_COMPARE(QApplication::focusWidget(), ultima->vista());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(ultima.isNull());
    QCOMPARE(finestre().size(), 1);
}

void TestGuida::missingOrUnreadableDocumentIsNamed() {
    // A removed document gives exactly one warning that names the file as not found.
    QVERIFY(QFile::remove(guida("tipi_di_ponte.pdf")));
    scegli("mnuPon");
    QCOMPARE(messaggi.size(), 1);
    QVERIFY2(messaggi[0].contains("tipi_di_ponte.pdf") &&
                 messaggi[0].contains("non è stato trovato"),
             qPrintable(messaggi[0]));

    messaggi.clear();
    // A file that starts with a PDF header but holds no document gives its own warning, different
    // from the missing one.
    QFile rotto(guida("risultati.pdf"));
    QVERIFY(rotto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rotto.write("%PDF-1.4\nnon un documento\n");
    rotto.close();
    scegli("mnuRis");
    QCOMPARE(messaggi.size(), 1);
    QVERIFY2(messaggi[0].contains("risultati.pdf") &&
                 messaggi[0].contains("non è un documento PDF valido"),
             qPrintable(messaggi[0]));
    // Neither failure leaves a help window open.
    QVERIFY(finestre().isEmpty());
    // The program goes on: the other documents still open.
    scegli("mnuMat");
    QCOMPARE(finestre().size(), 1);
    // Opening another document adds no warning: the count stays at the one from the unreadable
    // file.
    QCOMPARE(messaggi.size(), 1);
}

QTEST_MAIN(TestGuida)
#include "test_guida.moc"
