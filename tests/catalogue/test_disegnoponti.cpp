#include "core/categorie.h"
#include "core/disegnoponti.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// An L-shaped corner: three leaves wrapping round, room inside the L.
const QStringList angolo{
    "poli muratura 1 10,10 90,10 90,22 22,22 22,90 10,90",
    "poli isolante 2 22,22 90,22 90,30 30,30 30,90 22,90",
    "poli muratura 3 30,30 90,30 90,42 42,42 42,90 30,90",
    "quota 10,95 22,95 s1", // deliberately unreadable: comma pairs are for poli only
    "quota 10 95 22 95 s1",
    "testo 70 70 Interno",
    "testo 50 5 Esterno",
};

int pixelNonBianchi(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

} // namespace

TEST(disegnoPonti, drawsDescriptionAndReportsBadLines) {
    QStringList errori;
    const QImage img = disegnoPonti::disegna(angolo, "C1", 400, &errori);
    ASSERT_EQ(img.size(), QSize(400, 400));
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith("riga 4")) << errori[0].toStdString();
    // The outer leaf is painted at its place, the room stays white.
    EXPECT_NE(img.pixel(300, 60), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(340, 250), qRgb(255, 255, 255));
    if (qEnvironmentVariableIsSet("VELTRANE_SALVA_SCHIZZI")) img.save("/tmp/schizzo-prova.png");
}

TEST(disegnoPonti, stackHelperLaysLayersSideBySide) {
    QStringList errori;
    const QImage img = disegnoPonti::disegna(
        {"strati v 20 20 60 su 1:intonaco:4 2:muratura:20 3:isolante:10 4:cls:16"}, "X1", 100,
        &errori);
    EXPECT_TRUE(errori.isEmpty());
    // Layer 4 (concrete, grey) ends at x = 70; beyond it the picture is white.
    EXPECT_EQ(img.pixel(75, 50), qRgb(255, 255, 255));
    EXPECT_NE(img.pixel(68, 30), qRgb(255, 255, 255));
    EXPECT_FALSE(
        disegnoPonti::disegna({"strati v 20 20 60 su 1:legnoo:4"}, "X", 100, &errori).isNull());
    EXPECT_EQ(errori.size(), 1);
}

TEST(disegnoPonti, everyCategoryHasAllItsPictures) {
    for (int k = 0; k < categoria::numero; ++k) {
        const auto& lista = disegnoPonti::imlPonti(k);
        EXPECT_EQ(lista.conta(), categoria::varianti(k));
        EXPECT_TRUE(lista.immagine(0).isNull());
        EXPECT_TRUE(lista.immagine(lista.conta() + 1).isNull());
        for (int v = 1; v <= lista.conta(); ++v) {
            const QImage img = lista.immagine(v, 120);
            ASSERT_EQ(img.size(), QSize(120, 120)) << k << " " << v;
            EXPECT_GT(pixelNonBianchi(img), 100);
            // A described variant must draw without a single unreadable line.
            QStringList errori;
            disegnoPonti::disegna(disegnoPonti::righeVariante(k, v), "?", 120, &errori);
            EXPECT_TRUE(errori.isEmpty())
                << categoria::codice(k, v).toStdString() << ": " << errori.join("; ").toStdString();
        }
    }
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the labels
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
