#include "report/scrittura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace relazione {

namespace {

constexpr int tentativiNome = 100; // random names tried before giving up
constexpr mode_t modoNuovo = 0666; // as any new file: the user's umask applies

QString nativo(const QString& percorso) {
    return QDir::toNativeSeparators(percorso);
}

QByteArray locale(const QString& percorso) {
    return QFile::encodeName(percorso);
}

bool esiste(const QString& percorso) {
    struct stat st;
    return ::lstat(locale(percorso).constData(), &st) == 0;
}

// What keeps a file out of the folder it needs: the folder missing, or the
// deepest part of its path that is there not being a folder. The reason names
// that path, so the message's own path can stay the file's.
QString motivoCartella(const QString& cartella) {
    QString parte = QDir::cleanPath(QFileInfo(cartella).absoluteFilePath());
    while (!esiste(parte) && !QDir(parte).isRoot())
        parte = QFileInfo(parte).absolutePath();
    if (esiste(parte) && !QFileInfo(parte).isDir())
        return QStringLiteral("\"%1\" non è una cartella").arg(nativo(parte));
    return QStringLiteral("la cartella \"%1\" non esiste").arg(nativo(cartella));
}

// A hidden name beside target that nothing holds yet (short enough for any target's name).
QString nomeAccanto(const QString& destinazione, const QString& tipo) {
    constexpr int lunghezzaMassima = 100;
    const QFileInfo info(destinazione);
    for (;;) {
        const QString nome =
            info.dir().filePath(u'.' + info.fileName().left(lunghezzaMassima) + u'.' + tipo + u'-' +
                                QString::number(QRandomGenerator::global()->generate(), 36));
        if (!esiste(nome)) return nome;
    }
}

// The files of one call, from first written to last renamed.
class Insieme {
public:
    explicit Insieme(const std::vector<FileDaScrivere>& file) {
        for (const FileDaScrivere& f : file) {
            const QFileInfo info(QDir::cleanPath(QFileInfo(f.nome).absoluteFilePath()));
            // A link is followed: the file it points at is the one replaced.
            voci.push_back(Voce{info.isSymLink() ? info.symLinkTarget() : info.filePath(),
                                &f.dati,
                                f.creaCartella,
                                {},
                                {}});
        }
    }
    ~Insieme() {
        if (!concluso) annulla();
    }
    Insieme(const Insieme&) = delete;
    Insieme& operator=(const Insieme&) = delete;

    std::optional<ErroreScrittura> esegui() {
        // The file the others serve first: a folder missing for a page and
        // its pictures is the page's.
        for (auto v = voci.rbegin(); v != voci.rend(); ++v)
            if (auto e = preparaCartella(*v)) return e;
        for (Voce& v : voci)
            if (auto e = scrivi(v)) return e;
        for (std::size_t k = 0; k < voci.size(); ++k)
            if (auto e = sostituisci(voci[k], k + 1 == voci.size())) return e;
        for (const Voce& v : voci)
            if (!v.copia.isEmpty()) ::unlink(locale(v.copia).constData());
        concluso = true;
        return {};
    }

private:
    struct Voce {
        QString destinazione;
        const QByteArray* dati;
        bool creaCartella;
        QString provvisorio;        // the new file, until it takes its name
        QString copia;              // the file it replaces, kept until all are in place
        bool copiaSpostata = false; // the old file moved away (no second name on this disk)
        bool sostituita = false;    // the new file has taken its name
    };

    // Every failure is told of the file the call is for, the last (a page,
    // not its pictures); the reason names any other file or folder it is about.
    ErroreScrittura errore(const QString& motivo) const {
        return {nativo(voci.back().destinazione), motivo};
    }
    ErroreScrittura errore(const Voce& v, int codice) const {
        if (codice == ENOENT || codice == ENOTDIR)
            return errore(motivoCartella(QFileInfo(v.destinazione).absolutePath()));
        return errore(v, motivoErrore(codice));
    }
    // A reason said of v itself ("il disco è pieno").
    ErroreScrittura errore(const Voce& v, const QString& motivo) const {
        if (&v == &voci.back()) return errore(motivo);
        return errore(motivo +
                      QStringLiteral(" (nello scrivere \"%1\")").arg(nativo(v.destinazione)));
    }

    // Only the file's own folder is made, inside one that is there: an
    // export into a folder that does not exist is refused, whatever its type.
    std::optional<ErroreScrittura> preparaCartella(const Voce& v) {
        const QString cartella = QFileInfo(v.destinazione).absolutePath();
        const bool manca =
            v.creaCartella && !QFileInfo(cartella).exists() && !QDir(cartella).isRoot();
        const QString c = manca ? QFileInfo(cartella).absolutePath() : cartella;
        if (!QFileInfo(c).isDir()) return errore(motivoCartella(c));
        if (manca) {
            if (::mkdir(locale(cartella).constData(), 0777) != 0)
                return errore(QStringLiteral("impossibile creare la cartella \"%1\": %2")
                                  .arg(nativo(cartella), motivoErrore(errno)));
            create.push_back(cartella);
        }
        return {};
    }

    std::optional<ErroreScrittura> scrivi(Voce& v) {
        const QByteArray dest = locale(v.destinazione);
        struct stat st;
        const bool sostituisce = ::stat(dest.constData(), &st) == 0;
        if (sostituisce && S_ISDIR(st.st_mode))
            return errore(&v == &voci.back() ? QStringLiteral("al suo posto c'è una cartella")
                                             : QStringLiteral("al posto di \"%1\" c'è una cartella")
                                                   .arg(nativo(v.destinazione)));
        if (sostituisce && ::access(dest.constData(), W_OK) != 0) return errore(v, errno);
        int fd = -1;
        for (int k = 0; k < tentativiNome && fd < 0; ++k) {
            v.provvisorio = nomeAccanto(v.destinazione, QStringLiteral("nuovo"));
            fd = ::open(locale(v.provvisorio).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        modoNuovo);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) {
            const int e = errno;
            v.provvisorio.clear();
            return errore(v, e);
        }
        if (sostituisce)
            ::fchmod(fd, st.st_mode & 07777); // the replaced file's permissions, as far as allowed
        int e = scriviTutto(fd, *v.dati);
        // On some disks a full disk shows only when the data reach it.
        if (e == 0 && ::fsync(fd) != 0 && errno != EINVAL) e = errno;
        if (::close(fd) != 0 && e == 0 && errno != EINTR) e = errno;
        if (e != 0) return errore(v, e);
        if (::stat(locale(v.provvisorio).constData(), &st) != 0) return errore(v, errno);
        if (st.st_size != v.dati->size())
            return errore(v, QStringLiteral("il file scritto è incompleto"));
        return {};
    }

    static int scriviTutto(int fd, const QByteArray& dati) {
        const char* p = dati.constData();
        qsizetype resto = dati.size();
        while (resto > 0) {
            const ssize_t n = ::write(fd, p, std::size_t(resto));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) return EIO;
            p += n;
            resto -= n;
        }
        return 0;
    }

    // The last file needs no copy of what it replaces: nothing can fail after it.
    std::optional<ErroreScrittura> sostituisci(Voce& v, bool ultima) {
        const QByteArray dest = locale(v.destinazione);
        if (!ultima && esiste(v.destinazione)) {
            v.copia = nomeAccanto(v.destinazione, QStringLiteral("vecchio"));
            const QByteArray copia = locale(v.copia);
            if (::link(dest.constData(), copia.constData()) != 0) {
                if (::rename(dest.constData(), copia.constData()) != 0) {
                    const int e = errno;
                    v.copia.clear();
                    return errore(v, e);
                }
                v.copiaSpostata = true;
            }
        }
        if (::rename(locale(v.provvisorio).constData(), dest.constData()) != 0)
            return errore(v, errno);
        v.provvisorio.clear();
        v.sostituita = true;
        return {};
    }

    void annulla() {
        for (auto v = voci.rbegin(); v != voci.rend(); ++v) {
            const QByteArray dest = locale(v->destinazione);
            if (!v->provvisorio.isEmpty()) ::unlink(locale(v->provvisorio).constData());
            if (!v->copia.isEmpty() && (v->sostituita || v->copiaSpostata))
                ::rename(locale(v->copia).constData(), dest.constData());
            else if (!v->copia.isEmpty())
                ::unlink(locale(v->copia).constData());
            else if (v->sostituita)
                ::unlink(dest.constData());
        }
        for (auto c = create.rbegin(); c != create.rend(); ++c)
            ::rmdir(locale(*c).constData());
    }

    std::vector<Voce> voci;
    std::vector<QString> create; // folders made here, outermost first
    bool concluso = false;
};

} // namespace

std::optional<ErroreScrittura> scriviInsieme(const std::vector<FileDaScrivere>& file) {
    Insieme insieme(file);
    return insieme.esegui();
}

std::optional<QString> creaCartellaNuova(const QString& base, const QString& prefisso,
                                         ErroreScrittura* esito) {
    QByteArray modello = locale(QDir(base).filePath(prefisso + QStringLiteral("-XXXXXX")));
    if (!::mkdtemp(modello.data())) {
        // The message names the base as a folder already.
        if (esito) *esito = {nativo(base), motivoErrore(errno)};
        return std::nullopt;
    }
    return QFile::decodeName(modello);
}

QString motivoErrore(int codice) {
    switch (codice) {
    case ENOSPC:
        return QStringLiteral("il disco è pieno");
    case EDQUOT:
        return QStringLiteral("lo spazio concesso all'utente sul disco è esaurito");
    case EFBIG:
        return QStringLiteral("il file supera la dimensione massima consentita");
    case EROFS:
        return QStringLiteral("il disco è in sola lettura");
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case ENOENT:
        return QStringLiteral("la cartella non esiste");
    case ENOTDIR:
        return QStringLiteral("una parte del percorso non è una cartella");
    case EISDIR:
        return QStringLiteral("al suo posto c'è una cartella");
    case ENAMETOOLONG:
        return QStringLiteral("il nome è troppo lungo");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    default:
        return QStringLiteral("errore di sistema n. %1").arg(codice);
    }
}

} // namespace relazione
