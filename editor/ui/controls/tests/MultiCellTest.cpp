// The cell grid: where keys and clicks lead, how far it scrolls, and what its parent hears and
// draws.
#include "editor/ui/controls/MultiCell.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KeyCase {
    UINT key;
    int from;
    int to;
};

// 7 cells in 3 columns, 2 rows visible.
TEST(MultiCellRules, KeysKeepToTheColumnAtTheEdges) {
    // The cells lie as 0-2, 3-5 and 6. Down from 5 would be 8, which does not exist, so the key
    // stays. A page is the 2 visible rows: from 0 it reaches 6, but from 1 it would reach 7 and
    // stops at 4, the last cell of that column. A letter moves nothing.
    const KeyCase cases[] = {{VK_DOWN, 5, 5},  {VK_DOWN, 3, 6},  {VK_UP, 1, 1},    {VK_UP, 4, 1},   {VK_END, 2, 6},
                             {VK_HOME, 5, 0},  {VK_LEFT, 0, 0},  {VK_RIGHT, 6, 6}, {VK_NEXT, 1, 4}, {VK_PRIOR, 5, 2},
                             {VK_NEXT, 0, 6},  {'A', 3, 3}};
    for (const KeyCase& c : cases)
        EXPECT_EQ(MultiCellRules::KeyTarget(c.key, c.from, 7, 3, 2), c.to) << c.key << " from " << c.from;
}

TEST(MultiCellRules, ClicksAndScrolling) {
    // A 60 x 40 client of 3 columns and 2 rows: cells of 20 x 20.
    EXPECT_EQ(MultiCellRules::CellAtPoint(CPoint(45, 25), CSize(60, 40), 3, 2, 0), 5);
    // One row scrolled away: view row 1 is grid row 2, so 2 * 3 + 2 = 8. The function is not told
    // the cell count, so its result can lie past the last cell and the caller has to check it.
    EXPECT_EQ(MultiCellRules::CellAtPoint(CPoint(45, 25), CSize(60, 40), 3, 2, 1), 8);
    // A client smaller than its grid: cell 0, no division by zero.
    EXPECT_EQ(MultiCellRules::CellAtPoint(CPoint(0, 0), CSize(1, 0), 3, 2, 0), 0);
    // Moving from row 0 to row 2 of 3 rows with 2 visible scrolls one row at most.
    EXPECT_EQ(MultiCellRules::ScrollTarget(2, 0, 0, 7, 3, 2), 1);
    // Back from row 2 to row 0 while row 1 is the first visible one: the view has to go up to show
    // the target.
    EXPECT_EQ(MultiCellRules::ScrollTarget(0, 2, 1, 7, 3, 2), 0);
}

// A parent that records the grid's notifications and the cells it is asked to draw.
class GridHost : public CWnd {
public:
    std::vector<int> codes;
    std::vector<UINT> drawn;
    std::vector<UINT> states;

protected:
    // 77 is the grid's control id given in SetUp. Notifications are recorded and still passed on
    // to the base class, while a draw request ends here with TRUE, as the parent's answer that it
    // has drawn the item.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && LOWORD(wParam) == 77)
            codes.push_back(HIWORD(wParam));
        if (message == WM_DRAWITEM && wParam == 77) {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            drawn.push_back(item->itemID);
            states.push_back(item->itemState);
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MultiCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 200),
                                    nullptr, 0));
        ASSERT_TRUE(m_grid.Create(0, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 60, 40), &m_host, 77));
        // Seven cells in 3 columns make 3 rows, 2 of them visible, so the view can scroll by one
        // row. Each cell's data is 100 plus its index, which lets a test tell kept data from the 0
        // of a missing cell.
        m_grid.SetCellCount(7, 3, 2, TRUE);
        for (int i = 0; i < 7; ++i)
            m_grid.SetCellData(i, DWORD(100 + i));
        m_grid.SetCurCell(0);
        // Pending paints are delivered now, so that they do not mix with what a test records.
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        m_grid.DestroyWindow();
        m_host.DestroyWindow();
    }
    GridHost m_host;
    CMultiCell m_grid;
};

// Cell 6 lies in row 2, so the view moves from rows 0-1 to rows 1-2. Exactly one notification is
// expected for the key.
TEST_F(MultiCellTest, EndScrollsTheLastCellIntoViewAndTellsTheParent) {
    m_host.codes.clear();
    m_grid.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(m_grid.GetCurCell(), 6);
    EXPECT_EQ(m_grid.GetScrollRow(), 1);
    EXPECT_EQ(m_host.codes, std::vector<int>{CMultiCell::NotifyChosen});
    m_grid.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(m_grid.GetCurCell(), 0);
    EXPECT_EQ(m_grid.GetScrollRow(), 0);
}

TEST_F(MultiCellTest, AClickBeyondTheLastCellNotifiesButChangesNothing) {
    // Selecting cell 6 also scrolls to row 1, on which the cell numbers of all the clicks below
    // rest.
    m_grid.SetCurCell(6);
    m_host.codes.clear();
    // Row 1 of the view is row 2 of the grid: cell 7 does not exist.
    const CRect cell = m_grid.GetCellRect();
    // A point 2 pixels inside the cell. The size is asked from the grid, so the test does not
    // depend on how much of the 60 pixels is client area.
    const auto at = [&](int column, int row) {
        return MAKELPARAM(column * cell.Width() + 2, row * cell.Height() + 2);
    };
    m_grid.SendMessage(WM_LBUTTONDOWN, 0, at(1, 1));
    EXPECT_EQ(m_grid.GetCurCell(), 6);
    EXPECT_EQ(m_host.codes, std::vector<int>{CMultiCell::NotifyChosen});
    m_grid.SendMessage(WM_LBUTTONDOWN, 0, at(0, 1));
    EXPECT_EQ(m_grid.GetCurCell(), 6);
    // Column 2 of the view's first row, which is grid row 1: 1 * 3 + 2 = 5.
    m_grid.SendMessage(WM_LBUTTONDOWN, 0, at(2, 0));
    EXPECT_EQ(m_grid.GetCurCell(), 5);
    m_grid.SendMessage(WM_LBUTTONDBLCLK, 0, at(2, 0));
    EXPECT_EQ(m_host.codes.back(), CMultiCell::NotifyDoubleClick);
}

TEST_F(MultiCellTest, EveryWheelMessageMovesOneRow) {
    // The delta travels as a signed 16-bit number in the high word, hence the two casts. Three
    // notches of 120 arrive as one message; a negative delta scrolls down.
    m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-360))), 0);
    EXPECT_EQ(m_grid.GetScrollRow(), 1);
    m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(120))), 0);
    EXPECT_EQ(m_grid.GetScrollRow(), 0);
}

TEST_F(MultiCellTest, TheParentDrawsTheCurrentCellAsSelected) {
    m_grid.SetCurCell(4);
    m_host.drawn.clear();
    m_host.states.clear();
    // The request is expected during the call itself: no events are processed before the record is
    // read.
    m_grid.RedrawCell(4);
    ASSERT_FALSE(m_host.drawn.empty());
    EXPECT_EQ(m_host.drawn.back(), 4u);
    EXPECT_TRUE(m_host.states.back() & ODS_SELECTED);
    // A cell out of view is not drawn.
    m_host.drawn.clear();
    // Selecting cell 0 scrolls back to the top, which puts cell 6 out of view. The paints this
    // causes are let through before the record is cleared, so anything recorded after that comes
    // from RedrawCell.
    m_grid.SetCurCell(0);
    UiTest::ProcessEvents();
    m_host.drawn.clear();
    m_grid.RedrawCell(6);
    EXPECT_TRUE(m_host.drawn.empty());
}

TEST_F(MultiCellTest, GeometryIsAtLeastOneByOne) {
    // Zero columns and rows count as one each, so a single cell fills the client. The data of the
    // cells that remain is kept: cell 2 still holds 102.
    m_grid.SetCellCount(3, 0, 0, FALSE);
    EXPECT_EQ(m_grid.GetCellData(2), 102u);
    CRect client;
    m_grid.GetClientRect(&client);
    EXPECT_EQ(m_grid.GetCellRect(), CRect(0, 0, client.Width(), client.Height()));
    // Index 9 is past the 3 cells: the call hands the index back but stores nothing, and reading
    // it gives 0.
    EXPECT_EQ(m_grid.SetCellData(9, 5), 9);
    EXPECT_EQ(m_grid.GetCellData(9), 0u);
}

} // namespace
