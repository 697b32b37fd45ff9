// CMFCToolBarImages: strips cut from bitmaps of the resource library, one picture as large as its
// bitmap, icons of pictures, and pictures drawn with their transparency where a rectangle says.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/ToolBarImages.h"

namespace {

// The ribbon tests' pictures: 200 is eight 16 x 16 squares (the first red), framed by 2
// transparent pixels; 202 six 32 x 32 ones.
class ToolBarImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = AfxGetResourceHandle();
        m_module = LoadLibrary("ribbontestres");
        ASSERT_NE(m_module, nullptr);
        AfxSetResourceHandle(m_module);
    }
    void TearDown() override {
        AfxSetResourceHandle(m_previous);
        FreeLibrary(m_module);
    }

    // A white picture to draw on, read back after.
    struct Canvas {
        Canvas() {
            dc.CreateCompatibleDC(nullptr);
            bitmap.CreateBitmap(64, 48, 1, 32, nullptr);
            old = dc.SelectObject(&bitmap);
            dc.FillSolidRect(0, 0, 64, 48, RGB(255, 255, 255));
        }
        ~Canvas() { dc.SelectObject(old); }
        COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
        CDC dc;
        CBitmap bitmap;
        CBitmap* old = nullptr;
    };

    HINSTANCE m_previous = nullptr;
    HINSTANCE m_module = nullptr;
};

constexpr COLORREF kRed = RGB(200, 40, 40);
constexpr COLORREF kGreen = RGB(40, 160, 40);
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

TEST_F(ToolBarImagesTest, AStripIsCutIntoPicturesOfTheImageSize) {
    CMFCToolBarImages images;
    images.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(images.Load(200));
    EXPECT_EQ(images.GetCount(), 8);
    EXPECT_EQ(images.GetResourceID(), 200u);
    HICON icon = images.ExtractIcon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(images.ExtractIcon(8), nullptr);
    DestroyIcon(icon);
    // Appending a second strip continues the numbering.
    ASSERT_TRUE(images.Load(200, nullptr, TRUE));
    EXPECT_EQ(images.GetCount(), 16);
    // A bitmap that is not there leaves nothing.
    EXPECT_FALSE(images.Load(299));
    EXPECT_EQ(images.GetCount(), 0);

    // One picture as large as its bitmap.
    CMFCToolBarImages single;
    ASSERT_TRUE(single.Load(202));
    single.SetSingleImage();
    EXPECT_EQ(single.GetImageSize(), CSize(192, 32));
    EXPECT_EQ(single.GetCount(), 1);
}

TEST_F(ToolBarImagesTest, PicturesAreDrawnWithTheirTransparencyWhereTheRectangleSays) {
    CMFCToolBarImages images;
    images.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(images.Load(200));
    Canvas canvas;
    ASSERT_TRUE(images.Draw(&canvas.dc, 4, 4, 1));

    EXPECT_EQ(canvas.At(4 + 8, 4 + 8), kGreen);
    EXPECT_EQ(canvas.At(4 + 1, 4 + 1), kWhite); // the transparent frame
    EXPECT_FALSE(images.Draw(&canvas.dc, 0, 0, 8));

    // Centred in a rectangle, and at its bottom right.
    Canvas aligned;
    images.DrawEx(&aligned.dc, CRect(0, 0, 64, 48), 0, CMFCToolBarImages::ImageAlignHorzCenter,
                  CMFCToolBarImages::ImageAlignVertCenter);
    EXPECT_EQ(aligned.At(32, 24), kRed);
    EXPECT_EQ(aligned.At(8, 8), kWhite);
    images.DrawEx(&aligned.dc, CRect(0, 0, 64, 48), 1, CMFCToolBarImages::ImageAlignHorzRight,
                  CMFCToolBarImages::ImageAlignVertBottom);
    EXPECT_EQ(aligned.At(64 - 8, 48 - 8), kGreen);
    // Half opacity mixes with what is there.
    Canvas half;
    images.DrawEx(&half.dc, CRect(0, 0, 16, 16), 0, CMFCToolBarImages::ImageAlignHorzLeft,
                  CMFCToolBarImages::ImageAlignVertTop, CRect(0, 0, 0, 0), 128);
    const COLORREF mixed = half.At(8, 8);
    EXPECT_GT(GetGValue(mixed), 100);
    EXPECT_LT(GetGValue(mixed), 200);

    // A disabled picture is grey; the shadow variant is the button shadow's colour.
    Canvas greyed;
    images.Draw(&greyed.dc, 0, 0, 1, FALSE, TRUE);
    const COLORREF grey = greyed.At(8, 8);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    EXPECT_TRUE(images.UpdateInternalImage(AFX_IMAGE_LIGHT));
    EXPECT_TRUE(images.UpdateInternalImage(AFX_IMAGE_SHADOW));
    EXPECT_FALSE(images.UpdateInternalImage(7));
}
