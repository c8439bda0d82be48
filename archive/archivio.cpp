#include "archive/archivio.h"

#include "archive/righeponti.h"
#include "core/categorie.h"
#include "core/database.h"
#include "core/numeri.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace archivio {

Numero numero(const QString& testo) {
    if (testo.trimmed().isEmpty() || !modVeltrane::numeroCompleto(testo)) return std::nullopt;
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

const QString soggetto = QStringLiteral("l'archivio");
const QString irraggiungibile = QStringLiteral(
    "l'archivio è danneggiato e la riga del ponte non si può raggiungere per eliminarla");

// The files on which the program has met damage since it opened them.
std::set<QString>& fileDanneggiati() {
    static std::set<QString> file;
    return file;
}
void ricordaDanno(const QSqlDatabase& db) {
    fileDanneggiati().insert(db.databaseName());
}

QVariant valore(const Numero& n) {
    return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Double));
}

// Why an operation failed: the Italian reason and the driver's own words.
struct Guasto {
    QString motivo;
    QString dettagli;
    bool danno = false; // the file is damaged: what else it holds may still be read
    void da(const QSqlError& e) {
        motivo = modVeltrane::motivoErrore(e, soggetto);
        dettagli = e.text();
        danno = danneggiato(e);
    }
    // Hands the failure to the caller's pointers, where given; damage is
    // remembered for the archive's next save.
    void consegna(const QSqlDatabase& db, QString* errore, QString* dettagliDriver) const {
        if (danno) ricordaDanno(db);
        if (errore) *errore = motivo;
        if (dettagliDriver) *dettagliDriver = dettagli;
    }
};

// Runs a statement with its bound values; false with the database's reason.
// The rows are read once, in order: a query that may go back keeps a cache
// of a hundred rows, allocated again for each statement.
bool esegui(QSqlQuery& q, const QString& sql, const QVariantList& valori, Guasto* g) {
    q.setForwardOnly(true);
    if (q.prepare(sql)) {
        for (const QVariant& v : valori)
            q.addBindValue(v);
        if (q.exec()) return true;
    }
    g->da(q.lastError());
    return false;
}

// A write transaction that rolls back unless it is confirmed. It takes the
// write lock at once, so that nothing else writes between its reads and writes.
class Transazione {
public:
    Transazione(QSqlDatabase& db, Guasto* g) : db(db) {
        QSqlQuery q(db);
        aperta = esegui(q, QStringLiteral("BEGIN IMMEDIATE"), {}, g);
    }
    ~Transazione() {
        if (aperta) QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    }
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    bool aperta = false;
    bool conferma(Guasto* g) {
        QSqlQuery q(db);
        if (!esegui(q, QStringLiteral("COMMIT"), {}, g)) return false;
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
    if (!ok || !std::isfinite(x)) return false;
    *n = x;
    return true;
}

} // namespace

bool leggiIntero(const QVariant& v, int* n) {
    Numero x;
    if (!numeroSalvato(v, &x) || !x || *x != std::trunc(*x) || std::fabs(*x) > 1e9) return false;
    *n = int(*x);
    return true;
}

namespace {

QString illeggibile(int id) {
    return QStringLiteral("il ponte con ID %1 contiene valori non leggibili").arg(id);
}

// A row of the list that an operation cannot reach in a damaged file: the
// reason, and SQLite's words on the damage.
void rigaDanneggiata(const QSqlDatabase& db, const QString& motivo, Guasto* g) {
    g->motivo = motivo;
    g->danno = true;
    if (g->dettagli.isEmpty()) g->dettagli = danniDelFile(db).value_or(QString());
}
// Why no operation takes a bridge whose ID another bridge carries too.
QString idInComune(int id) {
    return QStringLiteral("l'archivio è danneggiato e un altro ponte ha lo stesso ID (%1), "
                          "perciò non si può sapere di quale dei due sono gli strati salvati con "
                          "quell'ID")
        .arg(id);
}

// The one rule by which two descriptions are the same bridge: trimmed, without
// regard to case. Compared here rather than in SQL, so that accented letters
// match in any case too.
bool stessaDescrizione(const QString& salvata, const QString& cercata) {
    return salvata.trimmed().compare(cercata.trimmed(), Qt::CaseInsensitive) == 0;
}

// The ID of the first row by ID holding the description, 0 for none; nothing
// when the rows cannot all be read, as in a damaged file, where a row no
// longer read may hold it.
std::optional<int> idDescrizione(const QSqlDatabase& db, const QString& descr, Guasto* g) {
    QSqlQuery q(db);
    if (esegui(q, QStringLiteral("SELECT ID, descr FROM ponti ORDER BY ID"), {}, g)) {
        while (q.next())
            if (stessaDescrizione(q.value(1).toString(), descr)) return q.value(0).toInt();
        if (!q.lastError().isValid()) return 0;
        g->da(q.lastError());
    }
    if (g->danno)
        g->motivo = QStringLiteral("l'archivio è danneggiato e non dice quali descrizioni sono "
                                   "già usate: il ponte potrebbe prendere quella di uno salvato");
    return std::nullopt;
}

// Looks for a row of id (of rowid riga, and one for which sua holds, where
// given) by scanning ponti from either end: in a damaged file a garbled row
// can lead a look-up by key astray, while a scan from either end still reads
// the rows up to it. Each scan reads no more rows than the program could
// ever give, twice. The columns begin with the rowid and the ID; q is left
// on the row found, *persa becomes the first failure met, if any.
bool scansiona(QSqlQuery& q, const QString& colonne, int id, std::optional<qint64> riga,
               const std::function<bool(const QSqlQuery&)>& sua, QSqlError* persa) {
    for (const char* verso : {"ASC", "DESC"}) {
        q.finish();
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT %1 FROM ponti ORDER BY rowid %2")
                       .arg(colonne, QLatin1String(verso)))) {
            // A row whose ID is no whole number is listed with the ID 0.
            int suo = 0;
            for (int n = 0; n < 2 * (idMassimo + 1) && q.next(); ++n)
                if ((!riga || q.value(0).toLongLong() == *riga) &&
                    (leggiIntero(q.value(1), &suo) ? suo : 0) == id && (!sua || sua(q)))
                    return true;
        }
        if (q.lastError().isValid() && !persa->isValid()) *persa = q.lastError();
    }
    return false;
}

// An overwrite whose row the look-up by its ID did not find: gone
// meanwhile, or, in a damaged file, still there where a scan reads it but
// the damage keeps the look-up from it.
void sovrascritturaMancata(const QSqlDatabase& db, const PonteSalvato& p, Guasto* g) {
    g->motivo = QStringLiteral("il ponte da sovrascrivere non è più nell'archivio");
    if (!archivioDanneggiato(db)) return;
    QSqlQuery q(db);
    QSqlError persa;
    if (scansiona(
            q, QStringLiteral("rowid, ID, descr"), p.ID, std::nullopt,
            [&p](const QSqlQuery& r) {
                return p.descr.isEmpty() || stessaDescrizione(r.value(2).toString(), p.descr);
            },
            &persa))
        rigaDanneggiata(db,
                        QStringLiteral("l'archivio è danneggiato proprio dove il ponte è salvato, "
                                       "perciò non si può sovrascriverlo"),
                        g);
}

// Another program may have saved, deleted or replaced bridges since the
// caller looked the description up. A new bridge's description must still be
// free (false with *presente the ID of the bridge that holds it now), and
// the row an overwrite goes to must still hold it, or another bridge would be
// written over.
bool verificaDescrizione(const QSqlDatabase& db, const PonteSalvato& p, int* presente, Guasto* g) {
    if (p.ID == 0) {
        const std::optional<int> id = idDescrizione(db, p.descr, g);
        if (id) *presente = *id;
        return id == 0;
    }
    // In a damaged file the ID may lead to either of two bridges.
    if (archivioDanneggiato(db) && idCondiviso(db, p.ID)) {
        rigaDanneggiata(db, idInComune(p.ID), g);
        return false;
    }
    if (p.descr.isEmpty()) return true;
    QSqlQuery q(db);
    if (!esegui(q, QStringLiteral("SELECT descr FROM ponti WHERE ID = ?"), {p.ID}, g)) return false;
    while (q.next())
        if (stessaDescrizione(q.value(0).toString(), p.descr)) return true;
    if (q.lastError().isValid())
        g->da(q.lastError());
    else
        sovrascritturaMancata(db, p, g);
    return false;
}

// A new bridge's ID: the first that no row of either table uses, so that
// it takes no bridge's rows, readable or not. None when the file cannot
// tell the IDs in use, or none is left.
std::optional<int> idNuovo(const QSqlDatabase& db, Guasto* g) {
    QSqlError guasto;
    const std::optional<std::vector<int>> usati = idUsati(db, &guasto);
    if (danneggiato(guasto)) ricordaDanno(db);
    if (!usati) {
        g->da(guasto);
        if (g->danno)
            g->motivo = QStringLiteral("l'archivio è danneggiato e non dice quali ID sono liberi: "
                                       "un nuovo ponte potrebbe prendere il posto di uno salvato");
        return std::nullopt;
    }
    const int id = primoIdLibero(*usati);
    if (id <= idMassimo) return id;
    g->motivo =
        QStringLiteral("nell'archivio non resta un ID libero (al massimo %1)").arg(idMassimo);
    return std::nullopt;
}

// A write that failed: where the file is damaged, the damage lies on the way
// to the rows the save writes.
bool scritturaFallita(Guasto* g) {
    if (g->danno)
        g->motivo =
            QStringLiteral("l'archivio è danneggiato proprio dove il ponte andrebbe scritto");
    return false;
}

bool scriviPonte(QSqlDatabase& db, PonteSalvato& p, Guasto* g) {
    QStringList colonne{"IDprov", "prov", "indCat", "indPon", "UR", "Lpar"};
    QVariantList valori{p.IDprov, p.prov, p.indCat, p.indPon, valore(p.UR), valore(p.Lpar)};
    for (const auto& [nome, n] : p.extra) {
        // Column names come from the fixed list only; values are bound.
        if (std::find(colonneExtra().begin(), colonneExtra().end(), nome) == colonneExtra().end()) {
            g->motivo = QStringLiteral("colonna sconosciuta \"%1\"").arg(nome);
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
                    valori, g))
            return scritturaFallita(g);
        if (q.numRowsAffected() == 0)
            sovrascritturaMancata(db, p, g);
        else if (q.numRowsAffected() != 1)
            g->motivo = QStringLiteral("più ponti dell'archivio hanno l'ID %1").arg(p.ID);
        return q.numRowsAffected() == 1;
    }
    const std::optional<int> nuovo = idNuovo(db, g);
    if (!nuovo) return false;
    colonne << "ID"
            << "descr";
    valori << *nuovo << p.descr;
    const QString segnaposti = QStringList(colonne.size(), QStringLiteral("?")).join(", ");
    if (!esegui(q,
                QStringLiteral("INSERT INTO ponti (%1) VALUES (%2)")
                    .arg(colonne.join(", "), segnaposti),
                valori, g))
        return scritturaFallita(g);
    p.ID = *nuovo;
    return true;
}

// A new bridge's ID has no layer rows (idNuovo): only an overwrite deletes
// the old ones, of its own ID.
bool scriviStrati(QSqlDatabase& db, const PonteSalvato& p, bool sovrascrive, Guasto* g) {
    QSqlQuery q(db);
    if (sovrascrive && !esegui(q, QStringLiteral("DELETE FROM mat WHERE ID = ?"), {p.ID}, g))
        return scritturaFallita(g);
    for (const Strato& s : p.strati)
        if (!esegui(q,
                    QStringLiteral(
                        "INSERT INTO mat (ID, nr, mat, lambda, spess) VALUES (?, ?, ?, ?, ?)"),
                    {p.ID, s.nr, s.mat.isNull() ? QString("") : s.mat, valore(s.lambda),
                     valore(s.spess)},
                    g))
            return scritturaFallita(g);
    return true;
}

// A garbled row of the list (Voce::danneggiata), whose rowid leads to
// another row, is neither opened nor deleted (why: motivo); nor is a row
// that shares its ID with another bridge (Voce::idCondiviso).
bool rifiutaDanneggiata(const QSqlDatabase& db, const Voce& v, const QString& motivo,
                        QString* errore, QString* dettagli) {
    if (!v.danneggiata && !v.idCondiviso) return false;
    Guasto g;
    rigaDanneggiata(db, v.idCondiviso ? idInComune(v.ID) : motivo, &g);
    g.consegna(db, errore, dettagli);
    return true;
}

// A row of the list that the deletion by its rowid did not reach: gone
// meanwhile (no reason then), or still there, or not to be told, in a
// damaged file whose garbled rows lead the look-up astray.
void nonRaggiunta(const QSqlDatabase& db, int id, qint64 riga, Guasto* g) {
    QSqlQuery q(db);
    QSqlError persa;
    const bool trovata = scansiona(q, QStringLiteral("rowid, ID"), id, riga, {}, &persa);
    q.finish();
    if (persa.isValid()) g->da(persa);
    if (trovata || g->danno) rigaDanneggiata(db, irraggiungibile, g);
}

bool leggiStrati(const QSqlDatabase& db, PonteSalvato* p, Guasto* g);

// One bridge as the program reads it: its line in the list and what opening
// it gives, or the layer rows of an ID no row of the list holds.
struct Letto {
    qint64 riga = 0;
    QString testoID;
    QString descr;
    int categoria = -1;
    Lettura esito = Lettura::NonTrovato;
    QString errore;
    PonteSalvato ponte;
    bool operator==(const Letto&) const = default;
};

// The roads by which saving finds the other bridges, as far as they reach
// in a damaged file: the look-up of each ID by the table's key (an
// overwrite finds its row so), and the scan that tells the descriptions in use.
struct Strade {
    std::map<int, std::vector<qint64>> perId;      // an ID → the rows its key finds
    std::set<std::pair<qint64, qint64>> scansione; // the rows the scan reads: rowid, ID
    bool scansioneIntera = false;                  // it read to the end
    // Whether every bridge but the row riga (or every row of id) that these
    // roads found before (prima) they still find.
    bool trovaAncora(const Strade& prima, int id, std::optional<qint64> riga) const;
};

bool Strade::trovaAncora(const Strade& prima, int id, std::optional<qint64> riga) const {
    for (const auto& [k, righe] : prima.perId) {
        if (!riga && k == id) continue;
        std::vector<qint64> attese;
        std::copy_if(righe.begin(), righe.end(), std::back_inserter(attese),
                     [&](qint64 r) { return !riga || r != *riga; });
        const auto ora = perId.find(k);
        if (!attese.empty() && (ora == perId.end() || ora->second != attese)) return false;
    }
    if (prima.scansioneIntera && !scansioneIntera) return false;
    for (const auto& [r, k] : prima.scansione)
        if ((riga ? r != *riga : k != id) && !scansione.count({r, k})) return false;
    return true;
}

// What the program reads of the archive but for the bridge a deletion
// takes (the row riga, or the rows of id without it, and the layer rows of
// id): in a damaged file a deletion may garble what lies beside it, or
// leave it where a scan still reads it but its key no longer leads. The
// roads of saving into *strade.
std::vector<Letto> lettoDagliAltri(const QSqlDatabase& db, int id, std::optional<qint64> riga,
                                   Strade* strade) {
    std::vector<Letto> letti;
    std::set<int> conRiga;
    for (const auto& [v, categoria] : leggiRighe(db).righe) {
        if (v.ID > 0 && !strade->perId.count(v.ID)) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            std::vector<qint64>& trovate = strade->perId[v.ID];
            if (q.prepare(QStringLiteral("SELECT rowid FROM ponti WHERE ID = ?"))) {
                q.addBindValue(v.ID);
                if (q.exec())
                    while (q.next())
                        trovate.push_back(q.value(0).toLongLong());
            }
        }
        if (riga ? v.riga == *riga : v.ID == id) continue;
        Letto l;
        l.riga = v.riga;
        l.testoID = v.testoID;
        l.descr = v.descr;
        l.categoria = categoria;
        l.esito = leggi(db, v, &l.ponte, &l.errore);
        letti.push_back(l);
        conRiga.insert(v.ID);
    }
    {
        // As idDescrizione reads the descriptions.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT rowid, ID FROM ponti ORDER BY ID"))) {
            for (int n = 0; n < 2 * (idMassimo + 1) && q.next(); ++n)
                strade->scansione.emplace(q.value(0).toLongLong(), q.value(1).toLongLong());
            strade->scansioneIntera = !q.isValid() && !q.lastError().isValid();
        }
    }
    QSqlError guasto;
    for (const int altro : idUsati(db, &guasto).value_or(std::vector<int>{})) {
        if (altro == id || conRiga.count(altro) || (riga && altro == *riga)) continue;
        Letto l;
        l.ponte.ID = altro;
        Guasto g;
        l.esito = leggiStrati(db, &l.ponte, &g) ? Lettura::Letto : Lettura::Errore;
        l.errore = g.motivo;
        letti.push_back(l);
    }
    return letti;
}

// Deletes the bridge's row (riga, or the rows of id) and its layer rows;
// false when no row was deleted (a reason only where the file still lists it).
bool cancella(QSqlDatabase& db, int id, std::optional<qint64> riga, Guasto* g) {
    QSqlQuery q(db);
    if (!(riga ? esegui(q, QStringLiteral("DELETE FROM ponti WHERE rowid = ?"), {*riga}, g)
               : esegui(q, QStringLiteral("DELETE FROM ponti WHERE ID = ?"), {id}, g)))
        return false;
    if (q.numRowsAffected() == 0) {
        if (riga) nonRaggiunta(db, id, *riga, g);
        return false;
    }
    // The layer rows go with their bridge: a later bridge under this ID
    // must not inherit them. Another row still holding the ID keeps them.
    return esegui(q,
                  QStringLiteral("DELETE FROM mat WHERE ID = ? AND NOT EXISTS "
                                 "(SELECT 1 FROM ponti WHERE ID = ?)"),
                  {id, id}, g);
}

// Whether deleting the bridge leaves every other bridge read and found as
// before, tried on a copy of the file: in a damaged file SQLite may rewrite
// the damaged page beside the bridge's rows and lose what could still be
// read there, or what a look-up by ID still found, and the reads that would
// tell cannot run in the deletion's own transaction, which SQLite no longer
// confirms once a read has met the damage.
bool lasciaGliAltri(const QSqlDatabase& db, int id, std::optional<qint64> riga, Guasto* g) {
    bool letti = true, trovati = true;
    const bool provata = suUnaCopia(db, [&](QSqlDatabase& copia) {
        Strade prima, dopo;
        const std::vector<Letto> lettiPrima = lettoDagliAltri(copia, id, riga, &prima);
        Guasto suo;
        Transazione t(copia, &suo);
        if (t.aperta && cancella(copia, id, riga, &suo) && t.conferma(&suo)) {
            letti = lettoDagliAltri(copia, id, riga, &dopo) == lettiPrima;
            trovati = dopo.trovaAncora(prima, id, riga);
        }
    });
    if (provata && letti && trovati) return true;
    g->motivo = !provata ? QStringLiteral("l'archivio è danneggiato e non si può provare "
                                          "l'eliminazione su una sua copia")
                : !letti ? QStringLiteral("l'archivio è danneggiato accanto al ponte: eliminarlo "
                                          "renderebbe illeggibili anche altri ponti")
                         : QStringLiteral("l'archivio è danneggiato accanto al ponte: eliminarlo "
                                          "impedirebbe di ritrovare altri ponti per il loro ID, "
                                          "e \"Salva\" non potrebbe più sovrascriverli");
    g->danno = true;
    g->dettagli = danniDelFile(db).value_or(QString());
    return false;
}

bool leggiStrati(const QSqlDatabase& db, PonteSalvato* p, Guasto* g) {
    QSqlQuery q(db);
    if (!esegui(q,
                QStringLiteral("SELECT nr, mat, lambda, spess FROM mat WHERE ID = ? ORDER BY nr"),
                {p->ID}, g))
        return false;
    p->strati.clear();
    while (q.next()) {
        Strato s;
        s.mat = q.value(1).toString();
        if (!leggiIntero(q.value(0), &s.nr) || !numeroSalvato(q.value(2), &s.lambda) ||
            !numeroSalvato(q.value(3), &s.spess)) {
            g->motivo = illeggibile(p->ID);
            return false;
        }
        p->strati.push_back(s);
    }
    if (q.lastError().isValid()) {
        g->da(q.lastError());
        return false;
    }
    return true;
}

} // namespace

int primoIdLibero(const std::vector<int>& idOrdinati) {
    int id = 1;
    for (int n : idOrdinati) {
        if (n > id) break;
        if (n == id) ++id;
    }
    return id;
}

QString Voce::nome() const {
    if (idCondiviso && !senzaNome())
        return descr + QStringLiteral(" (stesso ID di un altro ponte)");
    if (!senzaNome()) return descr;
    const QString cosa = danneggiata        ? QStringLiteral("riga danneggiata")
                         : descrIlleggibile ? QStringLiteral("descrizione illeggibile")
                                            : QStringLiteral("senza descrizione");
    return testoID.isEmpty() ? QStringLiteral("(%1)").arg(cosa)
                             : QStringLiteral("(%1, ID %2)").arg(cosa, testoID);
}

QString nomeFile(const QSqlDatabase& db) {
    return QDir::toNativeSeparators(db.databaseName());
}

QString rimastoComEra(const QSqlDatabase& db) {
    return QStringLiteral("L'archivio \"%1\" è rimasto com'era.").arg(nomeFile(db));
}

QString messaggioGuasto(const QSqlDatabase& db, const QString& cosa, const QString& motivo) {
    return QStringLiteral("%1: %2.\n%3").arg(cosa, motivo, rimastoComEra(db));
}

std::optional<std::vector<Voce>> elenco(const QSqlDatabase& db, int categoria, QString* errore,
                                        QString* dettagli, int* nonLetti) {
    const RigheLette lette = leggiRighe(db);
    Guasto g;
    if (lette.errore.isValid()) {
        g.da(lette.errore);
        g.dettagli = lette.dettagli;
        if (g.danno) ricordaDanno(db); // also where every bridge was read in the end
    }
    if (lette.fallita()) {
        g.consegna(db, errore, dettagli);
        return std::nullopt;
    }
    if (lette.errore.isValid()) g.consegna(db, errore, dettagli);
    if (nonLetti) *nonLetti = lette.nonLetti;
    std::vector<Voce> voci;
    for (const auto& [v, k] : lette.righe)
        if (categoria < 0 || k == categoria) voci.push_back(v);
    QCollator ordine{QLocale()};
    ordine.setCaseSensitivity(Qt::CaseInsensitive);
    ordine.setNumericMode(true);
    std::stable_sort(voci.begin(), voci.end(), [&ordine](const Voce& a, const Voce& b) {
        const int c = ordine.compare(a.nome(), b.nome());
        return c != 0 ? c < 0 : a.ID != b.ID ? a.ID < b.ID : a.riga < b.riga;
    });
    return voci;
}

std::optional<int> cerca(const QSqlDatabase& db, const QString& descr, QString* errore,
                         QString* dettagli) {
    Guasto g;
    const std::optional<int> id = idDescrizione(db, descr, &g);
    if (!id) g.consegna(db, errore, dettagli);
    return id;
}

namespace {

// The save's steps in one transaction, confirmed only when conferma.
bool salvataggio(QSqlDatabase& db, PonteSalvato& p, bool conferma, QString* errore,
                 QString* dettagli) {
    Guasto g;
    p.descr = p.descr.trimmed();
    const int idPrima = p.ID;
    bool ok = !p.descr.isEmpty() || p.ID > 0;
    if (!ok) g.motivo = QStringLiteral("descrizione vuota");
    if (ok && p.ID == 0 && p.descr.size() > lunghezzaMaxDescr) {
        g.motivo = QStringLiteral("la descrizione supera i %1 caratteri che l'archivio tiene")
                       .arg(lunghezzaMaxDescr);
        ok = false;
    }
    int presente = 0;
    {
        Transazione t(db, &g);
        ok = ok && t.aperta && verificaDescrizione(db, p, &presente, &g) &&
             scriviPonte(db, p, &g) && scriviStrati(db, p, idPrima > 0, &g) &&
             (!conferma || t.conferma(&g));
    }
    if (!ok) {
        p.ID = presente > 0 ? presente : idPrima;
        g.consegna(db, errore, dettagli);
    }
    return ok;
}

} // namespace

bool salvabile(QSqlDatabase& db, PonteSalvato p, QString* errore, QString* dettagli) {
    const int id = p.ID;
    QString motivo;
    if (salvataggio(db, p, false, &motivo, dettagli)) return true;
    if (motivo.isEmpty() && id == 0 && p.ID > 0) return true; // saved meanwhile: salva asks
    if (errore) *errore = motivo;
    return false;
}

bool salva(QSqlDatabase& db, PonteSalvato& p, QString* errore, QString* dettagli) {
    return salvataggio(db, p, true, errore, dettagli);
}

bool archivioDanneggiato(const QSqlDatabase& db) {
    if (fileDanneggiati().count(db.databaseName())) return true;
    // A check that cannot run for another reason (a lock) finds nothing.
    QSqlError fallito;
    if (!danniDelFile(db, &fallito) || (fallito.isValid() && !danneggiato(fallito))) return false;
    ricordaDanno(db);
    return true;
}

void dimenticaDanni(const QSqlDatabase& db) {
    fileDanneggiati().erase(db.databaseName());
}

namespace {

// leggi, of the row of the list voce where given: in a damaged file the key
// of its rowid may lead to another row, and a scan then looks for voce's own.
Lettura leggiRiga(const QSqlDatabase& db, int id, std::optional<qint64> riga, const Voce* voce,
                  PonteSalvato* p, QString* errore, QString* dettagli) {
    Guasto g;
    QSqlQuery q(db);
    QVariantList valori{id};
    if (riga) valori << *riga;
    const QString colonne =
        QStringLiteral("%1, IDprov, prov, indPon, UR, Lpar, %2")
            .arg(colonneVoce, QStringList(colonneExtra().begin(), colonneExtra().end()).join(", "));
    Guasto perChiave; // its failure is persa's
    bool trovata = esegui(q,
                          QStringLiteral("SELECT %1 FROM ponti WHERE ID = ?%2")
                              .arg(colonne, riga ? QStringLiteral(" AND rowid = ?") : QString()),
                          valori, &perChiave) &&
                   q.next();
    QSqlError persa = q.lastError(); // where a read met the damage
    // In a damaged file the key may lead to another row of voce's rowid.
    if (trovata && voce && !rigaDellaVoce(q, *voce) && archivioDanneggiato(db)) trovata = false;
    // A row of the list the look-up by key misses, or meets damage on the
    // way to, may still be read by a scan.
    if (!trovata && riga && (!persa.isValid() || danneggiato(persa)))
        trovata = scansiona(
            q, colonne, id, *riga,
            voce ? std::function([voce](const QSqlQuery& r) { return rigaDellaVoce(r, *voce); })
                 : nullptr,
            &persa);
    if (!trovata) {
        if (!persa.isValid()) return Lettura::NonTrovato;
        g.da(persa);
        g.consegna(db, errore, dettagli);
        return Lettura::Errore;
    }
    PonteSalvato r;
    r.ID = id;
    r.descr = q.value(2).toString();
    int k = numeroColonneVoce;
    const QVariant IDprov = q.value(k++);
    r.prov = q.value(k++).toString();
    bool ok = (IDprov.isNull() || leggiIntero(IDprov, &r.IDprov)) &&
              leggiIntero(q.value(3), &r.indCat) && leggiIntero(q.value(k), &r.indPon) &&
              numeroSalvato(q.value(k + 1), &r.UR) && numeroSalvato(q.value(k + 2), &r.Lpar);
    k += 3;
    for (const QString& c : colonneExtra())
        ok = ok && numeroSalvato(q.value(k++), &r.extra[c]);
    // Control characters in a description are the bytes of garbled remains
    // only in a damaged file.
    const bool descrLetta =
        testoLeggibile(q.value(4)) && (senzaControlli(r.descr) || !archivioDanneggiato(db));
    q.finish();
    if (!ok) g.motivo = illeggibile(id);
    // A category or type the program never saves, in a file found damaged:
    // the damage put it there, and the rest of the row is no surer.
    if (ok && descrLetta && archivioDanneggiato(db)) {
        if (!categoria::valida(r.indCat))
            g.motivo = QStringLiteral("l'archivio è danneggiato e la categoria salvata del "
                                      "ponte (%1) non è una di quelle del programma")
                           .arg(r.indCat);
        else if (!categoria::varianteValida(r.indCat, r.indPon))
            g.motivo = QStringLiteral("l'archivio è danneggiato e il tipo salvato del ponte "
                                      "(%1) non è uno di quelli della categoria \"%2\"")
                           .arg(r.indPon)
                           .arg(categoria::navigazione(r.indCat));
        ok = g.motivo.isEmpty();
        g.danno = !ok;
    }
    if (!descrLetta) {
        // Garbage where the description was: the rest of the row is no surer.
        g.motivo = QStringLiteral("l'archivio è danneggiato e la descrizione del ponte non si "
                                  "può leggere");
        g.danno = true;
    }
    bool letto = ok && descrLetta && leggiStrati(db, &r, &g);
    // Every bridge the program saves has layer rows. In a damaged file a row
    // whose ID holds none may carry an ID the damage gave it: the form's
    // proposed layers would stand for its own.
    if (letto && r.strati.empty() && archivioDanneggiato(db)) {
        rigaDanneggiata(
            db,
            QStringLiteral(
                "l'archivio è danneggiato e gli strati salvati del ponte non si trovano"),
            &g);
        letto = false;
    }
    if (!letto) {
        g.consegna(db, errore, dettagli);
        return Lettura::Errore;
    }
    *p = std::move(r);
    return Lettura::Letto;
}

// A deletion goes by the rowid: in a damaged file the row its key leads to
// must be voce, not another row that carries its rowid. None: the deletion
// then finds no row, and says why.
bool raggiunge(const QSqlDatabase& db, const Voce& voce, Guasto* g) {
    QSqlQuery q(db);
    if (!esegui(q, QStringLiteral("SELECT %1 FROM ponti WHERE rowid = ?").arg(colonneVoce),
                {voce.riga}, g))
        return false;
    if (!q.next()) {
        if (!q.lastError().isValid()) return true;
        g->da(q.lastError());
        return false;
    }
    if (rigaDellaVoce(q, voce)) return true;
    q.finish();
    rigaDanneggiata(db, irraggiungibile, g);
    return false;
}

// The deletion's steps in one transaction, confirmed only when conferma.
bool eliminaRiga(QSqlDatabase& db, int id, std::optional<qint64> riga, const Voce* voce,
                 bool conferma, QString* errore, QString* dettagli) {
    Guasto g;
    bool ok = false;
    {
        Transazione t(db, &g);
        ok = t.aperta &&
             (!archivioDanneggiato(db) ||
              ((!voce || raggiunge(db, *voce, &g)) && lasciaGliAltri(db, id, riga, &g))) &&
             cancella(db, id, riga, &g) && (!conferma || t.conferma(&g));
    }
    g.consegna(db, errore, dettagli);
    return ok;
}

} // namespace

Lettura leggi(const QSqlDatabase& db, int id, PonteSalvato* p, QString* errore, QString* dettagli,
              std::optional<qint64> riga) {
    return leggiRiga(db, id, riga, nullptr, p, errore, dettagli);
}

Lettura leggi(const QSqlDatabase& db, const Voce& v, PonteSalvato* p, QString* errore,
              QString* dettagli) {
    if (rifiutaDanneggiata(db, v,
                           QStringLiteral("l'archivio è danneggiato e la riga ha l'ID di un altro "
                                          "ponte, che si aprirebbe al suo posto"),
                           errore, dettagli))
        return Lettura::Errore;
    return leggiRiga(db, v.ID, v.riga, &v, p, errore, dettagli);
}

bool elimina(QSqlDatabase& db, int id, QString* errore, QString* dettagli,
             std::optional<qint64> riga) {
    return eliminaRiga(db, id, riga, nullptr, true, errore, dettagli);
}

bool elimina(QSqlDatabase& db, const Voce& v, QString* errore, QString* dettagli) {
    return !rifiutaDanneggiata(db, v, irraggiungibile, errore, dettagli) &&
           eliminaRiga(db, v.ID, v.riga, &v, true, errore, dettagli);
}

bool eliminabile(QSqlDatabase& db, const Voce& v) {
    return !rifiutaDanneggiata(db, v, irraggiungibile, nullptr, nullptr) &&
           eliminaRiga(db, v.ID, v.riga, &v, false, nullptr, nullptr);
}

} // namespace archivio
