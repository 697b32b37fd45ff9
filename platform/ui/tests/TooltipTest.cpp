// Tooltips: the application's tooltip class for every kind (SetTooltipParams with a run-time
// class), the ribbon's tips with their label and description, and an icon chosen by the
// tooltip's own class when the reflected TTN_SHOW tells it which element the tip is for.
#include "platform/ui/tests/RibbonFixture.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/tooltips/TooltipManager.h"

using namespace RibbonIds;

namespace {

// A tooltip that shows a red square as the icon of the zoom command's tip, as a program's own
// tooltip class picks a picture for some commands.
class CPictureTooltipCtrl : public CMFCToolTipCtrl {
    DECLARE_DYNCREATE(CPictureTooltipCtrl)
public:
    CMFCRibbonBar* m_pRibbonBar = nullptr;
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
        m_pRibbonBar = dynamic_cast<CMFCRibbonBar*>(CWnd::FromHandlePermanent(cs->hwndParent));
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
};
IMPLEMENT_DYNCREATE(CPictureTooltipCtrl, CMFCToolTipCtrl)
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
    UiTest::Move(&bar, Centre(zoom));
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
    UiTest::Move(&bar, Centre(paste));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tip->IsTipShown() && tip->m_hotCommand == kPaste; }, 3000));
    EXPECT_EQ(tip->GetLabel(), CString("Paste"));
    EXPECT_NE(UiTest::Pixel(tip->GetTipWindow(), 8, 8), RGB(255, 0, 0));
    UiTest::Click(&bar, Centre(paste));
    EXPECT_FALSE(tip->IsTipShown());
}
