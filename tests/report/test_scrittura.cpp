// Files written as one: all take their names or none does, on a disk that
// refuses writes after a few bytes (and on a really full one where the
// system lets the test make it).

#include "report/scrittura.h"
#include "tests/app/qtstampa.h"
#include "tests/report/discopieno.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace relazione;

namespace {

const QString motivoLimite = QStringLiteral("il file supera la dimensione massima consentita");

class Scrittura : public ::testing::Test {
protected:
    QTemporaryDir cartella;
    QString in(const QString& nome) const { return QDir(cartella.path()).filePath(nome); }

    // A page replacing an old one, in a folder holding an old picture and a note
    // of the user's, and a new folder with a file.
    std::vector<FileDaScrivere> esportazione() const {
        return {{in("pagina.htm_IMG/ponte.png"), QByteArray(10, 'p'), true},
                {in("pagina.htm_IMG/temper.png"), QByteArray(2000, 't'), true},
                {in("nuova/flusso.png"), QByteArray(4000, 'f'), true},
                {in("pagina.htm"), QByteArray(3000, 'h')}};
    }
    void giaPresenti() const {
        scriviFileProva(in("pagina.htm"), "pagina precedente");
        scriviFileProva(in("pagina.htm_IMG/ponte.png"), "immagine precedente");
        scriviFileProva(in("pagina.htm_IMG/nota.txt"), "dell'utente");
    }
};

// Each limit stops a different file; every target stays as it was, nothing
// is left of the new files, the folder made for them is gone again.
TEST_F(Scrittura, aRefusedWriteChangesNothing) {
    struct Caso {
        rlim_t limite; // bytes a file may hold
        const char* fallito;
    };
    const Caso casi[] = {{0, "pagina.htm_IMG/ponte.png"},
                         {8, "pagina.htm_IMG/ponte.png"},
                         {100, "pagina.htm_IMG/temper.png"},
                         {2500, "nuova/flusso.png"}};
    giaPresenti();
    const auto prima = contenuto(cartella.path());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.limite);
        std::optional<ErroreScrittura> e;
        {
            LimiteFile limite(c.limite);
            ASSERT_TRUE(limite.attivo);
            e = scriviInsieme(esportazione());
        }
        ASSERT_TRUE(e);
        // Told of the page, the picture named in the reason.
        EXPECT_EQ(e->file, QDir::toNativeSeparators(in("pagina.htm")));
        EXPECT_EQ(e->motivo, motivoLimite + QStringLiteral(" (nello scrivere \"%1\")")
                                                .arg(QDir::toNativeSeparators(in(c.fallito))));
        EXPECT_EQ(contenuto(cartella.path()), prima);
    }
    // The page alone too large: every picture was written, none took its name.
    {
        LimiteFile limite(2900);
        auto file = esportazione();
        file.erase(file.begin() + 2);
        const auto e = scriviInsieme(file);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->file, QDir::toNativeSeparators(in("pagina.htm")));
        EXPECT_EQ(e->motivo, motivoLimite);
    }
    EXPECT_EQ(contenuto(cartella.path()), prima);
}

TEST_F(Scrittura, allFilesTakeTheirNames) {
    giaPresenti();
    ASSERT_EQ(::chmod(QFile::encodeName(in("pagina.htm")).constData(), 0640), 0);
    const auto file = esportazione();
    ASSERT_FALSE(scriviInsieme(file));
    const auto dopo = contenuto(cartella.path());
    std::map<QString, QByteArray> attesi{{"pagina.htm_IMG", "<cartella>"},
                                         {"pagina.htm_IMG/nota.txt", "dell'utente"},
                                         {"nuova", "<cartella>"}};
    for (const FileDaScrivere& f : file)
        attesi[QDir(cartella.path()).relativeFilePath(f.nome)] = f.dati;
    EXPECT_EQ(dopo, attesi); // no hidden file left beside them
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(in("pagina.htm")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the replaced file's permissions
}

// A link is followed: the file it points at is replaced, the link stays.
TEST_F(Scrittura, aLinkKeepsPointingAtTheNewFile) {
    scriviFileProva(in("vero.htm"), "vecchio");
    ASSERT_TRUE(QFile::link(in("vero.htm"), in("collegamento.htm")));
    ASSERT_FALSE(scriviInsieme({{in("collegamento.htm"), "nuovo"}}));
    EXPECT_TRUE(QFileInfo(in("collegamento.htm")).isSymLink());
    QFile f(in("vero.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "nuovo");
}

// The message's path is always the file the call is for, never a folder;
// whatever else is in the way is named in the reason.
TEST_F(Scrittura, whatStandsInTheWayIsNamed) {
    scriviFileProva(in("file"), "x");
    QDir().mkpath(in("cartella.htm"));
    QDir().mkpath(in("immagini.htm_IMG/ponte.png"));
    const auto non = [this](const char* p) {
        return QStringLiteral("\"%1\" non è una cartella").arg(QDir::toNativeSeparators(in(p)));
    };
    const auto manca = [this](const char* p) {
        return QStringLiteral("la cartella \"%1\" non esiste").arg(QDir::toNativeSeparators(in(p)));
    };
    struct Caso {
        std::vector<FileDaScrivere> file;
        const char* nominato;
        QString motivo;
    };
    const Caso casi[] = {
        {{{in("cartella.htm"), "b"}},
         "cartella.htm",
         QStringLiteral("al suo posto c'è una cartella")},
        {{{in("immagini.htm_IMG/ponte.png"), "p", true}, {in("immagini.htm"), "b"}},
         "immagini.htm",
         QStringLiteral("al posto di \"%1\" c'è una cartella")
             .arg(QDir::toNativeSeparators(in("immagini.htm_IMG/ponte.png")))},
        {{{in("file/sotto/pagina.htm"), "b", true}}, "file/sotto/pagina.htm", non("file")},
        {{{in("file/a/b/pagina.htm"), "b"}}, "file/a/b/pagina.htm", non("file")},
        {{{in("file/pagina.htm"), "b"}}, "file/pagina.htm", non("file")},
        {{{in("manca/pagina.htm"), "b"}}, "manca/pagina.htm", manca("manca")},
        // Only a file's own folder is made: its parent must be there.
        {{{in("manca/sotto/pagina.htm"), "b", true}}, "manca/sotto/pagina.htm", manca("manca")},
        {{{in("nuova/sotto/R.htm_IMG/ponte.png"), "p", true}, {in("nuova/sotto/R.htm"), "b"}},
         "nuova/sotto/R.htm",
         manca("nuova/sotto")},
        {{{in("file/R.htm_IMG/ponte.png"), "p", true}, {in("file/R.htm"), "b"}},
         "file/R.htm",
         non("file")},
        // A picture's own folder missing where the page's is there.
        {{{in("manca/ponte.png"), "p"}, {in("pagina.htm"), "b"}}, "pagina.htm", manca("manca")}};
    const auto prima = contenuto(cartella.path());
    for (const Caso& c : casi) {
        auto file = c.file;
        file.insert(file.begin(), {in("altro.htm"), "a"});
        const auto e = scriviInsieme(file);
        ASSERT_TRUE(e) << c.nominato;
        EXPECT_EQ(e->file, QDir::toNativeSeparators(in(c.nominato)));
        EXPECT_EQ(e->motivo, c.motivo) << c.nominato;
        EXPECT_EQ(contenuto(cartella.path()), prima);
    }
    ErroreScrittura e;
    EXPECT_FALSE(creaCartellaNuova(in("file"), "relazione", &e));
    EXPECT_EQ(e.file, QDir::toNativeSeparators(in("file")));
}

// A real full disk: a small memory disk in a mount namespace of this process
// alone, where the system allows it (as root with the right to mount).
TEST_F(Scrittura, aFullDiskIsSaid) {
    const QString disco = in("disco");
    ASSERT_TRUE(QDir().mkpath(disco));
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", QFile::encodeName(disco).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no right to mount a memory disk here";
    scriviFileProva(QDir(disco).filePath("r.htm"), "precedente");
    const auto prima = contenuto(disco);
    const auto e =
        scriviInsieme({{QDir(disco).filePath("r.htm_IMG/a.png"), QByteArray(20000, 'a'), true},
                       {QDir(disco).filePath("r.htm"), QByteArray(200000, 'h')}});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->file, QDir::toNativeSeparators(QDir(disco).filePath("r.htm")));
    EXPECT_EQ(e->motivo, QStringLiteral("il disco è pieno"));
    EXPECT_EQ(contenuto(disco), prima);
    ::umount2(QFile::encodeName(disco).constData(), MNT_DETACH);
}

} // namespace
