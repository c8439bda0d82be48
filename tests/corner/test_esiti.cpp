#include "core/esiti.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace esiti;

namespace {
const QColor verde(0, 255, 0), giallo(255, 255, 0), rosso(255, 0, 0);
}

TEST(coloreU, limitsBelongToTheMilderColour) {
    struct Caso { double U; QColor atteso; };
    // Zone E walls: 0.37 from 2008, 0.34 from 2010.
    const Caso casi[] = {
        {0.0, verde},    {0.2, verde},   {0.34, verde},  {0.3401, giallo},
        {0.3425, giallo}, {0.37, giallo}, {0.3701, rosso}, {-0.0001, rosso},
    };
    for (const auto& c : casi)
        EXPECT_EQ(coloreU(c.U, 0.37, 0.34), c.atteso) << c.U;
}

TEST(coloreVerifica, equalTemperaturesFail) {
    EXPECT_EQ(coloreVerifica(17.49, 16.69), verde);
    EXPECT_EQ(coloreVerifica(16.69, 16.69), rosso);
    EXPECT_EQ(coloreVerifica(12.0, 16.69), rosso);
}

TEST(legenda, rowsCarryTheTemperaturesTheMapPaints) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    struct Caso { int riga; double T; QString testo; QColor colore; };
    const Caso casi[] = {
        {1, 25, "25", {255, 0, 0}},      {2, 23.75, "23,75", {255, 32, 0}},
        {5, 20, "20", {255, 128, 0}},    {9, 15, "15", {255, 255, 0}},
        {11, 12.5, "12,5", {128, 192, 0}}, {13, 10, "10", {0, 128, 0}},
        {17, 5, "5", {0, 128, 255}},     {21, 0, "0", {0, 0, 255}},
        {25, -5, "-5", {128, 0, 128}},
    };
    for (const auto& c : casi) {
        EXPECT_DOUBLE_EQ(temperaturaLegenda(c.riga), c.T) << c.riga;
        EXPECT_EQ(testoTemperaturaLegenda(temperaturaLegenda(c.riga)), c.testo) << c.riga;
        EXPECT_EQ(coloreLegenda(c.riga), c.colore) << c.riga;
    }
    QLocale::setDefault(QLocale::c());
}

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

TEST(formatoNumero, usesTheUsersDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(formatoNumero(-0.08204, 4), "-0,0820");
    EXPECT_EQ(formatoNumero(17.49, 2), "17,49");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(formatoNumero(0.12345678, 4), "0.1235");
}
