// The one adapter to the polygon library: its scale and rounding, and the rings it makes, which
// the region division, the fill geometry and the offsets all rely on.
#include "makerlibs/fillgeometry/RingPaths.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace {

TEST(PolyClip, CoordinatesRoundHalfAwayFromZeroAtAHundredPerUnit) {
    // 1.235 scales to 123.5 and goes out to 124, and its negative to -124, while 0.0049 scales to
    // 0.49 and drops to 0.
    const struct {
        double value;
        long long scaled;
    } cases[] = {{0.0, 0}, {1.234, 123}, {1.235, 124}, {-1.235, -124}, {0.005, 1}, {-0.005, -1},
                 {0.0049, 0}, {32767.0, 3276700}, {-32768.0, -3276800}};
    for (const auto& c : cases) {
        // Passing the negated value as y checks both signs of each case in one call.
        const ClipperLib::IntPoint q = polyclip::ToClipper(c.value, -c.value);
        EXPECT_EQ(q.X, c.scaled) << c.value;
        EXPECT_EQ(q.Y, -c.scaled) << c.value;
    }
    EXPECT_DOUBLE_EQ(polyclip::FromClipper(-3276850), -32768.5);
    // Distances are scaled but stay floating point and keep their sign.
    EXPECT_DOUBLE_EQ(polyclip::ToClipperDistance(-2.5), -250.0);
}

TEST(PolyClip, RingsDropRepeatsAndTheirClosingPointsAndRefuseBrokenCoordinates) {
    using Points = std::vector<std::pair<double, double>>;
    // ToRingPath reads each element through a callable that yields its x and y; these points
    // already are such pairs.
    const auto same = [](const std::pair<double, double>& p) { return p; };
    const double inf = std::numeric_limits<double>::infinity();
    // The size limit is inclusive: 1e7 still makes a ring, 10000001 does not. Points are counted
    // after repeats go, so three points whose last closes the ring leave two, which is too few.
    const struct {
        Points points;
        polyclip::RingPath result;
        size_t kept;
    } cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}}, polyclip::RingPath::Ring, 3},
        // 10.001 and 10.004 meet at the integer scale; the closing copies of the first go.
        {{{0, 0}, {0, 0}, {10, 0}, {10.001, 10}, {10.004, 10}, {0, 0}, {0.001, 0}}, polyclip::RingPath::Ring, 3},
        {{{0, 0}, {10, 0}, {0, 0}}, polyclip::RingPath::TooFew, 2},
        {{}, polyclip::RingPath::TooFew, 0},
        {{{0, 0}, {10, 0}, {10, inf}}, polyclip::RingPath::Unusable, 0},
        {{{0, 0}, {1e7, 0}, {1e7, 1e7}}, polyclip::RingPath::Ring, 3},
        {{{0, 0}, {1.0000001e7, 0}, {10, 10}}, polyclip::RingPath::Unusable, 0},
    };
    for (const auto& c : cases) {
        // Starts with a point in it, so the counts below also show that earlier contents are
        // replaced.
        ClipperLib::Path path{{7, 7}};
        EXPECT_EQ(polyclip::ToRingPath(c.points, same, path), c.result) << c.points.size() << " points";
        if (c.result != polyclip::RingPath::Unusable)
            EXPECT_EQ(path.size(), c.kept) << c.points.size() << " points";
    }
}

TEST(PolyClip, FillRingsGoThereAndBackAsTheyAre) {
    const fillgeometry::Ring ring{{0, 0}, {0, 0}, {12.345, 0}, {12.345, -6.5}};
    const ClipperLib::Paths paths = fillgeometry::ToPaths({ring});
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), 4u) << "no point dropped on the way to an offset";
    const fillgeometry::Ring back = fillgeometry::ToRing(paths[0]);
    ASSERT_EQ(back.size(), 4u);
    // 12.345 scales to 1234.5, rounds to 1235 and comes back as 12.35, so the round trip is exact
    // only for whole hundredths.
    EXPECT_DOUBLE_EQ(back[2].x, 12.35);
    EXPECT_DOUBLE_EQ(back[3].y, -6.5);
}

} // namespace
