/*
 * Reads the province climate table through Qt SQL. elencoProvince returns the prov column of every
 * row, sorted. caricaProvincia looks up one row by name and copies its Tmin, Tprog and GG into a
 * clsClima. Both report failure through optional out-strings rather than exceptions.
 * caricaProvincia also returns an EsitoProvincia that tells a query failure, a missing row and
 * unusable values apart, and it writes to clima only after every check has passed.
 */
#include "core/province.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/numeri.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <limits>

namespace modVeltrane {

QStringList elencoProvince(const QSqlDatabase& db, QString* errore, QString* dettagli) {
    QStringList nomi;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT prov FROM prov ORDER BY prov"))) {
        // On failure the caller gets the empty list, which looks the same as an empty table unless
        // errore is passed.
        if (errore) *errore = erroreLettura(db, q.lastError());
        if (dettagli) *dettagli = q.lastError().text();
        return nomi;
    }
    while (q.next())
        nomi << q.value(0).toString();
    return nomi;
}

namespace {

// Accepts a value only if it is not NULL, converts to double and is finite. Text that does not
// convert, NaN and infinity all give false, though *x may already have been written.
bool numero(const QVariant& v, double* x) {
    if (v.isNull()) return false;
    bool ok = false;
    *x = v.toDouble(&ok);
    return ok && std::isfinite(*x);
}

} // namespace

EsitoProvincia caricaProvincia(const QSqlDatabase& db, const QString& nome, clsClima& clima,
                               QString* messaggio, QString* dettagli) {
    auto fallisce = [&](EsitoProvincia e, const QString& testo) {
        if (messaggio) *messaggio = testo;
        return e;
    };
    QSqlQuery q(db);
    const bool pronta =
        q.prepare(QStringLiteral("SELECT Tmin, Tprog, GG FROM prov WHERE prov = ?"));
    q.addBindValue(nome);
    if (!pronta || !q.exec()) {
        if (dettagli) *dettagli = q.lastError().text();
        return fallisce(EsitoProvincia::ErroreDatabase,
                        QStringLiteral("I dati climatici della provincia \"%1\" non si possono "
                                       "leggere. %2")
                            .arg(nome, erroreLettura(db, q.lastError())));
    }
    if (!q.next())
        return fallisce(EsitoProvincia::NonTrovata,
                        QStringLiteral("La provincia \"%1\" non si trova nell'archivio dei "
                                       "dati climatici.")
                            .arg(nome));

    double tmin = 0, tprog = 0, gg = 0;
    const bool ok =
        numero(q.value(0), &tmin) && numero(q.value(1), &tprog) && numero(q.value(2), &gg);
    // GG is rounded before the range test, so the test applies to the value that is cast below. A
    // value outside the std::int16_t range is refused rather than narrowed.
    gg = arrotondaPari(gg);
    if (!ok || gg < std::numeric_limits<std::int16_t>::min() ||
        gg > std::numeric_limits<std::int16_t>::max())
        return fallisce(EsitoProvincia::DatiNonValidi,
                        QStringLiteral("I dati climatici della provincia \"%1\" sono "
                                       "incompleti o non validi.")
                            .arg(nome));

    // Reached only after every check, so any failure leaves clima as it was.
    clima.Tmin = tmin;
    clima.Tprog = tprog;
    clima.setGG(static_cast<std::int16_t>(gg));
    return EsitoProvincia::Caricata;
}

} // namespace modVeltrane
