// Reading typed numbers, the key filter and the colour scale of the maps.
#include "core/numeri.h"

#include "qtstampa.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace modVeltrane;

TEST(Numeri, virgolaPuntoReplacesEveryComma) {
    EXPECT_EQ(virgolaPunto("0,04"), QString("0.04"));
    EXPECT_EQ(virgolaPunto("1,2,3"), QString("1.2.3"));
    EXPECT_EQ(virgolaPunto("abc"), QString("abc"));
}

TEST(Numeri, lenientReading) {
    const struct {
        const char* testo;
        double valore;
    } casi[] = {
        {"0,04", 0.04},   {"3,5", 3.5}, {"1.2.3", 1.2},    {"2 m", 2},    {"1 5", 15},
        {"", 0},          {"abc", 0},   {"-0,5", -0.5},    {"+7", 7},     {" \t12\n", 12},
        {".5", 0.5},      {"-", 0},     {".", 0},          {"1E3", 1000}, {"2,5D-1", 0.25},
        {"1e", 1},        {"1e+", 1},   {"4.0x2", 4},      {"--3", 0},    {"1E999", 0},
        {"0,037", 0.037}, {"12,", 12},  {"- 2 , 5", -2.5},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(leggiNumero(QString::fromUtf8(c.testo)), c.valore) << c.testo;
}

TEST(Numeri, keyFilter) {
    const struct {
        int tasto, atteso;
    } casi[] = {
        {',', '.'}, {'.', '.'}, {'-', '-'}, {'0', '0'}, {'9', '9'}, {8, 8},  {13, 13},
        {'a', 0},   {'E', 0},   {' ', 0},   {'+', 0},   {3, 0},     {22, 0}, {27, 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(filtraTasto(c.tasto), c.atteso) << c.tasto;
}

TEST(Numeri, roundsHalvesToEven) {
    const double casi[][2] = {{2.5, 2},  {3.5, 4},  {-2.5, -2}, {0.5, 0},
                              {1.49, 1}, {1.51, 2}, {-0.6, -1}, {127.5, 128}};
    for (const auto& c : casi)
        EXPECT_EQ(arrotondaPari(c[0]), c[1]) << c[0];
}

TEST(Numeri, colourScaleOfTheTemperatureMap) {
    const struct {
        double v;
        int r, g, b;
    } casi[] = {
        {-10, 128, 0, 128},  {-5, 128, 0, 128}, {-2.5, 64, 0, 192},  {0, 0, 0, 255},
        {2.5, 0, 64, 255},   {5, 0, 128, 255},  {7.5, 0, 128, 128},  {10, 0, 128, 0},
        {12.5, 128, 192, 0}, {15, 255, 255, 0}, {17.5, 255, 192, 0}, {20, 255, 128, 0},
        {22.5, 255, 64, 0},  {25, 255, 0, 0},   {30, 255, 0, 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(scalaColori(c.v, 25, -5), QColor(c.r, c.g, c.b)) << c.v;
}

TEST(Numeri, colourScaleRoundsHalvesToEven) {
    // Band 0 of 0..6: red 128 - 128t, blue 128 + 128t. t = 1/256 gives 127.5
    // and 128.5, which go to the even neighbours 128 and 128.
    const QColor c = scalaColori(1.0 / 256, 6, 0);
    EXPECT_EQ(c, QColor(128, 0, 128));
    // t = 3/256: 125.5 -> 126 and 129.5 -> 130.
    EXPECT_EQ(scalaColori(3.0 / 256, 6, 0), QColor(126, 0, 130));
}

TEST(Numeri, colourScaleDegenerateRanges) {
    EXPECT_EQ(scalaColori(5, 10, 10), QColor(0, 0, 0));
    EXPECT_EQ(scalaColori(-1, 10, 10), QColor(0, 0, 0));
    // Falling levels (max below min): below min purple, anything else red.
    EXPECT_EQ(scalaColori(-1, 0, 6), QColor(128, 0, 128));
    EXPECT_EQ(scalaColori(5, 0, 6), QColor(128, 0, 128));
    EXPECT_EQ(scalaColori(6, 0, 6), QColor(255, 0, 0));
    EXPECT_EQ(scalaColori(7, 0, 6), QColor(255, 0, 0));
}

TEST(Numeri, plainNumberTextInTheItalianFormat) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(testoNumero(0.3), QString("0,3"));
    EXPECT_EQ(testoNumero(0.37), QString("0,37"));
    EXPECT_EQ(testoNumero(4.0), QString("4"));
    EXPECT_EQ(testoNumero(-5), QString("-5"));
    EXPECT_EQ(testoNumero(12345.5), QString("12345,5"));
    // No exponent, as a box of the archive shows a tenth of a millimetre.
    EXPECT_EQ(testoNumero(1e-4), QString("0,0001"));
    EXPECT_EQ(testoNumero(5e-5), QString("0,00005"));
    EXPECT_EQ(testoNumero(1e20), QString("100000000000000000000"));
    // What the program writes, it reads back: a box keeps the very number.
    for (double v : {0.037, 0.1 * 6, 5e-5, 1e-300, 1e300, -2.5e-7})
        EXPECT_EQ(leggiNumero(testoNumero(v)), v) << v;
    QLocale::setDefault(prima);
}

// A message shows a number as the user writes it: what binary arithmetic
// adds beyond twelve digits does not show, nor does an exponent.
TEST(Numeri, numberInAMessageAsTheUserWritesIt) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const struct {
        double valore;
        const char* testo;
    } casi[] = {
        {0.1 + 0.2, "0,3"},
        {0.2 + 0.1, "0,3"},
        {0.3 - 0.1, "0,2"},
        {-0.1 - 0.2, "-0,3"},
        {1e-4, "0,0001"},
        {5e-5, "0,00005"},
        {1e4, "10000"},
        {-273.15, "-273,15"},
        {2 + 2 * (0.1 + 0.2), "2,6"},
        {0.1 * 3 * 1e-3, "0,0003"},
        {1234567.891, "1234567,891"},
        {-0.0, "0"},
        {1.0 / 3, "0,333333333333"},
        {0.925, "0,925"},
        {1e15 + 0.3, "1000000000000000"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(numeroMessaggio(c.valore), QString::fromUtf8(c.testo)) << c.testo;
    QLocale::setDefault(prima);
}

// "Calcola" refuses a box that is not wholly a number: the lenient reading
// would silently give another value.
TEST(Numeri, wholeNumbersOnly) {
    struct Caso {
        const char* testo;
        bool numero;
    };
    const Caso casi[] = {
        {"", true},       {"  ", true},     {"0,1", true},   {"0.1", true},    {"-5", true},
        {"+2", true},     {" 1 2 ", true},  {"1e3", true},   {"1,5E-2", true}, {".5", true},
        {"5.", true},     {"1d2", true},    {"0..1", false}, {"-", false},     {"1e400", false},
        {"0,1 m", false}, {"1,2,3", false}, {"1e", false},   {"e5", false},    {"abc", false},
        {"--1", false},   {"1-", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(numeroCompleto(QString::fromUtf8(c.testo)), c.numero) << c.testo;
}

TEST(Numeri, integersFromAnyDouble) {
    EXPECT_EQ(interoPari(2.5), 2);
    EXPECT_EQ(interoPari(-3.5), -4);
    EXPECT_EQ(interoPari(std::nan("")), 0);
    EXPECT_EQ(interoPari(HUGE_VAL), 0);
    EXPECT_EQ(interoPari(1e300), 1 << 30);
    EXPECT_EQ(interoPari(-1e300), -(1 << 30));
    EXPECT_EQ(scalaColori(std::nan(""), 25, -5), QColor(0, 0, 0));
    EXPECT_EQ(scalaColori(3, HUGE_VAL, 0), QColor(0, 0, 0));
}
