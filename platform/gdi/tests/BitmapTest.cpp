// Bitmaps and block transfers: copies with raster operations, monochrome masks, device-
// independent bitmaps drawn and read, sections with direct pixel access, PNG files.
#include "Canvas.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/gdi/objects/internal/Dib.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

using Rows = std::vector<std::string>;
constexpr DWORD kDestinationOnly = 0x00AA0029; // D: leaves the target

TEST(Blits, CopyScaleAndMirror) {
    Canvas source(3, 2), target(8, 6);
    source.dc.SetPixel(0, 0, RGB(255, 0, 0));
    source.dc.SetPixel(2, 1, RGB(0, 0, 255));
    target.dc.BitBlt(1, 1, 3, 2, &source.dc, 0, 0, SRCCOPY);
    target.dc.StretchBlt(4, 0, 3, 2, &source.dc, 0, 0, 3, 2, NOTSRCCOPY);
    // Inverted: red turns cyan, white black, blue yellow.
    EXPECT_EQ(target.Rows(), (Rows{"....?##.", ".r..##?.", "...b....", "........", "........", "........"}));

    Canvas scaled(8, 6);
    scaled.dc.SetStretchBltMode(COLORONCOLOR);
    scaled.dc.StretchBlt(0, 0, 6, 4, &source.dc, 0, 0, 3, 2, SRCCOPY);
    scaled.dc.StretchBlt(6, 4, -3, 2, &source.dc, 0, 0, 3, 2, SRCCOPY); // mirrored into (3..5, 4..5)
    EXPECT_EQ(scaled.Rows(), (Rows{"rr......", "rr......", "....bb..", "....bb..", ".....r..", "...b...."}))
        << Picture(scaled.Rows());

    // Only the part that lies inside the source is copied.
    Canvas partial(4, 2);
    partial.dc.FillSolidRect(0, 0, 4, 2, RGB(0, 255, 0));
    partial.dc.BitBlt(0, 0, 4, 2, &source.dc, 1, 0, SRCCOPY);
    EXPECT_EQ(partial.Rows(), (Rows{"..gg", ".bgg"}));
}

// Shrinking by three: a device context's first mode, black on white, keeps a thin dark line whole
// (each target pixel the AND of the pixels it covers), white on black a thin light one (their OR),
// and colour on colour takes the pixel under each target pixel's centre, losing both.
TEST(Blits, ShrinkingKeepsThinLinesByTheStretchMode) {
    Canvas dark(9, 6), light(9, 6, RGB(0, 0, 0));
    for (int x = 0; x < 9; ++x) {
        dark.dc.SetPixel(x, 3, RGB(0, 0, 0));     // a row the centres of rows 1, 4 and 7 miss
        light.dc.SetPixel(x, 5, RGB(255, 255, 255));
    }
    dark.dc.SetPixel(2, 0, RGB(255, 0, 0));
    struct Case {
        Canvas* source;
        int mode;
        Rows picture;
    };
    const Case cases[] = {
        {&dark, -1, Rows{"r..", "###"}}, // red AND white is red, and anything AND black black
        {&dark, BLACKONWHITE, Rows{"r..", "###"}},
        {&dark, COLORONCOLOR, Rows{"...", "..."}},
        {&light, WHITEONBLACK, Rows{"###", "..."}},
        {&light, COLORONCOLOR, Rows{"###", "###"}},
    };
    for (const Case& c : cases) {
        Canvas target(3, 2, RGB(0, 255, 0));
        if (c.mode > 0)
            target.dc.SetStretchBltMode(c.mode);
        target.dc.StretchBlt(0, 0, 3, 2, &c.source->dc, 0, 0, 9, 6, SRCCOPY);
        EXPECT_EQ(target.Rows(), c.picture) << c.mode << "\n" << Picture(target.Rows());
    }
}

// Same-size copies, the paint's copy of a whole picture: every target pixel inside the clip and
// the copied rectangle takes the source pixel it lies over, where the source has one; the rest
// stay. A copy within one picture (scrolling) reads the pixels as they were before it.
TEST(Blits, SameSizeCopiesKeepToTheClipAndTheSource) {
    Canvas source(6, 5);
    source.FillTexture();
    struct Case {
        int x, y, w, h, sx, sy;
        CRect clip;
    };
    const Case cases[] = {
        {0, 0, 6, 5, 0, 0, CRect(0, 0, 8, 6)}, {2, 1, 6, 5, 0, 0, CRect(0, 0, 8, 6)},
        {-1, 0, 6, 5, 0, 0, CRect(1, 1, 6, 5)}, {0, 0, 8, 6, -2, -1, CRect(0, 0, 8, 6)},
        {1, 2, 4, 3, 3, 3, CRect(2, 0, 4, 6)},
    };
    constexpr COLORREF green = RGB(0, 255, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " from " << c.sx << "," << c.sy);
        Canvas target(8, 6, green);
        target.dc.IntersectClipRect(&c.clip);
        target.dc.BitBlt(c.x, c.y, c.w, c.h, &source.dc, c.sx, c.sy, SRCCOPY);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const int u = x - c.x + c.sx, v = y - c.y + c.sy;
                const bool copied = c.clip.PtInRect(CPoint(x, y)) && x >= c.x && x < c.x + c.w && y >= c.y &&
                                    y < c.y + c.h && u >= 0 && u < 6 && v >= 0 && v < 5;
                ASSERT_EQ(target.Pixel(x, y), copied ? source.Pixel(u, v) : green) << x << "," << y;
            }
    }
    Canvas scrolled(6, 5);
    scrolled.FillTexture();
    scrolled.dc.BitBlt(1, 1, 5, 4, &scrolled.dc, 0, 0, SRCCOPY);
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 6; ++x)
            ASSERT_EQ(scrolled.Pixel(x, y), source.Pixel(x - 1, y - 1)) << x << "," << y;
}

TEST(Blits, ZoomedFarInOnlyTheVisiblePartIsMade) {
    // A picture stretched over millions of pixels, as a background image at high zoom.
    Canvas source(3, 2), target(8, 6);
    source.dc.SetPixel(1, 0, RGB(255, 0, 0));
    const int scale = 1000000;
    // Source pixel (1, 0) covers target x in [scale - 4, 2 scale - 4), y in [-2, scale - 2).
    EXPECT_TRUE(target.dc.StretchBlt(-scale + 4, -2, 3 * scale, 2 * scale, &source.dc, 0, 0, 3, 2, SRCCOPY));
    EXPECT_EQ(target.Rows(), (Rows(6, "....rrrr")));
    Canvas keyed(8, 6);
    EXPECT_TRUE(keyed.dc.TransparentBlt(-scale + 4, -2, 3 * scale, 2 * scale, &source.dc, 0, 0, 3, 2,
                                        RGB(255, 255, 255)));
    EXPECT_EQ(keyed.Rows(), (Rows(6, "....rrrr")));
}

TEST(Blits, RasterOperationsAgainstTheTarget) {
    Canvas source(4, 1), target(4, 1);
    const COLORREF s = RGB(0xF0, 0x0F, 0x33), d = RGB(0x3C, 0x55, 0xFF);
    source.dc.FillSolidRect(0, 0, 4, 1, s);
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, s},
        {SRCAND, s & d},
        {SRCPAINT, s | d},
        {SRCINVERT, s ^ d},
        {SRCERASE, s & (~d & 0xFFFFFF)},
        {NOTSRCERASE, ~(s | d) & 0xFFFFFF},
        {MERGEPAINT, (~s | d) & 0xFFFFFF},
        {DSTINVERT, ~d & 0xFFFFFF},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        target.dc.FillSolidRect(0, 0, 4, 1, d);
        target.dc.BitBlt(0, 0, 4, 1, &source.dc, 0, 0, c.rop);
        EXPECT_EQ(target.Pixel(2, 0), c.expected) << std::hex << c.rop;
    }
    // Pattern operations take the brush; PATINVERT twice restores.
    CBrush brush(RGB(0x11, 0x22, 0x44));
    target.dc.SelectObject(&brush);
    target.dc.FillSolidRect(0, 0, 4, 1, d);
    target.dc.PatBlt(0, 0, 4, 1, PATINVERT);
    EXPECT_EQ(target.Pixel(1, 0), d ^ RGB(0x11, 0x22, 0x44));
    target.dc.PatBlt(0, 0, 4, 1, PATINVERT);
    EXPECT_EQ(target.Pixel(1, 0), d);
    EXPECT_FALSE(target.dc.PatBlt(0, 0, 4, 1, SRCCOPY)); // needs a source
    target.dc.SelectStockObject(WHITE_BRUSH);
}

// The ternary operation of masked hatches: the brush where the source is set, the target where it
// is clear (D = S & P | ~S & D), bit by bit, from a colour source and from a monochrome mask.
TEST(Blits, BrushThroughSourceMask) {
    constexpr DWORD kBrushWhereSource = 0x00E20746;
    const COLORREF s = RGB(0xF0, 0x0F, 0x33), d = RGB(0x3C, 0x55, 0xFF), p = RGB(0x11, 0xA2, 0x4C);
    Canvas source(2, 1), target(2, 1);
    source.dc.FillSolidRect(0, 0, 2, 1, s);
    target.dc.FillSolidRect(0, 0, 2, 1, d);
    CBrush brush(p);
    CBrush* old = target.dc.SelectObject(&brush);
    target.dc.BitBlt(0, 0, 2, 1, &source.dc, 0, 0, kBrushWhereSource);
    EXPECT_EQ(target.Pixel(1, 0), ((s & p) | (~s & d)) & 0xFFFFFF);
    target.dc.SelectObject(old);

    // A monochrome mask: white pixels take the brush's colour, black ones keep the picture.
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    const BYTE rows[4] = {0x90, 0, 0x60, 0}; // #..# / .##. with # set
    CBitmap mask;
    mask.CreateBitmap(4, 2, 1, 1, rows);
    CBitmap* oldMask = maskDC.SelectObject(&mask);
    Canvas picture(4, 2);
    picture.dc.FillSolidRect(0, 0, 4, 2, RGB(0, 255, 0));
    picture.dc.SetPixel(1, 0, RGB(0, 0, 0));
    // Set mask bits become the target's background colour: white, so that they take the brush.
    picture.dc.SetBkColor(RGB(255, 255, 255));
    picture.dc.SetTextColor(RGB(0, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    old = picture.dc.SelectObject(&blue);
    picture.dc.BitBlt(0, 0, 4, 2, &maskDC, 0, 0, kBrushWhereSource);
    EXPECT_EQ(picture.Rows(), (Rows{"b#gb", "gbbg"})) << Picture(picture.Rows());
    picture.dc.SelectObject(old);
    maskDC.SelectObject(oldMask);
}

// The transparent drawing of bitmaps with a colour key: a monochrome mask of the key colour,
// then exclusive-or, and, exclusive-or.
TEST(Blits, MaskFromColourKeyAndTransparentCopies) {
    const COLORREF key = RGB(255, 0, 255);
    Canvas picture(4, 3);
    picture.dc.FillSolidRect(0, 0, 4, 3, key);
    picture.dc.FillSolidRect(1, 0, 2, 3, RGB(0, 0, 255));
    picture.dc.SetPixel(1, 1, RGB(255, 0, 0));

    CDC maskDC;
    maskDC.CreateCompatibleDC(&picture.dc);
    CBitmap mask;
    mask.CreateBitmap(4, 3, 1, 1, nullptr);
    CBitmap* oldMask = maskDC.SelectObject(&mask);
    picture.dc.SetBkColor(key); // pixels of the background colour become white
    maskDC.BitBlt(0, 0, 4, 3, &picture.dc, 0, 0, SRCCOPY);

    Canvas target(4, 3);
    target.dc.FillSolidRect(0, 0, 4, 3, RGB(0, 255, 0));
    target.dc.SetBkColor(RGB(255, 255, 255)); // white mask pixels stay white on the way back
    target.dc.SetTextColor(RGB(0, 0, 0));
    target.dc.BitBlt(0, 0, 4, 3, &picture.dc, 0, 0, SRCINVERT);
    target.dc.BitBlt(0, 0, 4, 3, &maskDC, 0, 0, SRCAND);
    target.dc.BitBlt(0, 0, 4, 3, &picture.dc, 0, 0, SRCINVERT);
    const Rows expected{"gbbg", "grbg", "gbbg"};
    EXPECT_EQ(target.Rows(), expected) << Picture(target.Rows());

    Canvas direct(4, 3);
    direct.dc.FillSolidRect(0, 0, 4, 3, RGB(0, 255, 0));
    EXPECT_TRUE(direct.dc.TransparentBlt(0, 0, 4, 3, &picture.dc, 0, 0, 4, 3, key));
    EXPECT_EQ(direct.Rows(), expected);

    Canvas masked(4, 3);
    masked.dc.FillSolidRect(0, 0, 4, 3, RGB(0, 255, 0));
    // The mask is white where the key was: copy where black, keep the target where white.
    EXPECT_TRUE(
        masked.dc.MaskBlt(0, 0, 4, 3, &picture.dc, 0, 0, mask, 0, 0, MAKEROP4(kDestinationOnly, SRCCOPY)));
    EXPECT_EQ(masked.Rows(), expected);
    maskDC.SelectObject(oldMask);
}

TEST(Blits, MonochromeToColourUsesTextAndBackground) {
    CDC monoDC;
    monoDC.CreateCompatibleDC(nullptr);
    const BYTE rows[4] = {0x50, 0, 0xA0, 0}; // rows padded to 16 bits: .#.# / #.#.
    CBitmap mono;
    mono.CreateBitmap(4, 2, 1, 1, rows);
    CBitmap* old = monoDC.SelectObject(&mono);
    Canvas target(4, 2);
    target.dc.SetTextColor(RGB(255, 0, 0));
    target.dc.SetBkColor(RGB(0, 0, 255));
    target.dc.BitBlt(0, 0, 4, 2, &monoDC, 0, 0, SRCCOPY);
    EXPECT_EQ(target.Rows(), (Rows{"rbrb", "brbr"}));
    BYTE back[4] = {};
    EXPECT_EQ(mono.GetBitmapBits(sizeof(back), back), sizeof(back));
    EXPECT_EQ(std::memcmp(back, rows, sizeof(rows)), 0);
    monoDC.SelectObject(old);
}

struct Dib24 {
    BITMAPINFOHEADER header;
    BYTE bits[2][12]; // rows of 3 pixels, padded to 12 bytes
};

// A 3 x 2 picture: red, green, blue over white, black, grey; stored bottom-up by default.
Dib24 MakeDib(bool topDown) {
    Dib24 dib{};
    dib.header = BITMAPINFOHEADER{40, 3, topDown ? -2 : 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE top[9] = {0, 0, 255, 0, 255, 0, 255, 0, 0};
    const BYTE bottom[9] = {255, 255, 255, 0, 0, 0, 128, 128, 128};
    std::memcpy(dib.bits[topDown ? 0 : 1], top, 9);
    std::memcpy(dib.bits[topDown ? 1 : 0], bottom, 9);
    return dib;
}

TEST(Dibs, StretchDIBitsBothOrientations) {
    for (bool topDown : {false, true}) {
        const Dib24 dib = MakeDib(topDown);
        Canvas canvas(6, 4);
        const auto* info = reinterpret_cast<const BITMAPINFO*>(&dib.header);
        EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 3, 2, 0, 0, 3, 2, dib.bits, info, DIB_RGB_COLORS, SRCCOPY),
                  2);
        canvas.dc.SetStretchBltMode(COLORONCOLOR);
        EXPECT_EQ(StretchDIBits(canvas.dc, 3, 0, 3, 4, 0, topDown ? 0 : 1, 3, 1, dib.bits, info,
                                DIB_RGB_COLORS, SRCCOPY),
                  1);
        EXPECT_EQ(canvas.Rows(), (Rows{"rgbrgb", ".#?rgb", "...rgb", "...rgb"}))
            << topDown << Picture(canvas.Rows());
    }
}

TEST(Dibs, SetDIBitsToDeviceDrawsTheGivenScans) {
    const Dib24 dib = MakeDib(false);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&dib.header);
    Canvas canvas(3, 2);
    // Only scan 1 (the top row of a bottom-up picture) is given.
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 3, 2, 0, 0, 1, 1, dib.bits[1], info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(canvas.Rows(), (Rows{"rgb", "..."}));
    // Headers that make no sense are refused.
    Dib24 bad = dib;
    bad.header.biBitCount = 7;
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 3, 2, 0, 0, 0, 2, bad.bits,
                                reinterpret_cast<BITMAPINFO*>(&bad.header), DIB_RGB_COLORS),
              0);
    bad = dib;
    bad.header.biWidth = 1 << 20;
    EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 3, 2, 0, 0, 3, 2, bad.bits,
                            reinterpret_cast<BITMAPINFO*>(&bad.header), DIB_RGB_COLORS, SRCCOPY),
              0);
}

TEST(Dibs, PaletteDibAndReadingBack) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
        BYTE bits[2][4];
    } dib{{40, 2, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0},
          {{0, 0, 255, 0}, {255, 0, 0, 0}},
          {{1, 0, 0, 0}, {0, 1, 0, 0}}};
    Canvas canvas(2, 2);
    StretchDIBits(canvas.dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits, reinterpret_cast<BITMAPINFO*>(&dib.header),
                  DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.Rows(), (Rows{"rb", "br"}));

    // The same pixels read back as a 32-bit bottom-up DIB.
    CBitmap* bitmap = canvas.dc.GetCurrentBitmap();
    BITMAPINFO query{};
    query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_EQ(GetDIBits(canvas.dc, *bitmap, 0, 2, nullptr, &query, DIB_RGB_COLORS), 2);
    EXPECT_EQ(query.bmiHeader.biBitCount, 32);
    DWORD pixels[4] = {};
    ASSERT_EQ(GetDIBits(canvas.dc, *bitmap, 0, 2, pixels, &query, DIB_RGB_COLORS), 2);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x0000FFu); // bottom-left: blue
    EXPECT_EQ(pixels[2] & 0xFFFFFF, 0xFF0000u); // top-left: red
}

TEST(Dibs, SectionsShareTheirPixels) {
    for (bool bottomUp : {true, false}) {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{40, 4, bottomUp ? 3 : -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(bits, nullptr);
        CBitmap section;
        section.Attach(handle);
        auto* rows = static_cast<DWORD*>(bits);
        const int topRow = bottomUp ? 2 : 0;
        rows[topRow * 4 + 1] = 0x00FF0000; // red at (1, 0), written directly
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&section);
        EXPECT_EQ(dc.GetPixel(1, 0), RGB(255, 0, 0)) << bottomUp;
        dc.MoveTo(0, 2);
        dc.LineTo(4, 2); // the bottom row, drawn through the context
        const int bottomRow = bottomUp ? 0 : 2;
        EXPECT_EQ(rows[bottomRow * 4 + 3] & 0xFFFFFF, 0u) << bottomUp;
        EXPECT_EQ(rows[1 * 4 + 3] & 0xFFFFFF, 0u); // untouched rows stay as made (zero)
        BITMAP record{};
        section.GetBitmap(&record);
        EXPECT_EQ(record.bmBits, bits);
        EXPECT_EQ(record.bmWidthBytes, 16);
        dc.SelectObject(old);
    }
    BITMAPINFO unsupported{};
    unsupported.bmiHeader = BITMAPINFOHEADER{40, 4, 4, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &unsupported, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST(Bitmaps, PngFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Canvas canvas(5, 4);
    canvas.dc.FillSolidRect(1, 1, 3, 2, RGB(12, 34, 56));
    CBitmap* bitmap = canvas.dc.GetCurrentBitmap();
    const CString path((dir.path() + "/picture.png").toUtf8().constData());
    ASSERT_TRUE(bitmap->SaveAsPng(path));
    QImage read(dir.path() + "/picture.png");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(5, 4));
    EXPECT_EQ(read.pixel(2, 2) & 0xFFFFFF, 0x0C2238u);
    EXPECT_EQ(read.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    // A folder that does not exist: no file, and nothing left behind.
    EXPECT_FALSE(bitmap->SaveAsPng(CString((dir.path() + "/missing/picture.png").toUtf8().constData())));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"picture.png"});
}

TEST(Bitmaps, SizesAndBits) {
    CBitmap colour;
    ASSERT_TRUE(colour.CreateBitmap(3, 2, 1, 32, nullptr));
    BITMAP info{};
    EXPECT_EQ(colour.GetBitmap(&info), int(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmWidthBytes, 12);
    const DWORD pixels[6] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};
    EXPECT_EQ(colour.SetBitmapBits(sizeof(pixels), pixels), sizeof(pixels));
    DWORD back[6] = {};
    EXPECT_EQ(colour.GetBitmapBits(sizeof(back), back), sizeof(back));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back[i] & 0xFFFFFF, pixels[i]);
    // Absurd sizes are refused rather than allocated.
    CBitmap huge;
    EXPECT_FALSE(huge.CreateBitmap(1 << 16, 1 << 15, 1, 32, nullptr));
    CBitmap odd;
    EXPECT_FALSE(odd.CreateBitmap(4, 4, 2, 32, nullptr));
}

} // namespace

// Rows asked for far past the end are simply not there: the first and last row are summed wide.
TEST(Bitmap, DibRowsFarPastTheEndAreLeftOut) {
    Dib::Format format;
    format.width = 2;
    format.height = 2;
    format.bitCount = 24;
    format.stride = Dib::Stride(2, 24);
    const std::vector<BYTE> bits(size_t(format.stride * 2), 0xFF);
    const QImage none = Dib::Decode(format, bits.data(), DIB_RGB_COLORS, {}, INT_MAX - 1, 10);
    ASSERT_EQ(none.size(), QSize(2, 2));
    EXPECT_EQ(none.pixel(0, 0), 0xff000000u);
    // From row 1 on, as many rows as one likes: one row decoded (the top one of a bottom-up DIB).
    const QImage one = Dib::Decode(format, bits.data(), DIB_RGB_COLORS, {}, 1, INT_MAX);
    EXPECT_EQ(one.pixel(0, 0), 0xffffffffu);
    EXPECT_EQ(one.pixel(0, 1), 0xff000000u);

    std::vector<BYTE> out(bits.size(), 0xAB);
    EXPECT_TRUE(Dib::Encode(one, format, nullptr, out.data(), INT_MAX - 1, 10));
    EXPECT_EQ(out[0], 0xAB); // nothing written
}
