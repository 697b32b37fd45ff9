// The list of named pictures: items whose data words are the names, pictures from the editor's
// resource library copied centred at the list's picture size, and the selection frame.
#include "shared/controls/BmpComboBox.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class BmpComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("deskres.dll");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
        ASSERT_TRUE(m_canvas.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_pixels.CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
        m_old = m_canvas.SelectObject(&m_pixels);
        Clear();
    }
    // A grey background shows what was drawn and what was left alone.
    void Clear() {
        CBrush grey(RGB(128, 128, 128));
        const CRect all(0, 0, kWidth, kHeight);
        m_canvas.FillRect(&all, &grey);
    }
    void TearDown() override {
        m_canvas.SelectObject(m_old);
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }

    // The item of rect (10, 10) - (90, 30) drawn with the action and state.
    void Draw(CBmpComboBox& box, const char* name, UINT action, UINT state, UINT id = 0) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = id;
        item.itemAction = action;
        item.itemState = state;
        item.hDC = m_canvas.GetSafeHdc();
        item.rcItem = RECT{10, 10, 90, 30};
        item.itemData = reinterpret_cast<ULONG_PTR>(name);
        box.DrawItem(&item);
    }
    COLORREF At(int x, int y) const { return m_canvas.GetPixel(x, y); }

    static constexpr int kWidth = 100, kHeight = 40;
    HINSTANCE m_library = nullptr;
    CDC m_canvas;
    CBitmap m_pixels;
    CBitmap* m_old = nullptr;
};

TEST_F(BmpComboBoxTest, ItemsHoldTheNamesOfTheirPictures) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CBmpComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(5, 5, 150, 150), &host,
                           40));
    static const char* const names[] = {"ATHA_LEFT_BMP", "ATHA_CENTER_BMP"};
    EXPECT_EQ(box.AddBitmapItem(names[0]), 0);
    EXPECT_EQ(box.AddBitmapItem(names[1]), 1);
    EXPECT_EQ(box.GetCount(), 2);
    // The very pointers, not copies of the texts.
    EXPECT_EQ(box.GetItemDataPtr(1), static_cast<const void*>(names[1]));
    MEASUREITEMSTRUCT measure{};
    box.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 20u);
    EXPECT_EQ(box.GetBitmapWidth(), 64);
    EXPECT_EQ(box.GetBitmapHeight(), 15);
    host.DestroyWindow();
}

TEST_F(BmpComboBoxTest, ThePictureIsCopiedCentredAtTheListsSize) {
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap("ATHA_LEFT_BMP"));
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(nullptr));
    CBitmap* old = source.SelectObject(&picture);

    CBmpComboBox box;
    box.SetBitmapSize(20, 10);
    Draw(box, "ATHA_LEFT_BMP", ODA_DRAWENTIRE, 0);
    // Centred in the item of 80 x 20: from (10 + 30, 10 + 5), 20 x 10 of the picture's top left.
    for (const CPoint& p : {CPoint(0, 0), CPoint(19, 9), CPoint(7, 3)})
        EXPECT_EQ(At(40 + p.x, 15 + p.y), source.GetPixel(p)) << p.x << "," << p.y;
    EXPECT_EQ(At(39, 15), RGB(128, 128, 128));
    EXPECT_EQ(At(60, 15), RGB(128, 128, 128));
    EXPECT_EQ(At(40, 25), RGB(128, 128, 128));
    // Not selected: no frame.
    EXPECT_EQ(At(10, 10), RGB(128, 128, 128));
    source.SelectObject(old);
}

TEST_F(BmpComboBoxTest, SelectionFrameByActionAndState) {
    const COLORREF grey = RGB(128, 128, 128), red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    struct Case {
        const char* name;
        UINT action, state;
        COLORREF frame;   // at the item's corner
        bool pictureDrawn;
    };
    const Case cases[] = {
        {"ATHA_LEFT_BMP", ODA_DRAWENTIRE, ODS_SELECTED, red, true},
        {"ATHA_LEFT_BMP", ODA_SELECT, ODS_SELECTED, red, false},
        {"ATHA_LEFT_BMP", ODA_SELECT, 0, white, false},
        {"ATHA_LEFT_BMP", ODA_FOCUS, ODS_SELECTED, grey, false},
        // A name that is empty, or of no picture, draws nothing at all.
        {"", ODA_DRAWENTIRE, ODS_SELECTED, grey, false},
        {"NO_SUCH_BMP", ODA_DRAWENTIRE, ODS_SELECTED, grey, false},
    };
    for (const Case& c : cases) {
        Clear();
        CBmpComboBox box;
        Draw(box, c.name, c.action, c.state);
        EXPECT_EQ(At(10, 10), c.frame) << c.name << " " << c.action << " " << c.state;
        EXPECT_EQ(At(89, 29), c.frame);
        EXPECT_EQ(At(50, 20) != grey, c.pictureDrawn) << c.name << " " << c.action;
    }
}

TEST_F(BmpComboBoxTest, TheEmptyFieldOfNoItemDrawsOnlyTheFrame) {
    CBmpComboBox box;
    Draw(box, "ATHA_LEFT_BMP", ODA_DRAWENTIRE, ODS_SELECTED, UINT(-1));
    EXPECT_EQ(At(50, 20), RGB(128, 128, 128));
    EXPECT_EQ(At(10, 10), RGB(255, 0, 0));
}

} // namespace
