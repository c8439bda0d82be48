/*
 * Builds the reference database that tests read. eseguiSu runs a list of statements on a SQLite
 * file through a connection of its own. creaDatiProva uses it to write VL.db into a folder, with
 * the prov and materiali tables, one row per entry of provinceProva and one material. Both return
 * false once a step fails, so a test can wrap them in QVERIFY or ASSERT_TRUE.
 */
#pragma once
// A small reference database written into a test's temporary folder.

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// One row of the prov table. GG goes into an INTEGER column, so a value beyond 16 bits reaches the
// file unchanged and only the program's reading can reject it.
struct ProvinciaProva {
    const char* nome;
    double Tmin, Tprog, GG;
};

// The rows are not in alphabetical order, so a test can see the province list come back sorted.
inline constexpr ProvinciaProva provinceProva[] = {
    {"Milano", 4.0, -5, 2404},
    {"L'Aquila", 2.9, -5, 2514},
    {"Palermo", 11.2, 5, 751},
    {"Zona franca", 0, -20, 40000}, // degree days beyond the 16-bit range
};

// Runs sql on a private connection to the file (created if missing).
inline bool eseguiSu(const QString& file, const QStringList& sql,
                     const QList<QVariantList>& valori = {}) {
    bool ok = true;
    {
        // A connection name of its own keeps the program's connections untouched while the fixture
        // writes.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prova"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        // Stops at the first statement that fails to prepare or run, and skips the rest.
        for (qsizetype i = 0; ok && i < sql.size(); ++i) {
            ok = q.prepare(sql[i]);
            // Statement i takes its values from valori[i]. When the list is shorter, the later
            // statements run with no bound values, which suits plain DDL.
            if (i < valori.size())
                for (const QVariant& v : valori[i])
                    q.addBindValue(v);
            // Because of ok &&, a statement that failed to prepare is never run.
            ok = ok && q.exec();
        }
        db.close();
    }
    // Runs after the block has ended, so no QSqlDatabase or QSqlQuery still refers to the
    // connection being removed.
    QSqlDatabase::removeDatabase(QStringLiteral("prova"));
    return ok;
}

inline bool creaDatiProva(const QString& cartella) {
    // VL.db is the reference file name the program looks for in its folder.
    const QString file = QDir(cartella).filePath(QStringLiteral("VL.db"));
    QStringList sql{QStringLiteral("CREATE TABLE prov (prov TEXT PRIMARY KEY, Tmin REAL, "
                                   "Tprog REAL, GG INTEGER)"),
                    QStringLiteral("CREATE TABLE materiali (cat TEXT, ind INTEGER, nome TEXT, "
                                   "lambda REAL, spessore REAL, r REAL)")};
    // Two empty value lists line up with the two CREATE statements, so each INSERT finds its
    // values at its own index.
    QList<QVariantList> valori{{}, {}};
    for (const auto& p : provinceProva) {
        sql << QStringLiteral("INSERT INTO prov VALUES (?, ?, ?, ?)");
        valori << QVariantList{QString::fromUtf8(p.nome), p.Tmin, p.Tprog, p.GG};
    }
    sql << QStringLiteral("INSERT INTO materiali VALUES (?, ?, ?, ?, ?, ?)");
    // The r column is left NULL.
    valori << QVariantList{
        QStringLiteral("ISO"), 1, QStringLiteral("Polistirene espanso"), 0.04, 0.1, QVariant()};
    return eseguiSu(file, sql, valori);
}
