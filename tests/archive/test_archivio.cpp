// The archive's reads and writes on a user database of its own, without forms.

#include "archive/archivio.h"
#include "archive/righeponti.h"
#include "archivioprova.h"
#include "core/categorie.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "tests/app/fixture.h"
#include "tests/app/qtstampa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlError>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace archivio;

class Archivio : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("archivio"));
        db.setDatabaseName(percorso());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100")); // a lock fails at once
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
    // A corner's row written by hand under id, its description bound as given
    // (a QByteArray is a BLOB), with a layer row, as every bridge the program
    // saves has: in a damaged file a bridge without one does not open.
    void aggiungiAngolo(int id, const QVariant& descr) {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("INSERT INTO ponti (ID, descr, indCat, indPon) VALUES (?, ?, 2, 1)"));
        q.addBindValue(id);
        q.addBindValue(descr);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        q.prepare(QStringLiteral("INSERT INTO mat (ID, nr, mat) VALUES (?, 1, 'Intonaco')"));
        q.addBindValue(id);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    int righeMat(int id) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT count(*) FROM mat WHERE ID = ?"));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    QString percorso() const { return QDir(dir.path()).filePath(QStringLiteral("VLu.db")); }
    // n corners "Ponte 0001"..., IDs 1..n; quickly, without waiting for the disk.
    void salvaMolti(int n) {
        esegui("PRAGMA synchronous = OFF");
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(salvaNuovo(angoloProva(QStringLiteral("Ponte %1").arg(i, 4, 10, QChar('0')))),
                      i);
    }
    void riapri() {
        db.close();
        ASSERT_TRUE(db.open());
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
    } casi[] = {{"Angolo dell'edificio", 1},
                {" ANGOLO DELL'EDIFICIO  ", 1},
                {"CITTÀ", 2},
                {"Angolo dell edificio", 0},
                {"' OR '1'='1", 0}};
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

// Another program writes between the look-up of "Salva" and its write, on
// its own connection: a new bridge whose description it saved meanwhile is
// not stored twice but given back for the question, and an overwrite goes
// only to a row that still holds the description.
TEST_F(Archivio, anotherProgramWritingBetweenLookUpAndWrite) {
    auto altro = QSqlDatabase::addDatabase("QSQLITE", "altroProgramma");
    altro.setDatabaseName(percorso());
    ASSERT_TRUE(altro.open());
    const struct {
        const char* nome;
        bool gia; // "condiviso" saved before the look-up
        std::function<void(int id)> intanto;
        bool salvato;
        const char* errore;
    } casi[] = {
        {"saved meanwhile", false,
         [&altro](int) {
             PonteSalvato p = angoloProva(" CONDIVISO ", 5);
             ASSERT_TRUE(salva(altro, p, nullptr));
         },
         false, ""},
        {"deleted meanwhile", true, [&altro](int id) { ASSERT_TRUE(elimina(altro, id, nullptr)); },
         false, "il ponte da sovrascrivere non è più nell'archivio"},
        {"its ID taken by another bridge", true,
         [&altro](int id) {
             ASSERT_TRUE(elimina(altro, id, nullptr));
             PonteSalvato p = angoloProva("altro", 5);
             ASSERT_TRUE(salva(altro, p, nullptr));
             ASSERT_EQ(p.ID, id);
         },
         false, "il ponte da sovrascrivere non è più nell'archivio"},
        {"overwritten meanwhile", true,
         [&altro](int id) {
             PonteSalvato p = angoloProva("Condiviso", 5);
             p.ID = id;
             ASSERT_TRUE(salva(altro, p, nullptr));
         },
         true, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        esegui("DELETE FROM ponti");
        esegui("DELETE FROM mat");
        salvaNuovo(angoloProva("primo"));
        if (c.gia) salvaNuovo(angoloProva("condiviso"));
        PonteSalvato p = angoloProva("Condiviso", 2, 2);
        p.ID = cerca(db, p.descr, nullptr).value_or(-1);
        c.intanto(p.ID);
        const QStringList lasciate = righeUtente(db);
        const std::optional<int> presente = cerca(db, p.descr, nullptr);
        QString errore = QStringLiteral("prima");
        EXPECT_EQ(salva(db, p, &errore), c.salvato);
        int righe = 0;
        for (const Voce& v : elenco(db, -1, nullptr).value_or(std::vector<Voce>{}))
            righe += v.descr.trimmed().compare("condiviso", Qt::CaseInsensitive) == 0;
        EXPECT_LE(righe, 1);
        if (c.salvato) {
            PonteSalvato letto;
            ASSERT_EQ(leggi(db, p.ID, &letto, nullptr), Lettura::Letto);
            EXPECT_EQ(letto.indPon, 2);
            EXPECT_EQ(letto.strati, p.strati);
            continue;
        }
        EXPECT_EQ(errore, QString::fromUtf8(c.errore));
        EXPECT_EQ(righeUtente(db), lasciate);
        // The bridge saved meanwhile is the one the question is about.
        if (!c.gia) {
            EXPECT_EQ(p.ID, presente);
        }
    }
    altro.close();
    altro = QSqlDatabase();
    QSqlDatabase::removeDatabase("altroProgramma");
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
    esegui(
        "CREATE TRIGGER guasto BEFORE INSERT ON mat BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    esegui("CREATE TRIGGER guasto2 BEFORE DELETE ON mat WHEN old.ID = 2 BEGIN "
           "SELECT RAISE(ABORT, 'disco pieno'); END");

    PonteSalvato nuovo = angoloProva("c");
    QString errore, dettagli;
    EXPECT_FALSE(salva(db, nuovo, &errore, &dettagli));
    // The driver's words are the details; the reason is said in Italian.
    EXPECT_TRUE(dettagli.contains("disco pieno")) << dettagli.toStdString();
    EXPECT_EQ(errore, QString("errore del database"));
    EXPECT_EQ(nuovo.ID, 0);
    PonteSalvato sovra = angoloProva("a", 4, 1);
    sovra.ID = 1;
    EXPECT_FALSE(salva(db, sovra, &errore));
    EXPECT_EQ(sovra.ID, 1);
    EXPECT_FALSE(elimina(db, 2, &errore, &dettagli));
    EXPECT_TRUE(dettagli.contains("disco pieno")) << dettagli.toStdString();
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
    EXPECT_EQ(descrizioni(-1),
              QStringList({"4 Angolo 9", "3 angolo 10", "2 balcone nord", "1 Zeta"}));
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

// A damaged file: every row that can be read is listed, and the rows that
// cannot are counted, whichever page the damage hit.
TEST_F(Archivio, damagedArchiveListsWhatItCanReadAndCountsTheRest) {
    constexpr int n = 399;
    salvaMolti(n);
    for (const char* guasto : {"Ponte 0200", "Ponte 0013", "Ponte 0390"}) {
        SCOPED_TRACE(guasto);
        riapri();
        ASSERT_TRUE(danneggiaPagina(percorso(), guasto));
        riapri();
        QString errore, dettagli;
        int nonLetti = 0;
        const auto voci = elenco(db, -1, &errore, &dettagli, &nonLetti);
        ASSERT_TRUE(voci);
        EXPECT_GT(nonLetti, 0);
        EXPECT_EQ(int(voci->size()) + nonLetti, n);
        EXPECT_EQ(errore, QString("l'archivio è danneggiato"));
        EXPECT_TRUE(dettagli.contains("malformed")) << dettagli.toStdString();
        for (const Voce& v : *voci)
            EXPECT_EQ(v.descr, QStringLiteral("Ponte %1").arg(v.ID, 4, 10, QChar('0')));
        EXPECT_FALSE(std::any_of(voci->begin(), voci->end(),
                                 [guasto](const Voce& v) { return v.descr == guasto; }));
        // The category's list is the same rows, all corners.
        const auto angoli = elenco(db, 2, nullptr);
        ASSERT_TRUE(angoli);
        EXPECT_EQ(angoli->size(), voci->size());
        // The file is as it was: put it right again for the next damage.
        db.close();
        ASSERT_TRUE(QFile::remove(percorso()));
        ASSERT_TRUE(db.open());
        QString e;
        ASSERT_TRUE(modVeltrane::creaSchemaUtente(db, &e));
        salvaMolti(n);
    }
}

// Cut short: the first rows are listed, and the rest is said to be missing.
TEST_F(Archivio, truncatedArchiveListsTheRowsBeforeTheCut) {
    salvaMolti(300);
    db.close();
    {
        QFile f(percorso());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(f.size() / 2));
    }
    ASSERT_TRUE(db.open());
    QString errore;
    int nonLetti = 0;
    QString dettagli;
    const auto voci = elenco(db, -1, &errore, &dettagli, &nonLetti);
    ASSERT_TRUE(voci) << errore.toStdString() << " / " << dettagli.toStdString();
    EXPECT_NE(nonLetti, 0);
    EXPECT_TRUE(errore.contains("danneggiato")) << errore.toStdString();
    EXPECT_GT(voci->size(), 0u);
    EXPECT_LT(voci->size(), 300u);
    // The rows missing from the list, or no number at all.
    EXPECT_TRUE(nonLetti == -1 || int(voci->size()) + nonLetti == 300) << nonLetti;
    for (const Voce& v : *voci)
        EXPECT_EQ(v.descr, QStringLiteral("Ponte %1").arg(v.ID, 4, 10, QChar('0')));
}

// The user's damaged archive: the list says that a part cannot be read, and
// a new bridge takes an ID that no row of either table uses, so the bridge
// whose row is garbled keeps its layer rows and every other bridge its rows.
TEST_F(Archivio, newBridgeOnADamagedArchiveTakesNoBridgesRows) {
    ASSERT_TRUE(guastoUtente::salvaPonti(db));
    const QStringList strati = guastoUtente::stratiTranne(db, 0);
    db.close();
    ASSERT_TRUE(guastoUtente::sporca(percorso()));
    ASSERT_TRUE(db.open());
    const auto righe = [this](int* nonLetti) {
        QStringList r;
        for (const Voce& v :
             elenco(db, -1, nullptr, nullptr, nonLetti).value_or(std::vector<Voce>{}))
            r << QStringLiteral("%1 %2 %3").arg(v.riga).arg(v.testoID, v.descr);
        return r;
    };
    int nonLetti = 0;
    const QStringList elencate = righe(&nonLetti);
    EXPECT_NE(nonLetti, 0);
    ASSERT_EQ(elencate.size(), guastoUtente::ponti); // one of them garbled
    EXPECT_FALSE(elencate.contains("3 3 Angolo del soggiorno n. 3"));
    EXPECT_TRUE(elencate.contains("2 2 Angolo del soggiorno n. 2"));
    // Every bridge listed whole opens with its layers, also those after the
    // garbled row, which the look-up by ID no longer finds; the garbled one
    // says it cannot be read.
    for (const Voce& v : elenco(db, -1, nullptr).value_or(std::vector<Voce>{})) {
        PonteSalvato letto;
        const Lettura l = leggi(db, v.ID, &letto, nullptr, nullptr, v.riga);
        if (v.ID > guastoUtente::ponti) {
            EXPECT_EQ(l, Lettura::Errore) << v.ID;
            continue;
        }
        EXPECT_EQ(l, Lettura::Letto) << v.ID;
        EXPECT_EQ(letto.descr, QStringLiteral("Angolo del soggiorno n. %1").arg(v.ID));
        EXPECT_EQ(letto.strati.size(), 3u) << v.ID;
    }

    PonteSalvato nuovo = angoloProva("Nuovo", 1, 2);
    QString errore;
    ASSERT_TRUE(salva(db, nuovo, &errore)) << errore.toStdString();
    EXPECT_EQ(nuovo.ID, guastoUtente::ponti + 1);
    EXPECT_EQ(guastoUtente::stratiTranne(db, nuovo.ID), strati);
    EXPECT_EQ(righeMat(nuovo.ID), 2);
    EXPECT_EQ(righe(&nonLetti), QStringList(elencate) << "7 7 Nuovo");
}

// A description is text or, where the file garbled it, named as unreadable
// with its ID, in the list and in its order; opened, it says so. A text the
// user typed is never taken for garbage, whatever its characters. A row
// without a description is named by its ID too.
TEST_F(Archivio, aDescriptionThatIsNoTextOrNoneIsNamedByTheId) {
    const struct {
        QVariant descr; // bound as stored: a QByteArray is a BLOB
        bool illeggibile;
        const char* nome;
    } casi[] = {
        {QStringLiteral("Angolo è"), false, "Angolo è"},
        {QStringLiteral("Angolo \uFFFD"), false, "Angolo \uFFFD"},
        {QByteArray("Angolo"), false, "Angolo"},
        {QByteArray("Pon\xac/u\xff\xfe"), true, "(descrizione illeggibile, ID 4)"},
        {QByteArray("\xc3("), true, "(descrizione illeggibile, ID 5)"},
        {QVariant(), false, "(senza descrizione, ID 6)"},
        {QStringLiteral("  "), false, "(senza descrizione, ID 7)"},
    };
    int id = 0;
    for (const auto& c : casi)
        aggiungiAngolo(++id, c.descr);
    const std::optional<std::vector<Voce>> voci = elenco(db, -1, nullptr);
    ASSERT_TRUE(voci);
    ASSERT_EQ(voci->size(), std::size(casi));
    QStringList nomi;
    for (const Voce& v : *voci) {
        const auto& c = casi[v.ID - 1];
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(v.descrIlleggibile, c.illeggibile);
        EXPECT_EQ(v.nome(), QString::fromUtf8(c.nome));
        nomi << v.nome();
        PonteSalvato p;
        QString errore;
        const Lettura l = leggi(db, v.ID, &p, &errore, nullptr, v.riga);
        if (c.illeggibile) {
            EXPECT_EQ(l, Lettura::Errore);
            EXPECT_EQ(errore, QStringLiteral("l'archivio è danneggiato e la descrizione del "
                                             "ponte non si può leggere"));
        } else {
            EXPECT_EQ(l, Lettura::Letto) << errore.toStdString();
        }
    }
    EXPECT_EQ(nomi,
              (QStringList{"(descrizione illeggibile, ID 4)", "(descrizione illeggibile, ID 5)",
                           "(senza descrizione, ID 6)", "(senza descrizione, ID 7)", "Angolo",
                           "Angolo è", "Angolo \uFFFD"}));
}

// Control characters in a description: in a damaged file they are the bytes
// of garbled remains, no text, and the row is named by its ID in every list
// and does not open; tabs and line ends are text. A sound file reads them
// as it always has.
TEST_F(Archivio, controlCharactersInADamagedFileAreNoText) {
    const struct {
        QString descr;
        bool illeggibile; // in the damaged file
    } casi[] = {
        {QStringLiteral("o IF19\u0003A\u0002Milano*"), true},
        {QStringLiteral("Angolo\u001b"), true},
        {QStringLiteral("Angolo\u007f"), true},
        {QStringLiteral("Angolo\u0085"), true},
        {QStringLiteral("Angolo\tcon tabulazione"), false},
        {QStringLiteral("Angolo\r\nsu due righe"), false},
    };
    ASSERT_TRUE(guastoUtente::salvaPonti(db));
    int id = guastoUtente::ponti;
    for (const auto& c : casi)
        aggiungiAngolo(++id, c.descr);
    // Each row by hand: its lists (-1: every category) in the order read.
    const auto nomi = [this, &casi](bool danneggiato) {
        std::map<int, QString> n;
        for (const int k : {-1, 2}) {
            for (const Voce& v : elenco(db, k, nullptr).value_or(std::vector<Voce>{})) {
                const int i = v.ID - guastoUtente::ponti - 1;
                if (i < 0 || i >= int(std::size(casi))) continue;
                const auto& c = casi[i];
                SCOPED_TRACE(c.descr.toStdString());
                const bool illeggibile = danneggiato && c.illeggibile;
                EXPECT_EQ(v.nome().toStdString(),
                          (illeggibile
                               ? QStringLiteral("(descrizione illeggibile, ID %1)").arg(v.ID)
                               : c.descr)
                              .toStdString());
                PonteSalvato p;
                QString errore;
                EXPECT_EQ(leggi(db, v, &p, &errore), illeggibile ? Lettura::Errore : Lettura::Letto)
                    << errore.toStdString();
                if (illeggibile) {
                    EXPECT_EQ(errore, QStringLiteral("l'archivio è danneggiato e la descrizione "
                                                     "del ponte non si può leggere"));
                }
                n[v.ID] += QString::number(k);
            }
        }
        return n;
    };
    std::map<int, QString> inTutti; // each in every list and in its category's
    for (int n = guastoUtente::ponti + 1; n <= id; ++n)
        inTutti[n] = QStringLiteral("-12");
    EXPECT_EQ(nomi(false), inTutti);
    db.close();
    ASSERT_TRUE(guastoUtente::sporca(percorso()));
    ASSERT_TRUE(db.open());
    EXPECT_EQ(nomi(true), inTutti);
}

// In a file found damaged, a row whose category or type the program never
// saves does not open, and says that the archive is damaged; in a sound file
// it reads, and the open form says what it holds.
TEST_F(Archivio, anUnknownCategoryOrTypeInADamagedArchiveIsDamage) {
    ASSERT_TRUE(archivioSegnalato::salvaPonti(db));
    esegui("UPDATE ponti SET indPon = 0 WHERE ID = 5");
    esegui("UPDATE ponti SET indCat = 12 WHERE ID = 6");
    PonteSalvato p;
    for (const int id : {5, 6})
        EXPECT_EQ(leggi(db, id, &p, nullptr), Lettura::Letto) << id;
    db.close();
    ASSERT_TRUE(archivioSegnalato::sporca(percorso(), archivioSegnalato::indice));
    ASSERT_TRUE(db.open());
    const struct {
        int id;
        QString motivo;
    } casi[] = {
        {5, QStringLiteral("l'archivio è danneggiato e il tipo salvato del ponte (0) non è uno di "
                           "quelli della categoria \"Angoli\"")},
        {6, QStringLiteral("l'archivio è danneggiato e la categoria salvata del ponte (12) non è "
                           "una di quelle del programma")},
    };
    for (const auto& c : casi) {
        QString errore;
        EXPECT_EQ(leggi(db, c.id, &p, &errore, nullptr, c.id), Lettura::Errore) << c.id;
        EXPECT_EQ(errore, c.motivo);
    }
    // The bridges that are whole still open.
    EXPECT_EQ(leggi(db, 4, &p, nullptr), Lettura::Letto);
}

// The archive of the report under each of its damages: every row the list
// shows is deleted with exactly its layer rows, everything else read as
// before, or nothing is deleted, with the reason, and the file stays as it
// was to the byte. A row the look-up by key misses is no bridge gone.
TEST_F(Archivio, deletionInADamagedArchiveTakesExactlyItsRowsOrNothing) {
    const QString danneggiato = QStringLiteral("l'archivio è danneggiato");
    const QString irraggiungibile = QStringLiteral(
        "l'archivio è danneggiato e la riga del ponte non si può raggiungere per eliminarla");
    const QString accanto = QStringLiteral("l'archivio è danneggiato accanto al ponte: eliminarlo "
                                           "renderebbe illeggibili anche altri ponti");
    const struct {
        const archivioSegnalato::Danno& danno;
        std::map<qint64, QString> esiti; // each row of the list: "" deleted, else the reason
    } casi[] = {
        {archivioSegnalato::righe,
         {{1, ""}, {2, ""}, {4, irraggiungibile}, {5, irraggiungibile}, {6, irraggiungibile}}},
        {archivioSegnalato::indice,
         {{1, danneggiato}, {2, danneggiato}, {3, danneggiato}, {4, ""}, {5, ""}, {6, ""}}},
        // Bridge 3 opens until a bridge after it is deleted: SQLite rewrites its page.
        {archivioSegnalato::strato,
         {{1, ""}, {2, danneggiato}, {3, danneggiato}, {4, accanto}, {5, accanto}, {6, accanto}}},
    };
    ASSERT_TRUE(archivioSegnalato::salvaPonti(db));
    db.close();
    const QByteArray sano = pagine::leggi(percorso());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.danno.nome);
        ASSERT_TRUE(pagine::scrivi(percorso(), sano));
        ASSERT_TRUE(archivioSegnalato::sporca(percorso(), c.danno));
        const QByteArray guasto = pagine::leggi(percorso());
        ASSERT_TRUE(db.open());
        std::map<qint64, QString> esiti;
        for (const Voce& v : elenco(db, -1, nullptr).value_or(std::vector<Voce>{}))
            esiti[v.riga];
        ASSERT_EQ(esiti.size(), c.esiti.size());
        db.close();
        for (auto& [riga, motivo] : esiti) {
            SCOPED_TRACE(riga);
            ASSERT_TRUE(pagine::scrivi(percorso(), guasto));
            ASSERT_TRUE(db.open());
            QStringList prima = archivioSegnalato::letto(db);
            QString errore, dettagli;
            const bool eliminato = elimina(db, int(riga), &errore, &dettagli, riga);
            motivo = errore;
            EXPECT_EQ(eliminato, errore.isEmpty());
            if (eliminato) {
                // Its row and its layer rows gone, and nothing else.
                const QString suaRiga = QStringLiteral("riga %1:").arg(riga);
                const QString suoiStrati = QStringLiteral("strati %1:").arg(riga);
                ASSERT_EQ(prima.removeIf([&](const QString& l) {
                    return l.startsWith(suaRiga + u' ') || l.startsWith(suoiStrati);
                }),
                          2);
                prima << suoiStrati;
                prima.sort();
                EXPECT_EQ(archivioSegnalato::letto(db), prima);
            } else {
                EXPECT_FALSE(dettagli.isEmpty());
                EXPECT_EQ(pagine::leggi(percorso()), guasto);
                EXPECT_EQ(archivioSegnalato::letto(db), prima);
            }
            db.close();
        }
        for (const auto& [riga, motivo] : esiti)
            EXPECT_EQ(motivo, c.esiti.at(riga)) << riga;
    }
    ASSERT_TRUE(db.open());
}

// A damaged archive of many bridges, garbage written over bridge 3's row at
// a few distances before its description: "Elimina" on each bridge of the
// damaged page either deletes it, every other bridge still listed, opened
// and found by its ID as before (a save finds the row it overwrites so),
// or deletes nothing and says why, the file the same to the byte.
TEST_F(Archivio, deletionInADamagedArchiveLeavesEveryOtherBridgeWithinReach) {
    ASSERT_TRUE(archivioCopie::salvaPonti(db));
    db.close();
    const QByteArray sano = pagine::leggi(percorso());
    const qsizetype descrizione = archivioCopie::dove(sano, archivioCopie::illeggibile);
    const int dimensione = pagine::dimensione(sano);
    const qsizetype pagina = descrizione / dimensione;
    constexpr qsizetype accanto = 600; // bytes: some eight rows on either side
    int eliminati = 0, rifiutati = 0;
    // The user's; one that leaves a row whose ID is no whole number; one that
    // hid bridges by their IDs.
    for (const int prima : {40, 20, 10}) {
        SCOPED_TRACE(prima);
        const QByteArray guasto = archivioCopie::guasto(sano, prima);
        ASSERT_TRUE(pagine::scrivi(percorso(), guasto));
        ASSERT_TRUE(db.open());
        const std::map<qint64, Trovato> tutti = trovati(db);
        db.close();
        for (const auto& [riga, suo] : tutti) {
            // The bridges beside the damage, on its page: those whose
            // description is near it, or no longer anywhere.
            const qsizetype d = riga >= 1 && riga <= archivioCopie::ponti
                                    ? archivioCopie::dove(guasto, int(riga))
                                    : -1;
            if (d >= 0 && (d / dimensione != pagina || std::abs(d - descrizione) > accanto))
                continue;
            SCOPED_TRACE(suo.riga.toStdString());
            ASSERT_TRUE(pagine::scrivi(percorso(), guasto));
            ASSERT_TRUE(db.open());
            QString errore, dettagli;
            const int id = suo.riga.section(u' ', 0, 0).toInt();
            if (elimina(db, id, &errore, &dettagli, riga)) {
                ++eliminati;
                EXPECT_TRUE(errore.isEmpty());
                std::map<qint64, Trovato> dopo = trovati(db);
                EXPECT_EQ(dopo.count(riga), 0u);
                for (const auto& [altra, t] : tutti) {
                    if (altra == riga) continue;
                    const auto ora = dopo.find(altra);
                    ASSERT_NE(ora, dopo.end()) << t.riga.toStdString() << " no longer listed";
                    EXPECT_EQ(ora->second.riga, t.riga);
                    EXPECT_EQ(ora->second.aperto, t.aperto) << t.riga.toStdString();
                    if (!t.perId.empty()) {
                        EXPECT_EQ(ora->second.perId, t.perId)
                            << t.riga.toStdString() << " no longer found by its ID";
                    }
                }
            } else {
                ++rifiutati;
                EXPECT_TRUE(errore.startsWith(QStringLiteral("l'archivio è danneggiato")))
                    << errore.toStdString();
                EXPECT_FALSE(dettagli.isEmpty());
                EXPECT_EQ(pagine::leggi(percorso()), guasto);
            }
            db.close();
        }
    }
    EXPECT_GT(eliminati, 0);
    EXPECT_GT(rifiutati, 0);
    ASSERT_TRUE(db.open());
}

// A damaged archive of many bridges where the garbage over bridge 3's row
// leaves the remains of bridge 2's row under the ID (the rowid) of the
// sound bridge 15, "Copia 015 di Ponte 3 angolo C1": both are listed, each
// as what it is, the sound one under its category and the garbled one under
// none; opening or deleting the garbled row never reaches the sound one.
TEST_F(Archivio, aGarbledRowWithTheIdOfABridgeNeitherHidesItNorStandsForIt) {
    constexpr int id = 15;
    const QString garbugli = QStringLiteral("%1 (riga danneggiata, ID %1)").arg(id);
    const auto elencati = [this](int categoria) {
        std::multiset<QString> voci;
        for (const Voce& v : elenco(db, categoria, nullptr).value_or(std::vector<Voce>{}))
            voci.insert(v.testoID + u' ' + v.nome());
        return voci;
    };
    const auto riga = [](int n) {
        return QString::number(n) + u' ' + archivioCopie::descrizione(n);
    };
    ASSERT_TRUE(archivioCopie::salvaPonti(db));
    std::map<int, std::multiset<QString>> sani; // by category, -1 for all
    for (int k = -1; k < categoria::numero; ++k)
        sani[k] = elencati(k);
    db.close();
    const QByteArray guasto = archivioCopie::guasto(pagine::leggi(percorso()), 34);
    ASSERT_TRUE(pagine::scrivi(percorso(), guasto));
    ASSERT_TRUE(db.open());

    // The garbage takes the rows of bridges 2 and 3, and bridge 4's
    // category; every other bridge is listed under its description and its
    // category, and the garbled row in the whole list alone.
    for (int k = -1; k < categoria::numero; ++k) {
        SCOPED_TRACE(k);
        std::multiset<QString> attesi = sani[k];
        attesi.erase(riga(2));
        attesi.erase(riga(3));
        if (k < 0)
            attesi.insert(garbugli);
        else
            attesi.erase(riga(4));
        EXPECT_EQ(elencati(k), attesi);
    }
    EXPECT_EQ(elencati(categoria::C).count(riga(id)), 1u);

    std::vector<Voce> quindici;
    for (const Voce& v : elenco(db, -1, nullptr).value_or(std::vector<Voce>{}))
        if (v.ID == id) quindici.push_back(v);
    ASSERT_EQ(quindici.size(), 2u);
    if (quindici[0].danneggiata) std::swap(quindici[0], quindici[1]);
    const Voce &sano = quindici[0], &garbugliato = quindici[1];
    ASSERT_TRUE(garbugliato.danneggiata);
    ASSERT_FALSE(sano.danneggiata);
    EXPECT_EQ(garbugliato.riga, sano.riga);

    // The sound one opens whole; the garbled one says what it is.
    PonteSalvato p;
    QString errore, dettagli;
    ASSERT_EQ(leggi(db, sano, &p, &errore), Lettura::Letto) << errore.toStdString();
    EXPECT_EQ(p.descr, archivioCopie::descrizione(id));
    EXPECT_EQ(p.indCat, categoria::C);
    EXPECT_EQ(p.strati.size(), 3u);
    PonteSalvato nessuno;
    EXPECT_EQ(leggi(db, garbugliato, &nessuno, &errore, &dettagli), Lettura::Errore);
    EXPECT_EQ(errore, QStringLiteral("l'archivio è danneggiato e la riga ha l'ID di un altro "
                                     "ponte, che si aprirebbe al suo posto"));
    EXPECT_FALSE(dettagli.isEmpty());
    EXPECT_EQ(nessuno, PonteSalvato{});

    // Deleting the garbled row deletes nothing, the file as it was to the byte.
    errore.clear();
    dettagli.clear();
    EXPECT_FALSE(elimina(db, garbugliato, &errore, &dettagli));
    EXPECT_EQ(errore, QStringLiteral("l'archivio è danneggiato e la riga del ponte non si può "
                                     "raggiungere per eliminarla"));
    EXPECT_FALSE(dettagli.isEmpty());
    EXPECT_EQ(pagine::leggi(percorso()), guasto);
    PonteSalvato ancora;
    EXPECT_EQ(leggi(db, sano, &ancora, nullptr), Lettura::Letto);
    EXPECT_EQ(ancora, p);
    EXPECT_EQ(elencati(-1).count(garbugli), 1u);
}

// A damaged archive of many bridges where the garbage before bridge 9's row
// leaves remains that carry the ID of the sound bridge 8, "Copia 008 di
// Ponte 2 balcone B1", and read only by that ID: the bridge, whose own row
// is whole, is listed under its description and category and opens with
// its own layers.
TEST_F(Archivio, aBridgeWhoseRowIsWholeIsNotTakenForRemains) {
    constexpr int id = 8;
    ASSERT_TRUE(archivioCopie::salvaPonti(db));
    db.close();
    ASSERT_TRUE(
        pagine::scrivi(percorso(), archivioCopie::guasto(pagine::leggi(percorso()), 78, 9)));
    ASSERT_TRUE(db.open());
    const QString suo = archivioCopie::descrizione(id);
    for (const int k : {-1, int(categoria::B)}) {
        std::vector<Voce> otto;
        for (const Voce& v : elenco(db, k, nullptr).value_or(std::vector<Voce>{}))
            if (v.ID == id) otto.push_back(v);
        ASSERT_EQ(otto.size(), 1u) << k;
        EXPECT_EQ(otto[0].nome().toStdString(), suo.toStdString());
        PonteSalvato p;
        QString errore;
        ASSERT_EQ(leggi(db, otto[0], &p, &errore), Lettura::Letto) << errore.toStdString();
        EXPECT_EQ(p.descr, suo);
        EXPECT_EQ(p.indCat, categoria::B);
        EXPECT_EQ(p.strati.size(), 5u);
    }
}

// A damaged archive of many bridges where one byte of a row's key gives it
// the ID of another bridge, whose row is whole: two rows that each look like
// a bridge carry one ID, and which of them the layer rows of that ID belong
// to cannot be told. Both are listed under their own descriptions and
// categories, marked; neither opens, nor is deleted or written over, the
// file the same to the byte; every other bridge opens with its own layers.
TEST_F(Archivio, twoBridgesUnderOneIdAreNeitherOpenedNorWritten) {
    // The list of a category (-1: all) as ID and name, sorted.
    const auto elencati = [this](int categoria) {
        QStringList voci;
        for (const Voce& v : elenco(db, categoria, nullptr).value_or(std::vector<Voce>{}))
            voci << v.testoID + u' ' + v.nome();
        voci.sort();
        return voci;
    };
    ASSERT_TRUE(archivioCopie::salvaPonti(db));
    const int radice = pagine::radice(db, QStringLiteral("ponti"));
    std::map<int, QStringList> sani; // by category, -1 for all
    for (int k = -1; k < categoria::numero; ++k)
        sani[k] = elencati(k);
    db.close();
    const QByteArray sano = pagine::leggi(percorso());
    const struct {
        int da, a; // the row whose key changes, and the ID it takes
    } casi[] = {{78, 80}, {80, 79}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.da);
        const QByteArray guasto = pagine::nuovaChiave(sano, radice, c.da, c.a);
        ASSERT_FALSE(guasto.isEmpty());
        ASSERT_TRUE(pagine::scrivi(percorso(), guasto));
        ASSERT_TRUE(db.open());
        const int stessi[] = {c.da, c.a};
        for (int k = -1; k < categoria::numero; ++k) {
            QStringList attesi = sani[k];
            for (const int n : stessi) {
                const QString descr = archivioCopie::descrizione(n);
                if (attesi.removeOne(QString::number(n) + u' ' + descr))
                    attesi << QStringLiteral("%1 %2 (stesso ID di un altro ponte)")
                                  .arg(c.a)
                                  .arg(descr);
            }
            attesi.sort();
            EXPECT_EQ(elencati(k).join(u'\n').toStdString(), attesi.join(u'\n').toStdString()) << k;
        }
        const QString motivo =
            QStringLiteral("l'archivio è danneggiato e un altro ponte ha lo stesso ID (%1), "
                           "perciò non si può sapere di quale dei due sono gli strati salvati "
                           "con quell'ID")
                .arg(c.a);
        int condivise = 0;
        for (const Voce& v : elenco(db, -1, nullptr).value_or(std::vector<Voce>{})) {
            SCOPED_TRACE(v.descr.toStdString());
            PonteSalvato p;
            QString errore, dettagli;
            const Lettura l = leggi(db, v, &p, &errore, &dettagli);
            if (v.ID != c.a) {
                // Copia n of Ponte k: k's layers, 3 + k % 3 of them.
                const int suo = (int(v.riga) - 1) % archivioCopie::salvati + 1;
                ASSERT_EQ(l, Lettura::Letto) << errore.toStdString();
                EXPECT_EQ(p.descr, archivioCopie::descrizione(int(v.riga)));
                EXPECT_EQ(int(p.strati.size()), 3 + suo % 3);
                continue;
            }
            ++condivise;
            EXPECT_EQ(l, Lettura::Errore);
            EXPECT_EQ(errore.toStdString(), motivo.toStdString());
            EXPECT_FALSE(dettagli.isEmpty());
            errore.clear();
            EXPECT_FALSE(elimina(db, v, &errore));
            EXPECT_EQ(errore.toStdString(), motivo.toStdString());
            // "Salva" over its description, as the save form finds it.
            PonteSalvato nuovo = angoloProva(v.descr);
            nuovo.ID = cerca(db, v.descr, nullptr).value_or(-1);
            EXPECT_EQ(nuovo.ID, c.a);
            errore.clear();
            EXPECT_FALSE(salvabile(db, nuovo, &errore));
            EXPECT_EQ(errore.toStdString(), motivo.toStdString());
            errore.clear();
            EXPECT_FALSE(salva(db, nuovo, &errore));
            EXPECT_EQ(errore.toStdString(), motivo.toStdString());
            EXPECT_EQ(pagine::leggi(percorso()), guasto);
        }
        EXPECT_EQ(condivise, 2);
        dimenticaDanni(db);
        db.close();
    }
    ASSERT_TRUE(db.open());
}

// An archive of 200 bridges where one byte of bridge 130's key gives its row
// the ID 258, which no layer row carries: every row is read, none is counted
// as missing, and the list says that the file is damaged. The bridge does not
// open. An overwrite of a bridge that the look-up by its ID misses (that
// one, and 132 after it in its page) says that the archive is damaged where
// the bridge is stored; one of a bridge that no row holds, or whose ID now
// holds another, that it is no longer in the archive. The file as it was.
TEST_F(Archivio, aChangedKeyLosesNoBridgeAndIsToldAsDamage) {
    const int radice = pagine::radice(db, QStringLiteral("ponti"));
    ASSERT_TRUE(archivioCopie::salvaPonti(db, 200));
    db.close();
    const QByteArray guasto = pagine::nuovaChiave(pagine::leggi(percorso()), radice, 130, 258);
    ASSERT_FALSE(guasto.isEmpty());
    ASSERT_TRUE(pagine::scrivi(percorso(), guasto));
    ASSERT_TRUE(db.open());
    QString errore, dettagli;
    int nonLetti = -2;
    const std::optional<std::vector<Voce>> voci = elenco(db, -1, &errore, &dettagli, &nonLetti);
    ASSERT_TRUE(voci);
    EXPECT_EQ(voci->size(), 200u);
    EXPECT_EQ(nonLetti, 0);
    EXPECT_EQ(errore, QStringLiteral("l'archivio è danneggiato"));
    EXPECT_FALSE(dettagli.isEmpty());
    const auto voce =
        std::find_if(voci->begin(), voci->end(), [](const Voce& v) { return v.ID == 258; });
    ASSERT_NE(voce, voci->end());
    PonteSalvato letto;
    EXPECT_EQ(leggi(db, *voce, &letto, &errore), Lettura::Errore);
    EXPECT_EQ(errore, QStringLiteral("l'archivio è danneggiato e gli strati salvati del ponte "
                                     "non si trovano"));
    const QString danno = QStringLiteral("l'archivio è danneggiato proprio dove il ponte è "
                                         "salvato, perciò non si può sovrascriverlo");
    const QString assente = QStringLiteral("il ponte da sovrascrivere non è più nell'archivio");
    const struct {
        int id;
        QString descr;
        QString motivo;
    } casi[] = {
        {258, archivioCopie::descrizione(130), danno},
        {132, archivioCopie::descrizione(132), danno},
        {300, QStringLiteral("Eliminato nel frattempo"), assente},
        {5, QStringLiteral("Sostituito nel frattempo"), assente},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.id);
        PonteSalvato p = angoloProva(c.descr);
        p.ID = c.id;
        errore.clear();
        EXPECT_FALSE(salvabile(db, p, &errore));
        EXPECT_EQ(errore.toStdString(), c.motivo.toStdString());
        errore.clear();
        EXPECT_FALSE(salva(db, p, &errore));
        EXPECT_EQ(errore.toStdString(), c.motivo.toStdString());
        EXPECT_EQ(pagine::leggi(percorso()), guasto);
    }
}

// A new bridge takes an ID that no row of either table uses: the first free
// one of a sound archive, past layer rows an earlier version left behind
// when it deleted their bridge, and never a guess where the layer rows
// cannot be read, nor one past 16 bits.
TEST_F(Archivio, newBridgeTakesAnIdNoRowUses) {
    const struct {
        const char* nome;
        std::function<void()> prepara; // on bridges 1, 2 and 4
        int id;                        // 0: refused, and the file as it was
        const char* errore;
    } casi[] = {
        {"sound", [] {}, 3, ""},
        {"layer rows of deleted bridges",
         [this] { esegui("INSERT INTO mat (ID, nr) VALUES (3, 1), (5, 1)"); }, 6, ""},
        {"layer rows with IDs the program never gives",
         [this] {
             esegui("INSERT INTO mat (ID, nr) VALUES (0, 1), (-3, 1), (2.5, 1), ('tre', 1)");
         },
         3, ""},
        {"every ID taken",
         [this] {
             esegui("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < "
                    "32767) INSERT INTO mat (ID, nr) SELECT i, 1 FROM n WHERE i <> 4");
         },
         0, "nell'archivio non resta un ID libero (al massimo 32767)"},
        {"layer rows unreadable by their index and by the table",
         [this] {
             const int strati = pagine::radice(db, "mat");
             const int indice = pagine::radice(db, "mat_ID");
             db.close();
             ASSERT_TRUE(pagine::sporca(percorso(), strati) && pagine::sporca(percorso(), indice));
             ASSERT_TRUE(db.open());
         },
         0,
         "l'archivio è danneggiato e non dice quali ID sono liberi: un nuovo ponte potrebbe "
         "prendere il posto di uno salvato"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        db.close();
        ASSERT_TRUE(QFile::remove(percorso()) && db.open());
        ASSERT_TRUE(modVeltrane::creaSchemaUtente(db, nullptr));
        for (const char* d : {"a", "b", "c", "d"})
            salvaNuovo(angoloProva(d));
        ASSERT_TRUE(elimina(db, 3, nullptr));
        c.prepara();
        const QByteArray prima = pagine::leggi(percorso());
        PonteSalvato p = angoloProva("Nuovo");
        QString errore;
        EXPECT_EQ(salva(db, p, &errore), c.id > 0);
        EXPECT_EQ(errore, QString::fromUtf8(c.errore));
        EXPECT_EQ(p.ID, c.id);
        if (c.id == 0) {
            EXPECT_EQ(pagine::leggi(percorso()), prima);
        }
    }
}

// In a damaged archive a save is tried first and the file stays as it was
// to the byte: it can be done exactly where the save then does it, and where
// it cannot, both give the same reason, which says what the file could not
// tell or where the damage stops the write.
TEST_F(Archivio, aSaveIntoADamagedArchiveIsTriedFirst) {
    const QString descrizioni = QStringLiteral(
        "l'archivio è danneggiato e non dice quali descrizioni sono già usate: il ponte "
        "potrebbe prendere quella di uno salvato");
    const QString id = QStringLiteral("l'archivio è danneggiato e non dice quali ID sono liberi: "
                                      "un nuovo ponte potrebbe prendere il posto di uno salvato");
    const QString scrittura =
        QStringLiteral("l'archivio è danneggiato proprio dove il ponte andrebbe scritto");
    const auto report = [](const archivioSegnalato::Danno& d) {
        return [&d](const QString& f) { return archivioSegnalato::sporca(f, d); };
    };
    int strati = 0, indice = 0; // root pages of the layer rows and of their index
    const struct {
        const char* nome;
        std::function<bool(QSqlDatabase&)> salvaPonti;
        std::function<bool(const QString&)> guasta;
        int sovrascritto; // the ID of the bridge overwritten, 0 for a new one
        QString motivo;   // "" where it saves
    } casi[] = {
        {"a garbled row read as another", guastoUtente::salvaPonti, guastoUtente::sporca, 0, ""},
        {"the rows of bridges 3 and 4", archivioSegnalato::salvaPonti,
         report(archivioSegnalato::righe), 0, descrizioni},
        {"the index of the layer rows", archivioSegnalato::salvaPonti,
         report(archivioSegnalato::indice), 0, scrittura},
        {"bridge 1 over the index of the layer rows", archivioSegnalato::salvaPonti,
         report(archivioSegnalato::indice), 1, scrittura},
        {"a layer row", archivioSegnalato::salvaPonti, report(archivioSegnalato::strato), 0,
         scrittura},
        {"the layer rows and their index", archivioSegnalato::salvaPonti,
         [&](const QString& f) { return pagine::sporca(f, strati) && pagine::sporca(f, indice); },
         0, id},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        db.close();
        ASSERT_TRUE(QFile::remove(percorso()) && db.open());
        ASSERT_TRUE(modVeltrane::creaSchemaUtente(db, nullptr));
        ASSERT_TRUE(c.salvaPonti(db));
        strati = pagine::radice(db, "mat");
        indice = pagine::radice(db, "mat_ID");
        db.close();
        ASSERT_TRUE(c.guasta(percorso()));
        ASSERT_TRUE(db.open());
        const QByteArray prima = pagine::leggi(percorso());
        PonteSalvato p = angoloProva(c.sovrascritto ? archivioSegnalato::descrizione(c.sovrascritto)
                                                    : QStringLiteral("Nuovo"));
        p.ID = c.sovrascritto;
        QString errore, dettagli;
        EXPECT_EQ(salvabile(db, p, &errore, &dettagli), c.motivo.isEmpty());
        EXPECT_EQ(errore, c.motivo);
        EXPECT_EQ(p.ID, c.sovrascritto);
        EXPECT_EQ(pagine::leggi(percorso()), prima);
        errore.clear();
        EXPECT_EQ(salva(db, p, &errore), c.motivo.isEmpty());
        EXPECT_EQ(errore, c.motivo);
        if (!c.motivo.isEmpty()) {
            EXPECT_EQ(pagine::leggi(percorso()), prima);
        }
    }
}

// Damage is known from SQLite's check of the file and from what the program
// met on it, until the archive is opened again.
TEST(ArchivioDanni, damageIsKnownUntilTheArchiveIsOpenedAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(creaDatiProva(dir.path()));
    QString errore;
    ASSERT_TRUE(modVeltrane::apriDatabase(dir.path(), &errore)) << errore.toStdString();
    QSqlDatabase& db = modVeltrane::cnUtente;
    ASSERT_TRUE(guastoUtente::salvaPonti(db));
    EXPECT_FALSE(archivioDanneggiato(db));
    const QString file = db.databaseName();
    const QByteArray sano = pagine::leggi(file);
    modVeltrane::chiudiDatabase();
    ASSERT_TRUE(guastoUtente::sporca(file));
    const QByteArray guasto = pagine::leggi(file);
    ASSERT_TRUE(modVeltrane::apriDatabase(dir.path(), &errore)) << errore.toStdString();
    ASSERT_TRUE(elenco(db, -1, nullptr)); // the list meets the damage
    // Mended under the program: what it met still stands, until it opens the archive again.
    db.close();
    ASSERT_TRUE(pagine::scrivi(file, sano));
    ASSERT_TRUE(db.open());
    EXPECT_TRUE(archivioDanneggiato(db));
    ASSERT_TRUE(modVeltrane::apriDatabase(dir.path(), &errore)) << errore.toStdString();
    EXPECT_FALSE(archivioDanneggiato(db));
    modVeltrane::chiudiDatabase();
    ASSERT_TRUE(pagine::scrivi(file, guasto));
    ASSERT_TRUE(modVeltrane::apriDatabase(dir.path(), &errore)) << errore.toStdString();
    EXPECT_TRUE(archivioDanneggiato(db)); // found by SQLite's check alone
    modVeltrane::chiudiDatabase();
}

// Damaged files of a few hundred bridges, some deleted between them (so that
// the rowids that are missing do not tell the bridges that are), damaged at
// the start, in the middle, at the end, with pages that point back at
// themselves, with a lost page replaced by one of another table and with
// rows far past the IDs the program gives. The list is read by bounded
// work, passes and rows stepped over counted whatever the file holds, and
// it says how many bridges it could not read only where that number is
// right. Every action returns: the clock stands behind, far above what a
// sound build takes even sanitized on a loaded machine (seconds).
class ArchivioDanneggiato : public Archivio {
protected:
    static constexpr qint64 limiteMs = 120'000;
    // Rows with IDs from 200000, after the bridges: enough to fill pages of
    // their own past the last bridge's.
    static constexpr int righeOltre = 60;
    static bool aggiungiOltre(const QString& file) {
        bool ok = false;
        {
            QSqlDatabase altro =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("oltre"));
            altro.setDatabaseName(file);
            ok = altro.open();
            for (int i = 0; ok && i < righeOltre; ++i) {
                QSqlQuery q(altro);
                q.prepare(QStringLiteral("INSERT INTO ponti (ID, descr, indCat) VALUES (?, ?, 2)"));
                q.addBindValue(200000 + i);
                q.addBindValue(QStringLiteral("Oltre %1 ").arg(i) + QString(300, u'x'));
                ok = q.exec();
            }
            altro.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("oltre"));
        return ok;
    }
    struct Albero {
        int ponti = 0;           // root page of ponti, an interior page
        std::vector<int> foglie; // its children in key order
        int strati = 0;          // root page of mat
        int indice = 0;          // root page of the index of mat
    };
    struct Danno {
        const char* nome;
        std::function<bool(const QString& file, const Albero& a)> guasta;
        bool contato; // the file still tells how many bridges it lost
    };

    // The time an action takes, within the bound.
    template <class Azione> void entro(const char* nome, Azione azione) {
        QElapsedTimer t;
        t.start();
        azione();
        EXPECT_LT(t.elapsed(), limiteMs) << nome;
    }

    // The rows of both tables of the sound file.
    qint64 righe() {
        qint64 n = 0;
        for (const char* t : {"ponti", "mat"}) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)) && q.next());
            n += q.value(0).toLongLong();
        }
        return n;
    }

    // Every action of the program on the damaged file of `righeNelFile`
    // rows: the start (the database opened and brought up to date), the
    // list, its count and the work it takes, opening each bridge listed, the
    // search of "Salva", a new bridge, an overwritten one, a deletion. A
    // failure says that the archive is damaged.
    void provaAzioni(const std::set<int>& salvati, bool contato, qint64 righeNelFile) {
        const auto danneggiato = [](const QString& e) {
            return e == QStringLiteral("l'archivio è danneggiato");
        };
        // An action refused says what of the file the damage keeps from it.
        const auto rifiutata = [&danneggiato](const QString& e) {
            const QStringList motivi{
                "l'archivio è danneggiato e non dice quali descrizioni sono già usate: il ponte "
                "potrebbe prendere quella di uno salvato",
                "l'archivio è danneggiato e non dice quali ID sono liberi: un nuovo ponte "
                "potrebbe prendere il posto di uno salvato",
                "l'archivio è danneggiato proprio dove il ponte andrebbe scritto",
                "l'archivio è danneggiato e la riga del ponte non si può raggiungere per "
                "eliminarla",
                "l'archivio è danneggiato accanto al ponte: eliminarlo renderebbe illeggibili "
                "anche altri ponti"};
            return danneggiato(e) || motivi.contains(e);
        };
        entro("avvio", [&] {
            QString errore;
            const bool aperto = modVeltrane::apriDatabase(dir.path(), &errore);
            EXPECT_TRUE(aperto || errore.contains("danneggiato")) << errore.toStdString();
            modVeltrane::chiudiDatabase();
        });
        std::vector<Voce> voci;
        entro("elenco", [&] {
            QString errore, dettagli;
            int nonLetti = 0;
            const auto elencati = elenco(db, -1, &errore, &dettagli, &nonLetti);
            ASSERT_TRUE(elencati) << errore.toStdString();
            voci = *elencati;
            EXPECT_TRUE(danneggiato(errore)) << errore.toStdString();
            EXPECT_FALSE(dettagli.isEmpty());
            int veri = 0; // rows of bridges saved, as they were saved
            for (const Voce& v : voci) {
                if (!salvati.count(v.ID)) continue;
                const QString suo = QStringLiteral("Ponte %1").arg(v.ID, 4, 10, QChar('0'));
                // Garbage beside a bridge of its rowid, said to be garbage.
                if (v.danneggiata) {
                    EXPECT_NE(v.descr, suo);
                    continue;
                }
                ++veri;
                EXPECT_EQ(v.descr, suo);
            }
            if (contato) {
                EXPECT_EQ(veri, int(voci.size()));
                EXPECT_EQ(nonLetti, int(salvati.size()) - veri);
                EXPECT_GT(nonLetti, 0);
            } else {
                EXPECT_EQ(nonLetti, -1);
            }
        });
        // Two reads forward, one backward, and passes between the damages
        // each over rowids of its own: every row four times at most, and per
        // pass the row out of order or past its stretch that ends it.
        const RigheLette lette = leggiRighe(db);
        EXPECT_LE(lette.passate, passateMassime);
        EXPECT_LE(lette.righeScorse, 4 * righeNelFile + 2 * qint64(lette.passate));
        entro("apri", [&] {
            for (const Voce& v : voci) {
                PonteSalvato p;
                QString errore;
                if (leggi(db, v, &p, &errore) == Lettura::Letto) {
                    EXPECT_EQ(p.descr, v.descr);
                }
            }
        });
        entro("cerca", [&] {
            QString errore;
            const std::optional<int> id = cerca(db, "Ponte 0150", &errore);
            EXPECT_TRUE(id || rifiutata(errore)) << errore.toStdString();
        });
        entro("salva", [&] {
            PonteSalvato p = angoloProva("Nuovo");
            QString errore;
            EXPECT_TRUE(salva(db, p, &errore) || rifiutata(errore)) << errore.toStdString();
        });
        // A bridge listed as it was saved, written over and deleted.
        std::erase_if(voci,
                      [&salvati](const Voce& v) { return !salvati.count(v.ID) || v.danneggiata; });
        ASSERT_FALSE(voci.empty());
        entro("sovrascrivi", [&] {
            PonteSalvato p = angoloProva(voci.front().descr, 2);
            p.ID = voci.front().ID;
            QString errore;
            EXPECT_TRUE(salva(db, p, &errore) || rifiutata(errore)) << errore.toStdString();
        });
        entro("elimina", [&] {
            QString errore;
            EXPECT_TRUE(elimina(db, voci.back().ID, &errore, nullptr, voci.back().riga) ||
                        rifiutata(errore))
                << errore.toStdString();
        });
    }
};

TEST_F(ArchivioDanneggiato, eachActionAnswersWithinSecondsAndCountsOnlyWhatItKnows) {
    ASSERT_TRUE(creaDatiProva(dir.path()));
    constexpr int n = 300;
    salvaMolti(n);
    std::set<int> salvati;
    for (int id = 1; id <= n; ++id)
        salvati.insert(id);
    for (const auto& [da, a] : {std::pair{20, 60}, {150, 170}, {280, 290}})
        for (int id = da; id <= a; ++id) {
            ASSERT_TRUE(elimina(db, id, nullptr));
            salvati.erase(id);
        }
    const qint64 righeNelFile = righe();
    Albero albero{
        pagine::radice(db, "ponti"), {}, pagine::radice(db, "mat"), pagine::radice(db, "mat_ID")};
    db.close();
    albero.foglie = pagine::figli(percorso(), albero.ponti);
    ASSERT_GE(albero.foglie.size(), 3u) << "the bridges fill a few pages";
    const QByteArray sano = pagine::leggi(percorso());
    const Danno danni[] = {
        {"start",
         [](const QString& f, const Albero& a) { return pagine::sporca(f, a.foglie.front()); },
         true},
        {"middle",
         [](const QString& f, const Albero& a) {
             return pagine::sporca(f, a.foglie[a.foglie.size() / 2]);
         },
         true},
        {"end",
         [](const QString& f, const Albero& a) { return pagine::sporca(f, a.foglie.back()); },
         true},
        {"start and end",
         [](const QString& f, const Albero& a) {
             return pagine::sporca(f, a.foglie.front()) && pagine::sporca(f, a.foglie.back());
         },
         true},
        // SQLite gives the same rows again and again before it gives up.
        {"last child is the page itself",
         [](const QString& f, const Albero& a) {
             return pagine::puntaA(f, a.ponti, a.foglie.size() - 1, a.ponti);
         },
         true},
        {"middle child is the page itself",
         [](const QString& f, const Albero& a) {
             return pagine::puntaA(f, a.ponti, a.foglie.size() / 2, a.ponti);
         },
         true},
        // SQLite reads the other table's rows as bridges without a word.
        {"last child is a page of the layer rows",
         [](const QString& f, const Albero& a) {
             const std::vector<int> strati = pagine::figli(f, a.strati);
             return !strati.empty() &&
                    pagine::puntaA(f, a.ponti, a.foglie.size() - 1, strati.front());
         },
         false},
        // Nothing tells the bridges: no number, and every rowid tried in time.
        {"end, and the layer rows with their index",
         [](const QString& f, const Albero& a) {
             return pagine::sporca(f, a.foglie.back()) && pagine::sporca(f, a.strati) &&
                    pagine::sporca(f, a.indice);
         },
         false},
        // The rows read from the end lie far past any ID: a pass from each
        // rowid up to them would make hundreds of thousands.
        {"end, then rows far past the IDs",
         [](const QString& f, const Albero&) {
             return aggiungiOltre(f) && danneggiaPagina(f, QByteArrayLiteral("Ponte 0300"));
         },
         false},
    };
    for (const Danno& d : danni) {
        SCOPED_TRACE(d.nome);
        ASSERT_TRUE(pagine::scrivi(percorso(), sano));
        ASSERT_TRUE(d.guasta(percorso(), albero));
        ASSERT_TRUE(db.open());
        provaAzioni(salvati, d.contato, righeNelFile + righeOltre);
        db.close();
    }
}

// Locked, full, deleted while open: said in Italian, the driver's words as
// details, and the file as it was.
TEST_F(Archivio, failuresOfTheFileAreToldInItalian) {
    salvaNuovo(angoloProva("a"));
    const QStringList prima = righeUtente(db);
    const auto salvaNuovoFallisce = [this](const char* motivo, const char* driver) {
        PonteSalvato p = angoloProva("nuovo");
        QString errore, dettagli;
        EXPECT_FALSE(salva(db, p, &errore, &dettagli));
        EXPECT_EQ(errore, QString::fromUtf8(motivo));
        EXPECT_TRUE(dettagli.contains(driver)) << dettagli.toStdString();
        EXPECT_FALSE(errore.contains(driver));
    };
    {
        SCOPED_TRACE("locked by another program");
        auto altro = QSqlDatabase::addDatabase("QSQLITE", "altroProgramma");
        altro.setDatabaseName(percorso());
        ASSERT_TRUE(altro.open());
        QSqlQuery q(altro);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(q.exec("DELETE FROM mat"));
        salvaNuovoFallisce("l'archivio è in uso da un altro programma", "locked");
        QString errore, dettagli;
        EXPECT_FALSE(elenco(db, -1, &errore, &dettagli));
        EXPECT_EQ(errore, QString("l'archivio è in uso da un altro programma"));
        EXPECT_FALSE(cerca(db, "a", &errore, &dettagli));
        EXPECT_FALSE(elimina(db, 1, &errore, &dettagli));
        EXPECT_EQ(errore, QString("l'archivio è in uso da un altro programma"));
        q.exec("ROLLBACK");
        q = QSqlQuery();
        altro.close();
        altro = QSqlDatabase();
        QSqlDatabase::removeDatabase("altroProgramma");
        EXPECT_EQ(righeUtente(db), prima);
    }
    {
        SCOPED_TRACE("full disk");
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt())));
        // Bridges until the file may grow no more: the one that does not fit changes nothing.
        for (int i = 0; i < 500; ++i) {
            const QStringList adesso = righeUtente(db);
            PonteSalvato p = angoloProva(QStringLiteral("%1 ").arg(i) + QString(200, 'x'));
            QString errore, dettagli;
            if (!salva(db, p, &errore, &dettagli)) {
                EXPECT_EQ(errore, QString("il disco è pieno"));
                EXPECT_TRUE(dettagli.contains("full")) << dettagli.toStdString();
                EXPECT_EQ(righeUtente(db), adesso);
                break;
            }
            ASSERT_LT(i, 499) << "the file never filled";
        }
        riapri(); // the limit goes with the connection
    }
    {
        SCOPED_TRACE("deleted while open");
        ASSERT_TRUE(QFile::remove(percorso()));
        salvaNuovoFallisce("l'archivio è stato eliminato o spostato mentre il programma lo usava",
                           "readonly");
    }
}

// A folder the user may not write into: the archive cannot take its journal.
// Root writes anywhere, so a child process runs as nobody for that.
TEST_F(Archivio, readOnlyFolderIsSaid) {
    salvaNuovo(angoloProva("a"));
    const QStringList prima = righeUtente(db);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const auto prova = [this] {
        PonteSalvato p = angoloProva("nuovo");
        QString errore, dettagli;
        return !salva(db, p, &errore, &dettagli) &&
               errore == QString("la cartella è in sola lettura") && dettagli.contains("readonly");
    };
    int esito = -1;
    if (geteuid() != 0) {
        esito = prova() ? 0 : 1;
    } else if (const pid_t figlio = fork(); figlio == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        _exit(prova() ? 0 : 1);
    } else if (figlio > 0) {
        int stato = 0;
        waitpid(figlio, &stato, 0);
        esito = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    }
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    if (esito == 2) GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(esito, 0);
    EXPECT_EQ(righeUtente(db), prima);
}

// A table made by hand without a key: rows sharing an ID, rows without a
// usable ID. Each is listed on its own and deleted on its own.
TEST_F(Archivio, rowsOfATableWithoutKeyAreTakenOneByOne) {
    esegui("DROP TABLE ponti");
    esegui("CREATE TABLE ponti (ID INTEGER, descr TEXT, IDprov INTEGER, indCat INTEGER, indPon "
           "INTEGER, "
           "UR REAL, alt REAL, Lpar REAL, Lsol REAL, Ta REAL, prov TEXT, mazzL REAL, mazzSi REAL, "
           "mazzSe REAL)");
    esegui("INSERT INTO ponti (ID, descr, IDprov, indCat, indPon) VALUES (5, 'Primo', 2, 2, 1), "
           "(5, 'Secondo', 2, 2, 3), (0, 'Zero', 2, 2, 1), (-3, 'Negativo', 2, 2, 1), "
           "(NULL, 'Senza', 2, 2, 1), ('cinque', 'Testo', 2, 2, 1)");
    esegui("INSERT INTO mat (ID, nr, mat, lambda, spess) VALUES (5, 1, 'Mattoni', 0.8, 0.2)");
    const auto voci = [this] {
        std::map<QString, Voce> m;
        for (const Voce& v : elenco(db, -1, nullptr).value_or(std::vector<Voce>{}))
            m[v.descr] = v;
        return m;
    };
    std::map<QString, Voce> v = voci();
    ASSERT_EQ(v.size(), 6u);
    for (const char* d : {"Zero", "Negativo", "Senza", "Testo"})
        EXPECT_FALSE(v[d].apribile()) << d;
    EXPECT_EQ(v["Senza"].testoID, QString());
    EXPECT_EQ(v["Negativo"].testoID, QString("-3"));
    EXPECT_TRUE(v["Primo"].apribile() && v["Secondo"].apribile());
    EXPECT_NE(v["Primo"].riga, v["Secondo"].riga);

    PonteSalvato letto;
    ASSERT_EQ(leggi(db, 5, &letto, nullptr, nullptr, v["Secondo"].riga), Lettura::Letto);
    EXPECT_EQ(letto.descr, QString("Secondo"));
    EXPECT_EQ(letto.indPon, 3);
    // "Elimina" of one row sharing the ID: that row only; the other keeps the layers.
    ASSERT_TRUE(elimina(db, 5, nullptr, nullptr, v["Secondo"].riga));
    v = voci();
    EXPECT_EQ(v.size(), 5u);
    EXPECT_EQ(v.count("Secondo"), 0u);
    EXPECT_EQ(righeMat(5), 1);
    ASSERT_TRUE(elimina(db, 5, nullptr, nullptr, v["Primo"].riga));
    EXPECT_EQ(righeMat(5), 0);
    ASSERT_TRUE(elimina(db, 0, nullptr, nullptr, v["Senza"].riga));
    v = voci();
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(v.count("Zero") + v.count("Negativo") + v.count("Testo"), 3u);
}

TEST_F(Archivio, descriptionLongerThanTheArchiveKeepsIsRefused) {
    PonteSalvato lungo = angoloProva(QString(lunghezzaMaxDescr + 1, QChar(0x00e8)));
    QString errore;
    EXPECT_FALSE(salva(db, lungo, &errore));
    EXPECT_TRUE(errore.contains(QString::number(lunghezzaMaxDescr))) << errore.toStdString();
    EXPECT_TRUE(righeUtente(db).isEmpty());
    const QString giusta(lunghezzaMaxDescr, QChar(0x00e8));
    EXPECT_EQ(salvaNuovo(angoloProva(giusta)), 1);
    PonteSalvato letto;
    ASSERT_EQ(leggi(db, 1, &letto, nullptr), Lettura::Letto);
    EXPECT_EQ(letto.descr, giusta);
}

// A box that is not a number is never stored as one.
TEST(ArchivioNumeri, aTextThatIsNotANumberIsKeptBlank) {
    for (const char* t : {"0..1", "1e400", "-", "0,1 m", "abc"})
        EXPECT_EQ(numero(QString::fromUtf8(t)), Numero()) << t;
    EXPECT_EQ(numero(QStringLiteral(" 1e-3 ")), Numero(0.001));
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
