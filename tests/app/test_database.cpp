// Opening the two databases and reading the provinces.
#include "core/clsclima.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "core/province.h"
#include "fixture.h"
#include "qtstampa.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace modVeltrane;

// Each test gets an empty temporary folder. TearDown closes the program's connections, so a
// failure in one test leaves nothing open for the next.
class Database : public ::testing::Test {
protected:
    void TearDown() override { chiudiDatabase(); }
    QString percorso(const QString& nome) const { return QDir(dir.path()).filePath(nome); }
    // A file of that name that holds no database.
    void scriviNonDatabase(const QString& nome) {
        QFile f(percorso(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' carry no SQLite header, so opening the file must fail.
        f.write(QByteArray(4096, 'x'));
    }
    QTemporaryDir dir;
};

TEST_F(Database, missingReferenceDatabaseIsNamedAndNothingStaysOpen) {
    QString errore;
    EXPECT_FALSE(apriDatabase(dir.path(), &errore));
    EXPECT_TRUE(errore.contains("VL.db")) << errore.toStdString();
    EXPECT_FALSE(cnDati.isOpen());
    EXPECT_FALSE(cnUtente.isOpen());
    EXPECT_FALSE(QFile::exists(percorso("VL.db"))); // not created by opening
}

TEST_F(Database, fileThatIsNotADatabase) {
    scriviNonDatabase("VL.db");
    QString errore;
    EXPECT_FALSE(apriDatabase(dir.path(), &errore));
    EXPECT_TRUE(errore.contains("VL.db") && errore.contains("non è un database"))
        << errore.toStdString();
    EXPECT_FALSE(cnDati.isOpen());
}

TEST_F(Database, userDatabaseThatIsNotADatabase) {
    ASSERT_TRUE(creaDatiProva(dir.path()));
    // A valid reference database with an unreadable user database. Failing on the second file must
    // also leave the first closed.
    scriviNonDatabase("VLu.db");
    QString errore;
    EXPECT_FALSE(apriDatabase(dir.path(), &errore));
    EXPECT_TRUE(errore.contains("VLu.db")) << errore.toStdString();
    EXPECT_FALSE(cnDati.isOpen());
    EXPECT_FALSE(cnUtente.isOpen());
}

TEST_F(Database, referenceDatabaseWithoutItsTables) {
    // VL.db is a database but holds neither prov nor materiali, and the message must name the
    // missing table.
    ASSERT_TRUE(eseguiSu(percorso("VL.db"), {"CREATE TABLE altro (x INTEGER)"}));
    QString errore;
    EXPECT_FALSE(apriDatabase(dir.path(), &errore));
    EXPECT_TRUE(errore.contains("prov")) << errore.toStdString();
}

TEST_F(Database, referenceTableWithoutRows) {
    // Each table is emptied in turn from a fresh VL.db. The file is removed at the end of each
    // round, because creaDatiProva's CREATE TABLE would fail on tables that already exist.
    for (const char* tabella : {"prov", "materiali"}) {
        ASSERT_TRUE(creaDatiProva(dir.path()));
        ASSERT_TRUE(eseguiSu(percorso("VL.db"), {QString("DELETE FROM %1").arg(tabella)}));
        QString errore;
        EXPECT_FALSE(apriDatabase(dir.path(), &errore));
        EXPECT_TRUE(errore.contains("VL.db") &&
                    errore.contains(QString("la tabella %1 è vuota").arg(tabella)))
            << errore.toStdString();
        EXPECT_FALSE(cnDati.isOpen());
        EXPECT_FALSE(cnUtente.isOpen());
        ASSERT_TRUE(QFile::remove(percorso("VL.db")));
    }
}

// What SQLite answers is told in Italian, naming the file; its own words are
// the details.
TEST_F(Database, driverFailureIsToldInItalianWithTheDriversWordsAsDetails) {
    // Each case prepares the folder. errore must hold an Italian reason naming the file, and the
    // driver's words must appear only in dettagli.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        const char* file;
        const char* motivo;
        const char* driver;
    } casi[] = {
        {"reference database is a folder", [&] { ASSERT_TRUE(QDir(dir.path()).mkdir("VL.db")); },
         "VL.db", "errore di lettura o scrittura sul disco", "disk I/O error"},
        {"user database is a folder",
         [&] {
             ASSERT_TRUE(creaDatiProva(dir.path()));
             ASSERT_TRUE(QDir(dir.path()).mkdir("VLu.db"));
         },
         "VLu.db", "il file non si può aprire", "unable to open database file"},
        {"reference database cut short",
         [&] {
             ASSERT_TRUE(creaDatiProva(dir.path()));
             QFile f(percorso("VL.db"));
             // Cut to 1500 bytes, the file keeps its start but loses the rest, which the case
             // expects SQLite to report as malformed.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(1500));
         },
         "VL.db", "il file è danneggiato", "database disk image is malformed"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The folder is emptied and made again before each case, so no case sees the files the
        // previous one left.
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        c.prepara();
        QString errore, dettagli;
        EXPECT_FALSE(apriDatabase(dir.path(), &errore, &dettagli));
        EXPECT_TRUE(errore.startsWith("Impossibile aprire il database") &&
                    errore.contains(c.file) && errore.contains(c.motivo))
            << errore.toStdString();
        EXPECT_FALSE(errore.contains(c.driver)) << errore.toStdString();
        EXPECT_TRUE(dettagli.contains(c.driver)) << dettagli.toStdString();
        EXPECT_FALSE(cnDati.isOpen());
    }
}

TEST(MotivoErrore, byResultCodeWhateverTheDriversLanguage) {
    const struct {
        const char* codice;
        const char* motivo;
        const char* archivio; // the same failure told of the archive
    } casi[] = {{"10", "errore di lettura o scrittura sul disco",
                 "errore di lettura o scrittura sul disco"},
                {"266", "errore di lettura o scrittura sul disco", // extended I/O codes
                 "errore di lettura o scrittura sul disco"},
                {"778", "errore di lettura o scrittura sul disco",
                 "errore di lettura o scrittura sul disco"},
                {"5", "il file è in uso da un altro programma",
                 "l'archivio è in uso da un altro programma"},
                {"517", "il file è in uso da un altro programma",
                 "l'archivio è in uso da un altro programma"},
                {"13", "il disco è pieno", "il disco è pieno"},
                {"11", "il file è danneggiato", "l'archivio è danneggiato"},
                {"26", "il file è danneggiato o non è un database",
                 "l'archivio è danneggiato o non è un database"},
                {"8", "il file è in sola lettura", "l'archivio è in sola lettura"},
                {"1544", "la cartella è in sola lettura", "la cartella è in sola lettura"},
                {"1032", "il file è stato eliminato o spostato mentre il programma lo usava",
                 "l'archivio è stato eliminato o spostato mentre il programma lo usava"},
                {"1", "errore del database", "errore del database"},
                {"", "errore del database", "errore del database"}};
    for (const auto& c : casi) {
        // Only the native error code picks the reason, and the driver's text plays no part. 266
        // and 778 read like 10, and 517 like 5. 1544 and 1032 have reasons of their own, and an
        // unknown or empty code gives the generic reason.
        const QSqlError e("testo del driver", "", QSqlError::ConnectionError, QString(c.codice));
        EXPECT_EQ(motivoErrore(e), QString::fromUtf8(c.motivo)) << c.codice;
        // A second argument replaces "il file" as the subject, here with "l'archivio". Reasons
        // about the disk, the folder or the database itself stay as they are.
        EXPECT_EQ(motivoErrore(e, "l'archivio"), QString::fromUtf8(c.archivio)) << c.codice;
    }
}

TEST_F(Database, provincesThatCannotBeReadNameTheFile) {
    // A database without a prov table. Reading the list and loading a province both fail; the
    // error names the file and the details keep SQLite's text.
    ASSERT_TRUE(eseguiSu(percorso("altro.db"), {"CREATE TABLE altro (x INTEGER)"}));
    auto db = QSqlDatabase::addDatabase("QSQLITE", "senzaProvince");
    db.setDatabaseName(percorso("altro.db"));
    ASSERT_TRUE(db.open());
    QString errore, dettagli;
    EXPECT_TRUE(elencoProvince(db, &errore, &dettagli).isEmpty());
    EXPECT_TRUE(errore.contains("altro.db")) << errore.toStdString();
    EXPECT_TRUE(dettagli.contains("no such table")) << dettagli.toStdString();

    clsClima clima;
    errore.clear();
    dettagli.clear();
    EXPECT_EQ(caricaProvincia(db, "Milano", clima, &errore, &dettagli),
              EsitoProvincia::ErroreDatabase);
    EXPECT_TRUE(errore.contains("Milano") && errore.contains("altro.db")) << errore.toStdString();
    EXPECT_TRUE(dettagli.contains("no such table")) << dettagli.toStdString();
    db.close();
    // The handle is dropped before removeDatabase, so no copy of it keeps the connection in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("senzaProvince");
}

TEST_F(Database, lockedUserDatabase) {
    ASSERT_TRUE(creaDatiProva(dir.path()));
    // A second connection holds an exclusive lock on VLu.db, standing for another program. Opening
    // must then report the file as in use.
    auto altro = QSqlDatabase::addDatabase("QSQLITE", "altroProgramma");
    altro.setDatabaseName(percorso("VLu.db"));
    ASSERT_TRUE(altro.open());
    QSqlQuery q(altro);
    ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
    QString errore;
    EXPECT_FALSE(apriDatabase(dir.path(), &errore));
    EXPECT_TRUE(errore.contains("VLu.db") && errore.contains("in uso da un altro programma"))
        << errore.toStdString();
    // The lock is released and every handle dropped before removeDatabase, which expects no query
    // or copy left on the connection.
    q.exec("ROLLBACK");
    q = QSqlQuery();
    altro.close();
    altro = QSqlDatabase();
    QSqlDatabase::removeDatabase("altroProgramma");
}

// Opening with only VL.db present creates VLu.db with the ponti and mat tables and the columns
// listed below.
TEST_F(Database, userDatabaseIsCreatedWithItsTables) {
    ASSERT_TRUE(creaDatiProva(dir.path()));
    QString errore;
    ASSERT_TRUE(apriDatabase(dir.path(), &errore)) << errore.toStdString();
    EXPECT_TRUE(QFile::exists(percorso("VLu.db")));
    const QStringList ponti{"ID", "descr", "IDprov", "indCat", "indPon",
                            "UR", "alt",   "Lpar",   "Lsol",   "Ta"};
    const QSqlRecord rp = cnUtente.record("ponti");
    for (const QString& c : ponti)
        EXPECT_TRUE(rp.contains(c)) << c.toStdString();
    const QSqlRecord rm = cnUtente.record("mat");
    for (const char* c : {"ID", "nr", "mat", "lambda", "spess"})
        EXPECT_TRUE(rm.contains(c)) << c;

    // A saved row survives closing and opening again.
    QSqlQuery q(cnUtente);
    q.prepare("INSERT INTO ponti (ID, descr) VALUES (?, ?)");
    q.addBindValue(1);
    q.addBindValue("Angolo dell'ingresso");
    ASSERT_TRUE(q.exec());
    // The query is reset before chiudiDatabase, so nothing holds the connection while it closes.
    q = QSqlQuery();
    chiudiDatabase();
    ASSERT_TRUE(apriDatabase(dir.path(), &errore));
    QSqlQuery r(cnUtente);
    ASSERT_TRUE(r.exec("SELECT descr, Lpar FROM ponti WHERE ID = 1") && r.next());
    EXPECT_EQ(r.value(0).toString(), QString("Angolo dell'ingresso"));
    EXPECT_EQ(r.value(1).toDouble(), 0.0); // unwritten columns read as 0
}

// Rows are stored in the fixture's order and read back sorted by name.
TEST_F(Database, provincesInAlphabeticalOrder) {
    ASSERT_TRUE(creaDatiProva(dir.path()));
    ASSERT_TRUE(apriDatabase(dir.path(), nullptr));
    EXPECT_EQ(elencoProvince(cnDati),
              QStringList({"L'Aquila", "Milano", "Palermo", "Zona franca"}));
}

TEST_F(Database, provinceChoice) {
    ASSERT_TRUE(creaDatiProva(dir.path()));
    ASSERT_TRUE(apriDatabase(dir.path(), nullptr));
    clsClima clima;
    QString messaggio;
    // Loading sets Tmin, Tprog and the degree days, and the zone follows from the degree days:
    // 2514 gives E and 751 gives B.
    ASSERT_EQ(caricaProvincia(cnDati, "L'Aquila", clima, &messaggio), EsitoProvincia::Caricata);
    EXPECT_DOUBLE_EQ(clima.Tmin, 2.9);
    EXPECT_DOUBLE_EQ(clima.Tprog, -5);
    EXPECT_EQ(clima.GG(), 2514);
    EXPECT_EQ(clima.zona(), QString("E"));

    ASSERT_EQ(caricaProvincia(cnDati, "Palermo", clima, &messaggio), EsitoProvincia::Caricata);
    EXPECT_EQ(clima.zona(), QString("B"));
    EXPECT_DOUBLE_EQ(clima.Tmin, 11.2);
}

TEST_F(Database, provinceThatCannotBeLoadedLeavesTheClimateAsItWas) {
    ASSERT_TRUE(creaDatiProva(dir.path()));
    ASSERT_TRUE(apriDatabase(dir.path(), nullptr));
    clsClima clima;
    ASSERT_EQ(caricaProvincia(cnDati, "Milano", clima, nullptr), EsitoProvincia::Caricata);
    // After Milano has loaded, three failures must leave it in place: an unknown name; a name with
    // SQL quotes, which finds no row rather than matching Milano; and Zona franca, whose degree
    // days do not fit.
    const struct {
        const char* nome;
        EsitoProvincia esito;
    } casi[] = {{"Atlantide", EsitoProvincia::NonTrovata},
                {"Milano' OR '1'='1", EsitoProvincia::NonTrovata},
                {"Zona franca", EsitoProvincia::DatiNonValidi}};
    for (const auto& c : casi) {
        QString messaggio;
        EXPECT_EQ(caricaProvincia(cnDati, c.nome, clima, &messaggio), c.esito) << c.nome;
        EXPECT_TRUE(messaggio.contains(QString::fromUtf8(c.nome))) << messaggio.toStdString();
        EXPECT_EQ(clima.GG(), 2404);
        EXPECT_DOUBLE_EQ(clima.Tmin, 4.0);
        EXPECT_EQ(clima.zona(), QString("E"));
    }
}

int main(int argc, char** argv) {
    // Qt's SQL drivers need an application object before any connection is made. GoogleTest then
    // runs every test in this file.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
