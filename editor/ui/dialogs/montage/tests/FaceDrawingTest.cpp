// The face fonts and the face drawn from them: what glyphs a face draws, in which order, and the
// pixels of the picture.
#include "editor/ui/dialogs/montage/MontageObj.h"
#include "editor/ui/dialogs/montage/tests/MontageHostFake.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A memory context that notes every glyph drawn through it.
class CRecordingDC : public CDC {
public:
    // Notes the codes and then draws as usual, so one context serves both the glyph and the pixel
    // tests. The BYTE conversion keeps codes above 127 positive where char is signed.
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx) override {
        for (UINT i = 0; i < count; ++i)
            codes.push_back(BYTE(text[i]));
        return CDC::ExtTextOut(x, y, options, rect, text, count, dx);
    }
    std::vector<int> codes;
};

// Gives each test a host, a recording context and a 200 x 200 picture filled with grey 128, the
// colour that InkOf takes as empty. The library with the resources is loaded once for the whole
// suite.
class FaceDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    // The resource handle is shared by the whole program, so it is put back for the suites that
    // run afterwards.
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    void SetUp() override {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateBitmap(kSide, kSide, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, kSide, kSide, RGB(128, 128, 128));
    }
    // The bitmap member is destroyed before the context, and GDI does not delete a bitmap that is
    // still selected, so the old one goes back first.
    void TearDown() override { dc.SelectObject(old); }
    static constexpr int kSide = 200;
    static HINSTANCE s_library;
    CMontageHostFake host;
    CRecordingDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};
HINSTANCE FaceDrawing::s_library = nullptr;

TEST_F(FaceDrawing, TheSevenFontsAreInstalledAndAMissingOneStopsTheRest) {
    for (int i = 0; i < CFaceFonts::kCount; ++i)
        EXPECT_TRUE(host.fonts.IsInstalled(i)) << i;
    EXPECT_TRUE(IsFontFaceInstalled("DI Revi D7"));

    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("facefonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Number 4 is left out. File numbers start at 1 and font indexes at 0, so the gap is at index
    // 3.
    for (int n : {1, 2, 3, 5, 6, 7})
        std::filesystem::copy_file(std::string(SUITE_FACE_FONT_DIR) + "/hd5face" + std::to_string(n) + ".ttf",
                                   folder / ("hd5face" + std::to_string(n) + ".ttf"),
                                   std::filesystem::copy_options::overwrite_existing);
    // The host comes with all its fonts installed; without this step the checks below could see
    // those instead of the ones from the folder.
    host.fonts.UninstallAll();
    EXPECT_FALSE(host.fonts.InstallAll(CString(folder.string().c_str())));
    EXPECT_TRUE(host.fonts.IsInstalled(2));
    EXPECT_FALSE(host.fonts.IsInstalled(3));
    // The file for index 4 is in the folder, so this shows that installing stops at the first
    // missing font instead of skipping it.
    EXPECT_FALSE(host.fonts.IsInstalled(4));
    CMontageObj face(&host);
    EXPECT_TRUE(face.GetProperty(1, 0, nullptr));

    // Now the very first font is missing, so none is installed: the property that was available
    // above is refused, and drawing puts out no glyph.
    std::filesystem::remove(folder / "hd5face1.ttf");
    host.fonts.UninstallAll();
    EXPECT_FALSE(host.fonts.InstallAll(CString(folder.string().c_str())));
    EXPECT_FALSE(host.fonts.IsInstalled(0));
    EXPECT_FALSE(face.GetProperty(1, 0, nullptr));
    face.m_rect = CRect(0, 0, kSide, kSide);
    face.Draw(&dc, 0x8000);
    EXPECT_TRUE(dc.codes.empty());
    std::filesystem::remove_all(folder);
}

TEST_F(FaceDrawing, AFaceDrawsItsKindsInOrderWithTheirLayers) {
    CMontageObj face(&host);
    // The call returns the former colour, which is set again below; the odd colour in between
    // shows whether Draw leaves the context as it found it.
    const COLORREF text = dc.SetTextColor(RGB(1, 2, 3));
    face.Draw(&dc, 0x8000); // an empty rectangle: nothing, and the context as it was
    EXPECT_TRUE(dc.codes.empty());
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    dc.SetTextColor(text);

    face.m_rect = CRect(0, 0, kSide, kSide);
    face.m_layout.m_extra[2] = 3;
    face.m_layout.m_partNo[0] = 51;
    face.Draw(&dc, 0x8000);
    const std::vector<int> outline = {'G', 'J', 128, 121, 192};
    // The five codes must follow one another directly; a glyph of another kind between them would
    // make the search fail.
    const auto at = std::search(dc.codes.begin(), dc.codes.end(), outline.begin(), outline.end());
    EXPECT_NE(at, dc.codes.end()) << "the face outline's glyphs";
    // The hair comes first, the fringe late.
    ASSERT_FALSE(dc.codes.empty());
    // The expected code comes from the catalogue and the layout's own part number, so the check
    // does not depend on which hair is the default.
    EXPECT_EQ(dc.codes.front(), FaceCatalogue::GlyphCode(1, face.m_layout.m_partNo[1]));

    // A part of two pixels or less is left out.
    dc.codes.clear();
    // Three layout units of height come to no more than two pixels once the face is fitted into
    // 200 pixels.
    face.m_layout.m_partRect[9] = RECT{160, 255, 240, 258};
    face.Draw(&dc, 0x8000);
    const int mouth = FaceCatalogue::GlyphCode(9, face.m_layout.m_partNo[9]);
    EXPECT_EQ(std::count(dc.codes.begin(), dc.codes.end(), mouth), 0);
}

TEST_F(FaceDrawing, ThePictureShowsTheSkinAndTheLines) {
    CMontageObj face(&host);
    face.m_rect = CRect(0, 0, kSide, kSide);
    face.BkColor = RGB(250, 200, 160);
    face.PenColor = RGB(0, 0, 0);
    face.DrawWithBackground(&dc, &face.m_rect);
    // A cheek is skin, a corner the page's colour, and the face has its outline.
    CRect eye;
    face.GetPartRect(4, eye);
    // The point is found from the eye's rectangle, 2 pixels in from its left edge and 12 below it,
    // so it follows the layout's scale.
    EXPECT_EQ(dc.GetPixel(eye.left + 2, eye.bottom + 12), RGB(250, 200, 160));
    EXPECT_NE(dc.GetPixel(1, kSide - 2), RGB(250, 200, 160));
    int lines = 0;
    // Counts the pixels of exactly the pen colour along the middle row; a pixel blended with the
    // skin does not count.
    for (int x = 0; x < kSide; ++x)
        lines += dc.GetPixel(x, kSide / 2) == RGB(0, 0, 0);
    EXPECT_GE(lines, 4);
}

TEST_F(FaceDrawing, APartMovedOutsideTheFaceStopsAtItsEdgeWithItsSize) {
    CMontageObj face(&host);
    face.m_rect = CRect(0, 0, 180, 180);
    CRect eye;
    face.GetPartRect(4, eye);
    const CSize size = eye.Size();
    // 500 pixels is far more than the face's width of 180, so the whole eye lies outside before
    // the call.
    eye.OffsetRect(-500, 0);
    ASSERT_TRUE(face.SetPartRect(4, eye));
    // Reads the rectangle back from the face, since the checks are about what was stored and not
    // about what was passed in.
    face.GetPartRect(4, eye);
    EXPECT_EQ(eye.left, 0);
    EXPECT_NEAR(eye.Width(), size.cx, 1);
    // The kinds run from 0 to 12, so 13 is the first number to be refused.
    EXPECT_FALSE(face.SetPartRect(13, eye));
}

// The ink of the picture (what is not the page's grey): its bounds and its centre.
struct Ink {
    CRect bounds;
    CPoint centre;
};
Ink InkOf(CDC& dc, int side) {
    // The bounds start inside out, so the first ink pixel sets all four edges. With no ink they
    // stay that way, with a width of -200 and the centre at 0, 0.
    Ink ink{CRect(side, side, 0, 0), CPoint()};
    long long sx = 0, sy = 0, count = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (dc.GetPixel(x, y) != RGB(128, 128, 128)) {
                ink.bounds.left = std::min<LONG>(ink.bounds.left, x);
                ink.bounds.top = std::min<LONG>(ink.bounds.top, y);
                // Right and bottom lie one past the last ink pixel, as in any RECT, so Width gives
                // the number of columns.
                ink.bounds.right = std::max<LONG>(ink.bounds.right, x + 1);
                ink.bounds.bottom = std::max<LONG>(ink.bounds.bottom, y + 1);
                sx += x;
                sy += y;
                ++count;
            }
    if (count)
        ink.centre = CPoint(int(sx / count), int(sy / count));
    return ink;
}

TEST_F(FaceDrawing, ATurnedFaceTurnsItsPartsAndTheirGlyphs) {
    CMontageObj face(&host);
    face.m_rect = CRect(0, 0, kSide, kSide);
    // Part 0 means that the kind is absent, so all the ink measured below belongs to the one part
    // set next.
    face.m_layout.m_partNo.fill(0);
    face.m_layout.m_partNo[12] = 5; // one part alone, high on the left
    // The rectangle is off centre and wider than high, so a turn in the wrong direction puts the
    // ink in a different place.
    face.m_layout.m_partRect[12] = RECT{40, 40, 160, 100};
    face.Draw(&dc, 0x8000);
    const Ink upright = InkOf(dc, kSide);
    // Without ink the width is negative, and the comparisons below would mean nothing.
    ASSERT_GT(upright.bounds.Width(), 10);
    // Each pixel (x, y) of the upright face goes to (side - 1 - y, x) turned a quarter, to
    // (side - 1 - x, side - 1 - y) turned half.
    struct Case {
        // In degrees, clockwise on the screen: at 90 the top left corner goes to the top right.
        int angle;
        // Bounds mirror about 200 because their far edges are exclusive, centres about 199 because
        // they are pixel positions. Ink in columns 20 to 79 has the bounds 20 and 80; turned half
        // it fills columns 120 to 179, with the bounds 120 and 180.
        CRect bounds;
        CPoint centre;
    } cases[] = {
        {180, CRect(kSide - upright.bounds.right, kSide - upright.bounds.bottom, kSide - upright.bounds.left,
                    kSide - upright.bounds.top),
         CPoint(kSide - 1 - upright.centre.x, kSide - 1 - upright.centre.y)},
        {90, CRect(kSide - upright.bounds.bottom, upright.bounds.left, kSide - upright.bounds.top, upright.bounds.right),
         CPoint(kSide - 1 - upright.centre.y, upright.centre.x)},
        {270, CRect(upright.bounds.top, kSide - upright.bounds.right, upright.bounds.bottom, kSide - upright.bounds.left),
         CPoint(upright.centre.y, kSide - 1 - upright.centre.x)},
    };
    for (const Case& c : cases) {
        // The previous drawing must go, or its ink would be measured together with the new one.
        dc.FillSolidRect(0, 0, kSide, kSide, RGB(128, 128, 128));
        face.m_angle = c.angle;
        face.Draw(&dc, 0x8000);
        const Ink turned = InkOf(dc, kSide);
        // Glyphs are drawn afresh at each angle, so single edge pixels may differ. The centre is
        // an average over all the ink and is held to a tighter limit.
        EXPECT_NEAR(turned.bounds.left, c.bounds.left, 3) << c.angle;
        EXPECT_NEAR(turned.bounds.top, c.bounds.top, 3) << c.angle;
        EXPECT_NEAR(turned.bounds.right, c.bounds.right, 3) << c.angle;
        EXPECT_NEAR(turned.bounds.bottom, c.bounds.bottom, 3) << c.angle;
        EXPECT_NEAR(turned.centre.x, c.centre.x, 2) << c.angle;
        EXPECT_NEAR(turned.centre.y, c.centre.y, 2) << c.angle;
    }
}

TEST_F(FaceDrawing, AChooserCellDrawsOnePartAlone) {
    CMontageObj face(&host);
    face.m_rect = CRect(10, 10, 90, 90);
    face.m_layout.m_partNo[3] = 0;
    face.DrawPart(&dc, 3, 0x8000);
    EXPECT_TRUE(dc.codes.empty()); // part 0: the kind is absent
    face.m_layout.m_partNo[1] = 5;
    face.DrawPart(&dc, 1, 0x8000);
    // The whole list is compared, so a glyph from any other kind, or a second one from this kind,
    // would fail the test.
    EXPECT_EQ(dc.codes, std::vector<int>{FaceCatalogue::GlyphCode(1, 5)});
}

} // namespace

namespace {

TEST_F(FaceDrawing, TheDrawingStateFillsByBrushStyleAndPutsTheContextBack) {
    CPtObj obj(&host);
    obj.m_rect = CRect(0, 0, 50, 50);
    // Without a pen the rectangle gets no outline, and the pixel read below depends on the brush
    // alone.
    obj.PenStyle = int(PS_NULL);
    obj.BrushColor = RGB(0, 200, 0);
    // This brush, the pen, the two colours and the mix mode are markers: each differs from what
    // the object selects, so the checks can tell a restored context from a changed one.
    CBrush before(RGB(1, 1, 1));
    CPen pen(PS_SOLID, 1, RGB(2, 2, 2));
    CBrush* oldBrush = dc.SelectObject(&before);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.SetTextColor(RGB(3, 3, 3));
    dc.SetBkColor(RGB(4, 4, 4));
    dc.SetROP2(R2_XORPEN);

    // Style 3 must leave the middle unfilled and style 0 must fill it. The order matters: the
    // green left by style 0 would still be there when style 3 is checked.
    for (const int style : {3, 0}) {
        obj.BrushStyle = style;
        CPtGdi gdi;
        gdi.Select(&dc, obj);
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 200, 0));
        EXPECT_EQ(dc.GetROP2(), obj.ROPMode);
        // Select has just set the object's mix mode; plain copying makes the brush colour arrive
        // unmixed, so the pixel can be compared exactly.
        dc.SetROP2(R2_COPYPEN);
        obj.DrawRect(&dc, obj.m_rect);
        EXPECT_EQ(dc.GetPixel(25, 25) == RGB(0, 200, 0), style == 0) << style;
        gdi.Restore(&dc);
        EXPECT_EQ(dc.GetTextColor(), RGB(3, 3, 3));
        EXPECT_EQ(dc.GetBkColor(), RGB(4, 4, 4));
        // The earlier brush and pen are selected again, also after stock objects.
        CBrush probe(RGB(5, 5, 5));
        // SelectObject returns the brush that was selected until now, which is how the test sees
        // what Restore put back.
        EXPECT_EQ(dc.SelectObject(&probe)->GetSafeHandle(), before.GetSafeHandle()) << style;
        // The probe is destroyed at the end of this round, so it must not stay selected.
        dc.SelectObject(&before);
        // A second Restore sets the colours again but selects nothing.
        dc.SetTextColor(RGB(9, 9, 9));
        CBrush other(RGB(6, 6, 6));
        dc.SelectObject(&other);
        gdi.Restore(&dc);
        EXPECT_EQ(dc.GetTextColor(), RGB(3, 3, 3));
        // Finding the other brush still selected shows that the second Restore left it alone; the
        // same call takes it out of the context before it is destroyed.
        EXPECT_EQ(dc.SelectObject(&before)->GetSafeHandle(), other.GetSafeHandle());
        // Sets the marker mix mode again, so the next style starts from the same state as the
        // first.
        dc.SetROP2(R2_XORPEN);
    }
    // The marker brush and pen are local to this test while the context belongs to the fixture, so
    // they are taken out before they are destroyed.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

} // namespace
