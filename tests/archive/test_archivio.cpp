// The archive's reads and writes on a user database of its own, without forms.

#include "archive/archivio.h"
#include "archivioprova.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "tests/app/fixture.h"
#include "tests/app/qtstampa.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlError>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace archivio;

class Archivio : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("archivio"));
        db.setDatabaseName(QDir(dir.path()).filePath(QStringLiteral("VLu.db")));
        ASSERT_TRUE(db.open());
        QString errore;
        ASSERT_TRUE(modVeltrane::creaSchemaUtente(db, &errore)) << errore.toStdString();
    }
    void TearDown() override {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("archivio"));
    }
    int salvaNuovo(PonteSalvato p) {
        QString errore;
        EXPECT_TRUE(salva(db, p, &errore)) << errore.toStdString();
        return p.ID;
    }
    void esegui(const QString& sql) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    int righeMat(int id) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT count(*) FROM mat WHERE ID = ?"));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    QTemporaryDir dir;
    QSqlDatabase db;
};

TEST(ArchivioId, firstFreeNumber) {
    const struct {
        std::vector<int> id;
        int libero;
    } casi[] = {{{1, 2, 4}, 3}, {{}, 1}, {{1, 2, 3, 4, 5}, 6}, {{2, 3}, 1}, {{-1, 0, 1, 3}, 2}};
    for (const auto& c : casi)
        EXPECT_EQ(primoIdLibero(c.id), c.libero);
}

TEST(ArchivioNumeri, boxTextsComeBackAsTheyWere) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(numero(QStringLiteral("57")), Numero(57));
    EXPECT_EQ(numero(QStringLiteral("0,04")), Numero(0.04));
    EXPECT_EQ(numero(QStringLiteral("  ")), Numero());
    EXPECT_EQ(testo(Numero()), QString());
    EXPECT_EQ(testo(Numero(0.04)), QString("0,04"));
    EXPECT_EQ(testo(Numero(57)), QString("57"));
}

TEST_F(Archivio, newBridgesTakeTheFirstFreeIdAndComeBackWhole) {
    EXPECT_EQ(salvaNuovo(angoloProva("a")), 1);
    EXPECT_EQ(salvaNuovo(angoloProva("b")), 2);
    EXPECT_EQ(salvaNuovo(angoloProva("c")), 3);
    ASSERT_TRUE(elimina(db, 2, nullptr));
    PonteSalvato p = angoloProva("Angolo dell'edificio", 5);
    p.UR.reset(); // a blank humidity box
    p.strati[1].mat = QStringLiteral("Isolante \"EPS\"; DROP TABLE mat");
    EXPECT_EQ(salvaNuovo(p), 2);

    PonteSalvato letto;
    QString errore;
    ASSERT_EQ(leggi(db, 2, &letto, &errore), Lettura::Letto) << errore.toStdString();
    EXPECT_EQ(letto.descr, QString("Angolo dell'edificio"));
    EXPECT_EQ(letto.prov, QString("Milano"));
    EXPECT_EQ(letto.IDprov, 2);
    EXPECT_EQ(letto.indCat, 2);
    EXPECT_EQ(letto.indPon, 5);
    EXPECT_FALSE(letto.UR);
    EXPECT_EQ(letto.Lpar, Numero(3.5));
    EXPECT_EQ(letto.strati, p.strati);
    EXPECT_EQ(leggi(db, 9, &letto, &errore), Lettura::NonTrovato);
}

TEST_F(Archivio, descriptionFoundTrimmedAndInAnyCase) {
    salvaNuovo(angoloProva("  Angolo dell'edificio "));
    salvaNuovo(angoloProva("Città"));
    const struct {
        const char* cercata;
        int id;
    } casi[] = {{"Angolo dell'edificio", 1}, {" ANGOLO DELL'EDIFICIO  ", 1}, {"CITTÀ", 2},
                {"Angolo dell edificio", 0}, {"' OR '1'='1", 0}};
    for (const auto& c : casi)
        EXPECT_EQ(cerca(db, QString::fromUtf8(c.cercata), nullptr), std::optional<int>(c.id))
            << c.cercata;
    PonteSalvato letto;
    ASSERT_EQ(leggi(db, 1, &letto, nullptr), Lettura::Letto);
    EXPECT_EQ(letto.descr, QString("Angolo dell'edificio"));
}

TEST_F(Archivio, overwriteKeepsTheIdAndLeavesExactlyTheNewLayers) {
    PonteSalvato tetto = angoloProva("Sopra", 1, 5);
    tetto.indCat = 0;
    tetto.extra[colonna::alt] = 0.3;
    tetto.extra[colonna::Lsol] = 4;
    salvaNuovo(angoloProva("Prima"));
    const int id = salvaNuovo(tetto);
    ASSERT_EQ(righeMat(id), 5);

    PonteSalvato angolo = angoloProva("sopra", 3, 3);
    angolo.ID = id;
    angolo.strati[0].mat = QStringLiteral("Nuovo");
    QString errore;
    ASSERT_TRUE(salva(db, angolo, &errore)) << errore.toStdString();
    EXPECT_EQ(angolo.ID, id);
    PonteSalvato letto;
    ASSERT_EQ(leggi(db, id, &letto, nullptr), Lettura::Letto);
    EXPECT_EQ(letto.descr, QString("Sopra")); // the row keeps its description
    EXPECT_EQ(letto.indCat, 2);
    EXPECT_EQ(letto.indPon, 3);
    EXPECT_EQ(letto.strati, angolo.strati);
    // Columns the corner does not keep stay as the roof left them.
    EXPECT_EQ(letto.extra[colonna::alt], Numero(0.3));
    EXPECT_EQ(letto.extra[colonna::Lsol], Numero(4));
    EXPECT_EQ(righeMat(id), 3);
    EXPECT_EQ(righeMat(1), 3);
}

TEST_F(Archivio, deleteTakesTheLayerRowsAlong) {
    salvaNuovo(angoloProva("a"));
    salvaNuovo(angoloProva("b"));
    QString errore;
    ASSERT_TRUE(elimina(db, 1, &errore)) << errore.toStdString();
    EXPECT_EQ(righeMat(1), 0);
    EXPECT_EQ(righeMat(2), 3);
    EXPECT_FALSE(elimina(db, 1, &errore));
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    // The next new bridge takes ID 1 with its own layers only.
    salvaNuovo(angoloProva("c", 1, 2));
    EXPECT_EQ(righeMat(1), 2);
}

TEST_F(Archivio, failingWriteLeavesTheFileAsItWas) {
    salvaNuovo(angoloProva("a"));
    salvaNuovo(angoloProva("b"));
    const QStringList prima = righeUtente(db);
    esegui("CREATE TRIGGER guasto BEFORE INSERT ON mat BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    esegui("CREATE TRIGGER guasto2 BEFORE DELETE ON mat WHEN old.ID = 2 BEGIN "
           "SELECT RAISE(ABORT, 'disco pieno'); END");

    PonteSalvato nuovo = angoloProva("c");
    QString errore;
    EXPECT_FALSE(salva(db, nuovo, &errore));
    EXPECT_TRUE(errore.contains("disco pieno")) << errore.toStdString();
    EXPECT_EQ(nuovo.ID, 0);
    PonteSalvato sovra = angoloProva("a", 4, 1);
    sovra.ID = 1;
    EXPECT_FALSE(salva(db, sovra, &errore));
    EXPECT_EQ(sovra.ID, 1);
    EXPECT_FALSE(elimina(db, 2, &errore));
    EXPECT_TRUE(errore.contains("disco pieno")) << errore.toStdString();
    EXPECT_EQ(righeUtente(db), prima);
    // Nothing is left open: the next write goes through.
    esegui("DROP TRIGGER guasto");
    EXPECT_EQ(salvaNuovo(angoloProva("c")), 3);
}

TEST_F(Archivio, listSortedWithoutRegardToCaseAndFilteredByCategory) {
    PonteSalvato tetto = angoloProva("balcone nord");
    tetto.indCat = 1;
    salvaNuovo(angoloProva("Zeta"));
    salvaNuovo(tetto);
    salvaNuovo(angoloProva("angolo 10"));
    salvaNuovo(angoloProva("Angolo 9"));
    const auto descrizioni = [this](int k) {
        QStringList d;
        for (const Voce& v : elenco(db, k, nullptr).value_or(std::vector<Voce>{}))
            d << QString::number(v.ID) + ' ' + v.descr;
        return d;
    };
    EXPECT_EQ(descrizioni(-1), QStringList({"4 Angolo 9", "3 angolo 10", "2 balcone nord", "1 Zeta"}));
    EXPECT_EQ(descrizioni(2), QStringList({"4 Angolo 9", "3 angolo 10", "1 Zeta"}));
    EXPECT_EQ(descrizioni(1), QStringList({"2 balcone nord"}));
    EXPECT_TRUE(descrizioni(0).isEmpty());
}

TEST_F(Archivio, rowsTheProgramCannotTakeAreRefused) {
    salvaNuovo(angoloProva("a"));
    salvaNuovo(angoloProva("b"));
    salvaNuovo(angoloProva("c"));
    esegui("UPDATE ponti SET UR = 'molta' WHERE ID = 1");
    esegui("UPDATE mat SET spess = 'sottile' WHERE ID = 2 AND nr = 2");
    esegui("UPDATE ponti SET indCat = NULL WHERE ID = 3");
    for (int id : {1, 2, 3}) {
        PonteSalvato letto;
        QString errore;
        EXPECT_EQ(leggi(db, id, &letto, &errore), Lettura::Errore) << id;
        EXPECT_TRUE(errore.contains(QString::number(id))) << errore.toStdString();
        EXPECT_EQ(letto.ID, 0);
    }
}

TEST(ArchivioVecchio, olderUserDatabaseGainsTheAddedColumns) {
    QTemporaryDir dir;
    ASSERT_TRUE(creaDatiProva(dir.path()));
    // As an earlier version wrote it: no province name, no window reveals.
    ASSERT_TRUE(eseguiSu(
        QDir(dir.path()).filePath("VLu.db"),
        {"CREATE TABLE ponti (ID INTEGER PRIMARY KEY, descr TEXT, IDprov INTEGER, indCat INTEGER, "
         "indPon INTEGER, UR REAL, alt REAL, Lpar REAL, Lsol REAL, Ta REAL)",
         "CREATE TABLE mat (ID INTEGER, nr INTEGER, mat TEXT, lambda REAL, spess REAL)",
         "INSERT INTO ponti VALUES (4, 'Vecchio angolo', 2, 2, 3, 60, 0, 2, 0, 0)",
         "INSERT INTO mat VALUES (4, 1, 'Mattoni', 0.8, 0.2)"}));
    QString errore;
    ASSERT_TRUE(modVeltrane::apriDatabase(dir.path(), &errore)) << errore.toStdString();
    const QSqlRecord r = modVeltrane::cnUtente.record("ponti");
    for (const char* c : {"prov", "mazzL", "mazzSi", "mazzSe"})
        EXPECT_TRUE(r.contains(c)) << c;
    PonteSalvato letto;
    ASSERT_EQ(leggi(modVeltrane::cnUtente, 4, &letto, &errore), Lettura::Letto)
        << errore.toStdString();
    EXPECT_EQ(letto.prov, QString());
    EXPECT_EQ(letto.IDprov, 2);
    EXPECT_EQ(letto.indPon, 3);
    EXPECT_EQ(letto.UR, Numero(60));
    EXPECT_FALSE(letto.extra[colonna::mazzL]);
    ASSERT_EQ(letto.strati.size(), 1u);
    EXPECT_EQ(letto.strati[0].mat, QString("Mattoni"));
    PonteSalvato nuovo = angoloProva("Nuovo");
    ASSERT_TRUE(salva(modVeltrane::cnUtente, nuovo, &errore)) << errore.toStdString();
    EXPECT_EQ(nuovo.ID, 1);
    modVeltrane::chiudiDatabase();
    // Opening it again changes nothing more.
    ASSERT_TRUE(modVeltrane::apriDatabase(dir.path(), &errore)) << errore.toStdString();
    EXPECT_EQ(modVeltrane::cnUtente.record("ponti").count(), 14);
    modVeltrane::chiudiDatabase();
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
