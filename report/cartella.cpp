#include "report/cartella.h"

#include "report/relazione.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

namespace relazione {

namespace {
QString nativo(const QString& percorso) {
    return QDir::toNativeSeparators(percorso);
}
} // namespace

CartellaRelazione::CartellaRelazione(const QString& base) {
    const QString radice = base.isEmpty() ? QDir::tempPath() : base;
    QTemporaryDir d(QDir(radice).filePath(QStringLiteral("veltrane-relazione-XXXXXX")));
    if (!d.isValid()) {
        errore_ = QStringLiteral("Impossibile creare la cartella della relazione in \"%1\".").arg(nativo(radice));
        return;
    }
    d.setAutoRemove(false); // released file by file, see libera()
    percorso_ = d.path();
}

CartellaRelazione::~CartellaRelazione() {
    libera();
}

QString CartellaRelazione::file(const QString& nome) const {
    return QDir(percorso_).filePath(nome);
}

bool CartellaRelazione::scriviFile(const QString& nome, const QByteArray& dati) {
    QSaveFile f(file(nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size() || !f.commit()) {
        errore_ = QStringLiteral("Impossibile scrivere il file \"%1\".").arg(nativo(file(nome)));
        return false;
    }
    scritti << nome;
    return true;
}

bool CartellaRelazione::scrivi(const QString& html, const std::array<QImage, 3>& immagini) {
    if (percorso_.isEmpty())
        return false;
    const QString nomi[3] = {immaginePonte, immagineTemperatura, immagineFlusso};
    for (std::size_t k = 0; k < immagini.size(); ++k) {
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        if (!immagini[k].save(&b, "PNG")) {
            errore_ = QStringLiteral("Impossibile preparare l'immagine \"%1\".").arg(nomi[k]);
            return false;
        }
        if (!scriviFile(nomi[k], png))
            return false;
    }
    return scriviFile(documento, html.toUtf8());
}

void CartellaRelazione::libera() {
    if (percorso_.isEmpty())
        return;
    QDir d(percorso_);
    for (const QString& nome : std::as_const(scritti))
        d.remove(nome);
    scritti.clear();
    d.rmdir(percorso_); // only when empty: a file put there by anyone else stays
    percorso_.clear();
}

} // namespace relazione
