/*
 * Runs the three region operations on small shapes whose areas can be worked out by hand. Region
 * lends rings held by the test to an input record, while Regions and OneRegion own what an
 * operation returns and release it when the test ends. Results are judged by piece and hole
 * counts, by Area and by the turn of their outlines, because the order of pieces and the starting
 * point of an outline are left open. The last tests cover invalid input and the release functions.
 */
#include "makerlibs/regionsplit/Regionsplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Ring = std::vector<tagQXPoint>;

// A region record over rings the test owns.
struct Region {
    // The parameters have been moved from by the time the body runs, so this-> is needed to reach
    // the filled members of the same names.
    explicit Region(Ring outer, std::vector<Ring> holes = {})
        : outer(std::move(outer)), holes(std::move(holes)) {
        for (Ring& h : this->holes)
            rings.push_back({std::int32_t(h.size()), h.data()});
        // The record points into the vectors' storage, so outer, holes and rings must not be
        // resized after this.
        record = {std::int32_t(this->outer.size()), this->outer.data(), std::int32_t(rings.size()),
                  rings.empty() ? nullptr : rings.data()};
    }
    // A copied record would still point into the vectors of the object it came from.
    Region(const Region&) = delete;
    // Lets a test write &a where an operation expects a record pointer; const, since inputs are
    // only read.
    const tagQXRegion* operator&() const { return &record; }

    Ring outer;
    std::vector<Ring> holes;
    std::vector<tagQXRing> rings;
    tagQXRegion record;
};

// The corners run in the order that gives a positive SignedArea: Box(0, 0, 10, 10) sums to 200 and
// yields 100.
Ring Box(float left, float top, float right, float bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// x[i]*y[i+1] - x[i+1]*y[i] summed, halved.
double SignedArea(const tagQXPoint* p, int n) {
    double sum = 0;
    // The index wraps at n, adding the closing edge that the record leaves implicit.
    for (int i = 0; i < n; ++i) {
        const tagQXPoint& a = p[i];
        const tagQXPoint& b = p[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum / 2;
}

// Magnitudes make the result independent of the way outlines turn, which ExpectOrientation checks
// separately. A 10 by 10 square with a 2 by 2 hole gives 100 - 4 = 96.
double Area(const tagQXRegion& r) {
    double area = std::fabs(SignedArea(r.pPoints, r.nPointCount));
    for (int h = 0; h < r.nHoleCount; ++h)
        area -= std::fabs(SignedArea(r.pHoles[h].pPoints, r.pHoles[h].nPointCount));
    return area;
}

// Outer outlines turn one way and holes the other, as the header promises.
void ExpectOrientation(const tagQXRegion& r) {
    EXPECT_GT(SignedArea(r.pPoints, r.nPointCount), 0);
    for (int h = 0; h < r.nHoleCount; ++h)
        EXPECT_LT(SignedArea(r.pHoles[h].pPoints, r.pHoles[h].nPointCount), 0);
}

// Releases the list on every way out of a test, including the early return of a failed ASSERT. It
// starts zeroed, so releasing it after a failed operation does nothing.
struct Regions {
    ~Regions() { FreeQXRegions(&list); }
    tagQXRegions list{};
};

// The same for the single record that CreateUnion fills.
struct OneRegion {
    ~OneRegion() { FreeQXRegion(&record); }
    tagQXRegion record{};
};

} // namespace

TEST(Regionsplit, IntersectionOfOverlappingSquares) {
    const Region a(Box(0, 0, 10, 10)), b(Box(5, 5, 15, 15));
    Regions out;
    ASSERT_EQ(CreateIntersection(&a, &b, &out.list), 1);
    ASSERT_EQ(out.list.nRegionCount, 1);
    const tagQXRegion& r = out.list.pRegions[0];
    EXPECT_EQ(r.nPointCount, 4);
    EXPECT_EQ(r.nHoleCount, 0);
    EXPECT_DOUBLE_EQ(Area(r), 25.0);
    ExpectOrientation(r);
    // The first corner is not fixed, so each point is only required to lie on the corner
    // coordinates of the shared square from 5 to 10.
    for (int i = 0; i < r.nPointCount; ++i) {
        EXPECT_TRUE(r.pPoints[i].x == 5 || r.pPoints[i].x == 10);
        EXPECT_TRUE(r.pPoints[i].y == 5 || r.pPoints[i].y == 10);
    }
}

TEST(Regionsplit, HundredthsOfAUnitSurvive) {
    const Region a(Box(0.25f, 0.5f, 10.75f, 10.01f)), b(Box(-3, -3, 20, 20));
    Regions out;
    ASSERT_EQ(CreateIntersection(&a, &b, &out.list), 1);
    ASSERT_EQ(out.list.nRegionCount, 1);
    // At 100 per unit the box runs from 25 to 1075 and from 50 to 1001, so 10.5 by 9.51 comes
    // back. The tolerance is for 10.01, which a float cannot hold exactly.
    EXPECT_NEAR(Area(out.list.pRegions[0]), 10.5 * 9.51, 1e-3);
}

TEST(Regionsplit, RegionsThatDoNotOverlapHaveNoIntersection) {
    const struct {
        const char* name;
        Ring b;
    } cases[] = {
        {"apart", Box(20, 0, 30, 10)},
        {"sharing an edge", Box(10, 0, 20, 10)},
        {"meeting at a corner", Box(10, 10, 20, 20)},
    };
    const Region a(Box(0, 0, 10, 10));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Region b(c.b);
        Regions out;
        EXPECT_EQ(CreateIntersection(&a, &b, &out.list), 0);
        // A return of 0 must leave the zeroed list as it was.
        EXPECT_EQ(out.list.nRegionCount, 0);
        EXPECT_EQ(out.list.pRegions, nullptr);
    }
}

TEST(Regionsplit, IntersectionsKeepTheHolesOfTheInputs) {
    const Region holed(Box(0, 0, 10, 10), {Box(4, 4, 6, 6)});
    {
        // A cover of the whole square gives the square back with its hole.
        const Region cover(Box(-1, -1, 11, 11));
        Regions out;
        ASSERT_EQ(CreateIntersection(&holed, &cover, &out.list), 1);
        ASSERT_EQ(out.list.nRegionCount, 1);
        EXPECT_EQ(out.list.pRegions[0].nHoleCount, 1);
        EXPECT_DOUBLE_EQ(Area(out.list.pRegions[0]), 96.0);
        ExpectOrientation(out.list.pRegions[0]);
    }
    {
        // A square that lies wholly in the hole meets nothing.
        const Region inside(Box(4.5f, 4.5f, 5.5f, 5.5f));
        Regions out;
        EXPECT_EQ(CreateIntersection(&holed, &inside, &out.list), 0);
    }
    {
        // The right half: the hole becomes a notch of the result.
        const Region half(Box(5, -1, 11, 11));
        Regions out;
        ASSERT_EQ(CreateIntersection(&holed, &half, &out.list), 1);
        ASSERT_EQ(out.list.nRegionCount, 1);
        EXPECT_EQ(out.list.pRegions[0].nHoleCount, 0);
        // The half is 5 by 10 and loses the 1 by 2 part of the hole that reaches into it: 50 - 2 =
        // 48.
        EXPECT_DOUBLE_EQ(Area(out.list.pRegions[0]), 48.0);
    }
}

TEST(Regionsplit, IntersectionInSeveralPieces) {
    // A U-shaped region cut by a bar across both arms.
    const Region u({{0, 0}, {3, 0}, {3, 7}, {7, 7}, {7, 0}, {10, 0}, {10, 10}, {0, 10}});
    const Region bar(Box(-1, 2, 11, 4));
    Regions out;
    ASSERT_EQ(CreateIntersection(&u, &bar, &out.list), 1);
    ASSERT_EQ(out.list.nRegionCount, 2);
    // Each arm is 3 wide and the bar 2 high, so the pieces have 6 each. The sum holds in whichever
    // order they come.
    EXPECT_DOUBLE_EQ(Area(out.list.pRegions[0]) + Area(out.list.pRegions[1]), 12.0);
}

TEST(Regionsplit, UnionOfSquares) {
    const Region a(Box(0, 0, 10, 10));
    // The overlapping pair counts its shared 5 by 5 square once: 100 + 100 - 25 = 175. A shared
    // edge, even part of one, joins two regions; a shared corner does not.
    const struct {
        const char* name;
        Ring b;
        int result;
        double area;
    } cases[] = {
        {"overlapping", Box(5, 5, 15, 15), 1, 175.0},
        {"sharing an edge", Box(10, 0, 20, 10), 1, 200.0},
        {"sharing part of an edge", Box(10, 5, 20, 15), 1, 200.0},
        {"contained", Box(2, 2, 4, 4), 1, 100.0},
        {"meeting at a corner", Box(10, 10, 20, 20), 0, 0.0},
        {"apart", Box(11, 0, 20, 10), 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Region b(c.b);
        OneRegion out;
        ASSERT_EQ(CreateUnion(&a, &b, &out.record), c.result);
        if (c.result) {
            EXPECT_EQ(out.record.nHoleCount, 0);
            EXPECT_DOUBLE_EQ(Area(out.record), c.area);
            ExpectOrientation(out.record);
        } else {
            EXPECT_EQ(out.record.pPoints, nullptr);
        }
    }
}

TEST(Regionsplit, UnionClosingARingMakesAHole) {
    // The last side of a square frame, added to the other three: an O with its counter.
    const Region threeSides({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 8}, {8, 8}, {8, 2}, {0, 2}});
    const Region lastSide(Box(0, 0, 2, 10));
    OneRegion out;
    ASSERT_EQ(CreateUnion(&threeSides, &lastSide, &out.record), 1);
    ASSERT_EQ(out.record.nHoleCount, 1);
    EXPECT_EQ(out.record.pHoles[0].nPointCount, 4);
    // The frame is 10 by 10 around an opening from 2 to 8 on both axes: 100 - 36 = 64.
    EXPECT_DOUBLE_EQ(Area(out.record), 64.0);
    ExpectOrientation(out.record);
}

TEST(Regionsplit, UnionWithAHoledRegion) {
    const Region holed(Box(0, 0, 10, 10), {Box(3, 3, 7, 7)});
    {
        // An island in the hole, touching nothing, stays apart.
        const Region island(Box(4, 4, 6, 6));
        OneRegion out;
        // The union itself succeeds but has two outer outlines, and CreateUnion accepts exactly
        // one.
        EXPECT_EQ(CreateUnion(&holed, &island, &out.record), 0);
    }
    {
        // A plug that fills the hole removes it.
        const Region plug(Box(2, 2, 8, 8));
        OneRegion out;
        ASSERT_EQ(CreateUnion(&holed, &plug, &out.record), 1);
        EXPECT_EQ(out.record.nHoleCount, 0);
        EXPECT_DOUBLE_EQ(Area(out.record), 100.0);
    }
}

TEST(Regionsplit, DivisionOfASquareByAStrip) {
    // The strip runs past the square above and below and takes out the middle 2 by 10, leaving 4
    // by 10 on either side.
    const Region square(Box(0, 0, 10, 10)), strip(Box(4, -5, 6, 15));
    Regions out;
    ASSERT_EQ(CreateDivide(&square, &strip, &out.list), 1);
    ASSERT_EQ(out.list.nRegionCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(Area(out.list.pRegions[i]), 40.0);
        ExpectOrientation(out.list.pRegions[i]);
    }
    // The inputs are only read.
    EXPECT_EQ(square.outer[1].x, 10);
    EXPECT_EQ(strip.outer.size(), 4u);
}

TEST(Regionsplit, DivisionCases) {
    const Region square(Box(0, 0, 10, 10));
    const struct {
        const char* name;
        Ring cutter;
        int result;
        int pieces;
        int holes;
        double area;
    } cases[] = {
        {"a corner taken off", Box(5, 5, 15, 15), 1, 1, 0, 75.0},
        {"covered completely", Box(-1, -1, 11, 11), 1, 0, 0, 0.0},
        {"a hole punched", Box(4, 4, 6, 6), 1, 1, 1, 96.0},
        {"apart", Box(20, 20, 30, 30), 0, 0, 0, 0.0},
        {"sharing an edge", Box(10, 0, 20, 10), 0, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Region cutter(c.cutter);
        Regions out;
        ASSERT_EQ(CreateDivide(&square, &cutter, &out.list), c.result);
        // An ASSERT, as the branch below reads the first region.
        ASSERT_EQ(out.list.nRegionCount, c.pieces);
        if (c.pieces) {
            EXPECT_EQ(out.list.pRegions[0].nHoleCount, c.holes);
            EXPECT_DOUBLE_EQ(Area(out.list.pRegions[0]), c.area);
        } else {
            EXPECT_EQ(out.list.pRegions, nullptr);
        }
    }
}

TEST(Regionsplit, BrokenRecordsFailWithoutTouchingTheResult) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Region good(Box(0, 0, 10, 10));
    const Region twoPoints({{0, 0}, {10, 10}});
    // At 100 per unit, 1.001 becomes 100.1 and rounds to 100, so all three points fall together
    // and no ring is left.
    const Region collapsed({{1, 1}, {1.001f, 1}, {1, 1.001f}});
    const Region notANumber({{0, 0}, {nan, 0}, {10, 10}});
    const Region huge(Box(0, 0, 1e20f, 10));
    // The outer outline is valid; one hole of two points is enough to refuse the whole record.
    const Region badHole(Box(0, 0, 10, 10), {Ring{{1, 1}, {2, 2}}});
    // These three copies share the point array of good, which stays the owner. Each has a single
    // field spoiled: holes are announced without an array, the outline has no points, or the hole
    // count is negative.
    tagQXRegion holesMissing = good.record;
    holesMissing.nHoleCount = 2;
    tagQXRegion pointsMissing = good.record;
    pointsMissing.pPoints = nullptr;
    tagQXRegion negativeHoles = good.record;
    negativeHoles.nHoleCount = -1;

    // On a Region, & calls its own operator and gives the inner record; on the plain records it is
    // the ordinary address.
    const tagQXRegion* broken[] = {nullptr,  &twoPoints,    &collapsed,     &notANumber,   &huge,
                                   &badHole, &holesMissing, &pointsMissing, &negativeHoles};
    for (const tagQXRegion* b : broken) {
        Regions list;
        OneRegion one;
        EXPECT_EQ(CreateIntersection(&good, b, &list.list), 0);
        EXPECT_EQ(CreateIntersection(b, &good, &list.list), 0);
        EXPECT_EQ(CreateUnion(b, &good, &one.record), 0);
        EXPECT_EQ(CreateDivide(&good, b, &list.list), 0);
        EXPECT_EQ(CreateDivide(b, &good, &list.list), 0);
        // One check after the calls is enough: a write by any of them would have left a pointer
        // here.
        EXPECT_EQ(list.list.pRegions, nullptr);
        EXPECT_EQ(one.record.pPoints, nullptr);
    }
    EXPECT_EQ(CreateIntersection(&good, &good, nullptr), 0);
    EXPECT_EQ(CreateUnion(&good, &good, nullptr), 0);
    EXPECT_EQ(CreateDivide(&good, &good, nullptr), 0);
}

TEST(Regionsplit, ReleasingZeroesTheRecords) {
    const Region a(Box(0, 0, 10, 10), {Box(2, 2, 4, 4)}), b(Box(-1, -1, 11, 11));
    // Held without the Regions wrapper, because the state after an explicit release is what is
    // being tested.
    tagQXRegions list{};
    ASSERT_EQ(CreateIntersection(&a, &b, &list), 1);
    FreeQXRegions(&list);
    EXPECT_EQ(list.nRegionCount, 0);
    EXPECT_EQ(list.pRegions, nullptr);
    // A zeroed list has nothing left to free, so a second release must be harmless, as must a null
    // pointer.
    FreeQXRegions(&list);
    FreeQXRegions(nullptr);
    FreeQXRegion(nullptr);

    tagQXRegion one{};
    ASSERT_EQ(CreateUnion(&a, &b, &one), 1);
    FreeQXRegion(&one);
    EXPECT_EQ(one.nPointCount, 0);
    EXPECT_EQ(one.pHoles, nullptr);
}
