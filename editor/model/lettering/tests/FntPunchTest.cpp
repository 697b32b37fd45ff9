/*
 * Builds small figures of runs and blocks, wraps each in a CFntPunch through the fixture, and
 * checks what comes back by edit-point index, by canvas pixel, by stored byte and by stitch count.
 * The edit points are the thread through the first half: neighbouring segments share an anchor, so
 * a joint is one index with handles from both sides, and moving it must move both segments. The
 * second half stores figures to bytes, damages or cuts them, and loads them into another figure to
 * see what a failed read leaves behind. The remaining tests cover drawing, hit testing and satin
 * density.
 */
#include "LetteringSupport.h"

#include "shared/letters/SatinStitches.h"

#include "platform/core/base/Exceptions.h"

#include <string>
#include <vector>

using testsupport::BlockSegment;
using testsupport::ColumnSegment;
using testsupport::FigureOf;
using testsupport::RunSegment;

namespace {

// One figure with its expected number of edit points. The count serves twice: as the total, and as
// the first index that must be refused.
struct PointCountCase {
    std::string name;
    CSewFig figure;
    int count;
};

// A run gives one edit point per anchor and a block two per pair, less one for each joint. The run
// of 4 and the block of 3 + 3 therefore give 4 + 6 - 1 = 9, and the two blocks give 6 + 6 - 1 =
// 11.
std::vector<PointCountCase> PointCountCases() {
    return {
        {"empty", CSewFig(), 0},
        {"one run of 4", FigureOf({RunSegment({{0, 0}, {10, 0}, {20, 0}, {30, 0}})}), 4},
        {"runs of 4 and 3, the joint once",
         FigureOf({RunSegment({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), RunSegment({{30, 0}, {30, 10}, {30, 20}})}), 6},
        {"run of 4 then a block of 3 + 3",
         FigureOf({RunSegment({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), ColumnSegment(30, 0, 3, 20, 10)}), 9},
        {"two blocks of 3 + 3, the twelfth anchor merged",
         FigureOf({ColumnSegment(0, 0, 3, 20, 10), ColumnSegment(40, 10, 3, 20, 10)}), 11},
    };
}

} // namespace

class FntPunchTest : public LetteringTest {};

// Three ways of learning the number of edit points must agree: the count itself, the size of a
// full selection, and the first index that GetAnchorPoint refuses.
TEST_F(FntPunchTest, EditPointsCountTheJointsOnce) {
    for (const PointCountCase& c : PointCountCases()) {
        SCOPED_TRACE(c.name);
        CFntPunch figure = Figure(c.figure);
        EXPECT_EQ(figure.GetPointCount(), c.count);
        CDWordArray all;
        figure.SelectAllPoints(all);
        EXPECT_EQ(all.GetSize(), c.count);
        CAnchorPoint anchor;
        // The empty figure has no last point to read. For it the check below shows that even index
        // 0 is refused.
        if (c.count > 0) {
            EXPECT_NO_THROW(figure.GetAnchorPoint(c.count - 1, anchor));
        }
        EXPECT_THROW(figure.GetAnchorPoint(c.count, anchor), CInvalidArgException);
    }
}

// The first block leaves at the last anchor of its side 2, (40, 10), which is also where the
// second block enters on side 1. The merged point must take its incoming handle flag from the
// earlier block and its outgoing handle from the later one.
TEST_F(FntPunchTest, TheJointOfTwoBlocksTakesTheLaterBlocksOutgoingHandle) {
    CSewFigSeg second = ColumnSegment(40, 10, 3, 20, 10);
    CAnchorPoints side1 = second.GetPoints1();
    side1.ElementAt(0).m_nFlags = CAnchorPoint::FlagCtrl2;
    side1.ElementAt(0).m_ctrl2 = CCtrlPnt(50, 0);
    // SetPoints takes both sides of a block together, so the unchanged side is handed back along
    // with the edited one.
    second.SetPoints(side1, CAnchorPoints(second.GetPoints2()));
    CSewFigSeg first = ColumnSegment(0, 0, 3, 20, 10);
    CAnchorPoints side2 = first.GetPoints2();
    side2.ElementAt(2).m_nFlags = CAnchorPoint::FlagCtrl1;
    first.SetPoints(CAnchorPoints(first.GetPoints1()), side2);
    CFntPunch figure = Figure(FigureOf({first, second}));

    CAnchorPoint joint;
    // Pair k of the first block sits at indices 2k and 2k + 1, so side 2 of its third pair is 5.
    // The second block adds no separate point for its entry.
    figure.GetAnchorPoint(5, joint);
    EXPECT_EQ(CPoint(joint.x, joint.y), CPoint(40, 10));
    EXPECT_EQ(CPoint(joint.m_ctrl2.x, joint.m_ctrl2.y), CPoint(50, 0));
    EXPECT_EQ(joint.m_nFlags, CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2);
    // The next edit point is the later block's side 2.
    CAnchorPoint next;
    figure.GetAnchorPoint(6, next);
    EXPECT_EQ(CPoint(next.x, next.y), CPoint(40, 20));
}

// The run's end and the block's entry are stored as two anchors but edited as one point. Writing
// only one of them would tear the figure apart at the joint.
TEST_F(FntPunchTest, MovingABlocksFirstPointBringsTheRunLeadingInAlong) {
    CSewFigSeg run = RunSegment({{0, 0}, {50, 0}});
    CAnchorPoints lead = run.GetPoints1();
    lead.ElementAt(1).m_nFlags = CAnchorPoint::FlagCtrl1;
    lead.ElementAt(1).m_ctrl1 = CCtrlPnt(40, -10);
    run.SetPoints(lead);
    CFntPunch figure = Figure(FigureOf({run, BlockSegment({{50, 0}, {100, 0}}, {{50, 30}, {100, 30}})}));
    figure.BuildEditPoints();

    // Edit point 1 is the block's first point (the run's end is listed with the block).
    CAnchorPoint moved = testsupport::Anchor({60, 5}, CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2);
    // The point goes from (50, 0) to (60, 5), a distance of (10, 5). The run's incoming handle at
    // (40, -10) has to travel with it and end at (50, -5).
    figure.SetAnchorPoint(1, moved);
    const CSewFig& result = figure.GetSewFig();
    const CAnchorPoint& start = result.GetAt(1).GetPoints1().GetAt(0);
    EXPECT_EQ(CPoint(start.x, start.y), CPoint(60, 5));
    EXPECT_EQ(start.m_nFlags, CAnchorPoint::FlagCtrl2) << "the entry keeps only its outgoing handle";
    const CAnchorPoint& end = result.GetAt(0).GetPoints1().GetAt(1);
    EXPECT_EQ(CPoint(end.x, end.y), CPoint(60, 5));
    EXPECT_EQ(CPoint(end.m_ctrl1.x, end.m_ctrl1.y), CPoint(50, -5)) << "the handle moves by the same distance";
}

// The list built here holds two points, and index 2 exists only in the figure set afterwards. An
// answer read from the old list would fail, so the change of figure must make that list invalid.
TEST_F(FntPunchTest, AFigureChangeRebuildsTheEditPointsBeforeAnIndexIsUsed) {
    CFntPunch figure = Figure(FigureOf({RunSegment({{0, 0}, {10, 0}})}));
    figure.BuildEditPoints();
    figure.SetSewFig(FigureOf({RunSegment({{0, 0}, {10, 0}, {20, 0}})}));
    CAnchorPoint last;
    figure.GetAnchorPoint(2, last);
    EXPECT_EQ(CPoint(last.x, last.y), CPoint(20, 0));
}

TEST_F(FntPunchTest, ControlHandlesShowOnlyForASingleSelectedInnerBlockPoint) {
    // A block of 3 pairs (points 0..5) followed by a type-3 block, or by a run.
    struct Case {
        const char* name;
        bool nextIsBlock;
        int point;
        // When this is false both handles stay hidden, even at a middle point that would otherwise
        // show the two of them.
        bool single;
        bool first;
        bool second;
    };
    // Points 0 and 1 are the entry pair, 2 and 3 the middle pair, 4 and 5 the last pair. The entry
    // pair has no incoming handle to show. The last pair has no outgoing one before a run, while
    // before a block point 5 is a joint and shows both.
    const Case cases[] = {
        {"entry", false, 0, true, false, true},     {"entry's partner", false, 1, true, false, true},
        {"middle", false, 2, true, true, true},     {"before last, run after", false, 4, true, true, false},
        {"last, run after", false, 5, true, true, false}, {"last, block after", true, 5, true, true, true},
        {"two selected", false, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSewFig figure =
            c.nextIsBlock ? FigureOf({ColumnSegment(0, 0, 3, 20, 10), ColumnSegment(40, 10, 2, 20, 10)})
                          : FigureOf({ColumnSegment(0, 0, 3, 20, 10), RunSegment({{40, 10}, {80, 10}})});
        CPointForDrawArray points;
        CPoints positions;
        BuildFigureEditPoints(figure, points, positions);
        const EditPointLook look = FigureEditPointLook(figure, points, c.point, c.single);
        EXPECT_EQ(look.showFirst, c.first);
        EXPECT_EQ(look.showSecond, c.second);
    }
}

// The shape depends on what leads into a point, not just on the segment that lists it: the same
// kind of block entry is round after a run and square after another block.
TEST_F(FntPunchTest, MarkersAreRoundForRunsAndForABlockEntryAfterARun) {
    const CSewFig figure = FigureOf({RunSegment({{0, 0}, {20, 0}}), ColumnSegment(20, 0, 2, 20, 10),
                                     ColumnSegment(40, 10, 2, 20, 10)});
    CPointForDrawArray points;
    CPoints positions;
    BuildFigureEditPoints(figure, points, positions);
    // Two run anchors and two blocks of 2 + 2 make 10, less the two joints.
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(FigureEditPointLook(figure, points, 0, false).shape, PointShapeCircle);
    // The first block's entry (the run's end) is round; its partner and the second block square.
    EXPECT_EQ(FigureEditPointLook(figure, points, 1, false).shape, PointShapeCircle);
    EXPECT_EQ(FigureEditPointLook(figure, points, 2, false).shape, PointShapeSquare);
    // Index 4 is the joint of the two blocks, so 5 is the first point that belongs to the second
    // block alone.
    EXPECT_EQ(FigureEditPointLook(figure, points, 5, false).shape, PointShapeSquare);
}

// The record does not keep colours in general. A segment of colour 120 comes back as 120, while
// colour 5 comes back as 103, so a store and load is not a faithful copy of the figure.
TEST_F(FntPunchTest, OnlyThe120ColourSurvivesTheRecord) {
    CFntPunch figure = Figure(FigureOf({RunSegment({{0, 0}, {10, 0}}, 120), RunSegment({{10, 0}, {20, 0}}, 5)}));
    const testsupport::ByteVector bytes = Store(figure);
    // After the rectangles, transform and count: the first segment's type and colour word.
    ASSERT_GT(bytes.size(), 46u);
    // The word is put together low byte first. Colour 120 is written as 0, and reading turns that
    // 0 back into 120.
    EXPECT_EQ(bytes[44] | bytes[45] << 8, 0);
    CFntPunch read;
    Load(read, bytes);
    ASSERT_EQ(read.GetSewFig().GetSize(), 2);
    EXPECT_EQ(read.GetSewFig().GetAt(0).GetColor(), 120u);
    EXPECT_EQ(read.GetSewFig().GetAt(1).GetColor(), 103u);
    EXPECT_EQ(*read.GetShapeRect(), *figure.GetShapeRect());
    EXPECT_EQ(figure.GetSewFig().GetAt(1).GetColor(), 5u) << "storing leaves the figure as it was";
}

// Loading does not clear the figure first: one segment held plus one read makes two. A caller that
// wants a replacement has to load into an empty figure.
TEST_F(FntPunchTest, ReadingAppendsToTheFigure) {
    CFntPunch figure = Figure(FigureOf({RunSegment({{0, 0}, {10, 0}}, 120)}));
    const testsupport::ByteVector bytes = Store(figure);
    CFntPunch read = Figure(FigureOf({RunSegment({{5, 5}, {6, 6}}, 120)}));
    Load(read, bytes);
    EXPECT_EQ(read.GetSewFig().GetSize(), 2);
}

// A failed read must change nothing. The stored figure holds both a run and a block, so the cuts
// fall inside the fields of either kind as well as inside the leading part of the record.
TEST_F(FntPunchTest, EveryTruncationRaisesTheArchiveExceptionAndLeavesTheFigure) {
    CFntPunch figure = Figure(FigureOf({RunSegment({{0, 0}, {10, 0}}, 120), BlockSegment({{10, 0}, {30, 0}},
                                                                                        {{10, 10}, {30, 10}}, 120)}));
    figure.Move(7, 3);
    const testsupport::ByteVector bytes = Store(figure);
    // The lengths run from 0, an empty archive, to one byte short of the full record.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        // Each length gets a fresh target that already holds one segment. A read that appended
        // before failing would show up as a second segment, and one that overwrote the rectangle
        // would differ from the copy taken next.
        CFntPunch read = Figure(FigureOf({RunSegment({{5, 5}, {6, 6}})}));
        const CRect before = *read.GetShapeRect();
        EXPECT_THROW(Load(read, testsupport::ByteVector(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))),
                     CArchiveException);
        EXPECT_EQ(read.GetSewFig().GetSize(), 1);
        EXPECT_EQ(*read.GetShapeRect(), before);
        EXPECT_TRUE(read.GetTransform()->IsIdentity());
    }
}

TEST_F(FntPunchTest, HostileRecordsAreRefused) {
    CFntPunch figure = Figure(FigureOf({RunSegment({{0, 0}, {10, 0}}, 120)}));
    testsupport::ByteVector bytes = Store(figure);
    // A segment of an unknown kind.
    testsupport::ByteVector unknown = bytes;
    unknown[42] = 9;
    // The same figure takes both damaged records. Because the first failure leaves it empty, the
    // second check also starts from 0 segments.
    CFntPunch read;
    EXPECT_THROW(Load(read, unknown), CArchiveException);
    EXPECT_EQ(read.GetSewFig().GetSize(), 0);
    // A count far beyond the bytes left is refused before anything is made.
    testsupport::ByteVector many = bytes;
    many[40] = 0xFF;
    many[41] = 0xFF;
    EXPECT_THROW(Load(read, many), CArchiveException);
    EXPECT_EQ(read.GetSewFig().GetSize(), 0);
}

// The two canvases are compared pixel by pixel, so the move must shift the drawing by exactly the
// distance that it shifts the rectangles.
TEST_F(FntPunchTest, MovingDrawsTheFigureFurtherRightAndMovesBothRectangles) {
    CFntPunch figure = Figure(FigureOf({RunSegment({{10, 10}, {40, 10}, {40, 30}}),
                                        BlockSegment({{50, 10}, {70, 10}}, {{50, 30}, {70, 30}})}));
    LetterCanvas before(100, 50), after(100, 50);
    figure.Draw(&before.dc, 0);
    // The rectangles are copied before the move, since the getters return pointers and the values
    // are needed for comparison afterwards.
    const CRect shape = *figure.GetShapeRect(), bound = *figure.GetBoundRect();
    figure.Move(10, 0);
    figure.Draw(&after.dc, 0);

    EXPECT_EQ(*figure.GetShapeRect(), CRect(shape.left + 10, shape.top, shape.right + 10, shape.bottom));
    EXPECT_EQ(*figure.GetBoundRect(), CRect(bound.left + 10, bound.top, bound.right + 10, bound.bottom));
    // Without some ink the comparison below would also pass for two blank canvases.
    ASSERT_GT(before.InkCount(), 0);
    EXPECT_TRUE(before.Inked(60, 20)) << "a block is filled";
    EXPECT_FALSE(before.Inked(45, 20)) << "a feed or the gap stays blank";
    // x stops at 89 so that x + 10 stays inside the canvas, which is 100 wide.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x + 10 < 100; ++x)
            ASSERT_EQ(after.Inked(x + 10, y), before.Inked(x, y)) << x << ", " << y;
}

TEST_F(FntPunchTest, SatinBandsAreTheQuadrilateralsOfNeighbouringStitches) {
    // Rails of three anchors give six satin points: bands (0, 2, 3, 1) and (2, 4, 5, 3).
    CFntPunch figure = Figure(FigureOf({BlockSegment({{0, 0}, {20, 0}, {40, 0}}, {{0, 20}, {20, 20}, {40, 20}})}));
    ASSERT_EQ(figure.GetSewFig().GetAt(0).GetPoints().GetSize(), 6);
    // The rails span x 0 to 40 and y 0 to 20, so x 10 lies in the first band and x 30 in the
    // second. Past the right edge, 3 units off still hits and 10 units off does not.
    EXPECT_TRUE(figure.HitTest(CPoint(10, 10)));
    EXPECT_TRUE(figure.HitTest(CPoint(30, 10)));
    EXPECT_TRUE(figure.HitTest(CPoint(43, 10))) << "within the tolerance of the last band";
    EXPECT_FALSE(figure.HitTest(CPoint(50, 10)));
    // Three points hold no band at all.
    EXPECT_FALSE(PtOnSatinStitches(CPoint(0, 0), testsupport::Pts({{0, 0}, {0, 20}, {20, 0}}), 5));
}

TEST_F(FntPunchTest, SatinDensityFollowsTheEdition) {
    // The language is set before the figure is made, and each call makes a new one, so stitches
    // worked out for the other edition cannot be counted again.
    auto stitchCount = [&](int language) {
        host.m_nLanguage = language;
        CFntPunch figure = Figure(FigureOf({ColumnSegment(0, 0, 2, 300, 40)}));
        const CSew* sew = figure.GetStitches(StopNone);
        int points = 0;
        for (int i = 0; i < sew->GetSize(); ++i) {
            EXPECT_EQ(sew->GetAt(i).GetColor(), 121u);
            points += sew->GetAt(i).GetPoints().GetSize();
        }
        return points;
    };
    const int plain = stitchCount(0);
    const int japanese = stitchCount(IDesignApplication::LanguageJapanese);
    // The two tolerances below meet at 48 points (51 - 3 and 45 + 3), so the order of the two
    // counts needs a check of its own.
    EXPECT_GT(plain, japanese);
    // 30 mm of satin at 1.7 and 1.5 needle points per mm.
    EXPECT_NEAR(plain, 51, 3);
    EXPECT_NEAR(japanese, 45, 3);
}

TEST_F(FntPunchTest, ADegenerateFigureCountsOnlyTheEditPointsItLists) {
    // A lone anchor and a block without anchors, as a damaged font file may hold them.
    CFntPunch figure = Figure(FigureOf({RunSegment({{0, 0}}), BlockSegment({}, {}), RunSegment({{0, 0}, {10, 0}})}));
    // The number itself is not fixed here. What matters is that the count and the list agree: each
    // index below the count can be read and the count itself is refused, even with a block that
    // has no anchors.
    const int count = figure.GetPointCount();
    CAnchorPoint anchor;
    for (int i = 0; i < count; ++i)
        EXPECT_NO_THROW(figure.GetAnchorPoint(i, anchor));
    EXPECT_THROW(figure.GetAnchorPoint(count, anchor), CInvalidArgException);
}
