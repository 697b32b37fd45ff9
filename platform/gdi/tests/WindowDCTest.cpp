// Window contexts come from the window layer's provider; double buffering copies at the end.
#include "Canvas.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/MemDC.h"
#include "platform/gdi/qt/QtBridge.h"

#include <gtest/gtest.h>

namespace {

// A window surface as the window layer keeps one: an image, and the area being repainted.
class FakeWindows : public CWindowDCProvider {
public:
    QImage surface{10, 6, QImage::Format_RGB32};
    int released = 0;

    HDC GetDC(CWnd*, WindowDCKind kind, PAINTSTRUCT* ps) override {
        HDC dc = CreateImageDC(&surface);
        if (kind == WindowDCKind::Paint) {
            const QRegion invalid(QRect(0, 0, 5, 6));
            SetSystemClip(dc, &invalid);
            ps->rcPaint = RECT{0, 0, 5, 6};
        }
        return dc;
    }
    void ReleaseDC(CWnd*, HDC dc, WindowDCKind, const PAINTSTRUCT*) override {
        ++released;
        DeleteDC(dc);
    }
};

CWnd* const kWindow = reinterpret_cast<CWnd*>(0x1000);

TEST(WindowContexts, ComeFromTheProvider) {
    FakeWindows windows;
    windows.surface.fill(Qt::white);
    SetWindowDCProvider(&windows);
    {
        CPaintDC paint(kWindow);
        EXPECT_EQ(CRect(paint.m_ps.rcPaint), CRect(0, 0, 5, 6));
        paint.FillSolidRect(0, 0, 10, 6, RGB(0, 0, 255)); // only the invalid part is painted
        CRect box;
        paint.GetClipBox(box);
        EXPECT_EQ(box, CRect(0, 0, 5, 6));
    }
    EXPECT_EQ(windows.released, 1);
    EXPECT_EQ(windows.surface.pixel(4, 3) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(windows.surface.pixel(5, 3) & 0xFFFFFF, 0xFFFFFFu);
    {
        CClientDC client(kWindow);
        client.SetROP2(R2_NOT);
        client.MoveTo(0, 0);
        client.LineTo(10, 0);
    }
    EXPECT_EQ(windows.released, 2);
    EXPECT_EQ(windows.surface.pixel(7, 0) & 0xFFFFFF, 0x000000u);
    SetWindowDCProvider(nullptr);

    // Without a provider a window context draws nowhere but measures like the screen, so that
    // memory contexts made from it hold colour bitmaps.
    CClientDC screen(kWindow);
    EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_TRUE(screen.Rectangle(0, 0, 5, 5));
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, 4, 4);
    BITMAP info{};
    picture.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 32);
}

TEST(WindowContexts, PainterContextsDrawThroughThePainter) {
    // A widget's paint event hands over its painter: figures keep their places and edges.
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(CreatePainterDC(&painter, image.size())));
        CBrush red(RGB(255, 0, 0));
        CBrush* old = dc.SelectObject(&red);
        dc.Rectangle(2, 2, 10, 8);
        dc.SelectObject(old);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Ellipse(11, 1, 16, 6);
    }
    painter.end();
    const auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(2, 2), 0x000000u);  // outline
    EXPECT_EQ(at(9, 7), 0x000000u);  // the last pixel inside the right and bottom edges
    EXPECT_EQ(at(5, 5), 0xFF0000u);  // inside
    EXPECT_EQ(at(10, 5), 0xFFFFFFu); // right of the rectangle
    EXPECT_EQ(at(13, 3), 0x000000u); // the ellipse
    EXPECT_EQ(at(15, 5), 0xFFFFFFu); // without a pen it stops short of its right and bottom edges
}

TEST(WindowContexts, DoubleBufferingCopiesAtTheEnd) {
    Canvas target(10, 6);
    {
        CMemDC buffer(target.dc, CRect(2, 1, 8, 5));
        ASSERT_TRUE(buffer.IsMemDC());
        CDC& dc = buffer.GetDC();
        dc.FillSolidRect(2, 1, 6, 4, RGB(255, 0, 0));
        dc.FillSolidRect(3, 2, 2, 2, RGB(0, 0, 255));
        EXPECT_EQ(target.Pixel(3, 2), RGB(255, 255, 255)); // not yet
    }
    EXPECT_EQ(target.Rows(), (std::vector<std::string>{"..........", "..rrrrrr..", "..rbbrrr..", "..rbbrrr..",
                                                       "..rrrrrr..", ".........."}));
}

} // namespace
