/*
 * Manages the folder of one report window. The constructor makes a new folder under base, or under
 * the temporary folder. scrivi encodes the three pictures as PNG and writes them together with the
 * document, and lists their names in scritti only once all succeed. libera, also run by the
 * destructor, removes just those files and then the folder, and may be called twice.
 */
#include "report/cartella.h"

#include "report/relazione.h"
#include "report/scrittura.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace relazione {

CartellaRelazione::CartellaRelazione(const QString& base) {
    const QString radice = base.isEmpty() ? QDir::tempPath() : base;
    ErroreScrittura e;
    if (const auto c = creaCartellaNuova(radice, QStringLiteral("veltrane-relazione"), &e))
        percorso_ = *c;
    else
        errore_ = QStringLiteral("Impossibile creare la cartella della relazione in \"%1\": %2.")
                      .arg(e.file, e.motivo);
}

CartellaRelazione::~CartellaRelazione() {
    libera();
}

QString CartellaRelazione::file(const QString& nome) const {
    return QDir(percorso_).filePath(nome);
}

bool CartellaRelazione::scrivi(const QString& html, const std::array<QImage, 3>& immagini) {
    if (percorso_.isEmpty()) return false;
    // nomi[k] names immagini[k], so the order must match the caller's array.
    const QString nomi[3] = {immaginePonte, immagineTemperatura, immagineFlusso};
    std::vector<FileDaScrivere> daScrivere;
    for (std::size_t k = 0; k < immagini.size(); ++k) {
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        // A picture that cannot be encoded stops everything before any file reaches the disk.
        if (!immagini[k].save(&b, "PNG")) {
            errore_ = QStringLiteral("Impossibile preparare l'immagine \"%1\".").arg(nomi[k]);
            return false;
        }
        daScrivere.push_back({file(nomi[k]), png});
    }
    daScrivere.push_back({file(documento), html.toUtf8()});
    // All four or none: a window never shows a report with a file missing.
    if (const auto e = scriviInsieme(daScrivere)) {
        errore_ = QStringLiteral(
                      "Impossibile scrivere il file \"%1\" della relazione: %2. La relazione non è "
                      "stata aperta.")
                      .arg(e->file, e->motivo);
        return false;
    }
    // Bare file names, since libera removes them relative to the folder.
    for (const FileDaScrivere& f : daScrivere)
        scritti << QFileInfo(f.nome).fileName();
    return true;
}

void CartellaRelazione::libera() {
    if (percorso_.isEmpty()) return;
    QDir d(percorso_);
    for (const QString& nome : std::as_const(scritti))
        d.remove(nome);
    scritti.clear();
    d.rmdir(percorso_); // only when empty: a file put there by anyone else stays
    // An empty path makes a second call, as the destructor's after an explicit one, do nothing.
    percorso_.clear();
}

} // namespace relazione
