/*
 * Feeds hand-made direction codes to the functions that turn pixel chains into polylines, and
 * checks the vertices. Codes 1, 3, 5 and 7 step right, up, left and down, with y growing
 * downwards, and points come out in eighths of a pixel. A border chain ends with 255 and is read
 * through a cursor that moves on to the next chain; a skeleton chain comes with a count instead.
 * The context's failure count tells a failed chain from one that is merely too short.
 */
#include "tracer/engine/image/ChainTracer.h"
#include "tracer/engine/model/Geocore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Each pair is a code and its number of repeats: {{1, 2}, {7, 1}} with the terminator gives 1, 1,
// 7, 255.
std::vector<uint8_t> Repeat(std::initializer_list<std::pair<uint8_t, int>> runs, bool terminate) {
    std::vector<uint8_t> codes;
    for (auto [code, n] : runs)
        codes.insert(codes.end(), size_t(n), code);
    if (terminate)
        codes.push_back(255);
    return codes;
}

// The border of a w x h block with its upper left pixel at (x0, y0), as the region tracer walks
// it: down, right, up, left.
std::vector<uint8_t> RectangleBorder(int w, int h) {
    // This makes 2 * (w - 1) + 2 * (h - 1) codes: 22 for a 5 x 8 block and 24 for 6 x 8, on either
    // side of the limit tested below.
    return Repeat({{7, h - 1}, {1, w - 1}, {3, h - 1}, {5, w - 1}}, true);
}

bool Contains(const std::vector<CPoint>& points, CPoint p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}

} // namespace

TEST(Vectoriser, ChainShorterThanItsMinimumGivesNoneAndPassesIts255) {
    CChvec context;
    const std::vector<uint8_t> codes = {7, 1, 3, 5, 255, 7, 7, 255};
    const uint8_t* cursor = codes.data();
    EXPECT_TRUE(CGeocore::NextContourPolyline(context, 0, 4, 4, cursor).empty());
    // The cursor steps over the 255 even when the chain gives no points, so a caller can go
    // straight on to the next one: 4 codes and the mark make 5, then 2 codes and the mark make 8.
    EXPECT_EQ(cursor, codes.data() + 5);
    EXPECT_TRUE(CGeocore::NextContourPolyline(context, 1, 4, 4, cursor).empty());
    EXPECT_EQ(cursor, codes.data() + 8);
    EXPECT_EQ(context.m_nFailed, 0);
}

// Up to 23 codes a border is its pixel-crack outline: every point on a crack of the block and
// every corner of the block among them. From 24 codes on the smoothed line cuts the corners.
TEST(Vectoriser, ShortBordersGiveTheirCrackCornersLongerOnesTheSmoothedLine) {
    struct Case {
        int w, h;
        bool corners;
    };
    for (const Case c : {Case{5, 8, true}, Case{4, 6, true}, Case{6, 8, false}, Case{12, 12, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        CChvec context;
        const std::vector<uint8_t> codes = RectangleBorder(c.w, c.h);
        const uint8_t* cursor = codes.data();
        const int x0 = 10, y0 = 20, x1 = x0 + c.w - 1, y1 = y0 + c.h - 1;
        const std::vector<CPoint> points = CGeocore::NextContourPolyline(context, 0, x0, y0, cursor);
        ASSERT_GE(points.size(), 3u);
        // Corners lie 4 units outside the centres of the corner pixels. For the 5 x 8 block x runs
        // from 8 * 10 - 4 = 76 to 8 * 14 + 4 = 116.
        const CPoint corners[4] = {{8 * x0 - 4, 8 * y0 - 4}, {8 * x0 - 4, 8 * y1 + 4}, {8 * x1 + 4, 8 * y1 + 4},
                                   {8 * x1 + 4, 8 * y0 - 4}};
        if (c.corners) {
            for (CPoint p : points) {
                const bool onCrack = p.x == 8 * x0 - 4 || p.x == 8 * x1 + 4 || p.y == 8 * y0 - 4 || p.y == 8 * y1 + 4;
                EXPECT_TRUE(onCrack) << p.x << ", " << p.y;
            }
            for (CPoint corner : corners)
                EXPECT_TRUE(Contains(points, corner)) << corner.x << ", " << corner.y;
        } else {
            for (CPoint corner : corners)
                EXPECT_FALSE(Contains(points, corner)) << corner.x << ", " << corner.y;
            // Smoothing may cut inwards but must not leave the block's outline.
            for (CPoint p : points) {
                EXPECT_GE(p.x, 8 * x0 - 4);
                EXPECT_LE(p.x, 8 * x1 + 4);
                EXPECT_GE(p.y, 8 * y0 - 4);
                EXPECT_LE(p.y, 8 * y1 + 4);
            }
        }
    }
}

TEST(Vectoriser, StraightRunsGiveAVertexEvery46SkeletonAnd50BorderSamples) {
    {
        CChvec context;
        const std::vector<uint8_t> codes = Repeat({{1, 400}}, false);
        const std::vector<CPoint> points = CGeocore::SkeletonPolyline(codes.data(), context, int(codes.size()), 0, 0);
        ASSERT_GE(points.size(), 4u);
        // The last point is the end of the chain and may come before a full gap of 368 units, so
        // the loop stops short of it.
        for (size_t i = 1; i + 1 < points.size(); ++i)
            EXPECT_EQ(points[i].x - points[i - 1].x, 46 * 8) << i;
    }
    {
        CChvec context;
        const std::vector<uint8_t> codes = RectangleBorder(400, 3);
        const uint8_t* cursor = codes.data();
        const std::vector<CPoint> points = CGeocore::NextContourPolyline(context, 0, 0, 0, cursor);
        int spaced = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            // Only gaps along the long sides count, and only those ending well away from the
            // corners. The two sides are walked in opposite directions, hence the absolute values.
            if (points[i].y != points[i - 1].y || std::abs(points[i].x - points[i - 1].x) < 100 ||
                points[i].x < 200 || points[i].x > 8 * 390)
                continue;
            // The first vertex after a corner comes sooner: the turn fills the window.
            EXPECT_LE(std::abs(points[i].x - points[i - 1].x), 50 * 8) << i;
            spaced += std::abs(points[i].x - points[i - 1].x) == 50 * 8;
        }
        // Between x = 200 and x = 3120 a side has room for about seven gaps of 400 units, so ten
        // take both sides.
        EXPECT_GE(spaced, 10);
    }
}

TEST(Vectoriser, SkeletonLineStartsOnNoVertexAndEndsOnItsLastPixel) {
    CChvec context;
    const std::vector<uint8_t> codes = Repeat({{1, 60}, {7, 60}}, false);
    const std::vector<CPoint> points = CGeocore::SkeletonPolyline(codes.data(), context, int(codes.size()), 5, 5);
    ASSERT_GE(points.size(), 2u);
    EXPECT_NE(points.front(), CPoint(40, 40));
    EXPECT_EQ(points.back(), CPoint(8 * 65, 8 * 65));
    // The turn lies near the corner pixel (65, 5), within the chord's reach.
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](CPoint p) {
        return std::abs(p.x - 8 * 65) <= 24 && std::abs(p.y - 8 * 5) <= 24;
    }));

    // Ten codes are too few for a vertex on the way, which leaves just the last pixel, 5 + 10 =
    // 15.
    const std::vector<uint8_t> shortLine = Repeat({{1, 10}}, false);
    const std::vector<CPoint> one = CGeocore::SkeletonPolyline(shortLine.data(), context, 10, 5, 5);
    EXPECT_EQ(one, std::vector<CPoint>{CPoint(8 * 15, 40)});
}

TEST(Vectoriser, SkeletonOfMoreThan2015PointsFails) {
    // Every turn is 8 codes, alternately right and down, so the chain keeps bending: 300 turns
    // make 2400 codes and 6000 make 48000.
    auto zigzag = [](int turns) {
        std::vector<uint8_t> codes;
        for (int i = 0; i < turns; ++i)
            codes.insert(codes.end(), 8, uint8_t(i % 2 ? 7 : 1));
        return codes;
    };
    CChvec context;
    std::vector<uint8_t> codes = zigzag(300);
    std::vector<CPoint> points = CGeocore::SkeletonPolyline(codes.data(), context, int(codes.size()), 0, 0);
    ASSERT_FALSE(points.empty());
    EXPECT_LE(points.size(), 2016u);
    EXPECT_EQ(context.m_nFailed, 0);

    codes = zigzag(6000);
    points = CGeocore::SkeletonPolyline(codes.data(), context, int(codes.size()), 0, 0);
    // Too many points give an empty line, not a shortened one, and the context records the
    // failure.
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(context.m_nFailed, 1);
}
