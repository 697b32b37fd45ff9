/*
 * Checks how a letter shape is stored, read, assigned and drawn. Most tests build a COneLetter
 * from run figures, store it to bytes and compare the first eleven 16-bit words with literals;
 * others load those bytes into a second shape and inspect its edges, mask and figure list. Damaged
 * records are made by cutting stored bytes short or by writing the head words by hand. The
 * expected numbers rest on a default cell of 300 to 600 in both directions.
 */
#include "LetteringSupport.h"

#include "platform/core/base/Exceptions.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using testsupport::FigureOf;
using testsupport::RunSegment;

namespace {

// The words of a letter record before its figures.
std::vector<int> HeadWords(const testsupport::ByteVector& bytes) {
    // In stored order: left and right edge, two box sizes, overhangs at left, top, right and
    // bottom, outer left, outer bottom, figure count.
    std::vector<int> words;
    // Low byte first. A record shorter than eleven words gives a shorter list, so the comparison
    // fails instead of reading past the end.
    for (size_t i = 0; i + 1 < bytes.size() && words.size() < 11; i += 2)
        words.push_back(bytes[i] | bytes[i + 1] << 8);
    return words;
}

// Puts a mask into one comparable value. The fifth number is the left overhang, taken as the
// distance from the outer Left() to the inner FLeft().
std::array<int, 8> MaskValues(const CMask& m) {
    return {m.Left(), m.Bottom(), m.FWidth(), m.FHeight(), m.FLeft() - m.Left(), m.Top(), m.FRight(), m.FBottom()};
}

} // namespace

class OneLetterTest : public LetteringTest {
protected:
    // Returns the figure on the heap because AddFigure takes ownership of it. Colour 120 is what
    // the reading test looks for later.
    std::unique_ptr<CFntPunch> RunFigure(std::initializer_list<CPoint> points) const {
        auto figure = std::make_unique<CFntPunch>(Figure(FigureOf({RunSegment(points, 120)})));
        return figure;
    }
};

TEST_F(OneLetterTest, ADefaultShapeWritesTheCellAndNoFigures) {
    COneLetter shape;
    EXPECT_EQ(HeadWords(Store(shape)), (std::vector<int>{300, 600, 300, 300, 0, 0, 0, 0, 300, 600, 0}));
}

TEST_F(OneLetterTest, OverhangsWidenTheBoxOnTheirSideOnly) {
    struct Case {
        std::string name;
        int left, right;
        std::vector<CPoint> run;
        std::vector<int> words;
    };
    // Each run leaves the cell on one side at most. A point at x 270 lies 30 left of edge 300, so
    // the fifth word is 30 and the outer left 270; y 640 gives 40 in the eighth word and an outer
    // bottom of 640. Swapped edges are stored as set, yet the outer left is still 300.
    const std::vector<Case> cases = {
        {"above the top", 300, 600, {{350, 280}, {400, 400}}, {300, 600, 300, 300, 0, 20, 0, 0, 300, 600, 1}},
        {"below the bottom", 300, 600, {{350, 400}, {400, 640}}, {300, 600, 300, 300, 0, 0, 0, 40, 300, 640, 1}},
        {"left of the left edge", 300, 600, {{270, 400}, {400, 400}}, {300, 600, 300, 300, 30, 0, 0, 0, 270, 600, 1}},
        {"right of the right edge", 300, 600, {{400, 400}, {650, 400}}, {300, 600, 300, 300, 0, 0, 50, 0, 300, 600, 1}},
        {"edges the other way round", 600, 300, {{400, 400}, {500, 400}}, {600, 300, 300, 300, 0, 0, 0, 0, 300, 600, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COneLetter shape;
        shape.m_Left = c.left;
        shape.m_Right = c.right;
        CPoints points = testsupport::Pts(c.run);
        // RunFigure takes an initializer list, which a vector cannot become, so the figure is
        // built here.
        shape.AddFigure(std::make_unique<CFntPunch>(Figure(FigureOf({CSewFigSeg(SewFigRun, points, 120)}))));
        EXPECT_EQ(HeadWords(Store(shape)), c.words);
    }
}

TEST_F(OneLetterTest, OnlyFontFiguresAreCountedAndWritten) {
    COneLetter shape;
    shape.AddFigure(RunFigure({{350, 400}, {400, 400}}));
    auto bare = std::make_unique<CFntObj>();
    // This rectangle passes the cell by 300 on every side, so it would show up in the overhang
    // words if the bare object counted towards the box.
    bare->SetShapeRect(CRect(0, 0, 900, 900));
    shape.AddFigure(std::move(bare));
    const testsupport::ByteVector bytes = Store(shape);
    EXPECT_EQ(HeadWords(bytes), (std::vector<int>{300, 600, 300, 300, 0, 0, 0, 0, 300, 600, 1}));
}

TEST_F(OneLetterTest, ReadingAppendsTheFiguresAndTakesTheMaskFromTheWords) {
    COneLetter shape;
    shape.m_Left = 280;
    shape.m_Right = 620;
    shape.AddFigure(RunFigure({{350, 280}, {400, 640}}));
    shape.AddFigure(RunFigure({{400, 640}, {450, 400}}));
    const testsupport::ByteVector bytes = Store(shape);

    COneLetter read;
    read.AddFigure(RunFigure({{300, 300}, {310, 310}}));
    Load(read, bytes);
    EXPECT_EQ(read.m_bRead, 1);
    EXPECT_EQ(read.m_Left, 280);
    EXPECT_EQ(read.m_Right, 620);
    // One figure present before the load plus two from the record.
    EXPECT_EQ(read.GetFigures().size(), 3u);
    // Inner box 280..620 by 300..600, top overhang 20, bottom overhang 40.
    EXPECT_EQ(read.m_Mask.FLeft(), 280);
    EXPECT_EQ(read.m_Mask.FWidth(), 340);
    EXPECT_EQ(read.m_Mask.FTop(), 300);
    EXPECT_EQ(read.m_Mask.FBottom(), 600);
    EXPECT_EQ(read.m_Mask.Top(), 280);
    EXPECT_EQ(read.m_Mask.Bottom(), 640);
    // Index 0 is still the earlier figure, so index 1 is the first one read.
    const auto* figure = dynamic_cast<const CFntPunch*>(read.GetFigures()[1].get());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetSewFig().GetAt(0).GetColor(), 120u);
}

TEST_F(OneLetterTest, AssignmentCopiesFiguresEdgesAndMaskButNotTheReadMark) {
    COneLetter source;
    source.m_Left = 250;
    source.m_Right = 650;
    source.m_Mask.SetMask(250, 300, 650, 600, 5, 6, 7, 8);
    source.AddFigure(RunFigure({{350, 400}, {400, 400}}));
    COneLetter target;
    target.m_bRead = 1;
    target.AddFigure(RunFigure({{300, 300}, {310, 310}}));
    target.AddFigure(RunFigure({{300, 300}, {320, 320}}));
    // The two figures the target held are replaced, not added to.
    target = source;
    EXPECT_EQ(target.m_bRead, 1);
    EXPECT_EQ(target.m_Left, 250);
    EXPECT_EQ(target.m_Right, 650);
    EXPECT_EQ(MaskValues(target.m_Mask), MaskValues(source.m_Mask));
    ASSERT_EQ(target.GetFigures().size(), 1u);
    EXPECT_NE(target.GetFigures()[0].get(), source.GetFigures()[0].get()) << "a duplicate, not a share";

    // Assigning to itself must keep the figure: clearing the list before copying from it would
    // leave nothing to copy.
    COneLetter& self = target;
    target = self;
    EXPECT_EQ(target.GetFigures().size(), 1u);
    EXPECT_EQ(target.m_Left, 250);
}

TEST_F(OneLetterTest, ThePlaceholderIsOneRunAroundTheCell) {
    COneLetter shape;
    shape.AddFigure(RunFigure({{300, 300}, {310, 310}}));
    shape.m_Left = 100;
    shape.MakePlaceholderBox();
    ASSERT_EQ(shape.GetFigures().size(), 1u);
    const auto* box = dynamic_cast<const CFntPunch*>(shape.GetFigures()[0].get());
    ASSERT_NE(box, nullptr);
    // Four corners and the first one again close the rectangle.
    EXPECT_EQ(box->GetSewFig().GetAt(0).GetPoints1().GetSize(), 5);
    EXPECT_EQ(box->GetSewFig().GetAt(0).GetColor(), 103u);
    // The box stands 30 inside the cell on each side: 300 + 30 and 600 - 30. It ignores the left
    // edge of 100 set above.
    EXPECT_EQ(*const_cast<CFntPunch*>(box)->GetShapeRect(), CRect(330, 330, 570, 570));
    EXPECT_EQ(shape.m_Mask.FLeft(), 300);
    EXPECT_EQ(shape.m_Mask.FTop(), 300);
    EXPECT_EQ(shape.m_Mask.FRight(), 600);
    EXPECT_EQ(shape.m_Mask.FBottom(), 600);
    EXPECT_EQ(shape.m_Mask.Width(), 300) << "no margins";
    EXPECT_EQ(shape.m_Left, 100) << "the edges stay";

    LetterCanvas canvas(700, 700);
    shape.Draw(&canvas.dc);
    // The first point is on the middle of the top side, the second in the centre: the outline is
    // drawn, not filled.
    EXPECT_TRUE(canvas.Inked(450, 330));
    EXPECT_FALSE(canvas.Inked(450, 450));
}

TEST_F(OneLetterTest, EveryTruncationRaisesTheArchiveExceptionAndLeavesTheShape) {
    COneLetter shape;
    shape.AddFigure(RunFigure({{350, 280}, {400, 400}}));
    shape.AddFigure(RunFigure({{400, 400}, {450, 400}}));
    const testsupport::ByteVector bytes = Store(shape);
    // Tries every proper prefix, from no bytes to one byte short, each on a fresh shape.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        COneLetter read;
        EXPECT_THROW(Load(read, testsupport::ByteVector(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))),
                     CArchiveException);
        // Holds also for cuts inside the second figure, when the first was already complete in the
        // bytes.
        EXPECT_TRUE(read.GetFigures().empty()) << "no figure read halfway stays in the list";
        EXPECT_EQ(read.m_bRead, 0);
        EXPECT_EQ(read.m_Left, 300);
    }
}

TEST_F(OneLetterTest, ACountBeyondTheBytesLeftIsRefusedBeforeAnythingIsMade) {
    // The last word announces 65535 figures, but the record ends right after it.
    testsupport::ByteVector bytes = testsupport::Words({300, 600, 300, 300, 0, 0, 0, 0, 300, 600, 0xFFFF});
    COneLetter read;
    EXPECT_THROW(Load(read, bytes), CArchiveException);
    EXPECT_TRUE(read.GetFigures().empty());
}
