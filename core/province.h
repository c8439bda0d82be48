#pragma once
// The provinces of the reference database (table prov).

#include <QString>
#include <QStringList>

class QSqlDatabase;
class clsClima;

namespace modVeltrane {

// Province names in alphabetical order; empty on a database failure.
QStringList elencoProvince(const QSqlDatabase& db);

enum class EsitoProvincia { Caricata, NonTrovata, DatiNonValidi, ErroreDatabase };

// Loads the province's row into clima. On any failure clima is left as it
// was and messaggio holds the Italian text to show.
EsitoProvincia caricaProvincia(const QSqlDatabase& db, const QString& nome, clsClima& clima,
                               QString* messaggio);

} // namespace modVeltrane
