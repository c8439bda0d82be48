/*
 * Builds a zip archive in memory with libzip. The constructor opens an archive over an empty
 * buffer source. aggiungi adds entries whose bytes stay in dati_ until the archive is written, and
 * chiudi writes it and reads the finished bytes back from that same source. Every failure leaves
 * its message in errore, and after a successful chiudi za is null, so later additions fail.
 */
#include "report/archiviozip.h"

#include <zip.h>

namespace relazione {

ArchivioZip::ArchivioZip() {
    zip_error_t e;
    zip_error_init(&e);
    sorgente = zip_source_buffer_create(nullptr, 0, 0, &e);
    if (sorgente) za = zip_open_from_source(sorgente, ZIP_TRUNCATE, &e);
    if (!za) {
        errore = QString::fromUtf8(zip_error_strerror(&e));
        if (sorgente) zip_source_free(sorgente);
        sorgente = nullptr;
    } else {
        // The extra reference lets the source outlive zip_close or zip_discard; the destructor's
        // free drops it.
        zip_source_keep(sorgente); // read back after zip_close
    }
    zip_error_fini(&e);
}

ArchivioZip::~ArchivioZip() {
    if (za) zip_discard(za);
    if (sorgente) zip_source_free(sorgente);
}

bool ArchivioZip::aggiungi(const QString& nome, const QByteArray& dati, bool comprimi) {
    if (!za) return false;
    // A deque never moves its elements on push_back, so buffers handed to earlier entries stay
    // valid.
    dati_.push_back(dati); // libzip reads it at zip_close
    const QByteArray& d = dati_.back();
    zip_source_t* s = zip_source_buffer(za, d.constData(), zip_uint64_t(d.size()), 0);
    const zip_int64_t indice =
        s ? zip_file_add(za, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
          : -1;
    if (indice < 0) {
        // A source the archive did not take is still ours to free.
        if (s) zip_source_free(s);
        errore = QString::fromUtf8(zip_strerror(za));
        return false;
    }
    if (!comprimi && zip_set_file_compression(za, zip_uint64_t(indice), ZIP_CM_STORE, 0) < 0) {
        errore = QString::fromUtf8(zip_strerror(za));
        return false;
    }
    return true;
}

QByteArray ArchivioZip::chiudi() {
    if (!za) return {};
    if (zip_close(za) < 0) {
        errore = QString::fromUtf8(zip_strerror(za));
        return {};
    }
    // A successful close has freed the archive; nulling it stops the destructor from discarding it
    // again.
    za = nullptr;
    QByteArray out;
    if (zip_source_open(sorgente) < 0) {
        errore = QString::fromUtf8(zip_error_strerror(zip_source_error(sorgente)));
        return {};
    }
    zip_source_seek(sorgente, 0, SEEK_END);
    const zip_int64_t misura = zip_source_tell(sorgente);
    zip_source_seek(sorgente, 0, SEEK_SET);
    // An empty source gives an empty result with no error.
    if (misura > 0) {
        out.resize(qsizetype(misura));
        if (zip_source_read(sorgente, out.data(), zip_uint64_t(misura)) != misura) {
            errore = QString::fromUtf8(zip_error_strerror(zip_source_error(sorgente)));
            out.clear();
        }
    }
    zip_source_close(sorgente);
    return out;
}

} // namespace relazione
