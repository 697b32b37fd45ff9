// The region underlay panels: which button stands for which type (the punched objects' third and
// fourth buttons swapped), the density list following the type for texts and punched objects,
// the mixed state, notices only on a change, the beginner layout, and the region root's reading
// of the values both panels show by the target's class.
#include "editor/ui/attributes/panels/RegionUndersewPanels.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"

namespace {

class UndersewPanels : public PanelPane {
protected:
    UndersewPanels() {
        SelectShapes(1);
        pane->Initialize();
    }
    // Picture buttons take clicks in their middle, check boxes on their box.
    static void ClickIn(CWnd& panel, int id) {
        CRect r;
        panel.GetDlgItem(id)->GetClientRect(&r);
        UiTest::Click(panel.GetDlgItem(id), id == CUndersewPanel::IDC_USE ? CPoint(4, 4) : r.CenterPoint());
        UiTest::ProcessEvents();
    }
    static bool Enabled(CWnd& panel, int id) { return panel.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    size_t Notices() const { return selection.pathSteps.size(); }
};

TEST_F(UndersewPanels, EachButtonStoresItsValue) {
    const struct {
        bool punch;
        std::vector<int> values; // of the buttons 9154 on
        int hint;
    } cases[] = {
        {false, {0, 1}, 34},
        {true, {0, 1, 3, 2, 4}, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.punch ? "punch" : "shape");
        std::unique_ptr<CUndersewPanel> panel;
        if (c.punch)
            panel = std::make_unique<CPunchUndersew>(pane.get());
        else
            panel = std::make_unique<CRegionUndersew>(pane.get());
        panel->ShowWindow(SW_SHOW);
        ASSERT_EQ(panel->ButtonCount(), int(c.values.size()));
        int use = 1, type = 0;
        panel->SetUse(TRUE, &use);
        panel->SetType(0, &type);
        for (size_t i = 0; i < c.values.size(); ++i) {
            ClickIn(*panel, 9154 + int(i));
            EXPECT_EQ(type, 1) << "a click defines the type";
            EXPECT_EQ(panel->GetType(), c.values[i]) << "button " << i;
            SewAttrPanelValue pulled;
            ASSERT_TRUE(panel->PullValue(panel->TableRow().typeField, pulled));
            EXPECT_EQ(pulled.number, c.values[i]);
            EXPECT_EQ(pane->Core().HintId, c.hint);
        }
        // And each value checks its button alone.
        for (size_t i = 0; i < c.values.size(); ++i) {
            panel->SetType(c.values[i], &type);
            for (size_t j = 0; j < c.values.size(); ++j)
                EXPECT_EQ(panel->IsDlgButtonChecked(9154 + int(j)) != 0, i == j);
        }
        type = 0;
        panel->SetType(1, &type);
        // Shapes read 1 with no button checked, texts and punched objects -1.
        EXPECT_EQ(panel->GetType(), c.punch ? -1 : 1);
    }
}

TEST_F(UndersewPanels, PunchedDensityFollowsTheTypeUntilTheUseBoxIsClicked) {
    CPunchUndersew panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int use = 1, type = 1, density = 1;
    panel.SetUse(TRUE, &use);
    panel.SetType(0, &type);
    panel.SetDensity(1, &density);
    EXPECT_TRUE(Enabled(panel, 9155));
    EXPECT_FALSE(Enabled(panel, CUndersewPanel::IDC_DENSITY)) << "type 0 has no density";
    panel.SetType(3, &type);
    EXPECT_TRUE(Enabled(panel, CUndersewPanel::IDC_DENSITY));
    EXPECT_TRUE(Enabled(panel, CAttrBaseDialog::IDC_CAPTION));
    panel.SetType(0, &type);
    EXPECT_FALSE(Enabled(panel, CUndersewPanel::IDC_DENSITY));
    // Off and on again by a click: every control opens, whatever the type.
    ClickIn(panel, CUndersewPanel::IDC_USE);
    EXPECT_FALSE(Enabled(panel, 9154));
    EXPECT_FALSE(Enabled(panel, CUndersewPanel::IDC_DENSITY));
    ClickIn(panel, CUndersewPanel::IDC_USE);
    EXPECT_TRUE(Enabled(panel, 9158));
    EXPECT_TRUE(Enabled(panel, CUndersewPanel::IDC_DENSITY));
    ClickIn(panel, 9154);
    EXPECT_FALSE(Enabled(panel, CUndersewPanel::IDC_DENSITY)) << "the next type choice rules again";

    // The shapes' panel opens and closes everything with the box.
    CRegionUndersew shape(pane.get());
    shape.ShowWindow(SW_SHOW);
    shape.SetType(0, &type);
    shape.SetUse(TRUE, &use);
    EXPECT_TRUE(Enabled(shape, CUndersewPanel::IDC_DENSITY));
    shape.SetUse(FALSE, &use);
    EXPECT_FALSE(Enabled(shape, 9154));
    EXPECT_FALSE(Enabled(shape, CUndersewPanel::IDC_DENSITY));
}

TEST_F(UndersewPanels, MixedValuesShowNothingAndOnlyChangesNotify) {
    CRegionUndersew panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int use = 0, type = 0, density = 0;
    panel.SetUse(TRUE, &use);
    panel.SetDensity(2, &density);
    EXPECT_FALSE(panel.GetUse());
    EXPECT_EQ(panel.GetDensity(), -1);
    const size_t before = Notices();
    density = 1;
    panel.SetDensity(2, &density);
    EXPECT_EQ(Notices(), before + 1);
    panel.SetDensity(2, &density);
    EXPECT_EQ(Notices(), before + 1) << "the same density only repaints";
    panel.SetDensity(7, &density);
    EXPECT_EQ(panel.GetDensity(), -1) << "an unknown density selects nothing";
    // Choosing in the list defines the density and applies it at once.
    density = 0;
    panel.SetDensity(0, &density);
    const size_t chosen = Notices();
    auto* list = dynamic_cast<CComboBox*>(panel.GetDlgItem(CUndersewPanel::IDC_DENSITY));
    ASSERT_NE(list, nullptr);
    list->SetCurSel(1);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CUndersewPanel::IDC_DENSITY, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    EXPECT_EQ(density, 1);
    EXPECT_EQ(panel.GetDensity(), 1);
    EXPECT_EQ(Notices(), chosen + 1);
    // The use box is set without a notice; a click defines it and applies it.
    panel.SetType(1, &type);
    const size_t clicked = Notices();
    ClickIn(panel, CUndersewPanel::IDC_USE);
    EXPECT_EQ(use, 1);
    EXPECT_TRUE(panel.GetUse());
    EXPECT_EQ(Notices(), clicked + 1);
}

TEST_F(UndersewPanels, BeginnersSeeOnlyTheUseBox) {
    CPunchUndersew panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    CRect box, list, own;
    panel.GetDlgItem(CUndersewPanel::IDC_USE)->GetWindowRect(&box);
    panel.GetDlgItem(CUndersewPanel::IDC_DENSITY)->GetWindowRect(&list);
    panel.ScreenToClient(&box);
    panel.ScreenToClient(&list);
    for (BOOL expert : {FALSE, TRUE}) {
        ShowExpert(expert);
        panel.ApplyDisplayMode();
        panel.GetWindowRect(&own);
        EXPECT_EQ(own.Height(), expert ? list.bottom + 6 : box.bottom + 5);
        EXPECT_EQ(panel.GetDlgItem(9156)->IsWindowVisible() != FALSE, expert != FALSE);
        EXPECT_EQ(panel.GetDlgItem(CUndersewPanel::IDC_DENSITY)->IsWindowVisible() != FALSE, expert != FALSE);
        EXPECT_TRUE(panel.GetDlgItem(CUndersewPanel::IDC_USE)->IsWindowVisible());
    }
}

TEST_F(UndersewPanels, TheRegionRootReadsTheSharedValuesByClass) {
    WithView();
    CRegionSewRoot* root = view->RegionRoot();
    auto* shape = dynamic_cast<CRegionUndersew*>(root->Panel(1));
    auto* punch = dynamic_cast<CPunchUndersew*>(root->Panel(2));
    ASSERT_TRUE(shape && punch);
    int defined = 1;
    // The use and the density go to both, each type to its own panel.
    view->PushNumber(SewAttrField::RegionUndersew, 1, &defined);
    view->PushNumber(SewAttrField::RegionUndersewDens, 2, &defined);
    view->PushNumber(SewAttrField::RegionUndersewType, 0, &defined);
    view->PushNumber(SewAttrField::BlockUndersewType, 3, &defined);
    EXPECT_TRUE(shape->GetUse() && punch->GetUse());
    EXPECT_EQ(shape->GetDensity(), 2);
    EXPECT_EQ(punch->GetDensity(), 2);
    EXPECT_EQ(shape->GetType(), 0);
    EXPECT_EQ(punch->GetType(), 3);
    // Changed in the list alone: a notice would apply the shapes' value and push it back.
    dynamic_cast<CComboBox*>(punch->GetDlgItem(CUndersewPanel::IDC_DENSITY))->SetCurSel(0);
    EXPECT_EQ(view->PullNumber(SewAttrField::RegionUndersewDens, SewAttrTargetShape), 2);
    EXPECT_EQ(view->PullNumber(SewAttrField::RegionUndersewDens, SewAttrTargetText), 0);
    EXPECT_EQ(view->PullNumber(SewAttrField::RegionUndersewDens, SewAttrTargetPunch), 0);
    EXPECT_EQ(view->PullNumber(SewAttrField::BlockUndersewType, SewAttrTargetPunch), 3);
}

} // namespace
