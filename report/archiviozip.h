#pragma once
// A zip archive in memory, through libzip: a new one to fill, or one already
// made (an OpenDocument package) to read.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>

struct zip;
struct zip_source;

namespace relazione {

class ArchivioZip {
public:
    // A new, empty archive.
    ArchivioZip();
    // The archive of these bytes, to read.
    explicit ArchivioZip(const QByteArray& zip);
    ~ArchivioZip();
    ArchivioZip(const ArchivioZip&) = delete;
    ArchivioZip& operator=(const ArchivioZip&) = delete;

    // Adds an entry, compressed or stored as it is; false, with errore, on failure.
    bool aggiungi(const QString& nome, const QByteArray& dati, bool comprimi = true);
    // The entries' names, in the archive's order.
    QStringList voci() const;
    // An entry's bytes; empty, with errore, when it cannot be read.
    QByteArray leggi(const QString& nome);
    // The new archive's bytes; empty, with errore, on failure.
    QByteArray chiudi();

    QString errore;

private:
    void apri(const char* dati, qsizetype misura, int modo);

    QByteArray originale; // libzip reads it while the archive is open
    zip_source* sorgente = nullptr;
    zip* za = nullptr;
    std::deque<QByteArray> dati_;
};

} // namespace relazione
