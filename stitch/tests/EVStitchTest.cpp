#include "stitch/lines/EVStitch.h"

#include "LineGenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

EV_Attr EV(int form, int interval, int stroke, int pitch, int runTime, int strokeTime, int arrange) {
    EV_Attr attr;
    attr.nForm = form;
    attr.nInterval = interval;
    attr.nStroke = stroke;
    attr.nPitch = pitch;
    attr.nRunTime = runTime;
    attr.nStrokeTime = strokeTime;
    attr.nArrange = arrange;
    return attr;
}

std::vector<CPoint> Sew(const CPolylineBufI& line, int start, int end, EV_Attr attr) {
    CEVStitch ev;
    CPolylineBufI out;
    ev.MakeEVStitchPolyline(line, start, end, attr, &out);
    return Points(out);
}

const CPolylineBufI straight = Polyline({{0, 0}, {100, 0}});

TEST(EVStitch, EFormOnAStraightLine) {
    // A straight line has no turning sense: arrange 0 puts the apexes on the side of -y.
    std::vector<CPoint> below{{0, 0}, {0, -10}, {0, 0}};
    std::vector<CPoint> above{{0, 0}, {0, 10}, {0, 0}};
    for (int x = 25; x <= 100; x += 25) {
        below.insert(below.end(), {{x, 0}, {x, -10}, {x, 0}});
        above.insert(above.end(), {{x, 0}, {x, 10}, {x, 0}});
    }
    EXPECT_EQ(Sew(straight, 0, 1, EV(0, 25, 10, 30, 1, 1, 0)), below);
    EXPECT_EQ(Sew(straight, 0, 1, EV(0, 25, 10, 30, 1, 1, 1)), above);
}

TEST(EVStitch, RunAndStrokeRepeats) {
    // Run time 2 sews as 3: every running step three times.
    const std::vector<CPoint> three = Sew(straight, 0, 1, EV(0, 25, 10, 30, 3, 1, 0));
    EXPECT_EQ(Sew(straight, 0, 1, EV(0, 25, 10, 30, 2, 1, 0)), three);
    EXPECT_EQ(std::vector<CPoint>(three.begin() + 3, three.begin() + 8),
              (std::vector<CPoint>{{25, 0}, {0, 0}, {25, 0}, {25, -10}, {25, 0}}));
    // Stroke time 3: each prong out and back three times.
    const std::vector<CPoint> prongs = Sew(straight, 0, 1, EV(0, 25, 10, 30, 1, 3, 0));
    EXPECT_EQ(std::vector<CPoint>(prongs.begin(), prongs.begin() + 7),
              (std::vector<CPoint>{{0, 0}, {0, -10}, {0, 0}, {0, -10}, {0, 0}, {0, -10}, {0, 0}}));
}

TEST(EVStitch, VFormOnAStraightLine) {
    // Each V's legs meet the line 10 before and after its base, an end V's outer leg at its base.
    const std::vector<CPoint> expected{{0, 0},  {0, -20}, {10, 0}, {25, 0},    {40, 0}, {50, -20},
                                       {60, 0}, {75, 0},  {90, 0}, {100, -20}, {100, 0}};
    EXPECT_EQ(Sew(straight, 0, 1, EV(1, 50, 20, 20, 1, 1, 0)), expected);
}

// A corner of 30 degrees or more carries its stroke on the bisector; a smaller bend none.
TEST(EVStitch, CornerStrokes) {
    struct Case {
        double turn;
        bool stroke;
    } const cases[] = {{20, false}, {29, false}, {31, true}, {90, true}};
    for (const Case& c : cases) {
        const double a = c.turn * std::numbers::pi / 180;
        const CPoint far(int(std::lround(100 + 100 * std::cos(a))), int(std::lround(100 * std::sin(a))));
        const std::vector<CPoint> out =
            Sew(Polyline({{0, 0}, {100, 0}, far}), 0, 2, EV(0, 70, 10, 200, 1, 1, 0));
        // The corner's apex lies on the bisector, 10 from the corner, inside the turn (the line
        // turns counterclockwise, and arrange 0 puts the strokes on its left).
        const double half = (180 - c.turn) / 2 * std::numbers::pi / 180;
        const CPoint apex(int(std::lround(100 - 10 * std::cos(half))), int(std::lround(10 * std::sin(half))));
        const bool found = std::find(out.begin(), out.end(), apex) != out.end();
        EXPECT_EQ(found, c.stroke) << c.turn;
    }
}

// In a narrow U, strokes into the U would cross its other arm: they are left out, their bases
// stay. Strokes standing outside are all kept.
TEST(EVStitch, StrokesCrossingTheOutlineAreDropped) {
    const CPolylineBufI u = Polyline({{0, 0}, {100, 0}, {100, 8}, {0, 8}});
    const auto inside = [](const CPoint& p) { return p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 8; };
    const std::vector<CPoint> in = Sew(u, 0, 3, EV(0, 25, 10, 30, 1, 1, 0));
    EXPECT_TRUE(std::all_of(in.begin(), in.end(), inside));
    const std::vector<CPoint> out = Sew(u, 0, 3, EV(0, 25, 10, 30, 1, 1, 1));
    EXPECT_GT(std::count_if(out.begin(), out.end(), [&](const CPoint& p) { return !inside(p); }), 8);
}

// A ring has no stroke at its closing point; the first point's stroke is sewn twice when the ring
// begins and ends there.
TEST(EVStitch, ClosedRing) {
    const CPolylineBufI ring = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const std::vector<CPoint> out = Sew(ring, 0, 0, EV(0, 50, 10, 60, 1, 1, 0));
    ASSERT_GE(out.size(), 4u);
    // The first point is a corner: its apex on the bisector, inside this counterclockwise ring.
    const CPoint apex(7, 7);
    EXPECT_EQ(std::count(out.begin(), out.end(), apex), 2);
    EXPECT_EQ(out.back(), CPoint(0, 0));
}

TEST(EVStitch, DegenerateOutlinesAreCopied) {
    EXPECT_EQ(Sew(Polyline({{3, 4}}), 0, 0, EV(0, 25, 10, 30, 1, 1, 0)), (std::vector<CPoint>{{3, 4}}));
    EXPECT_EQ(Sew(Polyline({{3, 4}, {3, 4}}), 0, 1, EV(1, 25, 10, 30, 1, 1, 0)),
              (std::vector<CPoint>{{3, 4}, {3, 4}}));
}

// An interval of 0 or less strokes only the corners and ends instead of stalling.
TEST(EVStitch, NoIntervalStrokesOnlyTheEnds) {
    EXPECT_EQ(Sew(straight, 0, 1, EV(0, 0, 10, 200, 1, 1, 0)),
              (std::vector<CPoint>{{0, 0}, {0, -10}, {0, 0}, {100, 0}, {100, -10}, {100, 0}}));
}

} // namespace
