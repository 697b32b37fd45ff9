// The small choice panels over their table: layouts, which button shows which value, the mixed
// state, when the pane is notified, the running route's first choice and hints, and the E and
// V arrangement's pictures following its group's kind.
#include "editor/ui/attributes/panels/LineEV.h"
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/SmallChoicePanels.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/ControlMessages.h"

namespace {

// Each test starts with one shape selected and the pane initialized, because the panels are
// created as children of the pane and report their changes to it.
class SmallChoices : public PanelPane {
protected:
    SmallChoices() {
        SelectShapes(1);
        pane->Initialize();
    }
    // The two half-stitch rows share one class and differ only in the flag. Any index without a
    // case of its own becomes a CEVArrange, so a new table row needs a case here or the table test
    // builds the wrong panel for it.
    static std::unique_ptr<CSmallChoicePanel> Make(int index, CWnd* parent) {
        switch (index) {
        case SmallChoicePanels::LineHalfStitch:
            return std::make_unique<CHalfStitchBase>(FALSE, parent);
        case SmallChoicePanels::RegionHalfStitch:
            return std::make_unique<CHalfStitchBase>(TRUE, parent);
        case SmallChoicePanels::SharpCorner:
            return std::make_unique<CSharpCornerType>(parent);
        case SmallChoicePanels::RunningRoute:
            return std::make_unique<CRunningRouteType>(parent);
        case SmallChoicePanels::TurningType:
            return std::make_unique<CRegionTurningType>(parent);
        default:
            return std::make_unique<CEVArrange>(parent);
        }
    }
    // A click in the middle of a button: the picture buttons take no clicks on their edges.
    static void ClickButton(CWnd& panel, int id) {
        CRect r;
        panel.GetDlgItem(id)->GetClientRect(&r);
        UiTest::Click(panel.GetDlgItem(id), r.CenterPoint());
        UiTest::ProcessEvents();
    }
    // Counts the path steps recorded in the selection, which stand for notifications. Setup can
    // leave some behind, so tests compare the count with one taken earlier, not with a fixed
    // number.
    size_t Notices() const { return selection.pathSteps.size(); }
    // BM_GETIMAGE returns the handle the button holds and passes no ownership, so the result is
    // only compared, never destroyed.
    static HICON IconOf(CWnd* panel, int id) {
        return reinterpret_cast<HICON>(panel->GetDlgItem(id)->SendMessage(BM_GETIMAGE, IMAGE_ICON));
    }
};

} // namespace

TEST_F(SmallChoices, EachPanelOverItsTable) {
    // The expected numbers are written out again here instead of being read from the table, so an
    // accidental edit of a row fails the test. A hint of -1 means the panel offers none of its
    // own.
    const struct {
        int index;
        UINT templateId;
        int buttons;
        int hint;
        SewAttrField field;
    } cases[] = {
        {SmallChoicePanels::LineHalfStitch, 7048, 1, 13, SewAttrField::LineHalfStitch},
        {SmallChoicePanels::RegionHalfStitch, 7048, 1, 82, SewAttrField::RegionHalfStitch},
        {SmallChoicePanels::SharpCorner, 7078, 2, 14, SewAttrField::LineSharpCornerType},
        {SmallChoicePanels::RunningRoute, 7049, 3, -1, SewAttrField::RegionRunningRouteType},
        {SmallChoicePanels::EVArrange, 7136, 2, 18, SewAttrField::LineEVArrange},
        {SmallChoicePanels::TurningType, 7045, 2, 80, SewAttrField::RegionFillTurningType},
    };
    // A row added to the table without a case above stops the test here.
    ASSERT_EQ(std::size(cases), SmallChoicePanels::Rows().size());
    for (const auto& c : cases) {
        const SmallChoiceRow& row = SmallChoicePanels::Rows()[size_t(c.index)];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.templateId, c.templateId);
        EXPECT_EQ(row.field, c.field);
        auto panel = Make(c.index, pane.get());
        ASSERT_TRUE(panel->GetSafeHwnd());
        EXPECT_EQ(panel->ButtonCount(), c.buttons);
        EXPECT_EQ(panel->HintId(), c.hint);
        int defined = 1;
        // A single button is a check box: it reads 0 or 1 and has no state of showing nothing, so
        // the checks for -1 further down do not apply to it.
        if (c.buttons == 1) {
            // Any non-zero value checks the box, a cleared flag clears it.
            for (int value : {1, 2}) {
                panel->SetValue(value, &defined);
                EXPECT_EQ(panel->GetValue(), 1);
            }
            panel->SetValue(0, &defined);
            EXPECT_EQ(panel->GetValue(), 0);
            defined = 0;
            panel->SetValue(1, &defined);
            EXPECT_EQ(panel->GetValue(), 0);
            continue;
        }
        // The button to expect comes from row.values, not from its position: in the turning type's
        // row, value 0 belongs to the second button.
        for (int value = 0; value < c.buttons; ++value) {
            panel->SetValue(value, &defined);
            EXPECT_EQ(panel->GetValue(), value);
            for (int i = 0; i < c.buttons; ++i)
                EXPECT_EQ(panel->IsDlgButtonChecked(row.controls[i]) != 0, row.values[i] == value);
            SewAttrPanelValue pulled;
            EXPECT_TRUE(panel->PullValue(c.field, pulled));
            EXPECT_EQ(pulled.number, value);
        }
        // The button count is one past the highest value, for example 3 for the running route,
        // whose values are 0 to 2.
        panel->SetValue(c.buttons, &defined);
        EXPECT_EQ(panel->GetValue(), -1) << "an unknown value shows nothing";
        // The choice is made first and then the same 0 is set with the flag cleared. This proves
        // that a cleared flag removes the choice even when the number has not changed.
        panel->SetValue(0, &defined);
        defined = 0;
        panel->SetValue(0, &defined);
        EXPECT_EQ(panel->GetValue(), -1) << "mixed";
        SewAttrPanelValue value;
        // A panel refuses a field that is not its own by returning FALSE.
        EXPECT_FALSE(panel->PushValue(SewAttrField::LineStemType, value, &defined));
    }
}

TEST_F(SmallChoices, OnlyAChangedValueNotifiesThePane) {
    CSharpCornerType panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    panel.SetValue(0, &defined);
    // Counted after the first SetValue, so whatever that call recorded stays out of the
    // comparison.
    const size_t before = Notices();
    panel.SetValue(0, &defined);
    EXPECT_EQ(Notices(), before) << "the same value only repaints";
    ClickButton(panel, 7141);
    EXPECT_EQ(Notices(), before + 1);
    EXPECT_EQ(panel.GetValue(), 1);
    EXPECT_EQ(pane->Core().HintId, 14);
    // The half-stitch box: setting never notifies, a click does at once and sets the flag.
    CHalfStitchBase half(FALSE, pane.get());
    half.ShowWindow(SW_SHOW);
    // The panel keeps the address of this flag: the click below takes no flag, yet sets this one
    // to 1. The variable must therefore live as long as the panel can be clicked.
    defined = 0;
    half.SetValue(1, &defined);
    EXPECT_EQ(Notices(), before + 1);
    // With the flag cleared the box shows unchecked despite the value 1, so one click checks it.
    // No ProcessEvents follows, unlike in ClickButton, so the notice has to be there when Click
    // returns.
    UiTest::Click(half.GetDlgItem(7038), CPoint(4, 4));
    EXPECT_EQ(defined, 1);
    EXPECT_EQ(half.GetValue(), 1);
    EXPECT_EQ(Notices(), before + 2);
    EXPECT_EQ(pane->Core().HintId, 13);
}

// Values run against the button order here: 7046 stands for 1 and 7047 for 0. Code that took the
// button's index for its value would swap the two choices.
TEST_F(SmallChoices, TheTurningTypesFirstButtonStandsForOne) {
    CRegionTurningType panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    panel.SetValue(1, &defined);
    EXPECT_TRUE(panel.IsDlgButtonChecked(7046));
    EXPECT_FALSE(panel.IsDlgButtonChecked(7047));
    ClickButton(panel, 7047);
    EXPECT_EQ(panel.GetValue(), 0);
    EXPECT_EQ(pane->Core().HintId, 80);
}

TEST_F(SmallChoices, RunningRouteFirstChoiceAndItsClickOnlyHint) {
    CRunningRouteType panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    EXPECT_TRUE(panel.GetDlgItem(7115)->IsWindowEnabled());
    int defined = 1;
    panel.SetValue(0, &defined);
    const size_t before = Notices();
    // The choice is 0, the one being taken away, so the panel moves to 1 and notifies once, since
    // the stored value really changes.
    panel.EnableFirstChoice(FALSE);
    EXPECT_FALSE(panel.GetDlgItem(7115)->IsWindowEnabled());
    EXPECT_EQ(panel.GetValue(), 1) << "the second takes the first's place";
    EXPECT_EQ(Notices(), before + 1);
    // Taking it away again, or while another is chosen, changes nothing.
    panel.EnableFirstChoice(FALSE);
    EXPECT_EQ(Notices(), before + 1);
    // The panel does not remember the choice it was forced to leave: the button is enabled again
    // but the value stays 1.
    panel.EnableFirstChoice(TRUE);
    EXPECT_TRUE(panel.GetDlgItem(7115)->IsWindowEnabled());
    EXPECT_EQ(panel.GetValue(), 1);

    // Hovering keeps the hint; a click shows 81.
    pane->Core().HintId = 5;
    // The 5 is a marker no panel here uses as its hint, so finding it unchanged shows that
    // UpdateHint wrote nothing.
    panel.UpdateHint();
    EXPECT_EQ(pane->Core().HintId, 5);
    ClickButton(panel, 7117);
    EXPECT_EQ(pane->Core().HintId, 81);
    EXPECT_EQ(panel.GetValue(), 2);
}

TEST_F(SmallChoices, ArrangementPicturesAndHintFollowTheKind) {
    const SmallChoiceRow& row = SmallChoicePanels::Rows()[SmallChoicePanels::EVArrange];
    CEVArrange e(pane.get(), 0), v(pane.get(), 1);
    EXPECT_EQ(e.HintId(), 18);
    EXPECT_EQ(v.HintId(), 21);
    int defined = 1;
    e.SetValue(1, &defined);
    v.SetValue(1, &defined);
    // Both kinds' pictures are distinct resources, and each panel shows its kind's.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(row.icons[i], row.otherIcons[i]);
        // Both handles are checked for null first, because one missing picture would also make the
        // two differ.
        EXPECT_NE(IconOf(&e, row.controls[i]), nullptr);
        EXPECT_NE(IconOf(&v, row.controls[i]), nullptr);
        EXPECT_NE(IconOf(&e, row.controls[i]), IconOf(&v, row.controls[i]));
    }
}

TEST_F(SmallChoices, TheEVGroupsArrangementFollowsItsKind) {
    CLineEV group(pane.get());
    group.ShowWindow(SW_SHOW);
    CEVArrange* arrange = group.Arrange();
    ASSERT_NE(arrange, nullptr);
    const SmallChoiceRow& row = arrange->TableRow();
    // One flag for the group's kind and one for its arrangement, since each can be mixed on its
    // own.
    int defined[2] = {1, 1};
    group.SetKind(0, &defined[0]);
    arrange->SetValue(0, &defined[1]);
    EXPECT_EQ(arrange->HintId(), 18);
    const HICON eIcon = IconOf(arrange, row.controls[0]);
    group.SetKind(1, &defined[0]);
    EXPECT_EQ(arrange->HintId(), 21);
    EXPECT_NE(IconOf(arrange, row.controls[0]), eIcon) << "the V pictures after a switch of kind";
    // The group hands the arrangement's value to the pane as its own.
    SewAttrPanelValue value;
    // The arrangement was set to 0 above, so reading 1 back proves that the group passed the
    // pushed value on.
    value.number = 1;
    value.isNumber = true;
    EXPECT_TRUE(group.PushValue(SewAttrField::LineEVArrange, value, &defined[1]));
    SewAttrPanelValue pulled;
    EXPECT_TRUE(group.PullValue(SewAttrField::LineEVArrange, pulled));
    EXPECT_EQ(pulled.number, 1);
}

TEST_F(SmallChoices, TheRegionRootEnablesThemByDirectionTypeAndGradation) {
    CPathAttributes fill;
    // The attributes must be in the selection before WithView, as the panels take their first
    // state from it.
    fill.SetInt(PathAttr::RegionDirectionType, 1);
    fill.SetInt(PathAttr::RegionGradation, 0);
    selection.selected = TRUE;
    selection.objects = {{SewAttrObjectClass::Shape, FALSE, 0, TRUE, 1, TRUE, TRUE}};
    selection.paths = {fill};
    WithView();
    ASSERT_EQ(pane->Core().RegionPaneCode, 2);
    CRegionSewRoot* root = view->RegionRoot();
    // Panels are fetched by position in the root. If the order changes, a cast gives null and the
    // assertion below stops the test before anything is dereferenced.
    auto* turning = dynamic_cast<CRegionTurningType*>(root->Panel(7));
    auto* half = dynamic_cast<CHalfStitchBase*>(root->Panel(8));
    auto* route = dynamic_cast<CRunningRouteType*>(root->Panel(9));
    auto* direction = dynamic_cast<CRegionDirection*>(root->Panel(5));
    auto* density = dynamic_cast<CRegionDensity*>(root->Panel(3));
    ASSERT_TRUE(turning && half && route && direction && density && density->Gradation());
    root->UpdateFillEnabling();
    EXPECT_FALSE(turning->IsWindowEnabled());
    EXPECT_FALSE(route->IsWindowEnabled());
    EXPECT_TRUE(half->IsWindowEnabled()) << "direction type 1 has half stitches";
    // No call to UpdateFillEnabling follows: the click on the direction panel must itself reach
    // the root and reverse all three states.
    UiTest::Click(direction->GetDlgItem(CRegionDirection::IDC_TYPE0), CPoint(4, 4));
    EXPECT_TRUE(turning->IsWindowEnabled());
    EXPECT_TRUE(route->IsWindowEnabled());
    EXPECT_FALSE(half->IsWindowEnabled());
    // The route's first choice goes with a gradation, and comes back without.
    int defined = 1;
    // Choosing 0 first gives the gradation something to displace, and the route then reads 1.
    route->SetValue(0, &defined);
    // Setting the gradation from code does not count as a user's change here, so the test calls
    // OnGradationChanged itself.
    density->Gradation()->SetUseGradation(TRUE, &defined);
    root->OnGradationChanged();
    EXPECT_FALSE(route->GetDlgItem(7115)->IsWindowEnabled());
    EXPECT_EQ(route->GetValue(), 1);
    density->Gradation()->SetUseGradation(FALSE, &defined);
    root->OnGradationChanged();
    EXPECT_TRUE(route->GetDlgItem(7115)->IsWindowEnabled());
}
