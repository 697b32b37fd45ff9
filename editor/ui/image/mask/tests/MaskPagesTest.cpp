// The mask pages as windows: the zoom slider off for a small picture, the free outline chosen and
// left again giving back the user's rectangle, Back keeping the remembered position and OK storing
// it; the placement page's move and fit through the view's calls; the threshold slider moved to
// the level it has doing nothing.
#include "editor/ui/image/mask/SketchConfMaskDlg.h"
#include "editor/ui/image/mask/SketchMaskDlg.h"
#include "editor/ui/image/mask/SketchThresholdDlg.h"

#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/framework/Keys.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <vector>

namespace {

// The fixture keeps the bitmap, the imaging control and the shape array that the pages point into,
// so a page has to be done with them before the test ends. Picture comes before Fill, because Fill
// copies the bitmap's size at that moment.
struct MaskPages : ::testing::Test {
    static void SetUpTestSuite() {
        // The handle stays loaded after the suite, and TearDownTestSuite only points the resource
        // lookup back at the program's own module. FreeOutlinePage inherits this pair, so its
        // suite loads the library and resets the lookup again.
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    // Frees the old bitmap first, so one test can call it twice with different sizes. RGBQUAD
    // lists blue first, so the single fill colour is red 160, green 180, blue 200. The handle from
    // CopyDIB belongs to this method, which frees it once the control has been given it.
    void Picture(int width, int height) {
        picture.FreeBMP();
        picture.AllocTrueBMP(width, height, RGBQUAD{200, 180, 160, 0});
        HGLOBAL dib = picture.CopyDIB();
        control.SetDIB(dib);
        GlobalFree(dib);
    }
    // The default mask rectangle lies inside a 400 x 300 picture but reaches past a 40 x 30 one,
    // so the zoom test replaces it for the small picture.
    void Fill(CSketchMaskDlg& page) {
        page.m_nWidth = picture.GetWidth();
        page.m_nHeight = picture.GetHeight();
        page.m_pPicture = &picture;
        page.m_pControl = &control;
        page.m_pShapes = shapes;
        page.m_nShapes = 16;
        page.m_rcMask = CRect(10, 10, 200, 150);
    }
    // SendMessage returns after the handler has run, so the caller can check the result at once. A
    // missing button ends only this helper, not the test that called it.
    static void Click(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        ASSERT_NE(item, nullptr);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item->GetSafeHwnd()));
    }
    CBitmapEx picture;
    CImagingControl control;
    CFPoints shapes[16];
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(MaskPages, ASmallPictureTurnsTheZoomSliderOff) {
    Picture(40, 30);
    CSketchMaskDlg page;
    Fill(page);
    page.m_rcMask = CRect(0, 0, 40, 30);
    ASSERT_TRUE(page.Create(CSketchMaskDlg::IDD, nullptr));
    EXPECT_GE(page.GetFitZoom(), 5000);
    EXPECT_FALSE(page.GetDlgItem(CSketchMaskDlg::kZoom)->IsWindowEnabled());
    EXPECT_EQ(page.GetScrollFlags(), 3) << "both scroll bars hidden";
    // The window goes before Picture frees and replaces the bitmap, since the page still holds a
    // pointer to that same fixture object.
    page.DestroyWindow();
    Picture(2000, 1500);
    CSketchMaskDlg large;
    Fill(large);
    ASSERT_TRUE(large.Create(CSketchMaskDlg::IDD, nullptr));
    EXPECT_LT(large.GetFitZoom(), 1000);
    EXPECT_TRUE(large.GetDlgItem(CSketchMaskDlg::kZoom)->IsWindowEnabled());
    // Position 0 is the largest zoom, 5000 thousandths. The 2000 x 1500 picture then measures
    // 10000 x 7500 pixels, so it overflows the preview both ways and both bars are needed.
    large.SetZoomPosition(0);
    EXPECT_EQ(large.GetZoom(), 5000);
    EXPECT_EQ(large.GetScrollFlags(), 0) << "both scroll bars shown at 5000";
    large.DestroyWindow();
}

// Each row of the shape list says in its tip what its shape does, page by page, and the greyed
// zoom slider says why; the pointer resting on the list shows its row's tip.
TEST_F(MaskPages, TheShapeListsRowsAndTheGreyedZoomHaveTips) {
    Picture(40, 30);
    CSketchMaskDlg page;
    Fill(page);
    ASSERT_TRUE(page.Create(CSketchMaskDlg::IDD, nullptr));
    using D = CSketchMaskDlg;
    EXPECT_EQ(page.Greyed().Why(page.GetDlgItem(D::kZoom)), D::kLargestZoom);
    // The scroll counts add up: the second entry scrolls twice more from where the first left the
    // list. Its rows fit a list of 16 entries moved six at a time, where two scrolls start at
    // entry 12, so entries 12 to 15 fill four rows and the last two rows have no tip.
    const struct {
        int scrolls;
        std::vector<UINT> rows;
    } pages[] = {
        {0, {D::kRectangleTip, D::kFreeOutlineTip, D::kShapeTip, D::kShapeTip, D::kShapeTip, D::kShapeTip}},
        {2, {D::kShapeTip, D::kShapeTip, D::kShapeTip, D::kShapeTip, 0, 0}},
    };
    CWnd* bar = page.GetDlgItem(D::kShapeScroll);
    for (const auto& p : pages) {
        for (int i = 0; i < p.scrolls; ++i)
            page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), LPARAM(bar->GetSafeHwnd()));
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(page.ShapeTip(row), p.rows[size_t(row)])
                << "after " << p.scrolls << " scrolls, row " << row;
    }
    // Tracking the thumb to 0 brings the list back to its first page, whose fourth row is the one
    // the pointer rests on below.
    page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), LPARAM(bar->GetSafeHwnd()));
    page.ShowWindow(SW_SHOW);
    // The middle of the list is the top of its fourth row: a preset shape.
    UiTest::RestOn(&page, page.GetDlgItem(D::kShapeList));
    EXPECT_TRUE(UiTest::TipShows(AfxLoadString(D::kShapeTip)))
        << "the tip shows \"" << UiTest::ShownTip() << "\"";
    // Qt shows tips for the whole application, so this one is hidden before the page goes and
    // cannot linger into a later check.
    QToolTip::hideText();
    page.DestroyWindow();
    Picture(2000, 1500);
    CSketchMaskDlg large;
    Fill(large);
    ASSERT_TRUE(large.Create(CSketchMaskDlg::IDD, nullptr));
    EXPECT_EQ(large.Greyed().Why(large.GetDlgItem(D::kZoom)), 0u) << "a live slider has no tip";
    large.DestroyWindow();
}

TEST_F(MaskPages, TheFreeOutlineChosenAndLeftGivesBackTheUsersRectangle) {
    Picture(400, 300);
    CSketchMaskDlg page;
    Fill(page);
    ASSERT_TRUE(page.Create(CSketchMaskDlg::IDD, nullptr));
    CRect list;
    page.GetDlgItem(CSketchMaskDlg::kShapeList)->GetClientRect(&list);
    // The list shows six rows. With a height of 240 a row is 40 pixels, so the clicks land at y 60
    // and y 100, the middles of the second and third rows.
    const int row = list.Height() / 6;
    page.ClickShapeList(CPoint(5, row + row / 2));
    EXPECT_EQ(page.m_nKind, 1);
    // The free outline works on the whole picture, so the user's rectangle is set aside in
    // m_rcSaved. Choosing a preset shape must bring it back, or the new shape would cover the full
    // 400 x 300.
    EXPECT_EQ(page.m_rcMask, CRect(0, 0, 400, 300));
    EXPECT_EQ(page.m_rcSaved, CRect(10, 10, 200, 150));
    page.ClickShapeList(CPoint(5, 2 * row + row / 2));
    EXPECT_EQ(page.m_nKind, 2);
    EXPECT_EQ(page.m_rcMask, CRect(10, 10, 200, 150));
    page.DestroyWindow();
}

TEST_F(MaskPages, BackKeepsTheRememberedPositionAndOkStoresIt) {
    Picture(400, 300);
    CSketchMaskDlg page;
    Fill(page);
    ASSERT_TRUE(page.Create(CSketchMaskDlg::IDD, nullptr));
    Click(page, CSketchMaskDlg::kBack);
    // A width of 0 stands for no remembered position, so it shows that Back stored nothing. The
    // second half uses a new page object, which keeps the OK check independent of the first.
    EXPECT_EQ(page.m_nWindowWidth, 0);
    page.DestroyWindow();
    CSketchMaskDlg again;
    Fill(again);
    ASSERT_TRUE(again.Create(CSketchMaskDlg::IDD, nullptr));
    Click(again, IDOK);
    EXPECT_GT(again.m_nWindowWidth, 0);
    EXPECT_GT(again.m_nWindowHeight, 0);
    again.DestroyWindow();
}

TEST_F(MaskPages, ThePlacementPageMovesAndFitsThePictureThroughTheView) {
    Picture(400, 300);
    // This rectangle plays the view's part. The three callbacks below read and change it by
    // reference, and it is declared before the page, so it outlives them.
    CRect placed(800, 850, 1200, 1150);
    std::vector<std::pair<float, float>> scales;
    int moves = 0;
    CSketchConfMaskDlg page;
    page.m_nWidth = 400;
    page.m_nHeight = 300;
    page.m_pPicture = &picture;
    page.m_pControl = &control;
    page.m_rcMask = CRect(0, 0, 400, 300);
    page.m_nRefWidth = 400;
    page.m_nRefHeight = 300;
    page.m_rcPage = CRect(500, 500, 1500, 1500);
    page.m_rcPlaced = placed;
    page.scaleImage = [&](float cx, float cy, float sx, float sy) {
        scales.emplace_back(sx, sy);
        // Scales about the given point: the size is multiplied, and the rectangle's centre moves
        // away from that point by the same factor. Everything is computed from the old rectangle
        // before it is replaced.
        const float w = placed.Width() * sx, h = placed.Height() * sy;
        const float mx = cx + (float(placed.left + placed.right) / 2 - cx) * sx;
        const float my = cy + (float(placed.top + placed.bottom) / 2 - cy) * sy;
        placed = CRect(int(mx - w / 2), int(my - h / 2), int(mx + w / 2), int(my + h / 2));
    };
    page.moveImage = [&](float dx, float dy) {
        ++moves;
        placed.OffsetRect(int(dx), int(dy));
    };
    page.placedRect = [&] { return placed; };
    ASSERT_TRUE(page.Create(CSketchConfMaskDlg::IDD, nullptr));
    // The preview is painted and waiting events are handled before the box is read, and the ASSERT
    // stops the test if the box is still empty.
    page.Preview()->UpdateWindow();
    UiTest::ProcessEvents();
    // The box moved: the size stays and nothing is scaled.
    const CRect box = page.GetBoxInPreview();
    ASSERT_GT(box.Width(), 0);
    // Pressing at the centre takes hold of the inside of the box, away from its handles, so the
    // drag moves it and does not resize it. The move must reach the view once, through moveImage
    // alone.
    page.PreviewButtonDown(box.CenterPoint(), 0);
    page.PreviewMouseMove(box.CenterPoint() + CSize(10, 5), 0);
    page.PreviewButtonUp(box.CenterPoint() + CSize(10, 5), 0);
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(scales.empty());
    EXPECT_EQ(page.m_bScaled, 0);
    EXPECT_EQ(placed.Size(), CSize(400, 300));
    EXPECT_GT(placed.left, 800);
    // The fit: the picture spans the page's width less 10 on each side.
    page.FitToPage();
    ASSERT_EQ(scales.size(), 1u);
    // The page is 1000 wide, which less 10 on each side leaves 980, and 980 / 400 is 2.45. The
    // height becomes 735 and also fits, so the width decides. The left side then lies at 500 + 10
    // = 510.
    EXPECT_FLOAT_EQ(scales[0].first, 2.45f);
    EXPECT_EQ(page.m_bScaled, 1);
    EXPECT_EQ(page.m_rcPlaced, placed);
    EXPECT_EQ(placed.left, 510);
    CString label;
    page.GetDlgItemText(CSketchConfMaskDlg::kSizeLabel, label);
    EXPECT_EQ(label, page.SizeLabelText(placed));
    page.DestroyWindow();
}

TEST_F(MaskPages, TheThresholdSliderMovedToItsLevelDoesNothingAndAChangeEnablesOk) {
    Picture(64, 48);
    CBitmapEx edges;
    // The Laplace filter changes the bitmap it runs on, so it gets a copy and the picture itself
    // stays as it was.
    edges.CopyHandle(picture);
    edges.ConvToLaplace();
    CSketchThresholdDlg page;
    page.m_nWidth = 64;
    page.m_nHeight = 48;
    page.m_pPicture = &picture;
    page.m_pControl = &control;
    page.m_pEdges = &edges;
    page.m_rcMask = CRect(0, 0, 64, 48);
    page.m_rcPage = CRect(500, 500, 1500, 1500);
    page.m_rcPlaced = CRect(900, 900, 1100, 1050);
    page.m_nLevel = 4;
    ASSERT_TRUE(page.Create(CSketchThresholdDlg::IDD, nullptr));
    auto* slider = static_cast<CSliderCtrl*>(page.GetDlgItem(CSketchThresholdDlg::kSlider));
    CWnd* ok = page.GetDlgItem(IDOK);
    // OK is turned off by hand, so that its state afterwards shows whether SliderMoved took the
    // position for a change. Position 4 equals m_nLevel and must leave it off.
    ok->EnableWindow(FALSE);
    page.SliderMoved();
    EXPECT_FALSE(ok->IsWindowEnabled());
    slider->SetPos(9);
    page.SliderMoved();
    EXPECT_EQ(page.m_nLevel, 9);
    EXPECT_TRUE(ok->IsWindowEnabled());
    page.DestroyWindow();
}

} // namespace

namespace {

// Opens a page with the free outline already chosen. Outline points are in thousandths of the
// picture, so the square from 5 to 995 runs two pixels inside a 400 pixel wide picture.
struct FreeOutlinePage : MaskPages {
    void Open(CSketchMaskDlg& page) {
        Picture(400, 300);
        Fill(page);
        page.m_nDesignWidth = 800;
        page.m_nDesignHeight = 600;
        page.m_FreeOutline.RemoveAll();
        for (const CFPoint& p : {CFPoint(5, 5), CFPoint(995, 5), CFPoint(995, 995), CFPoint(5, 995)})
            page.m_FreeOutline.Add(p);
        ASSERT_TRUE(page.Create(CSketchMaskDlg::IDD, nullptr));
        CRect list;
        page.GetDlgItem(CSketchMaskDlg::kShapeList)->GetClientRect(&list);
        row = list.Height() / 6;
        page.ClickShapeList(CPoint(5, row + row / 2));
    }
    // This overload hides the button Click of MaskPages, so in these tests the plain name means a
    // press and release in the preview.
    static void Click(CSketchMaskDlg& page, CPoint point, UINT flags = 0) {
        page.PreviewButtonDown(point, flags);
        page.PreviewButtonUp(point, flags);
    }
    int row = 0;
};

TEST_F(FreeOutlinePage, ClicksInsertAtTheMouseSelectAndDragWithinThePicture) {
    CSketchMaskDlg page;
    Open(page);
    ASSERT_EQ(page.m_nKind, 1);
    std::vector<CPoint> points = page.FreeOutlineInPreview();
    // Three pixels below the top edge: a point exactly there, between points 0 and 1.
    const CPoint near((points[0].x + points[1].x) / 2, points[0].y + 3);
    // The new point takes index 1, so the old points 1 to 3 become 2 to 4. Indices and preview
    // positions read before the click no longer match.
    Click(page, near);
    ASSERT_EQ(page.m_FreeOutline.GetSize(), 5);
    EXPECT_EQ(page.FreeOutlineInPreview()[1], near);
    ASSERT_EQ(page.m_Selected.GetSize(), 1);
    EXPECT_EQ(page.m_Selected[0], 1u);
    // Shift adds point 3; a plain click on a selected point keeps both.
    points = page.FreeOutlineInPreview();
    Click(page, points[3], MK_SHIFT);
    Click(page, points[1]);
    EXPECT_EQ(page.m_Selected.GetSize(), 2);
    // Delete with five points and three selected does nothing; two selected are removed.
    Click(page, points[4], MK_SHIFT);
    // Five points less three would leave two, which enclose no area, so the deletion must be
    // refused as a whole.
    ASSERT_EQ(page.m_Selected.GetSize(), 3);
    page.DeleteSelectedPoints();
    EXPECT_EQ(page.m_FreeOutline.GetSize(), 5);
    // A plain click on an unselected point replaces the selection, and Shift then adds the second.
    // Five less two leaves three, the smallest outline allowed.
    Click(page, points[0]);
    Click(page, points[2], MK_SHIFT);
    page.DeleteSelectedPoints();
    EXPECT_EQ(page.m_FreeOutline.GetSize(), 3);
    EXPECT_EQ(page.m_Selected.GetSize(), 0);
    // With three points Delete does nothing.
    points = page.FreeOutlineInPreview();
    Click(page, points[0]);
    page.DeleteSelectedPoints();
    EXPECT_EQ(page.m_FreeOutline.GetSize(), 3);
    // Point 0 dragged far to the left stops at the picture's edge; the others stay.
    const CFPoint other = page.m_FreeOutline[1];
    // After the deletions point 0 is the one inserted in the middle of the top edge. It alone is
    // selected, so the drag may move no other point.
    page.PreviewButtonDown(points[0], 0);
    page.PreviewMouseMove(points[0] - CSize(300, 0), MK_LBUTTON);
    page.PreviewButtonUp(points[0] - CSize(300, 0), 0);
    EXPECT_FLOAT_EQ(page.m_FreeOutline[0].x, 0.0f);
    EXPECT_FLOAT_EQ(page.m_FreeOutline[1].x, other.x);
    page.DestroyWindow();
}

TEST_F(FreeOutlinePage, WithoutABackgroundTheAutomaticOutlineKeepsTheOutlineAndTheRectangleComesBack) {
    CSketchMaskDlg page;
    Fill(page);
    Picture(400, 300); // one colour all over: no background encloses anything
    Fill(page);
    page.m_nDesignWidth = 800;
    page.m_nDesignHeight = 600;
    page.m_FreeOutline.RemoveAll();
    for (const CFPoint& p : {CFPoint(5, 5), CFPoint(995, 5), CFPoint(995, 995), CFPoint(5, 995)})
        page.m_FreeOutline.Add(p);
    ASSERT_TRUE(page.Create(CSketchMaskDlg::IDD, nullptr));
    // The second call starts with the mask already covering the whole picture. If it saved that
    // rectangle again, the user's own would be lost and the last check would get 400 x 300.
    page.AutoOutline();
    page.AutoOutline();
    EXPECT_EQ(page.m_nKind, 1);
    EXPECT_EQ(page.m_rcMask, CRect(0, 0, 400, 300));
    ASSERT_EQ(page.m_FreeOutline.GetSize(), 4);
    EXPECT_FLOAT_EQ(page.m_FreeOutline[2].x, 995.0f);
    CRect list;
    page.GetDlgItem(CSketchMaskDlg::kShapeList)->GetClientRect(&list);
    // A twelfth of the height is the middle of the first of six rows, the plain rectangle.
    page.ClickShapeList(CPoint(5, list.Height() / 12));
    EXPECT_EQ(page.m_nKind, 0);
    EXPECT_EQ(page.m_rcMask, CRect(10, 10, 200, 150)) << "the user's rectangle, after two automatic outlines";
    page.DestroyWindow();
}

} // namespace
