#pragma once
// The two databases beside the program: the reference database VL.db
// (provinces, materials; read only) and the user database VLu.db (saved
// bridges; created with its tables when missing). They are reached through
// the connections modVeltrane::cnDati and modVeltrane::cnUtente.

#include <QString>

class QSqlDatabase;
class QSqlError;

namespace modVeltrane {

inline const QString nomeFileDati = QStringLiteral("VL.db");
inline const QString nomeFileUtente = QStringLiteral("VLu.db");

// Folder holding the databases and the help documents: the executable's
// folder, unless a test has chosen another one.
QString cartellaProgramma();
void impostaCartellaProgramma(const QString& cartella); // empty = executable's folder

// Opens both databases of the folder into cnDati and cnUtente; the reference
// database must hold provinces and materials. On failure neither connection
// is left open, errore holds an Italian message that names the file and
// dettagli the driver's own words, if any.
bool apriDatabase(const QString& cartella, QString* errore, QString* dettagli = nullptr);
// Closes and releases both connections.
void chiudiDatabase();

// Creates the tables ponti and mat where they are missing.
bool creaSchemaUtente(QSqlDatabase& db, QString* errore, QString* dettagli = nullptr);

// What a driver failure means, in Italian, from SQLite's result code ("il
// disco è pieno"); soggetto names the file in it ("l'archivio è danneggiato").
// The driver's own English text belongs in the details.
QString motivoErrore(const QSqlError& errore, const QString& soggetto = QStringLiteral("il file"));
// The message of a failure while reading db: it names the file.
QString erroreLettura(const QSqlDatabase& db, const QSqlError& errore);

} // namespace modVeltrane
