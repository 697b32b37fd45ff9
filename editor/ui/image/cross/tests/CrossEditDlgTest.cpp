// The cell editor: its zoom, line widths and grid rectangle, the hit tests of cells and line
// elements, the cell and line tools with clicks and drags, the colour list growing by picks, and
// the dialog opened on a small thread database with its pass lists and pick mode.
#include "editor/ui/image/cross/APunchCrossEditDlg.h"

#include "charts/ChartData.h"
#include "charts/ColData.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

constexpr WORD kEditNone = 0xFFFF;

// A 6 x 6 grid with no cells and no lines, three colours.
void Fill(CAPunchCrossEditDlg& dialog, int columns = 6, int rows = 6) {
    CrossStitchGrid& grid = dialog.m_Grid;
    grid.cellSize = 25;
    grid.columns = columns, grid.rows = rows;
    grid.cells.SetSize(columns * rows);
    for (int i = 0; i < columns * rows; ++i)
        grid.cells[i] = kEditNone;
    grid.ClearLines();
    grid.colours.RemoveAll();
    for (DWORD id : {200u, 201u, 202u})
        grid.colours.Add(id);
    dialog.m_nCurColor = 2;
}

} // namespace

TEST(CrossEditGeometry, ZoomLineWidthAndGridRectangle) {
    EXPECT_DOUBLE_EQ(CAPunchCrossEditDlg::ZoomOfPosition(10), 1.0);
    EXPECT_DOUBLE_EQ(CAPunchCrossEditDlg::ZoomOfPosition(1), 5.5);
    EXPECT_DOUBLE_EQ(CAPunchCrossEditDlg::ZoomOfPosition(8), 2.0);
    const struct {
        int p;
        double zoom;
        int width;
    } widths[] = {{4, 1.0, 0}, {4, 5.5, 0}, {5, 1.0, 0}, {5, 2.0, 1}, {8, 1.0, 1}};
    for (const auto& w : widths)
        EXPECT_EQ(CAPunchCrossEditDlg::GetLineWidth(w.p, w.zoom), w.width) << w.p << " at " << w.zoom;
    CAPunchCrossEditDlg dialog;
    Fill(dialog, 20, 10);
    int p = 0;
    EXPECT_EQ(dialog.GetGridRect(CRect(1, 1, 401, 301), p), CRect(1, 50, 401, 250));
    EXPECT_EQ(p, 20);
    // A metre of 1.5 mm cells in a small area still has one pixel per cell.
    dialog.m_Grid.cellSize = 15;
    dialog.m_Grid.columns = 667;
    dialog.m_Grid.rows = 667;
    dialog.GetGridRect(CRect(1, 1, 401, 301), p);
    EXPECT_EQ(p, 1);
    // The picture centred on the grid at its scale.
    Fill(dialog, 20, 10);
    dialog.m_rcImage = CRect(0, 0, 500, 250);
    EXPECT_EQ(dialog.PictureRect(CRect(1, 50, 401, 250), 20), CRect(1, 50, 401, 250));
}

TEST(CrossEditHitTests, CellsEdgesAndDiagonalsAtTwentyPixels) {
    CAPunchCrossEditDlg dialog;
    Fill(dialog);
    CrossStitchGrid& g = dialog.m_Grid;
    int column = -1, row = -1;
    EXPECT_EQ(dialog.HitTestAt(4.5, 10, 20, 0, 0, column, row), &g.cells[0]);
    EXPECT_EQ(dialog.HitTestAt(-19, -3, 20, 0, 0, column, row), &g.cells[0]) << "truncation toward zero";
    EXPECT_EQ(dialog.HitTestAt(130, 10, 20, 0, 0, column, row), nullptr);
    // Cell (1, 1), so that the edge indexes tell the neighbours apart.
    const struct {
        double dx, dy;
        WORD* element;
        int column, row;
    } cases[] = {
        {2, 8, &g.vertical[1 * 7 + 1], 1, 1},   // left edge
        {7, 8, &g.backslash[1 * 6 + 1], 1, 1},  // outside the band: the diagonal
        {10, 3, &g.horizontal[1 * 6 + 1], 1, 1}, // right half, top edge
        {17, 17, &g.vertical[1 * 7 + 2], 2, 1}, // right edge at column + 1
        {17, 4, &g.vertical[1 * 7 + 2], 2, 1},  // top-right band toward the right side
        {3, 18, &g.horizontal[2 * 6 + 1], 1, 2}, // bottom edge at row + 1
        {12, 8, &g.slash[1 * 6 + 1], 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialog.HitTestAt(20 + c.dx, 20 + c.dy, 20, 1, 1, column, row), c.element) << c.dx << "," << c.dy;
        EXPECT_EQ(CPoint(column, row), CPoint(c.column, c.row)) << c.dx << "," << c.dy;
    }
    // Fallback 0: an empty edge gives the quadrant's diagonal, an empty diagonal the other one.
    EXPECT_EQ(dialog.HitTestAt(22, 28, 20, 1, 0, column, row), &g.backslash[7]);
    EXPECT_EQ(dialog.HitTestAt(37, 37, 20, 1, 0, column, row), &g.backslash[7]);
    EXPECT_EQ(CPoint(column, row), CPoint(1, 1)) << "the cell's own column and row";
    EXPECT_EQ(dialog.HitTestAt(27, 28, 20, 1, 0, column, row), &g.slash[7]);
    g.vertical[1 * 7 + 1] = 0;
    EXPECT_EQ(dialog.HitTestAt(22, 28, 20, 1, 0, column, row), &g.vertical[8]) << "a drawn edge is kept";
    EXPECT_EQ(dialog.HitTestAt(22, 28, 20, 2, 0, column, row), nullptr) << "no other mode";
}

TEST(CrossEditTools, TheCellToolPaintsAndClears) {
    CAPunchCrossEditDlg dialog;
    Fill(dialog);
    const CRect grid(0, 0, 120, 120);
    dialog.ApplyToolAt(4.5, 10, 20, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(dialog.m_Grid.cells[0], 2);
    dialog.ApplyToolAt(-5, 30, 20, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(dialog.m_Grid.cells[6], 2) << "less than a cell left of the grid is column 0";
    dialog.ApplyToolAt(4.5, 10, 20, 0, MK_RBUTTON, nullptr, grid);
    EXPECT_EQ(dialog.m_Grid.cells[0], kEditNone);
    dialog.ApplyToolAt(500, 10, 20, 1, MK_LBUTTON, nullptr, grid);
    dialog.m_nCurColor = -1;
    dialog.ApplyToolAt(30, 30, 20, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(dialog.m_Grid.cells[7], kEditNone) << "with no colour, painting clears";
    dialog.m_nCurColor = 1;
    dialog.ApplyToolAt(0.5, 0.5, 0, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(dialog.m_Grid.cells[0], 1) << "p below 1 is taken as 1";
}

TEST(CrossEditTools, TheLineToolDragsFromNodeToNodeAndClicksOneElement) {
    CAPunchCrossEditDlg dialog;
    Fill(dialog);
    dialog.m_nTool = 1;
    const CRect grid(0, 0, 120, 120);
    CrossStitchGrid& g = dialog.m_Grid;
    const auto from = [&](int x, int y) { dialog.m_nLastNodeX = x, dialog.m_nLastNodeY = y; };
    from(3, 3);
    dialog.ApplyToolAt(71, 71, 20, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(g.backslash[3 * 6 + 3], kEditNone) << "within 0.9 p of the last node";
    EXPECT_EQ(CPoint(dialog.m_nLastNodeX, dialog.m_nLastNodeY), CPoint(3, 3));
    dialog.ApplyToolAt(79, 64, 20, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(g.horizontal[3 * 6 + 3], 2);
    EXPECT_EQ(CPoint(dialog.m_nLastNodeX, dialog.m_nLastNodeY), CPoint(4, 3));
    from(3, 3);
    dialog.ApplyToolAt(78, 78, 20, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(g.backslash[3 * 6 + 3], 2);
    // A fast drag sets only the first element's direction.
    from(2, 2);
    dialog.ApplyToolAt(100, 40, 20, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(g.horizontal[2 * 6 + 2], 2);
    EXPECT_EQ(g.horizontal[2 * 6 + 3], kEditNone);
    EXPECT_EQ(g.horizontal[2 * 6 + 4], kEditNone);
    // The other directions, each by one node.
    const struct {
        int a, b, nx, ny;
        WORD* element;
    } steps[] = {
        {3, 3, 2, 2, &g.backslash[2 * 6 + 2]}, {3, 3, 3, 2, &g.vertical[2 * 7 + 3]},
        {3, 3, 4, 2, &g.slash[2 * 6 + 3]},     {3, 3, 2, 3, &g.horizontal[3 * 6 + 2]},
        {3, 3, 2, 4, &g.slash[3 * 6 + 2]},     {3, 3, 3, 4, &g.vertical[3 * 7 + 3]},
        {5, 5, 6, 6, &g.backslash[5 * 6 + 5]}, {6, 6, 6, 5, &g.vertical[5 * 7 + 6]},
    };
    for (const auto& s : steps) {
        from(s.a, s.b);
        dialog.ApplyToolAt(s.nx * 20.0, s.ny * 20.0, 20, 1, MK_LBUTTON, nullptr, grid);
        EXPECT_EQ(*s.element, 2) << s.a << "," << s.b << " to " << s.nx << "," << s.ny;
    }
    // A drag with the right button clears.
    from(3, 3);
    dialog.ApplyToolAt(80, 60, 20, 0, MK_RBUTTON, nullptr, grid);
    EXPECT_EQ(g.horizontal[3 * 6 + 3], kEditNone);
    // Pressed and moved without a last node: the node is remembered, nothing drawn.
    from(-1, -1);
    dialog.ApplyToolAt(41, 41, 20, 1, MK_LBUTTON, nullptr, grid);
    EXPECT_EQ(CPoint(dialog.m_nLastNodeX, dialog.m_nLastNodeY), CPoint(2, 2));
    // A click (the release, no button held) sets the element under the point, even to its value.
    from(-1, -1);
    dialog.m_nCurColor = 0;
    g.vertical[1 * 7 + 1] = 0;
    dialog.ApplyToolAt(22, 28, 20, 1, 0, nullptr, grid);
    EXPECT_EQ(g.vertical[1 * 7 + 1], 0);
    dialog.ApplyToolAt(22, 28, 20, 0, 0, nullptr, grid);
    EXPECT_EQ(g.vertical[1 * 7 + 1], kEditNone);
    dialog.ApplyToolAt(250, 28, 20, 1, 0, nullptr, grid);
}

TEST(CrossEditColours, ASelectedThreadIsFoundOrAppended) {
    CAPunchCrossEditDlg dialog;
    Fill(dialog);
    dialog.SelectColor(201);
    EXPECT_EQ(dialog.m_nCurColor, 1);
    EXPECT_EQ(dialog.m_Grid.colours.GetSize(), 3);
    dialog.SelectColor(777);
    EXPECT_EQ(dialog.m_nCurColor, 3);
    ASSERT_EQ(dialog.m_Grid.colours.GetSize(), 4);
    EXPECT_EQ(dialog.m_Grid.colours[3], 777u);
}

class CrossEditWindow : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    void SetUp() override {
        CChartData chart("EMBROIDERY", "EMBROIDERY", 1, 0);
        chart.AddData(CThreadCol("001", RGB(0, 0, 0), "Black", 10, "EMBROIDERY", 200));
        chart.AddData(CThreadCol("002", RGB(220, 20, 30), "Red", 10, "EMBROIDERY", 201));
        chart.AddData(CThreadCol("003", RGB(20, 40, 220), "Blue", 10, "EMBROIDERY", 202));
        colours.SetDefaultColorNames();
        colours.AddChart(0, &chart);
        colours.SetCurrentChart(0);
    }
    // A point of the drawing area as the dialog's own client point.
    static CPoint OnDialog(CAPunchCrossEditDlg& dialog, CPoint point) {
        dialog.GetDlgItem(CAPunchCrossEditDlg::kArea)->MapWindowPoints(&dialog, &point, 1);
        return point;
    }
    CColData colours;
    static HINSTANCE s_library;
};
HINSTANCE CrossEditWindow::s_library = nullptr;

TEST_F(CrossEditWindow, OpensWithTheLastColourAndThePassListsAndPicksFromTheGrid) {
    CAPunchCrossEditDlg dialog;
    Fill(dialog);
    dialog.m_pColData = &colours;
    dialog.m_nLinePasses = 4;
    dialog.m_rcImage = CRect(0, 0, 150, 150);
    ASSERT_TRUE(dialog.Create(CAPunchCrossEditDlg::IDD, nullptr));
    EXPECT_EQ(dialog.m_nCurColor, 2) << "the last colour of the list";
    auto* crosses = static_cast<CComboBox*>(dialog.GetDlgItem(CAPunchCrossEditDlg::kCrossPasses));
    auto* lines = static_cast<CComboBox*>(dialog.GetDlgItem(CAPunchCrossEditDlg::kLinePasses));
    ASSERT_EQ(crosses->GetCount(), 3);
    EXPECT_EQ(crosses->GetCurSel(), 0);
    EXPECT_EQ(lines->GetCurSel(), 1) << "four line passes";
    crosses->SetCurSel(2);
    dialog.OnCrossPassesChange();
    EXPECT_EQ(dialog.m_nCrossPasses, 6);
    EXPECT_EQ(dialog.m_nTool, 0);

    // Paint a cell by a click, then pick: a drawn top edge of it wins over the cell.
    const CRect area = dialog.Area();
    int p = 0;
    const CRect grid = dialog.GetGridRect(area, p);
    ASSERT_GE(p, 8);
    const CPoint cell(grid.left + p + p / 2, grid.top + p + p / 2);
    UiTest::Click(&dialog, OnDialog(dialog, cell));
    EXPECT_EQ(dialog.m_Grid.cells[1 * 6 + 1], 2);
    dialog.m_Grid.horizontal[1 * 6 + 1] = 0;
    dialog.OnPickColor();
    UiTest::Click(&dialog, OnDialog(dialog, CPoint(grid.left + p + p / 2, grid.top + p + 1)));
    EXPECT_EQ(dialog.m_nCurColor, 0) << "the edge's colour";
    EXPECT_EQ(dialog.m_bPickColor, 0) << "the release ends pick mode";
    dialog.OnPickColor();
    UiTest::Click(&dialog, OnDialog(dialog, cell));
    EXPECT_EQ(dialog.m_nCurColor, 2) << "no line near: the cell's colour";
    EXPECT_EQ(dialog.m_Grid.cells[1 * 6 + 1], 2) << "a pick paints nothing";

    // The line tool by its button; a right click clears the element.
    UiTest::Click(dialog.GetDlgItem(CAPunchCrossEditDlg::kLineTool), CPoint(4, 4));
    EXPECT_EQ(dialog.m_nTool, 1);
    UiTest::Click(&dialog, OnDialog(dialog, CPoint(grid.left + p + p / 2, grid.top + p + 1)), UiTest::Button::Right);
    EXPECT_EQ(dialog.m_Grid.horizontal[1 * 6 + 1], kEditNone);

    // The zoom by the track bar: the scroll bars appear.
    auto* slider = static_cast<CSliderCtrl*>(dialog.GetDlgItem(CAPunchCrossEditDlg::kZoom));
    ASSERT_NE(slider, nullptr);
    UiTest::Key(slider, VK_UP);
    EXPECT_DOUBLE_EQ(dialog.m_dZoom, CAPunchCrossEditDlg::ZoomOfPosition(slider->GetPos()));
    EXPECT_NE(dialog.m_dZoom, 1.0);
    EXPECT_TRUE(dialog.GetDlgItem(CAPunchCrossEditDlg::kHScroll)->GetStyle() & WS_VISIBLE);

    // A tool's tip: the title to the status bar, the tip to the notification.
    CString title;
    dialog.setRibbonTitle = [&](const CString& text) { title = text; };
    TOOLTIPTEXT tip{};
    tip.hdr.code = TTN_NEEDTEXTA;
    tip.hdr.idFrom = UINT_PTR(dialog.GetDlgItem(CAPunchCrossEditDlg::kLineTool)->GetSafeHwnd());
    tip.uFlags = TTF_IDISHWND;
    LRESULT answer = 1;
    EXPECT_TRUE(dialog.OnToolTipNotify(0, &tip.hdr, &answer));
    EXPECT_STREQ(tip.szText, "Lines");
    EXPECT_EQ(title.Find("Line tool"), 0) << title.GetString();
    tip.uFlags = 0;
    EXPECT_FALSE(dialog.OnToolTipNotify(0, &tip.hdr, &answer)) << "only tools named by their window";

    // The colour list dialog with the list empty opens with no preset thread.
    dialog.m_Grid.colours.RemoveAll();
    dialog.m_nCurColor = -1;
    UINT preset = 1;
    dialog.chooseThread = [&](UINT& thread) {
        preset = thread;
        thread = 201;
        return TRUE;
    };
    dialog.OnColorList();
    EXPECT_EQ(preset, 0xFFFFFFFFu);
    EXPECT_EQ(dialog.m_nCurColor, 0);
    dialog.DestroyWindow();
}
