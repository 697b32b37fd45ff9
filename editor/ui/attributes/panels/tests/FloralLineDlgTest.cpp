// The floral line dialog: how it opens, picking a ready-made shape by a click, the free shape
// and turns sliders, the mode switch keeping the shape, the result OK makes, and an outline of
// no length giving nothing.
#include "editor/ui/attributes/panels/FloralLineDlg.h"

#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class FloralDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    static INT_PTR Run(CFloralLineDlg& dialog, const std::function<void()>& actions, bool closes = false) {
        bool ran = false;
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            if (ran)
                actions();
            if (!closes && dialog.GetSafeHwnd())
                dialog.EndDialog(IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    static CPoint CentreOf(CFloralLineDlg& dialog, UINT id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        return r.CenterPoint();
    }
    static void ClickUp(CFloralLineDlg& dialog, CPoint point) {
        dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
    static bool Shown(CFloralLineDlg& dialog, UINT id) { return dialog.GetDlgItem(id)->IsWindowVisible() != 0; }
    static CString TextOf(CFloralLineDlg& dialog, UINT id) {
        CString text;
        dialog.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    static void MoveSlider(CFloralLineDlg& dialog, UINT id, int pos) {
        auto* slider = static_cast<CSliderCtrl*>(dialog.GetDlgItem(id));
        slider->SetPos(pos);
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos), LPARAM(slider->GetSafeHwnd()));
    }
    static void Fill(FloralPolyline& outline, std::initializer_list<CPoint> points) {
        for (const CPoint& p : points)
            outline.AddPoint(p);
    }

    static HINSTANCE s_library;
};
HINSTANCE FloralDialog::s_library = nullptr;

} // namespace

TEST_F(FloralDialog, OpensOnTheReadyMadeShapesAndPicksOneByAClick) {
    CFloralLineDlg dialog(nullptr);
    Fill(dialog.m_outline, {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 600), CPoint(0, 600)});
    Run(dialog, [&] {
        EXPECT_EQ(dialog.m_bSwatchMode, 1);
        EXPECT_EQ(dialog.m_nSwatch, 0);
        EXPECT_EQ(dialog.m_nShape, 251);
        EXPECT_EQ(dialog.m_nTurns, 6);
        for (UINT id : CFloralLineDlg::kSwatchIds)
            EXPECT_TRUE(Shown(dialog, id)) << id;
        for (UINT id : {CFloralLineDlg::IDC_FREE_PREVIEW, CFloralLineDlg::IDC_SHAPE, CFloralLineDlg::IDC_SHAPE_TEXT,
                        CFloralLineDlg::IDC_SHAPE_LABEL})
            EXPECT_FALSE(Shown(dialog, id)) << id;
        EXPECT_EQ(TextOf(dialog, CFloralLineDlg::IDC_MODE), "Free Shape");
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        // Each preview stands for its shape value.
        const int values[8] = {251, 201, 151, 126, 125, 100, 50, 0};
        for (int i = 7; i >= 0; --i) {
            ClickUp(dialog, CentreOf(dialog, CFloralLineDlg::kSwatchIds[size_t(i)]));
            EXPECT_EQ(dialog.m_nSwatch, i);
            EXPECT_EQ(dialog.m_nShape, values[i]);
        }
        ClickUp(dialog, CentreOf(dialog, CFloralLineDlg::kSwatchIds[3]));
        // A click beside the previews keeps the choice.
        ClickUp(dialog, CentreOf(dialog, IDOK));
        EXPECT_EQ(dialog.m_nSwatch, 3);
        EXPECT_EQ(dialog.m_nShape, 126);
    });
}

TEST_F(FloralDialog, FreeModeSlidersAndTheModeSwitchKeepTheShape) {
    CFloralLineDlg dialog(nullptr);
    Fill(dialog.m_outline, {CPoint(0, 0), CPoint(800, 0), CPoint(400, 700)});
    Run(dialog, [&] {
        ClickUp(dialog, CentreOf(dialog, CFloralLineDlg::kSwatchIds[5]));
        ASSERT_EQ(dialog.m_nShape, 100);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CFloralLineDlg::IDC_MODE, BN_CLICKED));
        EXPECT_EQ(dialog.m_bSwatchMode, 0);
        EXPECT_EQ(TextOf(dialog, CFloralLineDlg::IDC_MODE), "Ready-made Shapes");
        EXPECT_TRUE(Shown(dialog, CFloralLineDlg::IDC_FREE_PREVIEW));
        EXPECT_FALSE(Shown(dialog, CFloralLineDlg::kSwatchIds[0]));
        // The slider is reversed: its position is 251 less the shape.
        auto* shape = static_cast<CSliderCtrl*>(dialog.GetDlgItem(CFloralLineDlg::IDC_SHAPE));
        EXPECT_EQ(shape->GetPos(), 151);

        MoveSlider(dialog, CFloralLineDlg::IDC_SHAPE, 51);
        EXPECT_EQ(dialog.m_nShape, 200);
        MoveSlider(dialog, CFloralLineDlg::IDC_TURNS, 3);
        EXPECT_EQ(dialog.m_nTurns, 3);
        UiTest::ProcessEvents();
        EXPECT_EQ(TextOf(dialog, CFloralLineDlg::IDC_SHAPE_TEXT), "200");
        EXPECT_EQ(TextOf(dialog, CFloralLineDlg::IDC_TURNS_TEXT), " 3");

        // In the free mode a click does not pick.
        ClickUp(dialog, CentreOf(dialog, CFloralLineDlg::IDC_FREE_PREVIEW));
        EXPECT_EQ(dialog.m_nShape, 200);

        // Back to the ready-made shapes: 200 is none of them, so none is selected.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CFloralLineDlg::IDC_MODE, BN_CLICKED));
        EXPECT_EQ(dialog.m_bSwatchMode, 1);
        EXPECT_EQ(dialog.m_nSwatch, -1);
        EXPECT_EQ(dialog.m_nShape, 200);
        // The shape slider does not move the shape in the ready-made mode.
        MoveSlider(dialog, CFloralLineDlg::IDC_SHAPE, 0);
        EXPECT_EQ(dialog.m_nShape, 200);
    });
}

TEST_F(FloralDialog, OkMakesTheFinalCurveAtFineSpacing) {
    CFloralLineDlg dialog(nullptr);
    Fill(dialog.m_outline, {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 600), CPoint(0, 600)});
    EXPECT_EQ(Run(dialog,
                  [&] {
                      ClickUp(dialog, CentreOf(dialog, CFloralLineDlg::kSwatchIds[6]));
                      MoveSlider(dialog, CFloralLineDlg::IDC_TURNS, 8);
                      dialog.SendMessage(WM_COMMAND, IDOK);
                  },
                  true),
              IDOK);
    FloralPolyline expected;
    CRect bounds;
    ASSERT_TRUE(MakeFloralLine(dialog.m_outline, &expected, 8, 50, 5, &bounds));
    ASSERT_EQ(dialog.m_result.m_nCount, expected.m_nCount);
    for (int i = 0; i < expected.m_nCount; ++i)
        ASSERT_TRUE(dialog.m_result.m_pBuf[i] == expected.m_pBuf[i]) << i;
}

TEST_F(FloralDialog, EachPreviewShowsItsCurveInItsOwnPaint) {
    CFloralLineDlg dialog(nullptr);
    Fill(dialog.m_outline, {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 600), CPoint(0, 600)});
    Run(dialog, [&] {
        for (UINT id : CFloralLineDlg::kSwatchIds) {
            const QImage picture = UiTest::Grab(dialog.GetDlgItem(id));
            ASSERT_FALSE(picture.isNull());
            int red = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    red += (picture.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            EXPECT_GT(red, 20) << "swatch " << id;
        }
    });
}

TEST_F(FloralDialog, OutlineOfNoLengthOffersNothing) {
    CFloralLineDlg dialog(nullptr);
    Fill(dialog.m_outline, {CPoint(50, 50), CPoint(50, 50), CPoint(50, 50)});
    EXPECT_EQ(Run(dialog,
                  [&] {
                      EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
                      EXPECT_FALSE(dialog.DrawSample(CFloralLineDlg::kSwatchIds[0]));
                      dialog.OnOK();
                      EXPECT_TRUE(dialog.GetSafeHwnd() && dialog.IsWindowVisible()) << "OK does nothing";
                  }),
              IDCANCEL);
    EXPECT_EQ(dialog.m_result.m_nCount, 0);
}

// The previews' curves are made once per shape and turns and kept while the outline stays.
TEST(FloralPreviews, ARepaintDrawsWhatWasMadeUntilTheOutlineChanges) {
    FloralPolyline outline;
    for (const CPoint& p : {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 600), CPoint(0, 600)})
        outline.AddPoint(p);
    CFloralPreviewCache cache;
    const auto& first = cache.Get(outline, 6, 251, 30);
    ASSERT_TRUE(first.made);
    FloralPolyline expected;
    CRect bounds;
    ASSERT_TRUE(MakeFloralLine(outline, &expected, 6, 251, 30, &bounds));
    ASSERT_EQ(first.curve.m_nCount, expected.m_nCount);
    EXPECT_EQ(first.bounds, bounds);
    // Eight previews painted twice: eight curves.
    for (int paint = 0; paint < 2; ++paint)
        for (int shape : floral::kSwatchShapes)
            EXPECT_TRUE(cache.Get(outline, 6, shape, 30).made);
    EXPECT_EQ(cache.Generated(), 8);
    // Other turns are other curves; a changed outline makes them all again.
    cache.Get(outline, 7, 251, 30);
    EXPECT_EQ(cache.Generated(), 9);
    outline.AddPoint(CPoint(0, 300));
    cache.Get(outline, 6, 251, 30);
    EXPECT_EQ(cache.Generated(), 10);
    // The free shape's slider cannot make the cache grow without bound.
    for (int shape = floral::kMinShape; shape <= floral::kMaxShape; ++shape)
        cache.Get(outline, 6, shape, 30);
    EXPECT_LE(cache.Size(), CFloralPreviewCache::kMaxEntries);
    // An outline of no length: no curve, kept as such.
    FloralPolyline point;
    point.AddPoint(CPoint(5, 5));
    point.AddPoint(CPoint(5, 5));
    const int before = cache.Generated();
    EXPECT_FALSE(cache.Get(point, 6, 251, 30).made);
    EXPECT_FALSE(cache.Get(point, 6, 251, 30).made);
    EXPECT_EQ(cache.Generated(), before + 1);
}
