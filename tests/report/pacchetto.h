#pragma once
// Reads an export's zip package (Word, OpenDocument) back through libzip, as
// any zip reader would: from its central directory, checking its consistency.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>
#include <zip.h>

namespace pacchetto {

// Entries by name; empty when the file is not a consistent zip archive.
inline std::map<QString, QByteArray> voci(const QString& percorso) {
    std::map<QString, QByteArray> r;
    int errore = 0;
    zip_t* za =
        zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!za) return r;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_file_t* f = zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0
                            ? zip_fopen_index(za, zip_uint64_t(i), 0)
                            : nullptr;
        if (!f) return {};
        QByteArray dati(qsizetype(st.size), '\0');
        const zip_int64_t letti = zip_fread(f, dati.data(), st.size);
        zip_fclose(f);
        if (letti != zip_int64_t(st.size)) return {};
        r[QString::fromUtf8(st.name)] = dati;
    }
    zip_close(za);
    return r;
}

} // namespace pacchetto
