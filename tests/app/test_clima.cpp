// Climatic zone and limit U values from the degree days.
#include "core/clsclima.h"

#include "qtstampa.h"

#include <gtest/gtest.h>

// Zones by upper bound of degree days: 600 A, 900 B, 1400 C, 2100 D, 3000 E, and anything above is
// F. Each bound and the value after it are checked. Negative values cast to int16_t fall in F, not
// in A.
TEST(Clima, zoneBoundaries) {
    const struct {
        int gg;
        const char* zona;
    } casi[] = {{0, "A"},    {600, "A"},  {601, "B"},   {900, "B"},   {901, "C"},
                {1400, "C"}, {1401, "D"}, {2100, "D"},  {2101, "E"},  {3000, "E"},
                {3001, "F"}, {-1, "F"},   {32767, "F"}, {-32768, "F"}};
    for (const auto& c : casi) {
        clsClima clima;
        clima.setGG(static_cast<std::int16_t>(c.gg));
        EXPECT_EQ(clima.zona(), QString(c.zona)) << c.gg;
        EXPECT_EQ(clima.GG(), c.gg);
    }
}

TEST(Clima, limitsOfZoneE) {
    clsClima clima;
    clima.setGG(2404);
    // Rows are the three element kinds e and columns the two periods p. For 2404 degree days (zone
    // E), the first row reads 0.37 and 0.34.
    const double attesi[3][2] = {{0.37, 0.34}, {0.32, 0.30}, {0.38, 0.33}};
    for (int e = 0; e < 3; ++e)
        for (int p = 0; p < 2; ++p)
            EXPECT_DOUBLE_EQ(clima.Ulim(e, p), attesi[e][p]);
}

TEST(Clima, limitsFollowEveryChangeOfDegreeDays) {
    clsClima clima;
    EXPECT_EQ(clima.Ulim(0, 0), 0.0); // nothing chosen yet
    EXPECT_TRUE(clima.zona().isEmpty());
    clima.setGG(500);
    EXPECT_DOUBLE_EQ(clima.Ulim(2, 1), 0.65);
    clima.setGG(3500);
    EXPECT_EQ(clima.zona(), QString("F"));
    EXPECT_DOUBLE_EQ(clima.Ulim(1, 1), 0.29);
    EXPECT_DOUBLE_EQ(clima.Ulim(0, 0), 0.35);
}

TEST(Clima, everyZoneIsStricterForTheLaterPeriod) {
    // One degree-day value inside each zone, from A to F. For every element the second period's
    // limit must be lower.
    for (int gg : {0, 700, 1000, 2000, 2500, 4000}) {
        clsClima clima;
        clima.setGG(static_cast<std::int16_t>(gg));
        for (int e = 0; e < 3; ++e)
            EXPECT_LT(clima.Ulim(e, 1), clima.Ulim(e, 0)) << gg << e;
    }
}
