// Text: fonts resolved among the installed faces, output, measurement and formatted text.
#include "Canvas.h"

#include "platform/gdi/objects/Font.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The smallest rectangle holding every pixel that is not white.
CRect Ink(const Canvas& canvas) {
    CRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != RGB(255, 255, 255))
                box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                            std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1));
    return box.left == INT32_MAX ? CRect() : box;
}

LOGFONT Face(const char* name, LONG height = -16) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    return lf;
}

class TextTest : public ::testing::Test {
protected:
    void Use(const LOGFONT& lf) {
        ASSERT_TRUE(m_font.CreateFontIndirect(&lf));
        m_old = canvas.dc.SelectObject(&m_font);
    }
    void TearDown() override {
        if (m_old)
            canvas.dc.SelectObject(m_old);
        m_old = nullptr;
    }
    Canvas canvas{120, 40};

private:
    CFont m_font;
    CFont* m_old = nullptr;
};

TEST_F(TextTest, InstalledFace) {
    Use(Face("DejaVu Sans"));
    CString face;
    canvas.dc.GetTextFace(face);
    EXPECT_EQ(face, CString("DejaVu Sans"));
    TEXTMETRIC tm{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 16);
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 16);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH); // set: a variable-pitch face

    const CSize extent = canvas.dc.GetTextExtent("Hxg");
    EXPECT_EQ(extent.cy, tm.tmHeight);
    canvas.dc.SetBkMode(TRANSPARENT);
    ASSERT_TRUE(canvas.dc.TextOut(10, 5, "Hxg"));
    const CRect ink = Ink(canvas);
    // The top of 'H' lies below the cell's top by the internal leading at most; 'g' reaches
    // below the baseline; the ink stays within the measured cell.
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + extent.cx + 1);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.top, 5 + tm.tmInternalLeading + 2);
    EXPECT_GT(ink.bottom, 5 + tm.tmAscent);
    EXPECT_LE(ink.bottom, 5 + tm.tmHeight);
}

TEST_F(TextTest, MissingFaceFallsBackToAnInstalledOne) {
    Use(Face("No Such Face Anywhere"));
    CString face;
    canvas.dc.GetTextFace(face);
    EXPECT_NE(face, CString("No Such Face Anywhere"));
    EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromUtf8(face.GetString()))) << face.GetString();
    ASSERT_TRUE(canvas.dc.TextOut(2, 2, "Abc"));
    EXPECT_FALSE(Ink(canvas).IsRectEmpty());
    // The faces of the original platform find their stand-ins.
    for (const char* name : {"Arial", "MS Sans Serif", "Courier New", "Times New Roman"})
        EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromUtf8(ResolveFontFace(name).GetString()))) << name;
}

TEST_F(TextTest, AlignmentAndCurrentPosition) {
    Use(Face("DejaVu Sans"));
    const CSize extent = canvas.dc.GetTextExtent("Wide");
    canvas.dc.SetTextAlign(TA_UPDATECP);
    canvas.dc.MoveTo(3, 4);
    canvas.dc.TextOut(0, 0, "Wide");
    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(3 + extent.cx, 4));
    canvas.dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    Canvas other(120, 40);
    CFont font;
    const LOGFONT lf = Face("DejaVu Sans");
    font.CreateFontIndirect(&lf);
    CFont* old = other.dc.SelectObject(&font);
    other.dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    other.dc.SetBkMode(TRANSPARENT);
    other.dc.TextOut(100, 30, "Wide");
    const CRect ink = Ink(other);
    EXPECT_LE(ink.right, 100);
    EXPECT_GE(ink.right, 100 - 3);
    EXPECT_EQ(ink.bottom, 30); // no descenders: the glyphs stand on the baseline
    other.dc.SelectObject(old);
}

TEST_F(TextTest, OpaqueBackgroundAndClipping) {
    Use(Face("DejaVu Sans", -12));
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.TextOut(0, 0, "ab");
    const CSize extent = canvas.dc.GetTextExtent("ab");
    EXPECT_EQ(canvas.Pixel(extent.cx - 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(extent.cx + 1, 0), RGB(255, 255, 255));
    // Clipped to a rectangle, with the rectangle filled first.
    const CRect box(50, 10, 60, 20);
    canvas.dc.ExtTextOut(40, 10, ETO_CLIPPED | ETO_OPAQUE, box, "WWWWWW", nullptr);
    const CRect ink = Ink(canvas);
    EXPECT_EQ(canvas.Pixel(50, 10) != RGB(255, 255, 255), true);
    EXPECT_EQ(canvas.Pixel(49, 12), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(60, 12), RGB(255, 255, 255));
    EXPECT_LE(ink.bottom, 20);
}

TEST_F(TextTest, DrawTextMeasuresAndPlaces) {
    Use(Face("DejaVu Sans"));
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    const CSize extent = canvas.dc.GetTextExtent("Hello");

    CRect single(5, 5, 6, 6);
    EXPECT_EQ(canvas.dc.DrawText("Hello", -1, single, DT_SINGLELINE | DT_CALCRECT), tm.tmHeight);
    EXPECT_EQ(single, CRect(5, 5, 5 + extent.cx, 5 + tm.tmHeight));

    // Words wrap within the width; a prefix character is not shown.
    CRect wrapped(0, 0, canvas.dc.GetTextExtent("one two").cx + 1, 0);
    EXPECT_EQ(canvas.dc.DrawText("one two &three four", -1, wrapped, DT_WORDBREAK | DT_CALCRECT),
              3 * tm.tmHeight);
    EXPECT_EQ(wrapped.bottom, 3 * tm.tmHeight);
    CRect prefixed(0, 0, 0, 0);
    canvas.dc.DrawText("&File", -1, prefixed, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(prefixed.Width(), canvas.dc.GetTextExtent("File").cx);
    CRect literal(0, 0, 0, 0);
    canvas.dc.DrawText("&File", -1, literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(literal.Width(), canvas.dc.GetTextExtent("&File").cx);

    // An end ellipsis keeps the text within the rectangle.
    CRect narrow(0, 0, extent.cx, 20);
    canvas.dc.DrawText("Hello, wide world", -1, narrow, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(narrow.right, extent.cx);
    EXPECT_GT(narrow.right, 0);

    // A text drawn into the rectangle it was measured with (its width rounded to whole units)
    // is not shortened by an ellipsis.
    for (const char* text : {"-100", "+10", "Hello, wide world", "Stitch Simulator", "Follow", "i", "W"}) {
        CRect measured(0, 0, 0, 0);
        canvas.dc.DrawText(text, -1, measured, DT_SINGLELINE | DT_CALCRECT);
        CRect again(0, 0, measured.Width(), 20);
        canvas.dc.DrawText(text, -1, again, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
        EXPECT_EQ(again.Width(), measured.Width()) << text;
    }

    // Centred both ways in a single line.
    canvas.dc.SetBkMode(TRANSPARENT);
    const CRect area(0, 0, 120, 40);
    CRect box = area;
    canvas.dc.DrawText("Hello", -1, box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const CRect ink = Ink(canvas);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 60, 2.5);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 4);
}

TEST_F(TextTest, CharacterSetsChooseTheCodePage) {
    LOGFONT lf = Face("DejaVu Sans");
    lf.lfCharSet = SHIFTJIS_CHARSET;
    Use(lf);
    // Two bytes of the Japanese code page are one character (hiragana a).
    EXPECT_EQ(canvas.dc.GetTextExtent("\x82\xa0", 2), canvas.dc.GetTextExtent(u"\u3042", 1));
}

TEST(Text, MonochromeTextHasNoGreys) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap mono;
    mono.CreateBitmap(60, 20, 1, 1, nullptr);
    CBitmap* old = dc.SelectObject(&mono);
    dc.FillSolidRect(0, 0, 60, 20, RGB(255, 255, 255));
    CFont font;
    const LOGFONT lf = Face("DejaVu Sans");
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectObject(&font);
    dc.TextOut(1, 1, "Grey?");
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            EXPECT_TRUE(c == 0 || c == RGB(255, 255, 255));
            black += c == 0;
        }
    EXPECT_GT(black, 20);
    dc.SelectObject(oldFont);
    dc.SelectObject(old);
}

TEST(Text, EscapementTurnsTheText) {
    Canvas canvas(40, 120);
    LOGFONT lf = Face("DejaVu Sans");
    lf.lfEscapement = 900;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(5, 110, "Upward");
    const CRect ink = Ink(canvas);
    EXPECT_GT(ink.Height(), 2 * ink.Width());
    EXPECT_LE(ink.bottom, 111);
    EXPECT_GE(ink.left, 5);
    canvas.dc.SelectObject(old);
}

TEST(Text, PointFontsFollowTheContext) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, "Arial", &dc));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -12); // 9 points at 96 pixels per inch
    dc.SetMapMode(MM_LOMETRIC);
    CFont metric;
    metric.CreatePointFont(90, "Arial", &dc);
    metric.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -32); // the same 12 pixels in tenths of a millimetre
}

} // namespace

#ifdef SUITE_FACE_FONT_DIR
// A font file added for the process is drawn by its family, and taken back by its path; a symbol
// font draws byte b from U+F000 + b when its face lacks U+00b.
TEST_F(TextTest, PrivateSymbolFontDrawsItsPrivateAreaGlyphs) {
    const std::string path = std::string(SUITE_FACE_FONT_DIR) + "/hd5face3.ttf";
    EXPECT_EQ(AddFontResourceEx("/no/such/font.ttf", FR_PRIVATE, nullptr), 0);
    ASSERT_EQ(AddFontResourceEx(path.c_str(), FR_PRIVATE, nullptr), 1);
    EXPECT_TRUE(IsFontFaceInstalled("DI Revi D3"));
    LOGFONT lf = Face("DI Revi D3", 30);
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    Use(lf);
    ABC abc{};
    ASSERT_TRUE(canvas.dc.GetCharABCWidths('A', 'A', &abc));
    EXPECT_GT(abc.abcA + int(abc.abcB) + abc.abcC, 0);
    canvas.dc.SetBkMode(TRANSPARENT);
    const char brows[] = {'A'};
    ASSERT_TRUE(canvas.dc.ExtTextOut(5, 5, 0, nullptr, brows, 1, nullptr));
    EXPECT_FALSE(Ink(canvas).IsRectEmpty());
    TearDown();
    EXPECT_TRUE(RemoveFontResourceEx(path.c_str(), FR_PRIVATE, nullptr));
    EXPECT_FALSE(RemoveFontResourceEx(path.c_str(), FR_PRIVATE, nullptr));
    EXPECT_FALSE(IsFontFaceInstalled("DI Revi D3"));
}

// An ordinary face in a symbol font keeps its plain characters.
TEST_F(TextTest, SymbolFontOfAPlainFaceDrawsItsOwnCharacters) {
    LOGFONT lf = Face("DejaVu Sans", 24);
    lf.lfCharSet = SYMBOL_CHARSET;
    Use(lf);
    int width = 0;
    ASSERT_TRUE(canvas.dc.GetCharWidth('W', 'W', &width));
    EXPECT_GT(width, 5);
    ASSERT_TRUE(canvas.dc.TextOut(5, 5, "W"));
    EXPECT_FALSE(Ink(canvas).IsRectEmpty());
}
#endif
