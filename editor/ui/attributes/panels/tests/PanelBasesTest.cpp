// The panel bases in a pane: the numeric panel's undefined state, its edit and slider reaching
// the pane's apply cycle, Enter, the display modes, folding a group; the connection-point panel's
// immediate changes; the dial's angles and snapping.
#include "editor/ui/attributes/panels/AttrPanelBase.h"
#include "editor/ui/attributes/panels/DegreeControl.h"
#include "editor/ui/attributes/panels/TextConnectionPoint.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"

#include "platform/ui/controls/Static.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// A numeric panel of 1.0 to 10.0 mm with hint 3, as the run pitch is.
class TestNumPanel : public CAttrNumSetBase {
public:
    explicit TestNumPanel(CWnd* parent) : CAttrNumSetBase(FALSE, parent) {
        BindField(SewAttrField::LineRunPitch);
        CreatePanel();
        SetDlgItemText(IDC_UNIT, "mm");
        SetRange(10, 100, 1);
    }
    int HintId() const override { return 3; }
};

// A root with three test panels below its header.
class TestRoot : public CAttrSewRootBase {
public:
    explicit TestRoot(CWnd* parent) : CAttrSewRootBase(FALSE, 7007, parent) { CreatePanel(); }
    BOOL OnInitDialog() override {
        CAttrSewRootBase::OnInitDialog();
        CRect own;
        GetWindowRect(&own);
        m_nHeaderHeight = own.Height();
        int y = m_nHeaderHeight;
        SIZE extent{own.Width(), y};
        for (int i = 0; i < 3; ++i)
            AddChildPanel(new TestNumPanel(this), &y, &extent);
        SetWindowPos(nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    }
};

CString TextOf(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text;
}

int HeightOf(CWnd* wnd) {
    CRect r;
    wnd->GetWindowRect(&r);
    return r.Height();
}

using PanelBases = PanelPane;

TEST_F(PanelBases, AMixedValueShowsEmptyUntilTheUserTypesAndTheTypingIsAppliedLater) {
    SelectShapes(1);
    pane->Initialize();
    TestNumPanel panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 0;
    panel.SetValue(3.0f, &defined);
    EXPECT_EQ(TextOf(&panel.m_Edit), "");
    EXPECT_EQ(TextOf(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "--- mm");
    EXPECT_EQ(defined, 0) << "emptying the edit does not define the value";

    panel.m_Edit.SetFocus();
    UiTest::Type(&panel.m_Edit, "4");
    EXPECT_EQ(defined, 1);
    EXPECT_EQ(pane->Core().HintId, 3);
    EXPECT_EQ(pane->Core().Dirty, 1) << "waits for the apply timer";
    UiTest::Wait(1700);
    EXPECT_EQ(pane->Core().Dirty, 0);
}

TEST_F(PanelBases, EnterInAPanelAppliesAtOnceAndPressesNoButton) {
    SelectShapes(1);
    pane->Initialize();
    TestNumPanel panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    panel.SetValue(3.0f, &defined);
    panel.m_Edit.SetFocus();
    UiTest::Type(&panel.m_Edit, "5");
    ASSERT_EQ(pane->Core().Dirty, 1);
    UiTest::Key(&panel.m_Edit, VK_RETURN);
    UiTest::ProcessEvents();
    EXPECT_EQ(pane->Core().Dirty, 0);
    EXPECT_TRUE(panel.IsWindowVisible()) << "Enter does not end the panel";
}

TEST_F(PanelBases, TheSliderWritesTheEditAndTheLabel) {
    TestNumPanel panel(pane.get());
    int defined = 0;
    panel.SetValue(3.0f, &defined);
    panel.m_Slider.SetPos(25);
    panel.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 25),
                      reinterpret_cast<LPARAM>(panel.m_Slider.GetSafeHwnd()));
    EXPECT_EQ(defined, 1);
    EXPECT_EQ(TextOf(&panel.m_Edit), "2.5");
    EXPECT_EQ(TextOf(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "2.5 mm");
    // Positions round half up: 2.25 with one decimal is 23.
    panel.SyncSlider(2.25f);
    EXPECT_EQ(panel.m_Slider.GetPos(), 23);
}

TEST_F(PanelBases, TheModesShowTheEditOrTheSliderAndThePanelFollowsInHeight) {
    TestNumPanel panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    panel.SetValue(4.0f, &defined);
    const auto shown = [&](int id) { return panel.GetDlgItem(id)->IsWindowVisible() != FALSE; };
    ShowExpert(TRUE);
    panel.ApplyDisplayMode();
    for (int id : {CAttrBaseDialog::IDC_EDIT, CAttrBaseDialog::IDC_SPIN, CAttrBaseDialog::IDC_UNIT})
        EXPECT_TRUE(shown(id)) << id;
    for (int id : {CAttrBaseDialog::IDC_SLIDER, CAttrBaseDialog::IDC_VALUE, CAttrBaseDialog::IDC_END_LEFT,
                   CAttrBaseDialog::IDC_END_RIGHT})
        EXPECT_FALSE(shown(id)) << id;
    CRect edit, own;
    panel.m_Edit.GetWindowRect(&edit);
    panel.GetWindowRect(&own);
    EXPECT_EQ(own.bottom, edit.bottom + panel.m_nTopMargin);

    panel.SetDlgItemText(CAttrBaseDialog::IDC_EDIT, "6.5");
    ShowExpert(FALSE);
    panel.ApplyDisplayMode();
    EXPECT_TRUE(shown(CAttrBaseDialog::IDC_SLIDER));
    EXPECT_FALSE(shown(CAttrBaseDialog::IDC_EDIT));
    EXPECT_EQ(panel.m_Slider.GetPos(), 65) << "the slider takes the typed value";
    CRect slider;
    panel.m_Slider.GetWindowRect(&slider);
    panel.GetWindowRect(&own);
    EXPECT_EQ(own.bottom, slider.bottom + panel.m_nTopMargin);
}

TEST_F(PanelBases, TheExchangeClampsOnlyADefinedValueOfAShownPanel) {
    TestNumPanel panel(pane.get());
    int defined = 1;
    panel.SetValue(4.0f, &defined);
    panel.SetDlgItemText(CAttrBaseDialog::IDC_EDIT, "150");
    EXPECT_TRUE(panel.UpdateData(TRUE));
    EXPECT_EQ(TextOf(&panel.m_Edit), "150") << "hidden panels keep what they show";
    panel.ShowWindow(SW_SHOW);
    EXPECT_TRUE(panel.UpdateData(TRUE));
    EXPECT_EQ(TextOf(&panel.m_Edit), "10.0");
}

TEST_F(PanelBases, ToolTipsAreTheStringsOfTheControlIds) {
    TestNumPanel panel(pane.get());
    CStatic tooltip;
    ASSERT_TRUE(tooltip.Create("", WS_CHILD, CRect(0, 0, 1, 1), &panel, 0));
    const auto ask = [&](CWnd* control) {
        TOOLTIPTEXT tip{};
        tip.hdr.hwndFrom = tooltip.GetSafeHwnd();
        tip.hdr.idFrom = UINT_PTR(control->GetSafeHwnd());
        tip.hdr.code = TTN_NEEDTEXTA;
        tip.uFlags = TTF_IDISHWND;
        const LRESULT handled = panel.SendMessage(WM_NOTIFY, 0, LPARAM(&tip));
        return std::pair(handled, CString(tip.lpszText ? tip.lpszText : ""));
    };
    EXPECT_EQ(ask(panel.GetDlgItem(CAttrBaseDialog::IDC_DEFAULT)).second,
              "Back to the value of the attribute set");
    EXPECT_EQ(ask(&panel.m_Edit).second, "Type the value");
    EXPECT_EQ(ask(&tooltip).first, 0) << "controls 0 to 2 have no tip";
    tooltip.DestroyWindow();
}

TEST(PanelMaths, PowIntByRepeatedSquaring) {
    const struct {
        double x;
        int n;
        double result;
    } cases[] = {{10, 2, 100}, {10, 0, 1}, {10, -1, 0.1}, {2, 10, 1024}, {10, 3, 1000}, {0.5, -2, 4}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CAttrNumSetBase::PowInt(c.x, c.n), c.result) << c.x << "^" << c.n;
}

TEST_F(PanelBases, FoldingHidesTheVisibleChildrenAndTheRootShrinksToItsHeader) {
    TestRoot root(pane.get());
    root.ShowWindow(SW_SHOW);
    const auto& children = root.Children();
    ASSERT_EQ(children.size(), 3u);
    root.HideAllChildren();
    CAttrBaseDialog::ShowItem(&root, TRUE);
    root.ShowChild(children[0]);
    root.ShowChild(children[2]);
    root.RecalcLayout();
    CRect first, third;
    children[0]->GetWindowRect(&first);
    children[2]->GetWindowRect(&third);
    EXPECT_EQ(third.top, first.bottom) << "the hidden panel leaves no gap";
    EXPECT_EQ(HeightOf(&root), root.m_nHeaderHeight + 2 * HeightOf(children[0]));

    root.SendMessage(WM_COMMAND, MAKEWPARAM(CAttrBaseDialog::IDC_FOLD, BN_CLICKED),
                     reinterpret_cast<LPARAM>(root.GetDlgItem(CAttrBaseDialog::IDC_FOLD)->GetSafeHwnd()));
    EXPECT_TRUE(root.IsFolded());
    EXPECT_FALSE(children[0]->IsWindowVisible());
    EXPECT_FALSE(children[2]->IsWindowVisible());
    EXPECT_EQ(HeightOf(&root), root.m_nHeaderHeight);
    // A click on the caption folds too.
    root.SendMessage(WM_COMMAND, MAKEWPARAM(CAttrBaseDialog::IDC_CAPTION, BN_CLICKED),
                     reinterpret_cast<LPARAM>(root.GetDlgItem(CAttrBaseDialog::IDC_CAPTION)->GetSafeHwnd()));
    EXPECT_TRUE(children[0]->IsWindowVisible());
    EXPECT_FALSE(children[1]->IsWindowVisible()) << "a panel of another kind stays hidden";
    EXPECT_TRUE(children[2]->IsWindowVisible());
}

TEST_F(PanelBases, TheConnectionPointAppliesANewTypeAtOnceAndNotTheSameOne) {
    SelectShapes(1);
    pane->Initialize();
    CTextConnectionPoint panel(pane.get(), FALSE);
    panel.ShowWindow(SW_SHOW);
    int defined = 0;
    panel.SetValue(1, &defined);
    EXPECT_EQ(panel.GetValue(), -1) << "a mixed selection checks nothing";
    for (int id : {7081, 7082, 7083})
        EXPECT_FALSE(panel.IsDlgButtonChecked(id));
    defined = 1;
    panel.SetValue(1, &defined);
    EXPECT_EQ(panel.GetValue(), 1);

    const size_t before = selection.pathSteps.size();
    pane->Core().Dirty = 0;
    UiTest::Click(panel.GetDlgItem(7082), CPoint(4, 4));
    EXPECT_EQ(pane->Core().Dirty, 0);
    EXPECT_EQ(selection.pathSteps.size(), before) << "the checked type again changes nothing";
    UiTest::Click(panel.GetDlgItem(7083), CPoint(4, 4));
    EXPECT_EQ(panel.GetValue(), 2);
    EXPECT_EQ(selection.pathSteps.size(), before + 1) << "applied without the delay";
    EXPECT_EQ(pane->Core().HintId, 31);
    EXPECT_EQ(CTextConnectionPoint(pane.get(), TRUE).HintId(), 97);
}

// ---- the dial ----

class AngleListener : public CWnd {
public:
    std::vector<int> angles;
    CDegreeControl* dial = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CDegreeControl::WM_ANGLE_CHANGED && dial) {
            EXPECT_TRUE(dial->m_bNotifying);
            angles.push_back(dial->GetAngle());
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(DegreeDial, ShiftSnapsToFifteenDegreesHalvesUpward) {
    const double degree = CDegreeControl::kDegree;
    const struct {
        double angle;
        double snapped;
    } cases[] = {
        {7 * degree, 0},
        {8 * degree, 15 * degree},
        {CDegreeControl::kSnapStep / 2, CDegreeControl::kSnapStep},
        {-CDegreeControl::kSnapStep / 2, 0},
        {-179 * degree, CDegreeControl::kPi},
        {172.4 * degree, 165 * degree},
        {172.6 * degree, CDegreeControl::kPi},
        {-90 * degree, -6 * CDegreeControl::kSnapStep},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CDegreeControl::SnapAngle(c.angle), c.snapped) << c.angle / degree;
}

TEST(DegreeDial, AnglesReadInWholeDegreesFrom0To359) {
    CDegreeControl dial;
    const struct {
        int set, read;
    } cases[] = {{-90, 270}, {359, 359}, {0, 0}, {180, 180}, {-1, 359}, {45, 45}};
    for (const auto& c : cases) {
        dial.SetAngle(c.set);
        EXPECT_EQ(dial.GetAngle(), c.read) << c.set;
    }
    dial.m_dAngle = CDegreeControl::kPi;
    EXPECT_EQ(dial.GetAngle(), 180);
}

TEST(DegreeDial, DraggingSetsTheAngleAndTellsTheParentAtOnce) {
    AngleListener parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "dial", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 200),
                                nullptr, 0));
    CDegreeControl dial;
    parent.dial = &dial;
    ASSERT_TRUE(dial.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 71, 71), &parent, 1));
    UiTest::ProcessEvents();
    // The centre is (30, 30).
    UiTest::Press(&dial, CPoint(5, 30), UiTest::Button::Left, MK_SHIFT);
    UiTest::Move(&dial, CPoint(30, 5), MK_LBUTTON | MK_SHIFT);
    UiTest::Move(&dial, CPoint(55, 32), MK_LBUTTON | MK_SHIFT);
    UiTest::Move(&dial, CPoint(55, 28), MK_LBUTTON);
    UiTest::Release(&dial, CPoint(55, 28));
    EXPECT_FALSE(dial.m_bNotifying);
    EXPECT_FALSE(dial.m_bDragging);
    ASSERT_EQ(parent.angles.size(), 4u);
    EXPECT_EQ(parent.angles[0], 180);
    EXPECT_EQ(parent.angles[1], 90);
    EXPECT_EQ(parent.angles[2], 0) << "slightly below the right snaps to 0";
    EXPECT_EQ(parent.angles[3], 5) << "without Shift the angle is the point's";
    // Moves without the button do not change it.
    UiTest::Move(&dial, CPoint(30, 55));
    EXPECT_EQ(parent.angles.size(), 4u);
    parent.DestroyWindow();
}

TEST(DegreeDial, TurningAPointAboutTheCentre) {
    POINT p{20, 10};
    CDegreeControl::RotatePointAbout(p, 10, 10, CDegreeControl::kPi / 2);
    EXPECT_EQ(CPoint(p), CPoint(10, 0)) << "a quarter turn counter-clockwise on screen";
    p = {13, 10};
    CDegreeControl::RotatePointAbout(p, 10, 10, CDegreeControl::kPi);
    EXPECT_EQ(CPoint(p), CPoint(7, 10));
}

} // namespace
