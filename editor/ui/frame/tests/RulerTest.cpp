// The rulers: the scale row a zoom calls for, the ticks and labels counted from the page centre,
// the inch fractions, and the ruler pane's marks, corner and thickness in the frame.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/frame/rulers/RulerBar.h"
#include "editor/ui/frame/rulers/RulerRules.h"

#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/Styles.h"

namespace {

using namespace RulerRules;

// A zoom of pixelsPerTenth pixels per design unit.
std::function<int(int)> Zoom(double pixelsPerUnit) {
    return [pixelsPerUnit](int length) { return int(length * pixelsPerUnit); };
}

TEST(RulerRules, TheRowFollowsTheZoom) {
    EXPECT_EQ(ChooseRow(0, Zoom(1.0)), 0);   // 1 mm = 10 px
    EXPECT_EQ(ChooseRow(0, Zoom(0.1)), 1);   // 1 cm = 10 px
    EXPECT_EQ(ChooseRow(0, Zoom(0.001)), 2); // none spans 5 px: the coarsest
    EXPECT_EQ(ChooseRow(1, Zoom(1.0)), 3);   // a sixteenth inch (15 units) = 15 px
    EXPECT_EQ(ChooseRow(1, Zoom(0.001)), 5);
    // Medium labels on the sixteenth row when 60 units span more than 150 pixels.
    EXPECT_TRUE(ShowMediumLabels(3, Zoom(2.6)));
    EXPECT_FALSE(ShowMediumLabels(3, Zoom(2.5)));
    EXPECT_FALSE(ShowMediumLabels(2, Zoom(100.0)));
}

TEST(RulerRules, TickKindsAndLabels) {
    EXPECT_EQ(TickKind(0, 10), ETick::Major);
    EXPECT_EQ(TickKind(0, 5), ETick::Medium);
    EXPECT_EQ(TickKind(0, 3), ETick::Minor);
    EXPECT_EQ(TickKind(4, 2), ETick::Minor);
    EXPECT_EQ(TickInset(ETick::Medium), 6);
    EXPECT_EQ(Label(0, 20), CString("20"));
    EXPECT_EQ(Label(1, 20), CString("200"));
    EXPECT_EQ(Label(5, 3), CString("3"));
    EXPECT_EQ(MediumLabel(3, 4), std::u16string(u"\u00BC"));
    EXPECT_EQ(MediumLabel(3, 24), std::u16string(u"1\u00BD"));
    EXPECT_EQ(MediumLabel(3, 44), std::u16string(u"2\u00BE"));
    EXPECT_EQ(MediumLabel(0, 5), std::u16string(u"5"));
}

TEST(RulerRules, TicksFromTheCentreBothWays) {
    // Page centre 1000 at pixel 100; one pixel per design unit; the ruler shows 0 to 300.
    const auto toPixel = [](int design) { return design - 900; };
    const std::vector<CTick> ticks = Ticks(1, 1000, 0, 300, 2, toPixel);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().i, 0);
    EXPECT_EQ(ticks.front().pixel, 100);
    // Forwards to the first tick at or beyond the end, backwards past the start.
    int forwards = 0, backwards = 0;
    for (const CTick& t : ticks)
        (t.pixel >= 100 ? forwards : backwards) += 1;
    EXPECT_EQ(forwards, 3);  // 100, 200, 300
    EXPECT_EQ(backwards, 2); // 0, -100 (the last one ends the walk)
    for (const CTick& t : ticks)
        EXPECT_GE(t.i, 0); // labels are positive on both sides
}

class RulerFrameTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        CEditorParts parts = FakeParts();
        parts.makeRuler = [](CWnd* frame, BOOL horizontal, UINT id) -> std::unique_ptr<CBasePane> {
            auto ruler = std::make_unique<CRulerBar>();
            if (!ruler->Create(frame, WS_CHILD | WS_VISIBLE | (horizontal ? CBRS_TOP : CBRS_LEFT), id))
                return nullptr;
            return ruler;
        };
        ASSERT_TRUE(Start(std::move(parts)));
    }
    CRulerBar* Ruler(BOOL horizontal) { return dynamic_cast<CRulerBar*>(Frame()->GetRuler(horizontal)); }
};

TEST_F(RulerFrameTest, OrientationThicknessAndMarks) {
    CRulerBar* horizontal = Ruler(TRUE);
    CRulerBar* vertical = Ruler(FALSE);
    ASSERT_TRUE(horizontal && vertical);
    EXPECT_EQ(horizontal->GetOrientation(), CRulerBar::Horizontal);
    EXPECT_EQ(vertical->GetOrientation(), CRulerBar::Vertical);
    EXPECT_EQ(horizontal->CalcFixedLayout(TRUE, TRUE).cx, 32767);
    EXPECT_EQ(horizontal->CalcFixedLayout(FALSE, TRUE).cx, 0);
    EXPECT_GE(horizontal->CalcFixedLayout(TRUE, TRUE).cy, 16);
    Frame()->UpdateRulerCursor(CPoint(40, 70), 0);
    EXPECT_EQ(horizontal->GetCursorMark(0), 40);
    EXPECT_EQ(vertical->GetCursorMark(0), 70);
    Frame()->UpdateRulerCursor(CPoint(-1, -5), 0);
    EXPECT_EQ(horizontal->GetCursorMark(0), -1);
    Frame()->UpdateRulerCursor(CPoint(10, 10), 1);
    horizontal->Invalidate();
    horizontal->UpdateWindow();
    EXPECT_EQ(horizontal->GetCursorMark(1), -1);
}

TEST_F(RulerFrameTest, TheUnitFollowsTheFrame) {
    Frame()->SetUnit(1);
    EXPECT_EQ(Ruler(TRUE)->GetUnit(), 1);
    EXPECT_EQ(Ruler(FALSE)->GetUnit(), 1);
}

} // namespace
