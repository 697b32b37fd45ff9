// Looks: the visual managers recolour what this layer paints itself (the ribbon, the status bar,
// the captions of the docking panes); the Office 2007 colour style outlives a change of look.
#include "platform/ui/tests/RibbonFixture.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/docking/TabbedPane.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// A look of the program's own that marks the captions and tabs of the panes.
class CMarkedPanesLook : public CMFCVisualManagerOffice2007 {
    DECLARE_DYNCREATE(CMarkedPanesLook)
public:
    static constexpr COLORREF kCaption = RGB(255, 0, 255);
    static constexpr COLORREF kFrontTab = RGB(0, 255, 255);
    static constexpr COLORREF kOtherTab = RGB(255, 255, 0);
    COLORREF OnDrawPaneCaption(CDC* dc, CRect rect, BOOL) override {
        dc->FillSolidRect(&rect, kCaption);
        return RGB(0, 0, 0);
    }
    COLORREF OnDrawTab(CDC* dc, CRect rect, BOOL active) override {
        dc->FillSolidRect(&rect, active ? kFrontTab : kOtherTab);
        return RGB(0, 0, 0);
    }
};
IMPLEMENT_DYNCREATE(CMarkedPanesLook, CMFCVisualManagerOffice2007)

class LooksTest : public RibbonTest {
protected:
    void SetUp() override { StartWithPane(); }
    void TearDown() override {
        // The look is the process's: the next tests find the classic one.
        CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManager));
        RibbonTest::TearDown();
    }

    // The frame as the screen shows it, its panes' captions included.
    COLORREF FramePixel(CPoint point) const {
        const QImage image = WidgetOfWindow(Frame())->grab().toImage();
        const QRgb p = image.pixel(int(point.x), int(point.y));
        return RGB(BYTE(qRed(p)), BYTE(qGreen(p)), BYTE(qBlue(p)));
    }
    // A point of the pane's caption, above its client area, clear of its text and buttons.
    CPoint CaptionPoint() const {
        CRect pane;
        Frame()->m_wndPane.GetWindowRect(&pane);
        Frame()->ScreenToClient(&pane);
        return CPoint(pane.left + pane.Width() / 2, pane.top - 4);
    }
    // A point of the ribbon's tab row between the tabs and the elements at its right.
    CPoint TabRowPoint() const {
        const CRect tabs = Ribbon().GetTabsRect();
        return CPoint(tabs.left + tabs.Width() / 2, tabs.top + 1);
    }
};

} // namespace

TEST_F(LooksTest, SwitchingTheLookRecoloursTheRibbonAndThePaneCaptions) {
    UiTest::ProcessEvents();
    const AFX_LOOK_COLORS& classic = CMFCVisualManager::GetInstance()->GetColors();
    const COLORREF captionBefore = FramePixel(CaptionPoint());
    EXPECT_TRUE(captionBefore == classic.paneCaptionActive || captionBefore == classic.paneCaptionInactive);
    EXPECT_EQ(UiTest::Pixel(&Ribbon(), TabRowPoint().x, TabRowPoint().y), classic.tabRow);
    const CRect caption = Ribbon().GetCaptionRect();
    EXPECT_EQ(UiTest::Pixel(&Ribbon(), caption.right - 3, caption.top + 2), classic.captionRow);

    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_ObsidianBlack);
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
    UiTest::ProcessEvents();
    const AFX_LOOK_COLORS& black = CMFCVisualManager::GetInstance()->GetColors();
    EXPECT_EQ(UiTest::Pixel(&Ribbon(), TabRowPoint().x, TabRowPoint().y), black.tabRow);
    EXPECT_EQ(UiTest::Pixel(&Ribbon(), caption.right - 3, caption.top + 2), black.captionRow);
    EXPECT_NE(black.tabRow, classic.tabRow);
    const COLORREF captionAfter = FramePixel(CaptionPoint());
    EXPECT_TRUE(captionAfter == black.paneCaptionActive || captionAfter == black.paneCaptionInactive);
    EXPECT_NE(captionAfter, captionBefore);
    // The status bar follows too.
    EXPECT_EQ(UiTest::Pixel(&Frame()->m_wndStatusBar, 2, 2), black.statusFill);
}

TEST_F(LooksTest, TheOffice2007StyleOutlivesAChangeOfLook) {
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Silver);
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
    const COLORREF silver = CMFCVisualManager::GetInstance()->GetColors().tabRow;
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOfficeXP));
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_Silver);
    EXPECT_TRUE(CMFCVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerOfficeXP)));
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
    EXPECT_EQ(CMFCVisualManager::GetInstance()->GetColors().tabRow, silver);
    // A class that is no look leaves the look as it was.
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCRibbonButton));
    EXPECT_TRUE(CMFCVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerOffice2007)));
    // Each look of the frame's table has colours of its own.
    const CRuntimeClass* looks[] = {RUNTIME_CLASS(CMFCVisualManager), RUNTIME_CLASS(CMFCVisualManagerOfficeXP),
                                    RUNTIME_CLASS(CMFCVisualManagerWindows), RUNTIME_CLASS(CMFCVisualManagerOffice2003),
                                    RUNTIME_CLASS(CMFCVisualManagerVS2005)};
    std::vector<COLORREF> seen{silver};
    for (const CRuntimeClass* look : looks) {
        CMFCVisualManager::SetDefaultManager(look);
        const COLORREF caption = CMFCVisualManager::GetInstance()->GetColors().paneCaptionActive;
        const COLORREF tabs = CMFCVisualManager::GetInstance()->GetColors().tabActive;
        seen.push_back(caption ^ (tabs << 1));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST_F(LooksTest, TheLooksOwnDrawingPaintsThePaneCaptionsAndTabs) {
    CDockablePane second;
    ASSERT_TRUE(second.Create("Second", Frame(), CRect(0, 0, 160, 300), TRUE, 41002,
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT));
    second.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    second.AttachToTabWnd(&Frame()->m_wndPane, DM_SHOW, FALSE);
    CTabbedPane* group = Frame()->m_wndPane.GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMarkedPanesLook));
    UiTest::ProcessEvents();

    const CPoint caption = CaptionPoint();
    EXPECT_EQ(FramePixel(CPoint(caption.x, caption.y - 2)), CMarkedPanesLook::kCaption);
    for (int i = 0; i < 2; ++i) {
        const CRect tab = group->GetTabRect(i);
        ASSERT_FALSE(tab.IsRectEmpty());
        const COLORREF expected =
            i == group->GetActiveTab() ? CMarkedPanesLook::kFrontTab : CMarkedPanesLook::kOtherTab;
        EXPECT_EQ(UiTest::Pixel(group, int(tab.left) + 2, int(tab.top) + 2), expected) << i;
    }
    second.DestroyWindow();
}
