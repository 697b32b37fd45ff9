#include "makerlibs/hatchtone/Hatchtone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// 24-bit bottom-up padded rows of a w x h picture whose top-down pixel (x, y) is colour(x, y).
std::vector<BYTE> Rows(int w, int h, const std::function<RGBQUAD(int, int)>& colour) {
    const int stride = ((3 * w + 3) / 4) * 4;
    std::vector<BYTE> rows(size_t(stride) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const RGBQUAD c = colour(x, y);
            BYTE* p = rows.data() + size_t(h - 1 - y) * size_t(stride) + 3 * size_t(x);
            p[0] = c.rgbBlue, p[1] = c.rgbGreen, p[2] = c.rgbRed;
        }
    return rows;
}

RGBQUAD Grey(int g) {
    return RGBQUAD{BYTE(g), BYTE(g), BYTE(g), 0};
}

double SegmentAngle(CFLPoint a, CFLPoint b) {
    // Counter-clockwise as seen on the page: y runs down.
    double degrees = std::atan2(-(b.y - a.y), b.x - a.x) * 180.0 / std::numbers::pi;
    return std::fmod(degrees + 360.0, 180.0);
}

double AngleGap(double a, double b) {
    const double d = std::fabs(std::fmod(a - b + 360.0, 180.0));
    return std::min(d, 180.0 - d);
}

} // namespace

TEST(Hatchtone, AFlatGreyLightsItsShareOfTheLines) {
    for (int g : {0, 64, 128, 192, 255}) {
        const std::vector<BYTE> rows = Rows(60, 40, [g](int, int) { return Grey(g); });
        CHatchtone engine;
        engine.SetBmpImg(rows.data(), nullptr, 60, 40, 0);
        engine.SetParam(2.0, 4.0, 0, 40, 60, nullptr);
        engine.MakeMonoStitch();
        const RotateLines* lines = engine.GetRLines();
        ASSERT_EQ(lines->count, 1) << "grey " << g;
        const int total = engine.GetLineCount(0);
        ASSERT_GT(total, 100);
        const double share = double(lines->groups[0].polylineCount) / total;
        EXPECT_NEAR(share, (255 - g) / 255.0, 0.05) << "grey " << g;
    }
}

TEST(Hatchtone, PointsStayInsideTheMaskAndTheAreaAndFollowTheAngleWithPointsAtTheLength) {
    const std::vector<BYTE> rows = Rows(90, 60, [](int, int) { return Grey(0); });
    // The mask's left half is out.
    const std::vector<BYTE> mask = Rows(20, 20, [](int x, int) { return Grey(x < 10 ? 0 : 255); });
    for (int angle : {0, 30, 90, 135}) {
        CHatchtone engine;
        engine.SetBmpImg(rows.data(), mask.data(), 90, 60, 0, 20, 20);
        engine.SetParam(2.5, 3.0, angle, 20, 30, nullptr);
        engine.MakeMonoStitch();
        const RotateLines* lines = engine.GetRLines();
        ASSERT_EQ(lines->count, 1);
        const RotateLineGroup& group = lines->groups[0];
        ASSERT_GT(group.polylineCount, 10) << "angle " << angle;
        for (int j = 0; j < group.polylineCount; ++j) {
            const CFLPointArray& line = group.polylines[j];
            ASSERT_GE(line.GetSize(), 2);
            for (int i = 0; i < line.GetSize(); ++i) {
                const CFLPoint p = line.GetAt(i);
                EXPECT_GE(p.x, 150.0f - 2.0f) << "angle " << angle;
                EXPECT_LT(p.x, 300.0f);
                EXPECT_GE(p.y, 0.0f);
                EXPECT_LT(p.y, 200.0f);
                if (i > 0) {
                    const CFLPoint q = line.GetAt(i - 1);
                    EXPECT_LT(AngleGap(SegmentAngle(q, p), angle), 1.0) << "angle " << angle;
                    EXPECT_LE(q.Distance(p), 25.0f + 0.01f);
                }
            }
        }
    }
}

TEST(Hatchtone, FourColoursGiveTheirGroupsInSlotOrderAtTheirAnglesAndTheSameResultTwice) {
    const RGBQUAD colours[4] = {{198, 160, 0, 0}, {127, 2, 240, 0}, {0, 255, 255, 0}, {0, 0, 0, 0}};
    // Four bands, one in each colour.
    const std::vector<BYTE> rows = Rows(80, 40, [&](int x, int) { return colours[x / 20]; });
    CHatchtone engine;
    auto run = [&] {
        engine.SetBmpImg(rows.data(), nullptr, 80, 40, 1);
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
    const std::vector<float> first = run();
    const RotateLines* lines = engine.GetRLines();
    ASSERT_EQ(lines->count, 4);
    for (int k = 0; k < 4; ++k) {
        const RotateLineGroup& group = lines->groups[k];
        EXPECT_EQ(group.usePosition, k + 1);
        ASSERT_GT(group.polylineCount, 3) << "colour " << k;
        const double angle = 20.0 + 45.0 * (k - 1);
        for (int j = 0; j < group.polylineCount; ++j) {
            const CFLPointArray& line = group.polylines[j];
            for (int i = 1; i < line.GetSize(); ++i) {
                EXPECT_LT(AngleGap(SegmentAngle(line.GetAt(i - 1), line.GetAt(i)), angle), 1.0) << "colour " << k;
                // Each colour lies in its own band (a spacing of slack on either side).
                const float x = line.GetAt(i).x;
                EXPECT_GT(x, 100.0f * k - 6.0f) << "colour " << k;
                EXPECT_LT(x, 100.0f * (k + 1) + 6.0f) << "colour " << k;
            }
        }
    }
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
    engine.SetParam(2.0, 4.0, 0, 0, 20, colours);
    engine.MakeColorStitch(0);
    EXPECT_EQ(engine.GetRLines()->count, 0);
}
