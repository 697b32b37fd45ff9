/*
 * Checks the dialog arithmetic with small worked cases, mostly on both sides of a limit. Row
 * layout and scrolling come first, then the letter grid, then the strip's frames, moves, drag
 * target and outline. The strip tests build their orders with OrderOf, where figure numbers start
 * at 1 while places start at 0.
 */
#include "fontmaker/rules/LetterDialogRules.h"

#include "platform/framework/Messages.h"

#include <gtest/gtest.h>

TEST(LetterBrowseRows, SevenEntriesIn350PixelsGiveRowsOf331) {
    // Three cells end at 300; the fourth would end at 400, beyond 350, and wraps.
    const auto rows = LetterBrowse::LayoutRows(7, 350);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].count, 3);
    EXPECT_EQ(rows[1].count, 3);
    EXPECT_EQ(rows[2].count, 1);
    for (const auto& row : rows)
        EXPECT_EQ(row.height, 120);
    EXPECT_TRUE(LetterBrowse::LayoutRows(0, 350).empty());
}

TEST(LetterBrowseRows, UnderOneCellWideTheFirstRowStaysEmpty) {
    const auto rows = LetterBrowse::LayoutRows(3, 99);
    // Three entries give four rows: the empty first one and one row for each cell, since every
    // cell is wider than 99.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].height, 0);
    EXPECT_EQ(rows[0].count, 0);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].count, 1);
}

TEST(LetterBrowseScroll, CodesAndWheel) {
    using LetterBrowse::ScrolledRow;
    using LetterBrowse::WheelRow;
    struct Case {
        UINT code;
        int pos, row, rows, visible, expected;
    };
    // With 10 rows and 4 visible the last first row is 6, which stops both downward codes.
    const Case cases[] = {
        {SB_LINEUP, 0, 0, 10, 4, 0},   {SB_LINEUP, 0, 3, 10, 4, 2},   {SB_PAGEUP, 0, 3, 10, 4, 0},
        {SB_LINEDOWN, 0, 5, 10, 4, 6}, {SB_LINEDOWN, 0, 6, 10, 4, 6}, {SB_PAGEDOWN, 0, 1, 10, 4, 5},
        {SB_PAGEDOWN, 0, 4, 10, 4, 6}, {SB_THUMBPOSITION, 179, 0, 10, 4, 1}, {SB_THUMBPOSITION, 180, 0, 10, 4, 2},
        // Every row fits: scrolling down stays at 0.
        {SB_LINEDOWN, 0, 0, 3, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrolledRow(c.code, c.pos, c.row, c.rows, c.visible), c.expected) << c.code << " " << c.row;
    // Tracking the thumb gives no row; only its final position does.
    EXPECT_FALSE(ScrolledRow(SB_THUMBTRACK, 500, 0, 10, 4));
    EXPECT_EQ(WheelRow(-120, 0, 10, 4), 1);
    EXPECT_EQ(WheelRow(120, 2, 10, 4), 1);
    // Two notches in one delta are not split into two lines, as only exactly 120 either way
    // counts.
    EXPECT_FALSE(WheelRow(-240, 0, 10, 4));
    EXPECT_FALSE(WheelRow(60, 2, 10, 4));
}

TEST(LetterGridTyping, PresentCodesAreNotedAndRepeatsTakenOnce) {
    // Both typed A's are held already, so they set the flag and only B is added.
    const auto typed = LetterGrid::CollectTypedCodes({32, 'A'}, {'A', 'A', 'B'});
    EXPECT_EQ(typed.added, std::vector<WORD>({'B'}));
    EXPECT_TRUE(typed.alreadyPresent);
    const auto fresh = LetterGrid::CollectTypedCodes({32}, {'z', 'x', 'z', 'y'});
    EXPECT_EQ(fresh.added, std::vector<WORD>({'z', 'x', 'y'})); // typing order, not sorted
    EXPECT_FALSE(fresh.alreadyPresent);
}

TEST(LetterGridTyping, TheSetStopsAt1024) {
    std::vector<WORD> codes;
    // These codes share none with the typed letters, so the limit alone decides: 1020 + 4 = 1024
    // leaves six letters out.
    for (int i = 0; i < 1020; ++i)
        codes.push_back(WORD(0x4E00 + i));
    std::vector<WORD> typed;
    for (int i = 0; i < 10; ++i)
        typed.push_back(WORD('a' + i));
    EXPECT_EQ(LetterGrid::CollectTypedCodes(codes, typed).added.size(), 4u);
}

TEST(LetterGridScroll, RowsAndCells) {
    // 224 is exactly 16 x 14, the last count that needs no scrolling.
    EXPECT_EQ(LetterGrid::LastScrollRow(224), 0);
    EXPECT_EQ(LetterGrid::LastScrollRow(225), 1);
    EXPECT_EQ(LetterGrid::LastScrollRow(240), 1);
    EXPECT_EQ(LetterGrid::LastScrollRow(241), 2);
    EXPECT_EQ(LetterGrid::CellIndex(2, 1, 0, 40), 18);
    // One row of scrolling adds 16 to the same cell's index: 18 becomes 34.
    EXPECT_EQ(LetterGrid::CellIndex(2, 1, 1, 40), 34);
    EXPECT_FALSE(LetterGrid::CellIndex(8, 2, 0, 40)); // past the last letter
    // With 400 letters the computed indices, 16 here and 224 below, would be valid; the bounds of
    // the visible cells reject them.
    EXPECT_FALSE(LetterGrid::CellIndex(16, 0, 0, 400));
    EXPECT_FALSE(LetterGrid::CellIndex(0, 14, 0, 400));
}

namespace {

// Figures 1 to n in order, with the selected ones named by figure number, hence the - 1 for the
// place.
FilmStrip::Order OrderOf(int n, std::initializer_list<int> selected) {
    FilmStrip::Order order;
    for (int i = 0; i < n; ++i) {
        order.figures.push_back(i + 1);
        order.selected.push_back(false);
    }
    for (int s : selected)
        order.selected[size_t(s - 1)] = true;
    return order;
}

} // namespace

TEST(FilmStripFrames, ThreeFramesAtTenEightyOneFifty) {
    EXPECT_EQ(FilmStrip::FrameRect(0), CRect(10, 10, 70, 70));
    EXPECT_EQ(FilmStrip::FrameRect(1).left, 80);
    EXPECT_EQ(FilmStrip::FrameRect(2).left, 150);
    EXPECT_EQ(FilmStrip::TotalWidth(3), 220);
}

TEST(FilmStripFrames, BeyondTheScrollRangeUnitsScaleAndFarFramesPark) {
    // The limit itself still counts as one pixel per unit.
    EXPECT_EQ(FilmStrip::ScrollScale(32767, 500, 32766), 1.0f);
    EXPECT_EQ(FilmStrip::ScrollScale(40000, 600, 600), 1.0f); // no range to scale
    EXPECT_FLOAT_EQ(FilmStrip::ScrollScale(65032, 500, 32766), 2.0f);
    // The client width is 400, so a frame may stand with its right edge at 500, left 440, and
    // parks from 441 on. On the left, -100 stays and -101 parks.
    const struct {
        int left;
        int placedLeft;
    } cases[] = {{-100, -100}, {-101, -200}, {-5000, -200}, {440, 440}, {441, 500}, {40000, 500}};
    for (const auto& c : cases) {
        const CRect placed = FilmStrip::ParkedRect(CRect(c.left, 10, c.left + 60, 70), 400);
        EXPECT_EQ(placed, CRect(c.placedLeft, 10, c.placedLeft + 60, 70)) << c.left;
    }
}

TEST(FilmStripMoves, ButtonsGiveTheOrders) {
    struct Case {
        int n;
        std::initializer_list<int> selected;
        int button; // 1015 start, 1016 earlier, 1017 later, 1018 end
        std::vector<int> expected;
    };
    // Separate selected frames each move one place: with 1 and 3 selected, moving later swaps 3
    // with 4, then 1 with 2. Adjacent ones stay together, as 2 and 3 do in the last case.
    const Case cases[] = {
        {3, {3}, 1015, {3, 1, 2}},
        {3, {3}, 1016, {1, 3, 2}},
        {3, {2, 3}, 1016, {2, 3, 1}},
        {3, {1}, 1018, {2, 3, 1}},
        {4, {1, 3}, 1017, {2, 1, 4, 3}},
        {4, {2, 3}, 1017, {1, 4, 2, 3}},
    };
    for (const Case& c : cases) {
        FilmStrip::Order order = OrderOf(c.n, c.selected);
        switch (c.button) {
        case 1015: FilmStrip::MoveSelected(order, -1, -1); break;
        case 1016: FilmStrip::MoveEarlier(order, -1); break;
        case 1017: FilmStrip::MoveLater(order, -1); break;
        // The last place as target puts the selection at the end, even if that place is itself
        // selected.
        default: FilmStrip::MoveSelected(order, c.n - 1, -1); break;
        }
        EXPECT_EQ(order.figures, c.expected) << c.button;
    }
}

TEST(FilmStripMoves, TheAnchorFollowsAndTheEndsDisable) {
    FilmStrip::Order order = OrderOf(4, {1, 2});
    EXPECT_FALSE(FilmStrip::CanMoveEarlier(order));
    EXPECT_TRUE(FilmStrip::CanMoveLater(order));
    // The order becomes {3, 1, 2, 4}; the anchor, figure 2, goes from place 1 to place 2.
    EXPECT_EQ(FilmStrip::MoveLater(order, 1), 2);
    EXPECT_TRUE(FilmStrip::CanMoveEarlier(OrderOf(4, {1, 3})));
    EXPECT_FALSE(FilmStrip::CanMoveLater(OrderOf(4, {3, 4})));
    // An empty selection has nothing to move.
    EXPECT_FALSE(FilmStrip::CanMoveEarlier(OrderOf(4, {})));
    // The insertion place itself selected: the nearest unselected one before it.
    FilmStrip::Order drag = OrderOf(4, {1, 3});
    FilmStrip::MoveSelected(drag, 2, -1);
    EXPECT_EQ(drag.figures, std::vector<int>({2, 1, 3, 4}));
}

TEST(FilmStripDrag, PastTheThirdCentreGoesAfterIt) {
    std::vector<CRect> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(FilmStrip::FrameRect(i));
    // The centres are 40, 110 and 180, so 181 is just past the third; its marker lies half a
    // margin beyond the right edge, 210 + 5.
    const auto after3 = FilmStrip::FindInsertPosition(181, frames);
    ASSERT_TRUE(after3);
    EXPECT_EQ(after3->after, 2);
    EXPECT_EQ(after3->markerX, 215);
    const auto start = FilmStrip::FindInsertPosition(20, frames);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->after, -1);
    EXPECT_EQ(start->markerX, 5);
    // The third frame's reach ends before 180 + 70 = 250.
    EXPECT_FALSE(FilmStrip::FindInsertPosition(250, frames));
    FilmStrip::Order order = OrderOf(3, {1});
    // The place found by the drag is handed on as it is: figure 1 goes after place 2, behind
    // figure 3.
    FilmStrip::MoveSelected(order, after3->after, 0);
    EXPECT_EQ(order.figures, std::vector<int>({2, 3, 1}));
}

TEST(FilmStripOutline, RunsOfFiveAlternate) {
    const auto pixels = FilmStrip::OutlinePixels(CRect(0, 0, 10, 5));
    // Each side leaves out its end corner, which the next side supplies, so only the starting
    // corner occurs twice.
    EXPECT_EQ(pixels.size(), 31u); // 10 + 5 + 10 + 5 steps, the corner again
    EXPECT_EQ(pixels.front(), pixels.back());
    EXPECT_EQ(pixels[10], CPoint(10, 0));
    // counter 0: i = 0..2 run 0 (white), i = 3..7 run 1 (red).
    EXPECT_FALSE(FilmStrip::IsRedStep(0, 0));
    EXPECT_FALSE(FilmStrip::IsRedStep(2, 0));
    EXPECT_TRUE(FilmStrip::IsRedStep(3, 0));
    EXPECT_TRUE(FilmStrip::IsRedStep(7, 0));
    EXPECT_FALSE(FilmStrip::IsRedStep(8, 0));
    // A tick moves the runs along by one pixel; below zero the run rounds toward minus infinity.
    EXPECT_TRUE(FilmStrip::IsRedStep(8, 1));
    EXPECT_TRUE(FilmStrip::IsRedStep(0, 3)); // floor(-1 / 5) = -1, odd
}
