// The conversion dialog on a segmentation that answers with fixed regions: the cell size's limits
// in both units and its wait, what Apply recomputes, the list kind of each wizard type, the zoom,
// a click switching an area off and the export of crossed-out colours.
#include "editor/ui/image/cross/APunchCrossConvDlg.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

// Two regions side by side on a 200 x 100 area; the colours by the list kind asked.
class CrossFixedSegmentation : public ICrossSegmentation {
public:
    void LoadChartColors(int chartPosition) override { charts.push_back(chartPosition); }
    void Segment(int colours) override { segmented.push_back(colours); }
    std::vector<COLORREF> SegmentedColors(int listKind, bool) override {
        kinds.push_back(listKind);
        // Regions use indices 1 and 2 only, so the first colour is in the list but never in a
        // cell.
        return {RGB(250, 250, 250), RGB(200, 0, 0), RGB(0, 0, 200)};
    }
    void Regions(std::vector<CrossRegion>& foreground, std::vector<CrossRegion>& background) override {
        const auto box = [](WORD colour, int l, int t, int r, int b) {
            CrossRegion region;
            region.colour = colour;
            region.rings.push_back({CPoint(l, t), CPoint(r, t), CPoint(r, b), CPoint(l, b)});
            return region;
        };
        // The regions meet at x = 100, so with cells of 25 columns 0 to 3 are red and 4 to 7 blue.
        foreground = {box(1, 0, 0, 100, 100), box(2, 100, 0, 200, 100)};
        background = {};
    }
    bool HasMask() const override { return false; }
    // Derives the id from the red component, which keeps the two colours apart: red gives 1200 and
    // blue 1000.
    DWORD NearestThread(int, COLORREF colour) override { return DWORD(GetRValue(colour)) + 1000; }

    // One entry per call, so a test can tell which work was repeated. The fixture is built anew
    // for each test, so the logs start empty, but dialogs opened within one test share them.
    std::vector<int> charts, segmented, kinds;
};

class CrossConvWindow : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        // Dialog templates are looked up through this handle, so it has to be set before any test
        // calls Create.
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    // Fills the inputs before Create, so they are in place when the window is initialised. The 200
    // x 100 area with cells of 25 gives 8 columns and 4 rows, which the cell indices in the tests
    // rely on.
    void Open(CAPunchCrossConvDlg& dialog, int type = 10, int inch = 0) {
        dialog.m_rcWork = CRect(0, 0, 200, 100);
        dialog.m_nWizardType = type;
        dialog.m_bInch = inch;
        dialog.m_nCellSize = 25;
        dialog.m_pEngine = &engine;
        dialog.m_astrCharts.Add("First");
        dialog.m_astrCharts.Add("Second");
        ASSERT_TRUE(dialog.Create(CAPunchCrossConvDlg::IDD, nullptr));
        // What the first paint does.
        dialog.m_bFirstPaint = 0;
        // Converts at once, so each test starts with a built grid and one segmentation already
        // logged.
        dialog.UpdateConversion(0);
    }
    CrossFixedSegmentation engine;
    static HINSTANCE s_library;
};
HINSTANCE CrossConvWindow::s_library = nullptr;

} // namespace

TEST(CrossConvGeometry, ZoomAndCellSizes) {
    EXPECT_DOUBLE_EQ(CAPunchCrossConvDlg::ZoomOfPosition(10), 1.0);
    EXPECT_DOUBLE_EQ(CAPunchCrossConvDlg::ZoomOfPosition(1), 3.7);
    EXPECT_EQ(CAPunchCrossConvDlg::CellSizeOf(0.2f, 1), 51) << "0.2 inch";
    EXPECT_EQ(CAPunchCrossConvDlg::CellSizeOf(0.06f, 1), 15);
    EXPECT_EQ(CAPunchCrossConvDlg::CellSizeOf(2.5f, 0), 25);
    EXPECT_EQ(CAPunchCrossConvDlg::CellSizeOf(1.5f, 0), 15);
}

// The limits are 1.5 to 5.0 in metric and 0.06 to 0.2 in inches. Text with no digits falls back to
// 2.5 or 0.10 and does not fail the exchange.
TEST_F(CrossConvWindow, TheCellSizeIsClampedInBothUnitsAndASignAloneGivesTheDefault) {
    const struct {
        int inch;
        const char* typed;
        float size;
        const char* shown;
    } cases[] = {
        {0, "1.0", 1.5f, "1.5"}, {0, "7", 5.0f, "5.0"}, {0, "-.", 2.5f, "2.5"}, {0, "", 2.5f, "2.5"},
        {1, "0.01", 0.06f, "0.06"}, {1, "0.5", 0.2f, "0.20"}, {1, ".", 0.1f, "0.10"},
    };
    for (const auto& c : cases) {
        CAPunchCrossConvDlg dialog;
        Open(dialog, 10, c.inch);
        dialog.SetDlgItemText(CAPunchCrossConvDlg::kCellSize, c.typed);
        ASSERT_TRUE(dialog.UpdateData(TRUE)) << c.typed;
        EXPECT_FLOAT_EQ(dialog.m_fCellSize, c.size) << c.typed;
        // The corrected value must also be written back to the field, with one decimal in metric
        // and two in inches.
        CString shown;
        dialog.GetDlgItemText(CAPunchCrossConvDlg::kCellSize, shown);
        EXPECT_STREQ(shown.GetString(), c.shown) << c.typed;
        dialog.DestroyWindow();
    }
}

// The steps build on each other: every check of the segmentation count is relative to the Apply
// calls before it.
TEST_F(CrossConvWindow, ApplyRecomputesWhatChangedAndACountChangeAlwaysSegments) {
    CAPunchCrossConvDlg dialog;
    Open(dialog, 10);
    ASSERT_EQ(engine.segmented.size(), 1u);
    EXPECT_EQ(engine.kinds.back(), 0) << "type 10 maps by list kind 0";
    EXPECT_EQ(dialog.m_Form.m_Grid.columns, 8);
    EXPECT_EQ(dialog.m_nColorCount, 2) << "the colours in use";
    // The cell size alone: the grid again, no segmentation.
    dialog.SetDlgItemText(CAPunchCrossConvDlg::kCellSize, "5.0");
    dialog.OnApply();
    EXPECT_EQ(dialog.m_nCellSize, 50);
    // 5.0 becomes 50 units, and 200 / 50 gives 4 columns.
    EXPECT_EQ(dialog.m_Form.m_Grid.columns, 4);
    EXPECT_EQ(engine.segmented.size(), 1u);
    // The chart and the count together: a new segmentation with the new chart's colours.
    auto* chart = static_cast<CComboBox*>(dialog.GetDlgItem(CAPunchCrossConvDlg::kChart));
    chart->SetCurSel(1);
    dialog.OnSelchangeChart();
    dialog.SetDlgItemText(CAPunchCrossConvDlg::kColorCount, "6");
    dialog.OnApply();
    EXPECT_EQ(engine.segmented.size(), 2u);
    EXPECT_EQ(engine.segmented.back(), 6);
    EXPECT_EQ(engine.charts.back(), 1);
    // Six colours were asked for, but the cells still use two; this member reports the latter.
    EXPECT_EQ(dialog.m_nColorCount, 2);
    // The chart alone: colours mapped again, no segmentation.
    chart->SetCurSel(0);
    dialog.OnSelchangeChart();
    dialog.OnApply();
    EXPECT_EQ(engine.segmented.size(), 2u);
    // A count out of range fails the exchange; Apply changes nothing.
    {
        // Has to exist before OnApply, so that it receives the box the failed exchange raises.
        UiTest::MessageBoxes boxes;
        dialog.SetDlgItemText(CAPunchCrossConvDlg::kColorCount, "51");
        dialog.OnApply();
        EXPECT_EQ(boxes.Texts().size(), 1u);
    }
    EXPECT_EQ(engine.segmented.size(), 2u);
    dialog.DestroyWindow();
}

// Apply greyed says the picture shows the number of colours asked; a number typed frees it and
// takes the tip away, and applying it greys it again.
TEST_F(CrossConvWindow, TheGreyedApplySaysTheNumberOfColoursIsShown) {
    CAPunchCrossConvDlg dialog;
    Open(dialog, 10);
    CWnd* apply = dialog.GetDlgItem(CAPunchCrossConvDlg::kApply);
    // Opening already converted with the current count, so there is nothing to apply yet.
    EXPECT_FALSE(apply->IsWindowEnabled());
    EXPECT_EQ(dialog.m_Greyed.Why(apply), CAPunchCrossConvDlg::kCountShown);
    dialog.SetDlgItemText(CAPunchCrossConvDlg::kColorCount, "6");
    EXPECT_TRUE(apply->IsWindowEnabled());
    EXPECT_EQ(dialog.m_Greyed.Why(apply), 0u);
    dialog.OnApply();
    EXPECT_FALSE(apply->IsWindowEnabled());
    EXPECT_EQ(dialog.m_Greyed.Why(apply), CAPunchCrossConvDlg::kCountShown);
    dialog.DestroyWindow();
}

TEST_F(CrossConvWindow, TypesEightAndNineMapByKindTwo) {
    for (int type : {8, 9}) {
        CAPunchCrossConvDlg dialog;
        Open(dialog, type);
        // The log runs on across both dialogs, so the last entry belongs to the one just opened.
        EXPECT_EQ(engine.kinds.back(), 2) << type;
        dialog.DestroyWindow();
    }
}

// Brackets the delay from both sides: no rebuild after 600, but one within a further 3000. The
// colour list stays disabled until then.
TEST_F(CrossConvWindow, ATypedCellSizeRebuildsAfterTheWait) {
    CAPunchCrossConvDlg dialog;
    Open(dialog);
    dialog.SetDlgItemText(CAPunchCrossConvDlg::kCellSize, "4.0");
    EXPECT_FALSE(dialog.GetDlgItem(CAPunchCrossConvDlg::kColorList)->IsWindowEnabled()) << "the list waits too";
    UiTest::Wait(600);
    EXPECT_EQ(dialog.m_nCellSize, 25) << "not yet";
    EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.m_nCellSize != 25; }, 3000));
    EXPECT_TRUE(dialog.GetDlgItem(CAPunchCrossConvDlg::kColorList)->IsWindowEnabled());
    dialog.DestroyWindow();
}

// Pressing OK must not lose a size whose delayed rebuild is still pending: the exported cells have
// to match the new grid, not the one of 25.
TEST_F(CrossConvWindow, OkWithinTheWaitHandsOnTheGridOfTheSizeTyped) {
    CAPunchCrossConvDlg dialog;
    Open(dialog);
    dialog.SetDlgItemText(CAPunchCrossConvDlg::kCellSize, "1.5");
    // Sent as the button's command, with no wait in between, so the delay has not run out.
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.m_nCellSize, 15);
    const CrossGrid::Geometry grid = CrossGrid::LayOut(dialog.m_rcWork, 15);
    EXPECT_EQ(dialog.m_Form.m_Grid.columns, grid.columns);
    EXPECT_EQ(dialog.m_awCells.GetSize(), grid.columns * grid.rows);
    CString shown;
    dialog.GetDlgItemText(CAPunchCrossConvDlg::kCellSize, shown);
    EXPECT_EQ(shown, CString("1.5"));
    // OK may already have taken the window down.
    if (dialog.GetSafeHwnd())
        dialog.DestroyWindow();
}

// Follows one region through both ways of switching it off, by a click in the preview and by
// crossing out its colour, and then checks what is exported.
TEST_F(CrossConvWindow, AClickSwitchesTheRegionOffAndACrossedColourExportsNoCells) {
    CAPunchCrossConvDlg dialog;
    Open(dialog);
    int p = 0;
    const CRect grid = dialog.PreviewGrid(dialog.PreviewArea(), p);
    // The middle of the first cell, inside the red region. The point is in the preview's
    // coordinates, while the click goes to the dialog, so it is mapped before use.
    CPoint point(grid.left + p / 2, grid.top + p / 2);
    dialog.GetDlgItem(CAPunchCrossConvDlg::kPreview)->MapWindowPoints(&dialog, &point, 1);
    UiTest::Click(&dialog, point);
    // A reference, so the checks below read the state as it is after each click.
    const CCrossConvForm& form = dialog.m_Form;
    const int columns = form.m_Grid.columns;
    EXPECT_EQ(form.m_abCellState[0], 0);
    // Cell 3 is the last red column and cell 4 the first blue one, so the pair pins down the
    // region's border.
    EXPECT_EQ(form.m_abCellState[3], 0) << "the whole region";
    EXPECT_EQ(form.m_abCellState[4], 1) << "not the other one";
    UiTest::Click(&dialog, point);
    // Index 11, the last red cell of the second row, shows that the switch reaches beyond the
    // clicked row.
    EXPECT_EQ(form.m_abCellState[columns + 3], 1) << "a second click switches it on";
    // The red entry crossed out by a click in the list.
    ASSERT_EQ(form.m_ColorList.size(), 2u);
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(CAPunchCrossConvDlg::kColorList));
    CRect item;
    list->GetItemRect(0, &item);
    // Entry 0 is red. The second preview click switched its cells on again, so the zero below
    // comes from the list alone.
    UiTest::Click(list, item.CenterPoint());
    EXPECT_EQ(form.m_ColorList[0].crossed, 1);
    EXPECT_EQ(form.m_abCellState[columns + 1], 0) << "its cells off";
    dialog.OnOK();
    // If the crossed colour were dropped from the ids, blue would move to index 0; keeping it
    // leaves blue at 1, as cell 4 shows, while the red cells become empty.
    ASSERT_EQ(dialog.m_adwColorIds.GetSize(), 2) << "the crossed colour keeps its entry";
    EXPECT_EQ(dialog.m_adwColorIds[0], 1200u);
    EXPECT_EQ(dialog.m_adwColorIds[1], 1000u);
    EXPECT_EQ(dialog.m_awCells[0], 0xFFFF);
    EXPECT_EQ(dialog.m_awCells[4], 1);
}
