// The deformed text on screen, drawn into memory bitmaps (one pixel a design unit): the envelope
// outline and the handle marks as not-XOR feedback that a second drawing takes away, a framed
// text's red outline drawn with the copy pen, and no feedback at all for a framed text when asked.
#include "editor/model/lettering/EmbDText.h"

#include "editor/model/lettering/tests/LetteringSupport.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include "platform/gdi/dc/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace lettertest;

namespace {

class DeformBorrowedDC : public CDC {
public:
    explicit DeformBorrowedDC(HDC handle) { Attach(handle); }
    ~DeformBorrowedDC() override { Detach(); }
};

// "HH" 300 high from (20, 350), bent by the kind.
std::unique_ptr<CEmbDText> DeformedWord(Design& design, int kind, float rate) {
    CLetterList letters;
    letters.push_back(FontLetter(1, 'H', 300, ShapeH(), 5));
    letters.push_back(FontLetter(1, 'H', 300, ShapeH(), 5));
    CEmbNText text(design.services, std::move(letters), CLineStarts{}, 20, 350, 10, 100, 0, FALSE, 0, 0, FALSE,
                   FALSE, 1, 1);
    auto deformed = std::make_unique<CEmbDText>(text, kind, rate);
    deformed->RecalcLayout();
    return deformed;
}

std::vector<COLORREF> Pixels(const LetterCanvas& canvas) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

} // namespace

TEST(DeformDrawing, FeedbackDrawnTwiceLeavesTheViewAsItWas) {
    for (int kind : {18, 24}) {
        SCOPED_TRACE(kind);
        Design design;
        auto text = DeformedWord(design, kind, kind == 24 ? 60.0f : 20.0f);
        LetterCanvas view(700, 700);
        view.dc.FillSolidRect(100, 100, 300, 100, RGB(200, 40, 40));
        design.fake.m_MakeClientDC = [&view] { return std::make_unique<DeformBorrowedDC>(view.dc.GetSafeHdc()); };
        const std::vector<COLORREF> before = Pixels(view);
        text->DrawDeformHandles(design.fake, FALSE);
        text->DrawDeformHandleMarks(design.fake, TRUE);
        EXPECT_NE(Pixels(view), before);
        text->DrawDeformHandleMarks(design.fake, TRUE);
        text->DrawDeformHandles(design.fake, FALSE);
        EXPECT_EQ(Pixels(view), before);
    }
}

TEST(DeformDrawing, RateHandleIsAGreenDiamondWithItsLine) {
    Design design;
    auto text = DeformedWord(design, 0, 50.0f);
    LetterCanvas view(700, 500);
    design.fake.m_MakeClientDC = [&view] { return std::make_unique<DeformBorrowedDC>(view.dc.GetSafeHdc()); };
    text->DrawDeformHandleMarks(design.fake, FALSE);
    const CPoint c = text->RateHandleCentre(design.fake);
    // The horizontal diagonal of a handle that moves up and down, green above and below it.
    EXPECT_EQ(view.Pixel(c.x - 4, c.y), RGB(0, 0, 0));
    EXPECT_EQ(view.Pixel(c.x, c.y - 4), RGB(0, 255, 0));
    EXPECT_EQ(view.Pixel(c.x, c.y + 4), RGB(0, 255, 0));
    EXPECT_FALSE(view.Inked(c.x + 10, c.y));
}

TEST(DeformDrawing, AFramedTextShowsARedOutlineOnlyWhenDrawnDirectly) {
    Design design;
    auto text = DeformedWord(design, 18, 20.0f);
    text->SetFrame(TRUE);
    LetterCanvas view(700, 500);
    design.fake.m_MakeClientDC = [&view] { return std::make_unique<DeformBorrowedDC>(view.dc.GetSafeHdc()); };
    text->DrawDeformHandles(design.fake, TRUE);
    EXPECT_EQ(view.InkCount(), 0);
    LetterCanvas print(700, 500);
    text->DrawDeformFrame(design.fake, &print.dc, TRUE, FALSE);
    int red = 0, other = 0;
    for (int y = 0; y < print.height(); ++y)
        for (int x = 0; x < print.width(); ++x) {
            const COLORREF p = print.Pixel(x, y);
            if (p == RGB(255, 0, 0))
                ++red;
            else if (p != RGB(255, 255, 255))
                ++other;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

TEST(DeformDrawing, AFramedArcShowsItsFrameAsASectorOfTheRing) {
    Design design;
    // A rate low enough that the frame's width spans less than half the circle.
    auto text = DeformedWord(design, 24, 20.0f);
    text->SetFrame(TRUE);
    text->MakeFrameLetters();
    text->UpdateFrameCorners();
    ASSERT_GT(text->GetFrameRect().Width(), 0);
    text->RecalcLayout();
    LetterCanvas print(1000, 1000);
    text->DrawDeformFrame(design.fake, &print.dc, TRUE, FALSE);
    const double cx = text->GetArcCenterX(), cy = text->GetArcCenterY(), R = text->GetArcRadius();
    const double frameHeight = text->GetFrameRect().Height();
    int red = 0, stray = 0, minX = print.width(), maxX = -1;
    for (int y = 0; y < print.height(); ++y)
        for (int x = 0; x < print.width(); ++x) {
            if (print.Pixel(x, y) != RGB(255, 0, 0))
                continue;
            ++red;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            const double d = std::hypot(x - cx, y - cy);
            // Between the circle and the frame's height outside it, above the centre.
            if (d < R - 3 || d > R + frameHeight + 3 || y > cy)
                ++stray;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(stray, 0);
    // The sector spans the frame's width along the circle: at least its chord on the inner arc.
    const double width = text->GetFrameRect().Width();
    EXPECT_GE(maxX - minX, 2 * R * std::sin(width / (2 * R)) - 2);
}
