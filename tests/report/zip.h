#pragma once
// Reads the entries of a ZIP archive (an OpenDocument file) for the tests:
// names and uncompressed contents, stored or deflated.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>
#include <zlib.h>

namespace zip {

inline quint32 leggi(const QByteArray& b, qsizetype k, int byte) {
    quint32 v = 0;
    for (int i = byte - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(k + i));
    return v;
}

inline QByteArray inflaGrezzo(const QByteArray& dati, quint32 misura) {
    QByteArray out(qsizetype(misura), '\0');
    z_stream s{};
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
        return {};
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dati.data()));
    s.avail_in = uInt(dati.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    const int esito = inflate(&s, Z_FINISH);
    inflateEnd(&s);
    return esito == Z_STREAM_END ? out : QByteArray();
}

// Entries by name, from the local file headers; empty when the file is not a ZIP.
inline std::map<QString, QByteArray> voci(const QString& percorso) {
    std::map<QString, QByteArray> r;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray b = f.readAll();
    qsizetype k = 0;
    while (k + 30 <= b.size() && leggi(b, k, 4) == 0x04034b50) {
        const quint32 metodo = leggi(b, k + 8, 2);
        const quint32 compresso = leggi(b, k + 18, 4), misura = leggi(b, k + 22, 4);
        const quint32 lNome = leggi(b, k + 26, 2), lExtra = leggi(b, k + 28, 2);
        const QString nome = QString::fromUtf8(b.mid(k + 30, lNome));
        const QByteArray dati = b.mid(k + 30 + lNome + lExtra, compresso);
        r[nome] = metodo == 0 ? dati : inflaGrezzo(dati, misura);
        k += 30 + lNome + lExtra + compresso;
    }
    return r;
}

} // namespace zip
