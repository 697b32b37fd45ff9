/*
 * Runs the rectangle, quarter-turn and path helpers over tables of inputs and compares each result
 * exactly. Helpers that work in place get a fresh local copy per row, so no row depends on an
 * earlier one. The checks use EXPECT, so a failing row is reported and the remaining rows still
 * run. The last test changes the active code page, which outlives a single call, and restores the
 * former one before it ends.
 */
#include "editor/model/io/previews/PreviewHelpers.h"

#include "platform/core/strings/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

::testing::AssertionResult SameRect(const CRect& got, const CRect& want) {
    // Edges are compared as stored, without normalizing, so a reversed {70, 0, 30, 40} does not
    // equal {30, 0, 70, 40}.
    if (got.left == want.left && got.top == want.top && got.right == want.right && got.bottom == want.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.left << ", " << got.top << ", " << got.right << ", "
                                         << got.bottom << ")";
}

TEST(PreviewHelpersTest, Rectangles) {
    struct MapCase {
        CRect to, from, in, out;
    };
    // Each axis scales on its own: 200/100 doubles x and 50/100 halves y in the first row. A
    // source with no width or height has no scale, so both edges land on the middle of the target,
    // 100 or 25.
    const MapCase maps[] = {
        {{0, 0, 200, 50}, {0, 0, 100, 100}, {10, 10, 20, 20}, {20, 5, 40, 10}},
        {{0, 0, 200, 50}, {5, 0, 5, 100}, {10, 10, 20, 20}, {100, 5, 100, 10}},
        {{0, 0, 200, 50}, {0, 7, 100, 7}, {10, 10, 20, 20}, {20, 25, 40, 25}},
        {{0, 0, 3, 3}, {0, 0, 2, 2}, {1, 1, 1, 1}, {2, 2, 2, 2}}, // 1.5 rounds away from zero
        {{0, 0, 3, 3}, {0, 0, 2, 2}, {-1, -1, -1, -1}, {-2, -2, -2, -2}},
    };
    for (const MapCase& c : maps) {
        CRect r = c.in;
        MapRectBetween(c.to, c.from, r);
        EXPECT_TRUE(SameRect(r, c.out));
    }

    struct FitCase {
        CRect a, b;
        BOOL grow;
        CRect out;
    };
    // The 10:20 shape in a 100 x 50 box is limited by height and becomes 25 x 50; with grow it
    // keeps the width and becomes 100 x 200. A reversed box keeps its first corner and direction,
    // so 100 runs back to 75.
    const FitCase fits[] = {
        {{0, 0, 100, 50}, {0, 0, 10, 20}, FALSE, {0, 0, 25, 50}},
        {{0, 0, 100, 50}, {0, 0, 10, 20}, TRUE, {0, 0, 100, 200}},
        {{100, 50, 0, 0}, {0, 0, 10, 20}, FALSE, {100, 50, 75, 0}},
        {{0, 0, 100, 50}, {0, 0, 0, 20}, FALSE, {0, 0, 0, 50}},
        {{0, 0, 100, 50}, {0, 0, 10, 0}, FALSE, {0, 0, 100, 0}},
    };
    for (const FitCase& c : fits) {
        CRect r;
        FitRectToAspect(c.a, c.b, r, c.grow);
        EXPECT_TRUE(SameRect(r, c.out));
    }

    struct OneCase {
        CRect in, out;
    };
    // The shorter side wins and the square stays centred: 100 x 40 gives 30 to 70. Reversed edges
    // stay reversed.
    const OneCase squares[] = {
        {{0, 0, 100, 40}, {30, 0, 70, 40}},
        {{0, 0, 40, 100}, {0, 30, 40, 70}},
        {{100, 0, 0, 40}, {70, 0, 30, 40}},
        {{0, 0, 3, 9}, {0, 3, 3, 6}},
    };
    for (const OneCase& c : squares) {
        CRect r = c.in;
        MakeRectSquare(r);
        EXPECT_TRUE(SameRect(r, c.out));
    }
    // A rectangle that fits is shifted, not resized: -10..20 moves by 10 to 0..30.
    const OneCase inside[] = {
        {{-10, 5, 20, 15}, {0, 5, 30, 15}},
        {{90, 95, 110, 105}, {80, 90, 100, 100}},
        {{-10, 0, 150, 10}, {0, 0, 160, 10}}, // wider, started left: left edges meet
        {{10, 0, 170, 10}, {-60, 0, 100, 10}}, // wider, started inside: right edges meet
    };
    for (const OneCase& c : inside) {
        CRect r = c.in;
        KeepRectInside({0, 0, 100, 100}, r);
        EXPECT_TRUE(SameRect(r, c.out));
    }
}

TEST(PreviewHelpersTest, QuarterTurns) {
    struct TurnCase {
        int angle;
        POINT out;
    };
    // With y pointing down, 90 takes (100, 50) about (50, 50) to (50, 100). Angles that are no
    // quarter turn, such as 45, leave the point alone.
    const TurnCase turns[] = {
        {90, {50, 100}}, {-270, {50, 100}}, {180, {0, 50}}, {-180, {0, 50}},
        {270, {50, 0}},  {-90, {50, 0}},    {45, {100, 50}}, {0, {100, 50}},
    };
    for (const TurnCase& c : turns) {
        POINT p = {100, 50};
        RotatePointsQuarter({0, 0, 100, 100}, &p, 1, c.angle);
        EXPECT_EQ(p.x, c.out.x) << c.angle;
        EXPECT_EQ(p.y, c.out.y) << c.angle;
    }
    // About a centre of halves the results truncate toward zero.
    POINT p = {0, 0};
    // The centre is (0.5, 0.5); one cut to (0, 0) would leave the point where it is.
    RotatePointsQuarter({0, 0, 1, 1}, &p, 1, 90);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 0);
}

TEST(PreviewHelpersTest, Paths) {
    struct NameCase {
        const char* path;
        const char* name;
    };
    const NameCase names[] = {
        {"C:\\a\\b.pes", "b.pes"}, {"C:b.pes", "b.pes"}, {"/x/y/z.pes", "z.pes"}, {"z.pes", "z.pes"}, {"a\\", ""},
    };
    for (const NameCase& c : names)
        EXPECT_STREQ(FindFileNamePart(c.path), c.name) << c.path;

    struct ExtCase {
        const char* path;
        const char* ext;
        const char* out;
    };
    // A dot in a folder name starts no extension, and a tab or newline ends the path, dropping
    // what follows.
    const ExtCase exts[] = {
        {"dir\\a.b.c", "x", "dir\\a.b.x"}, // the last extension only
        {"dir.d\\name", "pes", "dir.d\\name.pes"},
        {"name.old\nrest", "pes", "name.pes"},
        {"name\tmore.x", "pes", "name.pes"},
        {"a.", "pes", "a.pes"},
    };
    for (const ExtCase& c : exts) {
        CString path = c.path;
        EXPECT_TRUE(ReplaceFileExtension(path, c.ext));
        EXPECT_EQ(path, c.out) << c.path;
    }

    // A separator is added only between a non-empty folder and a name, and only if the folder
    // lacks one.
    EXPECT_EQ(MakeFilePath("", "rose.pes"), "rose.pes");
    EXPECT_EQ(MakeFilePath("/d", "rose.pes"), "/d/rose.pes");
    EXPECT_EQ(MakeFilePath("C:\\d\\", "rose", "pes"), "C:\\d\\rose.pes");
    EXPECT_EQ(MakeFilePath("/d/", nullptr, nullptr), "/d/");
    // Never cut: a long path keeps every character.
    const CString folder(std::string(300, 'f'));
    EXPECT_EQ(MakeFilePath(folder, "rose.old", "pes").GetLength(), 300 + 1 + 8);
}

TEST(PreviewHelpersTest, ATrailByteOfADoubleByteCharacterIsNoSeparator) {
    const UINT previous = CodePage::Active();
    // The trail byte 0x5C equals a backslash, so a bytewise search would return just ".pes".
    CodePage::SetActive(932);
    // 0x95 0x5C is one character of code page 932.
    EXPECT_STREQ(FindFileNamePart("d\\\x95\x5C.pes"), "\x95\x5C.pes");
    CString path = "d\\\x95\x5C.old";
    ReplaceFileExtension(path, "pes");
    EXPECT_EQ(path, "d\\\x95\x5C.pes");
    CodePage::SetActive(previous);
}

} // namespace
