// The painter: a few pixel checks of figures drawn into a memory bitmap, and the context left as
// it was found.
#include "editor/ui/attributes/hints/HintIllustrations.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Pen.h"

#include <gtest/gtest.h>

namespace {

using F = SewAttrField;

// Paints hint figures into a blue 32-bit memory bitmap and reads single pixels back. The tests
// fill a figure by hand or through an illustration routine, pass it to PaintHintFigure, then
// compare colours or the state of the context. The destructor selects the first bitmap back before
// the members are destroyed, because GDI does not delete a bitmap that is still selected into a
// context.
class HintCanvas {
public:
    HintCanvas(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        // Blue differs from the white, black and red expected below, so a pixel the painter missed
        // cannot pass as painted.
        dc.FillSolidRect(0, 0, width, height, RGB(0, 0, 255));
    }
    ~HintCanvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST(HintPainter, NeedleMarksBlocksAndBoxesHaveTheirSizes) {
    HintCanvas canvas(20, 20);
    HintFigure fig;
    fig.Fill(0, 0, 20, 20, RGB(255, 255, 255));
    fig.Mark(4, 4);
    fig.Block(10, 10, 12, 13);
    PaintHintFigure(&canvas.dc, fig, 20, 20, nullptr);
    // The 5 by 5 window holds the mark's 3 by 3 square around (4, 4) and a ring one pixel wide
    // that must stay white.
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 6; ++x) {
            const bool inside = x >= 3 && x <= 5 && y >= 3 && y <= 5;
            EXPECT_EQ(canvas.At(x, y), inside ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
        }
    EXPECT_EQ(canvas.At(11, 12), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(12, 12), RGB(255, 255, 255)); // right exclusive
    EXPECT_EQ(canvas.At(11, 13), RGB(255, 255, 255)); // bottom exclusive
}

TEST(HintPainter, PensAreMadeForTheDrawingAndTheEntryPenPutBack) {
    HintCanvas canvas(200, 110);
    CPen mine(PS_SOLID, 1, RGB(0, 255, 0));
    canvas.dc.SelectObject(&mine);
    CSewAttrValues values;
    CSewAttrDefined defined;
    defined.SetAll(1);
    HintInputs in;
    in.values = &values;
    in.defined = &defined;
    in.width = 200;
    in.height = 110;
    // The inputs hold pointers, so a value set after them still reaches CutRest.
    values.Number(F::LineCutRestType) = 1;
    HintFigure fig;
    SewAttrHints::CutRest(fig, in);
    PaintHintFigure(&canvas.dc, fig, 200, 110, nullptr);
    // The red circle over the black one: its leftmost point at (54, 54).
    EXPECT_EQ(canvas.At(54, 54), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(10, 10), RGB(255, 255, 255));
    // Handles are compared because GetCurrentPen may return a different wrapper object for the
    // same pen.
    EXPECT_EQ(canvas.dc.GetCurrentPen()->GetSafeHandle(), mine.GetSafeHandle());
}

TEST(HintPainter, TheIsotropicMappingIsPutBack) {
    HintCanvas canvas(300, 110);
    CSewAttrValues values;
    CSewAttrDefined defined;
    HintInputs in;
    in.values = &values;
    in.defined = &defined;
    values.Measure(F::RegionStipplingSpace).display = 2.0f;
    HintFigure fig;
    SewAttrHints::StipplingSpace(fig, in);
    PaintHintFigure(&canvas.dc, fig, 300, 110, nullptr);
    // GetPixel takes logical coordinates, so the pixel checks below count on MM_TEXT being back.
    EXPECT_EQ(canvas.dc.GetMapMode(), MM_TEXT);
    // The meander's first tile starts at the top-left corner, an eighth of the window across.
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    int dark = 0;
    // At least 9 black pixels are needed along this row, so the corner tile alone is not enough.
    for (int x = 0; x < 300; ++x)
        dark += canvas.At(x, 50) == RGB(0, 0, 0);
    EXPECT_GT(dark, 8);
}

TEST(HintPainter, TextStandsOnWhite) {
    HintCanvas canvas(120, 30);
    HintFigure fig;
    // On a blue ground, the white counted below has to come from behind the text.
    fig.Fill(0, 0, 120, 30, RGB(0, 0, 255));
    fig.Text(3, 3, "Hint");
    PaintHintFigure(&canvas.dc, fig, 120, 30, nullptr);
    int black = 0, white = 0;
    for (int y = 3; y < 15; ++y)
        for (int x = 3; x < 25; ++x) {
            black += canvas.At(x, y) == RGB(0, 0, 0);
            white += canvas.At(x, y) == RGB(255, 255, 255);
        }
    EXPECT_GT(black, 5);
    EXPECT_GT(white, 20);
    EXPECT_EQ(canvas.At(100, 25), RGB(0, 0, 255));
}

} // namespace
