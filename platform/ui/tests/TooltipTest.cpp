// Tooltips: the application's tooltip class for every kind (SetTooltipParams with a run-time
// class), the ribbon's tips with their label and description, and an icon chosen by the
// tooltip's own class when the reflected TTN_SHOW tells it which element the tip is for.
#include "platform/ui/tests/RibbonFixture.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/KeyboardManager.h"
#include "platform/ui/toolbars/MFCToolBar.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/tooltips/PromptAndTip.h"
#include "platform/ui/tooltips/TooltipManager.h"

#include <QWidget>

#include <string>
#include <vector>

using namespace RibbonIds;

namespace {

// A tooltip that shows a red square as the icon of the zoom command's tip, as a program's own
// tooltip class picks a picture for some commands.
class CPictureTooltipCtrl : public CMFCToolTipCtrl {
    DECLARE_DYNCREATE(CPictureTooltipCtrl)
public:
    CMFCRibbonBar* m_pRibbonBar = nullptr;
    CWnd* m_pParent = nullptr;
    UINT m_hotCommand = 0;
    int m_iconsDrawn = 0;

    CSize GetIconSize() override { return m_hotCommand == kZoom ? CSize(20, 20) : CSize(0, 0); }
    BOOL OnDrawIcon(CDC* dc, CRect rect) override {
        if (m_hotCommand != kZoom)
            return FALSE;
        dc->FillSolidRect(&rect, RGB(255, 0, 0));
        ++m_iconsDrawn;
        return TRUE;
    }

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CMFCToolTipCtrl::OnCreate(cs) == -1)
            return -1;
        Made().push_back(this);
        m_pParent = CWnd::FromHandlePermanent(cs->hwndParent);
        m_pRibbonBar = dynamic_cast<CMFCRibbonBar*>(m_pParent);
        return 0;
    }
    void OnShowTip(NMHDR* header, LRESULT* result) {
        m_hotCommand = 0;
        if (m_pRibbonBar)
            if (CMFCRibbonBaseElement* hot = m_pRibbonBar->GetHighlighted())
                m_hotCommand = hot->GetID();
        CMFCToolTipCtrl::OnShow(header, result);
    }
    DECLARE_MESSAGE_MAP()

public:
    ~CPictureTooltipCtrl() override { std::erase(Made(), this); }
    // The tips of this class that exist, for the tests to find the one of a window.
    static std::vector<CPictureTooltipCtrl*>& Made() {
        static std::vector<CPictureTooltipCtrl*> made;
        return made;
    }
};
IMPLEMENT_DYNCREATE(CPictureTooltipCtrl, CMFCToolTipCtrl)

// The mouse, the screen's cursor with it, over a point of a window.
void Hover(CWnd* window, CPoint point) {
    CPoint screen = point;
    window->ClientToScreen(&screen);
    ::SetCursorPos(int(screen.x), int(screen.y));
    UiTest::Move(window, point);
}

// The tip of this class that the window made and that is shown now, or null.
CPictureTooltipCtrl* ShownTipOf(CWnd* window) {
    for (CPictureTooltipCtrl* tip : CPictureTooltipCtrl::Made())
        if (tip->m_pParent == window && tip->IsTipShown())
            return tip;
    return nullptr;
}
BEGIN_MESSAGE_MAP(CPictureTooltipCtrl, CMFCToolTipCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(TTN_SHOW, &CPictureTooltipCtrl::OnShowTip)
END_MESSAGE_MAP()

class TooltipTest : public RibbonTest {
protected:
    // The application's tooltips become the program's class, and the ribbon takes a new one.
    CPictureTooltipCtrl* UsePictureTips() {
        CMFCToolTipInfo params;
        params.m_bVislManagerTheme = TRUE;
        m_app->GetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CPictureTooltipCtrl),
                                                     &params);
        Ribbon().EnableToolTips(TRUE, TRUE);
        return dynamic_cast<CPictureTooltipCtrl*>(Ribbon().GetToolTip());
    }
};

} // namespace

TEST_F(TooltipTest, TheApplicationsTooltipClassServesEveryKind) {
    CTooltipManager& manager = *m_app->GetTooltipManager();
    EXPECT_EQ(manager.GetTooltipClass(AFX_TOOLTIP_TYPE_RIBBON), RUNTIME_CLASS(CMFCToolTipCtrl));
    CPictureTooltipCtrl* tip = UsePictureTips();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(manager.GetTooltipClass(AFX_TOOLTIP_TYPE_TOOLBAR), RUNTIME_CLASS(CPictureTooltipCtrl));
    ASSERT_NE(manager.GetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON), nullptr);
    EXPECT_TRUE(tip->GetParams().m_bVislManagerTheme);
    // Its creation saw the ribbon bar as its parent.
    EXPECT_EQ(tip->m_pRibbonBar, &Ribbon());
    // A class that makes no tooltips is not taken.
    manager.SetTooltipParams(AFX_TOOLTIP_TYPE_BUTTON, RUNTIME_CLASS(CMFCRibbonButton));
    EXPECT_EQ(manager.GetTooltipClass(AFX_TOOLTIP_TYPE_BUTTON), RUNTIME_CLASS(CMFCToolTipCtrl));
}

TEST_F(TooltipTest, ARibbonTipShowsLabelDescriptionAndTheIconItsClassDraws) {
    CPictureTooltipCtrl* tip = UsePictureTips();
    ASSERT_NE(tip, nullptr);
    CMFCRibbonBar& bar = Ribbon();
    bar.SetActiveCategory(Frame()->m_pView);
    CMFCRibbonBaseElement* zoom = bar.FindByID(kZoom);
    ASSERT_NE(zoom, nullptr);
    // The screen's cursor goes along: an earlier test may have left it elsewhere.
    Hover(&bar, Centre(zoom));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tip->IsTipShown(); }, 3000));
    EXPECT_EQ(tip->m_hotCommand, kZoom);
    // The command's string gives the tip ("prompt\ntip"): the tip as label, the prompt below.
    EXPECT_EQ(tip->GetLabel(), CString("Zoom"));
    EXPECT_EQ(tip->GetDescription(), CString("Zooms the view"));
    UiTest::WaitFor([&] { return tip->m_iconsDrawn > 0; }, 2000);
    EXPECT_GT(tip->m_iconsDrawn, 0);
    EXPECT_EQ(UiTest::Pixel(tip->GetTipWindow(), 8, 8), RGB(255, 0, 0));

    // Another element: its own tip, without a picture; leaving the ribbon hides it.
    CMFCRibbonBaseElement* paste = bar.FindByID(kPaste);
    Hover(&bar, Centre(paste));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tip->IsTipShown() && tip->m_hotCommand == kPaste; }, 3000));
    EXPECT_EQ(tip->GetLabel(), CString("Paste"));
    EXPECT_NE(UiTest::Pixel(tip->GetTipWindow(), 8, 8), RGB(255, 0, 0));
    UiTest::Click(&bar, Centre(paste));
    EXPECT_FALSE(tip->IsTipShown());
}

// The tip names the command's key as the frame's table holds it now (the user's own key too).
TEST_F(TooltipTest, ARibbonTipNamesTheKeyTheFramesTableGivesItsCommand) {
    CPictureTooltipCtrl* tip = UsePictureTips();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(CKeyboardManager::SetAccelerators(Frame(), {ACCEL{BYTE(FVIRTKEY | FSHIFT), WORD(VK_INSERT), WORD(kPaste)},
                                                            ACCEL{BYTE(FVIRTKEY | FCONTROL), WORD('V'), WORD(kPaste)}}));
    CMFCRibbonBar& bar = Ribbon();
    bar.SetActiveCategory(Frame()->m_pView);
    CMFCRibbonBaseElement* paste = bar.FindByID(kPaste);
    ASSERT_NE(paste, nullptr);
    Hover(&bar, Centre(paste));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tip->IsTipShown() && tip->m_hotCommand == kPaste; }, 3000));
    EXPECT_EQ(tip->GetLabel(), CString("Paste (Shift+Ins)"));
    CKeyboardManager::SetAccelerators(Frame(), {});
}

TEST_F(TooltipTest, AToolbarAndAPictureButtonShowTheirTipsInTheApplicationsClass) {
    UsePictureTips();
    CMFCToolBar bar;
    ASSERT_TRUE(bar.Create(Frame(), WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, 0xE820));
    const UINT buttons[] = {kZoom, 0, kPaste};
    ASSERT_TRUE(bar.SetButtons(buttons, 3));
    bar.MoveWindow(0, 200, 200, 30);
    CMFCButton play;
    play.SetTooltip("Play");
    ASSERT_TRUE(play.Create("", WS_CHILD | WS_VISIBLE, CRect(300, 200, 340, 230), Frame(), 41900));
    UiTest::ProcessEvents();

    // Each button of the bar shows its own tip, in the tooltip class the application chose.
    CPictureTooltipCtrl* barTip = nullptr;
    for (int index : {0, 2}) {
        CRect r;
        bar.GetItemRect(index, &r);
        Hover(&bar, r.CenterPoint());
        const CString label = index == 0 ? CString("Zoom") : CString("Paste");
        ASSERT_TRUE(UiTest::WaitFor(
            [&] {
                barTip = ShownTipOf(&bar);
                return barTip && barTip->GetLabel() == label;
            },
            3000))
            << index;
    }
    // The picture button's tip too.
    Hover(&play, CPoint(10, 10));
    Hover(&play, CPoint(11, 10));
    ASSERT_TRUE(UiTest::WaitFor(
        [&] {
            CPictureTooltipCtrl* tip = ShownTipOf(&play);
            return tip && tip->GetLabel() == CString("Play");
        },
        3000));
    EXPECT_EQ(dynamic_cast<CPictureTooltipCtrl*>(&play.GetToolTipCtrl()), ShownTipOf(&play));
    play.DestroyWindow();
    bar.DestroyWindow();
}

// A greyed button takes no input, but its tip shows: the tip is where a user reads why.
TEST_F(TooltipTest, AGreyedButtonStillShowsItsTip) {
    UsePictureTips();
    CMFCButton send;
    send.SetTooltip("Needs a machine");
    ASSERT_TRUE(send.Create("", WS_CHILD | WS_VISIBLE, CRect(300, 200, 340, 230), Frame(), 41901));
    send.EnableWindow(FALSE);
    UiTest::ProcessEvents();
    Hover(&send, CPoint(10, 10));
    Hover(&send, CPoint(11, 10));
    EXPECT_TRUE(UiTest::WaitFor(
        [&] {
            CPictureTooltipCtrl* tip = ShownTipOf(&send);
            return tip && tip->GetLabel() == CString("Needs a machine");
        },
        3000));
    send.DestroyWindow();
}

// The pointer that jumps from a button straight into another window, whose moves the button's
// tip never hears, and back again, finds the tip again as after a path across the background.
TEST_F(TooltipTest, ATipShowsAgainWhenThePointerComesBackFromAnotherWindow) {
    UsePictureTips();
    CMFCButton send;
    send.SetTooltip("Sends the design");
    ASSERT_TRUE(send.Create("", WS_CHILD | WS_VISIBLE, CRect(300, 200, 340, 230), Frame(), 41902));
    CButton other;
    ASSERT_TRUE(other.Create("Other", WS_CHILD | WS_VISIBLE, CRect(420, 200, 480, 230), Frame(), 41903));
    UiTest::ProcessEvents();
    const auto tipShown = [&] {
        CPictureTooltipCtrl* tip = ShownTipOf(&send);
        return tip && tip->GetLabel() == CString("Sends the design");
    };
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        Hover(&send, CPoint(10, 10));
        Hover(&send, CPoint(11, 10));
        ASSERT_TRUE(UiTest::WaitFor(tipShown, 3000));
        Hover(&other, CPoint(10, 10));
        ASSERT_TRUE(UiTest::WaitFor([&] { return !tipShown(); }, 3000));
    }
    other.DestroyWindow();
    send.DestroyWindow();
}

namespace {

// A tooltip class that paints its own tip: the tip's window is its own, in its font.
class CSelfPaintedTip : public CToolTipCtrl {
public:
    int m_painted = 0;
    CRect m_lastClient;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        GetClientRect(&m_lastClient);
        dc.FillSolidRect(&m_lastClient, GetTipBkColor());
        ++m_painted;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfPaintedTip, CToolTipCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST(SelfPaintedTooltip, ItsOwnWindowShowsAsTheTipSizedToTheTextInItsFont) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200),
                              nullptr, 0));
    CSelfPaintedTip tip;
    ASSERT_TRUE(tip.Create(&host));
    ASSERT_TRUE(tip.AddTool(&host, "W", CRect(0, 0, 300, 200), 1));
    tip.SetDelayTime(TTDT_INITIAL, 1);
    tip.SetTipBkColor(RGB(10, 200, 30));
    QWidget* window = WidgetOfWindow(&tip);
    ASSERT_NE(window, nullptr);

    MSG move{host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50), 0, POINT{0, 0}};
    tip.RelayEvent(&move);
    ASSERT_TRUE(UiTest::WaitFor([&] { return window->isVisible(); }));
    UiTest::WaitFor([&] { return tip.m_painted > 0; });
    EXPECT_TRUE(window->isWindow());
    EXPECT_GT(tip.m_painted, 0);
    EXPECT_EQ(UiTest::Pixel(&tip, 2, 2), RGB(10, 200, 30));
    const QSize small = window->size();

    // A font three times as large: told to update, the tip grows with it.
    CFont large;
    ASSERT_TRUE(large.CreatePointFont(300, "DejaVu Sans"));
    tip.SetFont(&large);
    tip.Update();
    UiTest::ProcessEvents();
    EXPECT_GT(window->height(), 2 * small.height());
    EXPECT_GT(window->width(), 2 * small.width());

    tip.Pop();
    EXPECT_FALSE(window->isVisible());
    tip.DestroyWindow();
    host.DestroyWindow();
}

TEST(PromptAndTip, AStringSplitsIntoThePromptAndTheTipThatFitsTheRequest) {
    const struct {
        const char* text;
        const char* prompt;
        const char* tip;
    } cases[] = {{"Moves up\nMove Up", "Moves up", "Move Up"}, {"Only a prompt", "Only a prompt", ""},
                 {"P\nT\nmore", "P", "T"}, {"\nTip alone", "", "Tip alone"}, {"", "", ""}};
    for (const auto& c : cases) {
        const PromptAndTip parts = SplitPromptAndTip(c.text);
        EXPECT_EQ(parts.prompt, CString(c.prompt)) << c.text;
        EXPECT_EQ(parts.tip, CString(c.tip)) << c.text;
    }
    NMTTDISPINFO info{};
    SetToolTipText(info, "Front");
    EXPECT_EQ(info.lpszText, info.szText);
    EXPECT_STREQ(info.szText, "Front");
    // A tip longer than the request's buffer is cut, never written past it.
    SetToolTipText(info, CString(std::string(200, 'x').c_str()));
    EXPECT_EQ(std::string(info.szText), std::string(sizeof info.szText - 1, 'x'));
}
