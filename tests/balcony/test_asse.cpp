// Edges rounded from their exact places: no drift, and a half model's cells
// meet their mirror on the mirror line.

#include "core/disegno.h"

#include <gtest/gtest.h>

using namespace disegno;

TEST(asseEsatto, edgesAreTheExactPlacesRounded) {
    // 1/3 of 0.1 m at 3050 twips/m: 101.67 twips; built on the rounded edges
    // the third would end at 806, from the exact places at 805.
    const Asse b = asseEsatto(500, {0, 0.1 / 3, 0.1 / 3, 0.1 / 3}, 3050, 1);
    EXPECT_EQ(b.bordi, (std::vector<int>{500, 602, 703, 805}));
    EXPECT_EQ(asse(500, {0, 0.1 / 3, 0.1 / 3, 0.1 / 3}, 3050, 1).bordi.back(), 806);
    // Laid upward from 5183.35: the last edge is the mirror line 2940 exactly.
    std::vector<double> righe{0};
    for (int i = 0; i < 25; ++i)
        righe.push_back(i < 20 ? 0.05 : 0.015);
    const Asse r = asseEsatto(2940 + 1.075 * 3965 / 1.9, righe, 3965 / 1.9, -1);
    EXPECT_EQ(r.verso, -1);
    EXPECT_EQ(r.bordi.front(), 5183);
    EXPECT_EQ(r.bordi.back(), 2940);
    EXPECT_EQ(r.bordi[20], 3097); // the slab's face
    const Specchio s{true, 2940, false};
    EXPECT_EQ(s.rifletti(QPoint(0, r.bordi.back())), QPoint(0, 2940));
}
