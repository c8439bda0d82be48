#include "core/database.h"
#include "archive/archivio.h"
#include "core/modveltrane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace modVeltrane {

namespace {

QString cartellaScelta;

const QString connessioneDati = QStringLiteral("cnDati");
const QString connessioneUtente = QStringLiteral("cnUtente");

constexpr int attesaBloccoMs = 2000; // how long to wait for a lock held by another program

QString messaggio(const QString& percorso, const QString& motivo) {
    return QStringLiteral("Impossibile aprire il database \"%1\": %2.")
        .arg(QDir::toNativeSeparators(percorso), motivo);
}

// Tables the program needs that the file does not hold.
QStringList tabelleMancanti(const QSqlDatabase& db, const QStringList& tabelle) {
    const QStringList presenti = db.tables();
    QStringList mancanti;
    for (const QString& t : tabelle)
        if (!presenti.contains(t, Qt::CaseInsensitive)) mancanti << t;
    return mancanti;
}

// Why an operation failed: the Italian reason and the driver's words.
struct Guasto {
    QString motivo;
    QString dettagli;
    void da(const QSqlError& e) {
        motivo = motivoErrore(e);
        dettagli = e.text();
    }
};

// SQLite opens any file lazily: read its header now, so that a file that is
// not a database, or one locked by another program, is found here.
bool leggibile(QSqlDatabase& db, Guasto* g) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next()) return true;
    g->da(q.lastError());
    return false;
}

// The user database must take writes: try to take the write lock once.
bool scrivibile(QSqlDatabase& db, Guasto* g) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        q.exec(QStringLiteral("ROLLBACK"));
        return true;
    }
    g->da(q.lastError());
    return false;
}

// A reference table without rows would leave the lists of the forms empty.
bool conRighe(QSqlDatabase& db, const QStringList& tabelle, Guasto* g) {
    QSqlQuery q(db);
    for (const QString& t : tabelle) {
        // Table names come from the fixed list above, never from outside.
        if (!q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(t)) || !q.next()) {
            g->da(q.lastError());
            return false;
        }
        if (!q.value(0).toBool()) {
            g->motivo = QStringLiteral("la tabella %1 è vuota").arg(t);
            return false;
        }
    }
    return true;
}

bool apriDati(const QString& percorso, Guasto* g) {
    if (!QFileInfo::exists(percorso)) {
        g->motivo = QStringLiteral("il file non esiste");
        return false;
    }
    cnDati = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessioneDati);
    cnDati.setDatabaseName(percorso);
    cnDati.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(attesaBloccoMs));
    const QStringList tabelle{QStringLiteral("prov"), QStringLiteral("materiali")};
    if (!cnDati.open()) {
        g->da(cnDati.lastError());
        return false;
    }
    if (!leggibile(cnDati, g)) return false;
    if (const QStringList mancanti = tabelleMancanti(cnDati, tabelle); !mancanti.isEmpty()) {
        g->motivo = QStringLiteral("mancano le tabelle %1").arg(mancanti.join(", "));
        return false;
    }
    return conRighe(cnDati, tabelle, g);
}

bool apriUtente(const QString& percorso, Guasto* g) {
    cnUtente = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessioneUtente);
    cnUtente.setDatabaseName(percorso);
    cnUtente.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attesaBloccoMs));
    if (!cnUtente.open()) {
        g->da(cnUtente.lastError());
        return false;
    }
    archivio::dimenticaDanni(cnUtente); // damage met before was on another file, or mended
    return leggibile(cnUtente, g) && scrivibile(cnUtente, g) &&
           creaSchemaUtente(cnUtente, &g->motivo, &g->dettagli);
}

void rimuovi(QSqlDatabase& db, const QString& nome) {
    db.close();
    db = QSqlDatabase();
    if (QSqlDatabase::contains(nome)) QSqlDatabase::removeDatabase(nome);
}

} // namespace

QString cartellaProgramma() {
    return cartellaScelta.isEmpty() ? QCoreApplication::applicationDirPath() : cartellaScelta;
}

void impostaCartellaProgramma(const QString& cartella) {
    cartellaScelta = cartella;
}

bool apriDatabase(const QString& cartella, QString* errore, QString* dettagli) {
    chiudiDatabase();
    const QDir dir(cartella);
    Guasto g;
    QString percorso = dir.filePath(nomeFileDati);
    bool ok = apriDati(percorso, &g);
    if (ok) {
        percorso = dir.filePath(nomeFileUtente);
        ok = apriUtente(percorso, &g);
    }
    if (!ok) {
        chiudiDatabase();
        if (errore) *errore = messaggio(percorso, g.motivo);
        if (dettagli) *dettagli = g.dettagli;
    }
    return ok;
}

void chiudiDatabase() {
    rimuovi(cnDati, connessioneDati);
    rimuovi(cnUtente, connessioneUtente);
}

namespace {

struct Colonna {
    QString nome;
    const char* tipo;
};
struct Tabella {
    const char* nome;
    std::vector<Colonna> colonne;
};

// The user database's tables. Columns that a category does not write read as
// 0 in a new row; the columns added later (province name, window reveals)
// stay empty in the rows saved before them. Descriptions compare and sort
// without regard to letter case.
const std::vector<Tabella>& schemaUtente() {
    static const std::vector<Tabella> tabelle{
        {"ponti",
         {{"ID", "INTEGER PRIMARY KEY"},
          {"descr", "TEXT COLLATE NOCASE"},
          {"IDprov", "INTEGER DEFAULT 0"},
          {"indCat", "INTEGER DEFAULT 0"},
          {"indPon", "INTEGER DEFAULT 0"},
          {"UR", "REAL DEFAULT 0"},
          {archivio::colonna::alt, "REAL DEFAULT 0"},
          {"Lpar", "REAL DEFAULT 0"},
          {archivio::colonna::Lsol, "REAL DEFAULT 0"},
          {archivio::colonna::Ta, "REAL DEFAULT 0"},
          {"prov", "TEXT"},
          {archivio::colonna::mazzL, "REAL"},
          {archivio::colonna::mazzSi, "REAL"},
          {archivio::colonna::mazzSe, "REAL"}}},
        {"mat",
         {{"ID", "INTEGER NOT NULL DEFAULT 0"},
          {"nr", "INTEGER NOT NULL DEFAULT 0"},
          {"mat", "TEXT"},
          {"lambda", "REAL"},
          {"spess", "REAL"}}},
    };
    return tabelle;
}

QStringList colonnePresenti(QSqlQuery& q, const char* tabella) {
    QStringList nomi;
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QString::fromLatin1(tabella))))
        while (q.next())
            nomi << q.value(1).toString();
    return nomi;
}

// Creates a missing table whole, and gives an older one the columns it lacks:
// an archive written by an earlier version keeps working.
bool aggiornaTabella(QSqlQuery& q, const Tabella& t) {
    const QString nome = QString::fromLatin1(t.nome);
    const QStringList presenti = colonnePresenti(q, t.nome);
    if (presenti.isEmpty()) {
        QStringList definizioni;
        for (const Colonna& c : t.colonne)
            definizioni << c.nome + u' ' + QString::fromLatin1(c.tipo);
        return q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, definizioni.join(", ")));
    }
    for (const Colonna& c : t.colonne) {
        if (presenti.contains(c.nome, Qt::CaseInsensitive)) continue;
        // A column added to a table cannot be its key.
        const QString tipo = QString::fromLatin1(c.tipo).remove(QStringLiteral(" PRIMARY KEY"));
        if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(nome, c.nome, tipo)))
            return false;
    }
    return true;
}

} // namespace

bool creaSchemaUtente(QSqlDatabase& db, QString* errore, QString* dettagli) {
    QSqlQuery q(db);
    bool ok = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const Tabella& t : schemaUtente())
        ok = ok && aggiornaTabella(q, t);
    ok = ok && q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS mat_ID ON mat (ID, nr)")) &&
         q.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        if (errore)
            *errore = QStringLiteral("impossibile creare le tabelle (%1)")
                          .arg(motivoErrore(q.lastError()));
        if (dettagli) *dettagli = q.lastError().text();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    }
    return ok;
}

QString motivoErrore(const QSqlError& errore, const QString& soggetto) {
    // SQLite's extended result code: the primary code is its low byte.
    bool ok = false;
    const int esteso = errore.nativeErrorCode().toInt(&ok);
    switch (ok ? esteso : -1) {
    case 1032: // SQLITE_READONLY_DBMOVED
        return QStringLiteral("%1 è stato eliminato o spostato mentre il programma lo usava")
            .arg(soggetto);
    case 1544: // SQLITE_READONLY_DIRECTORY
        return QStringLiteral("la cartella è in sola lettura");
    default:
        break;
    }
    switch (ok ? esteso & 0xff : -1) {
    case 3:  // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return QStringLiteral("accesso al file negato");
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("%1 è in uso da un altro programma").arg(soggetto);
    case 7: // SQLITE_NOMEM
        return QStringLiteral("memoria insufficiente");
    case 8: // SQLITE_READONLY
        return QStringLiteral("%1 è in sola lettura").arg(soggetto);
    case 10: // SQLITE_IOERR
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case 11: // SQLITE_CORRUPT
        return QStringLiteral("%1 è danneggiato").arg(soggetto);
    case 13: // SQLITE_FULL
        return QStringLiteral("il disco è pieno");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("il file non si può aprire (cartella inesistente o permessi "
                              "insufficienti)");
    case 26: // SQLITE_NOTADB
        return QStringLiteral("%1 è danneggiato o non è un database").arg(soggetto);
    default:
        return QStringLiteral("errore del database");
    }
}

QString erroreLettura(const QSqlDatabase& db, const QSqlError& errore) {
    return QStringLiteral("Errore nella lettura del database \"%1\": %2.")
        .arg(QDir::toNativeSeparators(db.databaseName()), motivoErrore(errore));
}

} // namespace modVeltrane
