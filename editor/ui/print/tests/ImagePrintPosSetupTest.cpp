// The image print position dialog: the canvas arithmetic, the offsets' pixel round trip, dragging
// within half the canvas, and the canvas drawing (paper, image, design box, face band, red frame).
#include "editor/ui/print/ImagePrintLayout.h"
#include "editor/ui/print/ImagePrintPosSetup.h"
#include "shared/image/PaintWholeDIB.h"
#include "editor/ui/print/tests/PrintUiTestSupport.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using printuitest::MakeSolidDib;
using printuitest::WhenDialogShows;

TEST(ImageLayoutTest, LengthsAndCentring) {
    struct Case {
        int side, length, pixels;
    };
    // 148.5 and 1.5 round away from zero.
    const Case cases[] = {{220, 2100, 105}, {220, 2970, 149}, {220, 100, 5}, {220, 30, 2}, {220, -30, -2}, {0, 500, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ImageLayoutPixels(c.side, c.length), c.pixels) << c.side << " " << c.length;
    const CRect canvas(0, 0, 300, 220);
    EXPECT_EQ(ImageLayoutSquare(canvas), CRect(40, 0, 260, 220));
    EXPECT_EQ(ImageLayoutCentred(canvas, 105, 149), CRect(98, 36, 202, 184));
}

// The dialog with its canvas given a client area of 300 x 220 pixels before it measures it.
class CSizedPosSetup : public CImagePrintPosSetup {
public:
    BOOL OnInitDialog() override {
        if (CWnd* canvas = GetDlgItem(IDC_CANVAS)) {
            CRect window, client;
            canvas->GetWindowRect(&window);
            canvas->GetClientRect(&client);
            canvas->SetWindowPos(nullptr, 0, 0, 300 + window.Width() - client.Width(),
                                 220 + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
        }
        return CImagePrintPosSetup::OnInitDialog();
    }
};

TEST(ImagePrintPosSetupTest, OffsetsPassThroughCanvasPixels) {
    struct Case {
        int offset, pixels, after;
    };
    // One pixel is 20 design units on a 220-pixel square.
    const Case cases[] = {{100, 5, 100}, {30, 2, 40}, {-30, -2, -40}, {0, 0, 0}};
    HGLOBAL dib = MakeSolidDib(4, 4, RGB(0, 0, 255));
    for (const Case& c : cases) {
        CSizedPosSetup dialog;
        dialog.m_hImageDIB = dib;
        dialog.m_rcImage = CRect(0, 0, 1000, 800);
        dialog.m_nOffsetX = c.offset;
        dialog.m_nOffsetY = -c.offset;
        int shownX = 99999, shownY = 99999;
        CRect paper;
        WhenDialogShows shown(dialog, [&] {
            shownX = dialog.m_nOffsetX;
            shownY = dialog.m_nOffsetY;
            paper = dialog.m_rcPaperPx;
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownX, c.pixels) << c.offset;
        EXPECT_EQ(shownY, -c.pixels) << c.offset;
        EXPECT_EQ(paper, CRect(98, 36, 202, 184));
        EXPECT_EQ(dialog.m_nOffsetX, c.after) << c.offset;
        EXPECT_EQ(dialog.m_nOffsetY, -c.after) << c.offset;
    }
    GlobalFree(dib);
}

TEST(ImagePrintPosSetupTest, DragStopsShortOfHalfTheCanvas) {
    HGLOBAL dib = MakeSolidDib(4, 4, RGB(0, 0, 255));
    CSizedPosSetup dialog;
    dialog.m_hImageDIB = dib;
    dialog.m_rcImage = CRect(0, 0, 1000, 800);
    int dragged = 0;
    WhenDialogShows shown(dialog, [&] {
        const CPoint down(5, 5);
        UiTest::Press(&dialog, down);
        UiTest::Move(&dialog, CPoint(5 + 149, 5), MK_LBUTTON);
        // 150 pixels from the paper centre is refused; the frame stays where it was taken.
        UiTest::Move(&dialog, CPoint(5 + 150, 5), MK_LBUTTON);
        UiTest::Release(&dialog, CPoint(5 + 160, 5));
        dragged = dialog.m_nOffsetX;
        // A second drag adds to the first, and goes back left.
        UiTest::Press(&dialog, down);
        UiTest::Move(&dialog, CPoint(5 - 100, 5 + 30), MK_LBUTTON);
        UiTest::Release(&dialog, CPoint(5 - 100, 5 + 30));
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dragged, 149);
    EXPECT_EQ(dialog.m_nOffsetX, 49 * 20);
    EXPECT_EQ(dialog.m_nOffsetY, 30 * 20);
    GlobalFree(dib);
}

class ImageLayoutDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateBitmap(300, 220, 1, 32, nullptr));
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 300, 220, RGB(0, 255, 0));
        dib = MakeSolidDib(4, 4, RGB(0, 0, 255));
    }
    void TearDown() override { GlobalFree(dib); }
    CDC dc;
    CBitmap bitmap;
    HGLOBAL dib = nullptr;
    const CRect canvas{0, 0, 300, 220};
    const CRect square{40, 0, 260, 220};
    const CRect paper{98, 36, 202, 184};
};

TEST_F(ImageLayoutDrawTest, PaperImageBandAndFrame) {
    // The image is 60 x 40 pixels, moved 40 right and 10 down: its right part lies beyond the
    // paper and is hidden by the band.
    const CRect imagePx = ImageLayoutCentred(canvas, 60, 40);
    DrawImagePrintLayout(&dc, nullptr, canvas, square, paper, imagePx, CRect(0, 0, 1200, 800), CRect(), 40, 10, dib,
                         TRUE, FALSE);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    struct Probe {
        const char* what;
        CPoint at;
        COLORREF colour;
    };
    const CRect moved(imagePx.left + 40, imagePx.top + 10, imagePx.right + 40, imagePx.bottom + 10);
    const Probe probes[] = {
        {"band left", {20, 110}, face},
        {"band top", {150, 10}, face},
        {"paper border", {paper.left, 60}, RGB(0, 0, 0)},
        {"paper", {110, 60}, RGB(255, 255, 255)},
        {"image", {moved.left + 5, moved.top + 5}, RGB(0, 0, 255)},
        {"image beyond the paper", {moved.right - 8, moved.top + 5}, face},
        {"red frame beyond the paper", {moved.right - 1, moved.top + 5}, RGB(255, 0, 0)},
        {"red frame on the paper", {moved.left, moved.top + 20}, RGB(255, 0, 0)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(dc.GetPixel(p.at), p.colour) << p.what;
}

TEST_F(ImageLayoutDrawTest, DesignBoxMovesWithTheImageAndJoinsTheFrame) {
    const CRect imagePx = ImageLayoutCentred(canvas, 40, 40);
    // The image's centre is the design point (1000, 1000); the box lies 400 to 600 units right of
    // it, 20 to 30 pixels on the 220-pixel square.
    const CRect image(800, 800, 1200, 1200);
    const CRect design(1400, 900, 1600, 1100);
    DrawImagePrintLayout(&dc, nullptr, canvas, square, paper, imagePx, image, design, 10, 0, dib, TRUE, TRUE);
    // Box: x 150 + 20 + 10 = 180 to 190 (the offset of 10 pixels is 200 units), y 105 to 115.
    EXPECT_EQ(dc.GetPixel(180, 110), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(185, 110), RGB(255, 255, 255));
    // The red frame surrounds the image and the box: its right edge is the box's.
    EXPECT_EQ(dc.GetPixel(150, imagePx.top), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(185, imagePx.top), RGB(255, 0, 0));
}

TEST(PaintWholeDIBTest, StretchesTheWholePictureAndRefusesBadBlocks) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(20, 20, 1, 32, nullptr));
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    HGLOBAL dib = MakeSolidDib(2, 3, RGB(255, 0, 0));
    PaintWholeDIB(&dc, dib, CRect(2, 2, 12, 17));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(11, 16), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(12, 17), RGB(255, 255, 255));
    GlobalFree(dib);
    // A null handle and a block shorter than its header draw nothing.
    PaintWholeDIB(&dc, nullptr, CRect(0, 0, 20, 20));
    HGLOBAL stub = GlobalAlloc(GHND, 6);
    PaintWholeDIB(&dc, stub, CRect(0, 0, 20, 20));
    GlobalFree(stub);
    EXPECT_EQ(dc.GetPixel(15, 2), RGB(255, 255, 255));
}

} // namespace
