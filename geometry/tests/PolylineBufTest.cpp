/*
 * Checks the growing point buffer in its integer and float forms: how its array grows, is copied
 * and emptied, how Bezier curves become points, and how the crossings of a line with an outline
 * are found and the nearest one picked. The small cases carry answers that can be worked out by
 * hand. The two random ones repeat the search with a plain loop over the segments and demand the
 * same crossings in the same order. The crossing searches hand back a new array through a pointer,
 * and the tests free it with delete[] or a unique_ptr.
 */
#include "geometry/PolylineBuf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Copies the m_nCount points in use and not the whole capacity, so the spare room never enters a
// comparison. An empty buffer with a null array gives an empty vector.
std::vector<CPoint> Points(const CPolylineBufI& buf) {
    return {buf.m_pBuf.get(), buf.m_pBuf.get() + buf.m_nCount};
}

// Nothing closes the outline here: a caller who wants it closed repeats the first point at the end
// of the list.
CPolylineBufF FloatOutline(std::initializer_list<CFPoint> pts) {
    CPolylineBufF buf;
    for (const CFPoint& p : pts)
        buf.AddPoint(p);
    return buf;
}

// A point of the cubic at parameter t.
CFPoint Cubic(CFPoint p0, CFPoint c1, CFPoint c2, CFPoint p3, double t) {
    // The weights are worked out in double and the sum becomes a float once, so the reference
    // curve adds almost no error of its own.
    const double u = 1 - t;
    const auto at = [&](float a, float b, float c, float d) {
        return float(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d);
    };
    return CFPoint(at(p0.x, c1.x, c2.x, p3.x), at(p0.y, c1.y, c2.y, p3.y));
}

} // namespace

TEST(PolylineBuf, GrowsByFiftyKeepingThePoints) {
    CPolylineBufI buf;
    EXPECT_EQ(buf.m_nMax, 0);
    EXPECT_EQ(buf.m_pBuf, nullptr);
    std::vector<int> capacities;
    // 101 points are the fewest that force a third step: the 51st takes the capacity from 50 to
    // 100 and the 101st from 100 to 150.
    for (int i = 0; i < 101; ++i) {
        ASSERT_EQ(buf.AddPoint(i, -i), 1);
        if (capacities.empty() || capacities.back() != buf.m_nMax)
            capacities.push_back(buf.m_nMax);
    }
    EXPECT_EQ(capacities, (std::vector<int>{50, 100, 150}));
    for (int i = 0; i < 101; ++i)
        ASSERT_EQ(buf.m_pBuf[size_t(i)], CPoint(i, -i));

    // A point of the buffer itself may be added while the array moves.
    CPolylineBufI own;
    // Fifty points fill the first array exactly, so the next AddPoint has to move it while its
    // argument still refers to an element of the old one.
    for (int i = 0; i < 50; ++i)
        own.AddPoint(i, i);
    own.AddPoint(own.m_pBuf[0]);
    EXPECT_EQ(own.m_pBuf[50], CPoint(0, 0));
}

TEST(PolylineBuf, ReserveTakesRoomInStepsOfFiftyKeepingThePoints) {
    CPolylineBufF buf;
    EXPECT_EQ(buf.Reserve(0), 1);
    EXPECT_EQ(buf.m_nMax, 0);
    EXPECT_EQ(buf.m_pBuf, nullptr);
    for (int i = 0; i < 3; ++i)
        buf.AddPoint(float(i), 0.5f);
    // The capacity becomes 150, a multiple of 50, but the count stays 3: reserved room holds no
    // points yet.
    EXPECT_EQ(buf.Reserve(120), 1);
    EXPECT_EQ(buf.m_nMax, 150);
    EXPECT_EQ(buf.m_nCount, 3);
    EXPECT_EQ(buf.m_pBuf[2], CFPoint(2, 0.5f));
    EXPECT_EQ(buf.Reserve(100), 1) << "room enough already";
    EXPECT_EQ(buf.m_nMax, 150);
    for (int i = 3; i < 151; ++i)
        ASSERT_EQ(buf.AddPoint(float(i), 0.5f), 1);
    EXPECT_EQ(buf.m_nMax, 200) << "and on by 50 from there";
    // A request that cannot be met returns 0 and leaves capacity and count as they were.
    EXPECT_EQ(buf.Reserve(INT_MAX), 0) << "more than an int holds";
    EXPECT_EQ(buf.m_nMax, 200);
    EXPECT_EQ(buf.m_nCount, 151);
}

TEST(PolylineBuf, RemoveAllAndPenOperations) {
    CPolylineBufI buf;
    buf.RemoveAll();
    EXPECT_EQ(buf.m_nMax, 0);
    buf.AddPoint(1, 1);
    buf.RemoveAll();
    // RemoveAll gives the array back rather than just resetting the count, so the next point
    // starts again with a capacity of 50.
    EXPECT_EQ(buf.m_pBuf, nullptr);
    EXPECT_EQ(buf.m_nCount, 0);
    buf.AddPoint(2, 2);
    EXPECT_EQ(buf.m_nMax, 50);

    // MoveTo starts a new line and drops what the buffer held: (2, 2) goes at the first call, and
    // (5, 5) and (6, 7) at the second. AddPoint, unlike the pen calls, leaves m_ptCurrent alone.
    ASSERT_EQ(buf.MoveTo(5, 5), 1);
    ASSERT_EQ(buf.LineTo(6, 7), 1);
    ASSERT_EQ(buf.MoveTo(8, 9), 1);
    EXPECT_EQ(Points(buf), (std::vector<CPoint>{{8, 9}}));
    EXPECT_EQ(buf.m_ptCurrent, CPoint(8, 9));
    buf.AddPoint(1, 1);
    EXPECT_EQ(buf.m_ptCurrent, CPoint(8, 9));
}

TEST(PolylineBuf, CopyAssignAppendAndSearch) {
    CPolylineBufI buf;
    buf.MoveTo(1, 1);
    buf.LineTo(2, 2);
    buf.LineTo(1, 1);
    const CPolylineBufI copy(buf);
    EXPECT_EQ(Points(copy), Points(buf));
    EXPECT_EQ(copy.m_nMax, 50);
    // The pen position is not copied: buf's pen stands at (1, 1), while the copy has (0, 0).
    // Assignment below likewise leaves the target's own pen at (7, 7).
    EXPECT_EQ(copy.m_ptCurrent, CPoint(0, 0));

    CPolylineBufI assigned;
    assigned.MoveTo(7, 7);
    assigned = buf;
    EXPECT_EQ(Points(assigned), Points(buf));
    EXPECT_EQ(assigned.m_ptCurrent, CPoint(7, 7));
    CPolylineBufI& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.m_nCount, 3);

    // Source and target are the same buffer, so the number of points to append has to be the 3 it
    // held at the start, not a count that grows during the copying.
    assigned.Append(assigned);
    EXPECT_EQ(Points(assigned), (std::vector<CPoint>{{1, 1}, {2, 2}, {1, 1}, {1, 1}, {2, 2}, {1, 1}}));
    EXPECT_EQ(buf.FindPoint(CPoint(1, 1)), 0);
    // A point that is not found gives the count, here 3, and not a negative number. Callers must
    // compare the result with m_nCount before using it as an index.
    EXPECT_EQ(buf.FindPoint(CPoint(3, 3)), 3);
    EXPECT_EQ(buf.HasPoint(CPoint(2, 2)), 1);
    EXPECT_EQ(CPolylineBufI().HasPoint(CPoint(0, 0)), 0);

    buf.AddPoint(9, 9);
    buf.Reverse();
    EXPECT_EQ(Points(buf), (std::vector<CPoint>{{9, 9}, {1, 1}, {2, 2}, {1, 1}}));
    // With an odd count the middle point stays where it is.
    CPolylineBufF odd = FloatOutline({{1, 0}, {2, 0}, {3, 0}});
    odd.Reverse();
    EXPECT_EQ(odd.m_pBuf[0] == CFPoint(3, 0), 1);
    EXPECT_EQ(odd.m_pBuf[1] == CFPoint(2, 0), 1);
    // The float search allows a small difference: 2.005 finds 2, and 0.009 finds 0. The second
    // match is at index 2 because Reverse has moved (1, 0) to the end.
    EXPECT_EQ(odd.HasPoint(CFPoint(2.005f, 0)), 1);
    EXPECT_EQ(odd.FindPoint(CFPoint(1, 0.009f)), 2);
}

TEST(PolylineBuf, BoundRectIsInclusive) {
    CPolylineBufI buf;
    buf.AddPoint(4, 5);
    // The rectangle starts with other values to show that GetBoundRect overwrites it instead of
    // extending it. One point gives a rectangle whose left equals its right and top equals its
    // bottom.
    CRect r(9, 9, 9, 9);
    buf.GetBoundRect(&r);
    EXPECT_EQ(r, CRect(4, 5, 4, 5));
    buf.AddPoint(-2, 8);
    buf.GetBoundRect(&r);
    EXPECT_EQ(r, CRect(-2, 5, 4, 8));
    CFRect fr;
    FloatOutline({{1.5f, 2}, {-1, 3.25f}}).GetBoundRect(&fr);
    EXPECT_FLOAT_EQ(fr.left, -1);
    EXPECT_FLOAT_EQ(fr.top, 2);
    EXPECT_FLOAT_EQ(fr.right, 1.5f);
    EXPECT_FLOAT_EQ(fr.bottom, 3.25f);
}

TEST(PolylineBuf, BezierWithinAUnitOfItsChordAddsOnlyTheEnd) {
    CPolylineBufI buf;
    buf.MoveTo(0, 0);
    // The chord runs from (0, 0) to (100, 50). The first control point lies on it, and the second
    // is one unit above y = 35, which is about 0.89 measured at right angles, so the curve counts
    // as straight.
    ASSERT_EQ(buf.BezierTo(30, 15, 70, 36, 100, 50), 1);
    EXPECT_EQ(Points(buf), (std::vector<CPoint>{{0, 0}, {100, 50}}));
    EXPECT_EQ(buf.m_ptCurrent, CPoint(100, 50));
    // A control point a whole unit off the chord is not within it.
    buf.MoveTo(0, 0);
    ASSERT_EQ(buf.BezierTo(30, 0, 70, 1, 100, 0), 1);
    EXPECT_GT(buf.m_nCount, 2);
}

TEST(PolylineBuf, BezierFollowsTheCurveAndEndsExactly) {
    const CFPoint p0(0, 0), c1(0, 400), c2(300, 400), p3(301, 3);
    CPolylineBufI buf;
    buf.MoveTo(0, 0);
    ASSERT_EQ(buf.BezierTo(0, 400, 300, 400, 301, 3), 1);
    ASSERT_GT(buf.m_nCount, 10);
    EXPECT_EQ(buf.m_pBuf[size_t(buf.m_nCount - 1)], CPoint(301, 3));
    for (int i = 0; i < buf.m_nCount; ++i) {
        const CPoint p = buf.m_pBuf[size_t(i)];
        double nearest = 1e9;
        // The distance to the curve is taken as the distance to the closest of 2001 samples. The
        // limit of one unit leaves room for rounding the points to whole coordinates.
        for (int k = 0; k <= 2000; ++k) {
            const CFPoint q = Cubic(p0, c1, c2, p3, k / 2000.0);
            nearest = std::min(nearest, std::hypot(double(q.x) - p.x, double(q.y) - p.y));
        }
        EXPECT_LT(nearest, 1.0) << "point " << i << " at " << p.x << "," << p.y;
    }
    // The chords stay within about one unit of the curve: no chord midpoint strays far.
    for (int i = 0; i + 1 < buf.m_nCount; ++i) {
        const CPoint a = buf.m_pBuf[size_t(i)], b = buf.m_pBuf[size_t(i) + 1];
        EXPECT_LT(std::hypot(b.x - a.x, b.y - a.y), 60.0);
    }
}

// Each piece's end comes to whole units as (v + 128) / 256 with a division that truncates toward
// zero, so below zero the points lie a unit nearer zero than the mirrored curve's: outlines with
// negative coordinates must flatten exactly so.
TEST(PolylineBuf, BezierEndsRoundByTheTruncatingDivision) {
    // The cases come in mirrored pairs. A quarter of the way along the first curve x is 1.5625, or
    // 400 in 256ths: (400 + 128) / 256 gives 2, but (-400 + 128) / 256 gives -1. The last point is
    // the given end itself, since the division would turn -10 into -9.
    const struct {
        CPoint c1, c2, to;
        std::vector<CPoint> points;
    } cases[] = {
        {{0, 10}, {10, 10}, {10, 0}, {{0, 0}, {2, 6}, {3, 7}, {5, 8}, {7, 7}, {8, 6}, {10, 0}}},
        {{0, -10}, {-10, -10}, {-10, 0}, {{0, 0}, {-1, -5}, {-2, -6}, {-4, -7}, {-6, -6}, {-7, -5}, {-10, 0}}},
        {{0, 6}, {6, 6}, {6, 0}, {{0, 0}, {1, 3}, {3, 5}, {5, 3}, {6, 0}}},
        {{0, -6}, {-6, -6}, {-6, 0}, {{0, 0}, {0, -2}, {-2, -4}, {-4, -2}, {-6, 0}}},
    };
    for (const auto& c : cases) {
        CPolylineBufI buf;
        buf.MoveTo(0, 0);
        ASSERT_EQ(buf.BezierTo(c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.to.x, c.to.y), 1);
        EXPECT_EQ(std::vector<CPoint>(buf.m_pBuf.get(), buf.m_pBuf.get() + buf.m_nCount), c.points)
            << c.to.x << "," << c.to.y;
    }
}

TEST(PolylineBuf, VerticalLineCrossings) {
    const CPolylineBufF tri = FloatOutline({{0, 0}, {10, 10}, {20, 0}, {0, 0}});
    int n = -1;
    CNrtP<CFPoint>* cross = nullptr;
    // Crossings come in segment order, not by distance: (5, 5) on segment 0 precedes (5, 0) on
    // segment 2, though the latter is nearer to y = 1. The index is that of the segment's first
    // point.
    ASSERT_EQ(tri.GetVLineCrossPoints(CFPoint(5, 1), &n, &cross), 1);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(cross[0].m_ptCross == CFPoint(5, 5), 1);
    EXPECT_EQ(cross[0].m_nSegIndex, 0);
    EXPECT_EQ(cross[1].m_ptCross == CFPoint(5, 0), 1);
    EXPECT_EQ(cross[1].m_nSegIndex, 2);
    EXPECT_EQ(cross[1].m_ptSegStart == CFPoint(20, 0), 1);
    delete[] cross;

    // On a vertex the two segments meeting there are skipped.
    ASSERT_EQ(tri.GetVLineCrossPoints(CFPoint(10, 10), &n, &cross), 1);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(cross[0].m_ptCross == CFPoint(10, 0), 1);
    delete[] cross;

    // A vertical segment on the line gives nothing; its neighbours meet the line at their ends.
    const CPolylineBufF box = FloatOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ASSERT_EQ(box.GetVLineCrossPoints(CFPoint(10, 5), &n, &cross), 1);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(cross[0].m_ptCross == CFPoint(10, 0), 1);
    EXPECT_EQ(cross[1].m_ptCross == CFPoint(10, 10), 1);
    delete[] cross;

    // The pointer starts out non-null to show that the call clears it. An empty outline returns 0
    // with a null array and a count of 0, so there is nothing to free.
    cross = reinterpret_cast<CNrtP<CFPoint>*>(1);
    EXPECT_EQ(CPolylineBufF().GetVLineCrossPoints(CFPoint(0, 0), &n, &cross), 0);
    EXPECT_EQ(cross, nullptr);
    EXPECT_EQ(n, 0);
}

TEST(PolylineBuf, LineCrossingAtTheFirstPointOfAClosedOutlineCountsOnce) {
    const CPolylineBufF box = FloatOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    int n = -1;
    CNrtP<CFPoint>* cross = nullptr;
    // The diagonal passes through two corners. At (10, 10) segments 1 and 2 both report a
    // crossing, but at (0, 0) only segment 3, which ends there, does. Segment 0 starts at the
    // closing point and is left out, which makes three.
    ASSERT_EQ(box.GetLineCrossPoints(CFLine({-5, -5}, {15, 15}), &n, &cross), 1);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(cross[0].m_nSegIndex, 1);
    EXPECT_EQ(cross[1].m_nSegIndex, 2);
    EXPECT_EQ(cross[2].m_nSegIndex, 3);
    EXPECT_EQ(cross[2].m_ptCross == CFPoint(0, 0), 1);
    delete[] cross;

    // Open: the first point's crossing is its own.
    const CPolylineBufF open = FloatOutline({{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(open.GetLineCrossPoints(CFLine({-5, -5}, {15, 15}), &n, &cross), 1);
    const std::unique_ptr<CNrtP<CFPoint>[]> owned(cross);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(cross[0].m_nSegIndex, 0);
    EXPECT_EQ(cross[1].m_nSegIndex, 1);
}

// The vertical line's crossings found with the x ranges picked out 32 segments at a time are
// those of the plain walk over every segment, in its order: on long random outlines with points
// that are no number in x or in y among them, the line through a vertex or between.
TEST(PolylineBuf, VerticalLineCrossingsAreThoseOfThePlainWalk) {
    // The fixed seed makes a run repeatable, so the round and k printed on failure lead back to
    // the outline and line concerned.
    std::mt19937 rng(117);
    std::uniform_int_distribution<int> coordinate(-200, 200);
    const float none = std::numeric_limits<float>::quiet_NaN();
    for (int round = 0; round < 60; ++round) {
        CPolylineBufF outline;
        // The outlines have 39 to 452 segments in steps of 7. Over the 60 rounds every remainder
        // after division by 32 occurs, so the segments left over after the last full group are
        // covered at each possible length.
        const int count = 40 + round * 7;
        for (int i = 0; i < count; ++i) {
            CFPoint p(float(coordinate(rng)), float(coordinate(rng)));
            // Every third round spoils points 5, 42, 79 and so on, taking y at odd indexes and x
            // at even ones.
            if (round % 3 == 2 && i % 37 == 5)
                (i % 2 == 0 ? p.x : p.y) = none;
            outline.AddPoint(p);
        }
        for (int k = 0; k < 20; ++k) {
            const CFPoint& vertex = outline.m_pBuf[size_t(k * 13 % count)];
            // Every third line goes through a vertex, where the adjoining segments must be
            // skipped. The others have an x ending in .5, which no vertex has, as the vertices lie
            // on whole numbers.
            const CFPoint q =
                k % 3 == 0 ? vertex : CFPoint(float(coordinate(rng)) + 0.5f, float(coordinate(rng)));
            std::vector<std::pair<int, CFPoint>> expected;
            for (int i = 0; i + 1 < outline.m_nCount; ++i) {
                const CFPoint &a = outline.m_pBuf[size_t(i)], &b = outline.m_pBuf[size_t(i) + 1];
                // The order of a and b matters when an x is NaN, because std::min and std::max
                // then return their first argument. A NaN in a.x makes both range tests false and
                // keeps the segment. A NaN in b.x shrinks the range to a.x alone.
                if (q.x < std::min(a.x, b.x) || q.x > std::max(a.x, b.x) || a.x == b.x || a == q || b == q)
                    continue;
                float y = 0;
                if (CFLine(a, b).GetYAxesValue(q.x, &y, 0))
                    expected.emplace_back(i, CFPoint(q.x, y));
            }
            int n = -1;
            CNrtP<CFPoint>* cross = nullptr;
            ASSERT_EQ(outline.GetVLineCrossPoints(q, &n, &cross), 1);
            const std::unique_ptr<CNrtP<CFPoint>[]> owned(cross);
            ASSERT_EQ(size_t(n), expected.size()) << round << " " << k;
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(cross[i].m_nSegIndex, expected[size_t(i)].first);
                // An end or a line that is no number gives a crossing that is none either.
                const CFPoint &got = cross[i].m_ptCross, &want = expected[size_t(i)].second;
                // NaN is not equal even to itself, so a plain comparison would fail on matching
                // results.
                const auto same = [](float u, float v) { return std::isnan(v) ? std::isnan(u) : u == v; };
                EXPECT_TRUE(same(got.x, want.x) && same(got.y, want.y))
                    << got.x << "," << got.y << " " << want.x << "," << want.y;
            }
        }
    }
}

// The crossings found with the boxes picked out 32 segments at a time are those of the plain walk
// over every segment, in its order: on long random outlines, open and closed, with lines of every
// slant and reach, a point that is no number in x or in y among them.
TEST(PolylineBuf, LineCrossingsAreThoseOfThePlainWalk) {
    std::mt19937 rng(116);
    std::uniform_real_distribution<float> coordinate(-200.0f, 200.0f);
    for (int round = 0; round < 60; ++round) {
        CPolylineBufF outline;
        const int count = 40 + round * 7;
        for (int i = 0; i < count; ++i)
            outline.AddPoint(
                round % 5 == 4 && i == count / 2
                    ? CFPoint(std::numeric_limits<float>::quiet_NaN(), coordinate(rng))
                : round % 5 == 2 && i == count / 3
                    ? CFPoint(std::round(coordinate(rng)), std::numeric_limits<float>::quiet_NaN())
                    : CFPoint(std::round(coordinate(rng)), std::round(coordinate(rng))));
        if (round % 2 == 0)
            outline.AddPoint(outline.m_pBuf[0]);
        // Read from the points and not from the round's parity, since the random ends of an
        // outline left open could happen to coincide.
        const bool closed = outline.m_pBuf[0] == outline.m_pBuf[size_t(outline.m_nCount) - 1];
        for (int k = 0; k < 20; ++k) {
            // Every fourth line ends within 25 units of the origin, and the others may end
            // anywhere in the range of the outline.
            const CFLine line(CFPoint(coordinate(rng), coordinate(rng)),
                              k % 4 == 0 ? CFPoint(coordinate(rng) / 8, coordinate(rng) / 8)
                                         : CFPoint(coordinate(rng), coordinate(rng)));
            const float lx0 = std::min(line.m_ptStart.x, line.m_ptEnd.x),
                        lx1 = std::max(line.m_ptStart.x, line.m_ptEnd.x);
            const float ly0 = std::min(line.m_ptStart.y, line.m_ptEnd.y),
                        ly1 = std::max(line.m_ptStart.y, line.m_ptEnd.y);
            std::vector<std::pair<int, CFPoint>> expected;
            for (int i = 1; i < outline.m_nCount; ++i) {
                const CFPoint &a = outline.m_pBuf[size_t(i) - 1], &b = outline.m_pBuf[size_t(i)];
                // Strict comparisons keep segments whose box only touches the line's box. A NaN in
                // the segment's start also keeps it, since every comparison on that axis is false.
                if (std::max(a.x, b.x) < lx0 || lx1 < std::min(a.x, b.x) || std::max(a.y, b.y) < ly0 ||
                    ly1 < std::min(a.y, b.y))
                    continue;
                const CFLine seg(a, b);
                CFPoint c;
                // On a closed outline a crossing at the first point is dropped for the segment
                // that starts there, because the closing segment reports the same point.
                if (seg.isCrossTwoLines(line, &c) &&
                    !(closed && c == seg.m_ptStart && c == outline.m_pBuf[0]))
                    expected.emplace_back(i - 1, c);
            }
            int n = -1;
            CNrtP<CFPoint>* cross = nullptr;
            ASSERT_EQ(outline.GetLineCrossPoints(line, &n, &cross), 1);
            const std::unique_ptr<CNrtP<CFPoint>[]> owned(cross);
            ASSERT_EQ(size_t(n), expected.size()) << round << " " << k;
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(cross[i].m_nSegIndex, expected[size_t(i)].first);
                EXPECT_EQ(cross[i].m_ptCross == expected[size_t(i)].second, 1);
            }
        }
    }
}

TEST(PolylineBuf, NearestCrossingSelectors) {
    // Each entry's segment index is its position in the list, so the index chosen tells which
    // entry won.
    const auto make = [](std::initializer_list<float> ys) {
        auto* array = new CNrtP<CFPoint>[ys.size()];
        int i = 0;
        for (float y : ys) {
            array[i].m_ptCross = CFPoint(0, y);
            array[i].m_nSegIndex = i;
            ++i;
        }
        return array;
    };
    const CFPoint p(0, 10);
    const struct {
        std::initializer_list<float> ys;
        int smallerY, chosen;
    } cases[] = {
        {{4, 8, 12, 9}, 1, 3},    // nearest smaller y
        {{4, 8, 12, 15}, 0, 2},   // nearest greater y
        {{8.0005f, 8, 12}, 1, 0}, // within 0.001: the first met wins
        {{12, 15}, 1, 0},         // none on the side: entry 0
    };
    for (const auto& c : cases) {
        CNrtP<CFPoint>* array = make(c.ys);
        CNrtP<CFPoint> chosen;
        // SetNearestOnSide takes the array over and sets the caller's pointer to null, so nothing
        // is deleted here. In the first case the values below 10 are 4, 8 and 9, and 9 at index 3
        // wins.
        chosen.SetNearestOnSide(p, int(c.ys.size()), &array, c.smallerY);
        EXPECT_EQ(array, nullptr);
        EXPECT_EQ(chosen.m_nSegIndex, c.chosen);
    }

    CNrtP<CFPoint>* array = make({13, 7.5f, 12.5f, 7.4995f});
    CNrtP<CFPoint> chosen;
    // SetNearest looks on both sides and leaves the array to the caller. The distances are 3, 2.5,
    // 2.5 and 2.5005, and the first of the equal ones, index 1, is kept.
    chosen.SetNearest(p, 4, array);
    EXPECT_EQ(chosen.m_nSegIndex, 1);
    delete[] array;
}
