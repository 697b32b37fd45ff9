// Drawing objects: selection returns what was selected, objects outlive their deletion while
// selected, saved states come back, records read back, colours from palettes.
#include "Canvas.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/Pen.h"
#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

TEST(Objects, SelectReturnsThePreviousObject) {
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CPen* stock = dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.SelectObject(stock), &red);
    CGdiObject* brush = dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(brush->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(brush))->m_hObject, GetStockObject(NULL_BRUSH));
    // An object that was never made is not selected.
    CPen unmade;
    EXPECT_EQ(dc.SelectObject(&unmade), nullptr);
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    // Stock objects cannot be deleted.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
}

TEST(Objects, SelectedObjectsOutliveTheirWrappers) {
    Canvas canvas(6, 3);
    CDC& dc = canvas.dc;
    CPen* old;
    {
        CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
        old = dc.SelectObject(&blue);
    } // the wrapper is gone, the pen stays selected
    dc.MoveTo(0, 1);
    dc.LineTo(6, 1);
    EXPECT_EQ(canvas.Rows()[1], "bbbbbb");
    CPen* previous = dc.SelectObject(old);
    ASSERT_NE(previous, nullptr); // a stand-in for the deleted pen, valid while it is reachable
    LOGPEN record{};
    EXPECT_EQ(previous->GetObject(sizeof(record), &record), 0); // its handle has ended
    EXPECT_EQ(dc.SelectObject(previous), old);
}

TEST(Objects, SaveAndRestoreState) {
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    CPen pen(PS_DASH, 0, RGB(1, 2, 3));
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetTextColor(RGB(9, 9, 9));
    dc.IntersectClipRect(0, 0, 1, -1);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    CRect clip;
    dc.GetClipBox(clip);
    EXPECT_EQ(clip, CRect(0, 0, 4, 4));
    EXPECT_FALSE(dc.RestoreDC(1)); // nothing saved any more
    EXPECT_FALSE(dc.RestoreDC(0));
}

TEST(Objects, RecordsReadBack) {
    LOGBRUSH hatch{BS_HATCHED, RGB(1, 2, 3), HS_CROSS};
    CBrush brush;
    ASSERT_TRUE(brush.CreateBrushIndirect(&hatch));
    LOGBRUSH back{};
    EXPECT_EQ(brush.GetLogBrush(&back), int(sizeof(LOGBRUSH)));
    EXPECT_EQ(back.lbStyle, BS_HATCHED);
    EXPECT_EQ(back.lbHatch, ULONG_PTR(HS_CROSS));

    const DWORD dashes[] = {4, 2, 1};
    LOGBRUSH solid{BS_SOLID, RGB(7, 8, 9), 0};
    CPen user;
    ASSERT_TRUE(user.CreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &solid, 3, dashes));
    EXPECT_EQ(user.GetObjectType(), OBJ_EXTPEN);
    struct {
        EXTLOGPEN pen;
        DWORD more[2];
    } ext{};
    EXPECT_EQ(user.GetObject(sizeof(ext), &ext), int(offsetof(EXTLOGPEN, elpStyleEntry) + 3 * sizeof(DWORD)));
    EXPECT_EQ(ext.pen.elpNumEntries, 3u);
    EXPECT_EQ(ext.more[1], 1u);

    // Combinations the platform refuses.
    CPen wideCosmetic, badStyle, alternateGeometric;
    EXPECT_FALSE(wideCosmetic.CreatePen(PS_COSMETIC | PS_SOLID, 3, &solid));
    EXPECT_FALSE(badStyle.CreatePen(PS_ALTERNATE, 0, RGB(0, 0, 0)));
    EXPECT_FALSE(alternateGeometric.CreatePen(PS_GEOMETRIC | PS_ALTERNATE, 2, &solid));

    LOGFONT lf{};
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    LOGFONT read{};
    EXPECT_EQ(font.GetLogFont(&read), int(sizeof(LOGFONT)));
    EXPECT_EQ(std::memcmp(&read, &lf, sizeof(LOGFONT)), 0);
}

TEST(Objects, CosmeticUserStyleDashes) {
    const DWORD dashes[] = {2, 1};
    LOGBRUSH solid{BS_SOLID, RGB(0, 0, 0), 0};
    CPen user(PS_COSMETIC | PS_USERSTYLE, 1, &solid, 2, dashes);
    Canvas canvas(9, 1);
    canvas.dc.SelectObject(&user);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(9, 0);
    EXPECT_EQ(canvas.Rows()[0], "##.##.##.");
    canvas.dc.SelectStockObject(BLACK_PEN);
}

TEST(Objects, PaletteColours) {
    Canvas canvas(4, 1);
    CDC& dc = canvas.dc;
    // Index colours come from the default palette until another is selected.
    dc.SetPixel(0, 0, PALETTEINDEX(1));
    dc.SetPixel(1, 0, PALETTEINDEX(4));
    // A colour marked for palette matching draws as its own value.
    dc.SetPixel(2, 0, RGB(10, 20, 30) | 0x02000000);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(128, 0, 0));
    EXPECT_EQ(canvas.Pixel(1, 0), RGB(0, 0, 128));
    EXPECT_EQ(canvas.Pixel(2, 0), RGB(10, 20, 30));

    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } table{{0x300, 2, {{9, 8, 7, 0}}}, {{200, 100, 50, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&table.head));
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(190, 110, 40)), 1u);
    CPalette* old = dc.SelectPalette(&palette, FALSE);
    dc.RealizePalette();
    dc.SetPixel(3, 0, PALETTEINDEX(1));
    EXPECT_EQ(canvas.Pixel(3, 0), RGB(200, 100, 50));
    dc.SetPixel(3, 0, PALETTEINDEX(7)); // beyond the table: its first entry
    EXPECT_EQ(canvas.Pixel(3, 0), RGB(9, 8, 7));
    dc.SelectPalette(old, FALSE);
}

TEST(Objects, DeviceCapsOfMemoryContexts) {
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(screen.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    // A new memory context holds a 1 x 1 monochrome bitmap, and so do bitmaps made for it.
    EXPECT_EQ(screen.GetDeviceCaps(BITSPIXEL), 1);
    CBitmap mono;
    mono.CreateCompatibleBitmap(&screen, 5, 5);
    BITMAP info{};
    mono.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(CDC::FromHandle(screen.GetSafeHdc()), &screen);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
}

} // namespace

// A device context can be created by class name but has no archive form: a class record naming
// it is refused, so an untyped load never makes one.
TEST(Objects, ArchivesNeverMakeDeviceContexts) {
    const std::vector<BYTE> bytes = testsupport::ByteList({0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 'C', 'D', 'C'});
    testsupport::Loaded(bytes, [](CArchive& ar) {
        CObject* object = nullptr;
        try {
            ar >> object;
            ADD_FAILURE() << "a device context was loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
        EXPECT_EQ(object, nullptr);
    });
}

// A sharp corner stroked with a mitred geometric pen: a high miter limit keeps the long point, a
// low one cuts it off.
TEST(MiterLimit, CutsTheJoinOfASharpCorner) {
    auto inked = [](float limit) {
        Canvas canvas(60, 40);
        EXPECT_TRUE(canvas.dc.SetMiterLimit(limit));
        float read = 0.0f;
        EXPECT_TRUE(canvas.dc.GetMiterLimit(&read));
        EXPECT_EQ(read, limit);
        LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
        CPen pen(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT, 6, &lb);
        CPen* old = canvas.dc.SelectObject(&pen);
        canvas.dc.BeginPath();
        canvas.dc.MoveTo(5, 30);
        canvas.dc.LineTo(35, 20);
        canvas.dc.LineTo(5, 10);
        canvas.dc.EndPath();
        canvas.dc.StrokePath();
        canvas.dc.SelectObject(old);
        int n = 0;
        for (COLORREF p : canvas.Pixels())
            n += p == RGB(0, 0, 0);
        return n;
    };
    EXPECT_GT(inked(1000.0f), inked(1.7610478f) + 10);
    Canvas canvas(4, 4);
    EXPECT_FALSE(canvas.dc.SetMiterLimit(0.5f)) << "a limit below one width is refused";
}

// A path figure left open keeps its end caps even when it ends where it began; closing it joins
// the corner instead.
TEST(PathStroke, AnOpenFigureEndingAtItsStartHasCaps) {
    for (bool closed : {false, true}) {
        Canvas canvas(60, 60);
        LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
        CPen pen(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT, 10, &lb);
        CPen* old = canvas.dc.SelectObject(&pen);
        canvas.dc.BeginPath();
        canvas.dc.MoveTo(15, 15);
        canvas.dc.LineTo(45, 15);
        canvas.dc.LineTo(45, 45);
        canvas.dc.LineTo(15, 45);
        canvas.dc.LineTo(15, 15);
        if (closed)
            canvas.dc.CloseFigure();
        canvas.dc.EndPath();
        canvas.dc.StrokePath();
        canvas.dc.SelectObject(old);
        EXPECT_EQ(canvas.Pixel(11, 11) == RGB(0, 0, 0), closed) << (closed ? "closed" : "open");
        EXPECT_EQ(canvas.Pixel(49, 11), RGB(0, 0, 0));
    }
}
