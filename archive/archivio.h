#pragma once
// The archive of saved bridges in the user database: table ponti (one row a
// bridge) and table mat (one row a layer box). A bridge is kept as its boxes
// showed it, so that opening it gives back the same input; results are never
// kept. Every write is one transaction: a failure leaves the file as it was.
// No widgets here: the save and open forms call these functions.

#include <QString>
#include <map>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace archivio {

// A number as a box showed it: the value the forms read from its text, or
// nothing for a blank box (a blank box opens blank, not as "0") and for a
// text that is not one number ("Salva" refuses such a box in view; one out
// of view is kept blank rather than as a number it never held).
using Numero = std::optional<double>;
Numero numero(const QString& testo);
// The text a box gets back: the plain number in the user's format, or "".
QString testo(const Numero& n);

// Columns of ponti that only some categories keep. A category writes the
// ones it uses; the others are left as they are in the row.
namespace colonna {
inline const QString alt =
    QStringLiteral("alt"); // m: balcony depth; roof parapet height or thickness (0 without)
inline const QString Lsol = QStringLiteral("Lsol"); // m: roof length for the roof's mean U
inline const QString Ta = QStringLiteral("Ta"); // floors: °C unheated space (9-16), W/mK soil (1-8)
inline const QString mazzL =
    QStringLiteral("mazzL"); // m: window box txtL(0), masonry closing the insulation
inline const QString mazzSi =
    QStringLiteral("mazzSi"); // m: window box txtL(1), inner reveal thickness
inline const QString mazzSe =
    QStringLiteral("mazzSe"); // m: window box txtL(2), outer reveal thickness
} // namespace colonna
// Every column a category may keep, in the table's order.
const std::vector<QString>& colonneExtra();

// One layer's boxes.
struct Strato {
    int nr = 0;    // 1..n: index of the layer's boxes + 1
    QString mat;   // material name
    Numero lambda; // W/mK
    Numero spess;  // m
    bool operator==(const Strato&) const = default;
};

struct PonteSalvato {
    int ID = 0;      // 0 until saved
    QString descr;   // the user's description, trimmed
    int IDprov = 0;  // position of the province in the alphabetical list + 1
    QString prov;    // province name; empty in rows saved without it
    int indCat = -1; // category 0..7 (-1: unreadable)
    int indPon = 0;  // variant
    Numero UR;       // %, indoor relative humidity
    Numero Lpar;     // m, wall length (or height) for the mean U values
    // The category's own columns (keys from colonna); only those present are written.
    std::map<QString, Numero> extra;
    std::vector<Strato> strati;
    bool operator==(const PonteSalvato&) const = default;
};

// The longest description the archive keeps, characters (the text columns of
// the archives of earlier versions); a longer one is refused, never cut.
inline constexpr int lunghezzaMaxDescr = 255;

// Every failure below gives in errore its Italian reason ("l'archivio è in uso
// da un altro programma") and in dettagli the driver's own words, if any.

// The user database's file, as messages name it.
QString nomeFile(const QSqlDatabase& db);
// The line that ends the message of every operation on the archive that
// did not happen: the file, and that it is as it was.
QString rimastoComEra(const QSqlDatabase& db);
// The message of a failed operation on the archive: what did not happen
// (cosa), why, the file, and that the file is as it was.
QString messaggioGuasto(const QSqlDatabase& db, const QString& cosa, const QString& motivo);

// A line of the open form's list: one row of ponti, whatever its ID holds.
struct Voce {
    qint64 riga = 0; // the row's own rowid: two rows may share an ID in a file made by hand
    int ID = 0;      // 0 also for a row whose ID is not a whole number
    QString testoID; // the ID as stored ("" for none)
    QString descr;
    bool descrIlleggibile = false; // stored bytes that are no text: a damaged file
    // A description as text and a category of the program's, as in every
    // row it saves: in a damaged file, a bridge rather than remains.
    bool comeSalvata = false;
    // Garbled remains that a damaged file hands over with the rowid (the ID)
    // of another row: what looks its ID up reaches that other row instead.
    bool danneggiata = false;
    // In a damaged file, a bridge that carries the ID of another one, whole
    // too: whose layer rows the ID holds cannot be told.
    bool idCondiviso = false;
    bool apribile() const { return ID > 0; }
    // No description to name it by: one the file garbled, or a blank one.
    bool senzaNome() const { return descrIlleggibile || danneggiata || descr.trimmed().isEmpty(); }
    // The bridge as the list and the messages name it: its description, or
    // by its ID what it is where it has none.
    QString nome() const;
    bool operator==(const Voce&) const = default;
};

// The bridges of a category (categoria < 0: all), sorted by description
// without regard to case; nothing on a database failure. In a damaged file it
// lists the rows it can read, in bounded time whatever the damage, a garbled
// one beside the row whose rowid it carries (Voce::danneggiata), two
// bridges that carry one ID each marked so (Voce::idCondiviso); *nonLetti
// (if given) becomes the number of saved bridges of every category it could
// not read, -1 when the file cannot tell that number for sure, 0 for none,
// and errore says why. Where it read every bridge of a file it found
// damaged, *nonLetti is 0 and errore says so: some may not open.
std::optional<std::vector<Voce>> elenco(const QSqlDatabase& db, int categoria, QString* errore,
                                        QString* dettagli = nullptr, int* nonLetti = nullptr);

// The ID of the bridge saved under the description (trimmed, compared without
// regard to case), 0 if there is none; nothing on a database failure.
std::optional<int> cerca(const QSqlDatabase& db, const QString& descr, QString* errore,
                         QString* dettagli = nullptr);

// The first positive number not among the IDs (sorted ascending).
int primoIdLibero(const std::vector<int>& idOrdinati);
// The highest ID the program gives (a 16-bit number).
inline constexpr int idMassimo = 32767;

// Whether salva would save p now, found by its own steps in a transaction
// that is rolled back, so that the file stays as it was; false with the
// reason where it would not. A description saved meanwhile by another
// program is no reason (salva asks about it). For a damaged archive, whose
// damage may lie where the save must read or write.
bool salvabile(QSqlDatabase& db, PonteSalvato p, QString* errore, QString* dettagli = nullptr);

// Saves p in one transaction: p.ID = 0 adds a row under the first ID that no
// row of either table uses (and sets p.ID), so that it takes the rows of no
// bridge, readable or not; it writes nothing when the file cannot tell
// those IDs. Otherwise it overwrites the row p.ID keeping its description.
// The bridge's layer rows become exactly p.strati. The description is looked
// up again in the transaction, since another program may share the archive:
// when a new bridge's description is saved by then, nothing is written and
// it returns false with an empty errore and p.ID that bridge's ID, to ask
// whether to overwrite it; an overwrite whose row no longer holds p.descr
// (when given) writes nothing either, nor one into an ID that two bridges
// of a damaged file carry (Voce::idCondiviso).
bool salva(QSqlDatabase& db, PonteSalvato& p, QString* errore, QString* dettagli = nullptr);

// Whether the archive is damaged as far as the program can tell: damage met
// on it since it was opened (the list, a read or a write that SQLite refused
// as damaged) or found now by SQLite's check of its pages.
bool archivioDanneggiato(const QSqlDatabase& db);
// The archive has just been opened: damage met on a file of that name before is forgotten.
void dimenticaDanni(const QSqlDatabase& db);

enum class Lettura { Letto, NonTrovato, Errore };
// Reads the bridge and its layers (by ascending nr); riga, when given, reads
// that row of the list (Voce::riga) among rows sharing the ID. Errore also for a row
// holding a value that is not a number where a number belongs, or a
// description that is no text; in a file found damaged, also for a row whose
// category or type is not one of the program's.
Lettura leggi(const QSqlDatabase& db, int id, PonteSalvato* p, QString* errore,
              QString* dettagli = nullptr, std::optional<qint64> riga = std::nullopt);
// The row v of the list, as the open form opens it: in a damaged file, the
// row that holds what the list read there, though its rowid lead to
// another; a garbled row (Voce::danneggiata), or one that shares its ID
// with another bridge (Voce::idCondiviso), is an error.
Lettura leggi(const QSqlDatabase& db, const Voce& v, PonteSalvato* p, QString* errore,
              QString* dettagli = nullptr);

// Deletes the bridge and its layer rows in one transaction; riga, when given,
// deletes exactly that row of the list, and its layer rows only when no other row
// holds its ID. False with an empty errore when there was no such bridge. In
// a damaged file it deletes only where every other bridge then reads as
// before; a row that the file still lists but does not let the deletion
// reach is not deleted either, and said.
bool elimina(QSqlDatabase& db, int id, QString* errore, QString* dettagli = nullptr,
             std::optional<qint64> riga = std::nullopt);
// The row v of the list, as the open form deletes it: in a damaged file,
// not where its rowid leads to another row, nor a garbled row, nor one
// that shares its ID with another bridge.
bool elimina(QSqlDatabase& db, const Voce& v, QString* errore, QString* dettagli = nullptr);
// Whether elimina would delete the row v now, found by its own steps in a
// transaction that is rolled back, so that the file stays as it was.
bool eliminabile(QSqlDatabase& db, const Voce& v);

} // namespace archivio
