// Moves, scales, rotations and the shape commands: each undone and redone through the store.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/TransformCmds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace cmdtest;

namespace {

// Index 0 is the line entry, 1 the line exit, 2 the region entry and 3 the region exit, each a
// segment index with a fraction along it. The defaulted comparison tests the floats for exact
// equality, so a position that comes back slightly rounded fails.
struct Positions {
    int seg[4];
    float frac[4];
    bool operator==(const Positions&) const = default;
};

Positions PositionsOf(const CEmbPath& path) {
    Positions p{};
    path.GetLineEntryPos(p.seg[0], p.frac[0]);
    path.GetLineExitPos(p.seg[1], p.frac[1]);
    path.GetRegionEntryPos(p.seg[2], p.frac[2]);
    path.GetRegionExitPos(p.seg[3], p.frac[3]);
    return p;
}

// Must use the same index order as PositionsOf; the test reads back what it set here before it
// runs any command.
void SetPositions(CEmbPath& path, const Positions& p) {
    path.SetLineEntryPos(p.seg[0], p.frac[0]);
    path.SetLineExitPos(p.seg[1], p.frac[1]);
    path.SetRegionEntryPos(p.seg[2], p.frac[2]);
    path.SetRegionExitPos(p.seg[3], p.frac[3]);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Positions. A failed comparison then shows four readable pairs instead of raw bytes.
void PrintTo(const Positions& p, std::ostream* out) {
    for (int i = 0; i < 4; ++i)
        *out << "(" << p.seg[i] << ", " << p.frac[i] << ")";
}

} // namespace

// The shape commands that renumber or move the entry and exit positions: undo puts all four back
// exactly, though the path's own renumbering loses what it moved; redo lets the path place them
// as the first time.
TEST(TransformCmdsTest, ShapeChangesRestoreAllFourPositionsExactly) {
    // One case builds its path with make, gives it the start positions and expects done after the
    // command has run. The same done is expected again after the redo, so a redo has to place the
    // positions just as the first run did.
    struct Case {
        const char* name;
        std::function<CEmbPath*(Design&)> make;
        Positions start;
        std::function<CEditCmd*(CEmbPath*)> command;
        Positions done;
    };
    // Opening drops segment 3, so positions on it move to the end of segment 2, fraction 1.0.
    // Closing only adds a segment at the end and changes none. Rounding puts an arc after each
    // side, so side 3 becomes 6 with its fraction kept. Squaring halves the index: 4 becomes 2 and
    // keeps 0.5, while a position on arc 7 goes to the end of side 3, fraction 1.0.
    const Case cases[] = {
        {"opening a square whose positions lie on its closing segment",
         [](Design& d) { return d.NewLine({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, FALSE); },
         {{0, 3, 3, 1}, {0.2f, 0.4f, 0.9f, 0.5f}},
         [](CEmbPath* p) { return new COpenCloseCmd(p, TRUE); },
         {{0, 2, 2, 1}, {0.2f, 1.0f, 1.0f, 0.5f}}},
        {"closing an open line",
         [](Design& d) { return d.NewLine({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, TRUE); },
         {{0, 2, 1, 2}, {0.0f, 1.0f, 0.25f, 0.75f}},
         [](CEmbPath* p) { return new COpenCloseCmd(p, FALSE); },
         {{0, 2, 1, 2}, {0.0f, 1.0f, 0.25f, 0.75f}}},
        {"rounding the corners of a square",
         [](Design& d) { return d.NewRect(0, 0, 200, FALSE); },
         {{1, 3, 4, 2}, {0.25f, 0.5f, 0.75f, 1.0f}},
         [](CEmbPath* p) { return new CRoundRectRadiusCmd(static_cast<CEmbRect*>(p), 30); },
         {{2, 6, 8, 4}, {0.25f, 0.5f, 0.75f, 1.0f}}},
        {"squaring rounded corners with positions on the arcs",
         [](Design& d) { return d.NewRect(0, 0, 200, TRUE); },
         {{1, 3, 4, 7}, {0.3f, 0.6f, 0.5f, 0.1f}},
         [](CEmbPath* p) { return new CRoundRectRadiusCmd(static_cast<CEmbRect*>(p), 0); },
         {{0, 1, 2, 3}, {1.0f, 1.0f, 0.5f, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design design;
        CEmbPath* path = design.Add(c.make(design));
        SetPositions(*path, c.start);
        // Stops here if the path did not take the start positions as given, since the comparisons
        // after undo would then be against values it never held.
        ASSERT_EQ(PositionsOf(*path), c.start);
        Design::Edit edit(design);
        edit.Run(c.command(path));
        edit.Push();
        EXPECT_EQ(PositionsOf(*path), c.done);
        design.Undo();
        EXPECT_EQ(PositionsOf(*path), c.start);
        design.Redo();
        EXPECT_EQ(PositionsOf(*path), c.done);
        // The second undo shows that the redo did not spoil the remembered start positions.
        design.Undo();
        EXPECT_EQ(PositionsOf(*path), c.start);
    }
}

// Two commands on different objects share one step, so a single undo takes back both the opening
// and the radius, and a single redo brings back both.
TEST(TransformCmdsTest, OpenCloseAndRadiusSwapTheirValue) {
    Design design;
    CEmbLine* line = design.Add(design.NewLine({{0, 0}, {100, 0}, {100, 100}}, FALSE));
    CEmbRect* rect = design.Add(design.NewRect(300, 0, 200, FALSE));
    Design::Edit edit(design);
    edit.Run(new COpenCloseCmd(line, TRUE));
    edit.Run(new CRoundRectRadiusCmd(rect, 40));
    edit.Push();
    EXPECT_TRUE(line->IsOpen());
    EXPECT_EQ(rect->GetRadius(), 40);
    design.Undo();
    EXPECT_FALSE(line->IsOpen());
    EXPECT_EQ(rect->GetRadius(), 0);
    design.Redo();
    EXPECT_TRUE(line->IsOpen());
    EXPECT_EQ(rect->GetRadius(), 40);
}

// Scales by powers of two and the mirrors undo to the very bytes of the object's record; the
// mirrors toggle the mirror flags and toggle them back.
TEST(TransformCmdsTest, ScalesAndMirrorsUndoExactly) {
    struct Case {
        float sx, sy;
        BOOL hMirror, vMirror;
    };
    // The factors 2 and 0.5 are each other's reciprocals and exact in binary floating point, and
    // -1 is its own reciprocal, so undoing by the reciprocal adds no rounding error.
    const Case cases[] = {{2.0f, 0.5f, FALSE, FALSE}, {-1.0f, 1.0f, TRUE, FALSE}, {1.0f, -1.0f, FALSE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << " x " << c.sy);
        Design design;
        CEmbRect* rect = design.Add(design.NewRect(10, 20, 100));
        CEmbOne* stitches = design.Add(design.NewStitches(300, 0));
        // Comparing whole records catches a change in any recorded field, not just in the
        // rectangle or the flags.
        const Bytes rectBefore = MemoryRecord(rect, design.Services());
        const Bytes stitchesBefore = MemoryRecord(stitches, design.Services());
        Design::Edit edit(design);
        // The point 60, 70 is the middle of the rectangle, which spans 10 to 110 by 20 to 120.
        edit.Run(new CScaleCmd(rect, 60, 70, c.sx, c.sy));
        edit.Run(new CScaleCmd(stitches, 60, 70, c.sx, c.sy));
        edit.Push();
        // Without this check a command that did nothing would pass the undo comparison below.
        EXPECT_NE(MemoryRecord(rect, design.Services()), rectBefore);
        EXPECT_EQ(rect->GetHMirror(), c.hMirror);
        EXPECT_EQ(rect->GetVMirror(), c.vMirror);
        const Bytes rectDone = MemoryRecord(rect, design.Services());
        design.Undo();
        EXPECT_EQ(MemoryRecord(rect, design.Services()), rectBefore);
        EXPECT_EQ(MemoryRecord(stitches, design.Services()), stitchesBefore);
        EXPECT_FALSE(rect->GetHMirror());
        EXPECT_FALSE(rect->GetVMirror());
        design.Redo();
        EXPECT_EQ(MemoryRecord(rect, design.Services()), rectDone);
    }
}

// A numeric size of 0 % (or a factor that is no number) has no reciprocal: the command leaves
// the object alone both ways instead of dividing by it.
TEST(TransformCmdsTest, AScaleWithoutReciprocalChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One unusable factor is enough to stop the whole command: in the last pair the good factor 2
    // is not applied either. Infinity is included because its reciprocal is 0, which could not
    // bring a size back.
    const std::pair<float, float> factors[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {nan, 1.0f}, {2.0f, inf}};
    for (const auto& [sx, sy] : factors) {
        Design design;
        CEmbRect* rect = design.Add(design.NewRect(10, 20, 100));
        const Bytes before = MemoryRecord(rect, design.Services());
        Design::Edit edit(design);
        edit.Run(new CScaleCmd(rect, 0, 0, sx, sy));
        // The step is pushed although its command changed nothing, so undo and redo are tried on
        // it as well.
        edit.Push();
        EXPECT_EQ(MemoryRecord(rect, design.Services()), before);
        design.Undo();
        EXPECT_EQ(MemoryRecord(rect, design.Services()), before);
        design.Redo();
        EXPECT_EQ(MemoryRecord(rect, design.Services()), before);
    }
}

// The first step moves the rectangle and the circle's shape, the second turns the rectangle, and
// undo has to take them back in reverse order. The offset 15, -25 takes the square from 0, 0 to
// 15, -25, 115, 75, which is what the first undo must show again.
TEST(TransformCmdsTest, MovesAndRotationsGoBackTheWayTheyCame) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0, 100));
    CEmbCirc* circle = design.Add(design.NewCircle(300, 0));
    // These pointers are kept to read the offsets at the end; the commands are still alive then
    // because their step is still in the store.
    auto* move = new CMoveCmd(rect, 15, -25);
    auto* shapeMove = new CMoveScaleCmd(circle, -5, 5);
    {
        Design::Edit edit(design);
        edit.Run(move);
        edit.Run(shapeMove);
        edit.Push();
    }
    {
        Design::Edit edit(design);
        // The point 65, 25 is the middle of the rectangle after its move, so this command relies
        // on the first step having run.
        edit.Run(new CRotateCmd(rect, 65, 25, 90.0f));
        edit.Push();
    }
    // Copied by value, because the rectangle itself changes with the undos below; the copy is what
    // the second redo must reproduce.
    const CRect turned = *rect->GetShapeRect();
    design.Undo();
    EXPECT_EQ(*rect->GetShapeRect(), CRect(15, -25, 115, 75));
    design.Undo();
    EXPECT_EQ(*rect->GetShapeRect(), CRect(0, 0, 100, 100));
    EXPECT_EQ(circle->GetShapeRect()->TopLeft(), CPoint(300, 0));
    design.Redo();
    design.Redo();
    EXPECT_EQ(*rect->GetShapeRect(), turned);
    EXPECT_EQ(move->GetDx(), 15) << "the stored offset never changes sign";
    EXPECT_EQ(move->GetDy(), -25);
    EXPECT_EQ(shapeMove->GetDx(), -5);
}

// CMoveScaleCmd shifts the outline alone: the left edge goes from 0 to 50 while the stamp's centre
// stays at 100, and undo must not drag the stamp the other way.
TEST(TransformCmdsTest, MovingTheShapeLeavesTheStampsWhereTheyAre) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0, 400));
    rect->InsertStamp(CStampInfo(nullptr, 100, 100, 40, 40, 0), -1);
    Design::Edit edit(design);
    edit.Run(new CMoveScaleCmd(rect, 50, 0));
    edit.Push();
    EXPECT_EQ(rect->GetStamp(0).m_nCenterX, 100);
    EXPECT_EQ(rect->GetShapeRect()->left, 50);
    design.Undo();
    EXPECT_EQ(rect->GetStamp(0).m_nCenterX, 100);
    EXPECT_EQ(rect->GetShapeRect()->left, 0);
}

TEST(TransformCmdsTest, ACircleShapeAppliedTwiceIsTheFirstShapeAgain) {
    Design design;
    CEmbCirc* circle = design.Add(design.NewCircle(0, 0));
    // The pointer is kept so that the test can run the command again directly, without the store.
    auto* command = new CCircleShapeCmd(circle, 1, 30.0f, 200.0f);
    Design::Edit edit(design);
    edit.Run(command);
    edit.Push();
    int kind = 0;
    float start = 0.0f, end = 0.0f;
    circle->GetCircleShape(kind, start, end);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(start, 30.0f);
    EXPECT_EQ(end, 200.0f);
    CObList unused;
    // Each run exchanges the shape held by the command with the circle's, so kind goes from 1 back
    // to 0 here.
    command->Do(unused);
    circle->GetCircleShape(kind, start, end);
    EXPECT_EQ(kind, 0) << "the second application swaps the first shape back";
    // A third run puts kind 1 back on the circle. The undo below needs this: it is one more
    // exchange, and must end at kind 0.
    command->Do(unused);
    design.Undo();
    circle->GetCircleShape(kind, start, end);
    EXPECT_EQ(kind, 0);
}

// Between two transforms of one step the marks are cleared, so the second transform reaches
// objects that the first one marked; on anything but outlines and path texts nothing happens.
TEST(TransformCmdsTest, ResetFlagClearsTheMarksBetweenTwoTransforms) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0, 100));
    CEmbOne* stitches = design.Add(design.NewStitches(300, 0));
    const Bytes stitchesBefore = MemoryRecord(stitches, design.Services());
    Design::Edit edit(design);
    // The left edge goes from 0 to 10 and then to 20. Without the reset between the two moves the
    // second would find the rectangle still marked and leave it at 10.
    edit.Run(new CMoveCmd(rect, 10, 0));
    edit.Run(new CResetFlagCmd(rect, TRUE));
    edit.Run(new CResetFlagCmd(stitches, TRUE));
    edit.Run(new CMoveCmd(rect, 10, 0));
    edit.Push();
    EXPECT_EQ(rect->GetShapeRect()->left, 20);
    EXPECT_EQ(MemoryRecord(stitches, design.Services()), stitchesBefore);
    // The reset lies between the two moves in either direction, so undo also takes back both of
    // them, from 20 to 0.
    design.Undo();
    EXPECT_EQ(rect->GetShapeRect()->left, 0);
    design.Redo();
    EXPECT_EQ(rect->GetShapeRect()->left, 20);
}
