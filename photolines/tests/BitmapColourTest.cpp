// Colour spaces, distances and the nearest table entry.
#include "photolines/tests/Pictures.h"

#include <gtest/gtest.h>

namespace {

// Checks colour conversion, colour distance and nearest-entry search of CBitmapEx against values
// worked out by hand. The conversions write three coordinates through pointers, and the distance
// for a space is measured between those coordinates, so the distance test leans on the conversions
// checked after it. The search returns a table index, or -1 when nothing can be chosen.
TEST(BitmapColour, LuminosityAndDistancesOfThePrimaries) {
    CBitmapEx tool;
    struct Case {
        RGBQUAD colour;
        int luminosity;
    };
    // The primaries give 76 + 150 + 28 = 254 while white gives 255, so a luminosity cannot be
    // built by adding separately rounded channels.
    for (Case c : {Case{Rgb(255, 255, 255), 255}, Case{Rgb(255, 0, 0), 76}, Case{Rgb(0, 255, 0), 150},
                   Case{Rgb(0, 0, 255), 28}, Case{Rgb(0, 0, 0), 0}})
        EXPECT_EQ(tool.GetLuminosity(c.colour), c.luminosity);
    const RGBQUAD black = Rgb(0, 0, 0), white = Rgb(255, 255, 255);
    // Space 0 scales each channel to 0..1, so black to white is the root of 1 + 1 + 1. DisColorRGB
    // works on raw channel values instead: 9 + 16 + 0 = 25.
    EXPECT_NEAR(tool.ColorDistance(black, white, 0), std::sqrt(3.0), 1e-12);
    EXPECT_DOUBLE_EQ(tool.ColorDistance2(black, white), 3.0);
    EXPECT_EQ(tool.DisColorRGB(1, 2, 3, 4, 6, 3), 25);
    EXPECT_EQ(tool.CompRGB(Rgb(1, 2, 3), tool.SetRGB(1, 2, 3)), 1);
    EXPECT_EQ(tool.CompRGB(Rgb(1, 2, 3), Rgb(1, 2, 4)), 0);
    // The other spaces measure unscaled Euclidean distances of their own coordinates.
    double l1, a1, b1, l2, a2, b2;
    tool.RGB2LAB(black, &l1, &a1, &b1);
    tool.RGB2LAB(white, &l2, &a2, &b2);
    EXPECT_NEAR(tool.ColorDistance(black, white, 3), std::sqrt((l2 - l1) * (l2 - l1) + (a2 - a1) * (a2 - a1) +
                                                               (b2 - b1) * (b2 - b1)),
                1e-9);
    EXPECT_NEAR(tool.ColorDistance(Rgb(255, 0, 0), Rgb(0, 0, 255), 1), std::sqrt(1.5 * 1.5 + 0.866025 * 0.866025),
                1e-5);
}

TEST(BitmapColour, HsiIsAPointOfTheCylinder) {
    CBitmapEx tool;
    double f, s, t;
    tool.RGB2HSI(255, 0, 0, &f, &s, &t);
    EXPECT_NEAR(f, 1.0, 1e-9);
    EXPECT_NEAR(s, 0.5, 1e-12);
    EXPECT_NEAR(t, 0.0, 1e-9);
    // Blue lies at 240 degrees on the hue circle, so f is cos 240 = -0.5 and t is sin 240 =
    // -0.866. The middle value s is the height, 0.5 as for red.
    tool.RGB2HSI(Rgb(0, 0, 255), &f, &s, &t);
    EXPECT_NEAR(f, -0.5, 1e-9);
    EXPECT_NEAR(s, 0.5, 1e-12);
    EXPECT_NEAR(t, -0.8660254, 1e-7);
    tool.RGB2HSI(100, 100, 100, &f, &s, &t);
    EXPECT_EQ(f, 0.0);
    EXPECT_NEAR(s, 100 / 255.0, 1e-12);
    EXPECT_EQ(t, 0.0);
}

TEST(BitmapColour, LabAndLuvOfBlackAndWhite) {
    CBitmapEx tool;
    double L, a, b;
    tool.RGB2LAB(255, 255, 255, &L, &a, &b);
    EXPECT_NEAR(L, 100, 0.1);
    EXPECT_NEAR(a, 0, 0.5);
    EXPECT_NEAR(b, 0, 0.5);
    tool.RGB2LAB(0, 0, 0, &L, &a, &b);
    EXPECT_EQ(L, 0);
    EXPECT_NEAR(a, 0, 1e-12);
    EXPECT_NEAR(b, 0, 1e-12);
    tool.RGB2LUV(0, 0, 0, &L, &a, &b);
    EXPECT_EQ(L, 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    double X, Y, Z;
    // The return value is a lightness: 116 * cbrt(1.001) - 16 is about 100.04, slightly above 100
    // for white.
    EXPECT_NEAR(tool.RGB2XYZ(255, 255, 255, &X, &Y, &Z), 116 * std::cbrt(1.001) - 16, 1e-9);
    EXPECT_NEAR(X, 100, 1e-9);
    EXPECT_NEAR(Z, 100, 1e-9);
}

TEST(BitmapColour, NearestEntryTakesWhiteForOverbrightAndTheLowerIndexOnTies) {
    CBitmapEx tool;
    RGBQUAD table[4] = {Rgb(0, 0, 0), Rgb(250, 250, 250), Rgb(255, 0, 0), Rgb(240, 240, 240)};
    EXPECT_EQ(tool.CompColor(300, 300, 300, 0, 4, table), 1);
    // Only all three above 255 count as white: red 300 stays as it is.
    RGBQUAD reds[2] = {Rgb(255, 0, 0), Rgb(200, 0, 0)};
    EXPECT_EQ(tool.CompColor(300, 0, 0, 0, 2, reds), 0);
    EXPECT_EQ(tool.CompColor(150, 0, 0, 0, 2, reds), 1);
    RGBQUAD tied[3] = {Rgb(10, 0, 0), Rgb(0, 10, 0), Rgb(0, 0, 10)};
    // Entries 1 and 2 are identical and so tie in each space. The blue entry in front keeps the
    // right answer from being index 0, which a search that found nothing better might return by
    // default.
    RGBQUAD twins[3] = {Rgb(0, 0, 200), Rgb(10, 0, 0), Rgb(10, 0, 0)};
    for (int space = 0; space <= 3; ++space)
        EXPECT_EQ(tool.CompColor(12, 0, 0, space, 3, twins), 1) << space;
    EXPECT_EQ(tool.CompColor(0, 0, 0, 0, 3, tied), 0);
    int usable[4] = {0, 0, 1, 1};
    EXPECT_EQ(tool.CompColor(200, 200, 200, 0, 4, usable, table), 3);
    EXPECT_EQ(tool.CompColor(200, 0, 0, 2, 4, usable, table), 2);
    int none[4] = {0, 0, 0, 0};
    EXPECT_EQ(tool.CompColor(1, 1, 1, 0, 4, none, table), -1);
    EXPECT_EQ(tool.CompColor(1, 1, 1, 0, 0, table), -1);
    EXPECT_EQ(tool.CompColor(1, 1, 1, 4, 4, table), -1);
    // With double arguments the call takes coordinates already converted to the space, and space 0
    // is refused. The LAB call below shows the accepted use.
    EXPECT_EQ(tool.CompColor(1.0, 1.0, 1.0, 0, 4, table), -1);
    double L, a, b;
    tool.RGB2LAB(Rgb(241, 241, 241), &L, &a, &b);
    EXPECT_EQ(tool.CompColor(L, a, b, 3, 4, table), 3);
}

} // namespace
