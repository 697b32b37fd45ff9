#include "tracer/engine/model/tests/EngineFixture.h"

namespace {

class RegionOutlineTest : public EngineTest {
protected:
    AreaItem* Region(std::initializer_list<CFPoint> outline, int angle) {
        AreaItem* area = Area(outline);
        area->regionSew.directionAngle = angle;
        Add({area});
        return area;
    }
    AreaItem* Hole(AreaItem* area, std::initializer_list<CFPoint> outline) {
        AreaItem* hole = Area(outline);
        hole->regionSew.regionKind = 0;
        hole->parent = area;
        hole->next = area->child;
        area->child = hole;
        return hole;
    }
    std::vector<CFLPoint> Build(const AreaItem* area) {
        CTrnw::RegionRecord record;
        return model.BuildRegionOutline(record, area, 1000, 0.0f, 0.0f);
    }
    static bool Same(const CFLPoint& p, float x, float y) { return std::fabs(p.x - x) < 0.01f && std::fabs(p.y - y) < 0.01f; }
    static int IndexOf(const std::vector<CFLPoint>& out, float x, float y, int from = 0) {
        for (int i = from; i < int(out.size()); ++i)
            if (Same(out[size_t(i)], x, y))
                return i;
        return -1;
    }
};

} // namespace

TEST_F(RegionOutlineTest, AreaWithoutHolesGivesItsOwnOutline) {
    const AreaItem* area = Region({{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}}, 0);
    const std::vector<CFLPoint> out = Build(area);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(Same(out[0], 0, 0));
    EXPECT_TRUE(Same(out[1], 100, 0));
    EXPECT_TRUE(Same(out[2], 100, 100));
    EXPECT_TRUE(Same(out[3], 0, 100));
    EXPECT_TRUE(Build(Region({{0, 0}, {10, 0}}, 0)).empty());
}

// Two holes whose bridge points share y = 40: the right one (diamond, bridge at its lowest
// vertex (220, 40)) is bridged first, to the outline's right edge; the left one's bridge meets
// the first bridge's point and is inserted there, right after its second copy.
TEST_F(RegionOutlineTest, HolesWithEqualBridgeYAreBridgedByDecreasingX) {
    AreaItem* area = Region({{0, 0}, {300, 0}, {300, 100}, {0, 100}}, 0);
    Hole(area, {{50, 40}, {90, 40}, {90, 60}, {50, 60}});
    Hole(area, {{220, 40}, {240, 50}, {220, 60}, {200, 50}});
    const std::vector<CFLPoint> out = Build(area);
    ASSERT_EQ(out.size(), 17u);
    const int hit = IndexOf(out, 300, 40);
    ASSERT_GE(hit, 0);
    const int first = IndexOf(out, 220, 40);
    ASSERT_EQ(first, hit + 1);
    const int second = IndexOf(out, 220, 40, first + 1);
    ASSERT_EQ(second, first + 4);
    EXPECT_TRUE(Same(out[size_t(second + 1)], 90, 40));
    EXPECT_TRUE(Same(out[size_t(second + 6)], 220, 40)) << "back along the second bridge";
    EXPECT_TRUE(Same(out[size_t(second + 7)], 300, 40)) << "and back along the first";
}

// With a fill angle of 90 the bridge runs along the turned x axis, so it is upright in the
// outline that comes back, whose points are the area's own.
TEST_F(RegionOutlineTest, FillAngleTurnsTheBridgesNotTheOutline) {
    AreaItem* area = Region({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 90);
    Hole(area, {{40, 40}, {60, 40}, {60, 60}, {40, 60}});
    const std::vector<CFLPoint> out = Build(area);
    ASSERT_EQ(out.size(), 11u);
    int upright = 0;
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        const CFLPoint& a = out[i];
        const CFLPoint& b = out[i + 1];
        const bool onOuter = Same(b, b.x, 0) || Same(b, b.x, 100);
        const bool inHole = a.x > 39.9f && a.x < 60.1f && a.y > 39.9f && a.y < 60.1f;
        upright += inHole && onOuter && std::fabs(a.x - b.x) < 0.01f;
    }
    EXPECT_EQ(upright, 1);
    for (const CFLPoint& p : out) {
        const bool outer = Same(p, p.x, 0) || Same(p, p.x, 100) || Same(p, 0, p.y) || Same(p, 100, p.y);
        const bool hole = (Same(p, p.x, 40) || Same(p, p.x, 60) || Same(p, 40, p.y) || Same(p, 60, p.y));
        EXPECT_TRUE(outer || hole) << p.x << ", " << p.y;
    }
}
