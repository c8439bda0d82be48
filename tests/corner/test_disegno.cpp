#include "core/disegno.h"

#include <gtest/gtest.h>

using namespace disegno;

TEST(asse, edgesBuildOnThePreviousRoundedEdge) {
    // Three cells of 0.1 m at 3050 twips/m: 305 each, exactly.
    const Asse a = asse(500, {0, 0.1, 0.1, 0.1}, 3050, 1);
    EXPECT_EQ(a.bordi, (std::vector<int>{500, 805, 1110, 1415}));
    // 1/3 of 0.1 m: 101.67 twips rounds each step from the last rounded edge.
    const Asse b = asse(500, {0, 0.1 / 3, 0.1 / 3, 0.1 / 3}, 3050, 1);
    EXPECT_EQ(b.bordi, (std::vector<int>{500, 602, 704, 806}));
    const Asse c = asse(4465, {0, 0.1, 0.1}, 3050, -1);
    EXPECT_EQ(c.bordi, (std::vector<int>{4465, 4160, 3855}));
}

TEST(indice, findsTheCellAndClampsToTheGrid) {
    const Asse a = asse(500, {0, 0.1, 0.1, 0.1}, 3050, 1);
    struct Caso {
        double x;
        int i;
    };
    const Caso casi[] = {{0, 1},   {499.9, 1}, {500, 1},  {804.9, 1},
                         {805, 2}, {1414, 3},  {1415, 3}, {9000, 3}};
    for (const auto& c : casi)
        EXPECT_EQ(indice(a, c.x), c.i) << c.x;
    const Asse r = asse(4465, {0, 0.1, 0.1, 0.1}, 3050, -1);
    const Caso inverso[] = {{5000, 1}, {4465, 1}, {4160.5, 1}, {4160, 2}, {3000, 3}};
    for (const auto& c : inverso)
        EXPECT_EQ(indice(r, c.x), c.i) << c.x;
}

namespace {
// A 10 × 10 grid of 100-twip cells from (0, 0).
Griglia grigliaUniforme() {
    std::vector<double> m(11, 1.0);
    Griglia g{asse(0, m, 100, 1), asse(0, m, 100, 1), QRectF(0, 0, 1000, 1000)};
    return g;
}
const auto sempre = [](QPoint) { return true; };
} // namespace

TEST(Griglia, pointsHeldInsideTheDrawing) {
    Griglia g;
    g.riquadro = QRectF(500, 957.5, 3965, 3965);
    EXPECT_EQ(g.nelRiquadro(QPoint(4466, 957)), QPoint(4465, 958)); // half a twip out on two sides
    EXPECT_EQ(g.nelRiquadro(QPoint(499, 4923)), QPoint(500, 4922));
    EXPECT_EQ(g.nelRiquadro(QPoint(1000, 2000)), QPoint(1000, 2000));
    EXPECT_TRUE(g.dentro(g.nelRiquadro(QPoint(0, 0)).x(), g.nelRiquadro(QPoint(0, 0)).y()));
}

TEST(tracciaLinea, followsAUniformFieldToTheFace) {
    const Griglia g = grigliaUniforme();
    const Campo campo{[](int, int) { return 5.0; }, [](int, int) { return -3.0; },
                      [](int, int) { return -4.0; }};
    const auto punti = tracciaLinea(
        g, campo, {QPoint(900, 900), 10, 10, [](QPoint p) { return p.x() >= 0 && p.y() >= 0; }});
    ASSERT_GE(punti.size(), 2u);
    EXPECT_EQ(punti[1], QPoint(888, 884));
    // Every step is 20 twips long (rounded), and the last point lies beyond the face.
    EXPECT_LT(punti.back().y(), 0);
    EXPECT_GE(punti[punti.size() - 2].y(), 0);
}

TEST(tracciaLinea, endsWhenTheFieldTurnsItBack) {
    const Griglia g = grigliaUniforme();
    // Left half pushes right, right half pushes left: the line would bounce forever.
    const Campo campo{[](int, int) { return 1.0; }, [](int, int j) { return j <= 5 ? 1.0 : -1.0; },
                      [](int, int) { return 0.0; }};
    const auto punti = tracciaLinea(g, campo, {QPoint(450, 450), 5, 5, sempre});
    EXPECT_LE(punti.size(), 10u);
}

TEST(tracciaLinea, endsInACircularField) {
    const Griglia g = grigliaUniforme();
    // Flux turning round the centre: a closed path that never meets a face.
    const Campo campo{[](int, int) { return 1.0; }, [](int i, int) { return i <= 5 ? 1.0 : -1.0; },
                      [](int, int j) { return j <= 5 ? -1.0 : 1.0; }};
    const auto punti = tracciaLinea(g, campo, {QPoint(300, 300), 4, 4, sempre});
    EXPECT_GT(punti.size(), 2u);
    EXPECT_LE(punti.size(), std::size_t(4 * 4000 / 20 + 2));
}

TEST(tracciaLinea, stopsAtOnceWithoutFlux) {
    const Griglia g = grigliaUniforme();
    const Campo campo{[](int, int) { return 0.0; }, [](int, int) { return 0.0; },
                      [](int, int) { return 0.0; }};
    EXPECT_EQ(tracciaLinea(g, campo, {QPoint(300, 300), 4, 4, sempre}).size(), 1u);
}

// Rows laid upward: the line follows the heat with the sign of its axis.
TEST(tracciaLinea, stepSignsFollowTheDrawing) {
    std::vector<double> m(11, 1.0);
    const Griglia g{asse(0, m, 100, 1), asse(1000, m, 100, -1), QRectF(0, 0, 1000, 1000)};
    // Flux towards growing column and row indices: right and up in this picture.
    const Campo campo{[](int, int) { return 5.0; }, [](int, int) { return 3.0; },
                      [](int, int) { return 4.0; }};
    Traccia t{QPoint(100, 900), 2, 2, sempre};
    t.segnoY = -1;
    const auto punti = tracciaLinea(g, campo, t);
    ASSERT_GE(punti.size(), 2u);
    EXPECT_EQ(punti[1], QPoint(112, 884));
    EXPECT_LT(punti.back().y(), 0); // out through the top edge
}

// A half model's line that meets the mid-plane is folded back and goes on.
TEST(tracciaLinea, aFoldedLineStaysInItsHalf) {
    const Griglia g = grigliaUniforme();
    // Flux straight up (towards row 1) and slightly right.
    const Campo campo{[](int, int) { return 1.0; }, [](int, int) { return 0.1; },
                      [](int, int) { return -0.995; }};
    Traccia t{QPoint(100, 560), 6, 2, sempre};
    t.piega = [](QPoint p) { return p.y() < 500 ? QPoint(p.x(), 1000 - p.y()) : p; };
    const auto punti = tracciaLinea(g, campo, t);
    for (const QPoint& p : punti)
        EXPECT_GE(p.y(), 500);
    EXPECT_LE(punti.size(), std::size_t(4 * 4000 / 20 + 2)); // it ends
}

TEST(Specchio, mirrorsCellsAndFoldsPoints) {
    const Specchio orizzontale{true, 2940, false}; // modelled half below y = 2940
    EXPECT_EQ(orizzontale.rifletti(QPoint(100, 3000)), QPoint(100, 2880));
    EXPECT_EQ(orizzontale.rifletti(QRect(500, 3000, 200, 100)), QRect(500, 2780, 200, 100));
    EXPECT_EQ(orizzontale.piega(QPoint(10, 2800)), QPoint(10, 3080));
    EXPECT_EQ(orizzontale.piega(QPoint(10, 3080)), QPoint(10, 3080));
    EXPECT_EQ(orizzontale.piega(QPointF(10, 2940)), QPointF(10, 2940));
    const Specchio verticale{false, 5000, false}; // modelled half right of x = 5000
    EXPECT_EQ(verticale.rifletti(QRect(5000, 10, 300, 20)), QRect(4700, 10, 300, 20));
    EXPECT_EQ(verticale.piega(QPointF(4700, 10)), QPointF(5300, 10));
    const Specchio prima{true, 100, true}; // modelled half above y = 100
    EXPECT_EQ(prima.piega(QPoint(0, 150)), QPoint(0, 50));
    EXPECT_EQ(prima.piega(QPoint(0, 50)), QPoint(0, 50));
}
