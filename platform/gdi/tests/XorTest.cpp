// Exclusive-or feedback: every figure drawn twice in XOR or NOT-XOR mode leaves the picture as
// it was, and a figure drawn once touches each of its pixels once.
#include "Canvas.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Draws figures through callbacks on small canvases and compares the pixels before and after. The
// table of figures feeds two tests: one draws each figure twice in modes that undo themselves, the
// other draws the outlines that do not cross themselves once in R2_NOT and compares them with a
// plain black outline. The remaining tests check the sixteen mix modes against bitwise formulas,
// and focus and drag rectangles against snapshots. A callback may be run repeatedly on one
// context, so it sets its own starting point and puts back any pen or brush it selects.
struct Figure {
    const char* name;
    std::function<void(CDC&)> draw;
};

const POINT kStar[] = {{3, 20}, {12, 1}, {21, 20}, {1, 8}, {23, 8}};
const POINT kCurve[] = {{2, 2}, {30, 0}, {-5, 25}, {22, 21}};
// The last point repeats the first, so the outline comes back to its own starting pixel.
const POINT kZigzag[] = {{2, 2}, {20, 5}, {4, 9}, {22, 14}, {2, 2}};

// The order matters: OutlinesTouchEachPixelOnce picks entries 2 and 4 to 9 by index, so an entry
// inserted before those changes what it tests.
const Figure kFigures[] = {
    {"line",
     [](CDC& dc) {
         dc.MoveTo(1, 3);
         dc.LineTo(22, 17);
     }},
    {"polyline", [](CDC& dc) { dc.Polyline(kZigzag, 5); }},
    {"rectangle", [](CDC& dc) { dc.Rectangle(2, 3, 20, 15); }},
    {"polygon",
     [](CDC& dc) {
         // The star's middle is wound twice, so the alternate rule would leave it empty; WINDING
         // fills it.
         dc.SetPolyFillMode(WINDING);
         dc.Polygon(kStar, 5);
     }},
    {"ellipse", [](CDC& dc) { dc.Ellipse(1, 2, 23, 19); }},
    {"round rectangle", [](CDC& dc) { dc.RoundRect(1, 1, 22, 20, 9, 7); }},
    {"chord", [](CDC& dc) { dc.Chord(1, 1, 23, 21, 20, 0, 0, 18); }},
    {"pie", [](CDC& dc) { dc.Pie(1, 1, 23, 21, 23, 10, 12, 0); }},
    {"arc", [](CDC& dc) { dc.Arc(1, 1, 23, 21, 23, 10, 0, 10); }},
    {"bezier", [](CDC& dc) { dc.PolyBezier(kCurve, 4); }},
    {"path",
     [](CDC& dc) {
         dc.BeginPath();
         dc.MoveTo(2, 2);
         dc.LineTo(20, 4);
         dc.LineTo(10, 19);
         // Adds the side from (10, 19) back to (2, 2).
         dc.CloseFigure();
         dc.EndPath();
         dc.StrokeAndFillPath();
     }},
    {"dotted pen",
     [](CDC& dc) {
         CPen pen(PS_DOT, 0, RGB(200, 30, 90));
         CPen* old = dc.SelectObject(&pen);
         dc.Polyline(kZigzag, 5);
         // The pen dies when the callback returns, so the previous one must be selected again
         // first; the second drawing then also starts with the caller's pen.
         dc.SelectObject(old);
     }},
    {"wide pen",
     [](CDC& dc) {
         LOGBRUSH lb{BS_SOLID, RGB(10, 200, 60), 0};
         CPen pen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 5, &lb);
         CPen* old = dc.SelectObject(&pen);
         dc.MoveTo(2, 4);
         dc.LineTo(21, 17);
         dc.SelectObject(old);
     }},
    {"round wide polyline",
     [](CDC& dc) {
         // Its joins and caps overlap the segments: each pixel must still change once.
         CPen pen(PS_SOLID, 7, RGB(10, 200, 60));
         CPen* old = dc.SelectObject(&pen);
         dc.Polyline(kZigzag, 5);
         dc.SelectObject(old);
     }},
    {"round wide path",
     [](CDC& dc) {
         LOGBRUSH lb{BS_SOLID, RGB(200, 20, 160), 0};
         CPen pen(PS_GEOMETRIC | PS_SOLID, 8, &lb);
         CPen* old = dc.SelectObject(&pen);
         dc.BeginPath();
         dc.MoveTo(3, 3);
         dc.LineTo(20, 6);
         dc.LineTo(5, 17);
         dc.CloseFigure();
         // Starts a second figure in the same path. At x = 12 the triangle's side from (20, 6) to
         // (5, 17) is at y of about 11.9, so the two strokes overlap where this one begins.
         dc.MoveTo(12, 12);
         dc.LineTo(22, 19);
         dc.EndPath();
         dc.StrokePath();
         dc.SelectObject(old);
     }},
    {"hatched brush",
     [](CDC& dc) {
         CBrush brush(HS_DIAGCROSS, RGB(0, 90, 250));
         CBrush* old = dc.SelectObject(&brush);
         dc.Rectangle(2, 2, 20, 18);
         dc.SelectObject(old);
     }},
};

TEST(XorDrawing, TwiceRestoresEveryPixel) {
    // These modes are their own inverses: a channel of 200 under a pen channel of 90 becomes 200 ^
    // 90 = 146, and 146 ^ 90 is 200 again. This shows that both drawings change the same pixels,
    // but not that each pixel is changed once, since a pixel changed twice per drawing is restored
    // too.
    for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
        for (const Figure& figure : kFigures) {
            Canvas canvas(24, 22);
            canvas.FillTexture();
            CPen pen(PS_SOLID, 0, RGB(90, 160, 33));
            CBrush brush(RGB(17, 200, 140));
            canvas.dc.SelectObject(&pen);
            canvas.dc.SelectObject(&brush);
            canvas.dc.SetROP2(rop);
            const std::vector<COLORREF> before = canvas.Pixels();
            figure.draw(canvas.dc);
            // Without this check a figure that draws nothing would pass the comparison below.
            EXPECT_NE(canvas.Pixels(), before) << figure.name << " drew nothing, mode " << rop;
            figure.draw(canvas.dc);
            EXPECT_EQ(canvas.Pixels(), before) << figure.name << ", mode " << rop;
            canvas.dc.SelectStockObject(BLACK_PEN);
            canvas.dc.SelectStockObject(WHITE_BRUSH);
        }
    }
}

TEST(XorDrawing, OutlinesTouchEachPixelOnce) {
    // Inverting white leaves black exactly where a pixel was inverted an odd number of times; a
    // pixel inverted twice (a shared vertex, a seam between quadrants) would show white where the
    // plain outline is black. Only figures whose outlines do not cross themselves.
    const POINT hexagon[] = {{3, 1}, {17, 2}, {22, 10}, {16, 20}, {4, 19}, {1, 9}};
    // The entries taken from kFigures are the rectangle and then the ellipse through the bezier;
    // the star at index 3 is left out because its sides cross.
    const Figure simple[] = {
        {"closed polyline",
         [&](CDC& dc) {
             const POINT ring[] = {hexagon[0], hexagon[1], hexagon[2], hexagon[3],
                                   hexagon[4], hexagon[5], hexagon[0]};
             dc.Polyline(ring, 7);
         }},
        {"polygon", [&](CDC& dc) { dc.Polygon(hexagon, 6); }},
        kFigures[2],
        kFigures[4],
        kFigures[5],
        kFigures[6],
        kFigures[7],
        kFigures[8],
        kFigures[9],
    };
    for (const Figure& figure : simple) {
        Canvas inverted(24, 22), plain(24, 22);
        // Without a brush only the outline is drawn; a filled interior would be inverted as well
        // and hide the outline's own pixels.
        for (Canvas* c : {&inverted, &plain})
            c->dc.SelectStockObject(NULL_BRUSH);
        inverted.dc.SetROP2(R2_NOT);
        figure.draw(inverted.dc);
        figure.draw(plain.dc);
        EXPECT_EQ(inverted.Rows(), plain.Rows())
            << figure.name << Picture(inverted.Rows()) << Picture(plain.Rows());
    }
}

TEST(XorDrawing, SixteenMixModes) {
    struct Mode {
        int rop;
        // Whole colours are combined at once, as the operations work bit by bit and no channel
        // affects another. The lambdas capture nothing, so they convert to plain function
        // pointers.
        std::uint32_t (*f)(std::uint32_t pen, std::uint32_t dst);
    } modes[] = {
        {R2_BLACK, [](std::uint32_t, std::uint32_t) { return 0u; }},
        {R2_NOTMERGEPEN, [](std::uint32_t p, std::uint32_t d) { return ~(p | d); }},
        {R2_MASKNOTPEN, [](std::uint32_t p, std::uint32_t d) { return ~p & d; }},
        {R2_NOTCOPYPEN, [](std::uint32_t p, std::uint32_t) { return ~p; }},
        {R2_MASKPENNOT, [](std::uint32_t p, std::uint32_t d) { return p & ~d; }},
        {R2_NOT, [](std::uint32_t, std::uint32_t d) { return ~d; }},
        {R2_XORPEN, [](std::uint32_t p, std::uint32_t d) { return p ^ d; }},
        {R2_NOTMASKPEN, [](std::uint32_t p, std::uint32_t d) { return ~(p & d); }},
        {R2_MASKPEN, [](std::uint32_t p, std::uint32_t d) { return p & d; }},
        {R2_NOTXORPEN, [](std::uint32_t p, std::uint32_t d) { return ~(p ^ d); }},
        {R2_NOP, [](std::uint32_t, std::uint32_t d) { return d; }},
        {R2_MERGENOTPEN, [](std::uint32_t p, std::uint32_t d) { return ~p | d; }},
        {R2_COPYPEN, [](std::uint32_t p, std::uint32_t) { return p; }},
        {R2_MERGEPENNOT, [](std::uint32_t p, std::uint32_t d) { return p | ~d; }},
        {R2_MERGEPEN, [](std::uint32_t p, std::uint32_t d) { return p | d; }},
        {R2_WHITE, [](std::uint32_t, std::uint32_t) { return 0xFFFFFFu; }},
    };
    const COLORREF penColor = RGB(0x3C, 0xA5, 0x0F);
    for (const Mode& m : modes) {
        // The one-pixel pen is drawn here; the wide pen goes through the painter's raster
        // operations, which must agree.
        for (int width : {0, 5}) {
            Canvas canvas(8, 8);
            canvas.FillTexture();
            // Read before the line is drawn, since most formulas need the old colour; (3, 4) lies
            // on the line, away from both ends.
            const COLORREF before = canvas.Pixel(3, 4);
            CPen pen(PS_SOLID, width, penColor);
            canvas.dc.SelectObject(&pen);
            canvas.dc.SetROP2(m.rop);
            canvas.dc.MoveTo(0, 4);
            canvas.dc.LineTo(8, 4);
            // The complement also sets the bits above the 24 colour bits, so the result is masked.
            // For R2_NOTCOPYPEN the pen 0x0FA53C gives 0xFFF05AC3, compared as 0xF05AC3.
            EXPECT_EQ(canvas.Pixel(3, 4), m.f(penColor, before) & 0xFFFFFF)
                << "mode " << m.rop << " width " << width;
            canvas.dc.SelectStockObject(BLACK_PEN);
        }
    }
}

TEST(XorDrawing, FocusAndDragRectanglesUndoThemselves) {
    Canvas canvas(20, 16);
    canvas.FillTexture();
    const std::vector<COLORREF> before = canvas.Pixels();
    const CRect focus(2, 2, 15, 11);
    canvas.dc.DrawFocusRect(focus);
    EXPECT_NE(canvas.Pixels(), before);
    canvas.dc.DrawFocusRect(focus);
    EXPECT_EQ(canvas.Pixels(), before);

    // A drag frame moved from one place to another and then removed.
    const CRect first(1, 1, 12, 9), second(4, 3, 18, 14);
    // With no previous rectangle the call only draws the frame.
    canvas.dc.DrawDragRect(first, CSize(2, 2), nullptr, CSize(2, 2));
    const std::vector<COLORREF> atFirst = canvas.Pixels();
    // Passing the previous rectangle and its thickness makes the call undo that frame while
    // drawing the new one; both must match what was last drawn, or traces of the old frame stay.
    canvas.dc.DrawDragRect(second, CSize(2, 2), first, CSize(2, 2));
    canvas.dc.DrawDragRect(first, CSize(2, 2), second, CSize(2, 2));
    EXPECT_EQ(canvas.Pixels(), atFirst);
    // An empty new rectangle draws no frame, so the call only removes the last one.
    canvas.dc.DrawDragRect(CRect(0, 0, 0, 0), CSize(2, 2), first, CSize(2, 2));
    EXPECT_EQ(canvas.Pixels(), before);
}

} // namespace
