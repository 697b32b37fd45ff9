// The net fill pattern panel: its buttons by pattern, a mixed pattern, a click that defines and
// applies at once, the same click again only repainting, and the root showing it for net fills.
#include "editor/ui/attributes/panels/RegionNetFillPattern.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"

namespace {

using NetFillPatternPanel = PanelPane;

TEST_F(NetFillPatternPanel, ButtonsByPattern) {
    const auto choices = RegionNetFillPattern::Choices();
    ASSERT_EQ(choices.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(choices[size_t(i)].pattern, i);
        EXPECT_EQ(choices[size_t(i)].buttonId, 7170 + i);
        EXPECT_EQ(choices[size_t(i)].bitmapId, UINT(7174 + i));
    }
    CRegionNetFillPattern panel(pane.get());
    int defined = 1;
    struct Case {
        int value, flag, shown;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{2, 1, 2}, Case{1, 1, 1}, Case{5, 1, -1}, Case{1, 0, -1}}) {
        defined = c.flag;
        panel.SetPattern(c.value, &defined);
        EXPECT_EQ(panel.GetPattern(), c.shown) << c.value << " " << c.flag;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel.m_Buttons[i].GetCheck() == BST_CHECKED, i == c.shown) << c.value << " button " << i;
    }
}

TEST_F(NetFillPatternPanel, AClickDefinesAMixedPatternAndAppliesItOnce) {
    SelectShapes(0);
    pane->Initialize();
    CRegionNetFillPattern panel(pane.get());
    panel.ShowWindow(SW_SHOW);
    int mixed = 0;
    panel.SetPattern(2, &mixed);
    EXPECT_EQ(panel.GetPattern(), -1);
    const size_t before = selection.pathSteps.size();
    // The middle of the picture, far from where a round radio mark would be.
    CRect face;
    panel.m_Buttons[1].GetClientRect(&face);
    UiTest::Click(&panel.m_Buttons[1], face.CenterPoint());
    EXPECT_EQ(mixed, 1);
    EXPECT_EQ(panel.GetPattern(), 1);
    EXPECT_EQ(panel.m_Buttons[2].GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(selection.pathSteps.size(), before + 1) << "applied at once";
    EXPECT_EQ(pane->Core().HintId, 98);
    UiTest::Click(&panel.m_Buttons[1], face.CenterPoint());
    EXPECT_EQ(selection.pathSteps.size(), before + 1) << "the same pattern again applies nothing";
    EXPECT_EQ(panel.GetPattern(), 1);
}

TEST_F(NetFillPatternPanel, TheRegionRootShowsItForNetFills) {
    WithView();
    view->SetRegionKind(11);
    auto* panel = dynamic_cast<CRegionNetFillPattern*>(view->RegionRoot()->Panel(32));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsWindowVisible());
    int defined = 1;
    view->PushNumber(SewAttrField::RegionNetFillPattern, 2, &defined);
    EXPECT_EQ(view->PullNumber(SewAttrField::RegionNetFillPattern, 1), 2);
}

} // namespace
