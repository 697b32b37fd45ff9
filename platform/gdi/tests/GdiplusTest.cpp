// The GDI+ subset on a device context: gradient pens, page units, the context's mapping.
#include "Canvas.h"

#include "platform/gdi/gdiplus/Gdiplus.h"

#include <gtest/gtest.h>

namespace {

using namespace Gdiplus;

int Brightness(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

TEST(Gdiplus, BellShapedGradientPen) {
    Canvas canvas(220, 20);
    Graphics graphics(canvas.dc);
    const Color dark(20, 20, 60), light(240, 240, 255);
    LinearGradientBrush brush(Point(10, 10), Point(210, 10), dark, light);
    ASSERT_EQ(brush.SetBlendBellShape(0.45f, 1.0f), Ok);
    Pen pen(Color(255, 0, 0), 6.0f);
    ASSERT_EQ(pen.SetBrush(&brush), Ok);
    ASSERT_EQ(graphics.DrawLine(&pen, 10, 10, 210, 10), Ok);
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
    // Dark at both ends, lightest at 45 % of the way, rising and falling in between.
    const int focus = 10 + 90;
    EXPECT_LT(Brightness(canvas.Pixel(12, 10)), 200);
    EXPECT_LT(Brightness(canvas.Pixel(208, 10)), 200);
    EXPECT_GT(Brightness(canvas.Pixel(focus, 10)), 700);
    for (int x = 20; x < focus - 5; x += 10)
        EXPECT_LE(Brightness(canvas.Pixel(x, 10)), Brightness(canvas.Pixel(x + 10, 10)) + 3) << x;
    for (int x = focus + 5; x < 200; x += 10)
        EXPECT_GE(Brightness(canvas.Pixel(x, 10)) + 3, Brightness(canvas.Pixel(x + 10, 10))) << x;
    // The line is 6 units thick and no more.
    EXPECT_EQ(canvas.Pixel(focus, 2), RGB(255, 255, 255));
    EXPECT_NE(canvas.Pixel(focus, 12), RGB(255, 255, 255));

    EXPECT_EQ(brush.SetBlendBellShape(1.5f, 1.0f), InvalidParameter);
    EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(brush.GetLastStatus(), Ok);
}

TEST(Gdiplus, DrawsInTheContextsLogicalUnits) {
    for (bool printerPage : {false, true}) {
        Canvas canvas(100, 40);
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        canvas.dc.SetWindowExt(200, 200);
        canvas.dc.SetViewportExt(100, 100);
        Graphics graphics(canvas.dc);
        if (printerPage) {
            // A document unit scaled by 300 over the resolution is one device pixel.
            graphics.SetPageUnit(UnitDocument);
            graphics.SetPageScale(300.0f / float(canvas.dc.GetDeviceCaps(LOGPIXELSX)));
        }
        Pen pen(Color(0, 0, 0), 0.0f);
        graphics.DrawLine(&pen, 20, 20, 180, 20);
        SolidBrush blue(Color(0, 0, 255));
        graphics.FillEllipse(&blue, 100, 40, 40, 30);
        EXPECT_EQ(canvas.Pixel(50, 10), RGB(0, 0, 0)) << printerPage;
        EXPECT_EQ(canvas.Pixel(50, 12), RGB(255, 255, 255)) << printerPage;
        EXPECT_EQ(canvas.Pixel(95, 10), RGB(255, 255, 255)) << printerPage;
        EXPECT_EQ(canvas.Pixel(60, 27), RGB(0, 0, 255)) << printerPage;
        EXPECT_EQ(canvas.Pixel(60, 37), RGB(255, 255, 255)) << printerPage;
    }
}

TEST(Gdiplus, PathsPolygonsAndDashes) {
    Canvas canvas(60, 30);
    Graphics graphics(canvas.dc);
    graphics.SetSmoothingMode(SmoothingModeHighQuality);
    const Point triangle[] = {{5, 25}, {25, 2}, {45, 25}};
    SolidBrush green(Color(0, 255, 0));
    EXPECT_EQ(graphics.FillPolygon(&green, triangle, 3), Ok);
    EXPECT_EQ(canvas.Pixel(25, 18), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(6, 4), RGB(255, 255, 255));

    Canvas dashed(60, 10);
    Graphics dashes(dashed.dc);
    Pen dots(Color(0, 0, 0), 2.0f);
    dots.SetDashStyle(DashStyleDot);
    GraphicsPath path;
    path.AddLine(2, 5, 30, 5);
    path.AddLine(40, 5, 58, 5); // joined to the previous line
    EXPECT_EQ(path.GetPointCount(), 4);
    EXPECT_EQ(dashes.DrawPath(&dots, &path), Ok);
    // Dots of a 2-pixel pen are 2 pixels inked and 2 clear, one period of 4 along the whole path,
    // across the join of its two lines as well.
    const auto inked = [&](int x) { return dashed.Pixel(x, 5) != RGB(255, 255, 255); };
    for (int x = 3; x + 4 < 57; ++x) {
        EXPECT_EQ(inked(x), inked(x + 4)) << x;
        EXPECT_NE(inked(x), inked(x + 2)) << x;
    }

    Graphics none(nullptr);
    EXPECT_EQ(none.DrawLine(&dots, 0, 0, 1, 1), InvalidParameter);
    EXPECT_EQ(graphics.DrawLine(nullptr, 0, 0, 1, 1), InvalidParameter);
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_NE(token, 0u);
    GdiplusShutdown(token);
}

} // namespace
