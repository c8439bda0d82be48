// Two instances of the program saving into one archive: what the other one
// writes between the look-up of "Salva" and its write, then two processes
// racing over the same descriptions. Started with "--istanza", the program
// is one of those two processes.

#include "archivioprova.h"
#include "dialoghiprova.h"

#include "archive/archivio.h"
#include "archive/frmsalva.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/registrazione.h"
#include "core/categorie.h"
#include "core/database.h"

#include <QApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <map>

using namespace modVeltrane;

namespace {

const QString domandaSalva = QStringLiteral("Salva: Descrizione già presente. Sovrascrivere?");

// The racing processes: n descriptions that both save, n of each its own.
constexpr int condivise = 40;
const QStringList istanze{QStringLiteral("A"), QStringLiteral("B")};

// What instance k types: the shared descriptions in the same order, each
// between two of its own, instance B in capitals and with blanks around.
QStringList descrizioni(int k) {
    QStringList d;
    for (int i = 1; i <= condivise; ++i) {
        const QString comune = QStringLiteral("Condiviso %1").arg(i);
        d << QStringLiteral("Istanza %1 %2").arg(istanze[k]).arg(i)
          << (k == 0 ? comune : QStringLiteral("  %1 ").arg(comune.toUpper()));
    }
    return d;
}

// The key under which "Salva" takes a description.
QString chiave(const QString& descr) {
    return descr.trimmed().toLower();
}

// Every other shared description the two instances meet between the
// look-up and the write, so that both look it up before either writes; the
// others they race over freely.
constexpr int incontri = condivise / 2;
bool incontro(const QString& descr) {
    const QString c = chiave(descr);
    return c.startsWith(QStringLiteral("condiviso ")) && c.section(' ', 1).toInt() % 2 == 0;
}

// Instance k of the race: saves a corner of its own, its first layer named
// after it, under each of its descriptions into the archive of the folder,
// and answers every overwrite question with Yes (instance A) or No (B).
// Where it waits for the other, it says so and goes on at the next line of
// its input. At the end it prints the number of questions.
int istanza(int k, const QString& cartella) {
    Programma p;
    QTextStream uscita(stdout);
    if (!p.avvia(QStringLiteral("Milano"), cartella)) {
        uscita << p.avvisi.join('\n') << Qt::endl;
        return 2;
    }
    QStringList domande;
    const bool risposta = k == 0;
    dialoghi::rispondiDomande(&domande, &risposta);
    QTextStream ingresso(stdin);
    const auto attendi = [&](const char* dove) {
        uscita << dove << Qt::endl;
        ingresso.readLine();
    };
    frmSalva::primaDellaScrittura = [&] {
        if (incontro(descrCorrente)) attendi("incontro");
    };
    p.scegli(categoria::C, k == 0 ? 1 : 3);
    angolo::formDati()->strati[0].txtMat->setText(QStringLiteral("Istanza ") + istanze[k]);
    attendi("pronto");
    for (const QString& d : descrizioni(k))
        if (frmSalva* f = dialoghi::salvaCome(p, d)) f->cmdAnnulla->click();
    const qsizetype chieste = domande.count(domandaSalva);
    uscita << "domande " << chieste << Qt::endl;
    if (chieste < domande.size()) p.avvisi << domande;
    for (const QString& a : p.avvisi)
        uscita << a << Qt::endl;
    frmSalva::primaDellaScrittura = nullptr;
    impostaGestoreDomande(nullptr);
    p.chiudi();
    return p.avvisi.isEmpty() ? 0 : 1;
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

    // A saved bridge as text: its row and layer rows, its description.
    static QStringList ponte(const QSqlDatabase& db, int id) {
        archivio::PonteSalvato b;
        archivio::leggi(db, id, &b, nullptr);
        return contenutoPonte(db, id) << b.descr;
    }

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

    // Two processes saving at once, each its own bridges and the shared
    // descriptions: one row per description, the shared ones holding the
    // bridge of the instance that answers Yes, each question asked once, and
    // the bridges saved before (gaps among their IDs) as they were.
    void racingInstancesStoreEachDescriptionOnce() {
        QTemporaryDir cartella;
        QVERIFY(QFile::copy(QDir(QStringLiteral(VELTRANE_BIN_DIR)).filePath("VL.db"),
                            QDir(cartella.path()).filePath("VL.db")));
        const QString file = QDir(cartella.path()).filePath("VLu.db");
        std::map<int, QStringList> prima; // the bridges saved before, by ID
        {
            Connessione c(file);
            QVERIFY(creaSchemaUtente(c.db, nullptr));
            for (int i = 1; i <= 6; ++i) {
                archivio::PonteSalvato b = angoloProva(QStringLiteral("Esistente %1").arg(i), i);
                QVERIFY(archivio::salva(c.db, b, nullptr));
            }
            for (int id : {2, 5})
                QVERIFY(archivio::elimina(c.db, id, nullptr));
            for (int id : {1, 3, 4, 6})
                prima[id] = ponte(c.db, id);
        }

        QProcess processi[2];
        for (int k : {0, 1}) {
            processi[k].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            processi[k].start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--istanza"), istanze[k], cartella.path()});
        }
        // Each instance says where it waits for the other; both go on once both are there.
        const auto incontrati = [&processi] {
            QByteArrayList dette;
            for (QProcess& pr : processi) {
                while (!pr.canReadLine() && pr.waitForReadyRead(30000)) {
                }
                dette << pr.readLine().trimmed();
            }
            for (QProcess& pr : processi)
                pr.write("via\n");
            return dette.join(' ');
        };
        QCOMPARE(incontrati(), QByteArray("pronto pronto"));
        for (int i = 0; i < incontri; ++i)
            QCOMPARE(incontrati(), QByteArray("incontro incontro"));
        int domande = 0;
        for (QProcess& pr : processi) {
            QVERIFY(pr.waitForFinished(60000));
            const QString uscita = QString::fromUtf8(pr.readAllStandardOutput());
            QVERIFY2(pr.exitStatus() == QProcess::NormalExit && pr.exitCode() == 0,
                     qPrintable(uscita));
            domande += uscita.section(QStringLiteral("domande "), 1).section('\n', 0, 0).toInt();
        }

        Connessione c(file);
        const std::map<QString, std::vector<int>> righe = perDescrizione(c.db);
        std::size_t attese = prima.size();
        for (const auto& [id, testo] : prima) {
            QCOMPARE(ponte(c.db, id), testo);
            QCOMPARE(righe.at(chiave(testo.last())).size(), std::size_t(1));
        }
        for (int k : {0, 1})
            for (const QString& d : descrizioni(k)) {
                const bool comune = chiave(d).startsWith("condiviso");
                attese += k == 0 || !comune;
                const std::size_t n = righe.count(chiave(d)) ? righe.at(chiave(d)).size() : 0;
                QVERIFY2(n == 1, qPrintable(QStringLiteral("%1: %2 righe").arg(d).arg(n)));
                archivio::PonteSalvato b;
                QCOMPARE(archivio::leggi(c.db, righe.at(chiave(d)).front(), &b, nullptr),
                         archivio::Lettura::Letto);
                // Instance A answers Yes: the shared descriptions hold its bridge.
                const int chi = comune ? 0 : k;
                QCOMPARE(b.strati.at(0).mat, QStringLiteral("Istanza ") + istanze[chi]);
                QCOMPARE(b.indPon, chi == 0 ? 1 : 3);
            }
        QCOMPARE(righe.size(), attese);
        // Each shared description stored new by one instance, asked about by the other.
        QCOMPARE(domande, condivise);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() == 4 && argomenti[1] == QLatin1String("--istanza"))
        return istanze.contains(argomenti[2]) ? istanza(istanze.indexOf(argomenti[2]), argomenti[3])
                                              : 2;
    TestIstanze t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_istanze.moc"
