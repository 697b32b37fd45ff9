// The point edits of outline lines, punched objects and stitch data: every command undone and
// redone twice returns the design byte for byte; then the cases where the place of a restored
// point or the sewing order is what could go wrong.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/PointCmds.h"
#include "editor/model/commands/PunchPointCmds.h"

#include "testsupport/SewFigures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace cmdtest;
using testsupport::ColumnSegment;
using testsupport::FigureOf;
using testsupport::RunSegment;

namespace {

// Keeps the indexes in the order given, without sorting or removing duplicates, so a test can hand
// a command an unordered list.
CDWordArray Indexes(std::initializer_list<DWORD> list) {
    CDWordArray indexes;
    for (DWORD i : list)
        indexes.Add(i);
    return indexes;
}

// Sets the place, flags and handles directly, without deriving one from another: the flags must be
// passed to match the handles wanted. Handle positions are coordinates of their own, not offsets
// added to x and y.
CAnchorPoint Anchor(int x, int y, int flags = 0, CPoint c1 = {}, CPoint c2 = {}) {
    CAnchorPoint a;
    a.x = x;
    a.y = y;
    a.m_nFlags = flags;
    a.m_ctrl1.SetPoint(c1.x, c1.y);
    a.m_ctrl2.SetPoint(c2.x, c2.y);
    return a;
}

// Puts all seven values of the anchor in one string, so that one comparison catches a changed flag
// or handle as well as a changed place, and a failure prints readably. The flags appear in
// decimal: 0x10 at (-40, 120) with its first handle at (-45, 140) begins "-40,120 f16 c1 -45,140".
std::string AnchorText(const CAnchorPoint& a) {
    return std::to_string(a.x) + "," + std::to_string(a.y) + " f" + std::to_string(a.m_nFlags) + " c1 " +
           std::to_string(a.m_ctrl1.x) + "," + std::to_string(a.m_ctrl1.y) + " c2 " +
           std::to_string(a.m_ctrl2.x) + "," + std::to_string(a.m_ctrl2.y);
}

// The list holds texts and not references to the object, so it can be taken before an edit and
// compared after it.
std::vector<std::string> Anchors(CEmbObj* object) {
    std::vector<std::string> list;
    for (int i = 0; i < object->GetPointCount(); ++i) {
        CAnchorPoint a;
        object->GetAnchorPoint(i, a);
        list.push_back(AnchorText(a));
    }
    return list;
}

// A curved closed line of five points, its region sewn, and its positions off the anchors.
CEmbLine* CurvedLine(Design& d) {
    CEmbLine* line = d.Add(d.NewLine({{0, 0}, {200, 0}, {260, 120}, {120, 220}, {-40, 120}}, FALSE));
    line->ToCurvedLine(1);
    line->ToCurvedLine(3);
    line->ToCuspPoint(3);
    // The entry and exit lie part of the way along segments 1 and 3. Adding or deleting points
    // renumbers segments, so an undo that brought back the anchors alone would still leave these
    // positions different.
    line->SetLineEntryPos(1, 0.25f);
    line->SetRegionExitPos(3, 0.5f);
    return line;
}

// A run leading into a block of type 3, then another run: points 0..2 the run, 2 the joint,
// 2..7 the block (rails interleaved), 7 the joint, 7..8 the last run.
CEmbPunch* RunBlockRun(Design& d) {
    auto* punch = new Counted<CEmbPunch>(
        &d.deaths, d.Services(), CRect(0, 0, 100, 100),
        FigureOf({RunSegment({{0, 0}, {20, 10}, {40, 0}}), ColumnSegment(40, 0, 3, 20, 10),
                  RunSegment({{80, 10}, {100, 30}})}));
    // Handles at the joint of the run and the block and at a block point, a cusp.
    punch->ToCurvedPoint(2, TRUE);
    // Point 4 lies inside the block 2..7, away from both joints, and so gives the smooth and
    // symmetric cases a cusp with handles to change.
    punch->ToCurvedPoint(4, FALSE);
    punch->ToCuspPoint(4);
    return d.Add(punch);
}

} // namespace

// Each case gets a design of its own, runs one command and compares whole snapshots, so a side
// effect outside the edited points fails too. A new command is covered by adding a row whose
// function puts its object in the design and returns the command without running it.
TEST(PointCmdsTest, EveryCommandUndoesAndRedoesExactly) {
    struct Case {
        std::string name;
        std::function<CEditCmd*(Design&)> make;
    };
    const std::vector<Case> cases = {
        {"move outline points",
         [](Design& d) {
             // Points 1 and 3 are the ones CurvedLine reshaped, so the move also has to carry
             // handles there and back.
             return new CMovePointCmd(CurvedLine(d), 7, -3, Indexes({1, 3}));
         }},
        {"delete outline points",
         [](Design& d) {
             // The list is not ascending and includes point 0, the start of the line.
             return new CDeletePointCmd(CurvedLine(d), Indexes({3, 0}));
         }},
        {"add an outline point",
         [](Design& d) {
             // The arguments are the new point, its previous neighbour, its following neighbour
             // and the index it takes. Here (100, -10) goes in at index 1, between point 0 at (0,
             // 0) and point 1 at (200, 0). The neighbours keep their places and receive new flags
             // and handles, which undo must also reverse.
             return new CAddPointCmd(CurvedLine(d), Anchor(100, -10, 3, {80, -12}, {120, -8}),
                                     Anchor(0, 0, 1, {}, {40, -5}), Anchor(200, 0, 0x10, {170, -4}), 1);
         }},
        {"outline point straight", [](Design& d) { return new CToStraightLineCmd(CurvedLine(d), 1); }},
        {"outline point curved", [](Design& d) { return new CToCurvedLineCmd(CurvedLine(d), 2); }},
        {"outline point smooth", [](Design& d) { return new CToSmoothPointCmd(CurvedLine(d), 3); }},
        {"outline point symmetric", [](Design& d) { return new CToSymmetryPointCmd(CurvedLine(d), 3); }},
        {"outline point cusp", [](Design& d) { return new CToCuspPointCmd(CurvedLine(d), 1); }},
        {"outline handle",
         [](Design& d) {
             // (200, 0) is where point 1 already stands, so this case changes flags and handles
             // without moving the point.
             return new CMoveControlPointCmd(CurvedLine(d), 1, Anchor(200, 0, 0x18, {150, -30}, {230, 20}));
         }},
        {"move punch points",
         [](Design& d) {
             // Index 1 belongs to the leading run and index 4 to the block, so one command edits
             // two segments of different kinds.
             return new CMovePunchPointCmd(RunBlockRun(d), 4, 6, Indexes({1, 4}));
         }},
        {"delete punch points",
         [](Design& d) {
             // As above, one index lies in the block and one in the run, this time in descending
             // order.
             return new CDeletePunchPointCmd(RunBlockRun(d), Indexes({6, 1}));
         }},
        {"add a run point",
         [](Design& d) {
             // A run point takes one index and one triple, with null for the second. The triple is
             // a local of this function, while the command runs after the function has returned,
             // so the constructor has to copy it rather than keep the pointer.
             const CAddPunchPointCmd::Triple t = {Anchor(10, 20), Anchor(0, 0), Anchor(0, 0)};
             return new CAddPunchPointCmd(RunBlockRun(d), Indexes({1}), &t, nullptr);
         }},
        {"add a block pair",
         [](Design& d) {
             // A block grows by a pair: one triple for the rail at y 0 and one for the rail at y
             // 10, matched by two neighbouring indexes because the rails are interleaved.
             const CAddPunchPointCmd::Triple t1 = {Anchor(40, 0), Anchor(50, -2), Anchor(60, 0)};
             const CAddPunchPointCmd::Triple t2 = {Anchor(40, 10), Anchor(50, 12), Anchor(60, 10)};
             return new CAddPunchPointCmd(RunBlockRun(d), Indexes({4, 5}), &t1, &t2);
         }},
        {"punch straight at the joint",
         [](Design& d) { return new CToStraightPunchLineCmd(RunBlockRun(d), 2); }},
        {"punch curved", [](Design& d) { return new CToCurvedPunchLineCmd(RunBlockRun(d), 5); }},
        {"punch smooth", [](Design& d) { return new CToSmoothPunchPointCmd(RunBlockRun(d), 4); }},
        {"punch symmetric", [](Design& d) { return new CToSymmetryPunchPointCmd(RunBlockRun(d), 4); }},
        {"punch cusp", [](Design& d) { return new CToCuspPunchPointCmd(RunBlockRun(d), 1); }},
        {"punch handle",
         [](Design& d) {
             // Point 2 is the joint of the run and the block, and (40, 0) is its present place, so
             // only flags and handles are given anew.
             return new CMovePunchControlPointCmd(RunBlockRun(d), 2, Anchor(40, 0, 0x11, {30, -8}, {50, 8}),
                                                  0);
         }},
        {"move stitch points",
         [](Design& d) {
             return new CMoveStitchPointCmd(d.Add(d.NewStitches(0, 0)), -5, 9, Indexes({0, 4}));
         }},
        {"delete stitch points",
         [](Design& d) {
             return new CDeleteStitchPointCmd(d.Add(d.NewStitches(0, 0)), Indexes({1, 3}));
         }},
        {"add a stitch point",
         [](Design& d) { return new CAddStitchPointCmd(d.Add(d.NewStitches(0, 0)), CPoint(15, -5), 1); }},
        {"insert a feed",
         [](Design& d) { return new CInsertFeedSegmentCmd(d.Add(d.NewStitches(0, 0)), CPoint(70, 70), 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d;
        // The rectangle goes in first, so the edited object is not alone in the design and does
        // not stand at index 0. It also gives the selection check below something that must stay
        // unselected.
        d.Add(d.NewRect(500, 500));
        // A constructor only stores: the object made for the case is as it was made.
        CEditCmd* command = c.make(d);
        const std::string before = Snapshot(d);
        Design::Edit edit(d);
        edit.Run(command);
        edit.Push();
        const std::string after = Snapshot(d);
        // Without this check a command that did nothing would pass all the comparisons that
        // follow.
        EXPECT_NE(after, before) << "the command changed nothing";
        // The second round undoes a redo rather than the first run, which catches a command that
        // saves its former state only once or wrongly when redone.
        for (int round = 0; round < 2; ++round) {
            d.Undo();
            EXPECT_EQ(Snapshot(d), before);
            d.Redo();
            EXPECT_EQ(Snapshot(d), after);
        }
        // The loop ends on a redo, which must leave the command's target as the whole selection.
        // The command pointer is still used here, after the push, so it must outlive the edit.
        EXPECT_EQ(d.Selected(), std::vector<CEmbObj*>{command->GetTarget()});
    }
}

// The line is closed, so a point added at index 0 stands between the last point and the first.
// With five points, the old point 0 moves to index 1 and the previous neighbour, old point 4, ends
// at index 5, not at an index just before the new one.
TEST(PointCmdsTest, AddingAtIndexZeroReshapesTheLastPointAsThePreviousNeighbour) {
    Design d;
    CEmbLine* line = CurvedLine(d);
    const std::vector<std::string> start = Anchors(line);
    // Taken before the edit, as the insertion at index 0 shifts every segment number that the
    // entry and exit positions refer to.
    const CPathPositions positions = CPathPositions::Of(*line);
    const CAnchorPoint added = Anchor(-30, 40), previous = Anchor(-40, 120, 0x10, {-45, 140}),
                       following = Anchor(0, 0, 0x01, {}, {30, -10});
    Design::Edit edit(d);
    edit.Run(new CAddPointCmd(line, added, previous, following, 0));
    edit.Push();
    const std::vector<std::string> done = Anchors(line);
    ASSERT_EQ(done.size(), start.size() + 1);
    EXPECT_EQ(done.front(), AnchorText(added));
    EXPECT_EQ(done[1], AnchorText(following));
    EXPECT_EQ(done.back(), AnchorText(previous));
    for (int round = 0; round < 2; ++round) {
        d.Undo();
        EXPECT_EQ(Anchors(line), start);
        const CPathPositions back = CPathPositions::Of(*line);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(back.seg[i], positions.seg[i]);
            // Compared without a tolerance: a position worked out again to nearly the same
            // fraction fails here.
            EXPECT_EQ(back.frac[i], positions.frac[i]);
        }
        d.Redo();
        EXPECT_EQ(Anchors(line), done);
    }
}

TEST(PointCmdsTest, DeletedPointsComeBackAtTheirPlacesWhateverTheOrderGiven) {
    // All three lists name points 0, 2 and 4. Indexes refer to the line before the edit: once
    // point 0 is gone, old point 2 stands at index 1, so deleting or reinserting in the order
    // given, without allowing for the shift, would hit the wrong places. Two points remain, the
    // fewest the line accepts.
    for (const CDWordArray& order : {Indexes({0, 2, 4}), Indexes({4, 0, 2}), Indexes({2, 4, 0})}) {
        Design d;
        CEmbLine* line = CurvedLine(d);
        const std::vector<std::string> start = Anchors(line);
        Design::Edit edit(d);
        edit.Run(new CDeletePointCmd(line, order));
        edit.Push();
        EXPECT_EQ(Anchors(line), (std::vector<std::string>{start[1], start[3]}));
        d.Undo();
        EXPECT_EQ(Anchors(line), start);
    }
}

TEST(PointCmdsTest, TheRegionSewingFlagStaysWhatItWas) {
    struct Case {
        std::string name;
        std::function<CEditCmd*(CEmbLine*)> make;
    };
    const std::vector<Case> cases = {
        {"move", [](CEmbLine* l) { return new CMovePointCmd(l, 3, 3, Indexes({0})); }},
        {"straight", [](CEmbLine* l) { return new CToStraightLineCmd(l, 1); }},
        {"handle", [](CEmbLine* l) { return new CMoveControlPointCmd(l, 0, Anchor(1, 1)); }},
    };
    // Both values are needed, since a command that forced the flag to one of them would pass if
    // only that one were tried.
    for (const BOOL regionSew : {FALSE, TRUE}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Design d;
            CEmbLine* line = CurvedLine(d);
            line->SetRegionSew(regionSew, FALSE);
            Design::Edit edit(d);
            edit.Run(c.make(line));
            // Checked before the push as well, so a change made by the run itself is told apart
            // from one made by undo or redo.
            EXPECT_EQ(line->GetRegionSew(), regionSew);
            edit.Push();
            d.Undo();
            EXPECT_EQ(line->GetRegionSew(), regionSew);
            d.Redo();
            EXPECT_EQ(line->GetRegionSew(), regionSew);
        }
    }
}

// Two blocks of type 3 joined at point 5 (the first block's exit, the second's entry), with
// handles on both copies of the joint.
CEmbPunch* TwoBlocks(Design& d) {
    // The second block starts at (40, 10), exactly where the first one ends, which makes point 5 a
    // joint: one index, but an anchor stored in each block. Commands on that index must decide
    // which copies they change.
    auto* punch =
        new Counted<CEmbPunch>(&d.deaths, d.Services(), CRect(0, 0, 100, 100),
                               FigureOf({ColumnSegment(0, 0, 3, 20, 10), ColumnSegment(40, 10, 3, 20, 10)}));
    punch->ToCurvedPoint(5, TRUE);
    return d.Add(punch);
}

TEST(PointCmdsTest, StraighteningTheJointBeforeABlockChangesBothCopiesAndUndoRestoresThem) {
    Design d;
    CEmbPunch* punch = TwoBlocks(d);
    CAnchorPoint ending, starting;
    ASSERT_EQ(punch->FindSegmentOfPoint(5, &ending, &starting), 2);
    // Both copies must start with flags set; otherwise the zeros expected below would prove
    // nothing about the command.
    ASSERT_NE(ending.m_nFlags, 0);
    ASSERT_NE(starting.m_nFlags, 0);
    const std::string before = Snapshot(d);
    Design::Edit edit(d);
    edit.Run(new CToStraightPunchLineCmd(punch, 5));
    edit.Push();
    CAnchorPoint ending2, starting2;
    punch->FindSegmentOfPoint(5, &ending2, &starting2);
    EXPECT_EQ(ending2.m_nFlags, 0);
    EXPECT_EQ(starting2.m_nFlags, 0);
    d.Undo();
    EXPECT_EQ(Snapshot(d), before);
}

// Mode 0 sets the joint as one point (the ending block keeps its incoming handle); another mode
// sets only the following segment's copy.
TEST(PointCmdsTest, AHandleAtAJointMovesTheCopiesItsModeNames) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Design d;
        CEmbPunch* punch = TwoBlocks(d);
        CAnchorPoint ending, starting;
        punch->FindSegmentOfPoint(5, &ending, &starting);
        // Starting from the following block's copy leaves the place and flags as they are, so only
        // the handles differ. Each handle is then shifted by its own amount, so that a mix-up of
        // the two, or an unchanged handle, shows.
        CAnchorPoint moved = starting;
        moved.m_ctrl1.SetPoint(ending.m_ctrl1.x - 3, ending.m_ctrl1.y + 4);
        moved.m_ctrl2.SetPoint(starting.m_ctrl2.x + 7, starting.m_ctrl2.y + 9);
        const std::string before = Snapshot(d);
        Design::Edit edit(d);
        edit.Run(new CMovePunchControlPointCmd(punch, 5, moved, mode));
        edit.Push();
        CAnchorPoint ending2, starting2;
        punch->FindSegmentOfPoint(5, &ending2, &starting2);
        if (mode == 0) {
            EXPECT_EQ(CPoint(ending2.m_ctrl1.x, ending2.m_ctrl1.y), CPoint(moved.m_ctrl1.x, moved.m_ctrl1.y));
        } else {
            EXPECT_EQ(AnchorText(ending2), AnchorText(ending)) << "the ending copy kept";
            EXPECT_EQ(AnchorText(starting2), AnchorText(moved));
        }
        d.Undo();
        EXPECT_EQ(Snapshot(d), before);
    }
}

TEST(PointCmdsTest, AColourPartDeletedWholeLeavesTheSewingOrderAndComesBackAtItsPlace) {
    Design d;
    d.Add(d.NewRect(500, 500));
    CEmbOne* stitches = d.Add(d.NewStitches(0, 0));
    d.Add(d.NewCircle(700, 0));
    // The stitch object's second part moved to the end of the sewing order.
    CSewOrderList& order = d.doc.GetSewOrderList();
    // The element is copied before its removal, and the loop is left at once, because the position
    // is no longer valid for GetNext after RemoveAt.
    for (POSITION pos = order.GetHeadPosition(); pos; order.GetNext(pos))
        if (order.GetAt(pos).m_pObject == stitches && order.GetAt(pos).m_nPart == 0) {
            const CSewOrderElement first = order.GetAt(pos);
            order.RemoveAt(pos);
            order.AddTail(first);
            break;
        }
    const std::string before = Snapshot(d);
    const std::string startOrder = d.Order();
    // Each entry reads object#part in sewing order. The stitch object is 1, and its part 0 now
    // stands last, away from part 1, so an undo that merely rebuilt the order from the object list
    // would not reproduce it.
    ASSERT_EQ(startOrder, "0#0 0#2 0#1 1#1 2#0 2#2 2#1 1#0");
    CDWordArray firstPart;
    stitches->SelectPartPoints(0, firstPart);
    Design::Edit edit(d);
    edit.Run(new CDeleteStitchPointCmd(stitches, firstPart));
    edit.Push();
    EXPECT_EQ(stitches->GetPartCount(0), 1);
    // The entry at the end is gone, and the former part 1 has become part 0 at the place it
    // already had: 1#1 turns into 1#0 in the middle.
    EXPECT_EQ(d.Order(), "0#0 0#2 0#1 1#0 2#0 2#2 2#1");
    for (int round = 0; round < 2; ++round) {
        d.Undo();
        EXPECT_EQ(d.Order(), startOrder);
        EXPECT_EQ(Snapshot(d), before);
        d.Redo();
        EXPECT_EQ(stitches->GetPartCount(0), 1);
    }
}

TEST(PointCmdsTest, AMergedRunOfStitchPointMovesUndoesInOneStep) {
    Design d;
    CEmbOne* stitches = d.Add(d.NewStitches(0, 0));
    const std::string before = Snapshot(d);
    Design::Edit edit(d);
    edit.Run(new CMoveStitchPointCmd(stitches, 4, 0, Indexes({1})));
    // TRUE leaves the step open to merging; the moves below then join it through Continue, which
    // is given the same offset as the command just run.
    edit.Push(TRUE);
    for (int i = 0; i < 2; ++i) {
        Design::Edit more(d);
        more.Run(new CMoveStitchPointCmd(stitches, 0, 5, Indexes({1})));
        ASSERT_TRUE(more.Continue(0, 5));
    }
    CPoint moved;
    stitches->GetStitchPoint(1, moved);
    // The moves add up to (4, 0) + (0, 5) + (0, 5) = (4, 10), so the point started at (30, 0).
    EXPECT_EQ(moved, CPoint(34, 10));
    const std::string after = Snapshot(d);
    d.Undo();
    EXPECT_EQ(Snapshot(d), before);
    // One undo has emptied the history, which shows that the later moves added no steps of their
    // own.
    EXPECT_FALSE(d.store.CanUndo());
    d.Redo();
    EXPECT_EQ(Snapshot(d), after);
}

// The line refuses a deletion that would leave fewer than two points: the undo inserts nothing.
TEST(PointCmdsTest, ARefusedDeletionIsUndoneWithoutInsertingAnything) {
    Design d;
    CEmbLine* line = d.Add(d.NewLine({{0, 0}, {100, 0}, {100, 100}}, TRUE));
    const std::string before = Snapshot(d);
    Design::Edit edit(d);
    // Two of three points would go, leaving one. The command is still pushed, so its undo has to
    // know that nothing was deleted: inserting the listed points regardless would leave five.
    edit.Run(new CDeletePointCmd(line, Indexes({0, 2})));
    edit.Push();
    EXPECT_EQ(line->GetPointCount(), 3);
    d.Undo();
    EXPECT_EQ(line->GetPointCount(), 3);
    EXPECT_EQ(Snapshot(d), before);
}
