#include "archive/righeponti.h"

#include "core/categorie.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

namespace archivio {

bool danneggiato(const QSqlError& e) {
    bool ok = false;
    const int codice = e.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (codice == 11 || codice == 26); // SQLITE_CORRUPT, SQLITE_NOTADB
}

bool testoLeggibile(const QVariant& byte) {
    return byte.toByteArray().isValidUtf8();
}

bool senzaControlli(const QString& testo) {
    return std::none_of(testo.begin(), testo.end(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
    });
}

std::optional<QString> danniDelFile(const QSqlDatabase& db, QSqlError* fallito) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(10)"))) {
        if (fallito) *fallito = q.lastError();
        return q.lastError().text();
    }
    QStringList parole;
    while (q.next())
        parole << q.value(0).toString();
    if (q.lastError().isValid()) parole << q.lastError().text();
    if (parole == QStringList{QStringLiteral("ok")}) return std::nullopt;
    return parole.join(u'\n');
}

bool suUnaCopia(const QSqlDatabase& db, const std::function<void(QSqlDatabase&)>& prova) {
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("copia.db"));
    if (!cartella.isValid() || !QFile::copy(db.databaseName(), file)) return false;
    const QString nome = QStringLiteral("archivio-copia");
    bool aperta = false;
    {
        QSqlDatabase copia = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        copia.setDatabaseName(file);
        aperta = copia.open();
        if (aperta) prova(copia);
        dimenticaDanni(copia); // the copy goes with its damage
        copia.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return aperta;
}

Riga rigaLetta(const QSqlQuery& q) {
    Voce v;
    v.riga = q.value(0).toLongLong();
    v.testoID = q.value(1).toString();
    if (!leggiIntero(q.value(1), &v.ID)) v.ID = 0;
    v.descr = q.value(2).toString();
    v.descrIlleggibile = !testoLeggibile(q.value(4));
    int categoria = -1;
    if (!leggiIntero(q.value(3), &categoria)) categoria = -1;
    v.comeSalvata = q.value(5).toString() == QLatin1String("text") && categoria::valida(categoria);
    return {v, categoria};
}

bool rigaDellaVoce(const QSqlQuery& q, const Voce& v) {
    Voce letta = rigaLetta(q).first;
    // Marks the list gives by the file's state and by the rows beside a row,
    // not by the row itself.
    letta.descrIlleggibile =
        letta.descrIlleggibile || (v.descrIlleggibile && !senzaControlli(letta.descr));
    letta.danneggiata = v.danneggiata;
    letta.idCondiviso = v.idCondiviso;
    return letta == v;
}

namespace {

constexpr qint64 rigaMin = std::numeric_limits<qint64>::min();
constexpr qint64 rigaMax = std::numeric_limits<qint64>::max();

// The rowid after r (the highest stays itself).
qint64 seguente(qint64 r) {
    return r == rigaMax ? r : r + 1;
}

// Damage the program finds itself, as SQLite names it (SQLITE_CORRUPT).
QSqlError dannoTrovato() {
    return QSqlError(QString(), QString(), QSqlError::StatementError, QStringLiteral("11"));
}

// The first failure met, and the first words SQLite had on any.
struct Guasti {
    QSqlError primo;
    QString dettagli;
    // A read stopped where SQLite failed, not only at a rowid out of order:
    // rows past it may be lost.
    bool interrotta = false;
    void da(const QSqlError& e) {
        if (!primo.isValid()) primo = e;
        if (dettagli.isEmpty()) dettagli = e.text();
    }
    void fallita(const QSqlError& e) {
        da(e);
        interrotta = true;
    }
};

// Passes over ponti in rowid order, each from a given rowid on. A sound file
// gives every rowid once and in order; a rowid out of order means pages that
// point back to pages already read (SQLite would hand the same rows over
// again, thousands of times), so a pass ends there as at a damaged page.
class Passate {
public:
    // Each pass and each row stepped over counts in *lavoro.
    Passate(const QSqlDatabase& db, RigheLette* lavoro) : avanti(db), indietro(db), lavoro(lavoro) {
        avanti.setForwardOnly(true);
        indietro.setForwardOnly(true);
        const QString righe = QStringLiteral("SELECT %1 FROM ponti ").arg(colonneVoce);
        pronte = avanti.prepare(righe + QStringLiteral("WHERE rowid >= ? ORDER BY rowid ASC")) &&
                 indietro.prepare(righe + QStringLiteral("WHERE rowid <= ? ORDER BY rowid DESC"));
    }
    // The rows from da on, up to limite (excluded). When the pass ends well,
    // the last rowid it stands for (limite - 1); nothing when it ends at a failure.
    std::optional<qint64> inAvanti(qint64 da, qint64 limite, std::vector<Riga>* righe, Guasti* g) {
        return passa(avanti, da, limite, righe, g);
    }
    // The rows from da down to the first failure; true if it read down to the table's start.
    bool inDietro(qint64 da, std::vector<Riga>* righe, Guasti* g) {
        return passa(indietro, da, std::nullopt, righe, g).has_value();
    }

private:
    std::optional<qint64> passa(QSqlQuery& q, qint64 da, std::optional<qint64> limite,
                                std::vector<Riga>* righe, Guasti* g) {
        const bool crescente = &q == &avanti;
        ++lavoro->passate;
        q.bindValue(0, da);
        if (!pronte || !q.exec()) {
            g->fallita(q.lastError());
            return std::nullopt;
        }
        std::optional<qint64> prima; // the rowid before, in the order of the pass
        while (q.next()) {
            ++lavoro->righeScorse;
            const qint64 riga = q.value(0).toLongLong();
            const bool fuoriOrdine = crescente ? riga < da || (prima && riga <= *prima)
                                               : riga > da || (prima && riga >= *prima);
            if (fuoriOrdine) {
                if (prima) lavoro->dubbie.push_back(righe->back());
                q.finish();
                g->da(dannoTrovato());
                return std::nullopt;
            }
            if (limite && riga >= *limite) {
                q.finish();
                return *limite - 1;
            }
            righe->push_back(rigaLetta(q));
            prima = riga;
        }
        if (q.lastError().isValid()) {
            g->fallita(q.lastError());
            return std::nullopt;
        }
        return limite ? *limite - 1 : rigaMin;
    }

    QSqlQuery avanti;
    QSqlQuery indietro;
    RigheLette* lavoro;
    bool pronte = false;
};

// The two ways to the layer rows: by their index, and by the table alone.
constexpr const char* vieStrati[] = {"mat", "mat NOT INDEXED"};

// The IDs of the layer rows read one way that are positive whole numbers,
// ascending; *tutti false when another value or a broken order came along.
// Nothing, with SQLite's failure in *errore, when the reading fails.
std::optional<std::vector<qint64>> idStrati(const QSqlDatabase& db, const char* via, bool* tutti,
                                            QSqlError* errore) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    std::vector<qint64> id;
    *tutti = true;
    if (q.exec(QStringLiteral("SELECT DISTINCT ID FROM %1 ORDER BY ID").arg(QLatin1String(via)))) {
        int n = 0;
        while (q.next()) {
            const bool valido = leggiIntero(q.value(0), &n) && n > 0;
            *tutti = *tutti && valido && (id.empty() || n > id.back());
            if (valido) id.push_back(n);
        }
        if (!q.lastError().isValid()) return id;
    }
    *errore = q.lastError();
    return std::nullopt;
}

// The IDs of the saved bridges as their layer rows tell them (ascending):
// the program writes every bridge with its layer rows and deletes them with
// it. Nothing when the layer rows cannot all be read, by the index or by the table.
std::optional<std::vector<qint64>> idDegliStrati(const QSqlDatabase& db) {
    for (const char* via : vieStrati) {
        bool tutti = true;
        QSqlError errore;
        const std::optional<std::vector<qint64>> id = idStrati(db, via, &tutti, &errore);
        if (id && tutti) return id;
    }
    return std::nullopt;
}

// The rowids whose rows are all among those read: intervals, first → last.
class Intervalli {
public:
    void aggiungi(qint64 primo, qint64 ultimo) {
        if (primo <= ultimo) tratti[primo] = std::max(ultimo, tratti[primo]);
    }
    // The interval holding k, if any.
    std::optional<std::pair<qint64, qint64>> di(qint64 k) const {
        for (auto it = tratti.upper_bound(k); it != tratti.begin();) {
            --it;
            if (it->second >= k) return *it;
        }
        return std::nullopt;
    }
    // The first rowid after k that an interval holds (rigaMax without one).
    qint64 dopo(qint64 k) const {
        const auto it = tratti.upper_bound(k);
        return it == tratti.end() ? rigaMax : it->first;
    }
    // Every rowid: what a pass that read the whole table stands for.
    static Intervalli tutti() {
        Intervalli t;
        t.aggiungi(rigaMin, rigaMax);
        return t;
    }

private:
    std::map<qint64, qint64> tratti;
};

// A row that looks like a bridge: a description to name it by, stored as
// the program stores it, with a category of the program's.
bool comePonte(const Riga& r) {
    return r.first.comeSalvata && !r.first.senzaNome() && senzaControlli(r.first.descr);
}

// Whether the rows of a damaged file, read with no read stopped on the way,
// are every saved bridge: each looks like one, and there are as many as the
// IDs of the layer rows tell. A changed byte of a key moves a bridge under
// another ID (a row whose ID no layer row carries, or two under one): it
// loses none.
bool nessunoPerso(const std::vector<Riga>& righe, const std::vector<qint64>& id) {
    return righe.size() >= id.size() && std::all_of(righe.begin(), righe.end(), comePonte);
}

// The saved bridges missing from righe (by rowid, each once), by the IDs of
// the layer rows; -1 when these do not tell the bridges: a row read that is
// not one of them, or one of them not read where every row was read.
int mancanti(const std::vector<Riga>& righe, const std::vector<qint64>& id,
             const Intervalli& letti) {
    const auto letta = [&righe](qint64 riga) {
        const auto it = std::lower_bound(righe.begin(), righe.end(), riga,
                                         [](const Riga& r, qint64 k) { return r.first.riga < k; });
        return it != righe.end() && it->first.riga == riga;
    };
    for (const Riga& r : righe)
        if (r.first.ID != r.first.riga || !std::binary_search(id.begin(), id.end(), r.first.riga))
            return -1;
    int n = 0;
    for (const qint64 k : id) {
        if (letta(k)) continue;
        if (letti.di(k)) return -1;
        ++n;
    }
    return n;
}

// A damaged file, into *esito: forward to the first damage, backward from
// the end to the last one, and between them a pass from each rowid no pass
// has reached, until the reading has made passateMassime passes.
void recupera(const QSqlDatabase& db, Guasti* g, RigheLette* esito) {
    // A file cut short is refused whole unless SQLite may read the pages it
    // still has; only reads follow, and the setting goes back at the end.
    struct Recupero {
        const QSqlDatabase& db;
        explicit Recupero(const QSqlDatabase& db) : db(db) { imposta(true); }
        ~Recupero() { imposta(false); }
        void imposta(bool si) const {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA writable_schema = %1").arg(si ? 1 : 0));
        }
    } recupero(db);
    Passate p(db, esito);
    std::vector<Riga> lette;
    esito->righe.clear();
    if (p.inAvanti(rigaMin, rigaMax, &lette, g)) {
        esito->righe = std::move(lette);
        return; // every row is there: the damage lies elsewhere
    }
    Intervalli letti; // the rowids whose rows were all read
    qint64 primo = 1; // the first rowid to try: IDs start at 1
    if (!lette.empty()) {
        letti.aggiungi(rigaMin, lette.back().first.riga);
        primo = std::max(primo, seguente(lette.back().first.riga));
    }
    std::vector<Riga> coda;
    if (p.inDietro(rigaMax, &coda, g))
        letti.aggiungi(rigaMin, rigaMax);
    else if (!coda.empty())
        letti.aggiungi(coda.back().first.riga, rigaMax);
    // Where the rows end: the lowest read from the end, else past the highest
    // ID of the layer rows, else past the IDs the program gives.
    const std::optional<std::vector<qint64>> id = idDegliStrati(db);
    const qint64 ultimo = !coda.empty()        ? coda.back().first.riga
                          : id && !id->empty() ? id->back() + 1
                                               : qint64(idMassimo) + 1;
    lette.insert(lette.end(), coda.begin(), coda.end());
    qint64 k = primo;
    while (k < ultimo) {
        if (const auto t = letti.di(k)) {
            k = seguente(t->second);
            continue;
        }
        if (esito->passate >= passateMassime) break;
        const std::size_t prima = lette.size();
        if (const auto fine = p.inAvanti(k, letti.dopo(k), &lette, g))
            letti.aggiungi(k, *fine);
        else if (lette.size() > prima)
            letti.aggiungi(k, lette.back().first.riga);
        else {
            ++k; // no row from k on can be read
            g->interrotta = true;
        }
    }
    // Once each, in rowid order, whichever passes read them. Two rows of one
    // rowid that differ are two rows: a garbled one may carry the rowid of
    // a sound one, and neither must hide the other.
    std::stable_sort(lette.begin(), lette.end(),
                     [](const Riga& a, const Riga& b) { return a.first.riga < b.first.riga; });
    for (Riga& r : lette) {
        auto stessa = esito->righe.end();
        while (stessa != esito->righe.begin() && std::prev(stessa)->first.riga == r.first.riga)
            --stessa;
        if (std::find(stessa, esito->righe.end(), r) == esito->righe.end())
            esito->righe.push_back(std::move(r));
    }
    // Counted only where every rowid up to where the rows end was tried.
    esito->nonLetti = id && k >= ultimo ? mancanti(esito->righe, *id, letti) : -1;
    if (esito->nonLetti < 0 && id && k >= ultimo && !g->interrotta &&
        nessunoPerso(esito->righe, *id))
        esito->nonLetti = 0;
}

// In a damaged file a garbled row may carry the rowid of another row, and
// its ID too (the table's key): a scan hands both over, or the garbled one
// only while the key leads to the other; and a changed key may give a whole
// row the ID of another bridge. Of the rows of a rowid, and the one its key
// leads to (read or not), those that look like a bridge (a description to
// name them by, stored as the program stores it) are the likelier; then the
// one the key leads to and those read in order, which stand in their place.
// Where two rows that look like a bridge share the rowid, whose layer rows
// the ID holds cannot be told: both are marked so. The less likely rows
// are the garbled: listed as such, under no category, and never taken for
// another row.
void segnaDanneggiate(const QSqlDatabase& db, RigheLette* lette) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM ponti WHERE rowid = ?").arg(colonneVoce))) return;
    std::vector<Riga>& righe = lette->righe;
    for (auto inizio = righe.begin(); inizio != righe.end();) {
        const qint64 riga = inizio->first.riga;
        const auto fine = std::find_if(inizio, righe.end(),
                                       [riga](const Riga& r) { return r.first.riga != riga; });
        std::optional<Riga> suaChiave;
        q.bindValue(0, riga);
        if (q.exec() && q.next()) suaChiave = rigaLetta(q);
        q.finish();
        const auto peso = [&](const Riga& r) {
            const bool alSuoPosto =
                r == suaChiave ||
                std::find(lette->dubbie.begin(), lette->dubbie.end(), r) == lette->dubbie.end();
            return std::pair(comePonte(r), alSuoPosto);
        };
        if (fine - inizio > 1 || (suaChiave && *inizio != *suaChiave)) {
            const bool chiaveLetta = suaChiave && std::find(inizio, fine, *suaChiave) != fine;
            const bool condiviso = std::count_if(inizio, fine, comePonte) +
                                       (suaChiave && !chiaveLetta && comePonte(*suaChiave)) >
                                   1;
            auto migliore = suaChiave ? peso(*suaChiave) : std::pair(false, false);
            for (auto r = inizio; r != fine; ++r)
                migliore = std::max(migliore, peso(*r));
            for (auto r = inizio; r != fine; ++r) {
                if (condiviso && comePonte(*r)) {
                    r->first.idCondiviso = true;
                } else if (peso(*r) < migliore) {
                    r->first.danneggiata = true;
                    r->second = -1;
                }
            }
        }
        inizio = fine;
    }
}

// Descriptions with control characters, in a damaged file, are the bytes of
// garbled remains: no text. The file is checked only where a row has them.
void segnaControlli(const QSqlDatabase& db, RigheLette* lette) {
    const auto conControlli = [](const Riga& r) { return !senzaControlli(r.first.descr); };
    std::vector<Riga>& righe = lette->righe;
    if (std::none_of(righe.begin(), righe.end(), conControlli) ||
        !(danneggiato(lette->errore) || archivioDanneggiato(db)))
        return;
    for (Riga& r : righe)
        if (conControlli(r)) r.first.descrIlleggibile = true;
}

RigheLette righeLette(const QSqlDatabase& db) {
    Guasti g;
    RigheLette esito;
    if (Passate(db, &esito).inAvanti(rigaMin, rigaMax, &esito.righe, &g)) {
        // SQLite reads a page of another table in place of a lost one without
        // a word: rows that do not match the layer rows have the file checked.
        const std::optional<std::vector<qint64>> id = idDegliStrati(db);
        if (id && mancanti(esito.righe, *id, Intervalli::tutti()) != 0) {
            if (const std::optional<QString> danni = danniDelFile(db)) {
                esito.errore = dannoTrovato();
                esito.dettagli = *danni;
                esito.nonLetti = nessunoPerso(esito.righe, *id) ? 0 : -1;
            }
        }
        return esito;
    }
    if (!danneggiato(g.primo)) {
        // Any other failure on the way: what was read, and an unknown rest.
        esito.nonLetti = -1;
    } else {
        recupera(db, &g, &esito);
    }
    esito.errore = g.primo;
    esito.dettagli = g.dettagli;
    // Damage found by the program alone: SQLite's words on it, from its check.
    if (esito.dettagli.isEmpty()) esito.dettagli = danniDelFile(db).value_or(QString());
    return esito;
}

} // namespace

RigheLette leggiRighe(const QSqlDatabase& db) {
    RigheLette esito = righeLette(db);
    if (danneggiato(esito.errore)) segnaDanneggiate(db, &esito);
    segnaControlli(db, &esito);
    return esito;
}

bool idCondiviso(const QSqlDatabase& db, int id) {
    const RigheLette lette = leggiRighe(db);
    return std::any_of(lette.righe.begin(), lette.righe.end(),
                       [id](const Riga& r) { return r.first.idCondiviso && r.first.ID == id; });
}

std::optional<std::vector<int>> idUsati(const QSqlDatabase& db, QSqlError* guasto) {
    const RigheLette lette = leggiRighe(db);
    *guasto = lette.errore;
    if (lette.errore.isValid() && (!danneggiato(lette.errore) || lette.fallita()))
        return std::nullopt;
    std::vector<int> usati;
    const auto usato = [&usati](qint64 id) {
        if (id >= 1 && id <= idMassimo) usati.push_back(int(id));
    };
    for (const auto& [v, categoria] : lette.righe) {
        usato(v.riga);
        usato(v.ID);
    }
    // Either way to the layer rows will do; what both give counts.
    bool strati = false;
    QSqlError errore;
    for (const char* via : vieStrati) {
        bool tutti = true;
        if (const std::optional<std::vector<qint64>> id = idStrati(db, via, &tutti, &errore)) {
            strati = true;
            std::for_each(id->begin(), id->end(), usato);
        }
    }
    if (!strati || !guasto->isValid()) *guasto = errore;
    if (!strati) return std::nullopt;
    std::sort(usati.begin(), usati.end());
    usati.erase(std::unique(usati.begin(), usati.end()), usati.end());
    return usati;
}

} // namespace archivio
