// Areas built from the line network through the region map.
#include "TopFixture.h"

namespace {

// A 100 x 100 mm page: the model's (11000, 11000) to (13000, 13000), a map of 800 x 800 pixels.
class AreasTest : public TopTest {
protected:
    // Checks how regions enclosed by the line network become area items. Each test adds lines,
    // calls RebuildRegions to draw them into the region map, and then asks BuildAreaAt for the
    // area around a seed point; without a map or an enclosed region it gets null. The map spreads
    // 2000 model units over 800 pixels, so one pixel is 2.5 units and the frame checks allow some
    // slack. The last test runs the seed fill alone on a hand-made bitmap.
    void SetUp() override { page.SetSheetSettings(100, 100, nullptr, nullptr, 1.0f); }
    // Repeats the first point at the end so that the ends coincide before Close links them. The
    // line must be in the model before RebuildRegions can draw it.
    LineItem* ClosedLine(std::vector<CFPoint> points) {
        points.push_back(points.front());
        LineItem* line = Line(points);
        Close(line);
        Add({line});
        return line;
    }
    LineItem* Square(float l, float t, float r, float b) { return ClosedLine({{l, t}, {r, t}, {r, b}, {l, b}}); }
    // Holes hang on the area's child pointer and are chained by next, so this counts direct holes
    // only.
    static int Holes(const AreaItem* area) {
        int n = 0;
        for (const TraceItem* h = area->child; h; h = h->next)
            ++n;
        return n;
    }
    // BuildAreaAt returns an area that is not yet in the model, and this enters it. Null passes
    // through, so the caller's ASSERT_NE reports the failure.
    AreaItem* AddArea(AreaItem* area) {
        if (area)
            Add({area});
        return area;
    }
};

TEST_F(AreasTest, AFigureEightGivesTwoRegions) {
    // The two diagonals cross at (11600, 11600), so one closed line encloses a left and a right
    // triangle that touch only there. That is why the left frame must end before 11650 and the
    // right one begin after 11550.
    ClosedLine({{11200, 11200}, {12000, 12000}, {12000, 11200}, {11200, 12000}});
    ASSERT_EQ(model.RebuildRegions(false), 1);
    ASSERT_NE(model.GetRegionMap(), nullptr);
    AreaItem* left = model.BuildAreaAt(11350, 11600);
    AreaItem* right = model.BuildAreaAt(11850, 11600);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_LT(left->frame.right, 11650.0f);
    EXPECT_GT(right->frame.left, 11950.0f - 400.0f);
    EXPECT_GT(left->frame.left, 11150.0f);
    EXPECT_LT(left->frame.left, 11260.0f);
    EXPECT_EQ(Holes(left), 0);
    EXPECT_EQ(left->seedPoint, CPoint(11350, 11600));
    EXPECT_EQ(left->regionColour, -1);
    EXPECT_EQ(left->regionSew.regionKind, 0) << "not sewn until attributes are given";
    // A new area's base point starts at the middle of its frame, rounded to whole units.
    EXPECT_EQ(left->regionSew.cCircleCenterX, CGeocore::Round((left->frame.left + left->frame.right) / 2.0));
    EXPECT_TRUE(COthc::AreaHoldsPoint(left, 11350, 11600));
    EXPECT_FALSE(COthc::AreaHoldsPoint(left, 11850, 11600));
    // These two were never added to the model, so the test has to free them itself.
    model.FreeItem(left);
    model.FreeItem(right);
}

TEST_F(AreasTest, ARingGivesAnAreaWithAHoleAndTheHoleItsOwnArea) {
    Square(11200, 11200, 12400, 12400);
    Square(11600, 11600, 12000, 12000);
    ASSERT_EQ(model.RebuildRegions(false), 1);
    AreaItem* ring = AddArea(model.BuildAreaAt(11400, 11400));
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(Holes(ring), 1);
    EXPECT_EQ(ring->child->parent, ring);
    EXPECT_FALSE(COthc::AreaHoldsPoint(ring, 11800, 11800)) << "an open hole is not the area's";
    AreaItem* inner = AddArea(model.BuildAreaAt(11800, 11800));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Holes(inner), 0);
    // The inner area's left edge follows the inner square's line at 11600; the 10 units of slack
    // are four map pixels.
    EXPECT_GT(inner->frame.left, 11590.0f);
    // Switched to sewn, the hole belongs to the ring.
    ring->regionSew.regionKind = 1;
    ring->regionColour = 7;
    // Toggling hands the ring's own kind and colour to the hole and stores the click as its seed,
    // so both values are set on the ring beforehand. A second toggle opens the hole again and puts
    // the seed back to (-1, -1).
    EXPECT_EQ(COthc::ToggleHoleAt(ring, 11800, 11800), 1);
    const AreaItem* hole = AsArea(ring->child);
    EXPECT_EQ(hole->regionSew.regionKind, 1);
    EXPECT_EQ(hole->regionColour, 7);
    EXPECT_EQ(hole->seedPoint, CPoint(11800, 11800));
    EXPECT_TRUE(COthc::AreaHoldsPoint(ring, 11800, 11800));
    EXPECT_EQ(COthc::ToggleHoleAt(ring, 11800, 11800), 1);
    EXPECT_EQ(hole->seedPoint, CPoint(-1, -1));
    EXPECT_EQ(COthc::ToggleHoleAt(ring, 11400, 11400), 0) << "no hole there";
}

TEST_F(AreasTest, ALineThatLeavesItsRegionOpenBuildsNothing) {
    // The line stops at (11700, 11200), 500 units short of its start, which leaves a gap of 200
    // map pixels. The inside is therefore connected with the outside and encloses nothing.
    Add({Line({{11200, 11200}, {11200, 12000}, {12000, 12000}, {12000, 11200}, {11700, 11200}})});
    ASSERT_EQ(model.RebuildRegions(false), 1);
    EXPECT_EQ(model.IsInsideFreeRegion(11600, 11600), 0);
    EXPECT_EQ(model.BuildAreaAt(11600, 11600), nullptr);
    EXPECT_EQ(model.BuildAreaAt(11200, 11600), nullptr) << "on the line";
    EXPECT_EQ(model.BuildAreaAt(5000, 5000), nullptr) << "outside the map";
}

TEST_F(AreasTest, ARebuildKeepingAttributesMergesTwoSeedsIntoTheLater) {
    Square(11200, 11200, 12000, 12000);
    ASSERT_EQ(model.RebuildRegions(false), 1);
    AreaItem* earlier = AddArea(model.BuildAreaAt(11400, 11400));
    // The second seed falls into the same region as the first and still gives an area, because
    // building one does not take its region from the map. Only the next rebuild does that.
    AreaItem* later = AddArea(model.BuildAreaAt(11800, 11800));
    ASSERT_NE(earlier, nullptr);
    ASSERT_NE(later, nullptr);
    earlier->regionColour = 5;
    later->regionColour = 7;
    later->regionSew.regionKind = 2;
    ASSERT_EQ(model.RebuildRegions(true), 1);
    // The areas are collected from the step again, not read through earlier and later, because the
    // rebuild leaves only one of the two in the model.
    std::vector<AreaItem*> areas;
    CObjlst& step = model.CurrentStep();
    for (int i = 0; i < step.GetCount(); ++i)
        if (AreaItem* a = AsArea(step.Entry(i).item))
            areas.push_back(a);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->regionColour, 7);
    EXPECT_EQ(areas[0]->regionSew.regionKind, 2);
    EXPECT_EQ(areas[0]->seedPoint, CPoint(11800, 11800));
}

TEST_F(AreasTest, ARebuildWithoutAttributesBlackensTheTakenRegions) {
    Square(11200, 11200, 12000, 12000);
    ASSERT_EQ(model.RebuildRegions(false), 1);
    // The area has to be in the model, not merely built, for the following rebuild to find it and
    // blacken its region.
    AddArea(model.BuildAreaAt(11400, 11400));
    EXPECT_EQ(model.IsInsideFreeRegion(11600, 11600), 1) << "a region just built stays white";
    ASSERT_EQ(model.RebuildRegions(false), 1);
    EXPECT_EQ(model.IsInsideFreeRegion(11600, 11600), 0);
    EXPECT_EQ(model.BuildAreaAt(11600, 11600), nullptr) << "no second area on it";
}

TEST_F(AreasTest, AnOversizedCustomPageMakesNoMap) {
    page.SetCustomSheet(1);
    page.SetViewTransform(nullptr, nullptr, 1200.0f, 300.0f, 1.0f);
    EXPECT_EQ(model.RebuildRegions(false), 0);
    EXPECT_EQ(model.GetRegionMap(), nullptr);
    ASSERT_FALSE(program.messages.empty());
    EXPECT_EQ(program.messages.back(), 641u);
    // With the map refused, a later request for an area must give null and not rely on a map being
    // there.
    EXPECT_EQ(model.BuildAreaAt(12000, 12000), nullptr);
}

TEST_F(AreasTest, MapLinesSetTheirLastPixel) {
    Square(11200, 11200, 12000, 12000);
    // In map pixels the stroke runs from column 160 to column 240. The point 11605 is column 242,
    // two past the end, and 11510 lies four rows off the stroke, so both must still be free.
    Add({Line({{11400, 11500}, {11600, 11500}})});
    ASSERT_EQ(model.RebuildRegions(false), 1);
    EXPECT_EQ(model.IsInsideFreeRegion(11400, 11500), 0) << "the first pixel is the line's";
    EXPECT_EQ(model.IsInsideFreeRegion(11500, 11500), 0);
    EXPECT_EQ(model.IsInsideFreeRegion(11600, 11500), 0) << "the last pixel is set too";
    EXPECT_EQ(model.IsInsideFreeRegion(11605, 11500), 1);
    EXPECT_EQ(model.IsInsideFreeRegion(11500, 11510), 1);
    EXPECT_NE(model.GetMapWhite(), model.GetMapBlack());
}

TEST_F(AreasTest, TheSeedFillClearsOnlyTheConnectedWhite) {
    // 16 x 4 pixels, 2 bytes a row: a white run broken by one black column.
    uint8_t bits[8] = {0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F};
    // The leftmost pixel is the highest bit: 0xEF is 1110 1111, so column 3 is black. Clearing
    // columns 0 to 2 leaves 0000 1111, which is 0x0F. The rectangle's right and bottom, 15 and 3,
    // are themselves part of the bitmap.
    bits[0] = 0xEF; // column 3 black in row 0
    bits[2] = 0xEF;
    bits[4] = 0xEF;
    bits[6] = 0xEF;
    COthc::SeedFillClear(0, 0, bits, RECT{0, 0, 15, 3}, 2);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(bits[2 * r], 0x0F) << "columns 0-2 cleared, 4-7 kept, row " << r;
        EXPECT_EQ(bits[2 * r + 1], 0x7F);
    }
    COthc::SeedFillClear(3, 0, bits, RECT{0, 0, 15, 3}, 2);
    EXPECT_EQ(bits[0], 0x0F) << "a black seed does nothing";
}

} // namespace
