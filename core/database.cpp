#include "core/database.h"
#include "core/modveltrane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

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

bool creaSchemaUtente(QSqlDatabase& db, QString* errore) {
    static const char* const schema[] = {
        // Descriptions compare and sort without regard to letter case; columns
        // a category does not write read as 0 in a new row.
        "CREATE TABLE IF NOT EXISTS ponti (ID INTEGER PRIMARY KEY, descr TEXT COLLATE NOCASE, "
        "IDprov INTEGER DEFAULT 0, indCat INTEGER DEFAULT 0, indPon INTEGER DEFAULT 0, "
        "UR REAL DEFAULT 0, alt REAL DEFAULT 0, Lpar REAL DEFAULT 0, Lsol REAL DEFAULT 0, "
        "Ta REAL DEFAULT 0)",
        "CREATE TABLE IF NOT EXISTS mat (ID INTEGER NOT NULL, nr INTEGER NOT NULL, mat TEXT, "
        "lambda REAL, spess REAL)",
        "CREATE INDEX IF NOT EXISTS mat_ID ON mat (ID, nr)",
    };
    QSqlQuery q(db);
    for (const char* sql : schema) {
        if (!q.exec(QString::fromLatin1(sql))) {
            if (errore)
                *errore =
                    QStringLiteral("impossibile creare le tabelle (%1)").arg(q.lastError().text());
            return false;
        }
    }
    return true;
}

} // namespace modVeltrane
