/*
 * Runs small outlines through cwMakeNeedleLines and compares the cut lines it hands back for four
 * needles, with separate checks on the point lists and the slope classes beneath it. Cut allocates
 * the four output arrays, makes the call and returns plain vectors, so expectations can be written
 * as literal coordinates. In mode 0 the lists a, b, c and d hold the cuts at 135, 0, 45 and 90
 * degrees, in the order of classes 0 to 3. In modes 1 and 2 whole pieces go to two of the lists
 * instead. Coordinates are tenths of a millimetre.
 */
#include "stitch/lines/CutworkNeedleLines.h"
#include "stitch/lines/internal/CutworkClasses.h"

#include "LineGenSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Lines = std::vector<std::vector<CPoint>>;

// A unique_ptr skips its deleter when it holds null, so the null that cwCopyPoints can return may
// be wrapped without reaching cwFreePoints.
struct PointsDeleter {
    void operator()(cwPoints* p) const { cwFreePoints(p); }
};
struct ArrayDeleter {
    void operator()(cwPointsArray* p) const { cwFreePointsArray(p); }
};
using PointsPtr = std::unique_ptr<cwPoints, PointsDeleter>;
using ArrayPtr = std::unique_ptr<cwPointsArray, ArrayDeleter>;

// In Cut(CutOutline(...).get(), ...) the temporary owner lives until the full expression ends, so
// the raw pointer is good for the call but must not be kept after it. Nothing here closes the
// outline: a closed one has to repeat its first point in the list.
PointsPtr CutOutline(std::initializer_list<CPoint> points) {
    PointsPtr list(cwAllocPoints(0));
    for (const CPoint& p : points)
        cwAddPoints(list.get(), cwMakePoint(p.x, p.y));
    return list;
}

Lines Read(const cwPointsArray* array) {
    Lines lines;
    for (unsigned i = 0; i < array->nCount; ++i) {
        std::vector<CPoint> line;
        for (unsigned j = 0; j < array->ppPoints[i]->nCount; ++j)
            line.push_back(
                {cwPointX(array->ppPoints[i]->pPoints[j]), cwPointY(array->ppPoints[i]->pPoints[j])});
        lines.push_back(line);
    }
    return lines;
}

struct Needles {
    Lines a, b, c, d;
};

Needles Cut(const cwPoints* outline, int bRest, int mode) {
    ArrayPtr a(cwAllocPointsArray()), b(cwAllocPointsArray()), c(cwAllocPointsArray()),
        d(cwAllocPointsArray());
    cwMakeNeedleLines(outline, bRest, mode, a.get(), b.get(), c.get(), d.get());
    // Read copies the points into vectors before the four owners free their arrays on return.
    return {Read(a.get()), Read(b.get()), Read(c.get()), Read(d.get())};
}

TEST(CutworkPoints, ListsGrowAndCopy) {
    PointsPtr list(cwAllocPoints(0));
    EXPECT_EQ(list->pPoints, nullptr);
    // An empty list copies to null, not to a new empty list, so a caller has to check the copy
    // before using it.
    EXPECT_EQ(cwCopyPoints(list.get()), nullptr);
    for (int i = 0; i < 51; ++i)
        ASSERT_EQ(cwAddPoints(list.get(), cwMakePoint(i, -i)), 1);
    EXPECT_EQ(list->nMax, 100u);
    PointsPtr copy(cwCopyPoints(list.get()));
    ASSERT_NE(copy, nullptr);
    // The copy has room for just the 51 points it holds, not for the 100 of its source.
    EXPECT_EQ(copy->nMax, 51u);
    EXPECT_EQ(cwPointX(copy->pPoints[50]), 50);
    EXPECT_EQ(cwPointY(copy->pPoints[50]), -50);
    EXPECT_TRUE(cwIsEqualPoint(copy->pPoints[7], list->pPoints[7]));

    ArrayPtr array(cwAllocPointsArray());
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(cwAddPointsArray(array.get(), cwCopyPoints(list.get())), 1);
    EXPECT_EQ(array->nMax, 20u);
}

// The boundaries at 22.5 and 67.5 degrees belong to the diagonals: positive slopes to the
// 45-degree needle, negative ones to the 135-degree needle.
TEST(CutworkNeedleLines, NeedleBySlope) {
    // The tangents of 22.5 and 67.5 degrees. nextafter steps to the neighbouring double, so the
    // cases pin which side owns the limit itself: t22 is class 2, while the next double towards
    // zero is class 1.
    const double t22 = 0.41421356237309503, t67 = 2.414213562373095;
    struct Case {
        double slope;
        int cls;
    } const cases[] = {
        {0, 1},
        {t22, 2},
        {-t22, 0},
        {std::nextafter(t22, 0.0), 1},
        {-std::nextafter(t22, 0.0), 1},
        {t67, 2},
        {-t67, 0},
        {1, 2},
        {-1, 0},
        {std::nextafter(t67, 10.0), 3},
        {-std::nextafter(t67, 10.0), 3},
        {1e9, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutwork::SlopeClass(c.slope), c.cls) << c.slope;
    // With dx of 0 there is no finite slope, so the upright class must come from a case of its
    // own; a segment of no length lands there too. The drawing direction does not count: a dx of
    // -10 is as level as 10.
    EXPECT_EQ(cutwork::SegmentClass(0, 7), 3);
    EXPECT_EQ(cutwork::SegmentClass(0, 0), 3);
    EXPECT_EQ(cutwork::SegmentClass(-10, 0), 1);
}

TEST(CutworkNeedleLines, RestsAlongTheOutline) {
    // Up to 10 mm the outline stays whole.
    EXPECT_EQ(Cut(CutOutline({{0, 0}, {100, 0}}).get(), 1, 1).a, (Lines{{{0, 0}, {100, 0}}}));

    // Just above, one rest of 2.5 mm, after a first cut of half the length less the rest.
    const Lines two = Cut(CutOutline({{0, 0}, {102, 0}}).get(), 1, 1).a;
    // Half of 102 is 51; less the rest of 25 the first cut ends at 26, and the second starts at
    // 51.
    EXPECT_EQ(two, (Lines{{{0, 0}, {26, 0}}, {{51, 0}, {102, 0}}}));
    const Lines odd = Cut(CutOutline({{0, 0}, {101, 0}}).get(), 1, 1).a;
    ASSERT_EQ(odd.size(), 2u);
    // Half of 101 is 50.5, which would end the first cut at 25.5. Checking the gap and the far end
    // leaves open which way that is rounded.
    EXPECT_EQ(odd[1][0].x - odd[0][1].x, 25);
    EXPECT_EQ(odd[1][1], CPoint(101, 0));

    // A closed outline of 1000 gets two rests 500 apart; its last and first pieces make one cut.
    const Lines ring = Cut(CutOutline({{0, 0}, {250, 0}, {250, 250}, {0, 250}, {0, 0}}).get(), 1, 1).b;
    // Along the outline: 225 cut, 25 rest, 475 cut, 25 rest, 250 cut. The last 250 and the first
    // 225 meet at (0, 0) and make another 475.
    EXPECT_EQ(ring, (Lines{{{0, 0}, {225, 0}}, {{250, 0}, {250, 250}, {25, 250}}, {{0, 250}, {0, 0}}}));

    // Any rest flag but 1 keeps the outline whole.
    EXPECT_EQ(Cut(CutOutline({{0, 0}, {1000, 0}}).get(), 2, 1).a.size(), 1u);
}

TEST(CutworkNeedleLines, RectangleSplitsIntoAxisNeedles) {
    const Needles square = Cut(CutOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}}).get(), 0, 0);
    EXPECT_TRUE(square.a.empty());
    EXPECT_TRUE(square.c.empty());
    EXPECT_EQ(square.b, (Lines{{{0, 0}, {200, 0}}, {{200, 100}, {0, 100}}}));
    EXPECT_EQ(square.d, (Lines{{{200, 0}, {200, 100}}, {{0, 100}, {0, 0}}}));

    // Begun halfway along a side, the two halves of that side meet at the closing point.
    const Needles mid =
        Cut(CutOutline({{100, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}, {100, 0}}).get(), 0, 0);
    // The shared point (100, 0) stands once in the joined line, though the last segment ends there
    // and the first one starts there.
    EXPECT_EQ(mid.b, (Lines{{{0, 0}, {100, 0}, {200, 0}}, {{200, 100}, {0, 100}}}));
}

// A short stretch follows a neighbouring needle (45 degrees apart) but never one 90 degrees off.
TEST(CutworkNeedleLines, ShortStretchesFollowNeighbours) {
    const Needles upright = Cut(CutOutline({{0, 0}, {100, 0}, {100, 1}, {200, 1}}).get(), 0, 0);
    EXPECT_EQ(upright.d, (Lines{{{100, 0}, {100, 1}}}));
    EXPECT_EQ(upright.b.size(), 2u);

    const Needles diagonal = Cut(CutOutline({{0, 0}, {100, 0}, {101, 1}, {201, 1}}).get(), 0, 0);
    EXPECT_TRUE(diagonal.c.empty());
    EXPECT_EQ(diagonal.b, (Lines{{{0, 0}, {100, 0}, {101, 1}, {201, 1}}}));

    // Between two neighbours the stretch splits by each segment's nearer blade.
    const Needles between = Cut(CutOutline({{0, 0}, {100, 0}, {105, 3}, {108, 8}, {108, 108}}).get(), 0, 0);
    // The two short segments rise at about 31 and 59 degrees, both in the 45-degree class. The
    // first is nearer to the level needle before it, the second to the upright one after it, so
    // the lines part at (105, 3).
    EXPECT_EQ(between.b, (Lines{{{0, 0}, {100, 0}, {105, 3}}}));
    EXPECT_EQ(between.d, (Lines{{{105, 3}, {108, 8}, {108, 108}}}));
}

TEST(CutworkNeedleLines, EachNeedleStartsWhereTheOneBeforeStopped) {
    const Needles n = Cut(CutOutline({{0, 0}, {100, 0}, {200, 100}, {300, 0}, {400, 0}}).get(), 0, 0);
    EXPECT_EQ(n.a, (Lines{{{200, 100}, {300, 0}}}));
    // The order of the lines matters. List a stops at (300, 0), so b takes the later level piece
    // first; b then stops at (100, 0), where c begins.
    EXPECT_EQ(n.b, (Lines{{{300, 0}, {400, 0}}, {{0, 0}, {100, 0}}}));
    EXPECT_EQ(n.c, (Lines{{{100, 0}, {200, 100}}}));
}

TEST(CutworkNeedleLines, WholePiecesToTwoNeedles) {
    const PointsPtr square = CutOutline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const Lines whole{{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}};
    const Needles two = Cut(square.get(), 0, 2);
    EXPECT_EQ(two.a, whole);
    EXPECT_EQ(two.b, whole);
    EXPECT_TRUE(two.c.empty() && two.d.empty());

    // Mostly 45 degrees and upright: the 45 and 90 degree needles take it.
    const Needles steep = Cut(CutOutline({{0, 0}, {200, 200}, {100, 300}, {0, 0}}).get(), 0, 2);
    // The sides are about 283 long at 45 degrees, 141 at 135 degrees and 316 in the upright class,
    // so the two longest totals choose lists c and d.
    EXPECT_TRUE(steep.a.empty() && steep.b.empty());
    EXPECT_EQ(steep.c.size(), 1u);
    EXPECT_EQ(steep.d.size(), 1u);

    const Needles plain = Cut(square.get(), 0, 1);
    EXPECT_EQ(plain.a, whole);
    EXPECT_EQ(plain.b, whole);
}

TEST(CutworkNeedleLines, DegenerateOutlines) {
    // Two equal points still make a segment, and its zero length puts it in the upright class. A
    // single point, below, makes no segment and so no line.
    EXPECT_EQ(Cut(CutOutline({{4, 4}, {4, 4}}).get(), 0, 0).d, (Lines{{{4, 4}, {4, 4}}}));
    const Needles none = Cut(CutOutline({}).get(), 1, 0);
    EXPECT_TRUE(none.a.empty() && none.b.empty() && none.c.empty() && none.d.empty());
    const Needles one = Cut(CutOutline({{4, 4}}).get(), 1, 1);
    EXPECT_TRUE(one.a.empty() && one.b.empty());
}

} // namespace
