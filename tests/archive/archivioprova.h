#pragma once
// Helpers of the archive tests: a corner bridge as the save form collects it,
// and every row of the user database as text, to tell whether a failed
// write changed anything.

#include "archive/archivio.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QtEndian>
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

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
    for (const char* sql :
         {"SELECT * FROM ponti ORDER BY ID", "SELECT * FROM mat ORDER BY ID, nr"}) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(sql))) return {QStringLiteral("errore")};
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
        if (!q.exec()) return {QStringLiteral("errore")};
        while (q.next()) {
            QStringList campi;
            for (int c = 0; c < q.record().count(); ++c) {
                const QString nome = q.record().fieldName(c);
                if (nome == QLatin1String("ID") || nome == QLatin1String("descr")) continue;
                campi << nome + '=' +
                             (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
            }
            righe << campi.join(' ');
        }
    }
    return righe;
}

// Damages the page of the database file that holds testo, as a bad sector or
// a torn write would: its page header becomes garbage. False if the text is not there.
inline bool danneggiaPagina(const QString& file, const QByteArray& testo,
                            int dimensionePagina = 4096) {
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const qsizetype dove = f.readAll().indexOf(testo);
    if (dove < dimensionePagina) // never the first page, which holds the file's own header
        return false;
    return f.seek(dove / dimensionePagina * dimensionePagina) &&
           f.write(QByteArray(12, '\xff')) == 12;
}

// The pages of a table's b-tree as the file holds them, to damage one chosen
// page the way a bad sector or a stray write would.
namespace pagine {

// The table's (or index's) root page, while the file can still tell it.
inline int radice(const QSqlDatabase& db, const QString& nome) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
    q.addBindValue(nome);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

inline QByteArray leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline bool scrivi(const QString& file, const QByteArray& dati) {
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}
inline int dimensione(const QByteArray& dati) {
    const int d = qFromBigEndian<quint16>(dati.constData() + 16);
    return d == 1 ? 65536 : d;
}

// Where, in the file, the pointer to each child of an interior page lies:
// in key order, the right child last; nothing for a leaf.
inline std::vector<qsizetype> puntatoriFigli(const QByteArray& dati, int pagina) {
    const qsizetype inizio = qsizetype(pagina - 1) * dimensione(dati);
    std::vector<qsizetype> dove;
    if (pagina < 2 || inizio + 12 > dati.size() || (dati[inizio] != 0x05 && dati[inizio] != 0x02))
        return dove;
    const int celle = qFromBigEndian<quint16>(dati.constData() + inizio + 3);
    for (int c = 0; c < celle; ++c)
        dove.push_back(inizio + qFromBigEndian<quint16>(dati.constData() + inizio + 12 + 2 * c));
    dove.push_back(inizio + 8);
    return dove;
}
inline std::vector<int> figli(const QString& file, int pagina) {
    const QByteArray dati = leggi(file);
    std::vector<int> f;
    for (qsizetype dove : puntatoriFigli(dati, pagina))
        f.push_back(int(qFromBigEndian<quint32>(dati.constData() + dove)));
    return f;
}
// Child k of the interior page now points to page nuova.
inline bool puntaA(const QString& file, int pagina, std::size_t k, int nuova) {
    QByteArray dati = leggi(file);
    const std::vector<qsizetype> dove = puntatoriFigli(dati, pagina);
    if (k >= dove.size()) return false;
    qToBigEndian(quint32(nuova), dati.data() + dove[k]);
    return scrivi(file, dati);
}
// quanti bytes from dove become garbage, the same for the same seme.
inline bool sporcaByte(const QString& file, qsizetype dove, qsizetype quanti, unsigned seme) {
    QByteArray dati = leggi(file);
    if (dove < 0 || dove + quanti > dati.size()) return false;
    std::mt19937 caso(seme);
    for (qsizetype i = dove; i < dove + quanti; ++i)
        dati[i] = char(caso());
    return scrivi(file, dati);
}
// The whole page becomes garbage (the same garbage on every run).
inline bool sporca(const QString& file, int pagina) {
    const qsizetype d = dimensione(leggi(file));
    return pagina >= 2 && sporcaByte(file, (pagina - 1) * d, d, unsigned(pagina));
}

// The bytes with one byte changed, as a stray write would: the key of row
// da, in its leaf of the table whose root page is radice, becomes a, of as
// many bytes (130 → 258, 150 → 151, 30 → 0). Empty where no leaf holds the
// row da, or where a takes more than that one byte.
inline QByteArray nuovaChiave(const QByteArray& dati, int radice, int da, int a) {
    std::vector<int> daLeggere{radice};
    while (!daLeggere.empty()) {
        const int pagina = daLeggere.back();
        daLeggere.pop_back();
        for (qsizetype dove : puntatoriFigli(dati, pagina))
            daLeggere.push_back(int(qFromBigEndian<quint32>(dati.constData() + dove)));
        const qsizetype inizio = qsizetype(pagina - 1) * dimensione(dati);
        if (pagina < 2 || inizio + 8 > dati.size() || dati[inizio] != 0x0d) continue;
        const int celle = qFromBigEndian<quint16>(dati.constData() + inizio + 3);
        for (int c = 0; c < celle; ++c) {
            qsizetype chiave =
                inizio + qFromBigEndian<quint16>(dati.constData() + inizio + 8 + 2 * c);
            while (chiave < dati.size() && (dati[chiave] & 0x80)) // past the payload's size
                ++chiave;
            // The key: seven bits a byte, each byte but the last with its high bit set.
            qsizetype fine = ++chiave;
            qint64 suo = 0;
            while (fine < dati.size() && fine - chiave < 8 && (dati[fine] & 0x80))
                suo = suo << 7 | (dati[fine++] & 0x7f);
            if (fine >= dati.size()) continue;
            suo = suo << 7 | dati[fine++];
            if (suo != da) continue;
            QByteArray guasto = dati;
            qint64 resto = a;
            for (qsizetype i = fine - 1; i >= chiave; --i, resto >>= 7)
                guasto[i] = char((resto & 0x7f) | (i < fine - 1 ? 0x80 : 0));
            qsizetype cambiati = 0;
            for (qsizetype i = chiave; i < fine; ++i)
                cambiati += guasto[i] != dati[i];
            return resto == 0 && cambiati == 1 ? guasto : QByteArray();
        }
    }
    return {};
}

} // namespace pagine

// Copies of saved bridges' rows written by hand in one transaction, as a
// user may make them, and as quick as a large archive can be made: for
// each ID from primo to ultimo, the bridge and the description that
// quale(ID) gives.
inline bool copiePonti(QSqlDatabase& db, int primo, int ultimo,
                       const std::function<std::pair<int, QString>(int)>& quale) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN"))) return false;
    for (int id = primo; id <= ultimo; ++id) {
        const auto [da, descr] = quale(id);
        for (const char* sql :
             {"INSERT INTO ponti (ID, descr, IDprov, prov, indCat, indPon, UR, alt, Lpar, Lsol, "
              "Ta, mazzL, mazzSi, mazzSe) SELECT ?, ?, IDprov, prov, indCat, indPon, UR, alt, "
              "Lpar, Lsol, Ta, mazzL, mazzSi, mazzSe FROM ponti WHERE ID = ?",
              "INSERT INTO mat (ID, nr, mat, lambda, spess) SELECT ?, nr, mat, lambda, spess "
              "FROM mat WHERE ID = ?"}) {
            q.prepare(QString::fromLatin1(sql));
            q.addBindValue(id);
            if (QByteArray(sql).contains("descr")) q.addBindValue(descr);
            q.addBindValue(da);
            if (!q.exec()) return false;
        }
    }
    return q.exec(QStringLiteral("COMMIT"));
}

// n corners "Ponte 0001"... under IDs 1..n: the first saved by the
// program, the others copies of its rows.
inline bool salvaAngoli(QSqlDatabase& db, int n) {
    const auto nome = [](int id) { return QStringLiteral("Ponte %1").arg(id, 4, 10, QChar('0')); };
    archivio::PonteSalvato primo = angoloProva(nome(1));
    return archivio::salva(db, primo, nullptr) && primo.ID == 1 &&
           copiePonti(db, 2, n, [&nome](int id) { return std::pair(1, nome(id)); });
}

// A user's damaged archive: six corners saved, IDs 1..6, then 69 bytes of
// garbage written at offset 8000 of the file. They fall on the start of
// bridge 3's row, which SQLite then reads, without a word, as a row of
// another rowid with a garbled description; its layer rows stay whole.
namespace guastoUtente {

inline constexpr int ponti = 6;
inline constexpr int illeggibile = 3; // the ID whose row the garbage hit

inline bool salvaPonti(QSqlDatabase& db) {
    for (int i = 1; i <= ponti; ++i) {
        archivio::PonteSalvato p = angoloProva(QStringLiteral("Angolo del soggiorno n. %1").arg(i));
        if (!archivio::salva(db, p, nullptr) || p.ID != i) return false;
    }
    return true;
}
inline bool sporca(const QString& file) {
    return pagine::sporcaByte(file, 8000, 69, 88);
}
// The layer rows of every bridge but the one of escluso, as text.
inline QStringList stratiTranne(const QSqlDatabase& db, int escluso) {
    QStringList righe;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ID, nr, mat, lambda, spess FROM mat WHERE ID <> ? "
                             "ORDER BY ID, nr"));
    q.addBindValue(escluso);
    if (!q.exec()) return {QStringLiteral("errore")};
    while (q.next())
        righe << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString());
    return righe;
}

} // namespace guastoUtente

// The archive of another user's report: six corners "Ponte 1".."Ponte 6" of
// four layers each, IDs 1..6, and one of three damages written over it.
namespace archivioSegnalato {

inline constexpr int ponti = 6;
inline constexpr int strati = 4; // layer rows of each bridge: rowids (ID - 1) * 4 + nr

struct Danno {
    const char* nome;
    qsizetype dove;   // offset in the file
    qsizetype quanti; // bytes of garbage
};
// Over the rows of bridges 3 and 4: SQLite reads, without a word, one row
// with ID 4 and a description that is no text in their place; the rows after
// it (5, 6) can no longer be found by their key, and a scan of the whole
// table stops at it.
inline constexpr Danno righe{"the rows of bridges 3 and 4", 8000, 69};
// Over the end of the index of the layer rows: the layers of bridges 1 to 3
// are no longer found through it, and no layer row can be added.
inline constexpr Danno indice{"the index of the layer rows", 16330, 30};
// Over the start of bridge 2's last layer row: a scan of the layer rows stops
// there, bridges 2 and 3 no longer reach theirs, and no layer row can be added.
inline constexpr Danno strato{"a layer row", 12010, 12};
inline constexpr Danno danni[] = {righe, indice, strato};

inline QString descrizione(int id) {
    return QStringLiteral("Ponte %1").arg(id);
}

inline bool salvaPonti(QSqlDatabase& db) {
    const char* materiali[strati] = {"Intonaco", "Laterizio", "Polistirene", "Intonaco"};
    for (int i = 1; i <= ponti; ++i) {
        archivio::PonteSalvato p = angoloProva(descrizione(i), 1, 0);
        p.prov = QStringLiteral("Reggio nell'Emilia");
        for (int nr = 1; nr <= strati; ++nr)
            p.strati.push_back({nr, QString::fromUtf8(materiali[nr - 1]), 0.1 * nr, 0.05 * nr});
        if (!archivio::salva(db, p, nullptr) || p.ID != i) return false;
    }
    return true;
}
inline bool sporca(const QString& file, const Danno& d) {
    return pagine::sporcaByte(file, d.dove, d.quanti, 0);
}

// What the program reads of the archive, one line a row of the list or an
// ID of the layer rows: the row with what opening it gives, and the layer
// rows of each ID as its index finds them, all or none.
inline QStringList letto(const QSqlDatabase& db) {
    QStringList l;
    for (const archivio::Voce& v :
         archivio::elenco(db, -1, nullptr).value_or(std::vector<archivio::Voce>{})) {
        archivio::PonteSalvato p;
        QString errore;
        const archivio::Lettura esito = archivio::leggi(db, v.ID, &p, &errore, nullptr, v.riga);
        QStringList t{QStringLiteral("riga %1:").arg(v.riga), v.testoID, v.descr,
                      QString::number(int(esito)), errore};
        for (const archivio::Strato& s : p.strati)
            t << s.mat << archivio::testo(s.spess);
        l << t.join(u' ');
    }
    for (int id = 1; id <= ponti; ++id) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT nr, mat, spess FROM mat WHERE ID = ? ORDER BY nr"));
        q.addBindValue(id);
        QStringList t{QStringLiteral("strati %1:").arg(id)};
        if (q.exec())
            while (q.next())
                t << q.value(0).toString() << q.value(1).toString() << q.value(2).toString();
        if (q.lastError().isValid()) t = QStringList{t.front(), QStringLiteral("errore")};
        l << t.join(u' ');
    }
    l.sort();
    return l;
}

} // namespace archivioSegnalato

// A larger archive, as a user builds one: six bridges of six categories
// saved by the program, then copies of their rows made by hand ("Copia 007
// di Ponte 1 copertura R1"...), enough for the bridges to fill pages of
// their own. The damage: 69 bytes of 0xFF from some 40 bytes before bridge
// 3's description, in its page.
namespace archivioCopie {

inline constexpr int salvati = 6;
inline constexpr int ponti = 80;
inline constexpr int illeggibile = 3;

inline QString descrizione(int id) {
    static const char* const nomi[salvati] = {"copertura R1", "balcone B1", "angolo C1",
                                              "solaio IF1",   "parete IW1", "pilastro P1"};
    const int originale = (id - 1) % salvati + 1;
    const QString suo = QStringLiteral("Ponte %1 %2").arg(originale).arg(nomi[originale - 1]);
    return id <= salvati ? suo
                         : QStringLiteral("Copia %1 di %2").arg(id, 3, 10, QChar('0')).arg(suo);
}

// The copies of the six saved bridges, by hand, up to ID n.
inline bool copia(QSqlDatabase& db, int n = ponti) {
    return copiePonti(db, salvati + 1, n,
                      [](int id) { return std::pair((id - 1) % salvati + 1, descrizione(id)); });
}

// The six saved as the archive's code saves them, then their copies.
inline bool salvaPonti(QSqlDatabase& db, int n = ponti) {
    for (int i = 1; i <= salvati; ++i) {
        archivio::PonteSalvato p = angoloProva(descrizione(i), 1, 3 + i % 3);
        p.indCat = i - 1; // roof, balcony, corner, floor, internal wall, pillar
        if (!archivio::salva(db, p, nullptr) || p.ID != i) return false;
    }
    return copia(db, n);
}

// Where the file holds the bridge's description, -1 if nowhere (garbled):
// the original's own, not the one inside its copies' descriptions.
inline qsizetype dove(const QByteArray& dati, int id) {
    const QByteArray d = descrizione(id).toUtf8();
    for (qsizetype i = dati.indexOf(d); i >= 0; i = dati.indexOf(d, i + 1))
        if (id > salvati || !dati.mid(i - 3, 3).startsWith("di")) return i;
    return -1;
}

// The file's bytes with 69 bytes of 0xFF from `prima` bytes before bridge
// id's description (bridge 3's unless given).
inline QByteArray guasto(const QByteArray& sano, int prima, int id = illeggibile) {
    QByteArray dati = sano;
    dati.replace(dove(sano, id) - prima, 69, QByteArray(69, '\xff'));
    return dati;
}

} // namespace archivioCopie

// How the program finds each bridge of an archive, by every road it takes:
// its line in the list, what opening it gives, and the rows its ID finds by
// the table's key (as "Salva" finds the row it writes over). By rowid.
struct Trovato {
    QString riga;              // listed: ID and description
    QString aperto;            // opened: the outcome, the reason, the description and layers
    std::vector<qint64> perId; // the rows the look-up by its ID finds
};
inline std::map<qint64, Trovato> trovati(const QSqlDatabase& db) {
    std::map<qint64, Trovato> t;
    for (const archivio::Voce& v :
         archivio::elenco(db, -1, nullptr).value_or(std::vector<archivio::Voce>{})) {
        Trovato& x = t[v.riga];
        x.riga = v.testoID + u' ' + v.nome();
        archivio::PonteSalvato p;
        QString errore;
        const archivio::Lettura esito = archivio::leggi(db, v.ID, &p, &errore, nullptr, v.riga);
        QStringList a{QString::number(int(esito)), errore, p.descr};
        for (const archivio::Strato& s : p.strati)
            a << s.mat << archivio::testo(s.lambda) << archivio::testo(s.spess);
        x.aperto = a.join(u'|');
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT rowid FROM ponti WHERE ID = ?"));
        q.addBindValue(v.ID);
        if (q.exec())
            while (q.next())
                x.perId.push_back(q.value(0).toLongLong());
    }
    return t;
}
