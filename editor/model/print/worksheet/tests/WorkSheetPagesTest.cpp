/*
 * Checks the page arithmetic on hand-made colour counts, with no document, and the dashed lines by
 * reading pixels. Page counts, page order and legend starts are tested on similar small sheets, so
 * a change in how many pages an element takes shows in all three. PartPages writes a whole
 * hoop-parts sheet as one string, which checks the order and the flags of its pages together.
 */
#include "editor/model/print/worksheet/DashedLines.h"
#include "editor/model/print/worksheet/WorkSheetPages.h"
#include "editor/model/print/worksheet/tests/PrintCanvas.h"

#include "platform/gdi/objects/Pen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A new page starts at 36 and at 71 colours. 100 colours give (63 - 1) / 35 + 1 = 2 pages under
// cap 63 and 98 / 35 + 1 = 3 under cap 99.
TEST(WorkSheetPages, LegendPagesHoldThirtyFiveColoursUpToTheCap) {
    struct Case {
        int colors, cap, pages;
    };
    const Case cases[] = {
        {0, 63, 1},  {1, 63, 1},  {35, 63, 1},   {36, 63, 2},    {70, 99, 2},   {71, 99, 3},
        {100, 63, 2}, {100, 99, 3}, {127, 127, 4}, {128, 127, 4}, {141, 127, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWorkSheetPages::LegendPageCount(c.colors, c.cap), c.pages) << c.colors << " of cap " << c.cap;
}

TEST(WorkSheetPages, TheColourCapFollowsTheHoopSizeClass) {
    const int caps[] = {63, 63, 99, 99, 99, 127};
    for (int sizeClass = 0; sizeClass < 6; ++sizeClass)
        EXPECT_EQ(CWorkSheetPages::ColorCapOfSizeClass(sizeClass), caps[sizeClass]) << sizeClass;
}

TEST(WorkSheetPages, HalvedHoopsAreTheListedEntriesOnly) {
    // Runs over all entries from 0 to 27, so an entry wrongly added to either list fails too.
    for (int entry = 0; entry < 28; ++entry) {
        const bool standard = entry == 4 || entry == 6 || entry == 7 || entry == 18 || entry == 20 || entry == 21 ||
                              entry == 25;
        const bool parts = entry == 4 || entry == 6 || entry == 7 || entry == 18 || entry == 19;
        EXPECT_EQ(CWorkSheetPages::IsHalvedStandardHoop(entry) != 0, standard) << entry;
        EXPECT_EQ(CWorkSheetPages::IsHalvedPartHoop(entry) != 0, parts) << entry;
    }
}

TEST(WorkSheetPages, PageCountsOfTheThreeSheetKinds) {
    // Standard hoop, 40 colours: design page and two legend pages at actual size; halved, one more.
    EXPECT_EQ(CWorkSheetPages(TRUE, {40}).CountStandardPages(63, FALSE), 3);
    // 40 colours take 39 / 35 + 1 = 2 legend pages, and the two halves add 2.
    EXPECT_EQ(CWorkSheetPages(TRUE, {40}).CountStandardPages(99, TRUE), 4);
    // Reduced: the design shares the first legend page; halving needs actual size.
    EXPECT_EQ(CWorkSheetPages(FALSE, {40}).CountStandardPages(63, FALSE), 2);
    EXPECT_EQ(CWorkSheetPages(FALSE, {40}).CountStandardPages(63, TRUE), 2);
    EXPECT_EQ(CWorkSheetPages(FALSE, {0}).CountStandardPages(63, FALSE), 1);
    // Three positions of 10 colours: overview plus one page each reduced, two each at actual size.
    EXPECT_EQ(CWorkSheetPages(FALSE, {10, 10, 10}).CountPositionPages(), 4);
    EXPECT_EQ(CWorkSheetPages(TRUE, {10, 10, 10}).CountPositionPages(), 7);
    // Positions always cap at 63.
    EXPECT_EQ(CWorkSheetPages(FALSE, {100}).CountPositionPages(), 3);
    // Hoop parts: the halves add a page per part.
    EXPECT_EQ(CWorkSheetPages(FALSE, {5, 40}).CountHoopPartPages(63, FALSE), 4);
    // One overview page, then 1 + 1 and 2 + 1 pages; halved, 1 + 2 and 2 + 2.
    EXPECT_EQ(CWorkSheetPages(TRUE, {5, 40}).CountHoopPartPages(63, FALSE), 6);
    EXPECT_EQ(CWorkSheetPages(TRUE, {5, 40}).CountHoopPartPages(99, TRUE), 8);
}

TEST(WorkSheetPages, TheHoopPartRuleByEntry) {
    struct Case {
        int entry;
        BOOL divide;
        int cap;
        BOOL divided;
    };
    // Entry 4 keeps its cap of 99 with dividing off, and entry 5 stays whole even with it on.
    const Case cases[] = {
        {4, TRUE, 99, TRUE},   {4, FALSE, 99, FALSE},  {6, TRUE, 127, TRUE},  {19, TRUE, 127, TRUE},
        {5, TRUE, 127, FALSE}, {17, TRUE, 127, FALSE}, {2, TRUE, 99, FALSE},  {3, TRUE, 99, FALSE},
        {0, TRUE, 63, FALSE},  {1, TRUE, 63, FALSE},   {-1, TRUE, 63, FALSE},
    };
    for (const Case& c : cases) {
        int cap = 0;
        // -1 is neither TRUE nor FALSE, so the check fails if the rule leaves the output
        // unwritten.
        BOOL divided = -1;
        CWorkSheetPages::GetHoopPartRule(c.entry, c.divide, &cap, &divided);
        EXPECT_EQ(cap, c.cap) << c.entry;
        EXPECT_EQ(divided, c.divided) << c.entry;
    }
}

// What each page of a hoop-parts sheet shows, as "part:L" (legend only), "part:F" (first
// legend), "part:H" (first half) and "part:-" (a design page that is none of these).
std::string PartPages(const CWorkSheetPages& pages, int count, int cap, BOOL divided) {
    std::string out;
    // Page 1 is the overview and belongs to no part.
    for (int page = 2; page <= count; ++page) {
        // Reset for each page, as firstHalf is not written on undivided sheets.
        BOOL legend = FALSE, firstLegend = FALSE, firstHalf = FALSE;
        const int part = pages.GetHoopPartForPage(page, cap, divided, &legend, &firstLegend, &firstHalf);
        out += std::to_string(part) + ":";
        // A small f marks a first legend that shares its page with the design, as on reduced
        // sheets.
        out += firstHalf ? "H" : firstLegend && legend ? "F" : firstLegend ? "f" : legend ? "L" : "-";
        out += " ";
    }
    return out;
}

TEST(WorkSheetPages, HoopPartPagesInOrder) {
    // Part 0 with 40 colours (two legend pages), part 1 with 5.
    const CWorkSheetPages reduced(FALSE, {40, 5});
    // Reduced: the part's first page carries its first legend (not a legend-only page).
    EXPECT_EQ(PartPages(reduced, 4, 63, FALSE), "0:f 0:L 1:f ");
    const CWorkSheetPages actual(TRUE, {40, 5});
    // Part 0 takes pages 2 to 4 and part 1 pages 5 and 6; halved, the runs are 2 to 5 and 6 to 8.
    EXPECT_EQ(PartPages(actual, 6, 63, FALSE), "0:- 0:F 0:L 1:- 1:F ");
    EXPECT_EQ(PartPages(actual, 8, 99, TRUE), "0:H 0:- 0:F 0:L 1:H 1:- 1:F ");
}

TEST(WorkSheetPages, APageBeyondTheLastPartLeavesTheFlagsAlone) {
    const CWorkSheetPages pages(TRUE, {5});
    // The walk writes only 0 or 1, so any assignment would show. The one part ends on page 3, well
    // before page 9.
    BOOL legend = 7, firstLegend = 8, firstHalf = 9;
    EXPECT_EQ(pages.GetHoopPartForPage(9, 63, FALSE, &legend, &firstLegend, &firstHalf), 0);
    EXPECT_EQ(pages.GetHoopPositionForPage(9, &legend, &firstLegend), 0);
    EXPECT_EQ(legend, 7);
    EXPECT_EQ(firstLegend, 8);
    EXPECT_EQ(firstHalf, 9);
    EXPECT_EQ(pages.GetPartLegendFirstColor(9, FALSE, 63), 0);
}

TEST(WorkSheetPages, PositionPagesInOrder) {
    const CWorkSheetPages reduced(FALSE, {10, 40});
    BOOL legend = FALSE, firstLegend = FALSE;
    EXPECT_EQ(reduced.GetHoopPositionForPage(2, &legend, &firstLegend), 0);
    EXPECT_FALSE(legend);
    EXPECT_TRUE(firstLegend);
    // Position 1 takes pages 3 and 4; page 4 is its second legend page.
    EXPECT_EQ(reduced.GetHoopPositionForPage(4, &legend, &firstLegend), 1);
    EXPECT_TRUE(legend);
    EXPECT_FALSE(firstLegend);

    const CWorkSheetPages actual(TRUE, {10, 40});
    // At actual size position 1 takes pages 4 to 6: design, first legend, second legend.
    EXPECT_EQ(actual.GetHoopPositionForPage(4, &legend, &firstLegend), 1);
    EXPECT_FALSE(legend);
    EXPECT_EQ(actual.GetHoopPositionForPage(5, &legend, &firstLegend), 1);
    EXPECT_TRUE(legend);
    EXPECT_TRUE(firstLegend);
    EXPECT_EQ(actual.GetHoopPositionForPage(6, &legend, &firstLegend), 1);
    EXPECT_TRUE(legend);
    EXPECT_FALSE(firstLegend);
}

TEST(WorkSheetPages, LegendPagesStartAtTheirFirstColour) {
    // Part 0 with 40 colours, part 1 with 80 colours.
    const CWorkSheetPages reduced(FALSE, {40, 80});
    EXPECT_EQ(reduced.GetPartLegendFirstColor(2, FALSE, 99), 0);
    EXPECT_EQ(reduced.GetPartLegendFirstColor(3, FALSE, 99), 35);
    EXPECT_EQ(reduced.GetPartLegendFirstColor(4, FALSE, 99), 0);
    // Part 1 takes pages 4 to 6, so q is 3 and page 6 starts at (6 - 3 - 1) x 35 = 70.
    EXPECT_EQ(reduced.GetPartLegendFirstColor(6, FALSE, 99), 70);
    const CWorkSheetPages halved(TRUE, {40, 80});
    EXPECT_EQ(halved.GetPartLegendFirstColor(4, TRUE, 99), 0);
    EXPECT_EQ(halved.GetPartLegendFirstColor(5, TRUE, 99), 35);
    // Part 1 takes pages 6 to 10: two halves, then its legend pages from page 8.
    EXPECT_EQ(halved.GetPartLegendFirstColor(8, TRUE, 99), 0);
    EXPECT_EQ(halved.GetPartLegendFirstColor(9, TRUE, 99), 35);
    const CWorkSheetPages positions(TRUE, {40, 80});
    EXPECT_EQ(positions.GetPositionLegendFirstColor(3), 0);
    EXPECT_EQ(positions.GetPositionLegendFirstColor(4), 35);
    // Position 1 (capped at 63 colours) takes pages 5 to 7.
    EXPECT_EQ(positions.GetPositionLegendFirstColor(7), 35);
    EXPECT_EQ(positions.GetPositionLegendFirstColor(8), 0);

    // With no overview, page 2 of a reduced sheet is already the second legend page; after two
    // design pages, page 3 is the first.
    EXPECT_EQ(CWorkSheetPages::GetStandardLegendFirstColor(2, FALSE, FALSE), 35);
    EXPECT_EQ(CWorkSheetPages::GetStandardLegendFirstColor(3, TRUE, FALSE), 35);
    EXPECT_EQ(CWorkSheetPages::GetStandardLegendFirstColor(3, TRUE, TRUE), 0);
}

TEST(DashedLines, DashesOfThirtyEveryFortyCutAtTheEnd) {
    CPrintCanvas canvas(120, 120);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = canvas.dc.SelectObject(&pen);
    // The horizontal line ends at x 95, short of the column at 110, so neither line's ink falls on
    // the other's samples.
    DrawDashedLineH(&canvas.dc, 0, 95, 5);
    DrawDashedLineV(&canvas.dc, 110, 0, 95);
    // The pen is destroyed before the canvas, so it must not stay selected.
    canvas.dc.SelectObject(old);
    // Dashes 0-30, 40-70 and 80-95, each drawn up to its end point.
    const std::vector<std::pair<int, bool>> along = {{0, true},   {29, true},  {30, false}, {39, false},
                                                     {40, true},  {69, true},  {70, false}, {80, true},
                                                     {94, true},  {95, false}, {100, false}};
    // The samples sit on both sides of the dash ends, such as 29 and 30. Pixel 95 is blank because
    // a line leaves out its end point.
    for (const auto& [at, ink] : along) {
        EXPECT_EQ(canvas.Pixel(at, 5) == RGB(0, 0, 0), ink) << "x " << at;
        EXPECT_EQ(canvas.Pixel(110, at) == RGB(0, 0, 0), ink) << "y " << at;
    }
}

} // namespace
