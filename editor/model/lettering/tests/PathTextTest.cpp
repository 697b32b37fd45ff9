// Text on a path: the layout along the outline by alignment, direction and orientation, the
// letters' placement through the text's scaling only, the record with its older versions, the
// geometry that goes through the path, and a text on a circle sewn into a DST file and read back.
#include "editor/model/lettering/EmbAText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace lettertest;
using testsupport::ByteVector;
using testsupport::Medium;

namespace pathtexttest {

// A line of plain points, open or closed.
std::unique_ptr<CEmbLine> Line(Design& design, std::initializer_list<CPoint> points, BOOL open = TRUE) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return std::make_unique<CEmbLine>(design.services, CRect(0, 0, 1000, 1000), list, open);
}

// n square letters ("O", 300 x 300 letter units), each `size` high and so as wide.
CLetterList Squares(int n, float size) {
    CLetterList letters;
    for (int i = 0; i < n; ++i)
        letters.push_back(FontLetter(1, 'O', size, ShapeO()));
    return letters;
}

std::unique_ptr<CEmbNText> Source(Design& design, CLetterList letters, BOOL vertical = FALSE) {
    return std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 0, 0, 0, 100, 0, vertical,
                                       0, 0, FALSE, FALSE, 1, 1);
}

// A text fitted to the path and laid out, linked both ways as the fit command links them.
std::unique_ptr<CEmbAText> Fit(const CEmbText& source, CEmbPath& path, int hAlign, BOOL reverse = FALSE,
                               int orientation = 0, int vAlign = 0) {
    auto text = std::make_unique<CEmbAText>(source, hAlign, vAlign, orientation, reverse, &path);
    path.SetFittedText(text.get());
    text->RecalcLayout();
    return text;
}

std::vector<float> CentresX(const CEmbText& text) {
    std::vector<float> xs;
    for (const auto& letter : text.GetLetters())
        xs.push_back(letter->m_LayoutX);
    return xs;
}

float ScaleXOf(const CAffineTrans& t) {
    float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
    t.Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
    return m11;
}

struct NeedleStep {
    CPoint from, to;
    bool operator==(const NeedleStep&) const = default;
};

void PrintTo(const NeedleStep& m, std::ostream* os) {
    *os << "(" << m.from.x << "," << m.from.y << ")-(" << m.to.x << "," << m.to.y << ")";
}

// The stitched moves of the needle, moved by offset; moves that go nowhere left out.
std::vector<NeedleStep> NeedleStepsOf(const CSew& sew, CPoint offset) {
    std::vector<NeedleStep> moves;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints pts = seg.GetPoints();
        CPoint prev;
        for (int k = 0; k < pts.GetSize(); ++k) {
            CPoint p;
            pts.GetAt(k, &p);
            p = CPoint(p.x + offset.x, p.y + offset.y);
            if (k > 0 && p != prev)
                moves.push_back({prev, p});
            prev = p;
        }
    }
    return moves;
}

// ---- Layout along a straight path of 1000 from (0, 0) to the right.

struct AlignCase {
    const char* name;
    int hAlign;
    BOOL reverse;
    std::vector<float> centres; // letter centres along the path
    float spacing;              // the text spacing after the layout
    float height;               // a letter's design height after the layout
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class PathTextAlignment : public ::testing::TestWithParam<AlignCase> {};

// Two letters 100 wide, spacing 0: a text of 200.
TEST_P(PathTextAlignment, PlacesTheLettersAlongThePath) {
    const AlignCase& c = GetParam();
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    ASSERT_EQ(path->GetOutlineLength(), 1000);
    auto source = Source(design, Squares(2, 100));
    auto text = Fit(*source, *path, c.hAlign, c.reverse);
    const std::vector<float> xs = CentresX(*text);
    ASSERT_EQ(xs.size(), c.centres.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], c.centres[i], 1.0f) << "letter " << i;
        EXPECT_NEAR(text->GetLetter(int(i))->m_LayoutY, 0.0f, 1.0f);
    }
    EXPECT_FLOAT_EQ(text->GetTextSpacing(), c.spacing);
    const CRect box = text->GetLetter(0)->GetBoundRect();
    EXPECT_NEAR(box.Height(), c.height, 1.0);
    // The letters stand on the path; a reversed text, turned over, hangs below it.
    EXPECT_NEAR(c.reverse ? box.top : box.bottom, 0, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lettering, PathTextAlignment,
    ::testing::Values(AlignCase{"StartAtTheStart", 0, FALSE, {50, 150}, 0, 100},
                      // Alignment 1 on a path of 1000 with a text of 200: from 400 to 600.
                      AlignCase{"CentredSpans400To600", 1, FALSE, {450, 550}, 0, 100},
                      AlignCase{"EndAtTheEnd", 2, FALSE, {850, 950}, 0, 100},
                      // Scaled by 1000 / 200 to cover the path.
                      AlignCase{"ScaledToCover", 3, FALSE, {250, 750}, 0, 500},
                      // Spaced by 800 to cover the path.
                      AlignCase{"SpacedToCover", 4, FALSE, {50, 950}, 800, 100},
                      // Reversed: from the end of the outline, backwards.
                      AlignCase{"ReversedStartsAtTheEnd", 0, TRUE, {950, 850}, 0, 100},
                      AlignCase{"ReversedEndsAtTheStart", 2, TRUE, {150, 50}, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathText, AlignmentCentreOfTheSpanAlsoCountsShiftsAndSpacing) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto letters = Squares(3, 100);
    letters[1]->m_ShiftX = 20.0f;
    auto source = Source(design, std::move(letters));
    auto text = std::make_unique<CEmbAText>(*source, 1, 0, 0, FALSE, path.get());
    text->SetPlacement(CAffineTrans(), 40.0f);
    text->RecalcLayout();
    // 300 of letters, 2 x 40 of spacing and a shift of 20: 400, from 300 to 700.
    const std::vector<float> xs = CentresX(*text);
    EXPECT_NEAR(xs[0], 350, 1);
    EXPECT_NEAR(xs[1], 350 + 100 + 40 + 20, 1);
    EXPECT_NEAR(xs[2], 650, 1);
}

TEST(PathText, FlipAngleByMirrorAndReverse) {
    struct Case {
        bool mirror;
        BOOL reverse;
        float flip;
    };
    for (const Case c : {Case{false, FALSE, 0}, Case{true, FALSE, 180}, Case{false, TRUE, 180}, Case{true, TRUE, 0}}) {
        Design design;
        auto path = Line(design, {{0, 0}, {1000, 0}});
        auto source = Source(design, Squares(2, 100));
        auto text = Fit(*source, *path, 1, c.reverse);
        if (c.mirror)
            text->Scale(500, 0, -1.0f, 1.0f);
        for (const auto& letter : text->GetLetters()) {
            EXPECT_FLOAT_EQ(letter->m_LayoutAngle, c.flip) << c.mirror << " " << c.reverse;
            EXPECT_FLOAT_EQ(letter->m_BaselineAngle, c.flip);
        }
    }
}

TEST(PathText, ScaledAlignmentLaidOutTwiceKeepsItsScale) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(2, 100));
    auto text = Fit(*source, *path, 3);
    const CAffineTrans first = *text->GetTransform();
    const std::vector<float> xs = CentresX(*text);
    text->RecalcLayout();
    text->RecalcLayout();
    EXPECT_NEAR(ScaleXOf(*text->GetTransform()), ScaleXOf(first), 1e-4);
    EXPECT_NEAR(ScaleXOf(first), 5.0, 1e-3);
    EXPECT_EQ(CentresX(*text), xs);
}

TEST(PathText, SpacedAlignmentWithOneLetterKeepsTheSpacing) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(1, 100));
    auto text = std::make_unique<CEmbAText>(*source, 4, 0, 0, FALSE, path.get());
    text->SetPlacement(CAffineTrans(), 15.0f);
    text->RecalcLayout();
    EXPECT_FLOAT_EQ(text->GetTextSpacing(), 15.0f);
    // The one letter sits where the gap of the whole path less its own width puts it.
    EXPECT_NEAR(text->GetLetter(0)->m_LayoutX, 50, 1);
}

TEST(PathText, SpacedAlignmentOnAClosedPathSharesTheGapAmongAllLetters) {
    Design design;
    // A closed square of 4 x 250.
    auto path = Line(design, {{0, 0}, {250, 0}, {250, 250}, {0, 250}}, FALSE);
    ASSERT_EQ(path->GetOutlineLength(), 1000);
    auto source = Source(design, Squares(4, 50));
    auto text = Fit(*source, *path, 4);
    // (1000 - 200) / 4: the same gap after the last letter as between the others.
    EXPECT_FLOAT_EQ(text->GetTextSpacing(), 200.0f);
}

TEST(PathText, UprightLettersKeepTheirDirectionRoundACorner) {
    Design design;
    auto path = Line(design, {{0, 0}, {500, 0}, {500, 500}});
    auto source = Source(design, Squares(6, 100));
    for (const int orientation : {0, 1}) {
        auto text = Fit(*source, *path, 1, FALSE, orientation);
        const CLetter& last = *text->GetLetter(5);
        // The last letter stands on the downward leg.
        EXPECT_NEAR(last.m_LayoutX, 500, 1);
        EXPECT_NEAR(last.m_BaselineAngle, 90.0f, 0.5f);
        EXPECT_NEAR(last.m_LayoutAngle, orientation == 1 ? 0.0f : 90.0f, 0.5f) << orientation;
        EXPECT_NEAR(text->GetLetter(0)->m_LayoutAngle, 0.0f, 0.5f);
    }
}

TEST(PathText, VerticalWritingTurnsTheLettersAcrossThePath) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(2, 100), TRUE);
    auto text = Fit(*source, *path, 0);
    EXPECT_FLOAT_EQ(text->GetLetter(0)->m_LayoutAngle, -90.0f);
    EXPECT_EQ(text->GetLetterAnchor(), 3);
    // Advances by the letters' heights.
    EXPECT_NEAR(text->GetLetter(1)->m_LayoutX - text->GetLetter(0)->m_LayoutX, 100, 1);
}

// ---- Placement: of the text's transform only the scaling and a mirror reach the letters.

TEST(PathText, LettersTakeTheScalingButNotTheTurnOrPlaceOfTheText) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(1, 100));
    auto text = Fit(*source, *path, 0);
    CAffineTrans placement;
    placement.Scale(2.0f, 2.0f);
    placement.Rotate(30.0f);
    placement.Translate(700.0f, 900.0f);
    text->SetPlacement(placement, 0.0f);
    text->LayoutOnPath(0.0f);
    const CLetter& letter = *text->GetLetter(0);
    CFPoint bl, br, tl, tr;
    letter.GetBoxCorners(TRUE, TRUE, &bl, &br, &tl, &tr);
    // Twice as large, upright, the bottom centre on the layout point.
    EXPECT_NEAR(br.x - bl.x, 200, 0.5);
    EXPECT_NEAR(br.y - bl.y, 0, 0.5);
    EXPECT_NEAR(bl.y - tl.y, 200, 0.5);
    EXPECT_NEAR((bl.x + br.x) / 2, letter.m_LayoutX, 0.5);
    EXPECT_NEAR(bl.y, letter.m_LayoutY, 0.5);
    EXPECT_NEAR(letter.m_LayoutX, 100, 1);
}

TEST(PathText, ScalingOnlyUniformlyOrByAMirror) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(2, 100));
    auto text = Fit(*source, *path, 0);
    const CAffineTrans before = *text->GetTransform();
    text->Scale(0, 0, 2.0f, 3.0f);
    EXPECT_TRUE(*text->GetTransform() == before);
    EXPECT_EQ(text->GetLetter(0)->GetBoundRect().Height(), 100);

    text->Scale(300, 300, 2.0f, 2.0f);
    const CRect box = text->GetLetter(0)->GetBoundRect();
    EXPECT_NEAR(box.Height(), 200, 1);
    EXPECT_NEAR(box.bottom, 0, 1);
    EXPECT_NEAR(text->GetLetter(0)->m_LayoutX, 100, 1);
    EXPECT_NEAR(text->GetLetter(1)->m_LayoutX, 300, 1);
    // The path stays as it was.
    EXPECT_EQ(path->GetOutlineLength(), 1000);
}

TEST(PathText, RotationIsIgnored) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(2, 100));
    auto text = Fit(*source, *path, 0);
    const std::vector<float> xs = CentresX(*text);
    text->Rotate(0, 0, 45.0f);
    EXPECT_TRUE(*text->GetTransform() == CAffineTrans());
    EXPECT_EQ(CentresX(*text), xs);
}

TEST(PathText, SmallTextKeepsTheSmallLetterMinimum) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    CLetterList letters;
    letters.push_back(FontLetter(303, 'O', 40, ShapeO()));
    CEmbSText small(design.services, std::move(letters), {}, 0, 0, 0, 100, 0, FALSE);
    auto text = Fit(small, *path, 0);
    EXPECT_TRUE(text->IsFromSmallText());
    EXPECT_DOUBLE_EQ(text->GetLetter(0)->GetMinimumHeight(), 30.0);
    auto ordinary = Source(design, CLetterList{});
    EXPECT_FALSE(CEmbAText(*ordinary, 0, 0, 0, FALSE, path.get()).IsFromSmallText());
}

// ---- Moving along the path.

TEST(PathText, MovingAlongTheFractionOfThePathInEitherRun) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(1, 100));
    for (const BOOL reverse : {FALSE, TRUE}) {
        auto text = Fit(*source, *path, 0, reverse);
        const float before = text->GetLetter(0)->m_LayoutX;
        text->MoveAlongPath(0.1f);
        EXPECT_FLOAT_EQ(text->GetOffset(), reverse ? -0.1f : 0.1f);
        // Either way the letter follows a drag along the path's own direction.
        EXPECT_NEAR(text->GetLetter(0)->m_LayoutX - before, 100, 1) << reverse;
        text->MoveAlongPath(-0.1f);
        EXPECT_NEAR(text->GetLetter(0)->m_LayoutX, before, 1);
    }
}

TEST(PathText, KeepingTheAlignmentOnResizeGrowsTheOffsetInBothDirections) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(1, 100));
    struct Case {
        int hAlign;
        float grows;
    };
    for (const BOOL reverse : {FALSE, TRUE})
        for (const Case c : {Case{2, 0.1f}, Case{1, 0.05f}, Case{0, 0.0f}}) {
            auto text = Fit(*source, *path, c.hAlign, reverse);
            text->KeepAlignmentOnResize(100.0f);
            EXPECT_NEAR(text->GetOffset(), c.grows, 1e-6) << c.hAlign << " " << reverse;
        }
}

TEST(PathText, TheDraggedExtraShowsTheTextFurtherAlong) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(1, 100));
    auto text = Fit(*source, *path, 0);
    EXPECT_FLOAT_EQ(text->GetPathParam(0.25f), 0.25f);
    text->LayoutOnPath(0.25f);
    EXPECT_NEAR(text->GetLetter(0)->m_LayoutX, 300, 1);
    // The offset itself is not changed by showing it.
    EXPECT_FLOAT_EQ(text->GetOffset(), 0.0f);
    EXPECT_FLOAT_EQ(CEmbAText(*source, 7, 0, 0, FALSE, path.get()).GetPathParam(0.25f), 0.0f);
}

// ---- Moves: the path carries the text.

// The path carries a fitted text's stamps through the text's stamp setter.
TEST(PathText, StampsMoveOnceWithPathAndTextSelectedTogether) {
    for (const bool textFirst : {true, false}) {
        Design design;
        auto path = Line(design, {{0, 0}, {1000, 0}});
        auto source = Source(design, Squares(2, 100));
        auto text = std::make_unique<CEmbAText>(*source, 0, 0, 0, FALSE, path.get());
        path->SetFittedText(text.get());
        text->RecalcLayout();
        CStampInfo stamp;
        stamp.m_nCenterX = 100;
        stamp.m_nCenterY = -50;
        text->GetStamps().push_back(stamp);
        const float x0 = text->GetLetter(0)->m_LayoutX;

        // The select tool clears the marks, then moves every selected object.
        path->ClearMovedMark(FALSE);
        text->SetMovedMark(FALSE);
        if (textFirst) {
            text->Move(10, 20);
            path->Move(10, 20);
        } else {
            path->Move(10, 20);
            text->Move(10, 20);
        }
        EXPECT_EQ(text->GetStamp(0).m_nCenterX, 110) << textFirst;
        EXPECT_EQ(text->GetStamp(0).m_nCenterY, -30) << textFirst;
        EXPECT_NEAR(text->GetLetter(0)->m_LayoutX, x0 + 10, 1);
        EXPECT_NEAR(text->GetLetter(0)->m_LayoutY, 20, 1);
    }
}

TEST(PathText, MovingTheShapeLeavesTheStamps) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(2, 100));
    auto text = Fit(*source, *path, 0);
    CStampInfo stamp;
    stamp.m_nCenterX = 100;
    text->GetStamps().push_back(stamp);
    path->ClearMovedMark(FALSE);
    text->SetMovedMark(FALSE);
    text->MoveShape(10, 20);
    EXPECT_EQ(text->GetStamp(0).m_nCenterX, 100);
    EXPECT_NEAR(text->GetLetter(0)->m_LayoutY, 20, 1);
}

// ---- TrueType faces.

TEST(PathText, AFailedFaceSwitchIsReportedOnceAndTheLayoutGoesOn) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    CLetterList letters;
    for (int i = 0; i < 3; ++i) {
        auto letter = std::make_unique<TestTrueTypeLetter>(*FontLetter(1, 'O', 100, ShapeO()));
        letter->m_FontID = -1;
        letter->m_bFailSwitch = i != 1;
        letters.push_back(std::move(letter));
    }
    // Vertical writing asks every horizontal face to switch.
    auto source = Source(design, std::move(letters), TRUE);
    auto text = Fit(*source, *path, 0);
    EXPECT_EQ(design.fake.m_Messages, std::vector<UINT>{8851});
    EXPECT_EQ(design.fonts.m_Progress, (std::vector<int>{6, -1}));
    const auto* failed = static_cast<const TestTrueTypeLetter*>(text->GetLetter(0));
    const auto* switched = static_cast<const TestTrueTypeLetter*>(text->GetLetter(1));
    EXPECT_FALSE(failed->m_bVerticalFace);
    EXPECT_TRUE(switched->m_bVerticalFace);
    // Every letter was laid out, the failed ones with their old faces.
    EXPECT_NEAR(text->GetLetter(2)->m_LayoutX, 250, 1);
    EXPECT_FLOAT_EQ(text->GetLetter(1)->m_LayoutAngle, 0.0f);
    EXPECT_FLOAT_EQ(text->GetLetter(2)->m_LayoutAngle, -90.0f);
    // A second layout reports the failure again, once.
    text->RecalcLayout();
    EXPECT_EQ(design.fake.m_Messages, (std::vector<UINT>{8851, 8851}));
}

// ---- Release and record.

TEST(PathText, ReleasedTextStandsInTheMiddleOfThePage) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    CLetterList letters;
    letters.push_back(FontLetter(1, 'O', 100, ShapeO()));
    CEmbSText small(design.services, std::move(letters), {}, 0, 0, 0, 100, 0, FALSE);
    auto text = Fit(small, *path, 0);
    CAffineTrans placement;
    placement.Scale(2.0f, 2.0f);
    text->SetPlacement(placement, 0.0f);
    auto released = text->MakeReleasedText();
    auto* plain = dynamic_cast<CEmbSText*>(released.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetBasePoint(), CPoint(1000, 1000));
    EXPECT_FLOAT_EQ(plain->m_BaseX, 500.0f);
    EXPECT_EQ(plain->GetLetterCount(), 1);

    auto ordinary = Source(design, Squares(1, 100));
    auto fitted = Fit(*ordinary, *path, 0);
    auto back = fitted->MakeReleasedText();
    EXPECT_NE(dynamic_cast<CEmbNText*>(back.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CEmbSText*>(back.get()), nullptr);
}

class PathTextRecord : public ::testing::TestWithParam<Medium> {
protected:
    testsupport::ArchiveBytes Archive(Design& design) const {
        const CDesignServices services = design.services;
        return testsupport::ArchiveBytes(GetParam(), [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    }
};

TEST_P(PathTextRecord, ReadsBackTheFitAndLaysOutOnceLinked) {
    Design design;
    design.fonts.m_Shapes[{1, 'O'}] = ShapeO();
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(2, 100));
    auto text = Fit(*source, *path, 2, TRUE, 1, 2);
    text->MoveAlongPath(0.125f);
    const ByteVector bytes = Archive(design).StoreObject(*text);

    CEmbAText back;
    Archive(design).LoadObject(back, bytes);
    EXPECT_EQ(back.GetHAlign(), 2);
    EXPECT_EQ(back.GetVAlign(), 2);
    EXPECT_EQ(back.GetOrientation(), 1);
    EXPECT_TRUE(back.IsReverse());
    EXPECT_FLOAT_EQ(back.GetOffset(), text->GetOffset());
    EXPECT_EQ(back.GetPath(), nullptr);
    // The document links the path, then lays the text out.
    back.SetFittedPath(path.get());
    back.RecalcLayout();
    EXPECT_EQ(CentresX(back), CentresX(*text));
    EXPECT_EQ(Archive(design).StoreObject(back), bytes);
}

INSTANTIATE_TEST_SUITE_P(Lettering, PathTextRecord, ::testing::Values(Medium::Memory, Medium::Disk),
                         [](const auto& info) { return std::string(info.param == Medium::Memory ? "Memory" : "Disk"); });

// A design file before version 70 has no small-text mark: its texts release as ordinary text.
// The record is the newest one without what version 69 did not have: the frame data of the text
// base (90 bytes for a text without names and frame letters) and the mark.
TEST(PathTextOldRecord, Version69ReleasesAsOrdinaryText) {
    Design design;
    auto path = Line(design, {{0, 0}, {1000, 0}});
    CEmbSText small(design.services, CLetterList{}, {}, 0, 0, 0, 100, 0, FALSE);
    auto text = Fit(small, *path, 2, TRUE, 1, 1);
    text->MoveAlongPath(0.25f);
    const CDesignServices services = design.services;
    const testsupport::ArchiveBytes disk(Medium::Disk, [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    const ByteVector newest = disk.StoreObject(*text);
    constexpr size_t kFrameData = 90, kOwnFields = 14;
    ASSERT_GT(newest.size(), kFrameData + kOwnFields);
    ByteVector old(newest.begin(), newest.end() - std::ptrdiff_t(kFrameData + kOwnFields));
    old.insert(old.end(), newest.end() - std::ptrdiff_t(kOwnFields), newest.end() - 2);

    design.fake.m_nLoadVersion = 69;
    CEmbAText back;
    disk.LoadObject(back, old);
    EXPECT_EQ(back.GetHAlign(), 2);
    EXPECT_EQ(back.GetVAlign(), 1);
    EXPECT_EQ(back.GetOrientation(), 1);
    EXPECT_TRUE(back.IsReverse());
    EXPECT_FLOAT_EQ(back.GetOffset(), -0.25f);
    EXPECT_FALSE(back.IsFromSmallText());
    auto released = back.MakeReleasedText();
    EXPECT_EQ(dynamic_cast<CEmbSText*>(released.get()), nullptr);
    EXPECT_NE(dynamic_cast<CEmbNText*>(released.get()), nullptr);

    // Version 70 reads the mark.
    design.fake.m_nLoadVersion = 70;
    ByteVector v70 = old;
    v70.insert(v70.end(), newest.end() - 2, newest.end());
    CEmbAText marked;
    disk.LoadObject(marked, v70);
    EXPECT_TRUE(marked.IsFromSmallText());
}

TEST(PathTextOldRecord, AnOffsetThatIsNoNumberIsADamagedRecord) {
    Design design;
    design.fonts.m_Shapes[{1, 'O'}] = ShapeO();
    auto path = Line(design, {{0, 0}, {1000, 0}});
    auto source = Source(design, Squares(1, 100));
    auto text = Fit(*source, *path, 0);
    const CDesignServices services = design.services;
    const testsupport::ArchiveBytes memory(Medium::Memory,
                                           [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    ByteVector bytes = memory.StoreObject(*text);
    // The offset is the float before the mark: a NaN.
    const size_t at = bytes.size() - 6;
    bytes[at] = 0x00;
    bytes[at + 1] = 0x00;
    bytes[at + 2] = 0xC0;
    bytes[at + 3] = 0x7F;
    CEmbAText back;
    EXPECT_THROW(memory.LoadObject(back, bytes), CArchiveException);
    // Cut short anywhere in its own fields, the record is refused as well.
    for (size_t cut = 1; cut <= 12; ++cut) {
        ByteVector shorter = memory.StoreObject(*text);
        shorter.resize(shorter.size() - cut);
        CEmbAText partial;
        EXPECT_THROW(memory.LoadObject(partial, shorter), CArchiveException) << cut;
    }
}

// ---- The user's road: a text on a circle, sewn, written to DST and read back.

TEST(PathTextRoad, TextOnACircleSewsIntoADstFileAndReadsBack) {
    Design design;
    design.fake.m_Threads = {5, 11};
    design.fonts.m_Shapes[{1, 'H'}] = ShapeH();
    design.fonts.m_Shapes[{1, 'i'}] = ShapeI();
    design.fonts.m_Shapes[{1, 'O'}] = ShapeO();
    CEmbCirc circle(design.services, CRect(0, 0, 2000, 2000), CircleEllipse);
    CLetterList letters;
    for (const auto& [code, shape] : std::vector<std::pair<WORD, COneLetter>>{
             {'H', ShapeH()}, {'i', ShapeI()}, {'O', ShapeO()}, {'H', ShapeH()}}) {
        auto letter = FontLetter(1, code, 200, shape, 11);
        letter->m_RegionUndersew = 1;
        letters.push_back(std::move(letter));
    }
    auto source = Source(design, std::move(letters));
    auto text = Fit(*source, circle, 1);
    // The letters lie on the circle, turned with it.
    for (const auto& letter : text->GetLetters())
        EXPECT_NEAR(std::hypot(letter->m_LayoutX - 1000.0, letter->m_LayoutY - 1000.0), 1000.0, 15.0);
    EXPECT_GT(std::abs(text->GetLetter(3)->m_LayoutAngle - text->GetLetter(0)->m_LayoutAngle), 20.0f);

    design.fake.m_SewOrder.RemoveAll();
    text->AppendSewOrderElements(design.fake.m_SewOrder);
    const CSew* sew = text->GetSew();
    ASSERT_NE(sew, nullptr);
    ASSERT_GT(sew->GetStitchCount(), 100);

    // The same stitches from the record read back and linked to the circle again.
    const CDesignServices services = design.services;
    const testsupport::ArchiveBytes memory(Medium::Memory,
                                           [services](CArchive& ar) { CDesignServices::Of(ar) = services; });
    CEmbAText back;
    memory.LoadObject(back, memory.StoreObject(*text));
    back.SetFittedPath(&circle);
    back.RecalcLayout();
    design.fake.m_SewOrder.RemoveAll();
    back.AppendSewOrderElements(design.fake.m_SewOrder);
    const CSew again = *back.GetSew();
    EXPECT_EQ(NeedleStepsOf(again, CPoint(0, 0)), NeedleStepsOf(*sew, CPoint(0, 0)));

    CMorvSew stitches;
    stitches.m_Sew = *sew;
    CRect box;
    sew->GetMinRect(&box, 1);
    stitches.m_Mask = CMask(box.left, box.bottom, box.Width(), box.Height(), 0, 0, 0, 0);
    const auto file =
        std::filesystem::temp_directory_path() / ("hoopdesk-pathtext-" + std::to_string(::getpid()) + ".dst");
    CDstFilter dst;
    ASSERT_TRUE(ExportStitchFile(dst, file.string().c_str(), stitches));
    CMorvSew read;
    ASSERT_TRUE(ImportStitchFile(dst, file.string().c_str(), read));
    std::filesystem::remove(file);

    // As the word test reads it: the file opens with a jump to the first point, and the reader's
    // clean-up turns the first move after a jump into a jump.
    CSew cleaned;
    CPoints opening;
    opening.Add(sew->GetStartPoint());
    opening.Add(sew->GetStartPoint());
    cleaned.Append(CSewSeg(SewSegFeed, sew->GetAt(0).GetColor(), opening, 1));
    for (int i = 0; i < sew->GetSize(); ++i)
        cleaned.Append(sew->GetAt(i));
    cleaned.AddTFDSpecTransaction();
    const std::vector<NeedleStep> written = NeedleStepsOf(cleaned, CPoint(0, 0));
    ASSERT_GT(written.size(), 100u);
    EXPECT_EQ(NeedleStepsOf(read.m_Sew, CPoint(box.left, box.bottom)), written);
}

} // namespace pathtexttest
