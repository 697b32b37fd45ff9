// The hole-fill dialog on a ring the engine built: a small area centred without scroll bars, a
// click on the hole fills it, a click outside every inner area changes nothing.
#include "tracer/dialogs/HoleFillDlg.h"

#include "tracer/engine/top/tests/TopFixture.h"

#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

class HoleFillDialog : public TopTest {
protected:
    void SetUp() override {
        page.SetSheetSettings(100, 100, nullptr, nullptr, 1.0f);
        program.stage = STAGE_SEW_ATTR;
        program.sewAttr.regionKind = 1;
        program.regionColour = 33;
    }
    void Square(float l, float t, float r, float b) {
        LineItem* line = Line({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
        Close(line);
        Add({line});
    }
    AreaItem* Ring() {
        Square(11200, 11200, 12400, 12400);
        Square(11600, 11600, 12000, 12000);
        EXPECT_EQ(model.RebuildRegions(false), 1);
        RECT redraw{};
        bool changed = false, current = false, baseDrag = false;
        EXPECT_EQ(model.ApplyAttributesAt(view, &redraw, changed, current, baseDrag, 11400, 11400), 1);
        CObjlst& step = model.CurrentStep();
        for (int i = 0; i < step.GetCount(); ++i)
            if (AreaItem* a = AsArea(step.Entry(i).item); a && !step.Entry(i).IsDeleted())
                return a;
        return nullptr;
    }
};

TEST_F(HoleFillDialog, ASmallAreaIsCentredAndAClickFillsTheHole) {
    AreaItem* ring = Ring();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->child, nullptr);
    // At 100 per mille the ring is 120 pixels: smaller than the preview.
    CHfildlg dialog(model, *ring, 100);
    ASSERT_TRUE(dialog.Create(CHfildlg::IDD, nullptr));
    EXPECT_EQ(dialog.m_nScrollOff, 3) << "a small area needs no scroll bars";
    EXPECT_EQ(dialog.m_rcDraw.Width(), dialog.m_rcRegion.Width());
    EXPECT_EQ(dialog.m_rcDraw.left - dialog.m_rcInner.left, dialog.m_rcInner.right - dialog.m_rcDraw.right);
    EXPECT_NEAR(dialog.m_rcDraw.top - dialog.m_rcInner.top, dialog.m_rcInner.bottom - dialog.m_rcDraw.bottom, 1);
    // Outside every inner area: nothing changes.
    dialog.ClickAt(CPoint(dialog.m_rcDraw.left + 5, dialog.m_rcDraw.top + 5));
    EXPECT_EQ(dialog.m_bChanged, 0);
    EXPECT_EQ(AsArea(ring->child)->regionSew.regionKind, 0);
    // The hole's middle (model 11800) lies at 60 pixels into the ring's box.
    CWnd* preview = dialog.GetDlgItem(CHfildlg::kPreview);
    ASSERT_NE(preview, nullptr);
    UiTest::Click(preview, CPoint(dialog.m_rcDraw.left + 60, dialog.m_rcDraw.top + 60));
    EXPECT_EQ(dialog.m_bChanged, 1);
    EXPECT_EQ(AsArea(ring->child)->regionSew.regionKind, 1) << "the hole took the ring's kind";
    dialog.DestroyWindow();
}

} // namespace
