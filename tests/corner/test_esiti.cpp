/*
 * Tests the esiti functions that turn results into colours and text: the colour of a U value
 * against two limits, the surface-temperature verdict, the 25-row legend of temperatures and flux,
 * the temperature scale chosen from the air temperatures, and locale-aware number formatting.
 * Several tests set the process-wide default QLocale to Italian to check comma decimals, then set
 * it back to C before returning, because every later test reads that same default.
 */
#include "core/esiti.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace esiti;

namespace {
// The only three colours the verdict functions are expected to return here.
const QColor verde(0, 255, 0), giallo(255, 255, 0), rosso(255, 0, 0);
}

// The first limit passed is 0.37 and the second 0.34: values up to and including 0.34 are green,
// values above it up to and including 0.37 are yellow, and anything above is red; a negative U is
// red as well.
TEST(coloreU, limitsBelongToTheMilderColour) {
    struct Caso {
        double U;
        QColor atteso;
    };
    // Zone E walls: 0.37 from 2008, 0.34 from 2010.
    const Caso casi[] = {
        {0.0, verde},     {0.2, verde},   {0.34, verde},   {0.3401, giallo},
        {0.3425, giallo}, {0.37, giallo}, {0.3701, rosso}, {-0.0001, rosso},
    };
    for (const auto& c : casi)
        EXPECT_EQ(coloreU(c.U, 0.37, 0.34), c.atteso) << c.U;
}

// Green only when the first temperature is strictly above the second; equality already counts as a
// failure.
TEST(coloreVerifica, equalTemperaturesFail) {
    EXPECT_EQ(coloreVerifica(17.49, 16.69), verde);
    EXPECT_EQ(coloreVerifica(16.69, 16.69), rosso);
    EXPECT_EQ(coloreVerifica(12.0, 16.69), rosso);
}

// Rows step down by 1.25 °C: row 1 is 25, row 2 is 23.75, row 25 is -5, which is 24 steps over 30
// °C; the text drops trailing zeros, giving "25" and "12,5".
TEST(legenda, rowsCarryTheTemperaturesTheMapPaints) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    struct Caso {
        int riga;
        double T;
        QString testo;
        QColor colore;
    };
    const Caso casi[] = {
        {1, 25, "25", {255, 0, 0}},        {2, 23.75, "23,75", {255, 32, 0}},
        {5, 20, "20", {255, 128, 0}},      {9, 15, "15", {255, 255, 0}},
        {11, 12.5, "12,5", {128, 192, 0}}, {13, 10, "10", {0, 128, 0}},
        {17, 5, "5", {0, 128, 255}},       {21, 0, "0", {0, 0, 255}},
        {25, -5, "-5", {128, 0, 128}},
    };
    for (const auto& c : casi) {
        EXPECT_DOUBLE_EQ(temperaturaLegenda(c.riga), c.T) << c.riga;
        EXPECT_EQ(testoTemperaturaLegenda(temperaturaLegenda(c.riga)), c.testo) << c.riga;
        EXPECT_EQ(coloreLegenda(c.riga), c.colore) << c.riga;
    }
    // Restored here because the default locale outlives this test.
    QLocale::setDefault(QLocale::c());
}

// With a largest flux of 24, each row falls by 24/24 = 1, so row r reads 25 − r; a largest flux of
// 0 puts 0 in every row.
TEST(legenda, fluxRunsFromTheLargestToZero) {
    for (int riga = 1; riga <= righeLegenda; ++riga)
        EXPECT_EQ(formatoNumero(flussoLegenda(riga, 24), 0), QString::number(25 - riga));
    EXPECT_EQ(flussoLegenda(1, 0), 0);
    EXPECT_EQ(flussoLegenda(25, 0), 0);
    // 95,9 − 95,9·24/24 is not 0 in floating point: the last row still reads 0.
    EXPECT_EQ(formatoNumero(flussoLegenda(25, 95.9), 0), "0");
    EXPECT_EQ(formatoNumero(flussoLegenda(25, 0.1), 0), "0");
    // The bottom row reads 0, never "-0", whatever the largest flux.
    for (double qMax : {188.62470683572616, 58.17137586302847, 121.3})
        EXPECT_EQ(formatoNumero(flussoLegenda(righeLegenda, qMax), 0), "0") << qMax;
}

// The default 25 to -5 holds while every air fits inside it; the cases show the bounds moving to
// multiples of 5 beyond an outlying air, for example -15.5 gives -20 and -5.1 gives -10.
TEST(legenda, temperatureScaleFollowsTheAirs) {
    struct Caso {
        std::vector<double> arie;
        double max, min;
    };
    const Caso casi[] = {
        {{20, -5}, 25, -5}, // the usual scale, every default picture
        {{20, 0}, 25, -5},      {{25, -5}, 25, -5},
        {{20, -5, 10}, 25, -5}, {{20, -15}, 20, -15}, // Bolzano
        {{20, -15.5}, 20, -20}, {{20, -5.1}, 20, -10},
        {{20, 35}, 35, 20},                             // the outside warmer than the room
        {{21, 32.5}, 35, 20},   {{20, -5, 27}, 30, -5}, // an unheated space beyond the scale
        {{30}, 35, 25},                                 // one air alone: a step either side
    };
    for (const auto& c : casi) {
        const ScalaTemperature s = scalaTemperature(c.arie);
        EXPECT_EQ(s.max, c.max) << c.arie.back();
        EXPECT_EQ(s.min, c.min) << c.arie.back();
        EXPECT_DOUBLE_EQ(temperaturaLegenda(1, s), c.max);
        EXPECT_DOUBLE_EQ(temperaturaLegenda(righeLegenda, s), c.min);
    }
}

// Decimals grow as the largest flux shrinks so that neighbouring rows differ: 9.6 steps 0.4 per
// row, so one decimal shows "9,6" then "9,2"; three is the maximum, so 0.01 still shows equal
// rows.
TEST(legenda, fluxDecimalsTellTheStepsApart) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    struct Caso {
        double qMax;
        int decimali;
        QString riga1, riga2;
    };
    const Caso casi[] = {
        {24, 0, "24", "23"},         {0, 0, "0", "0"},
        {9.6, 1, "9,6", "9,2"}, // a corner: 9, 8, 8, 8 without them
        {1.0, 2, "1,00", "0,96"},    {0.2, 3, "0,200", "0,192"},
        {0.01, 3, "0,010", "0,010"}, // at most three
        {188.6, 0, "189", "181"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(decimaliFlussoLegenda(c.qMax), c.decimali) << c.qMax;
        EXPECT_EQ(formatoNumero(flussoLegenda(1, c.qMax), c.decimali), c.riga1) << c.qMax;
        EXPECT_EQ(formatoNumero(flussoLegenda(2, c.qMax), c.decimali), c.riga2) << c.qMax;
    }
    EXPECT_EQ(letturaTemperatura(17.49), "17,4900 °C");
    EXPECT_EQ(letturaFlusso(3.456), "3,46 W/m²");
    QLocale::setDefault(QLocale::c());
}

// -0.08204 at four decimals rounds to -0,0820 with the Italian separator, and 0.12345678 rounds to
// 0.1235 with the C locale.
TEST(formatoNumero, usesTheUsersDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(formatoNumero(-0.08204, 4), "-0,0820");
    EXPECT_EQ(formatoNumero(17.49, 2), "17,49");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(formatoNumero(0.12345678, 4), "0.1235");
}
