/*
 * Checks how a punch object numbers, edits, marks and hit-tests its points, where one running
 * index covers the whole figure and neighbouring segments share the point at which they meet.
 * Figures are built from run and column segments, changed through a point index and then read
 * back, either from the figure's rails or from the edit points derived from them. The two views
 * must agree right after an edit. Anchor conversion and marker choice are free functions, so they
 * are checked on bare rails and point lists.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/punch/EmbPunch.h"

#include "testsupport/SewFigures.h"

#include <numeric>
#include <string>
#include <vector>

using testsupport::BlockSegment;
using testsupport::ColumnSegment;
using testsupport::FigureOf;
using testsupport::RunSegment;

namespace {

std::vector<CPoint> Rail(const CAnchorPoints& rail) {
    std::vector<CPoint> points;
    for (const CAnchorPoint& a : rail)
        points.push_back(CPoint(a.x, a.y));
    return points;
}

CPoint Handle(const CCtrlPnt& c) { return CPoint(c.x, c.y); }

} // namespace

class PunchPointsTest : public HostTest {
protected:
    // The one-unit rectangle does not describe the figure: the shape rectangle expected further
    // down comes from the figure's own points.
    CEmbPunch Punch(const CSewFig& figure) const { return CEmbPunch(design, CRect(0, 0, 1, 1), figure); }
};

// ---- Numbering

TEST_F(PunchPointsTest, PointCountsShareTheJoints) {
    struct Case {
        std::string name;
        CSewFig figure;
        int count;
    };
    // A joint counts once, so the total is the sum of the anchors less one for each meeting of two
    // segments. A block counts both rails: a run of 4 and a block of 3 + 3 give 4 + 6 - 1 = 9.
    const std::vector<Case> cases = {
        {"one run of 4", FigureOf({RunSegment({{0, 0}, {10, 0}, {20, 0}, {30, 0}})}), 4},
        {"runs of 4 and 3", FigureOf({RunSegment({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), RunSegment({{30, 0}, {30, 10}, {30, 20}})}), 6},
        {"run of 4, block of 3 + 3", FigureOf({RunSegment({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), ColumnSegment(30, 0, 3, 20, 10)}), 9},
        {"two blocks of 3 + 3", FigureOf({ColumnSegment(0, 0, 3, 20, 10), ColumnSegment(40, 10, 3, 20, 10)}), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbPunch punch = Punch(c.figure);
        EXPECT_EQ(punch.GetPointCount(), c.count);
        CPointForDrawArray points;
        CPoints positions;
        punch.BuildEditPoints(points, positions);
        EXPECT_EQ(int(points.size()), c.count);
        EXPECT_EQ(positions.GetSize(), c.count);
        EXPECT_THROW(punch.GetAnchorPoint(c.count), CInvalidArgException);
    }
}

// A block numbers its points in pairs, side 1 then side 2, so point 5 ends side 2 of the first
// block at (40, 10), where the second block enters on side 1. Both stored copies must become (40 +
// 3, 10 - 4) = (43, 6), or the segments would come apart.
TEST_F(PunchPointsTest, MovingTheJointOfTwoBlocksMovesTheSecondBlocksStartAlong) {
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 3, 20, 10), ColumnSegment(40, 10, 3, 20, 10)}));
    CDWordArray joint;
    joint.Add(5);
    punch.MovePoints(joint, 3, -4);
    EXPECT_EQ(Rail(punch.GetFigure().GetAt(0).GetPoints2()).back(), CPoint(43, 6));
    EXPECT_EQ(Rail(punch.GetFigure().GetAt(1).GetPoints1()).front(), CPoint(43, 6));
    EXPECT_EQ(*punch.GetShapeRect(), CRect(0, 0, 80, 20));
}

// An undo reads the anchors back without a repaint in between: what it reads is the edit.
TEST_F(PunchPointsTest, AnchorsReadAfterAnEditAreTheEditedOnes) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {20, 0}}), ColumnSegment(20, 0, 3, 20, 10)}));
    // Reading here first means that the edit points exist before the move; a list kept from this
    // moment would still say (40, 0) afterwards.
    ASSERT_EQ(CPoint(punch.GetAnchorPoint(3).x, punch.GetAnchorPoint(3).y), CPoint(40, 0));
    CDWordArray one;
    one.Add(3);
    punch.MovePoints(one, 5, 2);
    EXPECT_EQ(CPoint(punch.GetAnchorPoint(3).x, punch.GetAnchorPoint(3).y), CPoint(45, 2));
    punch.ToCurvedPoint(3, FALSE);
    EXPECT_NE(punch.GetAnchorPoint(3).m_nFlags, 0);
}

TEST_F(PunchPointsTest, SharedPointsAndPairs) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {20, 0}}), ColumnSegment(20, 0, 3, 20, 10),
                                      RunSegment({{60, 10}, {80, 10}})}));
    // Points: 0 run start, 1 block entry (shared), 2..6 the block, 6 its exit (shared), 7 run end.
    CAnchorPoint first, second;
    // The result is the number of segments that hold the point: 2 at a joint, 1 inside a segment,
    // and 0 for index 8, since 2 + 6 + 2 anchors less two joints leave indexes 0 to 7.
    EXPECT_EQ(punch.FindSegmentOfPoint(1, &first, &second), 2);
    EXPECT_EQ(CPoint(first.x, first.y), CPoint(20, 0));
    EXPECT_EQ(punch.FindSegmentOfPoint(3, &first, &second), 1);
    EXPECT_EQ(CPoint(first.x, first.y), CPoint(40, 0));
    EXPECT_EQ(punch.FindSegmentOfPoint(6, &first, &second), 2);
    EXPECT_EQ(CPoint(second.x, second.y), CPoint(60, 10));
    EXPECT_EQ(punch.FindSegmentOfPoint(8, &first, &second), 0);

    int partner = -1;
    EXPECT_TRUE(punch.GetPairedBlockPoint(3, &partner));
    EXPECT_EQ(partner, 4);
    EXPECT_TRUE(punch.GetPairedBlockPoint(4, &partner));
    EXPECT_EQ(partner, 3);
    EXPECT_FALSE(punch.GetPairedBlockPoint(2, &partner)) << "the second point of a block that follows another segment";
    EXPECT_FALSE(punch.GetPairedBlockPoint(0, &partner));
    // Point 5 brings in 6, although 6 is shared with the following run, and 3 brings in 4. The
    // selection comes back in ascending order.
    CDWordArray selection = Indexes({5, 3});
    punch.AddPairedBlockPoints(selection);
    EXPECT_EQ(std::vector<DWORD>(selection.begin(), selection.end()), (std::vector<DWORD>{3, 4, 5, 6}));

    CSewFigSeg next;
    EXPECT_FALSE(punch.GetNextSegment(3, &next));
    EXPECT_TRUE(punch.GetNextSegment(6, &next));
    EXPECT_EQ(next.GetType(), SewFigRun);
    int local = -1;
    // The local number counts within the block from its shared entry: figure point 1 is 0, so
    // figure point 4 is 3. Point 0 is refused because it belongs to a run.
    EXPECT_TRUE(punch.GetPointInfo(4, nullptr, &local, nullptr));
    EXPECT_EQ(local, 3);
    EXPECT_FALSE(punch.GetPointInfo(0, nullptr, &local, nullptr));
}

// ---- Editing

TEST_F(PunchPointsTest, AddingAPointRebuildsTheEditPointsBeforeTheNextIndex) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {20, 0}, {40, 0}})}));
    ASSERT_EQ(punch.GetAnchorPoint(2).x, 40);
    // The new anchor goes in before the one now at index 1, which pushes (20, 0) to index 2 and
    // (40, 0) to index 3.
    punch.AddFigurePoint(1, Anchor(10, 5));
    EXPECT_EQ(punch.GetPointCount(), 4);
    // The edit points reflect the new anchor, not the list as built before.
    EXPECT_EQ(punch.GetAnchorPoint(1).x, 10);
    EXPECT_EQ(punch.GetAnchorPoint(3).x, 40);
    CPoint position;
    punch.GetPointPos(3, position);
    EXPECT_EQ(position, CPoint(40, 0));
    EXPECT_THROW(punch.GetAnchorPoint(4), CInvalidArgException);
    // Past the end: appended.
    punch.AddFigurePoint(9, Anchor(60, 0));
    EXPECT_EQ(Rail(punch.GetFigure().GetAt(0).GetPoints1()).back(), CPoint(60, 0));
}

// One call lengthens one rail, so after the first the rails hold 3 and 2 anchors and the second
// call makes them equal again. Half of index 2 and of index 3 is anchor 1 in both cases; the
// remainder picks the side.
TEST_F(PunchPointsTest, AddingToABlockTakesTheRailByParity) {
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 2, 20, 10)}));
    punch.AddFigurePoint(2, Anchor(10, 0)); // even: side 1 before anchor 1
    punch.AddFigurePoint(3, Anchor(10, 10)); // odd: side 2 before anchor 1
    EXPECT_EQ(Rail(punch.GetFigure().GetAt(0).GetPoints1()), (std::vector<CPoint>{{0, 0}, {10, 0}, {20, 0}}));
    EXPECT_EQ(Rail(punch.GetFigure().GetAt(0).GetPoints2()), (std::vector<CPoint>{{0, 10}, {10, 10}, {20, 10}}));
    EXPECT_EQ(punch.GetPointCount(), 6);
}

// Removing point 2, the start of side 2, drops the whole first pair and leaves (40, 0), (60, 0)
// over (40, 10), (60, 10). The new start of side 1 is then pulled to the run's end at (20, 0) so
// that the two still meet. That leaves 2 + 4 - 1 = 5 points.
TEST_F(PunchPointsTest, DeletingABlocksSecondPointAfterARunTakesItsFirstPairAndJoinsIt) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {20, 0}}), ColumnSegment(20, 0, 3, 20, 10)}));
    punch.DeletePoints(Indexes({2}));
    const CSewFig& figure = punch.GetFigure();
    ASSERT_EQ(figure.GetSize(), 2);
    EXPECT_EQ(Rail(figure.GetAt(1).GetPoints1()), (std::vector<CPoint>{{20, 0}, {60, 0}}));
    EXPECT_EQ(Rail(figure.GetAt(1).GetPoints2()), (std::vector<CPoint>{{40, 10}, {60, 10}}));
    EXPECT_EQ(punch.GetPointCount(), 5);
    EXPECT_EQ(punch.GetAnchorPoint(4).x, 60);
}

// The first run loses its end, while the second keeps its three anchors but has its start moved to
// the first run's new end at (20, 0), so the figure stays connected.
TEST_F(PunchPointsTest, DeletingAJointJoinsTheNeighbours) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {20, 0}, {40, 0}}), RunSegment({{40, 0}, {40, 20}, {40, 40}})}));
    punch.DeletePoints(Indexes({2}));
    const CSewFig& figure = punch.GetFigure();
    ASSERT_EQ(figure.GetSize(), 2);
    EXPECT_EQ(Rail(figure.GetAt(0).GetPoints1()), (std::vector<CPoint>{{0, 0}, {20, 0}}));
    EXPECT_EQ(Rail(figure.GetAt(1).GetPoints1()), (std::vector<CPoint>{{20, 0}, {40, 20}, {40, 40}}));
}

TEST_F(PunchPointsTest, DeletingEveryPointBeepsAndChangesNothing) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {20, 0}, {40, 0}})}));
    // The stitches are made first so that the validity check at the end means something: a refused
    // deletion must not discard derived data.
    punch.GetStitches(StopNone);
    punch.DeletePoints(Indexes({0, 1, 2}));
    EXPECT_EQ(host.m_nBeeps, 1);
    EXPECT_EQ(Rail(punch.GetFigure().GetAt(0).GetPoints1()), (std::vector<CPoint>{{0, 0}, {20, 0}, {40, 0}}));
    EXPECT_TRUE(punch.IsDerivedDataValid());
}

// Both runs store their own anchor at the joint, and the last argument decides how far a handle
// edit spreads: FALSE replaces the copy that starts the second run, TRUE also the one that ends
// the first.
TEST_F(PunchPointsTest, ASharedPointCanChangeOnOneSideOnly) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {20, 0}}), RunSegment({{20, 0}, {40, 0}})}));
    CAnchorPoint handle = Anchor(20, 0, CAnchorPoint::FlagCtrl2, {}, {30, 5});
    punch.MoveControlPoint(1, handle, FALSE);
    EXPECT_EQ(punch.GetFigure().GetAt(0).GetPoints1()[1].m_nFlags, 0) << "the ending copy keeps its anchor";
    EXPECT_EQ(punch.GetFigure().GetAt(1).GetPoints1()[0].m_nFlags, CAnchorPoint::FlagCtrl2);
    punch.MoveControlPoint(1, handle, TRUE);
    EXPECT_EQ(punch.GetFigure().GetAt(0).GetPoints1()[1].m_nFlags, CAnchorPoint::FlagCtrl2)
        << "a run's start replaces the previous run's end too";
}

// ---- Point kinds

TEST(PunchAnchorKinds, CurvedHandlesLieAlongTheNeighboursAtAQuarter) {
    struct Case {
        const char* name;
        std::vector<CPoint> rail;
        int index;
        int flags;
        CPoint c1, c2;
    };
    // The handles follow a quarter of the vector from the previous to the next anchor, the point
    // itself standing in for an absent neighbour. For (-7, 3) and (6, -2) that is (13, -5) / 4,
    // cut to (3, -1), and its opposite for the first handle. Both positions are set even at an end
    // of the rail, but the flag bits name only the side that has a neighbour.
    const Case cases[] = {
        {"between two", {{-10, 0}, {0, 0}, {10, 0}}, 1, 0x11, {-5, 0}, {5, 0}},
        {"quarters truncate toward zero", {{-7, 3}, {0, 0}, {6, -2}}, 1, 0x11, {-3, 1}, {3, -1}},
        {"only a previous", {{-10, 6}, {0, 0}}, 1, 0x10, {-2, 1}, {2, -1}},
        {"only a next", {{0, 0}, {9, -9}}, 0, 0x01, {-2, 2}, {2, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnchorPoints rail;
        for (const CPoint& p : c.rail) {
            CAnchorPoint a = Anchor(p.x, p.y, 0x08);
            rail.Add(a);
        }
        MakeCurvedAnchor(rail, c.index);
        const CAnchorPoint& a = rail[c.index];
        EXPECT_EQ(a.m_nFlags, c.flags | 0x08) << "the kind stays";
        EXPECT_EQ(Handle(a.m_ctrl1), c.c1);
        EXPECT_EQ(Handle(a.m_ctrl2), c.c2);
    }
}

TEST(PunchAnchorKinds, SmoothingAndSymmetryBringTheHandlesIntoLine) {
    struct Case {
        const char* name;
        void (*convert)(CAnchorPoints&, int);
        int flags;
        CPoint c1, c2;
        int kind;
        CPoint c1After, c2After;
    };
    const Case cases[] = {
        // A cusp at (0, 0) with handles 10 and 5 long: C2 - C1 = (13, 6), |C2 - C1| = 14.32; each
        // handle is laid along C2 - C1 at its own length (smooth) or at the mean 7.5 (symmetric).
        {"smooth keeps each length", MakeSmoothAnchor, 0x19, {-8, -6}, {5, 0}, 0, {-9, -4}, {5, 2}},
        {"smooth with coincident handles mirrors the first", MakeSmoothAnchor, 0x19, {3, 4}, {3, 4}, 0, {3, 4}, {-3, -4}},
        {"smooth from one handle mirrors it", MakeSmoothAnchor, 0x18, {3, 4}, {0, 0}, 0, {3, 4}, {-3, -4}},
        {"smooth of a symmetric point only changes the kind", MakeSmoothAnchor, 0x15, {-8, -6}, {5, 0}, 0, {-8, -6}, {5, 0}},
        {"symmetry takes the mean length", MakeSymmetryAnchor, 0x19, {-8, -6}, {5, 0}, 4, {-7, -3}, {7, 3}},
        {"symmetry of a smooth point", MakeSymmetryAnchor, 0x11, {-6, 0}, {2, 0}, 4, {-4, 0}, {4, 0}},
        {"symmetry of kind 12 moves nothing", MakeSymmetryAnchor, 0x1D, {-6, 0}, {2, 0}, 4, {-6, 0}, {2, 0}},
        {"cusp only changes the kind", MakeCuspAnchor, 0x11, {-6, 0}, {2, 0}, 8, {-6, 0}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnchorPoints rail;
        CAnchorPoint a = Anchor(0, 0, c.flags, c.c1, c.c2);
        rail.Add(a);
        c.convert(rail, 0);
        // The masks split the flags: 0x0C holds the kind, with 0 smooth, 4 symmetric and 8 cusp,
        // and 0x11 tells which handles are active. A conversion changes the first and leaves the
        // second, even where it places the other handle, as in the 0x18 case.
        EXPECT_EQ(rail[0].m_nFlags & 0x0C, c.kind);
        EXPECT_EQ(rail[0].m_nFlags & 0x11, c.flags & 0x11);
        EXPECT_EQ(Handle(rail[0].m_ctrl1), c.c1After);
        EXPECT_EQ(Handle(rail[0].m_ctrl2), c.c2After);
    }
}

// A conversion at the joint works on the copy that starts the second run. From (20, 0) to (40, 10)
// is (20, 10), a quarter of it cut to whole units is (5, 2), so the handle lies at (25, 2). The
// second argument extends the conversion to the start of the following segment.
TEST_F(PunchPointsTest, ConvertingTheEndOfARunConvertsTheNextSegmentsStart) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {20, 0}}), RunSegment({{20, 0}, {40, 10}}),
                                      RunSegment({{40, 10}, {60, 0}})}));
    auto start = [&](int s) { return punch.GetFigure().GetAt(s).GetPoints1()[0]; };
    // Point 1 ends the first run: the second run's first anchor is converted.
    punch.ToCurvedPoint(1, FALSE);
    EXPECT_EQ(start(1).m_nFlags, CAnchorPoint::FlagCtrl2);
    EXPECT_EQ(Handle(start(1).m_ctrl2), CPoint(25, 2));
    EXPECT_EQ(start(2).m_nFlags, 0);
    EXPECT_EQ(punch.GetFigure().GetAt(0).GetPoints1()[1].m_nFlags, 0) << "the ending copy stays";
    punch.ToCurvedPoint(1, TRUE);
    EXPECT_EQ(start(2).m_nFlags, CAnchorPoint::FlagCtrl2) << "and the segment after it";
    punch.ToStraightPoint(1, TRUE);
    EXPECT_EQ(start(1).m_nFlags, 0);
    EXPECT_EQ(start(2).m_nFlags, 0);
    punch.ToCuspPoint(1);
    EXPECT_EQ(start(1).m_nFlags, 0x08);
}

// ---- Markers and hit tests

TEST(PunchMarkers, OneMarkerPerPositionThePreferredIndex) {
    // Points 0, 2 and 3 at (5, 5); 1 and 4 elsewhere.
    CPoints positions = testsupport::Pts({{5, 5}, {9, 5}, {5, 5}, {5, 5}, {5, 9}});
    CPoints sorted = positions;
    CDWordArray order;
    order.SetSize(5);
    std::iota(order.begin(), order.end(), DWORD(0));
    // Each index travels with its position through the sort, so the order list still names the
    // original point of a sorted entry.
    SortPointsByX(sorted, order);
    auto drawn = [&](std::vector<bool> selected) {
        std::vector<int> result;
        for (int i = 0; i < 5; ++i) {
            CPoint p;
            positions.GetAt(i, &p);
            if (IsPointMarkerDrawn(i, p, sorted, order, selected))
                result.push_back(i);
        }
        return result;
    };
    // Three points coincide at (5, 5) and one marker stands for them: the lowest selected index,
    // or the lowest index when none of the three is selected.
    EXPECT_EQ(drawn({false, false, false, false, false}), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(drawn({false, false, false, true, false}), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(drawn({false, false, true, true, false}), (std::vector<int>{1, 2, 4}));
}

// The box reaches 5 pixels to either side of the point, measured in device units after the scale.
// Around (55, 25) it spans 50 to 60 by 20 to 30, so both corners tried hit and x 61 misses.
TEST_F(PunchPointsTest, PointHitsUseAnElevenPixelBox) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {100, 0}}), ColumnSegment(100, 0, 2, 100, 40)}));
    punch.Move(10, 10);
    host.m_nScale = 2; // two design units per pixel
    // Point 2 (the block's side 2 start) lies at (110, 50), device (55, 25).
    EXPECT_EQ(punch.HitTestPoint(CPoint(60, 30)), 2);
    EXPECT_EQ(punch.HitTestPoint(CPoint(61, 25)), -1);
    EXPECT_EQ(punch.HitTestPoint(CPoint(50, 20)), 2);
    CDWordArray inside;
    // Points 1 and 2 lie at device (55, 5) and (55, 25), just inside the right and bottom edges at
    // 56 and 26.
    punch.SelectPointsInRect(CRect(50, 0, 56, 26), inside);
    EXPECT_EQ(std::vector<DWORD>(inside.begin(), inside.end()), (std::vector<DWORD>{1, 2}));
    CDWordArray all;
    EXPECT_EQ(punch.SelectAllPoints(all), 5);
}

// The handle is at (30, 10). A pick 4 to the left hits while one 4 to the right misses, because an
// even width cannot be centred: the box covers x 26 to 33.
TEST_F(PunchPointsTest, HandlesAreHitInAnEightPixelBox) {
    CSewFigSeg run = RunSegment({{0, 0}, {40, 0}});
    CAnchorPoints rail = run.GetPoints1();
    rail.ElementAt(1) = Anchor(40, 0, CAnchorPoint::FlagCtrl1, {30, 10});
    run.SetPoints(rail);
    CEmbPunch punch = Punch(FigureOf({run}));
    BOOL isFirst = FALSE;
    CPoint position;
    EXPECT_TRUE(punch.HitTestControlPoint(1, CPoint(26, 13), &isFirst, &position));
    EXPECT_TRUE(isFirst);
    EXPECT_EQ(position, CPoint(30, 10));
    EXPECT_FALSE(punch.HitTestControlPoint(1, CPoint(34, 10), &isFirst, &position));
    // Point 0 has no active handle, so even a pick exactly on its neighbour's handle finds
    // nothing.
    EXPECT_FALSE(punch.HitTestControlPoint(0, CPoint(30, 10), &isFirst, &position));
}
