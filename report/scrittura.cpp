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

ErroreScrittura errore(const QString& file, int codice) {
    return {nativo(file), motivoErrore(codice)};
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
        for (Voce& v : voci)
            if (auto e = preparaCartella(QFileInfo(v.destinazione).absolutePath(), v.creaCartella))
                return e;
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

    // Only the file's own folder is made, inside one that is there: an
    // export into a folder that does not exist is refused, whatever its type.
    std::optional<ErroreScrittura> preparaCartella(const QString& cartella, bool crea) {
        const bool manca = crea && !QFileInfo(cartella).exists() && !QDir(cartella).isRoot();
        const QString c = manca ? QFileInfo(cartella).absolutePath() : cartella;
        if (!QFileInfo(c).exists()) return errore(c, ENOENT);
        if (!QFileInfo(c).isDir()) return errore(c, ENOTDIR);
        if (manca) {
            if (::mkdir(locale(cartella).constData(), 0777) != 0) return errore(cartella, errno);
            create.push_back(cartella);
        }
        return {};
    }

    std::optional<ErroreScrittura> scrivi(Voce& v) {
        const QByteArray dest = locale(v.destinazione);
        struct stat st;
        const bool sostituisce = ::stat(dest.constData(), &st) == 0;
        if (sostituisce && S_ISDIR(st.st_mode))
            return ErroreScrittura{nativo(v.destinazione),
                                   QStringLiteral("al suo posto c'è una cartella")};
        if (sostituisce && ::access(dest.constData(), W_OK) != 0)
            return errore(v.destinazione, errno);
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
            return errore(v.destinazione, e);
        }
        if (sostituisce)
            ::fchmod(fd, st.st_mode & 07777); // the replaced file's permissions, as far as allowed
        int e = scriviTutto(fd, *v.dati);
        // On some disks a full disk shows only when the data reach it.
        if (e == 0 && ::fsync(fd) != 0 && errno != EINVAL) e = errno;
        if (::close(fd) != 0 && e == 0 && errno != EINTR) e = errno;
        if (e != 0) return errore(v.destinazione, e);
        if (::stat(locale(v.provvisorio).constData(), &st) != 0)
            return errore(v.destinazione, errno);
        if (st.st_size != v.dati->size())
            return ErroreScrittura{nativo(v.destinazione),
                                   QStringLiteral("il file scritto è incompleto")};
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
                    return errore(v.destinazione, e);
                }
                v.copiaSpostata = true;
            }
        }
        if (::rename(locale(v.provvisorio).constData(), dest.constData()) != 0)
            return errore(v.destinazione, errno);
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
        if (esito) *esito = errore(base, errno);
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
