#pragma once
// A disk that refuses writes, for the tests: while a LimiteFile lives, no
// regular file of this process can grow beyond a few bytes, and a write past
// the limit fails (EFBIG) as it would on a full disk. It needs no privilege
// and no set-up; pipes (the test's own output) are not limited.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <csignal>
#include <map>
#include <sys/resource.h>

class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte) {
        if (::getrlimit(RLIMIT_FSIZE, &prima) != 0) return;
        segnale = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        const rlimit limite{byte, prima.rlim_max};
        attivo = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteFile() {
        if (!attivo) return;
        ::setrlimit(RLIMIT_FSIZE, &prima);
        std::signal(SIGXFSZ, segnale);
    }
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;
    bool attivo = false;

private:
    rlimit prima{};
    void (*segnale)(int) = SIG_DFL;
};

// Every file and folder under a folder, hidden ones too, with the files' contents
// (a folder's entry holds "<cartella>").
inline std::map<QString, QByteArray> contenuto(const QString& cartella) {
    std::map<QString, QByteArray> voci;
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        voci[QDir(cartella).relativeFilePath(p)] =
            it.fileInfo().isDir() ? QByteArray("<cartella>")
                                  : (f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
    }
    return voci;
}

inline void scriviFileProva(const QString& percorso, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly)) f.write(dati);
}
