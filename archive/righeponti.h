#pragma once
// Every row of ponti for the open form's list, by bounded work whatever the
// file holds: a damaged file gives the rows it still has and, where the file
// can still tell, how many saved bridges it lost. For the archive's own code.

#include "archive/archivio.h"

#include <QSqlError>
#include <utility>
#include <vector>

class QVariant;

namespace archivio {

// A stored whole number (an ID, a category); false for anything else.
bool leggiIntero(const QVariant& v, int* n);
// The file is damaged (SQLITE_CORRUPT, SQLITE_NOTADB): its other pages may still be read.
bool danneggiato(const QSqlError& e);

struct RigheLette {
    // Each row once, by rowid, with its category (-1: unreadable).
    std::vector<std::pair<Voce, int>> righe;
    int nonLetti = 0; // saved bridges not read; -1 when their number cannot be told
    QSqlError errore; // the first failure, if any
    QString dettagli; // SQLite's own words on the damage, where it had any
    // The work the reading took, bounded whatever the file holds: passes
    // over ponti, rows stepped over (a row handed over again counts again).
    int passate = 0;
    qint64 righeScorse = 0;
    // Nothing read and nothing known of what is missing: the list failed.
    bool fallita() const { return righe.empty() && nonLetti < 0; }
};
RigheLette leggiRighe(const QSqlDatabase& db);

// The passes over ponti a reading makes at the most: on a damaged file, one
// from each rowid no pass has reached, up to twice the IDs the program
// gives (16-bit), whatever rowids the damage shows.
inline constexpr int passateMassime = 2 * (32767 + 1);

} // namespace archivio
