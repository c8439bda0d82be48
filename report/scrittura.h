#pragma once
// Files written as one: the report's folder and every export go through
// here. Each file is written into a new file beside its target and checked
// (written whole, on the disk, closed, of the size written); only when every
// file is written do they take their names, the files they replace kept
// until then. A failure at any step leaves every target as it was, removes
// what was written and the folders made for it, and says which file and why.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace relazione {

struct FileDaScrivere {
    QString nome; // full path of the target
    QByteArray dati;
    bool creaCartella = false; // its own folder is made when missing, in one that is there
                               // (and removed again on failure)
};

struct ErroreScrittura {
    // The file the call is for, the last of the list (a page, after its
    // pictures), as the system shows paths.
    QString file;
    // Why, in Italian, lower case; it names any other file or folder it is
    // about: "il disco è pieno", "la cartella "/a/b" non esiste".
    QString motivo;
};

// Nothing on success.
std::optional<ErroreScrittura> scriviInsieme(const std::vector<FileDaScrivere>& file);

// Makes a new folder of its own under base, named from prefisso and a
// random ending; its path, or nothing with *esito set.
std::optional<QString> creaCartellaNuova(const QString& base, const QString& prefisso,
                                         ErroreScrittura* esito);

// Why a system call failed, in Italian, from its error number.
QString motivoErrore(int codice);

} // namespace relazione
