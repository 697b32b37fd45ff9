// The frame of a name field: the fit of the letters into it, its corners, the re-basing on the
// frame letters, the check of letters too small for it, and the frame under a scaling.
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace lettertest;

namespace {

// A letter 250 wide and 300 high at size 300 (one letter unit a design unit).
COneLetter Wide250() {
    return Shape(300, 550, {Stem(320, 360, 320, 580)});
}

// Two such letters from x = 100 on the baseline y = 0 (horizontal: x 100..600, y -300..0;
// vertical: a column x -25..225, y 0..600), a name field with its frame letters.
std::unique_ptr<CEmbNText> FramedText(Design& design, BOOL vertical, float size = 300.0f) {
    CLetterList letters;
    letters.push_back(FontLetter(1, 'A', size, Wide250()));
    letters.push_back(FontLetter(1, 'B', size, Wide250()));
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 100, 0, 0,
                                            100, 0, vertical, 0, 0, TRUE, FALSE, 1, 1);
    text->RecalcLayout();
    text->MakeFrameLetters();
    return text;
}

void SetFrame(CEmbNText& text, const CRect& rect, const CAffineTrans& trans = CAffineTrans()) {
    text.SetFrameRect(rect);
    text.SetFrameTrans(trans);
    text.UpdateFrameCorners();
}

struct FitCase {
    const char* name;
    BOOL vertical;
    BOOL mode;
    int vPlacement, hPlacement;
    CRect frame;
    float sx, sy, tx, ty;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameFit : public ::testing::TestWithParam<FitCase> {};

// The fit maps the letters' centre (horizontal: 350, -150; vertical: 100, 300) to (tx, ty) and
// scales by (sx, sy).
TEST_P(FrameFit, ScaleAndPlacement) {
    const FitCase& c = GetParam();
    Design design;
    auto text = FramedText(design, c.vertical);
    SetFrame(*text, c.frame);
    text->SetFrameMode(c.mode, c.vPlacement, c.hPlacement);
    text->UpdateFrame(nullptr);
    float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
    text->GetTransform()->Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
    EXPECT_NEAR(m11, c.sx, 1e-4);
    EXPECT_NEAR(m22, c.sy, 1e-4);
    float x = 0, y = 0;
    text->GetTransform()->Transform(c.vertical ? 100.0f : 350.0f, c.vertical ? 300.0f : -150.0f, &x, &y);
    EXPECT_NEAR(x, c.tx, 1e-2);
    EXPECT_NEAR(y, c.ty, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    NameField, FrameFit,
    ::testing::Values(
        // Frame mode 0 stretches along the line only: the letters fill the width, keep their height.
        FitCase{"StretchedOntoTheWidth", FALSE, FALSE, 1, 1, CRect(0, 0, 1000, 200), 2.0f, 1.0f, 500.0f,
                -150.0f},
        // Mode 1, a frame bound by its width: the letters fill it, at most their height.
        FitCase{"NarrowAtTheTop", FALSE, TRUE, 0, 1, CRect(0, 0, 400, 600), 0.8f, 0.4f, 200.0f, 60.0f},
        FitCase{"NarrowCentred", FALSE, TRUE, 1, 1, CRect(0, 0, 400, 600), 0.8f, 0.4f, 200.0f, 240.0f},
        FitCase{"NarrowAtTheBottom", FALSE, TRUE, 2, 1, CRect(0, 0, 400, 600), 0.8f, 0.4f, 200.0f, 420.0f},
        // Mode 1, a wide frame: the letters take its height, placed left, centred or right.
        FitCase{"WideLeft", FALSE, TRUE, 1, 0, CRect(0, 0, 1000, 200), 2.0f / 3, 2.0f / 3, 500.0f / 3,
                100.0f},
        FitCase{"WideCentred", FALSE, TRUE, 1, 1, CRect(0, 0, 1000, 200), 2.0f / 3, 2.0f / 3, 500.0f, 100.0f},
        FitCase{"WideRight", FALSE, TRUE, 1, 2, CRect(0, 0, 1000, 200), 2.0f / 3, 2.0f / 3, 2500.0f / 3,
                100.0f},
        FitCase{"VerticalStretched", TRUE, FALSE, 1, 1, CRect(0, 0, 500, 1200), 2.0f, 2.0f, 250.0f, 600.0f},
        FitCase{"VerticalNarrowAtTheBottom", TRUE, TRUE, 2, 1, CRect(0, 0, 200, 1200), 0.8f, 0.8f, 100.0f,
                960.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameFit, LettersWithoutExtentLeaveTheTransform) {
    Design design;
    CLetterList letters;
    for (WORD code : {WORD('A'), WORD('B')}) {
        auto letter = std::make_unique<CLetter>();
        letter->m_FontID = 1;
        letter->m_Code = code;
        letter->m_Size = 300.0f;
        letters.push_back(std::move(letter));
    }
    CEmbNText text(design.services, std::move(letters), CLineStarts{}, 100, 0, 0, 100, 0, FALSE, 0, 0, TRUE,
                   TRUE, 1, 1);
    text.MakeFrameLetters();
    SetFrame(text, CRect(0, 0, 1000, 200));
    CAffineTrans placement;
    placement.Scale(3.0f, 2.0f);
    placement.Translate(40.0f, 50.0f);
    text.SetTransform(placement);
    text.UpdateFrame(nullptr);
    EXPECT_TRUE(*text.GetTransform() == placement);
}

TEST(FrameCorners, AZeroRectangleLeavesThemAndOthersGoThroughTheFrameTransform) {
    Design design;
    auto text = FramedText(design, FALSE);
    const std::vector<CPoint> before = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    text->m_FrameCorners = before;
    SetFrame(*text, CRect(0, 0, 0, 0));
    EXPECT_EQ(text->m_FrameCorners, before);

    CAffineTrans trans;
    trans.Scale(2.0f, 3.0f);
    trans.Translate(10.0f, 20.0f);
    SetFrame(*text, CRect(0, 0, 100, 50), trans);
    EXPECT_EQ(text->m_FrameCorners, (std::vector<CPoint>{{10, 20}, {210, 20}, {10, 170}, {210, 170}}));
}

TEST(FrameRebase, TheFrameKeepsItsPlaceInTheDesign) {
    Design design;
    auto text = FramedText(design, FALSE);
    CAffineTrans trans;
    trans.Rotate(30.0f);
    trans.Translate(500.0f, 700.0f);
    SetFrame(*text, CRect(-40, -350, 900, 50), trans);
    text->SetFrameMode(2, 1, 1);
    const std::vector<CPoint> before = text->m_FrameCorners;
    text->RebaseFrame();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(text->m_FrameCorners[i].x, before[i].x, 2) << i;
        EXPECT_NEAR(text->m_FrameCorners[i].y, before[i].y, 2) << i;
    }
    EXPECT_EQ(text->GetFrameMode(), 1);
    // In the frame's new space the frame letters fill the rectangle's width exactly.
    const CRect frame = text->GetFrameRect();
    CAffineTrans fit = text->GetFrameLettersFit();
    float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
    fit.Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
    EXPECT_NEAR(m11, 1.0f, 0.01f);
    EXPECT_NE(frame, CRect(-40, -350, 900, 50));
}

TEST(FrameRefit, AFieldWhoseFontWasReplacedIsRebasedAfterLoading) {
    Design design;
    auto text = FramedText(design, FALSE);
    SetFrame(*text, CRect(-40, -350, 900, 50));
    const CRect before = text->GetFrameRect();
    text->RefitFrameAfterLoad();
    EXPECT_EQ(text->GetFrameRect(), before);
    design.fake.AddFontSubstitution(IDesignDocument::kFontSubstituted);
    text->RefitFrameAfterLoad();
    EXPECT_EQ(text->GetFrameRect().Width(), 500); // the frame letters' own width
}

struct SmallCase {
    const char* name;
    float size;
    BOOL mode;
    CRect frame;
    float frameScale;
    BOOL tooSmall;
};

void PrintTo(const SmallCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameTextTooSmall : public ::testing::TestWithParam<SmallCase> {};

TEST_P(FrameTextTooSmall, Answer) {
    const SmallCase& c = GetParam();
    Design design;
    auto text = FramedText(design, FALSE, c.size);
    CAffineTrans trans;
    trans.Scale(c.frameScale, c.frameScale);
    text->SetFrameMode(c.mode, 1, 1);
    if (c.frame != CRect())
        SetFrame(*text, c.frame, trans);
    EXPECT_EQ(text->IsFrameTextTooSmall(), c.tooSmall);
}

// The frame letters measure 500 wide at size 300; a letter height below 50 is too small whatever
// the frame, as is one the frame would shrink below it.
INSTANTIATE_TEST_SUITE_P(
    NameField, FrameTextTooSmall,
    ::testing::Values(SmallCase{"LettersBelowFiveMillimetres", 40.0f, FALSE, CRect(), 1.0f, TRUE},
                      SmallCase{"LargeLettersInTheirOwnFrame", 300.0f, FALSE, CRect(), 1.0f, FALSE},
                      SmallCase{"AFrameShrunkTenfold", 300.0f, TRUE, CRect(100, -300, 600, 0), 0.1f, TRUE},
                      SmallCase{"AFrameOfNoWidth", 300.0f, FALSE, CRect(100, -300, 100, 0), 1.0f, TRUE}),
    [](const auto& info) { return std::string(info.param.name); });

// Scaling a name field that keeps proportions fits its letters anew: a stretch of the frame does
// not stretch them.
TEST(FrameScale, ProportionsKeptOnlyInFrameMode) {
    for (const BOOL mode : {FALSE, TRUE}) {
        Design design;
        auto text = FramedText(design, FALSE);
        SetFrame(*text, CRect(0, 0, 1000, 200));
        text->SetFrameMode(mode, 1, 1);
        text->UpdateFrame(nullptr);
        const float ratioBefore = [&] {
            float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
            text->GetTransform()->Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
            return m11 / m22;
        }();
        text->Scale(0, 0, 2.0f, 1.0f);
        float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
        text->GetTransform()->Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
        EXPECT_NEAR(m11 / m22, mode ? ratioBefore : 2.0f * ratioBefore, 1e-3) << mode;
    }
}

} // namespace
