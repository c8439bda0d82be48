// Random texts in a numeric box: the number reader never gives a value that
// is not finite, and accepts as a whole number only what reads back. The seed
// makes a failure reproducible; VELTRANE_CASUALI sets how many texts (more
// for a long run).

#include "lettura.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

QString testoCasuale(std::mt19937_64& g) {
    // Mostly what a number is made of, with some of everything else.
    static const QString alfabeto = QStringLiteral("0123456789012345678901234567890123456789"
                                                   "..,,,--++eEdD  \t\nx%/abcàè€λ²∞");
    std::uniform_int_distribution<int> lunghezza(0, 24), lettera(0, int(alfabeto.size()) - 1);
    QString t;
    for (int n = lunghezza(g); n > 0; --n)
        t += alfabeto.at(lettera(g));
    return t;
}

long quanti() {
    const char* v = std::getenv("VELTRANE_CASUALI");
    const long n = v ? std::atol(v) : 0;
    return n > 0 ? n : 20000;
}

TEST(LettureCasuali, everyTextReadsAsAFiniteNumber) {
    for (const QLocale& l : {QLocale(QLocale::Italian, QLocale::Italy), QLocale::c()}) {
        QLocale::setDefault(l);
        std::mt19937_64 g(20261213);
        const long n = quanti();
        for (long k = 0; k < n; ++k) {
            const QString t = testoCasuale(g);
            const char* errore = lettura::violazione(t);
            ASSERT_EQ(errore, nullptr)
                << errore << " for \"" << t.toStdString() << "\" (text " << k << ")";
        }
    }
    QLocale::setDefault(QLocale::c());
}

// Texts at the edges of what a double holds.
TEST(LettureCasuali, extremeNumbers) {
    for (const char* t : {"1e308", "1.8e308", "-1e309", "4.9e-324", "1e-400", "0e99999", "1d308",
                          "123456789012345678901234567890", ".", "-.", "+", "e", "1e+", "1,e5"})
        EXPECT_EQ(lettura::violazione(QString::fromUtf8(t)), nullptr) << t;
}

} // namespace
