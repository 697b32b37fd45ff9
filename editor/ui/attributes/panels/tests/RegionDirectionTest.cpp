// The direction panels: the fill direction's type and what it enables, the wrapping spin, a
// mixed angle and the dial defining it, the validation's normal angle, the default button of
// every row by target, and the beginner label.
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/ui/messages/Keys.h"

#include <memory>

namespace {

// A control that is not found reads as an empty text and so fails against the label expected of
// it.
CString DirectionText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

using DirectionPanels = PanelPane;

TEST_F(DirectionPanels, TheTypeEnablesTheAngleAndSetsTheHint) {
    // The click further down applies to the selection, so the shapes are selected and the pane
    // initialized before the panel is made.
    SelectShapes(0);
    pane->Initialize();
    CRegionDirection panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    // The panel keeps the addresses of these flags and writes through them later, as the click
    // below shows, so they must live as long as the panel is used.
    int typeDefined = 1, angleDefined = 1;
    panel.SetAngle(45, &angleDefined);
    // The angle itself is defined, so whatever is disabled next is disabled by the type alone.
    panel.SetDirectionType(1, &typeDefined);
    for (int id : {CAttrBaseDialog::IDC_EDIT, CAttrBaseDialog::IDC_SPIN, CAttrBaseDialog::IDC_UNIT,
                   CAttrBaseDialog::IDC_DEFAULT})
        EXPECT_FALSE(panel.GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_FALSE(panel.m_dial.IsWindowEnabled());
    EXPECT_EQ(panel.HintId(), 37);
    panel.SetDirectionType(0, &typeDefined);
    EXPECT_TRUE(panel.m_dial.IsWindowEnabled());
    EXPECT_TRUE(panel.GetDlgItem(CAttrBaseDialog::IDC_EDIT)->IsWindowEnabled());
    EXPECT_EQ(panel.HintId(), 38);

    // Mixed: both clear, the angle disabled; a click defines the type and applies it at once.
    typeDefined = 0;
    // The flag wins over the value: 0 is passed as the type, but with the flag at 0 the panel
    // answers -1 for no type.
    panel.SetDirectionType(0, &typeDefined);
    EXPECT_EQ(panel.GetDirectionType(), -1);
    EXPECT_FALSE(panel.m_dial.IsWindowEnabled());
    // Steps are compared with this count, so the test depends only on what the click adds.
    const size_t before = selection.pathSteps.size();
    UiTest::Click(panel.GetDlgItem(CRegionDirection::IDC_TYPE1), CPoint(4, 4));
    EXPECT_EQ(typeDefined, 1);
    EXPECT_EQ(panel.GetDirectionType(), 1);
    EXPECT_EQ(selection.pathSteps.size(), before + 1);
}

TEST_F(DirectionPanels, TheSpinGoesRound) {
    CRegionNetFillDirection panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    // 359 is the last angle, so one step up has to pass to 0 and one step down from there has to
    // come back.
    panel.SetAngle(359, &defined);
    panel.m_editAngle.SetFocus();
    UiTest::Key(&panel.m_editAngle, VK_UP);
    EXPECT_EQ(DirectionText(&panel.m_editAngle), "0");
    EXPECT_EQ(panel.GetAngle(), 0);
    UiTest::Key(&panel.m_editAngle, VK_DOWN);
    EXPECT_EQ(DirectionText(&panel.m_editAngle), "359");
    EXPECT_EQ(panel.m_dial.GetAngle(), 359) << "the dial follows the edit";
}

TEST_F(DirectionPanels, AMixedAngleShowsNothingUntilTheDialDefinesIt) {
    SelectShapes(0);
    pane->Initialize();
    CRegionPipingDirection panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    // Beginner mode is set because the value label, read below, is what stands in for the edit
    // there.
    ShowExpert(FALSE);
    panel.ApplyDisplayMode();
    int defined = 0;
    // The 30 must not leak out while the flag is 0: the edit is empty, the label shows dashes, the
    // dial rests at 0, and showing all this must not define the angle.
    panel.SetAngle(30, &defined);
    EXPECT_EQ(DirectionText(&panel.m_editAngle), "");
    EXPECT_EQ(DirectionText(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "--- deg");
    EXPECT_EQ(panel.m_dial.GetAngle(), 0);
    EXPECT_EQ(defined, 0);
    // A click on the dial's top turns it to 90 degrees and defines the angle.
    CRect dial;
    panel.m_dial.GetClientRect(&dial);
    // Half the width puts the point straight above the centre, so the angle comes out as exactly
    // 90, and one pixel down keeps the click inside the dial.
    UiTest::Click(&panel.m_dial, CPoint(dial.Width() / 2, 1));
    EXPECT_EQ(defined, 1);
    EXPECT_EQ(panel.GetAngle(), 90);
    EXPECT_EQ(DirectionText(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "90 deg");
    // Unlike a click on the type, which adds a step at once, a turn of the dial only marks the
    // pane dirty here.
    EXPECT_EQ(pane->Core().Dirty, 1) << "applied after the delay";
    EXPECT_EQ(pane->Core().HintId, 86);
}

TEST_F(DirectionPanels, ValidationLeavesAnAngleFrom0To359) {
    // Whole turns are added or taken off until the angle fits: 400 - 360 = 40 and -30 + 360 = 330.
    // The cases -720 and 725 need two turns, so a single correction is not enough, and a bare %
    // would leave -30 negative.
    const struct {
        int typed, applied;
    } cases[] = {{400, 40}, {-30, 330}, {360, 0}, {359, 359}, {-720, 0}, {725, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(RegionDirectionPanels::NormalAngle(c.typed), c.applied) << c.typed;
    CRegionNetFillDirection panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    panel.SetAngle(10, &defined);
    // The text is set directly, past the spin and its wrapping, so the exchange alone has to bring
    // the angle into range. It accepts -30 and turns it into 330 rather than refusing it.
    panel.m_editAngle.SetWindowText("-30");
    EXPECT_TRUE(panel.UpdateData(TRUE));
    EXPECT_EQ(panel.GetAngle(), 330);
}

TEST_F(DirectionPanels, TheDefaultButtonOfEveryRowByTarget) {
    SelectShapes(0);
    pane->Initialize();
    // This is the pane's own set, held by reference, so the values written here are the ones
    // RestoreDefault finds.
    CSewAttrSet& set = pane->Core().SewAttrSet;
    int angle = 10;
    // All keys are zeroed first because zero marks a key as not yet numbered in the next pass; a
    // value left over from before would make that pass skip the key.
    for (const RegionDirectionRow& row : RegionDirectionPanels::Rows())
        for (const char* key : row.keys)
            set.SetNumber(*FindAttrSetKey(key), 0);
    // Each distinct key gets its own angle, 17, 24, 31 and so on. A key may stand in several slots
    // of a row, and the test for zero keeps its first number. The angles must stay below 360 to be
    // ones a panel can hold.
    for (const RegionDirectionRow& row : RegionDirectionPanels::Rows())
        for (const char* key : row.keys)
            if (set.GetNumber(*FindAttrSetKey(key)) == 0)
                set.SetNumber(*FindAttrSetKey(key), angle += 7);
    // The expected angle is looked up through the row's own key, so the test follows the table
    // instead of repeating its numbers.
    const auto stored = [&](const RegionDirectionRow& row, int slot) {
        return set.GetNumber(*FindAttrSetKey(row.keys[slot]));
    };
    // The slots of a row's keys are shape, text, monogram and punched object; target 2 is split
    // between the middle two by the monogram flag.
    const struct { int target, monogram, slot; } targets[] = {{1, 0, 0}, {2, 0, 1}, {2, 1, 2}, {3, 0, 3}};
    for (const auto& t : targets) {
        pane->Core().Target = t.target;
        pane->Core().MonogramTarget = t.monogram;
        std::unique_ptr<CRegionDirectionBase> panels[] = {
            std::make_unique<CRegionDirection>(pane.get()),
            std::make_unique<CRegionNetFillDirection>(pane.get()),
            std::make_unique<CRegionPatternDirection>(0, pane.get()),
            std::make_unique<CRegionPatternDirection>(1, pane.get()),
            std::make_unique<CRegionPipingDirection>(pane.get())};
        for (auto& panel : panels) {
            int defined = 0;
            // The start is a mixed angle of 3, which no key holds, so the default must both
            // replace the value and define the flag.
            panel->SetAngle(3, &defined);
            panel->RestoreDefault();
            EXPECT_EQ(defined, 1) << panel->TableRow().name;
            EXPECT_EQ(panel->GetAngle(), stored(panel->TableRow(), t.slot))
                << panel->TableRow().name << " " << t.target;
            // The dial has to be moved along with the edit, or the two would show different
            // angles.
            EXPECT_EQ(panel->m_dial.GetAngle(), panel->GetAngle());
        }
    }
    // The tile direction differs by class; the others read the shapes' key for every class.
    EXPECT_STREQ(RegionDirectionPanels::Rows()[RegionDirectionPanels::TileDirection].keys[3],
                 "PunchBlockTileDir");
}

TEST_F(DirectionPanels, BeginnerModeShowsTheLabelInPlaceOfTheEdit) {
    CRegionNetFillDirection panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    panel.SetAngle(120, &defined);
    ShowExpert(TRUE);
    // Switching the mode does not by itself rearrange this panel in the test; ApplyDisplayMode is
    // called after each switch to swap the edit and the label.
    panel.ApplyDisplayMode();
    EXPECT_TRUE(panel.GetDlgItem(CAttrBaseDialog::IDC_EDIT)->IsWindowVisible());
    EXPECT_FALSE(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)->IsWindowVisible());
    ShowExpert(FALSE);
    panel.ApplyDisplayMode();
    EXPECT_FALSE(panel.GetDlgItem(CAttrBaseDialog::IDC_EDIT)->IsWindowVisible());
    EXPECT_FALSE(panel.GetDlgItem(CAttrBaseDialog::IDC_SPIN)->IsWindowVisible());
    EXPECT_TRUE(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)->IsWindowVisible());
    // The angle was set before the switch, so the label must carry the current value and not only
    // later changes.
    EXPECT_EQ(DirectionText(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "120 deg");
    // The dial stays in both modes, which leaves beginners a way to change the angle.
    EXPECT_TRUE(panel.m_dial.IsWindowVisible());
}

} // namespace
