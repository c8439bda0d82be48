// The numbers in the refusals of "Calcola" and in the other messages read as
// the user writes them, whatever binary arithmetic made of them.
#include "core/controlli.h"
#include "report/stampa.h"

#include "comescritto.h"
#include "qtstampa.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

// SetUp and TearDown wrap every test of this fixture, so the messages are always built under the
// Italian locale and the default locale is put back afterwards.
class Rifiuti : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void TearDown() override { QLocale::setDefault(prima); }
    // prima is built with the fixture, before SetUp runs, so it holds the default locale that was
    // in force before the Italian one; without it TearDown could not restore the earlier default.
    const QLocale prima;
};

// One message to check: its name for the failure output, a lambda that builds it, and the
// fragments that must all appear in it.
struct Caso {
    const char* nome;
    std::function<QString()> messaggio; // built as the program builds it
    std::vector<const char*> attesi;    // each in the message
};

} // namespace

// Sums that binary arithmetic leaves inexact must still read as typed: 0.2 + 0.1 is stored as
// 0.30000000000000004, yet the frame case expects "0,3 m" in the refusal.
TEST_F(Rifiuti, numbersReadAsTheUserWritesThem) {
    using namespace controlli;
    // The lambdas capture strato by reference; it outlives them because casi lives in the same
    // scope and the loop runs before either goes away.
    const QString strato = QStringLiteral("1 - Isolante");
    const Caso casi[] = {
        {"thickness under the minimum",
         [&] { return spessore(0.00005, strato); },
         {"il minimo è 0,0001 m "}},
        {"thickness over the maximum",
         [&] { return spessore(10 + 0.1 + 0.2, strato); },
         {"il massimo è 10 m."}},
        {"air temperature",
         [] { return temperatura(-300.1, "temperatura esterna"); },
         {"compresa fra -273,15 e 100 °C."}},
        {"room and outside too close",
         [] { return differenzaTemperature(20, 20 - 0.1 + 0.05); },
         {"(almeno 0,1 °C di differenza)"}},
        {"conductivity",
         [&] { return conduttivita(0.0001 * 3, strato); },
         {"compresa fra 0,001 e 10000 W/m K."}},
        {"whole thickness",
         [] { return spessoreTotale(10 + 0.1 + 0.2, "della parete"); },
         {"Lo spessore totale della parete supera 10 m."}},
        {"positive length",
         [] { return positivo(1e4, "profondità del balcone"); },
         {"supera 10 m."}},
        {"frame in a wall of 0,2 + 0,1",
         [] { return entroSpessore(0.5, 0.2 + 0.1, "del telaio", "della parete"); },
         {"Lo spessore del telaio (0,5 m) supera quello della parete (0,3 m)."}},
        {"frame of sums",
         [] { return entroSpessore(0.1 + 0.2 + 0.1, 0.3 - 0.1, "a", "b"); },
         {"(0,4 m)", "(0,2 m)"}},
        {"frame of tenths of a millimetre",
         [] { return entroSpessore(3e-4, 1e-4, "a", "b"); },
         {"(0,0003 m)", "(0,0001 m)"}},
        {"negative values",
         [] { return entroSpessore(-0.1, -0.1 - 0.2, "a", "b"); },
         {"(-0,1 m)", "(-0,3 m)"}},
        {"reveal along a stretch of sums",
         [] { return lunghezzaNelTratto(1.5, 0.7 + 0.1, "ℓ"); },
         {"minore di 0,8 m,"}},
        {"mean-U length of a wall added up",
         [] { return lunghezzaMedia("0", 2 + 2 * (0.1 + 0.2)); },
         {"compreso fra 2,6 m, la parete del modello, e 10 m."}},
        {"mean-U length of a tiny slab",
         [] { return lunghezzaMedia("0,00001", 1e-4 + 2e-4, "il solaio"); },
         {"fra 0,0003 m, il solaio del modello, e 10 m."}},
        {"pages of a report",
         [] { return relazione::nullaDaStampare(12345); },
         {"ha 12345 pagine."}},
    };
    for (const Caso& c : casi) {
        // The message is built here, after SetUp, so the decimal comma of the Italian locale is in
        // force.
        const QString m = c.messaggio();
        for (const char* atteso : c.attesi)
            EXPECT_TRUE(m.contains(QString::fromUtf8(atteso))) << c.nome << ": " << m;
        // Even when every listed fragment is present, another number in the same message must not
        // show what numeroDaMacchina finds.
        EXPECT_FALSE(m.contains(numeroDaMacchina)) << c.nome << ": " << m;
    }
}
