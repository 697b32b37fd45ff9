// The grid's layout on the area, the cells the regions mark (the row form against the point tests
// on random outlines), the seed fill of the preview's clicks and the hand-over of cells and colours.
#include "editor/ui/image/cross/CrossStitchGrid.h"

#include <gtest/gtest.h>

#include <random>

namespace {

CrossRegion Box(WORD colour, int left, int top, int right, int bottom) {
    CrossRegion region;
    region.colour = colour;
    region.rings.push_back({CPoint(left, top), CPoint(right, top), CPoint(right, bottom), CPoint(left, bottom)});
    return region;
}

} // namespace

TEST(CrossStitchGridLayout, CentresTheCellsAndKeepsOneColumnAndRow) {
    struct Case {
        CRect rect;
        int size, columns, rows, originX, originY;
    } cases[] = {
        {CRect(0, 0, 40, 40), 25, 2, 2, -5, -5},      // 1.6 rounds to 2: the grid overhangs
        {CRect(100, 200, 110, 205), 25, 1, 1, 93, 190}, // below half a cell: still one
        {CRect(0, 0, 250, 125), 25, 10, 5, 0, 0},
        {CRect(0, 0, 37, 0), 25, 1, 1, 6, -12},       // 1.48 rounds to 1
    };
    for (const Case& c : cases) {
        const CrossGrid::Geometry grid = CrossGrid::LayOut(c.rect, c.size);
        EXPECT_EQ(grid.columns, c.columns) << c.rect.right;
        EXPECT_EQ(grid.rows, c.rows) << c.rect.bottom;
        EXPECT_EQ(grid.originX, c.originX) << c.rect.right;
        EXPECT_EQ(grid.originY, c.originY) << c.rect.bottom;
    }
    EXPECT_EQ(CrossGrid::CellPixels(15, 0.01), 1) << "never 0 on a large area";
    EXPECT_EQ(CrossGrid::CellPixels(25, 0.8), 20);
}

TEST(CrossStitchGridMarking, LaterRegionsWinAndHolesAreLeftOut) {
    CCrossConvForm form;
    form.m_rcWork = CRect(0, 0, 100, 100);
    form.m_nCellSize = 20;
    form.m_SegColors = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    form.LayOutCellGrid();
    // The first region covers all; the second the right half of column 2 (2 : 2 samples).
    CrossRegion all = Box(1, -1, -1, 101, 101);
    all.rings.push_back({CPoint(60, 60), CPoint(100, 60), CPoint(100, 100), CPoint(60, 100)});
    const CrossRegion half = Box(2, 50, 0, 100, 20);
    EXPECT_TRUE(form.MarkRegionCells(all, 1, 1));
    EXPECT_TRUE(form.MarkRegionCells(half, 2, 1));
    EXPECT_EQ(form.m_awRegionIndex[2], 2) << "2 : 2 goes to the region marked later";
    EXPECT_EQ(form.m_awRegionIndex[1], 1);
    EXPECT_EQ(form.m_abCellState[4 * 5 + 4], 0) << "the hole leaves the cell";
    EXPECT_EQ(form.m_awRegionIndex[4 * 5 + 4], 0);
    EXPECT_FALSE(form.MarkRegionCells(CrossRegion{}, 1, 1)) << "no polygons, no cells";
    EXPECT_FALSE(CCrossConvForm::IsPointInRegion(CrossRegion{}, CPoint(5, 5)));
    // A cell outside never takes a region.
    form.m_abCellState[0] = 255;
    form.MarkRegionCells(half, 2, 1);
    form.MarkRegionCells(all, 0, 0);
    EXPECT_EQ(form.m_abCellState[0], 255);
}

TEST(CrossStitchGridMarking, TheRowFormAnswersAsThePointTests) {
    std::mt19937 random(81);
    for (int trial = 0; trial < 60; ++trial) {
        CCrossConvForm slow, fast;
        const int size = 5 + int(random() % 20);
        slow.m_rcWork = fast.m_rcWork = CRect(0, 0, 200 + int(random() % 200), 150 + int(random() % 200));
        slow.m_nCellSize = fast.m_nCellSize = size;
        slow.LayOutCellGrid();
        fast.LayOutCellGrid();
        std::vector<CrossRegion> regions;
        for (int r = 0; r < 4; ++r) {
            CrossRegion region;
            region.colour = WORD(r + 1);
            for (int ring = 0; ring < 1 + int(random() % 3); ++ring) {
                std::vector<CPoint> points;
                const int n = 3 + int(random() % 12);
                // Points on the sample lattice now and then, so that edges run through samples.
                for (int i = 0; i < n; ++i) {
                    int x = int(random() % 420) - 10, y = int(random() % 370) - 10;
                    if (random() % 3 == 0)
                        x = x / size * size + size / 4, y = y / size * size + size / 4;
                    points.emplace_back(x, y);
                }
                region.rings.push_back(points);
            }
            regions.push_back(region);
        }
        // Outside cells stay so in both forms.
        for (int i = 0; i < slow.m_abCellState.GetSize(); i += 7)
            slow.m_abCellState[i] = fast.m_abCellState[i] = 255;
        std::vector<const CrossRegion*> list;
        for (const CrossRegion& region : regions) {
            slow.MarkRegionCells(region, region.colour, BYTE(region.colour % 2));
            list.push_back(&region);
        }
        for (const CrossRegion& region : regions)
            fast.MarkRegions({&region}, BYTE(region.colour % 2));
        CCrossConvForm together = fast;
        together.LayOutCellGrid();
        for (int i = 0; i < together.m_abCellState.GetSize(); i += 7)
            together.m_abCellState[i] = 255;
        // One call with every region keeps the list order per cell.
        for (size_t r = 0; r < regions.size(); ++r)
            together.MarkRegions({list[r]}, BYTE(regions[r].colour % 2));
        for (int i = 0; i < slow.m_abCellState.GetSize(); ++i) {
            ASSERT_EQ(slow.m_awRegionIndex[i], fast.m_awRegionIndex[i]) << "trial " << trial << " cell " << i;
            ASSERT_EQ(slow.m_abCellState[i], fast.m_abCellState[i]) << "trial " << trial << " cell " << i;
            ASSERT_EQ(together.m_awRegionIndex[i], fast.m_awRegionIndex[i]);
        }
    }
}

TEST(CrossStitchGridMarking, OneCallWithAllRegionsEqualsRegionByRegion) {
    CCrossConvForm a, b;
    a.m_rcWork = b.m_rcWork = CRect(0, 0, 300, 300);
    a.m_nCellSize = b.m_nCellSize = 15;
    a.LayOutCellGrid();
    b.LayOutCellGrid();
    const CrossRegion r1 = Box(1, 0, 0, 200, 200), r2 = Box(2, 100, 100, 300, 300), r3 = Box(3, 50, 120, 250, 160);
    a.MarkRegions({&r1, &r2, &r3}, 1);
    for (const CrossRegion* region : {&r1, &r2, &r3})
        b.MarkRegionCells(*region, region->colour, 1);
    for (int i = 0; i < a.m_awRegionIndex.GetSize(); ++i)
        ASSERT_EQ(a.m_awRegionIndex[i], b.m_awRegionIndex[i]) << i;
}

class CrossStitchGridFill : public testing::Test {
protected:
    // A 6 x 4 grid: region 1 on the left three columns, region 2 (same colour) on the right.
    void SetUp() override {
        form.m_rcWork = CRect(0, 0, 60, 40);
        form.m_nCellSize = 10;
        form.m_SegColors = {RGB(0, 0, 0), RGB(10, 20, 30), RGB(10, 20, 30)};
        form.LayOutCellGrid();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                form.m_awRegionIndex[y * 6 + x] = x < 3 ? 1 : 2;
                form.m_abCellState[y * 6 + x] = 1;
            }
    }
    CCrossConvForm form;
};

TEST_F(CrossStitchGridFill, AClickTurnsOffTheFourConnectedCellsOfItsRegionOnly) {
    // A wall of off cells splits region 1's left column from the rest, but for one gap.
    form.m_abCellState[0 * 6 + 1] = 0;
    form.m_abCellState[1 * 6 + 1] = 0;
    form.m_abCellState[2 * 6 + 1] = 0;
    form.m_abCellState[3 * 6 + 0] = 0; // the left column's bottom, so no diagonal link counts
    form.FillCellArea(0, 0, 0);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(form.m_abCellState[y * 6 + 0], 0) << y;
    EXPECT_EQ(form.m_abCellState[3 * 6 + 1], 1) << "only diagonal to the left column: stays on";
    EXPECT_EQ(form.m_abCellState[0 * 6 + 2], 1);
    form.FillCellArea(2, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x < 3; ++x)
            EXPECT_EQ(form.m_abCellState[y * 6 + x], 0) << x << "," << y;
    for (int y = 0; y < 4; ++y)
        for (int x = 3; x < 6; ++x)
            EXPECT_EQ(form.m_abCellState[y * 6 + x], 1) << "another region of the same colour";
    // Outside cells and fills outside the grid change nothing.
    form.m_abCellState[5] = 255;
    form.FillCellArea(5, 0, 0);
    EXPECT_EQ(form.m_abCellState[5], 255);
    form.FillCellArea(-1, 0, 0);
    form.FillCellArea(6, 0, 0);
    EXPECT_EQ(form.m_abCellState[4], 1);
}

TEST(CrossStitchGridFillLarge, AFillOfManySpansCompletes) {
    // A top row with fifteen thousand pillars of two cells hanging from it: each pillar's lower
    // cell is reached only through a span of its own, and they all wait on the stack at once.
    CCrossConvForm form;
    form.m_rcWork = CRect(0, 0, 30001 * 10, 30);
    form.m_nCellSize = 10;
    form.m_SegColors = {RGB(1, 2, 3)};
    form.LayOutCellGrid();
    const int columns = form.m_Grid.columns, rows = form.m_Grid.rows;
    ASSERT_EQ(rows, 3);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            form.m_abCellState[y * columns + x] = (y == 0 || x % 2 == 0) ? 1 : 0;
    form.FillCellArea(0, 0, 0);
    int left = 0;
    for (int i = 0; i < columns * rows; ++i)
        left += form.m_abCellState[i] == 1 ? 1 : 0;
    EXPECT_EQ(left, 0) << "no span dropped";
}

TEST(CrossStitchGridBuild, ListsTheColoursInUseOnceAndExportsCrossedOnesEmpty) {
    CCrossConvForm form;
    form.m_rcWork = CRect(0, 0, 80, 40);
    form.m_nCellSize = 10;
    // Colours 1 and 2 became one thread colour; colour 3 is segmented but covers no cell.
    form.m_SegColors = {RGB(9, 9, 9), RGB(200, 0, 0), RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 200, 0)};
    const std::vector<CrossRegion> foreground{Box(1, 0, 0, 20, 40), Box(2, 20, 0, 40, 40), Box(4, 40, 0, 60, 40)};
    const std::vector<CrossRegion> background{Box(0, 60, 0, 80, 40)};
    form.BuildCellGrid(foreground, background, false);
    ASSERT_EQ(form.m_ColorList.size(), 3u);
    EXPECT_EQ(form.m_ColorList[0].colour, RGB(9, 9, 9));
    EXPECT_EQ(form.m_ColorList[1].colour, RGB(200, 0, 0)) << "two segmented colours, one entry";
    EXPECT_EQ(form.m_ColorList[2].colour, RGB(0, 200, 0));
    EXPECT_EQ(form.m_abCellState[7], 0) << "background off";
    form.m_ColorList[2].crossed = 1;
    form.SetColorCellsState(RGB(0, 200, 0), 0);
    CWordArray cells;
    CDWordArray ids;
    form.ExportCellGrid(cells, ids, [](COLORREF colour) { return DWORD(colour & 0xFF) + 1000; });
    ASSERT_EQ(cells.GetSize(), 32);
    EXPECT_EQ(cells[0], 1);
    EXPECT_EQ(cells[3], 1) << "both regions export to the one entry";
    EXPECT_EQ(cells[4], 0xFFFF) << "crossed out: no cells";
    EXPECT_EQ(cells[7], 0xFFFF);
    ASSERT_EQ(ids.GetSize(), 3) << "the crossed-out colour keeps its entry";
    EXPECT_EQ(ids[1], 1200u);
    EXPECT_EQ(ids[2], 1000u);

    // With a mask, the cells no foreground covers are outside.
    form.BuildCellGrid(foreground, background, true);
    EXPECT_EQ(form.m_abCellState[7], 255);
    EXPECT_EQ(form.m_abCellState[0], 1);
}
