#include "stitch/lines/StemStitch.h"

#include "LineGenSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

Stem_Attr Stem(int type, int width, int space, int angle, int open) {
    Stem_Attr attr;
    attr.nType = type;
    attr.nWidth = width;
    attr.nSpace = space;
    attr.nAngle = angle;
    attr.bOpen = open;
    return attr;
}

std::vector<CPoint> Sew(const CPolylineBufI& line, int start, int end, Stem_Attr attr) {
    CStemStitch stem;
    CPolylineBufI out;
    stem.MakeStemStitchPolyline(line, start, end, attr, &out);
    return Points(out);
}

TEST(StemStitch, StraightLineSquareStrokes) {
    const CPolylineBufI line = Polyline({{0, 0}, {100, 0}});
    std::vector<CPoint> single{{0, 0}};
    std::vector<CPoint> twin;
    for (int x = 0; x <= 100; x += 25) {
        single.insert(single.end(), {{x, -10}, {x, 10}});
        twin.insert(twin.end(), {{x - 1, -10}, {x - 1, 10}, {x + 1, -10}, {x + 1, 10}});
    }
    single.push_back({100, 0});
    EXPECT_EQ(Sew(line, 0, 1, Stem(0, 20, 25, 90, 1)), single);

    const std::vector<CPoint> doubled = Sew(line, 0, 1, Stem(1, 20, 25, 90, 1));
    ASSERT_EQ(doubled.size(), twin.size() + 2);
    EXPECT_EQ(std::vector<CPoint>(doubled.begin() + 1, doubled.end() - 1), twin);
}

// The slant follows the angle; above 90 the stroke also starts on the other edge.
TEST(StemStitch, SlantedStrokes) {
    const CPolylineBufI line = Polyline({{0, 0}, {100, 0}});
    struct Case {
        int angle;
        CPoint first, second;
    } const cases[] = {{60, {6, -10}, {-6, 10}}, {120, {6, 10}, {-6, -10}}, {90, {0, -10}, {0, 10}}};
    for (const Case& c : cases) {
        const std::vector<CPoint> out = Sew(line, 0, 1, Stem(0, 20, 25, c.angle, 1));
        ASSERT_GE(out.size(), 3u);
        EXPECT_EQ(out[1], c.first) << c.angle;
        EXPECT_EQ(out[2], c.second) << c.angle;
    }
}

// A bend below 20 degrees is passed by the spacing, 20 to below 60 degrees carries a stroke on
// its bisector, 60 and more only the corner point.
TEST(StemStitch, CornersByTurn) {
    struct Case {
        double turn;
        size_t count;
        std::vector<CPoint> atCorner; // what the corner record writes, when it has one
    } const cases[] = {
        {10, 10, {}},         {30, 12, {{103, -10}, {97, 10}}}, {59, 12, {}}, {60, 11, {{100, 0}}},
        {90, 11, {{100, 0}}},
    };
    for (const Case& c : cases) {
        const double a = c.turn * std::numbers::pi / 180;
        const CPolylineBufI line =
            Polyline({{0, 0},
                      {100, 0},
                      {int(std::lround(100 + 100 * std::cos(a))), int(std::lround(100 * std::sin(a)))}});
        const std::vector<CPoint> out = Sew(line, 0, 2, Stem(0, 20, 70, 90, 1));
        EXPECT_EQ(out.size(), c.count) << c.turn;
        // Records at 0, 50 and the corner: the corner's points follow (0,0) and two strokes.
        if (!c.atCorner.empty() && out.size() >= 5 + c.atCorner.size()) {
            EXPECT_EQ(std::vector<CPoint>(out.begin() + 5, out.begin() + 5 + long(c.atCorner.size())),
                      c.atCorner)
                << c.turn;
        }
    }
}

TEST(StemStitch, ExitInsideAnOpenLine) {
    // The exit vertex has no record of its own: the record before it takes the mark.
    const std::vector<CPoint> expected{{0, 0},    {0, -10},   {0, 10},   {50, -10},  {50, 10},  {100, 0},
                                       {150, 0},  {200, 0},   {200, 0},  {200, 0},   {200, 10}, {200, -10},
                                       {150, 10}, {150, -10}, {100, 10}, {100, -10}, {50, 10},  {50, -10}};
    EXPECT_EQ(Sew(Polyline({{0, 0}, {100, 0}, {200, 0}}), 0, 1, Stem(0, 20, 50, 90, 1)), expected);
}

TEST(StemStitch, ClosedRingStartingAndEndingAtOneVertex) {
    const CPolylineBufI ring = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const std::vector<CPoint> expected{
        {0, 0}, // the running pass is the start point alone
        {0, -10},  {0, 10},  {50, -10}, {50, 10},  {100, 0}, {110, 50}, {90, 50}, {100, 100},
        {50, 110}, {50, 90}, {0, 100},  {-10, 50}, {10, 50}, {0, 0},    {10, 0}, // the closing half stroke
        {0, -10},  {0, 10}, // the start record's stroke again
    };
    EXPECT_EQ(Sew(ring, 0, 0, Stem(0, 20, 50, 90, 0)), expected);
}

TEST(StemStitch, RepeatedPointsAreDropped) {
    EXPECT_EQ(Sew(Polyline({{0, 0}, {0, 0}, {100, 0}, {100, 0}}), 0, 3, Stem(0, 20, 25, 90, 1)),
              Sew(Polyline({{0, 0}, {100, 0}}), 0, 1, Stem(0, 20, 25, 90, 1)));
}

// A space of 0 or less strokes only the ends of each stretch instead of stalling.
TEST(StemStitch, NoSpaceStrokesOnlyTheEnds) {
    const std::vector<CPoint> expected{{0, 0}, {0, -10}, {0, 10}, {100, -10}, {100, 10}, {100, 0}};
    for (int space : {0, -5})
        EXPECT_EQ(Sew(Polyline({{0, 0}, {100, 0}}), 0, 1, Stem(0, 20, space, 90, 1)), expected) << space;
}

// Far from the origin a step of one unit is lost in single precision: the walk goes on to the
// vertex instead of standing still.
TEST(StemStitch, FarFromTheOriginTheWalkEnds) {
    const std::vector<CPoint> out =
        Sew(Polyline({{40000000, 0}, {40000100, 0}}), 0, 1, Stem(0, 20, 1, 90, 1));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), CPoint(40000100, 0));
}

TEST(StemStitch, DegenerateOutlinesAreCopied) {
    EXPECT_EQ(Sew(Polyline({{5, 5}}), 0, 0, Stem(0, 20, 25, 90, 1)), (std::vector<CPoint>{{5, 5}}));
    EXPECT_EQ(Sew(Polyline({{5, 5}, {5, 5}}), 0, 1, Stem(0, 20, 25, 90, 0)),
              (std::vector<CPoint>{{5, 5}, {5, 5}}));
}

} // namespace
