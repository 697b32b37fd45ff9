// The net fill list: its own three pictures from the resource library, the second selected after
// loading, each copied unchanged at its item's left edge one pixel down, and the base's frames.
#include "editor/ui/attributes/ribbon/NetFillComboBox.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NetFillComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("deskres.dll");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
        ASSERT_TRUE(m_canvas.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_pixels.CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
        m_old = m_canvas.SelectObject(&m_pixels);
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                 CRect(5, 5, 150, 150), &m_host, 40));
        // The wizard adds three empty items before it loads the pictures.
        for (int i = 0; i < 3; ++i)
            m_box.AddString("");
        m_box.LoadPatterns();
        Clear();
    }
    void TearDown() override {
        m_host.DestroyWindow();
        m_canvas.SelectObject(m_old);
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }
    void Clear() {
        CBrush grey(RGB(128, 128, 128));
        const CRect all(0, 0, kWidth, kHeight);
        m_canvas.FillRect(&all, &grey);
    }
    // Item id drawn into the rectangle of the given top.
    void Draw(UINT id, int top, UINT action, UINT state) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = id;
        item.itemAction = action;
        item.itemState = state;
        item.hDC = m_canvas.GetSafeHdc();
        item.rcItem = RECT{10, top, 90, top + 20};
        m_box.DrawItem(&item);
    }
    COLORREF At(int x, int y) const { return m_canvas.GetPixel(x, y); }

    static constexpr int kWidth = 100, kHeight = 80;
    HINSTANCE m_library = nullptr;
    CDC m_canvas;
    CBitmap m_pixels;
    CBitmap* m_old = nullptr;
    CWnd m_host;
    CNetFillComboBox m_box;
};

TEST_F(NetFillComboBoxTest, LoadingTakesThreePicturesAndSelectsTheSecond) {
    EXPECT_EQ(m_box.m_nPatternCount, 3);
    EXPECT_EQ(m_box.GetCurSel(), 1);
    BITMAP info{};
    ASSERT_TRUE(m_box.m_pPatterns[0].GetBitmap(&info));
    EXPECT_EQ(m_box.m_nPatternWidth, info.bmWidth);
    EXPECT_EQ(m_box.m_nPatternHeight, info.bmHeight);
    // The picture fits the base's item of 20 pixels below its one-pixel gap.
    EXPECT_LE(m_box.m_nPatternHeight, CBmpComboBox::kItemHeight - 1);
    // Three different nets.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(m_box.m_pPatterns[size_t(i)].GetSafeHandle(), nullptr) << i;
}

TEST_F(NetFillComboBoxTest, EachItemShowsItsOwnPictureUnchanged) {
    for (UINT id = 0; id < 3; ++id) {
        Clear();
        Draw(id, 10, ODA_DRAWENTIRE, 0);
        CDC source;
        ASSERT_TRUE(source.CreateCompatibleDC(nullptr));
        CBitmap* old = source.SelectObject(&m_box.m_pPatterns[id]);
        int differing = 0;
        for (int y = 0; y < m_box.m_nPatternHeight; ++y)
            for (int x = 0; x < std::min(m_box.m_nPatternWidth, 80); ++x)
                differing += At(10 + x, 11 + y) != source.GetPixel(x, y);
        EXPECT_EQ(differing, 0) << "item " << id;
        source.SelectObject(old);
        // The row above the picture is left alone (no frame: the item is not selected).
        EXPECT_EQ(At(20, 10), RGB(128, 128, 128)) << id;
    }
    // The pictures differ from each other.
    Clear();
    Draw(0, 0, ODA_DRAWENTIRE, 0);
    Draw(2, 40, ODA_DRAWENTIRE, 0);
    int differing = 0;
    for (int y = 0; y < m_box.m_nPatternHeight; ++y)
        for (int x = 0; x < 60; ++x)
            differing += At(10 + x, 1 + y) != At(10 + x, 41 + y);
    EXPECT_GT(differing, 0);
}

TEST_F(NetFillComboBoxTest, MovingTheSelectionFramesTheNewItemRedAndTheOldWhite) {
    Draw(0, 0, ODA_DRAWENTIRE, ODS_SELECTED);
    Draw(2, 40, ODA_DRAWENTIRE, 0);
    const COLORREF left0 = At(30, 5), left2 = At(30, 45);
    EXPECT_EQ(At(10, 0), RGB(255, 0, 0));
    Draw(0, 0, ODA_SELECT, 0);
    Draw(2, 40, ODA_SELECT, ODS_SELECTED);
    EXPECT_EQ(At(10, 0), RGB(255, 255, 255));
    EXPECT_EQ(At(89, 19), RGB(255, 255, 255));
    EXPECT_EQ(At(10, 40), RGB(255, 0, 0));
    EXPECT_EQ(At(89, 59), RGB(255, 0, 0));
    EXPECT_EQ(At(30, 5), left0) << "the pictures stay";
    EXPECT_EQ(At(30, 45), left2);
}

TEST_F(NetFillComboBoxTest, AnItemOutsideThePatternsDrawsOnlyTheFrame) {
    for (UINT id : {UINT(-1), UINT(3)}) {
        Clear();
        Draw(id, 10, ODA_DRAWENTIRE, ODS_SELECTED);
        EXPECT_EQ(At(40, 20), RGB(128, 128, 128)) << id;
        EXPECT_EQ(At(10, 10), RGB(255, 0, 0)) << id;
    }
    // Before loading there is nothing to draw.
    CNetFillComboBox empty;
    DRAWITEMSTRUCT item{};
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.hDC = m_canvas.GetSafeHdc();
    item.rcItem = RECT{10, 10, 90, 30};
    Clear();
    empty.DrawItem(&item);
    EXPECT_EQ(At(40, 20), RGB(128, 128, 128));
}

} // namespace
