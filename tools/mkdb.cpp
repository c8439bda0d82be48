// Builds the reference database (tables prov and materiali) from the CSV
// sources kept in resources/data. The provenance column of the sources is
// not copied: it stays with the text files.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

// One CSV record: fields separated by commas, a field may be quoted with "".
QStringList splitCsv(const QString& line) {
    // Splits one CSV line by hand. A comma splits a field only outside quotes, and a doubled quote
    // inside quotes gives one quote. Example: a,"b,""c""" → ["a", b,"c"].
    QStringList fields;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                cur += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == u'"') {
            // The quote itself is not kept. A quote in the middle of a field also starts a quoted
            // stretch.
            quoted = true;
        } else if (c == u',') {
            fields << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field is added after the loop, so a trailing comma gives a final empty field and an
    // empty line gives one empty field.
    fields << cur;
    return fields;
}

bool fail(const QString& what) {
    std::fprintf(stderr, "veltrane_mkdb: %s\n", qPrintable(what));
    return false;
}

// Reads a CSV with a header; checks that the header starts with the columns expected.
bool readCsv(const QString& path, const QStringList& columns, QList<QStringList>& rows) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fail("cannot read " + path);
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList header = splitCsv(in.readLine());
    // Only the leading columns are compared, so the sources may carry further columns (the
    // provenance), which are then dropped.
    if (header.mid(0, columns.size()) != columns) return fail("unexpected header in " + path);
    int lineNo = 1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        // Blank lines are skipped but still counted, so error messages give the line's number in
        // the file.
        if (line.trimmed().isEmpty()) continue;
        QStringList fields = splitCsv(line);
        if (fields.size() < columns.size())
            return fail(QStringLiteral("%1:%2: too few fields").arg(path).arg(lineNo));
        // Extra fields are cut off, so each stored row has exactly the expected number of fields.
        rows << fields.mid(0, columns.size());
    }
    return true;
}

bool exec(QSqlQuery& q, const QString& sql) {
    if (!q.exec(sql)) return fail(sql + ": " + q.lastError().text());
    return true;
}

bool number(const QString& text, double& v) {
    bool ok = false;
    v = text.toDouble(&ok);
    return ok;
}

bool build(const QString& provCsv, const QString& matCsv, const QString& out) {
    QList<QStringList> prov, mat;
    if (!readCsv(provCsv, {"prov", "Tmin", "Tprog", "GG"}, prov)) return false;
    if (!readCsv(matCsv, {"cat", "ind", "nome", "lambda", "spessore", "r"}, mat)) return false;

    // Any old output is removed first; the CREATE TABLE statements below would fail on a file that
    // already has the tables.
    QFile::remove(out);
    // Uses a named connection, which `main` removes once `build` has returned and its database
    // objects are gone.
    auto db = QSqlDatabase::addDatabase("QSQLITE", "mkdb");
    db.setDatabaseName(out);
    if (!db.open()) return fail("cannot create " + out + ": " + db.lastError().text());
    QSqlQuery q(db);
    if (!exec(q, "CREATE TABLE prov (prov TEXT PRIMARY KEY, Tmin REAL, Tprog REAL, GG INTEGER)"))
        return false;
    if (!exec(q, "CREATE TABLE materiali (cat TEXT NOT NULL, ind INTEGER NOT NULL, nome TEXT, "
                 "lambda REAL, spessore REAL, r REAL, PRIMARY KEY (cat, ind))"))
        return false;
    // All inserts go in one transaction. On any failure `build` returns early and `main` deletes
    // the output file.
    db.transaction();
    q.prepare("INSERT INTO prov (prov, Tmin, Tprog, GG) VALUES (?, ?, ?, ?)");
    for (const auto& r : prov) {
        double tmin, tprog, gg;
        if (!number(r[1], tmin) || !number(r[2], tprog) || !number(r[3], gg))
            return fail("bad number in province " + r[0]);
        q.addBindValue(r[0]);
        q.addBindValue(tmin);
        q.addBindValue(tprog);
        // GG is read as a double and rounded: "2404.6" becomes 2405.
        q.addBindValue(qRound(gg));
        if (!q.exec()) return fail("province " + r[0] + ": " + q.lastError().text());
    }
    q.prepare(
        "INSERT INTO materiali (cat, ind, nome, lambda, spessore, r) VALUES (?, ?, ?, ?, ?, ?)");
    for (const auto& r : mat) {
        double ind, lambda, spess, res;
        if (!number(r[1], ind) || !number(r[3], lambda) || !number(r[4], spess) ||
            !number(r[5], res))
            return fail("bad number in material " + r[0] + " " + r[1]);
        q.addBindValue(r[0]);
        // The index column is parsed as a number and rounded to the integer key used with `cat`.
        q.addBindValue(qRound(ind));
        q.addBindValue(r[2]);
        q.addBindValue(lambda);
        q.addBindValue(spess);
        q.addBindValue(res);
        if (!q.exec()) return fail("material " + r[0] + " " + r[1] + ": " + q.lastError().text());
    }
    return db.commit() || fail("commit failed");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Expects the program name plus the two CSV paths and the output path. It returns 2 on bad
    // usage and 1 on failure.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: veltrane_mkdb prov.csv materiali.csv out.db\n");
        return 2;
    }
    bool ok = build(args[1], args[2], args[3]);
    QSqlDatabase::removeDatabase("mkdb");
    // A failed build deletes the partial database file, so no half-filled output is left.
    if (!ok) QFile::remove(args[3]);
    return ok ? 0 : 1;
}
