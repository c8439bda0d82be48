#pragma once
// Helpers of the archive tests: a corner bridge as the save form collects it,
// and every row of the user database as text, to tell whether a failed
// write changed anything.

#include "archive/archivio.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

inline archivio::PonteSalvato angoloProva(const QString& descr, int variante = 1, int nStrati = 3) {
    archivio::PonteSalvato p;
    p.descr = descr;
    p.IDprov = 2;
    p.prov = QStringLiteral("Milano");
    p.indCat = 2;
    p.indPon = variante;
    p.UR = 57;
    p.Lpar = 3.5;
    for (int nr = 1; nr <= nStrati; ++nr)
        p.strati.push_back({nr, QStringLiteral("Strato %1").arg(nr), 0.1 * nr, 0.05 * nr});
    return p;
}

// Every row of both tables, every column, in a fixed order.
inline QStringList righeUtente(const QSqlDatabase& db) {
    QStringList righe;
    for (const char* sql : {"SELECT * FROM ponti ORDER BY ID", "SELECT * FROM mat ORDER BY ID, nr"}) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(sql)))
            return {QStringLiteral("errore")};
        while (q.next()) {
            QStringList campi;
            for (int c = 0; c < q.record().count(); ++c)
                campi << q.record().fieldName(c) + '=' +
                             (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
            righe << campi.join(' ');
        }
    }
    return righe;
}

// One row of ponti without ID and descr, and its layer rows without ID.
inline QStringList contenutoPonte(const QSqlDatabase& db, int id) {
    QStringList righe;
    const QString sql[] = {QStringLiteral("SELECT * FROM ponti WHERE ID = ?"),
                           QStringLiteral("SELECT * FROM mat WHERE ID = ? ORDER BY nr")};
    for (const QString& s : sql) {
        QSqlQuery q(db);
        q.prepare(s);
        q.addBindValue(id);
        if (!q.exec())
            return {QStringLiteral("errore")};
        while (q.next()) {
            QStringList campi;
            for (int c = 0; c < q.record().count(); ++c) {
                const QString nome = q.record().fieldName(c);
                if (nome == QLatin1String("ID") || nome == QLatin1String("descr"))
                    continue;
                campi << nome + '=' + (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
            }
            righe << campi.join(' ');
        }
    }
    return righe;
}

// Damages the page of the database file that holds testo, as a bad sector or
// a torn write would: its page header becomes garbage. False if the text is not there.
inline bool danneggiaPagina(const QString& file, const QByteArray& testo, int dimensionePagina = 4096) {
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const qsizetype dove = f.readAll().indexOf(testo);
    if (dove < dimensionePagina) // never the first page, which holds the file's own header
        return false;
    return f.seek(dove / dimensionePagina * dimensionePagina) && f.write(QByteArray(12, '\xff')) == 12;
}
