// Two instances of the program saving into one archive: what the other one
// writes between the look-up of "Salva" and its write.

#include "archivioprova.h"
#include "dialoghiprova.h"

#include "archive/archivio.h"
#include "archive/frmsalva.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/registrazione.h"
#include "core/categorie.h"
#include "core/database.h"

#include <QApplication>
#include <QSqlQuery>
#include <map>

using namespace modVeltrane;

namespace {

const QString domandaSalva = QStringLiteral("Salva: Descrizione già presente. Sovrascrivere?");

// The key under which "Salva" takes a description.
QString chiave(const QString& descr) {
    return descr.trimmed().toLower();
}

} // namespace

class TestIstanze : public QObject {
    Q_OBJECT
    Programma p;
    QStringList domande;
    bool risposta = true;

    // Another connection to an archive, as another instance has.
    struct Connessione {
        QSqlDatabase db;
        explicit Connessione(const QString& file) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altra"));
            db.setDatabaseName(file);
            db.open();
        }
        ~Connessione() {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("altra"));
        }
    };

    // The rows of the archive by the key of their description.
    static std::map<QString, std::vector<int>> perDescrizione(const QSqlDatabase& db) {
        std::map<QString, std::vector<int>> righe;
        for (const archivio::Voce& v :
             archivio::elenco(db, -1, nullptr).value_or(std::vector<archivio::Voce>{}))
            righe[chiave(v.descr)].push_back(v.ID);
        return righe;
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        dialoghi::rispondiDomande(&domande, &risposta);
    }
    void cleanupTestCase() {
        impostaGestoreDomande(nullptr);
        p.chiudi();
    }
    void cleanup() {
        frmSalva::primaDellaScrittura = nullptr;
        dialoghi::chiudiDialoghi(p);
    }

    // The other instance writes after the look-up: a description it saved
    // meanwhile is asked about as if it had been there, never stored twice;
    // an overwrite goes only to the row that still holds the description.
    void otherInstanceWritesBetweenLookUpAndWrite_data() {
        QTest::addColumn<bool>("gia");        // "Condiviso" saved here before the look-up
        QTest::addColumn<QString>("intanto"); // what the other instance does then
        QTest::addColumn<bool>("si");         // the answer to the question
        QTest::addColumn<QString>("motivo");  // the reason of the refusal, "" for none
        QTest::newRow("salvato intanto, Sì") << false << "salva" << true << "";
        QTest::newRow("salvato intanto, No") << false << "salva" << false << "";
        QTest::newRow("eliminato intanto")
            << true << "elimina" << true << "il ponte da sovrascrivere non è più nell'archivio";
        QTest::newRow("ID ripreso da un altro ponte")
            << true << "sostituisce" << true << "il ponte da sovrascrivere non è più nell'archivio";
        QTest::newRow("sovrascritto intanto") << true << "sovrascrive" << true << "";
    }
    void otherInstanceWritesBetweenLookUpAndWrite() {
        QFETCH(bool, gia);
        QFETCH(QString, intanto);
        QFETCH(bool, si);
        QFETCH(QString, motivo);
        QSqlQuery(cnUtente).exec(QStringLiteral("DELETE FROM ponti"));
        QSqlQuery(cnUtente).exec(QStringLiteral("DELETE FROM mat"));
        p.scegli(categoria::C, 2);
        QVERIFY(!dialoghi::salvaCome(p, "Primo"));
        if (gia) QVERIFY(!dialoghi::salvaCome(p, "Condiviso"));
        const int id = dialoghi::idDi("Condiviso");
        angolo::formDati()->strati[0].txtMat->setText("Nostro");
        p.avvisi.clear();
        domande.clear();
        risposta = si;

        Connessione altra(cnUtente.databaseName());
        QStringList lasciate; // the rows as the other instance left them
        frmSalva::primaDellaScrittura = [&] {
            if (intanto == "elimina" || intanto == "sostituisce")
                QVERIFY(archivio::elimina(altra.db, id, nullptr));
            archivio::PonteSalvato b = angoloProva(" CONDIVISO ", 5);
            if (intanto == "sostituisce") b.descr = "Altro ponte";
            if (intanto == "sovrascrive") b.ID = id;
            if (intanto != "elimina") QVERIFY(archivio::salva(altra.db, b, nullptr));
            if (intanto == "sostituisce") QCOMPARE(b.ID, id);
            lasciate = righeUtente(cnUtente);
        };
        frmSalva* f = dialoghi::salvaCome(p, "condiviso");
        QCOMPARE(domande, QStringList{domandaSalva});
        const bool nostro = si && motivo.isEmpty();
        QCOMPARE(f == nullptr, nostro);
        if (motivo.isEmpty()) {
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        } else {
            QCOMPARE(p.avvisi.size(), 1);
            QVERIFY2(p.avvisi[0].contains(motivo), qPrintable(p.avvisi[0]));
        }
        if (!nostro) {
            QCOMPARE(righeUtente(cnUtente), lasciate);
            return;
        }
        QCOMPARE(perDescrizione(cnUtente)[chiave("Condiviso")].size(), std::size_t(1));
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, dialoghi::idDi("Condiviso"), &letto, nullptr),
                 archivio::Lettura::Letto);
        QCOMPARE(letto.indPon, 2);
        QCOMPARE(letto.strati[0].mat, QString("Nostro"));
    }
};

QTEST_MAIN(TestIstanze)
#include "test_istanze.moc"
