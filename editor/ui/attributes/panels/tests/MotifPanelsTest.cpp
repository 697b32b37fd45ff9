// The motif panels: the arrangement, offset and interval over their table (captions, hints, the
// stored default of every target), the arrangement's notices and mixed state, the spacing range;
// the region motif group's list and folds, its beginner and punched-object forms; the piping's
// motif box against the piping's fill panels.
#include "editor/ui/attributes/panels/MotifArrangePanels.h"
#include "editor/ui/attributes/panels/PatternPanels.h"
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/RegionMotifPanels.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"

#include <string>

namespace {

using MK = MotifArrangePanels::Kind;

CString MotifText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

TEST(MotifArrangeTable, CaptionsAndHintsByPanelDirectionAndMotif) {
    const struct {
        MK kind;
        int direction, motif;
        BOOL region;
        UINT caption;
        int hint;
    } cases[] = {
        {MK::Arrange, 0, 0, FALSE, 5006, 8},    {MK::Arrange, 1, 0, TRUE, 5007, 93},
        {MK::Arrange, 0, 1, TRUE, 5006, 50},    {MK::Arrange, 1, 2, TRUE, 5007, 57},
        {MK::Offset, 0, 0, FALSE, 5091, 10},    {MK::Offset, 0, 0, TRUE, 5091, 94},
        {MK::Offset, 0, 1, TRUE, 5092, 51},     {MK::Offset, 1, 1, TRUE, 5093, 52},
        {MK::Offset, 0, 2, TRUE, 5092, 58},     {MK::Offset, 1, 2, TRUE, 5093, 59},
        {MK::Interval, 0, 0, FALSE, 5073, 11},  {MK::Interval, 0, 0, TRUE, 5073, 95},
        {MK::Interval, 0, 1, TRUE, 5074, 53},   {MK::Interval, 1, 1, TRUE, 5075, 54},
        {MK::Interval, 0, 2, TRUE, 5074, 60},   {MK::Interval, 1, 2, TRUE, 5075, 61},
    };
    for (const auto& c : cases) {
        const auto* row = MotifArrangePanels::RowOf(c.kind, c.direction, c.motif);
        ASSERT_NE(row, nullptr) << int(c.kind) << " " << c.direction << " " << c.motif;
        EXPECT_EQ(row->caption, c.caption);
        EXPECT_EQ(MotifArrangePanels::HintOf(c.kind, c.direction, c.motif, c.region), c.hint)
            << int(c.kind) << " " << c.direction << " " << c.motif;
    }
    EXPECT_EQ(MotifArrangePanels::RowOf(MK::Offset, 1, 0), nullptr) << "a line motif has no vertical offset";
    const auto& mm = MotifArrangePanels::SpacingRangeOf(false);
    const auto& in = MotifArrangePanels::SpacingRangeOf(true);
    EXPECT_EQ(mm.min, -1000);
    EXPECT_EQ(mm.max, 1000);
    EXPECT_EQ(in.min, -394);
    EXPECT_EQ(in.decimals, 2);
}

TEST(MotifArrangeTable, TheStoredDefaultOfEveryTarget) {
    const struct {
        MK kind;
        int target;
        BOOL monogram;
        int motif;
        BOOL region;
        int direction;
        const char* stem;
    } cases[] = {
        {MK::Interval, 1, 0, 0, FALSE, 0, "PathLineMotifInterval"},
        {MK::Offset, 1, 0, 0, TRUE, 0, "PathRegionStipplingMotifOffset"},
        {MK::Interval, 1, 0, 1, TRUE, 1, "PathRegionMotif1VInterval"},
        {MK::Offset, 1, 0, 2, TRUE, 0, "PathRegionMotif2HOffset"},
        {MK::Offset, 2, 0, 0, FALSE, 0, "TextLineMotifOffset"},
        {MK::Interval, 2, 1, 0, FALSE, 0, "MonogramLineMotifInterval"},
        {MK::Interval, 3, 0, 1, TRUE, 0, "PunchBlockMotif1HInterval"},
        {MK::Offset, 3, 0, 2, TRUE, 1, "PunchBlockMotif2VOffset"},
        {MK::Interval, 3, 0, 0, TRUE, 0, nullptr},
        {MK::Offset, 0, 0, 1, TRUE, 0, nullptr},
        {MK::Offset, 2, 0, 0, FALSE, 1, nullptr},
    };
    for (const auto& c : cases) {
        const char* stem =
            MotifArrangePanels::DefaultStem(c.kind, c.target, c.monogram, c.motif, c.region, c.direction);
        if (!c.stem) {
            EXPECT_EQ(stem, nullptr);
            continue;
        }
        ASSERT_NE(stem, nullptr) << c.stem;
        EXPECT_STREQ(stem, c.stem);
        for (const char* unit : {"10_mm", "100_inch"})
            EXPECT_NE(FindAttrSetKey(std::string(stem) + unit), nullptr) << stem << unit;
    }
}

class MotifPanels : public PanelPane {
protected:
    MotifPanels() {
        SelectShapes(4);
        pane->Initialize();
    }
    size_t Notices() const { return selection.pathSteps.size(); }
    static void ClickIn(CWnd& panel, int id) {
        CRect r;
        panel.GetDlgItem(id)->GetClientRect(&r);
        UiTest::Click(panel.GetDlgItem(id), r.CenterPoint());
        UiTest::ProcessEvents();
    }
};

TEST_F(MotifPanels, TheArrangementNotifiesOnlyAChangeAndShowsNothingWhenMixed) {
    CMotifPatternBase motif(TRUE, 1, pane.get());
    motif.ShowWindow(SW_SHOW);
    CMotifArrange& arrange = *motif.m_pVArrange;
    EXPECT_EQ(arrange.HintId(), 50);
    int defined = 1;
    arrange.SetValue(1, &defined);
    size_t before = Notices();
    arrange.SetValue(1, &defined);
    EXPECT_EQ(Notices(), before) << "the same value only repaints";
    ClickIn(arrange, 7125);
    EXPECT_EQ(arrange.GetValue(), 2);
    EXPECT_EQ(Notices(), before + 1);
    EXPECT_EQ(pane->Core().HintId, 50);
    defined = 0;
    arrange.SetValue(2, &defined);
    EXPECT_EQ(arrange.GetValue(), -1);
    for (int id = 7123; id <= 7125; ++id)
        EXPECT_FALSE(arrange.IsDlgButtonChecked(id));
    ClickIn(arrange, 7123);
    EXPECT_EQ(defined, 1);
    SewAttrPanelValue value;
    ASSERT_TRUE(motif.PullValue(SewAttrField::RegionMotif1VArrange, value));
    EXPECT_EQ(value.number, 0);
}

TEST_F(MotifPanels, OffsetsGoDownToMinus100AndTheDefaultComesFromTheStoredSet) {
    CMotifPatternBase motif(TRUE, 2, pane.get());
    motif.ShowWindow(SW_SHOW);
    CMotifOffset& offset = *motif.m_pVOffset;
    EXPECT_EQ(offset.HintId(), 59);
    EXPECT_NE(offset.m_icon.GetOwnedIcon(), nullptr) << "its illustration";
    int defined = 1;
    offset.SetValue(-100.0f, &defined);
    EXPECT_EQ(MotifText(&offset.m_edit), "-100.0");
    offset.m_edit.SetWindowText("-150");
    EXPECT_TRUE(offset.UpdateData(TRUE));
    EXPECT_EQ(MotifText(&offset.m_edit), "-100.0");
    // A mixed value empties the edit without defining it; the default defines it.
    pane->Core().SewAttrSet.SetNumber(*FindAttrSetKey("PathRegionMotif2VOffset10_mm"), -35);
    defined = 0;
    offset.SetValue(2.0f, &defined);
    EXPECT_EQ(MotifText(&offset.m_edit), "");
    EXPECT_EQ(defined, 0);
    ClickIn(offset, CAttrBaseDialog::IDC_DEFAULT);
    EXPECT_EQ(MotifText(&offset.m_edit), "-3.5");
    EXPECT_EQ(defined, 1);
    // In inches: -3.94 to 3.94.
    ShowInInches(TRUE);
    offset.ApplyUnit();
    EXPECT_EQ(offset.m_edit.m_nMin, -394);
    CString unit;
    offset.GetDlgItemText(CAttrBaseDialog::IDC_UNIT, unit);
    EXPECT_EQ(unit, "in");
    ShowInInches(FALSE);
}

class RegionMotifGroup : public MotifPanels {
protected:
    void Open(BOOL path) {
        group = std::make_unique<CRegionMotif>(pane.get(), path);
        group->ShowWindow(SW_SHOW);
        group->ApplyDisplayMode();
    }
    void Choose(int index) {
        auto* list = dynamic_cast<CComboBox*>(group->GetDlgItem(CRegionMotif::IDC_USE_LIST));
        list->SetCurSel(index);
        group->SendMessage(WM_COMMAND, MAKEWPARAM(CRegionMotif::IDC_USE_LIST, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }
    std::unique_ptr<CRegionMotif> group;
    int use1 = 1, use2 = 1;
};

TEST_F(RegionMotifGroup, TheListFoldsTheMotifsItDoesNotUse) {
    Open(TRUE);
    group->SetUseMotifs(TRUE, FALSE, &use1, &use2);
    EXPECT_FALSE(group->m_pMotif1->IsFolded());
    EXPECT_TRUE(group->m_pMotif2->IsFolded());
    use1 = use2 = 0;
    const size_t before = Notices();
    Choose(1);
    EXPECT_TRUE(group->m_pMotif1->IsFolded());
    EXPECT_FALSE(group->m_pMotif2->IsFolded());
    EXPECT_EQ(use1, 1);
    EXPECT_EQ(use2, 1);
    EXPECT_EQ(Notices(), before + 1);
    EXPECT_FALSE(group->GetUseMotif1());
    EXPECT_TRUE(group->GetUseMotif2());
    Choose(1);
    EXPECT_EQ(Notices(), before + 1) << "the same item only repaints";
    Choose(2);
    EXPECT_FALSE(group->m_pMotif1->IsFolded());
    EXPECT_FALSE(group->m_pMotif2->IsFolded());
    // A mixed use: no item, the folds stay.
    use2 = 0;
    group->SetUseMotifs(TRUE, FALSE, &use1, &use2);
    EXPECT_EQ(group->m_nLastIndex, -1);
    EXPECT_FALSE(group->GetUseMotif1());
    EXPECT_FALSE(group->m_pMotif2->IsFolded());
}

TEST_F(RegionMotifGroup, BeginnersSeeMotif1UnfoldedAndPunchedObjectsNoDirection) {
    Open(TRUE);
    group->SetUseMotifs(FALSE, TRUE, &use1, &use2);
    EXPECT_TRUE(group->m_pMotif1->IsFolded());
    ShowExpert(FALSE);
    group->ApplyDisplayMode();
    EXPECT_FALSE(group->m_pMotif1->IsFolded());
    EXPECT_TRUE(group->m_pMotif1->IsWindowVisible());
    const CWnd* hiddenOnes[] = {group->m_pMotif2, group->m_pDirection,
                                group->m_pRunPitch,
                                group->GetDlgItem(CRegionMotif::IDC_USE_LIST)};
    for (const CWnd* hidden : hiddenOnes)
        EXPECT_FALSE(hidden->IsWindowVisible());
    CRect own, motif1;
    group->GetWindowRect(&own);
    group->m_pMotif1->GetWindowRect(&motif1);
    EXPECT_EQ(own.bottom, motif1.bottom);
    ShowExpert(TRUE);

    // Punched objects: no direction, and setting one does nothing.
    auto punched = std::make_unique<CRegionMotif>(pane.get(), FALSE);
    punched->ShowWindow(SW_SHOW);
    punched->ApplyDisplayMode();
    EXPECT_FALSE(punched->m_pDirection->IsWindowVisible());
    int defined = 1;
    punched->SetDirection(45, &defined);
    EXPECT_EQ(punched->m_pDirection->GetAngle(), 0);
    group->SetDirection(45, &defined);
    EXPECT_EQ(group->m_pDirection->GetAngle(), 45);
}

TEST_F(RegionMotifGroup, ThePipingMotifBoxTradesPlacesWithThePipingFillPanels) {
    selection.selected = TRUE;
    // Region kind 8: piping.
    selection.objects = {{SewAttrObjectClass::Shape, FALSE, 0, TRUE, 8, TRUE, TRUE}};
    selection.paths = {CPathAttributes()};
    WithView();
    CRegionSewRoot* root = view->RegionRoot();
    ASSERT_EQ(root->m_nPaneCode, 4);
    auto* piping = dynamic_cast<CRegionPipingMotif*>(root->Panel(31));
    ASSERT_NE(piping, nullptr);
    EXPECT_EQ(root->GetPipingInnerMotif(), piping->m_pMotif);
    int use = 1;
    piping->SetUseMotif(FALSE, &use);
    piping->EnableMotif(FALSE);
    EXPECT_FALSE(piping->m_pMotif->IsWindowEnabled());
    for (int n : {25, 26, 27})
        EXPECT_TRUE(root->Panel(n)->IsWindowEnabled()) << n;
    size_t before = Notices();
    UiTest::Click(piping->GetDlgItem(CRegionPipingMotif::IDC_USE), CPoint(4, 4));
    EXPECT_TRUE(piping->GetUseMotif());
    EXPECT_TRUE(piping->m_pMotif->m_pMotif1->m_editWidth.IsWindowEnabled());
    for (int n : {25, 26, 27})
        EXPECT_FALSE(root->Panel(n)->IsWindowEnabled()) << n;
    EXPECT_GT(Notices(), before) << "applied at once";
    before = Notices();
    // Cleared as a click clears it (a second mouse click at once would make a double click).
    piping->m_checkUse.SetCheck(BST_UNCHECKED);
    piping->SendMessage(WM_COMMAND, MAKEWPARAM(CRegionPipingMotif::IDC_USE, BN_CLICKED),
                        reinterpret_cast<LPARAM>(piping->m_checkUse.GetSafeHwnd()));
    EXPECT_FALSE(piping->m_pMotif->IsWindowEnabled());
    for (int n : {25, 26, 27})
        EXPECT_TRUE(root->Panel(n)->IsWindowEnabled()) << n;
    EXPECT_GT(Notices(), before);
}

// From the panels to the selection: a motif region and a motif line selected, their values
// edited in the panels and applied as the pane applies them.
class MotifRoad : public PanelPane {
protected:
    void Select(bool line) {
        CPathAttributes path;
        path.SetInt(PathAttr::RegionMotif1Width, 50);
        path.SetInt(PathAttr::RegionMotif1Use, 1);
        selection.selected = TRUE;
        // Region kind 3 is the motif fill, line kind 2 the motif line.
        if (line)
            selection.objects = {{SewAttrObjectClass::Shape, TRUE, 2, FALSE, 0, TRUE, TRUE}};
        else
            selection.objects = {{SewAttrObjectClass::Shape, FALSE, 0, TRUE, 3, TRUE, TRUE}};
        selection.paths = {path};
        WithView();
    }
};

TEST_F(MotifRoad, ATypedMotifWidthReachesTheSelectionOnEnter) {
    Select(false);
    ASSERT_EQ(pane->Core().RegionPaneCode, 5);
    auto* motif = dynamic_cast<CRegionMotif*>(view->RegionRoot()->Panel(15));
    ASSERT_NE(motif, nullptr);
    CFloatEdit& width = motif->m_pMotif1->m_editWidth;
    ASSERT_EQ(MotifText(&width), "5.0");
    width.SetFocus();
    width.SetSel(0, -1);
    UiTest::Type(&width, "6.5");
    UiTest::Key(&width, VK_RETURN);
    UiTest::ProcessEvents();
    ASSERT_EQ(selection.pathSteps.size(), 1u);
    EXPECT_EQ(selection.pathSteps.back().values.GetInt(PathAttr::RegionMotif1Width), 65);
}

TEST_F(MotifRoad, ABrowsedLineMotifReachesTheSelectionAtOnce) {
    Select(true);
    ASSERT_EQ(pane->Core().LinePaneCode, 4);
    auto* motif = dynamic_cast<CMotifPatternBase*>(view->LineRoot()->Panel(9));
    ASSERT_NE(motif, nullptr);
    CTilePat chosen;
    CPoints line;
    line.Add(CPoint(0, 512));
    line.Add(CPoint(1024, 300));
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    chosen.Add(piece);
    chosen.m_wSize = 800;
    motif->m_RunBrowser = [&](CWnd*, CTilePat& pattern, int) -> INT_PTR {
        pattern = chosen;
        return IDOK;
    };
    motif->OnBrowse();
    ASSERT_EQ(selection.pathSteps.size(), 1u);
    EXPECT_TRUE(selection.pathSteps.back().values.GetPattern(PathAttr::LineMotifPat) == chosen);
    EXPECT_EQ(selection.pathSteps.back().values.GetInt(PathAttr::LineMotifWidth), 80);
    EXPECT_TRUE(view->PullTilePat(SewAttrField::LineMotifPat) == chosen);
}

} // namespace
