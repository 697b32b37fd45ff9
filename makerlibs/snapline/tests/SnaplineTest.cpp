/*
 * Checks the edge snapper CSnakes on a synthetic picture whose edges are known exactly, so results
 * are measured by their distance to a circle or a square and not against stored pixels. Clicks are
 * snapped first, the snapped points then serve as the ends of a path, and the path is checked as
 * pixels and again as fitted curve sections. Fit settings stay in the snapper between calls, so
 * they are set before the Snake calls that depend on them. The last two tests build their own
 * snappers, for a picture without shapes and for refused input.
 */
#include "makerlibs/snapline/Snapline.h"

#include "makerlibs/segmentor/BezierFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A light ground with a dark disc (centre (100, 100), radius 40) and a dark square (x 200 to
// 259, y 60 to 119), with grain of up to 12 grey levels either way.
constexpr int kW = 320, kH = 200;
constexpr double kDiscX = 100, kDiscY = 100, kDiscR = 40;
// In continuous coordinates the square spans 200 to 260 and 60 to 120, because pixel 259 ends at
// 260. SquareEdgeDistance measures against these outer bounds.
constexpr int kSqLeft = 200, kSqTop = 60, kSqSize = 60;

// The seed is fixed and advances once per pixel whether or not shapes are drawn, so each run gives
// the same bytes and both variants carry the same grain.
std::vector<unsigned char> Picture(bool withShapes) {
    std::vector<unsigned char> bytes(snapline::PictureByteCount(kW, kH));
    std::uint32_t seed = 12345;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top eight bits modulo 25 give 0 to 24, so the grain runs from -12 to 12.
            const int grain = static_cast<int>((seed >> 24) % 25) - 12;
            const bool inDisc = std::hypot(x + 0.5 - kDiscX, y + 0.5 - kDiscY) < kDiscR;
            const bool inSquare =
                x >= kSqLeft && x < kSqLeft + kSqSize && y >= kSqTop && y < kSqTop + kSqSize;
            // Dark pixels come out at 48 to 72 and light ones at 188 to 212, so a real edge is a
            // step of at least 116 while grain alone differs by at most 24.
            const int grey = std::clamp((withShapes && (inDisc || inSquare) ? 60 : 200) + grain, 0, 255);
            unsigned char* px = &bytes[(static_cast<std::size_t>(y) * kW + x) * 4];
            px[0] = px[1] = px[2] = static_cast<unsigned char>(grey);
            px[3] = 255;
        }
    return bytes;
}

double DiscEdgeDistance(double x, double y) {
    // Pixel centres: the edge of pixel (x, y) is measured from its middle.
    return std::abs(std::hypot(x + 0.5 - kDiscX, y + 0.5 - kDiscY) - kDiscR);
}

// Pixel (230, 60) has its centre at (230.5, 60.5), inside the square and 0.5 below its top side,
// so the result is 0.5.
double SquareEdgeDistance(double x, double y) {
    const double cx = x + 0.5, cy = y + 0.5;
    const double l = kSqLeft, t = kSqTop, r = kSqLeft + kSqSize, b = kSqTop + kSqSize;
    const bool inside = cx >= l && cx <= r && cy >= t && cy <= b;
    if (inside)
        return std::min({cx - l, r - cx, cy - t, b - cy});
    // Outside, each axis gives the overshoot past the nearer side, or 0 when the centre lies
    // between the two sides; beyond a corner both count and the distance is diagonal.
    const double dx = std::max({l - cx, 0.0, cx - r}), dy = std::max({t - cy, 0.0, cy - b});
    return std::hypot(dx, dy);
}

class SnaplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These bytes live only until SetUp returns, so the tests also depend on the snapper not
        // needing the caller's buffer after the load.
        const std::vector<unsigned char> bytes = Picture(true);
        ASSERT_EQ(snakes.LoadBmpData(bytes.data(), kW, kH, bytes.size()), 1);
    }
    CSnakes snakes;
};

TEST_F(SnaplineTest, ClicksNearAnEdgeLandOnIt) {
    // The offsets match the search radius of 5, so the edge is approached from both sides up to
    // the limit of the search.
    for (int off = -5; off <= 5; ++off) {
        for (double angle : {0.0, 0.7, 2.0, 3.5, 5.1}) {
            // Subtracting 0.5 turns a position into the index of the pixel centred there. With off
            // 5 and angle 0, x is 144.5 and rounds to 145, y is 99.5 and rounds to 100.
            const CPoint click(
                static_cast<int>(std::lround(kDiscX + (kDiscR + off) * std::cos(angle) - 0.5)),
                static_cast<int>(std::lround(kDiscY + (kDiscR + off) * std::sin(angle) - 0.5)));
            const CPoint q = snakes.GetNearStrongEdgePoint(click, 5);
            EXPECT_LE(DiscEdgeDistance(q.x, q.y), 1.0) << "disc click " << click.x << "," << click.y;
        }
        // The first click slides along the top side, while the other two cross the left and bottom
        // sides from outside to inside or back.
        for (const CPoint click :
             {CPoint(230 + off, kSqTop), CPoint(kSqLeft + off, 90), CPoint(230, kSqTop + kSqSize + off)}) {
            const CPoint q = snakes.GetNearStrongEdgePoint(click, 5);
            EXPECT_LE(SquareEdgeDistance(q.x, q.y), 1.0) << "square click " << click.x << "," << click.y;
        }
    }
}

// A click comes back unchanged when no edge is in range or when it lies off the picture. (100,
// 100) is the disc's middle, 40 pixels from its edge, and kW is one past the last column.
TEST_F(SnaplineTest, ClicksFarFromEdgesOrOutsideStayPut) {
    for (const CPoint p :
         {CPoint(20, 20), CPoint(100, 100), CPoint(-3, 50), CPoint(kW, 10), CPoint(5, kH + 7)})
        EXPECT_EQ(snakes.GetNearStrongEdgePoint(p, 5), p);
    // A radius far past the picture's corner reads only inside it, and finds the disc or square.
    const CPoint far = snakes.GetNearStrongEdgePoint(CPoint(0, 0), 100000);
    EXPECT_LE(std::min(DiscEdgeDistance(far.x, far.y), SquareEdgeDistance(far.x, far.y)), 1.0);
}

// The ends are rough positions that the test snaps before use; edgeDistance measures against the
// shape the path should follow.
struct SnakeCase {
    const char* name;
    CPoint start, end;
    double (*edgeDistance)(double, double);
};

TEST_F(SnaplineTest, SnakeFollowsTheEdgeAsPixelsAndAsFittedSections) {
    const auto onDisc = [](double a) {
        return CPoint(static_cast<int>(std::lround(kDiscX + kDiscR * std::cos(a) - 0.5)),
                      static_cast<int>(std::lround(kDiscY + kDiscR * std::sin(a) - 0.5)));
    };
    // Since y grows downwards, rising angles run clockwise on screen, and 3.0 to 1.8 goes the
    // other way. The last case must turn the corner at (259, 60) to get from the top side to the
    // right one.
    const std::vector<SnakeCase> cases = {
        {"quarter of the disc", onDisc(0.0), onDisc(1.5708), DiscEdgeDistance},
        {"disc, against the clock", onDisc(3.0), onDisc(1.8), DiscEdgeDistance},
        {"round the square's corner", CPoint(kSqLeft + 25, kSqTop),
         CPoint(kSqLeft + kSqSize - 1, kSqTop + 30), SquareEdgeDistance},
    };
    for (const SnakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CPoint start = snakes.GetNearStrongEdgePoint(c.start, 5);
        const CPoint end = snakes.GetNearStrongEdgePoint(c.end, 5);

        snakes.SetBezierFitParam(1.0, 0, 0.0, 0);
        CFPoints pixels;
        ASSERT_EQ(snakes.Snake(start, end, pixels, {}, CPoint(-9999999, -9999999)), 1);
        ASSERT_GT(pixels.GetSize(), 10);
        EXPECT_EQ(pixels[pixels.GetSize() - 1], CFPoint(float(end.x), float(end.y)));
        // Seeding the path with the start makes the first returned pixel prove that it touches the
        // start, and gives the curve check below the complete path.
        std::vector<segmentor::FitPoint> path{{double(start.x), double(start.y)}};
        for (INT_PTR i = 0; i < pixels.GetSize(); ++i) {
            const CFPoint p = pixels[i];
            // This reference points into path, so it may be used only before the push_back below,
            // which can move the elements.
            const segmentor::FitPoint& prev = path.back();
            EXPECT_LE(std::max(std::abs(p.x - prev.x), std::abs(p.y - prev.y)), 1.0)
                << "8-connected at " << i;
            EXPECT_LE(c.edgeDistance(p.x, p.y), 1.5) << "pixel " << i;
            path.push_back({p.x, p.y});
        }

        // The curve tool's call: triples fitted within the tolerance of that path.
        snakes.SetBezierFitParam(1.0, 1, 1.0, 30);
        CFPoints triples;
        ASSERT_EQ(snakes.Snake(start, end, triples, {}, CPoint(-9999999, -9999999)), 1);
        ASSERT_EQ(triples.GetSize() % 3, 0);
        EXPECT_LT(triples.GetSize(), pixels.GetSize());
        EXPECT_EQ(triples[triples.GetSize() - 1], CFPoint(float(end.x), float(end.y)));
        std::vector<segmentor::BezierSection> chain;
        segmentor::FitPoint at{double(start.x), double(start.y)};
        // A triple holds two control points and the section's end; its beginning is the previous
        // section's end, or the start for the first one.
        for (INT_PTR i = 0; i < triples.GetSize(); i += 3) {
            const segmentor::FitPoint p1{triples[i + 2].x, triples[i + 2].y};
            chain.push_back({at, {triples[i].x, triples[i].y}, {triples[i + 1].x, triples[i + 1].y}, p1});
            at = p1;
        }
        // The extra thousandth leaves room for rounding in the float coordinates.
        EXPECT_LE(segmentor::LargestDistanceToChain(path, chain), 1.0 + 1e-3);
    }
}

TEST_F(SnaplineTest, SnakeStaysInTheCorridorOfItsGuide) {
    // Along the bottom of the disc and back up: a guide far below the chord keeps the path on
    // the lower arc, which the chord's corridor would not reach.
    const CPoint start = snakes.GetNearStrongEdgePoint(CPoint(59, 100), 5);
    const CPoint end = snakes.GetNearStrongEdgePoint(CPoint(140, 100), 5);
    snakes.SetBezierFitParam(1.0, 0, 0.0, 10);
    // These points lie within two pixels of the lower arc, whose lowest part is 40 pixels below
    // the chord and so far outside a 10-pixel corridor around it.
    const CPoint guide[] = {CPoint(70, 128), CPoint(100, 140), CPoint(130, 128)};
    CFPoints path;
    ASSERT_EQ(snakes.Snake(start, end, path, guide, CPoint(-9999999, -9999999)), 1);
    for (INT_PTR i = 0; i < path.GetSize(); ++i) {
        // The upper arc rises to about y 60, so a lower bound of 95 rules out a path that took it.
        EXPECT_GE(path[i].y, 95.0f);
        EXPECT_LE(DiscEdgeDistance(path[i].x, path[i].y), 1.5);
    }
    // With no guide a 10-pixel corridor round the chord holds no edge: a straight path across.
    CFPoints straight;
    ASSERT_EQ(snakes.Snake(start, end, straight, {}, CPoint(-9999999, -9999999)), 1);
    for (INT_PTR i = 0; i < straight.GetSize(); ++i) {
        const double chordY =
            start.y + double(end.y - start.y) * (straight[i].x - start.x) / (end.x - start.x);
        // The chord is nearly level, so the vertical gap stands for the distance from it.
        EXPECT_LE(std::abs(straight[i].y - chordY), 11.5); // the band is rastered
    }
}

TEST(Snapline, PictureWithoutEdgesStillGivesAPath) {
    const std::vector<unsigned char> bytes = Picture(false);
    CSnakes snakes;
    ASSERT_EQ(snakes.LoadBmpData(bytes.data(), kW, kH, bytes.size()), 1);
    // Grain alone must not count as an edge, or the click would move.
    EXPECT_EQ(snakes.GetNearStrongEdgePoint(CPoint(50, 50), 5), CPoint(50, 50));
    snakes.SetBezierFitParam(1.0, 1, 1.0, 30);
    CFPoints result;
    ASSERT_EQ(snakes.Snake(CPoint(10, 10), CPoint(300, 150), result, {}, CPoint(-9999999, -9999999)), 1);
    EXPECT_EQ(result[result.GetSize() - 1], CFPoint(300, 150));
    CPoint c1, c2;
    // The control points lie at one and two thirds of the line, rounded to nearest: 50 / 3 is
    // 16.67 and becomes 17, where cutting off would give 16.
    snakes.GetInitLine(CPoint(0, 0), CPoint(100, 50), c1, c2);
    EXPECT_EQ(c1, CPoint(33, 17));
    EXPECT_EQ(c2, CPoint(67, 33));
}

TEST(Snapline, BadInputsGiveZeroWithoutReadingAnything) {
    const std::vector<unsigned char> bytes = Picture(true);
    const unsigned char one[4] = {1, 2, 3, 4};
    struct LoadCase {
        const char* name;
        const unsigned char* bits;
        int width, height;
        std::size_t size;
        int loaded;
    };
    // The full buffer is 320 * 200 * 4 = 256000 bytes, and the short case offers one less. The
    // huge case keeps within the side limit, but its 900,000,000 pixels exceed the 67,108,864 that
    // PictureByteCount accepts.
    const LoadCase loads[] = {
        {"no bits", nullptr, kW, kH, bytes.size(), 0},
        {"empty", bytes.data(), 0, 0, bytes.size(), 0},
        {"negative", bytes.data(), -kW, kH, bytes.size(), 0},
        {"short buffer", bytes.data(), kW, kH, bytes.size() - 1, 0},
        {"huge", bytes.data(), 30000, 30000, bytes.size(), 0},
        {"one pixel", one, 1, 1, sizeof one, 1},
    };
    for (const LoadCase& c : loads) {
        SCOPED_TRACE(c.name);
        CSnakes snakes;
        EXPECT_EQ(snakes.LoadBmpData(c.bits, c.width, c.height, c.size), c.loaded);
        EXPECT_EQ(snakes.IsLoaded(), c.loaded == 1);
        CFPoints result;
        // A leftover point shows that a refused Snake call also empties the result. The single
        // loaded pixel is refused too, as its start and end coincide.
        result.Add(CFPoint(1, 1));
        EXPECT_EQ(snakes.Snake(CPoint(0, 0), CPoint(0, 0), result, {}, CPoint()), 0);
        EXPECT_EQ(result.GetSize(), 0);
        EXPECT_EQ(snakes.GetNearStrongEdgePoint(CPoint(0, 0), 5), CPoint(0, 0));
    }

    CSnakes snakes;
    ASSERT_EQ(snakes.LoadBmpData(bytes.data(), kW, kH, bytes.size()), 1);
    CFPoints result;
    // Three ends lie outside the picture; the last equals the start, which leaves no path to find.
    for (const CPoint end : {CPoint(kW, 10), CPoint(10, -1), CPoint(-9999999, -9999999), CPoint(10, 10)})
        EXPECT_EQ(snakes.Snake(CPoint(10, 10), end, result, {}, CPoint()), 0);
    EXPECT_EQ(snakes.Snake(CPoint(-1, 10), CPoint(10, 10), result, {}, CPoint()), 0);
    // A guide flung far outside reads nothing outside the picture and still finds the path.
    const CPoint wild[] = {CPoint(-2000000000, 2000000000), CPoint(2000000000, -2000000000)};
    // Negative settings must not stop the snapper from finding a path.
    snakes.SetBezierFitParam(-1.0, 0, -5.0, -3);
    EXPECT_EQ(snakes.Snake(CPoint(10, 10), CPoint(20, 10), result, wild, CPoint()), 1);
    // A failed load empties a loaded snapper.
    EXPECT_EQ(snakes.LoadBmpData(bytes.data(), kW, kH, 3), 0);
    EXPECT_EQ(snakes.Snake(CPoint(10, 10), CPoint(20, 10), result, {}, CPoint()), 0);
}

} // namespace
