// The text base and ordinary text: parts and sewing order, the carried-over sewing order, the
// line layout, the preparation of neighbouring letters, and a word sewn end to end into a DST
// file and read back.
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"
#include "editor/model/objects/base/SewKinds.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

using namespace lettertest;

namespace {

CLetterList Letters(const std::vector<std::pair<WORD, COneLetter>>& shapes, float size, int oldIndexBase = -1) {
    CLetterList letters;
    for (size_t i = 0; i < shapes.size(); ++i) {
        letters.push_back(FontLetter(1, shapes[i].first, size, shapes[i].second));
        letters.back()->m_OldIndex = oldIndexBase < 0 ? -1 : oldIndexBase + int(i);
    }
    return letters;
}

std::unique_ptr<CEmbNText> Text(Design& design, CLetterList letters, const CLineStarts& starts = {}) {
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), starts, 1000, 1000, 10, 100, 0,
                                            FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

std::vector<int> PartsOf(const CSewOrderList& list) {
    std::vector<int> parts;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        parts.push_back(list.GetNext(pos).m_nPart);
    return parts;
}

struct NeedleMove {
    CPoint from, to;
    bool operator==(const NeedleMove&) const = default;
};

void PrintTo(const NeedleMove& m, std::ostream* os) {
    *os << "(" << m.from.x << "," << m.from.y << ")-(" << m.to.x << "," << m.to.y << ")";
}

// The stitched moves of the needle, moved by offset; moves that go nowhere left out.
std::vector<NeedleMove> NeedleMovesOf(const CSew& sew, CPoint offset) {
    std::vector<NeedleMove> moves;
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

void OrderOf(Design& design, CEmbText& text, const std::vector<int>& parts) {
    design.fake.m_SewOrder.RemoveAll();
    for (int p : parts)
        design.fake.m_SewOrder.AddTail(CSewOrderElement(&text, p));
}

} // namespace

TEST(TextParts, SewOrderListsAndPartCount) {
    Design design;
    auto text = Text(design, Letters({{'H', ShapeH()}, {'i', ShapeI()}, {'O', ShapeO()}}, 200));
    EXPECT_EQ(PartsOf(*text->GetSewOrderList()), (std::vector<int>{0, 2, 4, 1, 3, 5}));
    CSewOrderList other;
    text->AppendSewOrderElements(other);
    EXPECT_EQ(PartsOf(other), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(text->GetPartCount(10), 6);
    EXPECT_EQ(text->GetPartCount(92), 6);
    EXPECT_THROW(text->GetPartColor(6), CInvalidArgException);
}

TEST(TextParts, SetLettersCarriesTheSewingOrderOver) {
    struct Case {
        std::vector<int> oldIndexes;
        std::vector<int> expected;
    } cases[] = {
        // A, B, C to A, X, B, C.
        {{0, -1, 1, 2}, {0, 2, 1, 3, 4, 5, 99, 6, 7}},
        // All letters new: parts 0 and 1 at the end, the others two parts behind.
        {{-1, -1}, {99, 0, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        Design design;
        auto text = Text(design, Letters({{'H', ShapeH()}, {'i', ShapeI()}, {'O', ShapeO()}}, 200));
        CEmbNText marker(design.services, {}, {}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
        design.fake.m_SewOrder.RemoveAll();
        for (int p : {0, 1, 2, 3})
            design.fake.m_SewOrder.AddTail(CSewOrderElement(text.get(), p));
        design.fake.m_SewOrder.AddTail(CSewOrderElement(&marker, 99));
        for (int p : {4, 5})
            design.fake.m_SewOrder.AddTail(CSewOrderElement(text.get(), p));
        CLetterList letters;
        for (int old : c.oldIndexes) {
            letters.push_back(FontLetter(1, 'H', 200, ShapeH()));
            letters.back()->m_OldIndex = old;
        }
        text->SetLetters(std::move(letters), {}, FALSE);
        EXPECT_EQ(PartsOf(design.fake.m_SewOrder), c.expected);
    }
}

TEST(TextLayout, LineStartsAndAlignment) {
    Design design;
    auto letters = Letters({{'i', ShapeI()}, {'i', ShapeI()}, {'i', ShapeI()}, {'i', ShapeI()}, {'i', ShapeI()}}, 300);
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{0, 0, 3}, 0, 0, 0, 100,
                                            1, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    const float advance = text->GetLetter(0)->GetAscent();
    EXPECT_FLOAT_EQ(text->GetLetter(0)->m_LayoutY, float(2 * int(advance)));
    EXPECT_FLOAT_EQ(text->GetLetter(3)->m_LayoutY, float(3 * int(advance)));
    // Alignment 1: the line is centred on the base point.
    const float width = text->GetLetter(3)->GetWidth() * 2;
    EXPECT_FLOAT_EQ(text->GetLetter(3)->m_LayoutX, -width / 2 + width / 4);
    text->KeepAlignmentOnResize(40.0f);
    EXPECT_FLOAT_EQ(text->m_BaseX, 20.0f);
}

TEST(TextLayout, AFailedFaceSwitchIsReportedOnceAndTheLayoutFinishes) {
    Design design;
    CLetterList letters;
    for (int i = 0; i < 2; ++i) {
        auto tt = std::make_unique<TestTrueTypeLetter>();
        tt->m_LetterSew.m_Mask.SetMask(0, 0, 100, 100, 0, 0, 0, 0);
        tt->m_Size = 100;
        tt->m_bFailSwitch = TRUE;
        letters.push_back(std::move(tt));
    }
    CEmbNText text(design.services, std::move(letters), {}, 0, 0, 0, 100, 0, TRUE, 0, 0, FALSE, FALSE, 1, 1);
    text.RecalcLayout();
    EXPECT_EQ(design.fake.m_Messages, (std::vector<UINT>{CEmbNText::kGlyphFailedMessage}));
    EXPECT_EQ(design.fonts.m_Progress, (std::vector<int>{4, -1}));
    EXPECT_FALSE(text.GetLetter(1)->IsVerticalFace());
    EXPECT_FLOAT_EQ(text.GetLetter(1)->m_LayoutY, 150.0f);
}

TEST(TextPreparation, ConnectabilityInTheSewingOrder) {
    Design design;
    auto text = Text(design, Letters({{'H', ShapeH()}, {'i', ShapeI()}}, 200));
    // The line parts are sewn: a line part between the two regions breaks the chain.
    for (int i = 0; i < 2; ++i)
        text->GetLetter(i)->m_LineSew = TRUE;
    OrderOf(design, *text, {0, 1, 2, 3});
    EXPECT_FALSE(text->CanConnectLetters(TRUE));
    OrderOf(design, *text, {0, 2, 1, 3});
    EXPECT_TRUE(text->CanConnectLetters(TRUE));
    text->GetLetter(1)->SetRegionColor(9);
    EXPECT_FALSE(text->CanConnectLetters(TRUE));
    text->GetLetter(1)->m_FontID = 305;
    text->GetLetter(0)->m_FontID = 305;
    EXPECT_FALSE(text->CanConnectLetters(TRUE));
    design.fake.m_SewOrder.RemoveAll();
    EXPECT_FALSE(text->CanConnectLetters(TRUE));
}

TEST(TextPreparation, ATextOutsideTheSewingOrderGetsNoColumnSets) {
    Design design;
    auto text = Text(design, Letters({{'H', ShapeH()}}, 200));
    design.fake.m_SewOrder.RemoveAll();
    text->GetSew();
    EXPECT_EQ(text->GetLetter(0)->GetColumnSet(), nullptr);
    EXPECT_GT(text->GetLetter(0)->GetRegionStitches()->GetSize(), 0);
}

TEST(LetterStitchRules, LockPatternsOfRoutedSegments) {
    auto seg = [](SewSegType type, std::vector<CPoint> pts) {
        CPoints points;
        for (const CPoint& p : pts)
            points.Add(p);
        return CSewSeg(type, 5, points, 1);
    };
    for (int gap : {8, 12}) {
        CSew list;
        list.Append(seg(SewSegStitch, {{0, 0}, {50, 0}}));
        list.Append(seg(SewSegFeed, {{50, 0}, {50 + gap, 0}}));
        list.Append(seg(SewSegStitch, {{50 + gap, 0}, {120, 0}}));
        EXPECT_EQ(CLetter::DecideStopPattern(list, 0), gap == 8 ? StopNone : StopEndOnly) << gap;
        EXPECT_EQ(CLetter::DecideStopPattern(list, 2), gap == 8 ? StopNone : StopStartOnly) << gap;
    }
    EXPECT_EQ(CLetter::UnderlayKindFor(1, 3, 1), 0x4u | 8u);
    EXPECT_EQ(CLetter::UnderlayKindFor(0, 3, 1), 0u);
    EXPECT_EQ(CLetter::UnderlayKindFor(1, 2, 2), 0x3u);
    EXPECT_TRUE(CLetter::UsesFeedMixedRun(10));
    EXPECT_FALSE(CLetter::UsesFeedMixedRun(35));
    EXPECT_TRUE(CLetter::UsesFeedMixedRun(72));
}

TEST(LetterStitchRules, ExitPointFollowsAnAttributeChange) {
    Design design;
    auto text = Text(design, Letters({{'H', ShapeH()}}, 200));
    design.fake.m_SewOrder.RemoveAll();
    text->GetSew();
    const CPoint before = text->GetEndPoint(0);
    text->Move(500, 0);
    EXPECT_EQ(text->GetEndPoint(0).x, before.x + 500);
}

// The word "HiO", 20 mm high, region under-sewing on, in the design's sewing order: the
// branched word, written to DST and read back with the same needle points.
class WordToMachineFile : public ::testing::TestWithParam<bool> {};

TEST_P(WordToMachineFile, NeedlePointsComeBack) {
    const bool outline = GetParam();
    Design design;
    auto letters = Letters({{'H', ShapeH()}, {'i', ShapeI()}, {'O', ShapeO()}}, 200);
    for (auto& letter : letters) {
        letter->m_RegionUndersew = 1;
        letter->m_RegionUndersewType = 0;
        letter->m_LineSew = outline ? TRUE : FALSE;
        letter->m_LineColor = 7;
    }
    auto text = Text(design, std::move(letters));
    text->SetConnectionPointTypes(0, 1);
    design.fake.m_SewOrder.RemoveAll();
    text->AppendSewOrderElements(design.fake.m_SewOrder);
    OrderOf(design, *text, {0, 2, 4, 1, 3, 5});
    const CSew* sew = text->GetSew();
    ASSERT_NE(sew, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(text->GetLetter(i)->GetColumnSet(), nullptr) << i;
    ASSERT_GT(sew->GetStitchCount(), 100);
    if (outline) {
        EXPECT_GT(text->GetLetter(2)->GetLineStitches()->GetSize(), 0);
    }

    CMorvSew design_sew;
    design_sew.m_Sew = *sew;
    CRect box;
    sew->GetMinRect(&box, 1);
    design_sew.m_Mask = CMask(box.left, box.bottom, box.Width(), box.Height(), 0, 0, 0, 0);
    const auto path = std::filesystem::temp_directory_path() / ("hoopdesk-word-" + std::to_string(::getpid()) + ".dst");
    CDstFilter dst;
    ASSERT_TRUE(ExportStitchFile(dst, path.string().c_str(), design_sew));
    CMorvSew back;
    ASSERT_TRUE(ImportStitchFile(dst, path.string().c_str(), back));
    std::filesystem::remove(path);

    // The needle's moves come back in order and in place (the reader puts the box's left and
    // bottom at 0). A DST file holds needle moves, not the editor's segments: a segment's first
    // point is where the previous one left the needle, a zero move has no record of its own once
    // read, and the first move after a jump is read as a jump, the clean-up the reader applies;
    // the file opens with a jump to the word's first point.
    CSew cleaned;
    CPoints opening;
    opening.Add(sew->GetStartPoint());
    opening.Add(sew->GetStartPoint());
    cleaned.Append(CSewSeg(SewSegFeed, sew->GetAt(0).GetColor(), opening, 1));
    for (int i = 0; i < sew->GetSize(); ++i)
        cleaned.Append(sew->GetAt(i));
    cleaned.AddTFDSpecTransaction();
    const std::vector<NeedleMove> written = NeedleMovesOf(cleaned, CPoint(0, 0));
    ASSERT_GT(written.size(), 100u);
    EXPECT_EQ(NeedleMovesOf(back.m_Sew, CPoint(box.left, box.bottom)), written);
}

INSTANTIATE_TEST_SUITE_P(Lettering, WordToMachineFile, ::testing::Bool());

TEST(LetterStitchRules, SatinRouteLocksAtFreeEnds) {
    const CSewFigSeg first = Stem(0, 40, 0, 100), second = Stem(100, 140, 0, 100), third = Stem(200, 240, 0, 100);
    // A block that starts where the first one ends.
    const CPoint joint = first.GetEndPoint();
    const CSewFigSeg touching = Column({{joint, CPoint(joint.x + 40, joint.y)}, {CPoint(joint.x, joint.y + 60), CPoint(joint.x + 40, joint.y + 60)}});
    struct Case {
        const char* what;
        std::vector<CSewFigSeg> segments;
        bool underSewn;
        std::vector<STOP_PATTERN> expected;
    } cases[] = {
        {"three blocks with gaps", {first, second, third}, false, {StopEndOnly, StopBothEnds, StopStartOnly}},
        {"under-sewn", {first, second, third}, true, {StopEndOnly, StopEndOnly, StopNone}},
        {"one block", {first}, true, {StopNone}},
        {"one block, no under-sewing", {first}, false, {StopNone}},
        {"blocks sharing a point", {first, touching}, false, {StopNone, StopNone}},
    };
    for (const Case& c : cases) {
        CSewFig figure;
        for (const CSewFigSeg& s : c.segments)
            figure.Add(s);
        ASSERT_EQ(figure.GetSize(), int(c.expected.size())) << c.what;
        for (int i = 0; i < figure.GetSize(); ++i)
            EXPECT_EQ(CLetter::SatinStopPattern(figure, i, c.underSewn ? TRUE : FALSE), c.expected[size_t(i)])
                << c.what << " " << i;
    }
}

TEST(LetterStitchRules, RoutedSegmentsJoinWithoutLocksWhereTheyTouch) {
    auto seg = [](SewSegType type, std::vector<CPoint> pts) {
        CPoints points;
        for (const CPoint& p : pts)
            points.Add(p);
        return CSewSeg(type, 5, points, 1);
    };
    auto count = [](const CSew& sew) {
        int n = 0;
        for (int i = 0; i < sew.GetSize(); ++i)
            n += sew.GetAt(i).GetPoints().GetSize();
        return n;
    };
    // Touching (as routed, two segments): both segments' lock patterns ask for locks at the joint, none are sewn.
    CSew touching;
    touching.InsertAt(touching.GetSize(), seg(SewSegStitch, {{0, 0}, {20, 0}, {40, 0}}));
    touching.InsertAt(touching.GetSize(), seg(SewSegStitch, {{40, 0}, {40, 20}, {40, 40}}));
    ASSERT_EQ(CLetter::DecideStopPattern(touching, 0), StopEndOnly);
    CSew joined;
    CLetter::JoinRoutedStitches(touching, joined);
    EXPECT_EQ(joined.GetStitchCount(), touching.GetStitchCount());
    EXPECT_EQ(joined.GetStartPoint(), CPoint(0, 0));
    EXPECT_EQ(joined.GetEndPoint(), CPoint(40, 40));

    // A gap of 12 units: locks on both sides of it; of 8 units: none.
    for (int gap : {8, 12}) {
        CSew apart;
        apart.InsertAt(apart.GetSize(), seg(SewSegStitch, {{0, 0}, {20, 0}, {40, 0}}));
        apart.InsertAt(apart.GetSize(), seg(SewSegFeed, {{40, 0}, {40 + gap, 0}}));
        apart.InsertAt(apart.GetSize(), seg(SewSegStitch, {{40 + gap, 0}, {40 + gap, 20}, {40 + gap, 40}}));
        CSew out;
        CLetter::JoinRoutedStitches(apart, out);
        EXPECT_EQ(out.GetStartPoint(), CPoint(0, 0)) << gap;
        EXPECT_EQ(out.GetEndPoint(), CPoint(40 + gap, 40)) << gap;
        if (gap == 8)
            EXPECT_EQ(count(out), count(apart)) << gap;
        else
            EXPECT_GT(count(out), count(apart) + 2) << gap;
    }
}

namespace {

// A text that asks for the monogram patterns, or for none.
class PatternSetText : public CEmbNText {
public:
    PatternSetText(const CDesignServices& services, CLetterList letters, int set)
        : CEmbNText(services, std::move(letters), {}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1), m_set(set) {}
    int GetLetterPatternSet() const override { return m_set; }
    int m_set;
};

} // namespace

TEST(LetterPatterns, TheDocumentsPatternsForKindsThatDoNotUseTheirOwn) {
    Design design;
    design.fake.m_LetterFill.m_wSize = 101;
    design.fake.m_LetterMotif.m_wSize = 102;
    design.fake.m_MonogramFill.m_wSize = 201;
    design.fake.m_MonogramMotif.m_wSize = 202;
    struct Case {
        int set, regionKind, lineKind;
        WORD fill, motif;
    } cases[] = {
        {0, 0, 1, 101, 102},
        {1, 0, 1, 201, 202},
        {0, 2, 2, 7, 8},   // a programmable fill and a motif line keep their own
        {1, 2, 1, 7, 202},
        {-1, 0, 1, 7, 8},  // no pattern set: nothing taken
    };
    for (const Case& c : cases) {
        auto letter = FontLetter(1, 'H', 200, ShapeH());
        letter->m_RegionKind = c.regionKind;
        letter->m_LineKind = c.lineKind;
        letter->m_RegionTilePat.m_wSize = 7;
        letter->m_LineMotifPat.m_wSize = 8;
        CLetterList letters;
        letters.push_back(std::move(letter));
        PatternSetText text(design.services, std::move(letters), c.set);
        text.GetLetter(0)->ApplyDocumentPatterns(design.fake);
        EXPECT_EQ(text.GetLetter(0)->m_RegionTilePat.m_wSize, c.fill) << c.set << " " << c.regionKind;
        EXPECT_EQ(text.GetLetter(0)->m_LineMotifPat.m_wSize, c.motif) << c.set << " " << c.lineKind;
    }
}

namespace {

// A letter whose own box is the inner box 0..w by 0..h in letter units, its height size.
std::unique_ptr<CLetter> BoxedLetter(int w, int h, float size) {
    auto letter = std::make_unique<CLetter>();
    letter->m_FontID = 1;
    letter->m_LetterSew.m_Mask.SetMask(0, 0, w, h, 0, 0, 0, 0);
    letter->m_Size = size;
    return letter;
}

} // namespace

// The bound rectangle grows for the outline by the line kind; the shape rectangle stays the
// letters' own.
TEST(TextFrames, TheBoundRectangleGrowsForTheOutline) {
    struct Case {
        const char* what;
        int font;
        BOOL lineSew;
        int kind;
        int grow;
    } cases[] = {
        {"motif, half its height", 1, TRUE, LINE_MOTIF, 15},
        {"E/V, its whole stroke", 1, TRUE, LINE_EV, 25},
        {"stem, half its width rounded", 450, TRUE, LINE_STEM, 11},
        {"candlewick, half its size", 1, TRUE, LINE_CANDLE, 25},
        {"run", 1, TRUE, LINE_RUN, 0},
        {"font 24", 24, TRUE, LINE_MOTIF, 0},
        {"font 200", 200, TRUE, LINE_MOTIF, 0},
        {"no line sewing", 1, FALSE, LINE_MOTIF, 0},
    };
    for (const Case& c : cases) {
        Design design;
        auto letter = BoxedLetter(100, 100, 200);
        letter->m_FontID = c.font;
        letter->m_LineSew = c.lineSew;
        letter->m_LineKind = c.kind;
        letter->m_LineMotifHeight = 30;
        letter->m_LineEVStroke = 25;
        letter->m_LineStemWidth = 21;
        letter->m_LineCandleSize = 50;
        CLetterList letters;
        letters.push_back(std::move(letter));
        auto text = Text(design, std::move(letters));
        const CRect own = text->GetLetter(0)->GetBoundRect();
        EXPECT_EQ(*text->GetShapeRect(), own) << c.what;
        CRect grown = own;
        grown.InflateRect(c.grow, c.grow);
        EXPECT_EQ(*text->GetBoundRect(), grown) << c.what;
    }
}

// Zigzag outlines take the frame of the letter's line figure; several letters unite their
// rectangles; the frame update clears every cached stitch.
TEST(TextFrames, ZigzagFramesAndSeveralLetters) {
    Design design;
    auto letters = Letters({{'H', ShapeH()}, {'i', ShapeI()}}, 200);
    letters[1]->m_LineSew = TRUE;
    letters[1]->m_LineKind = LINE_ZIGZAG;
    letters[1]->m_LineZigzagWidth = 40;
    auto text = Text(design, std::move(letters));
    CRect shape = text->GetLetter(0)->GetBoundRect();
    shape.UnionRect(shape, text->GetLetter(1)->GetBoundRect());
    EXPECT_EQ(*text->GetShapeRect(), shape);
    CRect bound = text->GetLetter(0)->GetBoundRect();
    bound.UnionRect(bound, text->GetLetter(1)->UpdateFrameRect());
    EXPECT_EQ(*text->GetBoundRect(), bound);
    EXPECT_GT(text->GetLetter(1)->GetLineFig().GetSize(), 0);

    design.fake.m_SewOrder.RemoveAll();
    text->GetSew();
    ASSERT_TRUE(text->IsDerivedDataValid());
    text->UpdateLetterFrames();
    EXPECT_FALSE(text->IsDerivedDataValid());
    EXPECT_FALSE(text->GetLetter(0)->m_bRegionSewValid);
    EXPECT_FALSE(text->GetLetter(1)->m_bLineSewValid);
}

// Which outer sides of the text a letter with an outline makes.
TEST(TextFrames, EdgeLineSewFlags) {
    struct Case {
        const char* what;
        std::vector<BOOL> lineSew;
        std::array<int, 4> flags; // left, top, right, bottom
    } cases[] = {
        {"the rightmost letter", {FALSE, FALSE, TRUE}, {0, 0, 1, 0}},
        {"the leftmost, the tallest", {TRUE, FALSE, FALSE}, {1, 1, 0, 1}},
        {"none", {FALSE, FALSE, FALSE}, {0, 0, 0, 0}},
        {"the short middle one, on the baseline", {FALSE, TRUE, FALSE}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Design design;
        CLetterList letters;
        // A tall and a short letter on the baseline, a middling one raised above it.
        const float sizes[] = {300, 100, 200};
        for (size_t i = 0; i < 3; ++i) {
            letters.push_back(BoxedLetter(100, 100, sizes[i]));
            letters.back()->m_ShiftY = i == 2 ? -20.0f : 0.0f;
            letters.back()->m_LineSew = c.lineSew[i];
            letters.back()->m_LineKind = LINE_RUN;
        }
        auto text = Text(design, std::move(letters));
        std::array<int, 4> flags{-1, -1, -1, -1};
        text->GetEdgeLineSewFlags(&flags[0], &flags[1], &flags[2], &flags[3]);
        EXPECT_EQ(flags, c.flags) << c.what;
    }
}

// After a change of the sewing order a text with connection points drops its stitches; one
// without keeps them, and so does one whose stitches are not made yet.
TEST(TextPreparation, ASewingOrderChangeDropsConnectedStitches) {
    struct Case {
        int lineType, regionType;
        bool sewn;
        bool dropped;
    } cases[] = {
        {0, 0, true, false}, {1, 0, true, true}, {0, 2, true, true}, {2, 1, true, true}, {1, 1, false, false},
    };
    for (const Case& c : cases) {
        Design design;
        auto text = Text(design, Letters({{'H', ShapeH()}, {'i', ShapeI()}}, 200));
        text->SetConnectionPointTypes(c.lineType, c.regionType);
        OrderOf(design, *text, {0, 2, 1, 3});
        if (c.sewn)
            text->GetSew();
        const BOOL before = text->IsDerivedDataValid();
        text->InvalidateConnectedStitches();
        const std::string what = std::to_string(c.lineType) + "/" + std::to_string(c.regionType);
        EXPECT_EQ(!text->IsDerivedDataValid(), c.dropped || !before) << what;
        if (c.sewn)
            EXPECT_EQ(!text->GetLetter(0)->m_bRegionSewValid, c.dropped) << what;
    }
}

// Vertical writing: columns from right to left, each a full advance left of the one before
// (the first one of the base point), letters down the column from the base point, centred on
// their layout points; alignment along the column.
TEST(TextLayout, VerticalColumns) {
    Design design;
    CLetterList letters;
    letters.push_back(BoxedLetter(100, 100, 100)); // 100 wide, 100 high
    letters.push_back(BoxedLetter(50, 100, 100));  // 50 wide, 100 high
    letters.push_back(BoxedLetter(300, 100, 60));  // 180 wide, 60 high
    letters[1]->m_ShiftX = 7;
    CEmbNText text(design.services, std::move(letters), CLineStarts{0, 2}, 1000, 500, 10, 100, 0, TRUE, 0, 0, FALSE,
                   FALSE, 1, 1);
    text.RecalcLayout();
    EXPECT_EQ(text.GetLetterAnchor(), CLetter::AnchorCentre);
    struct Placed {
        float x, y;
    } expected[] = {{900, 550}, {900, 600 + 7 + 10 + 50}, {900 - (180 + 100) / 2, 530}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(text.GetLetter(i)->m_LayoutX, expected[i].x) << i;
        EXPECT_FLOAT_EQ(text.GetLetter(i)->m_LayoutY, expected[i].y) << i;
        EXPECT_FLOAT_EQ(text.GetLetter(i)->m_LayoutAngle, 0.0f) << i;
    }

    // Alignment 1: the first column (length 100 + 7 + 10 + 100) is centred on the base point; an
    // empty line-start list is one column a full advance left of the base point.
    CLetterList centred;
    centred.push_back(BoxedLetter(100, 100, 100));
    centred.push_back(BoxedLetter(50, 100, 100));
    centred[1]->m_ShiftX = 7;
    CEmbNText middle(design.services, std::move(centred), {}, 1000, 500, 10, 100, 1, TRUE, 0, 0, FALSE, FALSE, 1, 1);
    middle.RecalcLayout();
    EXPECT_FLOAT_EQ(middle.GetLetter(0)->m_LayoutX, 1000.0f);
    EXPECT_FLOAT_EQ(middle.GetLetter(0)->m_LayoutY, 500.0f - 217.0f / 2 + 50.0f);
    middle.KeepAlignmentOnResize(40.0f);
    EXPECT_FLOAT_EQ(middle.m_BaseY, 520.0f);
    EXPECT_FLOAT_EQ(middle.m_BaseX, 1000.0f);
}

// TrueType letters whose "@" face is installed turn to 90 degrees and advance by their width;
// without it they keep their face and advance by their height.
TEST(TextLayout, VerticalTrueTypeLettersTurnWhenTheirVerticalFaceIsInstalled) {
    for (const BOOL installed : {TRUE, FALSE}) {
        Design design;
        CLetterList letters;
        for (int i = 0; i < 2; ++i) {
            auto tt = std::make_unique<TestTrueTypeLetter>();
            tt->m_LetterSew.m_Mask.SetMask(0, 0, 200, 100, 0, 0, 0, 0); // 200 wide, 100 high
            tt->m_Size = 100;
            tt->m_bOtherFaceInstalled = installed;
            letters.push_back(std::move(tt));
        }
        CEmbNText text(design.services, std::move(letters), {}, 1000, 0, 0, 100, 0, TRUE, 0, 0, FALSE, FALSE, 1, 1);
        text.RecalcLayout();
        const float advance = installed ? 200.0f : 100.0f;
        // Without line starts the one column has no advance: it lies on the base point.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(text.GetLetter(i)->IsVerticalFace(), installed) << i;
            EXPECT_FLOAT_EQ(text.GetLetter(i)->m_LayoutAngle, installed ? 90.0f : 0.0f) << i;
            EXPECT_FLOAT_EQ(text.GetLetter(i)->m_BaselineAngle, installed ? 90.0f : 0.0f) << i;
            EXPECT_FLOAT_EQ(text.GetLetter(i)->m_LayoutX, 1000.0f) << i;
            EXPECT_FLOAT_EQ(text.GetLetter(i)->m_LayoutY, advance * float(i) + advance / 2) << i;
        }
        const std::vector<int> progress = installed ? std::vector<int>{4, -1} : std::vector<int>{};
        EXPECT_EQ(design.fonts.m_Progress, progress) << installed;
    }
}
