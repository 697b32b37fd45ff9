// The thread spool button: the spool's outline centred at its fixed size in any button, and its
// drawing: the thread's colour in the body, grey with a white shadow when disabled.
#include "editor/ui/dialogs/CustButton.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(CustButtonRules, TheSpoolIsCentredAtItsSizeInAnyButton) {
    const struct {
        CRect item;
        CPoint origin;
    } cases[] = {
        {CRect(0, 0, 16, 17), CPoint(0, 0)},
        {CRect(0, 0, 40, 24), CPoint(12, 3)},
        {CRect(10, 20, 51, 60), CPoint(22, 31)}, // (10 + 51 - 16) / 2, (20 + 60 - 17) / 2
        {CRect(0, 0, 10, 10), CPoint(-3, -3)},   // smaller than the spool: centred, halves to zero
    };
    for (const auto& c : cases) {
        const auto outline = CustButtonRules::SpoolOutline(c.item);
        EXPECT_EQ(outline[0], c.origin) << c.item.Width() << "x" << c.item.Height();
        int minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
        for (const CPoint& p : outline) {
            minX = std::min(minX, int(p.x));
            maxX = std::max(maxX, int(p.x));
            minY = std::min(minY, int(p.y));
            maxY = std::max(maxY, int(p.y));
        }
        // 16 by 17 pixels: x0 to x0 + 15, y0 to y0 + 16.
        EXPECT_EQ(maxX - minX + 1, CustButtonRules::kSpoolWidth);
        EXPECT_EQ(maxY - minY + 1, CustButtonRules::kSpoolHeight);
        const CRect body = CustButtonRules::SpoolBody(c.item);
        EXPECT_EQ(body, CRect(c.origin.x + 3, c.origin.y + 3, c.origin.x + 13, c.origin.y + 13));
    }
    // The flanges are wider than the body.
    const auto outline = CustButtonRules::SpoolOutline(CRect(0, 0, 16, 17));
    EXPECT_EQ(outline[1], CPoint(15, 0));
    EXPECT_EQ(outline[3], CPoint(13, 3));
    EXPECT_EQ(outline[6], CPoint(15, 16));
}

// Draws the button into a bitmap and reads pixels back.
class SpoolPicture {
public:
    SpoolPicture(CCustButton& button, CRect item) : m_Item(item) {
        CDC* screen = CDC::FromHandle(nullptr);
        m_Dc.CreateCompatibleDC(screen);
        m_Bitmap.CreateCompatibleBitmap(screen, item.Width(), item.Height());
        m_Old = m_Dc.SelectObject(&m_Bitmap);
        m_Dc.FillSolidRect(&item, RGB(0, 255, 0));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_BUTTON;
        draw.hwndItem = button.GetSafeHwnd();
        draw.hDC = m_Dc.GetSafeHdc();
        draw.rcItem = item;
        button.DrawItem(&draw);
    }
    ~SpoolPicture() { m_Dc.SelectObject(m_Old); }
    COLORREF At(int x, int y) { return m_Dc.GetPixel(x, y); }

private:
    CRect m_Item;
    CDC m_Dc;
    CBitmap m_Bitmap;
    CBitmap* m_Old = nullptr;
};

TEST(CustButton, TheBodyShowsTheColourAndGreysWhenDisabled) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "spools", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    CCustButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 50, 34), &parent, 1578));
    button.m_Color = RGB(200, 40, 10);
    const CRect item(0, 0, 40, 24);
    const CRect body = CustButtonRules::SpoolBody(item);
    const auto outline = CustButtonRules::SpoolOutline(item);
    {
        SpoolPicture picture(button, item);
        EXPECT_EQ(picture.At(body.CenterPoint().x, body.CenterPoint().y), RGB(200, 40, 10));
        EXPECT_EQ(picture.At(outline[0].x, outline[0].y), RGB(0, 0, 0)) << "a black outline";
    }
    button.EnableWindow(FALSE);
    {
        SpoolPicture picture(button, item);
        const COLORREF grey = GetSysColor(COLOR_BTNSHADOW);
        EXPECT_EQ(picture.At(body.CenterPoint().x, body.CenterPoint().y), grey);
        // The white shadow shows one pixel right of the right flange's corner and below the bottom.
        EXPECT_EQ(picture.At(outline[1].x + 1, outline[1].y + 1), RGB(255, 255, 255));
        EXPECT_EQ(picture.At(outline[7].x + 1, outline[7].y + 1), RGB(255, 255, 255));
    }
    parent.DestroyWindow();
}

} // namespace
