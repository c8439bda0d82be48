#pragma once
// Every row of ponti for the open form's list, by bounded work whatever the
// file holds: a damaged file gives the rows it still has and, where the file
// can still tell, how many saved bridges it lost. For the archive's own code.

#include "archive/archivio.h"

#include <QSqlError>
#include <functional>
#include <utility>
#include <vector>

class QSqlQuery;
class QVariant;

namespace archivio {

// A stored whole number (an ID, a category); false for anything else.
bool leggiIntero(const QVariant& v, int* n);
// The file is damaged (SQLITE_CORRUPT, SQLITE_NOTADB): its other pages may still be read.
bool danneggiato(const QSqlError& e);
// Whether a stored text's bytes (the column cast to BLOB) are text: where
// they are not, only damage put them there, and SQLite would hand them over
// as other characters without a word.
bool testoLeggibile(const QVariant& byte);
// Whether a text holds no control character but tabs and line ends: in a
// damaged file, a description that does holds the bytes of garbled remains.
bool senzaControlli(const QString& testo);

// The columns of a row of the list, first in a SELECT of ponti: none after
// indCat in the table, which a garbled row may not reach.
inline const QString colonneVoce =
    QStringLiteral("rowid, ID, descr, indCat, CAST(descr AS BLOB), typeof(descr)");
inline constexpr int numeroColonneVoce = 6;
// A row of the list and its category (-1: unreadable).
using Riga = std::pair<Voce, int>;
// The row of the list where q stands.
Riga rigaLetta(const QSqlQuery& q);
// Whether the row where q stands is v, the row of the list: the same
// stored values, whatever the list of a damaged file made of them.
bool rigaDellaVoce(const QSqlQuery& q, const Voce& v);

struct RigheLette {
    // Each row once, in rowid order, with its category (-1: unreadable, or a
    // garbled row). In a damaged file two rows may share a rowid.
    std::vector<Riga> righe;
    // Saved bridges not read; -1 when their number cannot be told. 0 also
    // for a damaged file whose every bridge was read (errore then set).
    int nonLetti = 0;
    QSqlError errore; // the first failure, if any
    QString dettagli; // SQLite's own words on the damage, where it had any
    // The rows a pass read just before a rowid out of order: they, or the
    // rows after them, are out of their place.
    std::vector<Riga> dubbie;
    // The work the reading took, bounded whatever the file holds: passes
    // over ponti, rows stepped over (a row handed over again counts again).
    int passate = 0;
    qint64 righeScorse = 0;
    // Nothing read and nothing known of what is missing: the list failed.
    bool fallita() const { return righe.empty() && nonLetti < 0; }
};
RigheLette leggiRighe(const QSqlDatabase& db);
// Whether, in a damaged file, two rows that look like bridges carry the ID
// (Voce::idCondiviso): which of them its layer rows belong to cannot be told.
bool idCondiviso(const QSqlDatabase& db, int id);

// The passes over ponti a reading makes at the most: on a damaged file, one
// from each rowid no pass has reached, up to twice the IDs the program
// gives, whatever rowids the damage shows.
inline constexpr int passateMassime = 2 * (idMassimo + 1);

// The IDs (1..idMassimo, ascending) that some row uses: a row of ponti by
// its ID or its rowid, among the rows a damaged file still gives, and a
// layer row by its ID, read by the index and by the table. Nothing when the
// rows of either table cannot be told; *guasto the failure then, else the
// damage met on the way, if any.
std::optional<std::vector<int>> idUsati(const QSqlDatabase& db, QSqlError* guasto);

// Runs prova on a connection of its own to a copy of db's file, taken now:
// what an operation would do to a damaged file is found there without
// touching the file. False when the copy cannot be made or opened.
bool suUnaCopia(const QSqlDatabase& db, const std::function<void(QSqlDatabase&)>& prova);

// SQLite's own check of the pages (each page visited once, so it ends on
// pages that loop too): its words when it finds damage, or when the check
// fails (*fallito, if given, the failure then).
std::optional<QString> danniDelFile(const QSqlDatabase& db, QSqlError* fallito = nullptr);

} // namespace archivio
