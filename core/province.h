#pragma once
// The provinces of the reference database (table prov).

#include <QString>
#include <QStringList>

class QSqlDatabase;
class clsClima;

namespace modVeltrane {

// Province names in alphabetical order. On a database failure the list is
// empty, errore holds an Italian message naming the file and dettagli the
// driver's own words.
QStringList elencoProvince(const QSqlDatabase& db, QString* errore = nullptr,
                           QString* dettagli = nullptr);

enum class EsitoProvincia { Caricata, NonTrovata, DatiNonValidi, ErroreDatabase };

// Loads the province's row into clima. On any failure clima is left as it
// was and messaggio holds the Italian text to show (dettagli: the driver's
// words after a database failure).
EsitoProvincia caricaProvincia(const QSqlDatabase& db, const QString& nome, clsClima& clima,
                               QString* messaggio, QString* dettagli = nullptr);

} // namespace modVeltrane
