// Window contexts come from the window layer's provider; double buffering copies at the end.
#include "Canvas.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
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

// A window layer that tells each context its window, as the real one does.
class SharingWindows : public FakeWindows {
public:
    HDC GetDC(CWnd* window, WindowDCKind kind, PAINTSTRUCT* ps) override {
        HDC dc = FakeWindows::GetDC(window, kind, ps);
        SetContextWindow(dc, window);
        return dc;
    }
};

TEST(WindowContexts, AWholePictureCopiedShowsTheSamePixelsWhicheverDrawsAfterwards) {
    // The window may show the picture's pixels themselves: neither may then see what the other
    // draws, whether it draws over a part or over all.
    SharingWindows windows;
    windows.surface.fill(Qt::white);
    SetWindowDCProvider(&windows);
    CDC memory;
    CBitmap picture;
    {
        CClientDC client(kWindow);
        ASSERT_TRUE(memory.CreateCompatibleDC(&client));
        ASSERT_TRUE(picture.CreateCompatibleBitmap(&client, 10, 6));
    }
    CBitmap* old = memory.SelectObject(&picture);
    memory.FillSolidRect(0, 0, 10, 6, RGB(255, 0, 0));
    memory.FillSolidRect(1, 1, 2, 2, RGB(0, 0, 255));
    const auto copy = [&] {
        CClientDC client(kWindow);
        client.BitBlt(0, 0, 10, 6, &memory, 0, 0, SRCCOPY);
    };
    const auto shown = [&](int x, int y) { return windows.surface.pixel(x, y) & 0xFFFFFF; };
    copy();
    EXPECT_EQ(shown(1, 1), 0x0000FFu);
    EXPECT_EQ(shown(5, 3), 0xFF0000u);

    // The picture drawn over a part, over all with a brush, with a filled rectangle.
    memory.FillSolidRect(4, 2, 3, 3, RGB(0, 255, 0));
    EXPECT_EQ(shown(5, 3), 0xFF0000u);
    EXPECT_EQ(memory.GetPixel(5, 3), RGB(0, 255, 0));
    EXPECT_EQ(memory.GetPixel(1, 1), RGB(0, 0, 255));
    copy();
    EXPECT_EQ(shown(5, 3), 0x00FF00u);
    CBrush black(RGB(0, 0, 0));
    const CRect all(0, 0, 10, 6);
    memory.FillRect(&all, &black);
    EXPECT_EQ(shown(5, 3), 0x00FF00u);
    EXPECT_EQ(shown(1, 1), 0x0000FFu);
    EXPECT_EQ(memory.GetPixel(1, 1), RGB(0, 0, 0));
    copy();
    EXPECT_EQ(shown(1, 1), 0x000000u);
    CBrush yellow(RGB(255, 255, 0));
    CBrush* oldBrush = memory.SelectObject(&yellow);
    memory.Rectangle(-1, -1, 11, 7);
    memory.SelectObject(oldBrush);
    EXPECT_EQ(shown(5, 3), 0x000000u);
    EXPECT_EQ(memory.GetPixel(5, 3), RGB(255, 255, 0));

    // A dashed outline leaves what lay under its gaps.
    copy();
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* oldPen = memory.SelectObject(&dotted);
    memory.SetBkMode(TRANSPARENT);
    CBrush white(RGB(255, 255, 255));
    oldBrush = memory.SelectObject(&white);
    memory.Rectangle(0, 0, 10, 6);
    memory.SelectObject(oldBrush);
    memory.SelectObject(oldPen);
    int kept = 0, dots = 0;
    for (int x = 0; x < 10; ++x) {
        kept += memory.GetPixel(x, 0) == RGB(255, 255, 0);
        dots += memory.GetPixel(x, 0) == RGB(0, 0, 0);
    }
    EXPECT_GT(kept, 0);
    EXPECT_EQ(kept + dots, 10);
    EXPECT_EQ(memory.GetPixel(5, 3), RGB(255, 255, 255));
    EXPECT_EQ(shown(5, 3), 0xFFFF00u);
    memory.SelectObject(&yellow);
    memory.Rectangle(-1, -1, 11, 7);
    memory.SelectStockObject(WHITE_BRUSH);

    // The window drawn over after a copy keeps the picture as it was.
    copy();
    {
        CClientDC client(kWindow);
        client.FillSolidRect(0, 0, 3, 3, RGB(255, 0, 255));
    }
    EXPECT_EQ(shown(1, 1), 0xFF00FFu);
    EXPECT_EQ(shown(5, 3), 0xFFFF00u);
    EXPECT_EQ(memory.GetPixel(1, 1), RGB(255, 255, 0));

    // A picture about to be drawn anew over all of itself leaves the window its pixels; with a
    // clip set it keeps its own beyond the clip.
    copy();
    WillDrawEveryPixel(&memory);
    memory.FillSolidRect(0, 0, 10, 6, RGB(0, 255, 255));
    EXPECT_EQ(shown(5, 3), 0xFFFF00u);
    EXPECT_EQ(memory.GetPixel(5, 3), RGB(0, 255, 255));
    copy();
    CRgn left;
    left.CreateRectRgn(0, 0, 5, 6);
    memory.SelectClipRgn(&left);
    WillDrawEveryPixel(&memory);
    memory.FillSolidRect(0, 0, 10, 6, RGB(255, 255, 0));
    memory.SelectClipRgn(nullptr);
    EXPECT_EQ(memory.GetPixel(7, 3), RGB(0, 255, 255));
    EXPECT_EQ(memory.GetPixel(2, 3), RGB(255, 255, 0));
    EXPECT_EQ(shown(2, 3), 0x00FFFFu);

    // Only a part of the picture copied is copied.
    memory.FillSolidRect(0, 0, 10, 6, RGB(0, 0, 255));
    {
        CClientDC client(kWindow);
        client.BitBlt(0, 0, 5, 6, &memory, 0, 0, SRCCOPY);
    }
    EXPECT_EQ(shown(1, 1), 0x0000FFu);
    EXPECT_EQ(shown(7, 3), 0x00FFFFu);
    memory.SelectObject(old);
    SetWindowDCProvider(nullptr);
}

} // namespace
