// The ribbon status bar: a progress element added and removed while work runs, information
// text that takes the panes' place and gives it back, and the free space between its parts.
#include "platform/ui/tests/RibbonFixture.h"

using namespace RibbonIds;

namespace {

class RibbonStatusBarTest : public RibbonTest {
protected:
    CMFCRibbonStatusBar& Status() const { return Frame()->m_wndStatusBar; }
};

} // namespace

TEST_F(RibbonStatusBarTest, AProgressElementComesAndGoesDuringARun) {
    CMFCRibbonStatusBar& bar = Status();
    CMFCRibbonBaseElement* info = bar.FindElement(kInfoPane);
    ASSERT_NE(info, nullptr);
    const int freeBefore = bar.GetSpace();
    ASSERT_GT(freeBefore, 150);

    // The run begins: a bar as wide as the room allows, at most 150 pixels.
    auto* progress = new CMFCRibbonProgressBar(kProgress, std::min(freeBefore, 150), 22);
    bar.AddDynamicElement(progress);
    bar.RecalcLayout();
    ASSERT_EQ(bar.FindElement(kProgress), progress);
    const CRect rect = progress->GetRect();
    EXPECT_FALSE(rect.IsRectEmpty());
    EXPECT_GE(rect.left, info->GetRect().right);
    EXPECT_LE(rect.right, bar.GetExtendedArea().left);
    EXPECT_EQ(bar.GetSpace(), freeBefore - 150);

    progress->SetRange(0, 200);
    progress->SetPos(50);
    EXPECT_EQ(progress->GetPos(), 50);
    progress->SetPos(500); // beyond the range
    EXPECT_EQ(progress->GetPos(), 200);
    UiTest::ProcessEvents();
    // The filled part shows in the look's progress colour at the bar's left.
    const COLORREF fill = CMFCVisualManager::GetInstance()->GetColors().progressFill;
    EXPECT_EQ(UiTest::Pixel(&bar, rect.left + 6, rect.CenterPoint().y), fill);

    // The run ends: the element goes, the room comes back.
    EXPECT_TRUE(bar.RemoveElement(kProgress));
    bar.RecalcLayout();
    EXPECT_EQ(bar.FindElement(kProgress), nullptr);
    EXPECT_FALSE(bar.RemoveElement(kProgress));
    EXPECT_EQ(bar.GetSpace(), freeBefore);
}

TEST_F(RibbonStatusBarTest, InformationTextReplacesThePanesAndGivesThemBack) {
    CMFCRibbonStatusBar& bar = Status();
    CMFCRibbonBaseElement* info = bar.FindElement(kInfoPane);
    CMFCRibbonBaseElement* zoom = bar.FindElement(kZoomPane);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(zoom, nullptr);
    const CRect infoRect = info->GetRect();
    const CRect zoomRect = zoom->GetRect();
    ASSERT_FALSE(infoRect.IsRectEmpty());

    bar.SetInformation("Reading the design...");
    EXPECT_TRUE(bar.IsInformationMode());
    EXPECT_TRUE(info->GetRect().IsRectEmpty());
    // The extended elements stay where they were and still answer the mouse.
    EXPECT_EQ(zoom->GetRect(), zoomRect);
    EXPECT_EQ(bar.HitTest(infoRect.CenterPoint()), nullptr);
    EXPECT_EQ(bar.HitTest(zoomRect.CenterPoint()), zoom);

    bar.SetInformation(nullptr);
    EXPECT_FALSE(bar.IsInformationMode());
    EXPECT_EQ(info->GetRect(), infoRect);
    EXPECT_EQ(bar.HitTest(infoRect.CenterPoint()), info);
}

TEST_F(RibbonStatusBarTest, AStaticPaneShowsTextAndAPaneWithACommandSendsIt) {
    CMFCRibbonStatusBar& bar = Status();
    auto* info = dynamic_cast<CMFCRibbonStatusBarPane*>(bar.FindElement(kInfoPane));
    auto* zoom = dynamic_cast<CMFCRibbonStatusBarPane*>(bar.FindElement(kZoomPane));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(info->IsStatic());
    EXPECT_EQ(bar.GetLabel(info), CString("Information"));

    // The zoom pane keeps the width of its widest text whatever it shows.
    const int width = zoom->GetRect().Width();
    zoom->SetText("75%");
    bar.RecalcLayout();
    EXPECT_EQ(zoom->GetRect().Width(), width);

    UiTest::Click(&bar, zoom->GetRect().CenterPoint());
    UiTest::Click(&bar, info->GetRect().CenterPoint());
    UiTest::ProcessEvents();
    EXPECT_EQ(Frame()->m_commands, (std::vector<UINT>{kZoomPane}));

    // The zoom slider's minus button steps down and sends its command.
    auto* slider = dynamic_cast<CMFCRibbonSlider*>(bar.FindElement(kZoomSlider));
    ASSERT_NE(slider, nullptr);
    const CRect rect = slider->GetRect();
    UiTest::Click(&bar, CPoint(rect.left + 6, rect.CenterPoint().y));
    UiTest::ProcessEvents();
    EXPECT_EQ(slider->GetPos(), 90);
    EXPECT_EQ(Frame()->m_commands.back(), kZoomSlider);
}
