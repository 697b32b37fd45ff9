#include "tracer/engine/image/InkPlanes.h"
#include "tracer/engine/image/tests/ImageFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A byte image of stride x height (rows bottom-up as stored; the tests draw in stored rows).
struct InkPlanesTest : ImageContext, ::testing::Test {
    CArdi ardi{progress};

    int PrepareWhole(Plane& image, int thickness) {
        return ardi.Prepare(image.bytes.data(), image.width, image.height, RECT{0, 0, image.width, image.height},
                            thickness);
    }
    // Plane value at a source pixel of the byte image (the frame adds one column and one row).
    uint8_t Areas(int x, int y) const { return ardi.m_pAreas[size_t(y + 1) * ardi.m_nWinWidth + x + 1]; }
    uint8_t Lines(int x, int y) const { return ardi.m_pLines[size_t(y + 1) * ardi.m_nWinWidth + x + 1]; }
};

void Disc(Plane& p, int cx, int cy, int r) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                p.at(x, y) = 1;
}

} // namespace

TEST_F(InkPlanesTest, ThicknessZeroGivesOneBlockForBothPlanes) {
    Plane image(64, 40);
    image.Fill(10, 10, 20, 1);
    image.Fill(30, 20, 8, 8);
    ASSERT_EQ(PrepareWhole(image, 0), 1);
    EXPECT_EQ(ardi.m_pAreas, ardi.m_pLines);
    EXPECT_EQ(ardi.SlotsInUse(), 2);
    EXPECT_EQ(Areas(15, 10), 1);
    EXPECT_EQ(Areas(33, 23), 1);
    EXPECT_EQ(Areas(5, 5), 0);
}

// A whole-image window covers the framed image: the window is the frame's size.
TEST_F(InkPlanesTest, WholeImageWindowIsTheFramedImage) {
    Plane image(64, 40);
    ASSERT_EQ(PrepareWhole(image, 0), 1);
    EXPECT_EQ(ardi.m_nWinWidth, 68);
    EXPECT_EQ(ardi.m_nWinHeight, 42);
    EXPECT_EQ(ardi.m_nStride, 68);
    EXPECT_EQ(ardi.m_nHeight, 42);
    EXPECT_EQ(ardi.m_nWinLeft, 0);
    EXPECT_EQ(ardi.m_nWinBottom, 0);
}

TEST_F(InkPlanesTest, DiagonalInkLinksBecome4Connected) {
    Plane image(16, 16);
    image.at(5, 6) = 1; // (x, y) ink, (x + 1, y - 1) ink, (x, y - 1) paper
    image.at(6, 5) = 1;
    ASSERT_EQ(PrepareWhole(image, 0), 1);
    EXPECT_EQ(Areas(6, 6), 1);
}

TEST_F(InkPlanesTest, ThicknessFourSendsADiscToTheAreasAndKeepsATouchingLine) {
    Plane image(200, 120);
    Disc(image, 60, 60, 20);
    image.Fill(81, 60, 100, 1); // a one-pixel line from the disc's edge to the right
    ASSERT_EQ(PrepareWhole(image, 4), 1);
    EXPECT_NE(ardi.m_pAreas, ardi.m_pLines);
    int discInAreas = 0, discPixels = 0;
    for (int y = 40; y <= 80; ++y)
        for (int x = 40; x <= 80; ++x)
            if (image.at(x, y)) {
                ++discPixels;
                discInAreas += Areas(x, y);
                EXPECT_EQ(Lines(x, y), 0);
            }
    EXPECT_EQ(discInAreas, discPixels);
    for (int x = 90; x < 181; ++x) {
        EXPECT_EQ(Lines(x, 60), 1) << x;
        EXPECT_EQ(Areas(x, 60), 0) << x;
    }
}

TEST_F(InkPlanesTest, FatPiecesGoBackToTheAreasThinLinesStay) {
    Plane image(80, 40);
    image.Fill(10, 10, 3, 3);  // A = 9
    image.Fill(20, 30, 30, 1); // P = 58 = 2A - 2
    ASSERT_EQ(PrepareWhole(image, 4), 1);
    EXPECT_EQ(Areas(11, 11), 1);
    EXPECT_EQ(Lines(11, 11), 0);
    for (int x = 20; x < 50; ++x) {
        EXPECT_EQ(Lines(x, 30), 1) << x;
        EXPECT_EQ(Areas(x, 30), 0) << x;
    }
}

TEST_F(InkPlanesTest, RefusesWindowsOutsideTheImageAndOverSixteenMillionPixels) {
    Plane image(16, 16);
    EXPECT_EQ(ardi.Prepare(image.bytes.data(), 16, 16, RECT{-1, 0, 16, 16}, 0), 0);
    EXPECT_EQ(ardi.Prepare(image.bytes.data(), 16, 16, RECT{0, 0, 17, 16}, 0), 0);
    EXPECT_EQ(ardi.Prepare(image.bytes.data(), 16, 16, RECT{4, 4, 4, 8}, 0), 0);
    // The size is refused before any pixel is read.
    const uint8_t byte = 0;
    EXPECT_EQ(ardi.Prepare(&byte, 5000, 4000, RECT{0, 0, 5000, 4000}, 4), 0);
    EXPECT_EQ(ardi.SlotsInUse(), 0);
}

TEST_F(InkPlanesTest, AFifthBlockIsRefused) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(ardi.AllocSlot(10), nullptr);
    EXPECT_EQ(ardi.AllocSlot(10), nullptr);
    ardi.FreeSlots();
    EXPECT_EQ(ardi.SlotsInUse(), 0);
}

// A program whose pumped message releases the planes: the pass ends cleanly as cancelled and
// frees its blocks only when it returns.

TEST(InkPlanesRelease, PlanesReleasedFromAPumpedMessageEndThePassCleanly) {
    Plane image(300, 300);
    for (int i = 0; i < 20; ++i)
        image.Fill(10, 10 + 14 * i, 280, 1 + i % 5);
    // Framing, distance transform, reconstruction, the lines plane, the fat pieces' scan.
    for (int releaseAt : {1, 12, 25, 40, 50, 58}) {
        SCOPED_TRACE(releaseAt);
        ReleasingProgram program;
        CTraceProgress progress(program);
        CArdi ardi(progress);
        program.releaseAt = releaseAt;
        program.onPump = [&] { ardi.FreeSlots(); };
        EXPECT_EQ(ardi.Prepare(image.bytes.data(), 300, 300, RECT{0, 0, 300, 300}, 4), 0);
        EXPECT_EQ(ardi.SlotsInUse(), 0);
        EXPECT_EQ(ardi.m_pAreas, nullptr);
        EXPECT_GE(program.pumps, releaseAt);
    }
    ReleasingProgram program;
    CTraceProgress progress(program);
    CArdi ardi(progress);
    ASSERT_EQ(ardi.Prepare(image.bytes.data(), 300, 300, RECT{0, 0, 300, 300}, 4), 1);
    EXPECT_GT(program.pumps, 58) << "every stage pumps";
}
