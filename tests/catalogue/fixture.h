/*
 * Builds an SQLite table `materiali` on a connection named "prova", keyed on (cat, ind), and fills
 * it through one prepared statement that binds six values per `RigaMateriale`. Null QVariants in
 * lambda, spessore or r go in as SQL NULL. The destructor drops the connection again, and `esegui`
 * runs any further SQL on it.
 */
#pragma once
// A small reference database in a temporary folder, with the columns the
// program reads, for the catalogue tests.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

struct RigaMateriale {
    const char* cat;
    int ind;
    const char* nome;
    QVariant lambda, spessore, r;
};

class DatabaseProva {
public:
    explicit DatabaseProva(const QList<RigaMateriale>& righe) {
        db = QSqlDatabase::addDatabase("QSQLITE", "prova");
        db.setDatabaseName(dir.filePath("VL.db"));
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE materiali (cat TEXT NOT NULL, ind INTEGER NOT NULL, nome TEXT, "
               "lambda REAL, spessore REAL, r REAL, PRIMARY KEY (cat, ind))");
        q.prepare("INSERT INTO materiali VALUES (?, ?, ?, ?, ?, ?)");
        for (const auto& r : righe) {
            for (const QVariant& v :
                 {QVariant(r.cat), QVariant(r.ind), QVariant(r.nome), r.lambda, r.spessore, r.r})
                q.addBindValue(v);
            q.exec();
        }
    }
    ~DatabaseProva() {
        db.close();
        // The handle is emptied before `removeDatabase`, because Qt treats a connection as still
        // in use while any QSqlDatabase object refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("prova");
    }
    void esegui(const QString& sql) { QSqlQuery(db).exec(sql); }

    QTemporaryDir dir;
    QSqlDatabase db;
};
