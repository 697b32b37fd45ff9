/*
 * Checks that editing the anchors of a CEmbLine leaves its positions, handles and region
 * consistent. A position along the line is a segment number and a fraction of that segment, so
 * inserting or deleting an anchor has to renumber and rescale it. The editing tests build a
 * polygon, set positions or handles, apply the edit and read the result back through the line's
 * getters. The doughnut test instead tries edits without applying them and then compares the
 * anchors, entry and outline with their earlier state.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbLine.h"

namespace {

class EmbLineEditTest : public HostTest {};

// Segments 0 to 2 join neighbouring anchors and segment 3 closes the square back to anchor 0. Each
// is 100 units long, so a fraction of 0.01 is one unit.
CEmbLine ClosedSquare(const CDesignServices& design) {
    return Polygon(design, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, FALSE);
}

// Segment seg starts at anchor seg, and frac runs from 0 at its start to 1 at its end. The end of
// one segment and the start of the next are the same point, so the expected values also fix which
// of the two forms an edit must give.
struct Pos {
    int seg;
    float frac;
};

Pos EntryOf(CEmbLine& line) {
    Pos p{};
    line.GetLineEntryPos(p.seg, p.frac);
    return p;
}

// The entry starts at (100, 50), halfway along segment 1. An anchor inserted at index i splits
// segment i - 1. With a split at (100, 25) the entry is 25 of 75 units into the second half, so
// {2, 1/3}; with a split at (100, 75) it is 50 of 75 units into the first half, so {1, 2/3}. A
// split exactly at the entry gives the start of the second half, not the end of the first.
TEST_F(EmbLineEditTest, InsertionKeepsTheEntryInPlace) {
    struct Case {
        const char* what;
        int index;
        CPoint at;
        Pos expected;
    } cases[] = {
        {"in an earlier segment", 1, {50, 0}, {2, 0.5f}},
        {"at the middle of its segment", 2, {100, 50}, {2, 0.0f}},
        {"a quarter along its segment", 2, {100, 25}, {2, 1.0f / 3.0f}},
        {"three quarters along its segment", 2, {100, 75}, {1, 2.0f / 3.0f}},
        {"in a later segment", 3, {50, 100}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        CEmbLine square = ClosedSquare(design);
        square.SetLineEntryPos(1, 0.5f);
        // Comparing the point as well as the pair shows that the renumbered position still
        // resolves to the same place.
        const CPoint before = square.GetLineEntryPoint();
        square.InsertPoint(c.index, Anchor(c.at.x, c.at.y));
        const Pos p = EntryOf(square);
        EXPECT_EQ(p.seg, c.expected.seg) << c.what;
        EXPECT_NEAR(p.frac, c.expected.frac, 1e-5) << c.what;
        EXPECT_EQ(square.GetLineEntryPoint(), before) << c.what;
    }
}

// At index 0 the new anchor has no predecessor by number, so on a closed line the segment to split
// is the last one, and the two halves end up at opposite ends of the numbering.
TEST_F(EmbLineEditTest, InsertingAFirstAnchorSplitsTheClosingSegment) {
    struct Case {
        float frac;
        Pos expected;
    } cases[] = {{0.25f, {4, 0.5f}}, {0.75f, {0, 0.5f}}};
    for (const Case& c : cases) {
        CEmbLine square = ClosedSquare(design);
        // The closing segment runs from (0, 100) to (0, 0), so 0.25 is (0, 75) and 0.75 is (0,
        // 25). After the split at (0, 50) the first lies halfway along the new closing segment 4
        // and the second halfway along the new segment 0.
        square.SetLineEntryPos(3, c.frac);
        square.SetRegionEntryPos(0, 0.5f);
        const CPoint before = square.GetLineEntryPoint();
        square.InsertPoint(0, Anchor(0, 50));
        const Pos p = EntryOf(square);
        EXPECT_EQ(p.seg, c.expected.seg) << c.frac;
        EXPECT_NEAR(p.frac, c.expected.frac, 1e-5) << c.frac;
        EXPECT_EQ(square.GetLineEntryPoint(), before) << c.frac;
        int k = 0;
        float f = 0;
        square.GetRegionEntryPos(k, f);
        // The region entry's segment was not split, so its fraction stays exact and only its
        // number rises by one for the anchor now in front of it.
        EXPECT_EQ(k, 1);
        EXPECT_EQ(f, 0.5f);
    }
}

// Deleting an anchor merges its two segments. The position keeps its share of their joint length:
// with anchor 1 gone, {1, 0.5} is 150 of 200 units along, hence {0, 0.75}. At the end of an open
// line there is nothing to merge with, so the position falls back to the new first or last anchor.
// On a closed line, removing anchor 0 merges segments 3 and 0 into the new closing segment 2.
TEST_F(EmbLineEditTest, DeletionKeepsPositionsInPlace) {
    struct Case {
        const char* what;
        BOOL open;
        Pos at;
        DWORD removed;
        Pos expected;
    } cases[] = {
        // Open line (0,0) (100,0) (100,100) (0,100).
        {"open: the segment's start anchor", TRUE, {1, 0.5f}, 1, {0, 0.75f}},
        {"open: the segment's end anchor", TRUE, {1, 0.5f}, 2, {1, 0.25f}},
        {"open: an earlier anchor", TRUE, {2, 0.5f}, 0, {1, 0.5f}},
        {"open: the first anchor under the position", TRUE, {0, 0.5f}, 0, {0, 0.0f}},
        {"open: the line's end anchor", TRUE, {2, 0.5f}, 3, {1, 1.0f}},
        // Closed square.
        {"closed: the first anchor, position on segment 0", FALSE, {0, 0.5f}, 0, {2, 0.75f}},
        {"closed: the first anchor, position on the closing segment", FALSE, {3, 0.5f}, 0, {2, 0.25f}},
        {"closed: the segment's end anchor", FALSE, {1, 0.5f}, 2, {1, 0.25f}},
    };
    for (const Case& c : cases) {
        CEmbLine line = Polygon(design, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, c.open);
        line.SetLineEntryPos(c.at.seg, c.at.frac);
        line.DeletePoints(Indexes({c.removed}));
        ASSERT_EQ(line.GetPointCount(), 3) << c.what;
        const Pos p = EntryOf(line);
        EXPECT_EQ(p.seg, c.expected.seg) << c.what;
        EXPECT_NEAR(p.frac, c.expected.frac, 1e-5) << c.what;
    }
}

TEST_F(EmbLineEditTest, DeletingLeavesAtLeastTwoAnchors) {
    CEmbLine line = Polygon(design, {{0, 0}, {100, 0}, {200, 0}}, TRUE);
    // Removing both would leave a single anchor, so the whole request is refused rather than
    // carried out in part.
    line.DeletePoints(Indexes({0, 2}));
    EXPECT_EQ(line.GetPointCount(), 3);
    line.DeletePoints(Indexes({1}));
    EXPECT_EQ(line.GetPointCount(), 2);
    CPoint p;
    line.GetPointPos(1, p);
    EXPECT_EQ(p, CPoint(200, 0));
    // Two at once, from the highest down.
    CEmbLine five = Polygon(design, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}, TRUE);
    // The exit is at (350, 0). Removing anchor 3 merges 200..300 and 300..400, which puts the exit
    // at three quarters of 200..400. Removing anchor 1 then only lowers the segment number.
    five.SetLineExitPos(3, 0.5f);
    five.DeletePoints(Indexes({1, 3}));
    EXPECT_EQ(five.GetPointCount(), 3);
    EXPECT_EQ(five.GetLineExitPoint(), CPoint(350, 0));
}

TEST_F(EmbLineEditTest, MovingAnchorsTakesActiveHandlesAlong) {
    CEmbLine line = Polygon(design, {{0, 0}, {100, 0}, {200, 0}}, TRUE);
    // Flag 0x10 activates the first handle alone. The second stays at (110, 10) when the anchor
    // moves, because its bit 0x01 is not set.
    line.SetAnchorPoint(1, Anchor(100, 0, 0x10, {90, 10}, {110, 10}));
    line.MovePoints(Indexes({1, 2}), 5, -5);
    CAnchorPoint a;
    line.GetAnchorPoint(1, a);
    EXPECT_EQ(CPoint(a.x, a.y), CPoint(105, -5));
    EXPECT_EQ(CPoint(a.m_ctrl1.x, a.m_ctrl1.y), CPoint(95, 5));
    EXPECT_EQ(CPoint(a.m_ctrl2.x, a.m_ctrl2.y), CPoint(110, 10));
    EXPECT_EQ(line.GetShapeRect()->right, 205);
}

// A curved anchor gets handles a quarter of the way from its previous to its next neighbour, laid
// off on both sides. For anchor 1 that is (200 - 0) / 4 = 50. At an open end the anchor itself
// takes the place of the lacking neighbour, so anchor 0 gets (100 - 0) / 4 = 25.
TEST_F(EmbLineEditTest, CurvedAndStraightSections) {
    CEmbLine line = Polygon(design, {{0, 0}, {100, 0}, {200, 0}}, TRUE);
    struct Case {
        int index;
        CPoint h1, h2;
    } cases[] = {{1, {50, 0}, {150, 0}}, {0, {-25, 0}, {25, 0}}, {2, {175, 0}, {225, 0}}};
    for (const Case& c : cases) {
        line.ToCurvedLine(c.index);
        CAnchorPoint a;
        line.GetAnchorPoint(c.index, a);
        EXPECT_EQ(CPoint(a.m_ctrl1.x, a.m_ctrl1.y), c.h1) << c.index;
        EXPECT_EQ(CPoint(a.m_ctrl2.x, a.m_ctrl2.y), c.h2) << c.index;
        EXPECT_EQ(a.m_nFlags, 0x11) << c.index;
    }
    // Closed, the first anchor's neighbours are the last and the second; integer quarters
    // truncate toward zero.
    CEmbLine triangle = Polygon(design, {{0, 0}, {101, 0}, {-3, 50}}, FALSE);
    // From (-3, 50) to (101, 0) is (104, -50), and a quarter of that is (26, -12), since -12.5
    // loses its fraction.
    triangle.ToCurvedLine(0);
    CAnchorPoint a;
    triangle.GetAnchorPoint(0, a);
    EXPECT_EQ(CPoint(a.m_ctrl2.x, a.m_ctrl2.y), CPoint(26, -12));
    EXPECT_EQ(CPoint(a.m_ctrl1.x, a.m_ctrl1.y), CPoint(-26, 12));
    line.ToStraightLine(1);
    line.GetAnchorPoint(1, a);
    EXPECT_EQ(a.m_nFlags, 0);
}

// A conversion returns 1 when it changes the anchor and 0 when the anchor already has that type.
// Bits 0x10 and 0x01 switch the two handles on, 0x08 marks a cusp and 0x04 a symmetric point; a
// smooth point has neither mark.
TEST_F(EmbLineEditTest, PointTypes) {
    CEmbLine line = Polygon(design, {{0, 0}, {100, 0}, {200, 0}}, TRUE);
    auto at = [&](int i) {
        CAnchorPoint a;
        line.GetAnchorPoint(i, a);
        return a;
    };
    // A cusp with handles at different lengths and angles.
    line.SetAnchorPoint(1, Anchor(100, 0, 0x19, {100, -30}, {140, 30}));
    EXPECT_EQ(line.ToCuspPoint(1), 0);
    EXPECT_EQ(line.ToSmoothPoint(1), 1);
    // Along H1 -> H2 = (40, 60), keeping the lengths 30 and 50.
    EXPECT_EQ(CPoint(at(1).m_ctrl1.x, at(1).m_ctrl1.y), CPoint(83, -25));
    EXPECT_EQ(CPoint(at(1).m_ctrl2.x, at(1).m_ctrl2.y), CPoint(128, 42));
    EXPECT_EQ(at(1).m_nFlags, 0x11);
    EXPECT_EQ(line.ToSmoothPoint(1), 0);

    line.SetAnchorPoint(1, Anchor(100, 0, 0x19, {100, -30}, {140, 30}));
    EXPECT_EQ(line.ToSymmetryPoint(1), 1);
    // The mean length 40 on both sides.
    EXPECT_EQ(CPoint(at(1).m_ctrl1.x, at(1).m_ctrl1.y), CPoint(78, -33));
    EXPECT_EQ(CPoint(at(1).m_ctrl2.x, at(1).m_ctrl2.y), CPoint(122, 33));
    EXPECT_EQ(at(1).m_nFlags, 0x15);
    EXPECT_EQ(line.ToSymmetryPoint(1), 0);
    // From symmetric to smooth the handles stay.
    EXPECT_EQ(line.ToSmoothPoint(1), 1);
    EXPECT_EQ(CPoint(at(1).m_ctrl2.x, at(1).m_ctrl2.y), CPoint(122, 33));

    // Handles within 0.1 of each other: the first is mirrored through the anchor.
    line.SetAnchorPoint(1, Anchor(100, 0, 0x19, {110, 20}, {110, 20}));
    line.ToSmoothPoint(1);
    EXPECT_EQ(CPoint(at(1).m_ctrl2.x, at(1).m_ctrl2.y), CPoint(90, -20));
    // One active handle: the other is placed opposite but stays off.
    line.SetAnchorPoint(1, Anchor(100, 0, 0x08 | 0x01, {0, 0}, {120, 10}));
    line.ToSmoothPoint(1);
    EXPECT_EQ(CPoint(at(1).m_ctrl1.x, at(1).m_ctrl1.y), CPoint(80, -10));
    EXPECT_EQ(at(1).m_nFlags, 0x01);
}

// The result tells whether a handle was hit, first is 1 for the handle towards the previous anchor
// and 0 for the other, and handle receives the handle's own place, not the cursor's.
TEST_F(EmbLineEditTest, HandleHitTest) {
    CEmbLine line = Polygon(design, {{0, 0}, {100, 0}, {200, 0}}, TRUE);
    line.SetAnchorPoint(0, Anchor(0, 0, 0x11, {-20, 0}, {20, 0}));
    line.SetAnchorPoint(1, Anchor(100, 0, 0x11, {80, 10}, {120, 10}));
    int first = -1;
    CPoint handle;
    EXPECT_EQ(line.HitTestHandle(1, CPoint(81, 11), first, handle), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(handle, CPoint(80, 10));
    EXPECT_EQ(line.HitTestHandle(1, CPoint(123, 6), first, handle), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(line.HitTestHandle(1, CPoint(125, 10), first, handle), 0);
    // An open line's first anchor has no handle towards a previous one.
    EXPECT_EQ(line.HitTestHandle(0, CPoint(-20, 0), first, handle), 0);
    EXPECT_EQ(line.HitTestHandle(0, CPoint(20, 0), first, handle), 1);
    // Zoomed far in (ten pixels a unit), the box is three units wide about the handle.
    struct ZoomedIn : FakeHost {
        void LogicalToDevicePoint(CPoint& p) const override { p = CPoint(p.x * 10, p.y * 10); }
        void DeviceToLogicalPoint(CPoint& p) const override { p = CPoint(p.x / 10, p.y / 10); }
    } zoomed;
    line.SetServices(zoomed.Services());
    EXPECT_EQ(line.HitTestHandle(1, CPoint(81, 11), first, handle), 1);
    EXPECT_EQ(line.HitTestHandle(1, CPoint(79, 9), first, handle), 1);
    EXPECT_EQ(line.HitTestHandle(1, CPoint(82, 10), first, handle), 0);
}

// TestPointEdit answers 1 when the edit would leave a valid doughnut and 0 otherwise. It must put
// back whatever it changes to find out.
TEST_F(EmbLineEditTest, TrialEditsOnADoughnutLeaveTheObject) {
    CTestShape owner = Square(design, 300, FALSE, -100, -100);
    CEmbLine hole = ClosedSquare(design);
    hole.SetLineEntryPos(2, 0.5f);
    CObList holes;
    holes.AddTail(&hole);
    owner.SetDoughnut(holes);

    auto anchors = [&]() {
        std::vector<CPoint> points;
        for (int i = 0; i < hole.GetPointCount(); ++i) {
            CPoint p;
            hole.GetPointPos(i, p);
            points.push_back(p);
        }
        return points;
    };
    const std::vector<CPoint> before = anchors();
    PointEditArgs move;
    move.indexes = Indexes({2});
    move.dx = 50;
    move.dy = 50;
    EXPECT_EQ(hole.TestPointEdit(PointEditMove, move), 1);
    // Only dx changes, so anchor 2 would now go to (250, 150).
    move.dx = 150;
    EXPECT_EQ(hole.TestPointEdit(PointEditMove, move), 0); // beyond the owner
    PointEditArgs cross;
    cross.index = 1;
    // This puts anchor 1 on top of anchor 3, so the outline would run to (100, 100) and back along
    // the same edge.
    cross.anchor = Anchor(0, 100);
    EXPECT_EQ(hole.TestPointEdit(PointEditSetAnchor, cross), 0); // the region would cross itself
    PointEditArgs remove;
    remove.indexes = Indexes({1});
    EXPECT_EQ(hole.TestPointEdit(PointEditDelete, remove), 1);
    PointEditArgs add;
    add.index = 2;
    add.anchor = Anchor(150, 50);
    add.prev = Anchor(100, 0);
    add.next = Anchor(100, 100);
    EXPECT_EQ(hole.TestPointEdit(PointEditAdd, add), 1);
    add.anchor = Anchor(250, 50);
    EXPECT_EQ(hole.TestPointEdit(PointEditAdd, add), 0);

    EXPECT_EQ(anchors(), before);
    const Pos entry = EntryOf(hole);
    EXPECT_EQ(entry.seg, 2);
    EXPECT_EQ(entry.frac, 0.5f);
    CPolylineBufI outline;
    hole.GetOutline(outline);
    // Four anchors and the first one repeated to close the outline.
    EXPECT_EQ(outline.m_nCount, 5);

    // Outside a doughnut every edit may be applied.
    CEmbLine free = ClosedSquare(design);
    // The move still has dx = 150, the edit refused above for the hole.
    EXPECT_EQ(free.TestPointEdit(PointEditMove, move), 1);
}

} // namespace
