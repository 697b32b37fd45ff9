// The feathered edges: the table of the two edges, the preview's lines, the use box enabling the
// edge's controls, a browse that changes nothing, the default length by unit, and over a mixed
// selection of punched objects a chosen pattern and a click on the use box that reach them.
#include "editor/ui/attributes/panels/RegionFeatherPanels.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"
#include "editor/model/objects/punch/PunchAttributes.h"

#include "platform/ui/messages/Ids.h"

#include <array>

#include <memory>

namespace {

// Null gives an empty text, so asking for the text of a control that is not there is harmless.
CString FeatherText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

TEST(RegionFeatherRules, TheEdgesAndTheLengthRange) {
    const auto rows = RegionFeatherPanels::Rows();
    ASSERT_EQ(rows.size(), 2u);
    const auto& top = RegionFeatherPanels::RowOf(TRUE);
    const auto& bottom = RegionFeatherPanels::RowOf(FALSE);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{top.hint, top.lengthHint, bottom.hint, bottom.lengthHint}), (std::array{65, 66, 67, 68}));
    EXPECT_STREQ(top.mmKey, "PunchBlockFeatherTopMaxLen10_mm");
    EXPECT_STREQ(top.inchKey, "PunchBlockFeatherTopMaxLen100_inch");
    EXPECT_STREQ(bottom.mmKey, "PunchBlockFeatherBotMaxLen10_mm");
    EXPECT_STREQ(bottom.inchKey, "PunchBlockFeatherBotMaxLen100_inch");
    EXPECT_EQ(top.pattern, SewAttrField::BlockFeatherTopPat);
    EXPECT_EQ(bottom.maxLength, SewAttrField::BlockFeatherBotMaxLen);
    const auto& mm = RegionFeatherPanels::MaxLengthRange(false);
    const auto& in = RegionFeatherPanels::MaxLengthRange(true);
    // The limits count units of the last decimal, so this is 0.2 to 100.0 mm, and the inch range
    // below is 0.01 to 3.94 in. The last number is the id of the unit's string.
    EXPECT_EQ((std::array{mm.min, mm.max, mm.decimals, int(mm.unitString)}), (std::array{2, 1000, 1, 841}));
    EXPECT_EQ((std::array{in.min, in.max, in.decimals, int(in.unitString)}), (std::array{1, 394, 2, 842}));
}

TEST(RegionFeatherRules, PreviewLines) {
    struct Case {
        int index, value;
        BOOL top, enabled;
        int x, y0, y1;
    };
    // A preview of client height 41: bottom 40 after the one taken off, top 0.
    const Case cases[] = {
        {0, 100, TRUE, TRUE, 2, 40, 0},    {23, 100, TRUE, TRUE, 94, 40, 0}, {5, 50, TRUE, TRUE, 22, 40, 20},
        {5, 33, TRUE, TRUE, 22, 40, 27},   {0, 100, FALSE, TRUE, 2, 0, 40}, {5, 33, FALSE, TRUE, 22, 0, 13},
        {5, 0, FALSE, TRUE, 22, 0, 0},     {5, 10, TRUE, FALSE, 22, 40, 0}, {5, 10, FALSE, FALSE, 22, 0, 40},
    };
    for (const Case& c : cases) {
        const auto line = RegionFeatherPanels::PreviewLineOf(c.index, c.value, c.top, c.enabled, 0, 40);
        EXPECT_EQ((std::array{line.x, line.y0, line.y1}), (std::array{c.x, c.y0, c.y1}))
            << c.index << " " << c.value << " " << c.top << " " << c.enabled;
    }
}

using FeatherPanels = PanelPane;

TEST_F(FeatherPanels, ThePreviewShowsTheFeathersInItsOwnPaint) {
    // FALSE makes this the bottom edge, whose lines start at the top of the preview.
    CRegionFeatherTB edge(FALSE, pane.get());
    edge.ShowWindow(SW_SHOW);
    int defined = 1;
    edge.SetUseFeather(TRUE, &defined);
    CFeatherPat pattern;
    // Full-length feathers are sure to cross the middle row, where the pixels are read; shorter
    // ones could stop before it.
    for (INT_PTR i = 0; i < pattern.GetSize(); ++i)
        pattern[i] = 100;
    edge.SetPattern(pattern, &defined);
    // Grabbing paints the preview again: what it shows comes from its own paint.
    const QImage picture = UiTest::Grab(&edge.m_preview);
    // The pixels can only be read from a picture that was really taken, so the test stops here
    // otherwise.
    ASSERT_FALSE(picture.isNull());
    const int y = picture.height() / 2;
    // The mask drops the alpha byte, so only the colour counts. Column 2 holds the first line and
    // column 6 the second, which leaves column 4 between them white.
    EXPECT_EQ(picture.pixel(2, y) & 0xFFFFFF, 0u) << "the first feather's line";
    EXPECT_EQ(picture.pixel(4, y) & 0xFFFFFF, 0xFFFFFFu) << "white between the lines";
}

TEST_F(FeatherPanels, TheUseBoxEnablesTheEdgesControls) {
    CRegionFeatherTB edge(TRUE, pane.get());
    edge.ShowWindow(SW_SHOW);
    CRect preview;
    edge.m_preview.GetClientRect(&preview);
    EXPECT_EQ(preview.Width(), CRegionFeatherTB::kPreviewWidth);
    EXPECT_EQ(FeatherText(&edge.m_checkUse), "Feather the top edge");
    const int controls[] = {CAttrBaseDialog::IDC_BROWSE, CRegionFeatherTB::IDC_PREVIEW, CAttrBaseDialog::IDC_EDIT,
                            CAttrBaseDialog::IDC_SPIN, CAttrBaseDialog::IDC_UNIT, CAttrBaseDialog::IDC_DEFAULT};
    int defined = 1;
    edge.SetUseFeather(TRUE, &defined);
    for (int id : controls)
        EXPECT_TRUE(edge.GetDlgItem(id)->IsWindowEnabled()) << id;
    // The box was set, so this click clears it and must disable the controls without any further
    // call.
    UiTest::Click(&edge.m_checkUse, CPoint(4, 4));
    EXPECT_FALSE(edge.GetUseFeather());
    for (int id : controls)
        EXPECT_FALSE(edge.GetDlgItem(id)->IsWindowEnabled()) << id;
    // Mixed: clear, with the controls enabled.
    int mixed = 0;
    // TRUE is passed, but the flag of 0 makes the box show clear. Unlike a defined clear use, this
    // keeps the controls enabled, so the edge can still be edited for the whole selection.
    edge.SetUseFeather(TRUE, &mixed);
    EXPECT_FALSE(edge.GetUseFeather());
    for (int id : controls)
        EXPECT_TRUE(edge.GetDlgItem(id)->IsWindowEnabled()) << id;
}

TEST_F(FeatherPanels, ABrowseThatChangesNothingSendsNothing) {
    SelectShapes(0);
    pane->Initialize();
    CRegionFeatherTB edge(FALSE, pane.get());
    int defined = 1;
    edge.SetPattern(CFeatherPat(3), &defined);
    // The answer and the result are captured by reference, so changing them between the two runs
    // changes what the same runner gives back.
    CFeatherPat answer(3);
    INT_PTR result = IDOK;
    // It starts as the opposite of the edge under test, so FALSE at the end proves that the runner
    // was told the edge.
    BOOL topSeen = TRUE;
    int runs = 0;
    // The runner takes the place of the modal browser, which would otherwise wait for a user.
    edge.m_RunBrowser = [&](CWnd*, CFeatherPat& pattern, BOOL top) {
        ++runs;
        topSeen = top;
        EXPECT_TRUE(pattern == CFeatherPat(3)) << "the browser starts from the edge's pattern";
        pattern = answer;
        return result;
    };
    const size_t before = selection.pathSteps.size();
    // First run: confirmed with OK, but with the pattern it started from, so there is nothing to
    // apply.
    edge.OnBrowse();
    result = IDCANCEL;
    answer = CFeatherPat(7);
    // Second run: the pattern did change, but the browser was cancelled, so the 7 written by the
    // runner must not reach the panel.
    edge.OnBrowse();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(topSeen);
    EXPECT_TRUE(edge.GetPattern() == CFeatherPat(3));
    EXPECT_EQ(selection.pathSteps.size(), before);
}

TEST_F(FeatherPanels, TheDefaultLengthByUnit) {
    SelectShapes(0);
    pane->Initialize();
    CSewAttrSet& set = pane->Core().SewAttrSet;
    // Tenths of a millimetre and hundredths of an inch: 45 shows as 4.5, 70 as 7.0 and 28 as 0.28.
    set.SetNumber(*FindAttrSetKey("PunchBlockFeatherTopMaxLen10_mm"), 45);
    set.SetNumber(*FindAttrSetKey("PunchBlockFeatherBotMaxLen10_mm"), 70);
    set.SetNumber(*FindAttrSetKey("PunchBlockFeatherBotMaxLen100_inch"), 28);
    struct Case {
        BOOL top, inch;
        const char* shown;
    };
    for (const Case& c : {Case{TRUE, FALSE, "4.5"}, Case{FALSE, FALSE, "7.0"}, Case{FALSE, TRUE, "0.28"}}) {
        // The unit is chosen before the panel is made, as nothing here calls ApplyUnit on it
        // afterwards.
        ShowInInches(c.inch);
        CRegionFeatherTB edge(c.top, pane.get());
        edge.ShowWindow(SW_SHOW);
        int mixed = 0;
        // A mixed length leaves the edit empty, so the text seen after RestoreDefault can only
        // come from the default.
        edge.SetMaxLength(1.0f, &mixed);
        EXPECT_EQ(FeatherText(&edge.m_editMaxLen), "");
        pane->Core().Dirty = 0;
        edge.RestoreDefault();
        EXPECT_EQ(FeatherText(&edge.m_editMaxLen), c.shown);
        // Restoring the default also defines a mixed length.
        EXPECT_EQ(mixed, 1);
        // The edges' own hints are 65 and 67; the length edits have 66 and 68, which must not be
        // the ones left standing.
        EXPECT_EQ(pane->Core().HintId, c.top ? 65 : 67) << "the panel's hint after the edit's";
        // Held to the range at the exchange.
        edge.m_editMaxLen.SetWindowText("500");
        EXPECT_TRUE(edge.UpdateData(TRUE));
        EXPECT_EQ(FeatherText(&edge.m_editMaxLen), c.inch ? "3.94" : "100.0");
    }
}

TEST_F(FeatherPanels, AMixedSelectionTakesTheChosenPatternAndTheUseBox) {
    // Two punched satins with different feathers on both edges.
    CPunchAttributes first, second;
    // The two objects differ in the use as well as in the pattern, so both reach the panel as
    // mixed.
    first.SetInt(PunchAttr::UseFeatherTop, 1);
    second.SetInt(PunchAttr::UseFeatherTop, 0);
    // GetFeatherPattern hands out a reference here, so the assignment changes the attributes
    // themselves.
    first.GetFeatherPattern(PunchAttr::FeatherTopPat) = CFeatherPat(2);
    second.GetFeatherPattern(PunchAttr::FeatherTopPat) = CFeatherPat(4);
    selection.selected = TRUE;
    selection.objects.assign(2, {SewAttrObjectClass::Punch, FALSE, 0, TRUE, 0, TRUE, TRUE});
    selection.punches = {first, second};
    // The selection is filled in before the view is made, since the pane code and the mixed values
    // checked below come from it.
    WithView();
    view->SetExpertMode(TRUE);
    ASSERT_EQ(pane->Core().RegionPaneCode, 15);
    auto* group = dynamic_cast<CRegionFeather*>(view->RegionRoot()->Panel(18));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsWindowVisible());
    CRegionFeatherTB* top = group->m_pTop;
    EXPECT_FALSE(top->GetUseFeather()) << "a mixed use shows clear";
    // The group is given the runner, and the top edge's browse then uses it.
    group->SetBrowseRunner([](CWnd*, CFeatherPat& pattern, BOOL) {
        pattern = CFeatherPat(9);
        return INT_PTR(IDOK);
    });
    top->OnBrowse();
    ASSERT_EQ(selection.punchSteps.size(), 1u) << "applied at once";
    // This reference points into the vector of steps. The next click adds a step and may move the
    // elements, so it must not be used after that click; the later checks call back() again.
    const SewAttrPunchPairs& step = selection.punchSteps.back();
    EXPECT_TRUE(step.apply.Test(PunchAttr::FeatherTopPat));
    EXPECT_TRUE(step.values.GetFeatherPattern(PunchAttr::FeatherTopPat) == CFeatherPat(9));
    // A step carries values together with marks saying which of them to apply. Only the pattern is
    // marked, so one object keeps its use of 1 and the other its 0.
    EXPECT_FALSE(step.apply.Test(PunchAttr::UseFeatherTop)) << "the mixed use stays as it is";

    // The mixed box shows clear, so a click sets it, and the step gives both objects a use of 1.
    UiTest::Click(&top->m_checkUse, CPoint(4, 4));
    ASSERT_EQ(selection.punchSteps.size(), 2u);
    EXPECT_TRUE(selection.punchSteps.back().apply.Test(PunchAttr::UseFeatherTop));
    EXPECT_EQ(selection.punchSteps.back().values.GetInt(PunchAttr::UseFeatherTop), 1);
}

TEST_F(FeatherPanels, TheGroupFoldsToItsCaption) {
    CRegionFeather group(pane.get());
    group.ShowWindow(SW_SHOW);
    CRect full;
    group.GetWindowRect(&full);
    CRect bottom;
    group.m_pBottom->GetWindowRect(&bottom);
    // GetWindowRect answers in screen coordinates; only after this conversion is the lower side a
    // distance from the top of the group's client area, comparable with a height.
    group.ScreenToClient(&bottom);
    // Unfolded, the group ends 8 pixels below its bottom edge panel.
    EXPECT_EQ(full.Height(), bottom.bottom + 8);
    EXPECT_EQ(full.Height(), group.m_nFullHeight);
    UiTest::Click(&group.m_FoldButton, CPoint(3, 3));
    CRect folded, caption;
    group.GetWindowRect(&folded);
    group.GetDlgItem(CAttrBaseDialog::IDC_CAPTION)->GetWindowRect(&caption);
    group.ScreenToClient(&caption);
    // Folded, it ends 5 pixels below the caption. The edge panels are hidden as well, not merely
    // cut off.
    EXPECT_EQ(folded.Height(), caption.bottom + 5);
    EXPECT_FALSE(group.m_pTop->IsWindowVisible());
}

} // namespace
