/*
 * Tests two ways of dividing a polyline: into motifs with gaps between them, and into equal
 * chords. Divide runs the first and gathers its output into one value, each dividing point being a
 * segment number with a fraction of that segment. Chords runs the second, which yields plain
 * points. The tests begin with one straight segment, where fractions turn directly into lengths,
 * and go on to rings, corners, repeated vertices and input that cannot be divided.
 */
#include "stitch/lines/MotifLine.h"

#include "LineGenSupport.h"

#include <gtest/gtest.h>

namespace {

// Entry k of segments and entry k of fractions together give one point. The entry and exit are
// indices into these two lists, not vertex numbers of the line; -1 shows that they were not set.
struct MotifDivision {
    int result = 0;
    std::vector<UINT> segments;
    std::vector<float> fractions;
    int entry = -1, exit = -1;
};

// The entry and exit passed in are vertex numbers of the line, m is the motif's length and g the
// gap after it. With open 0 the line is a ring, closed by a segment from its last vertex to the
// first.
MotifDivision Divide(const CPolylineBufI& line, int entry, int exit, float m, float g, int open) {
    CMotifLine motif;
    CArray<float, float> fractions;
    CUIntArray segments;
    MotifDivision d;
    d.result =
        motif.GetDividePoints(line, entry, exit, fractions, segments, &d.entry, &d.exit, m, 0, g, open);
    d.segments.assign(segments.begin(), segments.end());
    d.fractions.assign(fractions.begin(), fractions.end());
    return d;
}

// Positions along a straight line from (0, 0) on the x axis, for lines of one segment.
std::vector<float> Along(const MotifDivision& d, float length) {
    std::vector<float> x;
    for (size_t k = 0; k < d.fractions.size(); ++k)
        x.push_back(d.fractions[k] * length);
    return x;
}

// A failed size check leaves only this helper, before the loop could read past the shorter list;
// the calling test goes on.
void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t k = 0; k < actual.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], 0.02) << what << " point " << k;
}

TEST(MotifDivision, StraightLineCases) {
    struct Case {
        const char* what;
        int length;
        float motif, gap;
        std::vector<float> expected;
    } const cases[] = {
        // Three motifs without gaps, the last one placed by the fitting.
        {"even", 300, 100, 0, {0, 100, 100, 200, 200, 300, 300}},
        // A whole number of motif-plus-gap lengths needs one pass.
        {"whole", 300, 80, 20, {0, 80, 100, 180, 200, 280, 300}},
        // Just over half a stretch left: the last motifs shrink by 5 %, and the motif that would
        // start within the last 1 % of the line is dropped.
        {"shrink", 391, 100, 0, {0, 100, 100, 200, 200, 295, 295, 391, 391}},
        // Just under half: they grow by 5 %, more of them pass by pass, until the passes run out.
        {"grow", 345, 100, 0, {0, 105, 105, 210, 210, 345, 345}},
    };
    // The expected values are the first motif's start, then pairs of one motif's end and the next
    // one's start. With motif 80 and gap 20 that is 0, then 80 and 100, 180 and 200, 280 and 300.
    for (const Case& c : cases) {
        const MotifDivision d = Divide(Polyline({{0, 0}, {c.length, 0}}), 0, 1, c.motif, c.gap, 1);
        ASSERT_EQ(d.result, 1) << c.what;
        ExpectNear(Along(d, float(c.length)), c.expected, c.what);
        EXPECT_EQ(d.segments, std::vector<UINT>(c.expected.size(), 0)) << c.what;
    }
    const MotifDivision even = Divide(Polyline({{0, 0}, {300, 0}}), 0, 1, 100, 0, 1);
    EXPECT_EQ(even.entry, 0);
    // The points at 5 and 6 both lie at 300, the exit vertex; the later one is reported.
    EXPECT_EQ(even.exit, 6);
}

TEST(MotifDivision, NegativeGapStepsBack) {
    const MotifDivision d = Divide(Polyline({{0, 0}, {300, 0}}), 0, 1, 100, -20, 1);
    ASSERT_EQ(d.result, 1);
    ASSERT_GE(d.fractions.size(), 5u);
    EXPECT_EQ(d.fractions.size() % 2, 1u);
    // Odd indices are motif ends and the even ones after them are the next starts. With a gap of
    // -20, a motif that ends at 100 is followed by a start at 80, so each start must lie before
    // the end it follows.
    for (size_t k = 1; k + 1 < d.fractions.size(); k += 2)
        EXPECT_LT(d.fractions[k + 1], d.fractions[k]) << k;
}

TEST(MotifDivision, RingEndsAtItsStartVertex) {
    const MotifDivision d = Divide(Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), 0, 2, 100, 0, 0);
    ASSERT_EQ(d.result, 1);
    // A point on a corner counts as the end of the segment that reaches it, not as the start of
    // the next. The last pair is therefore on segment 3, the closing side, and its fraction of 1
    // is the start vertex again.
    EXPECT_EQ(d.segments, (std::vector<UINT>{0, 0, 0, 1, 1, 2, 2, 3, 3}));
    EXPECT_FLOAT_EQ(d.fractions.back(), 1.0f);
    EXPECT_EQ(d.entry, 0);
    EXPECT_EQ(d.exit, 4); // the last of the points at vertex 2 before the first beyond it
}

TEST(MotifDivision, CornersAreCutByChords) {
    // From (40, 0) the chord of 100 reaches the upright segment 80 units up: 60^2 + 80^2 = 100^2.
    const MotifDivision d = Divide(Polyline({{0, 0}, {100, 0}, {100, 360}}), 0, 2, 40, 100, 1);
    ASSERT_EQ(d.result, 1);
    ASSERT_GE(d.segments.size(), 3u);
    EXPECT_EQ(d.segments[1], 0u);
    // Each fraction refers to its own segment: 40 of 100 here, but 80 of 360 for the next point.
    EXPECT_NEAR(d.fractions[1], 0.4f, 1e-5);
    EXPECT_EQ(d.segments[2], 1u);
    EXPECT_NEAR(d.fractions[2] * 360, 80, 0.01);
    // On the upright segment motifs and gaps alternate from 80: a motif to 120, a gap to 220, a
    // motif to 260 and a gap to 360, which is the end of the line.
    ExpectNear(std::vector<float>(d.fractions.begin() + 2, d.fractions.end()),
               {80 / 360.f, 120 / 360.f, 220 / 360.f, 260 / 360.f, 1}, "upright");
}

TEST(MotifDivision, RepeatedVerticesAreSteppedOver) {
    const MotifDivision d = Divide(Polyline({{0, 0}, {100, 0}, {100, 0}, {300, 0}}), 0, 3, 100, 0, 1);
    ASSERT_EQ(d.result, 1);
    ASSERT_GE(d.segments.size(), 4u);
    // Point 3 is the end of the second motif, at x 200. Segment 1 has no length, so the point
    // falls on segment 2, halfway between 100 and 300.
    EXPECT_EQ(d.segments[3], 2u);
    EXPECT_NEAR(d.fractions[3], 0.5f, 1e-5);
}

TEST(MotifDivision, NothingToDivide) {
    struct Case {
        const char* what;
        int length;
        float motif, gap;
    } const cases[] = {
        {"shorter than a motif", 50, 100, 10},
        {"no motif plus gap", 300, 100, -100},
        {"nothing at all", 300, 0, 0},
    };
    // A motif must fit on the line, and motif plus gap must be more than zero, or the division
    // would not advance. Otherwise the result is 0 and both lists stay empty.
    for (const Case& c : cases) {
        const MotifDivision d = Divide(Polyline({{0, 0}, {c.length, 0}}), 0, 1, c.motif, c.gap, 1);
        EXPECT_EQ(d.result, 0) << c.what;
        EXPECT_TRUE(d.segments.empty() && d.fractions.empty()) << c.what;
    }
}

// Coordinates are rounded to whole units so that the lists can be compared exactly. When nothing
// results, the list that comes back is the single point (-1, -1).
std::vector<CPoint> Chords(const CPolylineBufI& line, float distance, int* result) {
    CArray<CFPoint, CFPoint> points;
    points.Add(CFPoint(-1, -1)); // left alone when nothing results
    *result = CMotifLine::GetDividePoints(line, &points, distance);
    std::vector<CPoint> out;
    for (const CFPoint& p : points)
        out.push_back({CEMath::round(p.x), CEMath::round(p.y)});
    return out;
}

TEST(MotifDivision, EqualChords) {
    struct Case {
        const char* what;
        CPolylineBufI line;
        float distance;
        int result;
        std::vector<CPoint> expected;
    } const cases[] = {
        {"corner",
         Polyline({{0, 0}, {100, 0}, {100, 100}}),
         50,
         1,
         {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}}},
        {"repeated vertex",
         Polyline({{0, 0}, {50, 0}, {50, 0}, {100, 0}}),
         50,
         1,
         {{0, 0}, {50, 0}, {100, 0}}},
        {"short of 0.95", Polyline({{0, 0}, {95, 0}}), 100, 0, {{-1, -1}}},
        {"just short", Polyline({{0, 0}, {96, 0}}), 100, 1, {{0, 0}, {96, 0}}},
        {"no distance", Polyline({{0, 0}, {96, 0}}), 0, 0, {{-1, -1}}},
    };
    for (const Case& c : cases) {
        int result = -1;
        // This call also sets result, so it has to come before the check below. A line of 95 is
        // too short for a chord of 100 and gives nothing, while one of 96 is taken as a single
        // chord that ends at the line's own end.
        EXPECT_EQ(Chords(c.line, c.distance, &result), c.expected) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

} // namespace
