// The material catalogue browser against a small fixture catalogue.
#include "app/avvisi.h"
#include "app/griglia.h"
#include "app/sfogliamateriali.h"
#include "core/modveltrane.h"
#include "fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// A default QVariant is null, so the PLA row stores no conductivity;
// missingRecordOrEmptyCellChangesNoLayer relies on it for the incomplete-data warning.
const QVariant nulla; // an empty cell

// Two generic concretes only (not four), and generic insulations in an order
// that differs from their names, so that order and lookup rules show.
const QList<RigaMateriale> catalogo{
    {"CLG", 1, "Cls generico leggero", 0.35, 0.0, 0.0},
    {"CLG", 2, "Cls generico armato", 2.3, 0.0, 0.0},
    {"CLS", 1, "Calcestruzzo di ghiaia", 1.9, 0.0, 0.0},
    {"CLS", 2, "Calcestruzzo cellulare", 0.22, 0.0, 0.0},
    {"ISG", 1, "Polistirene espanso", 0.04, 0.0, 0.0},
    {"ISG", 2, "Lana di roccia", 0.038, 0.1, 0.0},
    {"ISG", 3, "Fibra di legno", 0.045, 0.0, 0.0},
    {"ISO", 1, "Vetro cellulare", 0.05, 0.0, 0.0},
    {"ISO", 2, "Aerogel", 0.015, 0.0, 0.0},
    {"SOL", 1, "Solaio 16+4", 0.8, 0.2, 0.25},
    {"SOL", 2, "Solaio 20+4", 0.9, 0.24, 0.3},
    {"SOL", 3, "Solaio 12+4", 0.7, 0.16, 0.2},
    {"INA", 1, "Intercapedine 5 cm", 0.28, 0.05, 0.18},
    {"MUR", 1, "Blocco 25", 0.5, 0.25, 0.5},
    {"PLA", 1, "Plastica senza dati", nulla, 0.0, 0.0},
    {"ROC", 1, "Granito", 2.8, 0.0, 0.0},
};

// Maps a category code to its index in codiciCat, or -1 if the code is absent; the bound of 12
// matches the twelve codes set in initTestCase.
int posizione(const char* codice) {
    for (int i = 0; i < 12; ++i)
        if (modVeltrane::codiciCat[static_cast<std::size_t>(i)] == codice) return i;
    return -1;
}

} // namespace

// Each slot gets a fresh fixture database and browser with two layers wired. Layer 0 takes the
// catalogue thickness; layer 1 was set up with a false fourth field and keeps its own.
class TestSfogliaMateriali : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsInsulationWithGenericRowsFirst();
    void listingOrderAndHeaders_data();
    void listingOrderAndHeaders();
    void pickUsesTheRowsOwnCategory_data();
    void pickUsesTheRowsOwnCategory();
    void pickHighlightsAndSortClearsIt();
    void insertFillsLayerAndRunsLeggiDati();
    void insertRespectsLayersWithoutCatalogueThickness();
    void missingRecordOrEmptyCellChangesNoLayer();
    void emptyCategoryAndOneRowList();
    void unreadableCatalogueNamesTheFile();
    void everyRowOfTheReferenceCatalogueCanBePicked();
    void namesTakeTheSpareWidth();

private:
    // Clicks the point the grid reports for cell (r, c), where row 0 is the header; if QVERIFY
    // fails it returns only from this helper, though the failure is still recorded.
    void click(int r, int c) {
        auto [w, p] = browser->grdMat()->clickTarget(r, c);
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
    }
    // Row 0 is the header, so only data rows are collected.
    QStringList colonna(int c) const {
        QStringList out;
        for (int r = 1; r < browser->grdMat()->rows(); ++r)
            out << browser->grdMat()->textMatrix(r, c);
        return out;
    }

    std::unique_ptr<DatabaseProva> db;
    std::unique_ptr<SfogliaMateriali> browser;
    // Each group of three edits holds the name, conductivity and thickness boxes of one layer: the
    // plain names belong to layer 0, the P names to layer 1.
    QLineEdit txtMat, txtLambda, txtSpess, txtMatP, txtLambdaP, txtSpessP;
    QPushButton cmdMat, cmdMatP;
    QStringList messaggi;
    // Counts calls to the setLeggiDati callback; the tests expect one per successful insert and
    // none when an insert is refused.
    int letture = 0;
};

void TestSfogliaMateriali::initTestCase() {
    // The C locale makes numbers show with a point ("0.04"), so the expected strings do not depend
    // on the system locale.
    QLocale::setDefault(QLocale::c());
    // ISG and CLG are absent from this list but present in the fixture;
    // listsInsulationWithGenericRowsFirst shows the ISG rows inside the ISO listing, ahead of
    // ISO's own.
    modVeltrane::codiciCat = {"CLS", "IMP", "INA", "INT", "ISO", "LEG",
                              "MET", "MUR", "PLA", "ROC", "SOL", "VAR"};
    modVeltrane::impostaGestoreAvvisi(
        [this](const QString& t, modVeltrane::TipoAvviso) { messaggi << t; });
}

void TestSfogliaMateriali::init() {
    // A new fixture for each slot, so the DROP TABLE and DELETE done by some slots never reach the
    // next one.
    db = std::make_unique<DatabaseProva>(catalogo);
    browser = std::make_unique<SfogliaMateriali>();
    browser->setDatabase(db->db);
    // A fixed 900-pixel width is the starting point that namesTakeTheSpareWidth widens from and
    // returns to.
    browser->resize(900, 500);
    browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(browser.get()));
    for (QLineEdit* e : {&txtMat, &txtLambda, &txtSpess, &txtMatP, &txtLambdaP, &txtSpessP})
        e->clear();
    // 0.3 is a thickness that no catalogue row holds, so a test can tell whether an insert wrote
    // the box.
    txtSpess.setText("0.3");
    txtSpessP.setText("0.3");
    browser->collegaStrato(0, &cmdMat, {&txtMat, &txtLambda, &txtSpess});
    // The false fourth field marks layer 1 as one whose thickness a pick leaves alone, as
    // insertRespectsLayersWithoutCatalogueThickness checks.
    browser->collegaStrato(1, &cmdMatP, {&txtMatP, &txtLambdaP, &txtSpessP, false});
    letture = 0;
    browser->setLeggiDati([this] { ++letture; });
    messaggi.clear();
    browser->selezionaCategoria(SfogliaMateriali::posizioneIsolanti);
}

void TestSfogliaMateriali::cleanup() {
    browser.reset();
    db.reset();
}

void TestSfogliaMateriali::listsInsulationWithGenericRowsFirst() {
    QCOMPARE(browser->cboCat()->currentText(), QString("ISO - Isolanti"));
    QCOMPARE(browser->cboCat()->count(), 12);
    QCOMPARE(browser->codCat(), QString("ISO"));
    QCOMPARE(browser->grdMat()->textMatrix(0, 1), QString("Materiale"));
    QCOMPARE(browser->grdMat()->textMatrix(0, 2), QString("Conduttività [W/m K]"));
    // The three generic ISG rows come first (ind 1 to 3), then ISO 1 and 2, each group in ind
    // order.
    QCOMPARE(colonna(0), QStringList({"1", "2", "3", "1", "2"}));
    // The list shows values as stored ("0.038"), while an insert writes the conductivity with four
    // decimals ("0.0380").
    QCOMPARE(colonna(2), QStringList({"0.04", "0.038", "0.045", "0.05", "0.015"}));
    QVERIFY(messaggi.isEmpty());
}

void TestSfogliaMateriali::listingOrderAndHeaders_data() {
    QTest::addColumn<QString>("codice");
    QTest::addColumn<int>("colonnaIntestazione"); // -1: no header click
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<QStringList>("nomi");
    // Sorting by name reorders rows only inside each group: the generic insulations still precede
    // the ISO ones.
    QTest::newRow("ISO by name: generic group stays first")
        << "ISO" << 1 << "Conduttività [W/m K]"
        << QStringList{"Fibra di legno", "Lana di roccia", "Polistirene espanso", "Aerogel",
                       "Vetro cellulare"};
    QTest::newRow("ISO by conductivity")
        << "ISO" << 2 << "Conduttività [W/m K]"
        << QStringList{"Lana di roccia", "Polistirene espanso", "Fibra di legno", "Aerogel",
                       "Vetro cellulare"};
    QTest::newRow("CLS: generic concrete first")
        << "CLS" << -1 << "Conduttività [W/m K]"
        << QStringList{"Cls generico leggero", "Cls generico armato", "Calcestruzzo di ghiaia",
                       "Calcestruzzo cellulare"};
    // For SOL, column 2 holds the resistance: 0.2 for "Solaio 12+4" ranks it first, while in ind
    // order "Solaio 16+4" (0.25) leads.
    QTest::newRow("SOL by resistance") << "SOL" << 2 << "Resistenza [m²K/W]"
                                       << QStringList{"Solaio 12+4", "Solaio 16+4", "Solaio 20+4"};
    QTest::newRow("SOL by ind") << "SOL" << -1 << "Resistenza [m²K/W]"
                                << QStringList{"Solaio 16+4", "Solaio 20+4", "Solaio 12+4"};
    QTest::newRow("INA shows resistance")
        << "INA" << -1 << "Resistenza [m²K/W]" << QStringList{"Intercapedine 5 cm"};
    QTest::newRow("MUR shows resistance")
        << "MUR" << -1 << "Resistenza [m²K/W]" << QStringList{"Blocco 25"};
    QTest::newRow("ROC shows conductivity")
        << "ROC" << -1 << "Conduttività [W/m K]" << QStringList{"Granito"};
}

void TestSfogliaMateriali::listingOrderAndHeaders() {
    QFETCH(QString, codice);
    QFETCH(int, colonnaIntestazione);
    QFETCH(QString, intestazione);
    QFETCH(QStringList, nomi);
    browser->selezionaCategoria(posizione(codice.toLatin1()));
    if (colonnaIntestazione >= 0) click(0, colonnaIntestazione);
    QCOMPARE(browser->grdMat()->textMatrix(0, 2), intestazione);
    QCOMPARE(colonna(1), nomi);
    // The first value of column 2 tells the two SOL sortings apart: 0.2 when sorted by resistance,
    // 0.25 in ind order.
    if (codice == "SOL")
        QCOMPARE(colonna(2).first(), QString(colonnaIntestazione == 2 ? "0.2" : "0.25"));
    // ordine reports the sorted column, and 0 (ind order) when no header was clicked.
    QCOMPARE(browser->ordine(), qMax(colonnaIntestazione, 0));
}

void TestSfogliaMateriali::pickUsesTheRowsOwnCategory_data() {
    QTest::addColumn<QString>("codice");
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<double>("lambda");
    // Row 3 of the CLS list is a CLS material: the catalogue has two generic concretes.
    QTest::newRow("CLS row 2 is generic") << "CLS" << 2 << "Cls generico armato" << 2.3;
    QTest::newRow("CLS row 3 is CLS 1") << "CLS" << 3 << "Calcestruzzo di ghiaia" << 1.9;
    QTest::newRow("ISO row 4 is ISO 1") << "ISO" << 4 << "Vetro cellulare" << 0.05;
    // Thickness 0.2 over resistance 0.25 gives 0.8, the conductivity expected for the pick.
    QTest::newRow("SOL: conductivity from resistance") << "SOL" << 1 << "Solaio 16+4" << 0.8;
}

void TestSfogliaMateriali::pickUsesTheRowsOwnCategory() {
    QFETCH(QString, codice);
    QFETCH(int, riga);
    QFETCH(QString, nome);
    QFETCH(double, lambda);
    browser->selezionaCategoria(posizione(codice.toLatin1()));
    click(0, 1); // sort by name: positions no longer match ind
    click(riga, 1);
    click(0, 0); // back to ind order
    // After the re-sort, a second column of the same grid position must pick whichever row now
    // sits there; indScelto must equal that row's ind in column 0.
    click(riga, 2);
    QCOMPARE(browser->matScelto().descr, nome);
    QCOMPARE(browser->matScelto().lambda(), lambda);
    QCOMPARE(browser->indScelto(), browser->grdMat()->textMatrix(riga, 0).toInt());
}

void TestSfogliaMateriali::pickHighlightsAndSortClearsIt() {
    const QColor evid = browser->palette().color(QPalette::Highlight);
    click(2, 0); // the fixed column selects the row: a pick
    QCOMPARE(browser->indScelto(), 2);
    QCOMPARE(browser->grdMat()->cellBackColor(2, 1), evid);
    QCOMPARE(browser->grdMat()->cellBackColor(2, 2), evid);
    QVERIFY(browser->grdMat()->cellBackColor(1, 1) != evid);
    click(3, 1); // another pick moves the highlight
    QVERIFY(browser->grdMat()->cellBackColor(2, 1) != evid);
    QCOMPARE(browser->grdMat()->cellBackColor(3, 1), evid);
    click(0, 2); // a sort clears the pick
    QCOMPARE(browser->indScelto(), 0);
    for (int r = 1; r < browser->grdMat()->rows(); ++r)
        QVERIFY(browser->grdMat()->cellBackColor(r, 1) != evid);
    // With no pick, an insert warns, writes no box and does not call the leggiDati callback.
    cmdMat.click();
    QCOMPARE(messaggi, QStringList{"Selezionare il materiale"});
    QVERIFY(txtMat.text().isEmpty());
    QCOMPARE(txtSpess.text(), QString("0.3"));
    QCOMPARE(letture, 0);
}

void TestSfogliaMateriali::insertFillsLayerAndRunsLeggiDati() {
    browser->selezionaCategoria(posizione("MUR"));
    click(1, 1); // r 0.5, spessore 0.25
    cmdMat.click();
    QCOMPARE(txtMat.text(), QString("Blocco 25"));
    // The conductivity is written with four decimals; the thickness is written as stored.
    QCOMPARE(txtLambda.text(), QString("0.5000"));
    QCOMPARE(txtSpess.text(), QString("0.25"));
    QCOMPARE(letture, 1);
    // The pick stays: the same material goes into a second layer too.
    cmdMatP.click();
    QCOMPARE(txtMatP.text(), QString("Blocco 25"));
    QCOMPARE(letture, 2);
    // A material without a default thickness leaves the thickness box alone.
    browser->selezionaCategoria(posizione("ROC"));
    click(1, 1);
    cmdMat.click();
    QCOMPARE(txtLambda.text(), QString("2.8000"));
    // Granito's thickness is 0.0, which counts as having no default, so the 0.25 left by "Blocco
    // 25" stays.
    QCOMPARE(txtSpess.text(), QString("0.25"));
    QVERIFY(messaggi.isEmpty());
}

void TestSfogliaMateriali::insertRespectsLayersWithoutCatalogueThickness() {
    // With one pick, layer 1 keeps its 0.3 while layer 0 takes the catalogue's 0.1.
    click(2, 1); // Lana di roccia, 0.1 m
    cmdMatP.click();
    QCOMPARE(txtMatP.text(), QString("Lana di roccia"));
    QCOMPARE(txtLambdaP.text(), QString("0.0380"));
    QCOMPARE(txtSpessP.text(), QString("0.3"));
    cmdMat.click();
    QCOMPARE(txtSpess.text(), QString("0.1"));
}

void TestSfogliaMateriali::unreadableCatalogueNamesTheFile() {
    click(1, 1);
    // After the table is dropped, a pick and a category change must each give exactly one message
    // naming VL.db and the SQLite detail, and no pick remains afterwards.
    db->esegui("DROP TABLE materiali");
    for (const auto& azione :
         {std::function<void()>([this] { click(2, 1); }),
          std::function<void()>([this] { browser->selezionaCategoria(posizione("ROC")); })}) {
        messaggi.clear();
        azione();
        QCOMPARE(messaggi.size(), 1);
        const QString& m = messaggi[0];
        QVERIFY2(m.startsWith("Impossibile leggere il catalogo dei materiali.") &&
                     m.contains("VL.db") && m.contains("\nDettagli: no such table"),
                 qPrintable(m));
    }
    QCOMPARE(browser->indScelto(), 0);
}

void TestSfogliaMateriali::missingRecordOrEmptyCellChangesNoLayer() {
    click(1, 1);
    cmdMat.click();
    const QString prima = txtLambda.text();
    // The listing was filled before the delete, so row 5 still shows ISO 2 (Aerogel); picking it
    // reports the record missing, clears the pick, and the next insert leaves the layer as it was.
    db->esegui("DELETE FROM materiali WHERE cat = 'ISO' AND ind = 2");
    click(5, 1);
    QCOMPARE(messaggi, QStringList{"Materiale non trovato nel catalogo."});
    QCOMPARE(browser->indScelto(), 0);
    cmdMat.click();
    QCOMPARE(txtLambda.text(), prima);
    QCOMPARE(txtMat.text(), QString("Polistirene espanso"));

    messaggi.clear();
    browser->selezionaCategoria(posizione("PLA"));
    // The null conductivity shows as an empty cell; picking the row warns, makes no pick and sets
    // no highlight.
    QCOMPARE(colonna(2), QStringList{QString()});
    click(1, 1);
    QCOMPARE(messaggi, QStringList{"Dati del materiale incompleti nel catalogo."});
    QCOMPARE(browser->indScelto(), 0);
    QVERIFY(browser->grdMat()->cellBackColor(1, 1) !=
            browser->palette().color(QPalette::Highlight));
}

void TestSfogliaMateriali::emptyCategoryAndOneRowList() {
    browser->selezionaCategoria(posizione("VAR"));
    // VAR has no rows in the fixture, so the grid holds only its header and header clicks neither
    // sort anything nor pick.
    QCOMPARE(browser->grdMat()->rows(), 1);
    click(0, 1);
    click(0, 0);
    QCOMPARE(browser->indScelto(), 0);
    QVERIFY(messaggi.isEmpty());
    // With one row a header click selects that row only, which is a pick.
    browser->selezionaCategoria(posizione("ROC"));
    click(0, 2);
    QCOMPARE(browser->indScelto(), 1);
    QCOMPARE(browser->matScelto().descr, QString("Granito"));
}

// The reference database that the build ships: every listed row picks its own
// material and the listing holds every row of the table.
// Wider than its minimum, the grid shows no empty band: the names take it.
void TestSfogliaMateriali::namesTakeTheSpareWidth() {
    QTableWidget* t = browser->grdMat()->table();
    for (int larghezza : {900, 1300}) {
        browser->resize(larghezza, 500);
        QCoreApplication::processEvents();
        // At both widths the column widths plus the vertical header equal the viewport plus that
        // header, so the columns fill the viewport exactly.
        const int colonne = t->verticalHeader()->width() + t->horizontalHeader()->length();
        QCOMPARE(colonne, t->viewport()->width() + t->verticalHeader()->width());
        QVERIFY(t->columnWidth(0) > t->columnWidth(1)); // the names, not the values, grow
    }
    // The name column's width at 1300 pixels, which must shrink when the browser returns to 900.
    const int stretta = t->columnWidth(0);
    browser->resize(900, 500);
    QCoreApplication::processEvents();
    QVERIFY(t->columnWidth(0) < stretta);
}

void TestSfogliaMateriali::everyRowOfTheReferenceCatalogueCanBePicked() {
    // A separately named, read-only connection leaves the fixture connection untouched while the
    // shipped database is browsed.
    auto rif = QSqlDatabase::addDatabase("QSQLITE", "riferimento");
    rif.setDatabaseName(QStringLiteral(VELTRANE_BIN_DIR "/VL.db"));
    rif.setConnectOptions("QSQLITE_OPEN_READONLY");
    QVERIFY(rif.open());
    browser->setDatabase(rif);
    int righe = 0;
    // Every row in each of the twelve categories is clicked; each must pick its own name and ind
    // and have a positive conductivity.
    for (int pos = 0; pos < 12; ++pos) {
        browser->selezionaCategoria(pos);
        for (int r = 1; r < browser->grdMat()->rows(); ++r) {
            click(r, 1);
            QCOMPARE(browser->matScelto().descr, browser->grdMat()->textMatrix(r, 1));
            QCOMPARE(browser->indScelto(), browser->grdMat()->textMatrix(r, 0).toInt());
            QVERIFY(browser->matScelto().lambda() > 0);
            ++righe;
        }
    }
    QSqlQuery conta(rif);
    QVERIFY(conta.exec("SELECT COUNT(*) FROM materiali") && conta.next());
    // The listed rows add up to the table's row count, so every catalogue row appears in some
    // category listing.
    QCOMPARE(righe, conta.value(0).toInt());
    QVERIFY(messaggi.isEmpty());
    browser->setDatabase(db->db);
    rif.close();
    // The handle is released before removeDatabase, which otherwise warns that the connection is
    // still in use.
    rif = QSqlDatabase();
    QSqlDatabase::removeDatabase("riferimento");
}

QTEST_MAIN(TestSfogliaMateriali)
#include "test_sfogliamateriali.moc"
