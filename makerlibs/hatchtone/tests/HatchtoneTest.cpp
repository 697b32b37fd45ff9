/*
 * Feeds the hatch engine synthetic pictures and measures the polylines it returns: how much thread
 * a tone gets, at which angle, within which bounds and with how many feeds. Pictures come from a
 * colour function turned into byte rows; each test passes them in, sets the parameters, computes,
 * and only then reads the groups. The result stays the engine's own and is rebuilt by the next
 * computation, so whatever must outlive it is copied out first. Parameters are in millimetres but
 * results in tenths, so a length of 2.5 is checked as 25.
 */
#include "makerlibs/hatchtone/Hatchtone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// 24-bit bottom-up padded rows of a w x h picture whose top-down pixel (x, y) is colour(x, y).
std::vector<BYTE> Rows(int w, int h, const std::function<RGBQUAD(int, int)>& colour) {
    // Must match the stride the engine assumes when it copies the rows, or each row would start at
    // a shifted byte. A width of 10 takes 30 bytes and is padded to 32.
    const int stride = ((3 * w + 3) / 4) * 4;
    std::vector<BYTE> rows(size_t(stride) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const RGBQUAD c = colour(x, y);
            // The flip from top-down to bottom-up: with h = 40, the top line y = 0 lands in stored
            // row 39.
            BYTE* p = rows.data() + size_t(h - 1 - y) * size_t(stride) + 3 * size_t(x);
            p[0] = c.rgbBlue, p[1] = c.rgbGreen, p[2] = c.rgbRed;
        }
    return rows;
}

RGBQUAD Grey(int g) {
    return RGBQUAD{BYTE(g), BYTE(g), BYTE(g), 0};
}

// The direction is folded into 0 to 180 degrees, because neighbouring lines may be sewn in
// opposite directions and must still count as the same hatch angle.
double SegmentAngle(CFLPoint a, CFLPoint b) {
    // Counter-clockwise as seen on the page: y runs down.
    double degrees = std::atan2(-(b.y - a.y), b.x - a.x) * 180.0 / std::numbers::pi;
    return std::fmod(degrees + 360.0, 180.0);
}

double AngleGap(double a, double b) {
    // Angles repeat every 180 degrees, so -45 and 135 give 0. The next line takes the shorter way
    // round: 179 against 1 gives 178 here, then 2.
    const double d = std::fabs(std::fmod(a - b + 360.0, 180.0));
    return std::min(d, 180.0 - d);
}

// The share of a group's thread that runs at the angle (within a degree).
double AlongShare(const RotateLineGroup& group, double angle) {
    double along = 0, all = 0;
    for (int j = 0; j < group.polylineCount; ++j) {
        const CFLPointArray& line = group.polylines[j];
        for (int i = 1; i < line.GetSize(); ++i) {
            const double length = line.GetAt(i - 1).Distance(line.GetAt(i));
            all += length;
            if (AngleGap(SegmentAngle(line.GetAt(i - 1), line.GetAt(i)), angle) < 1.0)
                along += length;
        }
    }
    // A group without thread yields 0, so a test that expects a minimum share fails on it instead
    // of dividing by zero.
    return all > 0 ? along / all : 0.0;
}

} // namespace

// Eight thresholds light a flat grey in steps of an eighth of the lines, so these greys are picked
// to lie close to a step. Grey 64 has darkness 191 / 255 = 0.749, which exceeds six of the eight
// thresholds (up to 0.6875, not 0.8125): a share of 0.75.
TEST(Hatchtone, AFlatGreyLightsItsShareOfTheLines) {
    for (int g : {0, 64, 128, 192, 255}) {
        const std::vector<BYTE> rows = Rows(60, 40, [g](int, int) { return Grey(g); });
        CHatchtone engine;
        engine.SetBmpImg(rows.data(), nullptr, 60, 40, 0);
        // The height comes before the width: this is 60 mm wide and 40 mm high. At 4 lines per mm
        // the spacing is 2.5 cells, so 400 cells hold 160 lines.
        engine.SetParam(2.0, 4.0, 0, 40, 60, nullptr);
        engine.MakeMonoStitch();
        const RotateLines* lines = engine.GetRLines();
        ASSERT_EQ(lines->count, 1) << "grey " << g;
        const int total = engine.GetLineCount(0);
        ASSERT_GT(total, 100);
        // Lines at angle 0 cross the 600 cells of the area.
        const double share = engine.GetLitLength(0) / (total * 600.0);
        EXPECT_NEAR(share, (255 - g) / 255.0, 0.05) << "grey " << g;
        double sewn = 0;
        for (int j = 0; j < lines->groups[0].polylineCount; ++j) {
            const CFLPointArray& line = lines->groups[0].polylines[j];
            for (int i = 1; i < line.GetSize(); ++i)
                sewn += line.GetAt(i - 1).Distance(line.GetAt(i));
        }
        // The added 1.0 keeps a tolerance for white, where the lit length is 0.
        EXPECT_NEAR(sewn, engine.GetLitLength(0), 0.1 * engine.GetLitLength(0) + 1.0) << "grey " << g;
    }
}

TEST(Hatchtone, PointsStayInsideTheMaskAndTheAreaAndFollowTheAngleWithPointsAtTheLength) {
    const std::vector<BYTE> rows = Rows(90, 60, [](int, int) { return Grey(0); });
    // The mask's left half is out.
    const std::vector<BYTE> mask = Rows(20, 20, [](int x, int) { return Grey(x < 10 ? 0 : 255); });
    for (int angle : {0, 30, 90, 135}) {
        CHatchtone engine;
        // The mask's own size has to be given: left at 0, the engine would read it as 90 x 60
        // rows, far past the end of this 20 x 20 buffer.
        engine.SetBmpImg(rows.data(), mask.data(), 90, 60, 0, 20, 20);
        engine.SetParam(2.5, 3.0, angle, 20, 30, nullptr);
        engine.MakeMonoStitch();
        const RotateLines* lines = engine.GetRLines();
        ASSERT_EQ(lines->count, 1);
        const RotateLineGroup& group = lines->groups[0];
        ASSERT_GE(group.polylineCount, 1) << "angle " << angle;
        for (int j = 0; j < group.polylineCount; ++j) {
            const CFLPointArray& line = group.polylines[j];
            ASSERT_GE(line.GetSize(), 2);
            for (int i = 0; i < line.GetSize(); ++i) {
                const CFLPoint p = line.GetAt(i);
                // Ten of the mask's 20 columns are out, stretched over 300 units: the edge falls
                // at 150, with two units of slack for the scaling.
                EXPECT_GE(p.x, 150.0f - 2.0f) << "angle " << angle;
                EXPECT_LT(p.x, 300.0f);
                EXPECT_GE(p.y, 0.0f);
                EXPECT_LT(p.y, 200.0f);
                // A line of 60 units is cut into 25, 25 and 10, the remainder coming last. Joining
                // runs are cut the same way, so the limit holds for them too; 0.01 covers float
                // rounding.
                if (i > 0)
                    EXPECT_LE(line.GetAt(i - 1).Distance(p), 25.0f + 0.01f) << "no stitch longer than the length";
            }
        }
        // The hatch follows the angle; the rest is the short runs from one line to the next.
        EXPECT_GT(AlongShare(group, angle), 0.85) << "angle " << angle;
    }
}

TEST(Hatchtone, FourColoursGiveTheirGroupsInSlotOrderAtTheirAnglesAndTheSameResultTwice) {
    // The initialisers run blue, green, red. The picture uses exactly these colours, so dithering
    // has no error to spread and each band stays in its own slot.
    const RGBQUAD colours[4] = {{198, 160, 0, 0}, {127, 2, 240, 0}, {0, 255, 255, 0}, {0, 0, 0, 0}};
    // Four bands, one in each colour.
    const std::vector<BYTE> rows = Rows(80, 40, [&](int x, int) { return colours[x / 20]; });
    CHatchtone engine;
    auto run = [&] {
        engine.SetBmpImg(rows.data(), nullptr, 80, 40, 1);
        // 80 pixels cover 40 mm, so a band of 20 pixels is 100 units wide.
        engine.SetParam(2.0, 4.0, 20, 20, 40, colours);
        engine.MakeColorStitch(0);
        std::vector<float> all;
        const RotateLines* lines = engine.GetRLines();
        for (int k = 0; k < lines->count; ++k)
            for (int j = 0; j < lines->groups[k].polylineCount; ++j)
                for (int i = 0; i < lines->groups[k].polylines[j].GetSize(); ++i) {
                    all.push_back(lines->groups[k].polylines[j].GetAt(i).x);
                    all.push_back(lines->groups[k].polylines[j].GetAt(i).y);
                }
        return all;
    };
    // Holds copied coordinates rather than pointers into the engine, since the second run clears
    // the groups they came from.
    const std::vector<float> first = run();
    const RotateLines* lines = engine.GetRLines();
    ASSERT_EQ(lines->count, 4);
    for (int k = 0; k < 4; ++k) {
        const RotateLineGroup& group = lines->groups[k];
        EXPECT_EQ(group.usePosition, k + 1);
        ASSERT_GE(group.polylineCount, 1) << "colour " << k;
        // The first slot gets -25 degrees, which the angle comparison treats as 155.
        const double angle = 20.0 + 45.0 * (k - 1);
        EXPECT_GT(AlongShare(group, angle), 0.85) << "colour " << k;
        for (int j = 0; j < group.polylineCount; ++j) {
            const CFLPointArray& line = group.polylines[j];
            for (int i = 1; i < line.GetSize(); ++i) {
                // Each colour lies in its own band (a spacing of slack on either side).
                const float x = line.GetAt(i).x;
                EXPECT_GT(x, 100.0f * k - 6.0f) << "colour " << k;
                EXPECT_LT(x, 100.0f * (k + 1) + 6.0f) << "colour " << k;
            }
        }
    }
    // Exact float equality is intended: a second run on the same engine must not depend on
    // anything left by the first.
    EXPECT_EQ(run(), first);
}

TEST(Hatchtone, NoPictureOrNoAreaGivesOneEmptyGroupInOneColourAndNothingInFour) {
    CHatchtone engine;
    engine.SetParam(2.0, 4.0, 0, 20, 20, nullptr);
    engine.MakeMonoStitch();
    ASSERT_EQ(engine.GetRLines()->count, 1);
    EXPECT_EQ(engine.GetRLines()->groups[0].polylineCount, 0);
    const std::vector<BYTE> rows = Rows(10, 10, [](int, int) { return Grey(0); });
    engine.SetBmpImg(rows.data(), nullptr, 10, 10, 1);
    const RGBQUAD colours[4] = {};
    // The picture is set and the colours are non-null, even if all black, so the zero height alone
    // makes the engine refuse.
    engine.SetParam(2.0, 4.0, 0, 0, 20, colours);
    engine.MakeColorStitch(0);
    EXPECT_EQ(engine.GetRLines()->count, 0);
}

namespace {

// A plasma made by a fixed formula: smooth waves of every hue.
RGBQUAD Plasma(int x, int y) {
    const double v = std::sin(x * 0.031) + std::sin(y * 0.023 + x * 0.011) + std::sin(std::hypot(x - 250.0, y - 200.0) * 0.045);
    // The sine keeps each channel within 0 to 255, so the cast to a byte cannot wrap. The phases
    // lie about a third of a turn apart, which varies the hue.
    const auto channel = [&](double phase) { return BYTE(std::lround(127.5 + 127.5 * std::sin(v * 1.7 + phase))); };
    return RGBQUAD{channel(4.2), channel(2.1), channel(0.0), 0};
}

struct Sewn {
    int feeds = 0;       // feeds over 1 mm between the polylines: each a trim
    double length = 0.0; // in output units: the polylines and the feeds sewn as stitches
};

Sewn SewnOf(const RotateLineGroup& group) {
    Sewn sewn;
    for (int j = 0; j < group.polylineCount; ++j) {
        const CFLPointArray& line = group.polylines[j];
        for (int i = 1; i < line.GetSize(); ++i)
            sewn.length += line.GetAt(i - 1).Distance(line.GetAt(i));
        if (j > 0) {
            const CFLPointArray& before = group.polylines[j - 1];
            // The polylines are in sewing order, so the feed runs from the last point of one to
            // the first point of the next. Exactly 10 units still counts as a stitch.
            const float feed = before.GetAt(before.GetSize() - 1).Distance(line.GetAt(0));
            if (feed > 10.0f)
                ++sewn.feeds;
            else
                sewn.length += feed;
        }
    }
    return sewn;
}

} // namespace

TEST(Hatchtone, APlasmaIsSewnInAFewHundredFeedsWithItsTonesKept) {
    const std::vector<BYTE> rows = Rows(500, 400, Plasma);
    const RGBQUAD colours[4] = {{200, 160, 0, 0}, {120, 0, 230, 0}, {0, 220, 250, 0}, {0, 0, 0, 0}};
    for (const bool four : {true, false}) {
        CHatchtone engine;
        engine.SetBmpImg(rows.data(), nullptr, 500, 400, four ? 1 : 0);
        engine.SetParam(2.0, 4.5, 0, 78, 97, four ? colours : nullptr);
        four ? engine.MakeColorStitch(0) : engine.MakeMonoStitch();
        const RotateLines* lines = engine.GetRLines();
        int feeds = 0;
        for (int g = 0; g < lines->count; ++g) {
            const Sewn sewn = SewnOf(lines->groups[g]);
            feeds += sewn.feeds;
            // The tone: the thread along the hatch keeps the lit stretches' length; the runs that
            // join the lines come on top, a small share of it.
            const double along = AlongShare(lines->groups[g], four ? 45.0 * g - 45.0 : 0.0);
            double polylines = 0;
            for (int j = 0; j < lines->groups[g].polylineCount; ++j)
                for (int i = 1; i < lines->groups[g].polylines[j].GetSize(); ++i)
                    polylines += lines->groups[g].polylines[j].GetAt(i - 1).Distance(lines->groups[g].polylines[j].GetAt(i));
            // Multiplying by the share leaves out most of the joining thread, so this compares
            // hatch thread with the lit length the picture asks for.
            EXPECT_NEAR(along * polylines, engine.GetLitLength(g), 0.1 * engine.GetLitLength(g)) << "group " << g;
            EXPECT_GT(along, 0.8) << "group " << g;
        }
        // The limit covers the feeds of all groups together, not each colour separately.
        EXPECT_LE(feeds, 400) << (four ? "four colours" : "one colour");
    }
}
