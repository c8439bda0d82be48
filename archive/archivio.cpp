#include "archive/archivio.h"

#include "core/numeri.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace archivio {

Numero numero(const QString& testo) {
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    return modVeltrane::leggiNumero(testo);
}

QString testo(const Numero& n) {
    return n ? modVeltrane::testoNumero(*n) : QString();
}

const std::vector<QString>& colonneExtra() {
    static const std::vector<QString> colonne{colonna::alt,   colonna::Lsol,   colonna::Ta,
                                              colonna::mazzL, colonna::mazzSi, colonna::mazzSe};
    return colonne;
}

namespace {

QVariant valore(const Numero& n) {
    return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Double));
}

// Runs a statement with its bound values; false with the database's reason.
bool esegui(QSqlQuery& q, const QString& sql, const QVariantList& valori, QString* errore) {
    if (q.prepare(sql)) {
        for (const QVariant& v : valori)
            q.addBindValue(v);
        if (q.exec())
            return true;
    }
    if (errore)
        *errore = q.lastError().text();
    return false;
}

// A write transaction that rolls back unless it is confirmed. It takes the
// write lock at once, so that nothing else writes between its reads and writes.
class Transazione {
public:
    Transazione(QSqlDatabase& db, QString* errore) : db(db) {
        QSqlQuery q(db);
        aperta = esegui(q, QStringLiteral("BEGIN IMMEDIATE"), {}, errore);
    }
    ~Transazione() {
        if (aperta)
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    }
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    bool aperta = false;
    bool conferma(QString* errore) {
        QSqlQuery q(db);
        if (!esegui(q, QStringLiteral("COMMIT"), {}, errore))
            return false;
        aperta = false;
        return true;
    }

private:
    QSqlDatabase& db;
};

// A stored number: NULL is a blank box; anything but a finite number is a
// row the program cannot take.
bool numeroSalvato(const QVariant& v, Numero* n) {
    if (v.isNull()) {
        n->reset();
        return true;
    }
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return false;
    *n = x;
    return true;
}

bool leggiIntero(const QVariant& v, int* n) {
    Numero x;
    if (!numeroSalvato(v, &x) || !x || *x != std::trunc(*x) || std::fabs(*x) > 1e9)
        return false;
    *n = int(*x);
    return true;
}

QString illeggibile(int id) {
    return QStringLiteral("il ponte con ID %1 contiene valori non leggibili").arg(id);
}

bool scriviPonte(QSqlDatabase& db, PonteSalvato& p, QString* errore) {
    QStringList colonne{"IDprov", "prov", "indCat", "indPon", "UR", "Lpar"};
    QVariantList valori{p.IDprov, p.prov, p.indCat, p.indPon, valore(p.UR), valore(p.Lpar)};
    for (const auto& [nome, n] : p.extra) {
        // Column names come from the fixed list only; values are bound.
        if (std::find(colonneExtra().begin(), colonneExtra().end(), nome) == colonneExtra().end()) {
            *errore = QStringLiteral("colonna sconosciuta \"%1\"").arg(nome);
            return false;
        }
        colonne << nome;
        valori << valore(n);
    }
    QSqlQuery q(db);
    if (p.ID > 0) {
        QStringList assegnazioni;
        for (const QString& c : colonne)
            assegnazioni << c + QStringLiteral(" = ?");
        valori << p.ID;
        if (!esegui(q,
                    QStringLiteral("UPDATE ponti SET %1 WHERE ID = ?").arg(assegnazioni.join(", ")),
                    valori, errore))
            return false;
        if (q.numRowsAffected() != 1) {
            *errore = QStringLiteral("il ponte da sovrascrivere non è più nell'archivio");
            return false;
        }
        return true;
    }
    std::vector<int> id;
    if (!esegui(q, QStringLiteral("SELECT ID FROM ponti ORDER BY ID"), {}, errore))
        return false;
    while (q.next())
        id.push_back(q.value(0).toInt());
    q.finish();
    const int nuovo = primoIdLibero(id);
    colonne << "ID" << "descr";
    valori << nuovo << p.descr;
    const QString segnaposti = QStringList(colonne.size(), QStringLiteral("?")).join(", ");
    if (!esegui(q,
                QStringLiteral("INSERT INTO ponti (%1) VALUES (%2)").arg(colonne.join(", "), segnaposti),
                valori, errore))
        return false;
    p.ID = nuovo;
    return true;
}

bool scriviStrati(QSqlDatabase& db, const PonteSalvato& p, QString* errore) {
    QSqlQuery q(db);
    if (!esegui(q, QStringLiteral("DELETE FROM mat WHERE ID = ?"), {p.ID}, errore))
        return false;
    for (const Strato& s : p.strati)
        if (!esegui(q,
                    QStringLiteral("INSERT INTO mat (ID, nr, mat, lambda, spess) VALUES (?, ?, ?, ?, ?)"),
                    {p.ID, s.nr, s.mat.isNull() ? QString("") : s.mat, valore(s.lambda), valore(s.spess)},
                    errore))
            return false;
    return true;
}

bool leggiStrati(const QSqlDatabase& db, PonteSalvato* p, QString* errore) {
    QSqlQuery q(db);
    if (!esegui(q, QStringLiteral("SELECT nr, mat, lambda, spess FROM mat WHERE ID = ? ORDER BY nr"),
                {p->ID}, errore))
        return false;
    p->strati.clear();
    while (q.next()) {
        Strato s;
        s.mat = q.value(1).toString();
        if (!leggiIntero(q.value(0), &s.nr) || !numeroSalvato(q.value(2), &s.lambda) ||
            !numeroSalvato(q.value(3), &s.spess)) {
            *errore = illeggibile(p->ID);
            return false;
        }
        p->strati.push_back(s);
    }
    return true;
}

} // namespace

int primoIdLibero(const std::vector<int>& idOrdinati) {
    int id = 1;
    for (int n : idOrdinati) {
        if (n > id)
            break;
        if (n == id)
            ++id;
    }
    return id;
}

std::optional<std::vector<Voce>> elenco(const QSqlDatabase& db, int categoria, QString* errore) {
    QSqlQuery q(db);
    const bool tutti = categoria < 0;
    if (!esegui(q,
                tutti ? QStringLiteral("SELECT ID, descr FROM ponti")
                      : QStringLiteral("SELECT ID, descr FROM ponti WHERE indCat = ?"),
                tutti ? QVariantList{} : QVariantList{categoria}, errore))
        return std::nullopt;
    std::vector<Voce> voci;
    while (q.next())
        voci.push_back({q.value(0).toInt(), q.value(1).toString()});
    QCollator ordine{QLocale()};
    ordine.setCaseSensitivity(Qt::CaseInsensitive);
    ordine.setNumericMode(true);
    std::stable_sort(voci.begin(), voci.end(), [&ordine](const Voce& a, const Voce& b) {
        const int c = ordine.compare(a.descr, b.descr);
        return c != 0 ? c < 0 : a.ID < b.ID;
    });
    return voci;
}

std::optional<int> cerca(const QSqlDatabase& db, const QString& descr, QString* errore) {
    // Compared here rather than in SQL, so that accented letters match in any case too.
    const QString cercata = descr.trimmed();
    QSqlQuery q(db);
    if (!esegui(q, QStringLiteral("SELECT ID, descr FROM ponti ORDER BY ID"), {}, errore))
        return std::nullopt;
    while (q.next())
        if (q.value(1).toString().trimmed().compare(cercata, Qt::CaseInsensitive) == 0)
            return q.value(0).toInt();
    return 0;
}

bool salva(QSqlDatabase& db, PonteSalvato& p, QString* errore) {
    QString e;
    p.descr = p.descr.trimmed();
    const int idPrima = p.ID;
    bool ok = !p.descr.isEmpty() || p.ID > 0;
    if (!ok)
        e = QStringLiteral("descrizione vuota");
    {
        Transazione t(db, &e);
        ok = ok && t.aperta && scriviPonte(db, p, &e) && scriviStrati(db, p, &e) && t.conferma(&e);
    }
    if (!ok) {
        p.ID = idPrima;
        if (errore)
            *errore = e;
    }
    return ok;
}

Lettura leggi(const QSqlDatabase& db, int id, PonteSalvato* p, QString* errore) {
    QString e;
    QSqlQuery q(db);
    if (!esegui(q,
                QStringLiteral("SELECT descr, IDprov, prov, indCat, indPon, UR, Lpar, %1 FROM ponti "
                               "WHERE ID = ?")
                    .arg(QStringList(colonneExtra().begin(), colonneExtra().end()).join(", ")),
                {id}, &e)) {
        if (errore)
            *errore = e;
        return Lettura::Errore;
    }
    if (!q.next())
        return Lettura::NonTrovato;
    PonteSalvato r;
    r.ID = id;
    r.descr = q.value(0).toString();
    r.prov = q.value(2).toString();
    bool ok = (q.value(1).isNull() || leggiIntero(q.value(1), &r.IDprov)) &&
              leggiIntero(q.value(3), &r.indCat) && leggiIntero(q.value(4), &r.indPon) &&
              numeroSalvato(q.value(5), &r.UR) && numeroSalvato(q.value(6), &r.Lpar);
    int k = 7;
    for (const QString& c : colonneExtra())
        ok = ok && numeroSalvato(q.value(k++), &r.extra[c]);
    q.finish();
    if (!ok)
        e = illeggibile(id);
    if (!ok || !leggiStrati(db, &r, &e)) {
        if (errore)
            *errore = e;
        return Lettura::Errore;
    }
    *p = std::move(r);
    return Lettura::Letto;
}

bool elimina(QSqlDatabase& db, int id, QString* errore) {
    QString e;
    bool trovato = false;
    bool ok = false;
    {
        Transazione t(db, &e);
        QSqlQuery q(db);
        ok = t.aperta && esegui(q, QStringLiteral("DELETE FROM ponti WHERE ID = ?"), {id}, &e);
        trovato = ok && q.numRowsAffected() > 0;
        // The layer rows go with their bridge: a later bridge under this ID must not inherit them.
        ok = ok && esegui(q, QStringLiteral("DELETE FROM mat WHERE ID = ?"), {id}, &e);
        ok = ok && trovato && t.conferma(&e);
    }
    if (errore)
        *errore = e;
    return ok;
}

} // namespace archivio
