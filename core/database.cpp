#include "core/database.h"
#include "core/modveltrane.h"
#include "archive/archivio.h"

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

// SQLite opens any file lazily: read its header now, so that a file that is
// not a database, or one locked by another program, is found here.
bool leggibile(QSqlDatabase& db, QString* motivo) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next()) return true;
    const QString testo = q.lastError().text();
    *motivo = testo.contains(QStringLiteral("locked"), Qt::CaseInsensitive)
                  ? QStringLiteral("il file è bloccato da un altro programma")
                  : QStringLiteral("il file non è un database valido");
    return false;
}

// The user database must take writes: try to take the write lock once.
bool scrivibile(QSqlDatabase& db, QString* motivo) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        q.exec(QStringLiteral("ROLLBACK"));
        return true;
    }
    const QString testo = q.lastError().text();
    *motivo = testo.contains(QStringLiteral("locked"), Qt::CaseInsensitive)
                  ? QStringLiteral("il file è bloccato da un altro programma")
                  : QStringLiteral("il file non è scrivibile");
    return false;
}

bool apriDati(const QString& percorso, QString* errore) {
    if (!QFileInfo::exists(percorso)) {
        *errore = messaggio(percorso, QStringLiteral("il file non esiste"));
        return false;
    }
    cnDati = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessioneDati);
    cnDati.setDatabaseName(percorso);
    cnDati.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(attesaBloccoMs));
    QString motivo;
    if (!cnDati.open()) {
        motivo = cnDati.lastError().text();
    } else if (leggibile(cnDati, &motivo)) {
        const QStringList mancanti = tabelleMancanti(cnDati, {"prov", "materiali"});
        if (mancanti.isEmpty()) return true;
        motivo = QStringLiteral("mancano le tabelle %1").arg(mancanti.join(", "));
    }
    *errore = messaggio(percorso, motivo);
    return false;
}

bool apriUtente(const QString& percorso, QString* errore) {
    cnUtente = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessioneUtente);
    cnUtente.setDatabaseName(percorso);
    cnUtente.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attesaBloccoMs));
    QString motivo;
    if (!cnUtente.open()) {
        motivo = cnUtente.lastError().text();
    } else if (leggibile(cnUtente, &motivo) && scrivibile(cnUtente, &motivo)) {
        if (creaSchemaUtente(cnUtente, &motivo)) return true;
    }
    *errore = messaggio(percorso, motivo);
    return false;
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

bool apriDatabase(const QString& cartella, QString* errore) {
    chiudiDatabase();
    const QDir dir(cartella);
    QString e;
    const bool ok =
        apriDati(dir.filePath(nomeFileDati), &e) && apriUtente(dir.filePath(nomeFileUtente), &e);
    if (!ok) {
        chiudiDatabase();
        if (errore) *errore = e;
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
         {{"ID", "INTEGER PRIMARY KEY"}, {"descr", "TEXT COLLATE NOCASE"},
          {"IDprov", "INTEGER DEFAULT 0"}, {"indCat", "INTEGER DEFAULT 0"},
          {"indPon", "INTEGER DEFAULT 0"}, {"UR", "REAL DEFAULT 0"},
          {archivio::colonna::alt, "REAL DEFAULT 0"}, {"Lpar", "REAL DEFAULT 0"},
          {archivio::colonna::Lsol, "REAL DEFAULT 0"}, {archivio::colonna::Ta, "REAL DEFAULT 0"},
          {"prov", "TEXT"}, {archivio::colonna::mazzL, "REAL"},
          {archivio::colonna::mazzSi, "REAL"}, {archivio::colonna::mazzSe, "REAL"}}},
        {"mat",
         {{"ID", "INTEGER NOT NULL DEFAULT 0"}, {"nr", "INTEGER NOT NULL DEFAULT 0"},
          {"mat", "TEXT"}, {"lambda", "REAL"}, {"spess", "REAL"}}},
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
        if (presenti.contains(c.nome, Qt::CaseInsensitive))
            continue;
        // A column added to a table cannot be its key.
        const QString tipo = QString::fromLatin1(c.tipo).remove(QStringLiteral(" PRIMARY KEY"));
        if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(nome, c.nome, tipo)))
            return false;
    }
    return true;
}

} // namespace

bool creaSchemaUtente(QSqlDatabase& db, QString* errore) {
    QSqlQuery q(db);
    bool ok = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const Tabella& t : schemaUtente())
        ok = ok && aggiornaTabella(q, t);
    ok = ok && q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS mat_ID ON mat (ID, nr)")) &&
         q.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        if (errore)
            *errore = QStringLiteral("impossibile creare le tabelle (%1)").arg(q.lastError().text());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    }
    return ok;
}

} // namespace modVeltrane
