#include "stitch/lines/CandleWickStitch.h"

#include "LineGenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

Candle_Attr Candle(int density, int size, int pitch, int open) {
    Candle_Attr attr;
    attr.nDensity = density;
    attr.nSize = size;
    attr.nPitch = pitch;
    attr.bOpen = open;
    return attr;
}

std::vector<CPoint> Sew(const CPolylineBufI& line, int start, int end, Candle_Attr attr) {
    CCandleWickStitch candle;
    CPolylineBufI out;
    candle.MakeCandleWickStitchPolyline(line, start, end, attr, &out);
    return Points(out);
}

std::vector<CPoint> Slice(const std::vector<CPoint>& v, size_t from, size_t count) {
    if (from + count > v.size())
        return {};
    return std::vector<CPoint>(v.begin() + long(from), v.begin() + long(from + count));
}

// How often the sequence occurs in v.
int Occurrences(const std::vector<CPoint>& v, const std::vector<CPoint>& seq) {
    int count = 0;
    for (auto it = v.begin(); (it = std::search(it, v.end(), seq.begin(), seq.end())) != v.end(); ++it)
        ++count;
    return count;
}

TEST(CandleWickStitch, DensityAndStarPoints) {
    EXPECT_EQ(CCandleWickStitch::GetDensity(0), 5.0);
    EXPECT_EQ(CCandleWickStitch::GetDensity(1), 7.5);
    EXPECT_EQ(CCandleWickStitch::GetDensity(2), 10.0);
    EXPECT_EQ(CCandleWickStitch::GetDensity(7), 7.5);

    // Two knots only (the line is shorter than the pitch): a running pass of three points, then
    // each knot's in point, centre, out point and its star.
    struct Case {
        int density;
        size_t star;
    } const cases[] = {{0, 32}, {1, 24}, {2, 20}, {-3, 24}};
    for (const Case& c : cases)
        EXPECT_EQ(Sew(Polyline({{0, 0}, {30, 0}}), 0, 1, Candle(c.density, 50, 100, 1)).size(),
                  3 + 2 * (3 + c.star))
            << c.density;
}

TEST(CandleWickStitch, StraightOpenLine) {
    const std::vector<CPoint> out = Sew(Polyline({{0, 0}, {100, 0}}), 0, 1, Candle(1, 20, 25, 1));
    // Running pass away from the exit: the first knot alone.
    EXPECT_EQ(Slice(out, 0, 3), (std::vector<CPoint>{{10, 0}, {0, 0}, {0, 0}}));
    // The first knot, its star anchored at its out point, the indexes 7, 2, 9, 4, 11, 6, 1, 8, 3,
    // 10, 5, 0 of 12 points round a circle of radius 10.
    const std::vector<CPoint> first{{0, 0},   {0, 0}, {10, 0},  {-9, -5}, {5, 9},  {0, -10}, {-5, 9}, {9, -5},
                                    {-10, 0}, {9, 5}, {-5, -9}, {0, 10},  {5, -9}, {-9, 5},  {10, 0}};
    EXPECT_EQ(Slice(out, 3, 15), first);
    // Knots at 25, 50, 75 and 100; no run between circles 5 apart.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Slice(out, 3 + 15 * size_t(k), 3),
                  (std::vector<CPoint>{{25 * k - 10, 0}, {25 * k, 0}, {25 * k + 10, 0}}))
            << k;
    EXPECT_EQ(out.size(), 3 + 5 * 15u);
    EXPECT_EQ(out.back(), CPoint(110, 0));
}

// From the last vertex to the first: the running pass covers the last knot, then the knots are
// sewn against the line's direction, out point first, each star ending on its in point.
TEST(CandleWickStitch, ReversedLine) {
    const std::vector<CPoint> out = Sew(Polyline({{0, 0}, {100, 0}}), 1, 0, Candle(1, 20, 25, 1));
    EXPECT_EQ(Slice(out, 0, 3), (std::vector<CPoint>{{90, 0}, {100, 0}, {110, 0}}));
    EXPECT_EQ(Slice(out, 3, 3), (std::vector<CPoint>{{110, 0}, {100, 0}, {90, 0}}));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Occurrences(out, {{25 * k + 10, 0}, {25 * k, 0}, {25 * k - 10, 0}}), 1) << k;
    // The first vertex's knot has its in point on its centre: its star, anchored there, ends at
    // angle 0.
    EXPECT_EQ(out.back(), CPoint(10, 0));
    EXPECT_EQ(out.size(), 3 + 5 * 15u);
}

// A spacing that lands on a corner within 0.01 puts the knot on the corner, not beside it.
TEST(CandleWickStitch, KnotOnTheCorner) {
    const std::vector<CPoint> out = Sew(Polyline({{0, 0}, {100, 0}, {100, 100}}), 0, 2, Candle(1, 20, 25, 1));
    // Nine knots of 15 points, after the running pass of the first knot.
    EXPECT_EQ(out.size(), 3 + 9 * 15u);
    EXPECT_EQ(Occurrences(out, {{90, 0}, {100, 0}, {100, 10}}), 1);
}

// The exit vertex lies next to a knot, which takes it in and becomes the exit record: sewn from
// both sides, it gets two stars.
TEST(CandleWickStitch, ExitInsideAnOpenLine) {
    // Knots every 26.75 (a little less, in floats): the one at 53.5 takes in the vertex at 60.
    const std::vector<CPoint> out = Sew(Polyline({{0, 0}, {60, 0}, {160, 10}}), 0, 1, Candle(1, 20, 25, 1));
    EXPECT_EQ(Occurrences(out, {{43, 0}, {53, 0}, {63, 0}}), 1);
    EXPECT_EQ(Occurrences(out, {{63, 0}, {53, 0}, {43, 0}}), 1);
    // The last point is the last point of the exit knot's second star, on its in point.
    EXPECT_EQ(out.back(), CPoint(43, 0));
}

TEST(CandleWickStitch, ClosedRingFromOneVertexRound) {
    const CPolylineBufI ring = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const std::vector<CPoint> out = Sew(ring, 0, 0, Candle(1, 20, 50, 0));
    // The first point is a corner: a plain record, its knot the closing point's. The start record
    // alone, a run to the first knot, then all eight knots with a run between each two.
    EXPECT_EQ(Slice(out, 0, 5), (std::vector<CPoint>{{0, 0}, {20, 0}, {40, 0}, {50, 0}, {60, 0}}));
    EXPECT_EQ(out.size(), 2 + 8 * 15u + 7);
    EXPECT_EQ(Occurrences(out, {{0, 10}, {0, 0}, {0, -10}}), 1);
    EXPECT_EQ(out.back(), CPoint(0, -10));
}

TEST(CandleWickStitch, DegenerateOutlinesAreCopied) {
    EXPECT_EQ(Sew(Polyline({{3, 4}}), 0, 0, Candle(1, 20, 25, 1)), (std::vector<CPoint>{{3, 4}}));
    EXPECT_EQ(Sew(Polyline({{3, 4}, {3, 4}}), 0, 1, Candle(1, 20, 25, 0)),
              (std::vector<CPoint>{{3, 4}, {3, 4}}));
}

// A pitch of 0 or less knots only the corners and ends instead of stalling.
TEST(CandleWickStitch, NoPitchKnotsOnlyTheEnds) {
    for (int pitch : {0, -25})
        EXPECT_EQ(Sew(Polyline({{0, 0}, {100, 0}}), 0, 1, Candle(1, 20, pitch, 1)).size(), 3 + 2 * 15u + 3)
            << pitch;
}

} // namespace
