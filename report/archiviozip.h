#pragma once
// A new zip archive made in memory through libzip (the Word and OpenDocument packages).

#include <QByteArray>
#include <QString>
#include <deque>

struct zip;
struct zip_source;

namespace relazione {

class ArchivioZip {
public:
    // A new, empty archive.
    ArchivioZip();
    ~ArchivioZip();
    ArchivioZip(const ArchivioZip&) = delete;
    ArchivioZip& operator=(const ArchivioZip&) = delete;

    // Adds an entry, compressed or stored as it is; false, with errore, on failure.
    bool aggiungi(const QString& nome, const QByteArray& dati, bool comprimi = true);
    // The archive's bytes; empty, with errore, on failure.
    QByteArray chiudi();

    QString errore;

private:
    zip_source* sorgente = nullptr;
    zip* za = nullptr;
    std::deque<QByteArray> dati_;
};

} // namespace relazione
