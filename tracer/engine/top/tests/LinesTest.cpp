// Lines entering the network from the line tracing and from the pen tool.
#include "TopFixture.h"

namespace {

// Checks the two ways lines enter the network. Traced contours and trees come as pixel lists in
// eighths and are converted through the page's image transform, and branches that meet at a node
// are chained by links between their ends. Pen clicks gather in a buffer that the first click
// creates and FinishPenLine turns into one undoable step. Further tests cover where sewing starts
// on a tree and how the rubber segment is erased from the screen.
class LinesTest : public TopTest {
protected:
    // A scale of 100 percent, precision 1 and no offset are set for every test, because traced
    // points are placed on the page through this transform.
    void SetUp() override {
        page.SetSheetSettings(200, 200, nullptr, nullptr, 1.0f);
        const int size[2] = {0, 0};
        page.SetImageTransform(size, 100.0f, 1.0f, 0, 0);
    }
    // Traced pixels (eighths) of a run of n pixels from (x, y) by (dx, dy).
    static std::vector<CPoint> Run(int x, int y, int dx, int dy, int n) {
        // Pixel 10 becomes 80 in eighths, the unit in which the tree nodes below give their
        // positions too.
        std::vector<CPoint> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back((x + i * dx) * 8, (y + i * dy) * 8);
        return out;
    }
};

TEST_F(LinesTest, ATracedContourBecomesAClosedLineLinkedToItself) {
    // The contour has 4 + 3 + 2 = 9 points and ends at pixel (11, 13) without returning to (10,
    // 10). AddTracedLoop has to add the closing point itself, so the line's first and last points
    // must be equal.
    std::vector<CPoint> contour = Run(10, 10, 1, 0, 4);
    for (const CPoint& p : Run(13, 11, 0, 1, 3))
        contour.push_back(p);
    for (const CPoint& p : Run(12, 13, -1, 0, 2))
        contour.push_back(p);
    ASSERT_EQ(model.AddTracedLoop(contour), 1);
    ASSERT_EQ(VisibleLines().size(), 1u);
    LineItem* line = VisibleLines()[0];
    EXPECT_EQ(line->startPrev, line);
    EXPECT_EQ(line->startPrevKind, LINK_END_CLOSING);
    EXPECT_EQ(line->endNext, line);
    EXPECT_EQ(line->endNextKind, LINK_START_CLOSING);
    EXPECT_EQ(World(line, 0).x, World(line, -1).x);
    EXPECT_EQ(World(line, 0).y, World(line, -1).y);
    EXPECT_EQ(line->lineSew.kind, 1) << "a new line is a run line";
    EXPECT_EQ(line->colour, kBlackThread) << "in the colour nearest to the one kept for new lines";
    EXPECT_EQ(line->frame.left < line->frame.right, true);
    // The extent is wider than the frame by half the drawn width plus 1, so that a redraw covers
    // the stroke and not just its centre line.
    EXPECT_FLOAT_EQ(line->extent.left, line->frame.left - (CGeocore::LineDrawWidth(line->lineSew, 1000) * 0.5f + 1));
}

TEST_F(LinesTest, BranchesAtANodeChainTheirStartsAndTheFirstJoinsTheArrivingEnd) {
    // The root lies at pixel 10 and the branch starts at pixel 11, so a branch's list does not
    // include the node it leaves.
    const std::vector<CPoint> in = Run(11, 10, 1, 0, 10);
    const std::vector<CPoint> b1 = Run(21, 11, 1, 1, 5), b2 = Run(21, 10, 1, 0, 5), b3 = Run(21, 9, 1, -1, 5);
    TraceNode root, node;
    root.x = 80, root.y = 80;
    node.x = 160, node.y = 80;
    root.nChildren = 1;
    root.children[0] = {&node, &in};
    node.nChildren = 3;
    node.children[0] = {nullptr, &b1};
    node.children[1] = {nullptr, &b2};
    node.children[2] = {nullptr, &b3};
    // With null for the arriving line, the root's branch starts unlinked. The call returns the
    // last line it made, here the third branch at the node.
    LineItem* last = model.BuildTracedBranches(root, nullptr);
    const std::vector<LineItem*> lines = VisibleLines();
    ASSERT_EQ(lines.size(), 4u);
    LineItem *l0 = lines[0], *l1 = lines[1], *l2 = lines[2], *l3 = lines[3];
    EXPECT_EQ(last, l3);
    // The arriving line's end knows only the first branch. The others are reached from there
    // through startNext, and each points back to its neighbour through startPrev, so the node is
    // one chain.
    EXPECT_EQ(l0->endNext, l1);
    EXPECT_EQ(l1->startPrev, l0);
    EXPECT_EQ(l1->startPrevKind, LINK_END);
    EXPECT_EQ(l1->startNext, l2);
    EXPECT_EQ(l2->startPrev, l1);
    EXPECT_EQ(l2->startPrevKind, LINK_START);
    EXPECT_EQ(l2->startNext, l3);
    EXPECT_EQ(l3->startPrev, l2);
    // Each line runs from its node outward.
    EXPECT_NEAR(World(l1, 0).x, World(l0, -1).x, 0.01);
}

TEST_F(LinesTest, ABranchWithoutPixelsMakesNoLineAndTheNextJoinsTheArrivingEnd) {
    const std::vector<CPoint> in = Run(11, 10, 1, 0, 10), none, b2 = Run(21, 10, 1, 0, 5);
    TraceNode root, node, beyond;
    root.x = 80, root.y = 80;
    node.x = 160, node.y = 80;
    root.nChildren = 1;
    root.children[0] = {&node, &in};
    const std::vector<CPoint> far = Run(30, 30, 1, 0, 5);
    beyond.nChildren = 1;
    beyond.children[0] = {nullptr, &far};
    node.nChildren = 2;
    // Without pixels there is no line to carry the links onward, so the subtree behind the branch
    // is dropped too: two lines result and not three.
    node.children[0] = {&beyond, &none}; // skipped with its far node
    node.children[1] = {nullptr, &b2};
    model.BuildTracedBranches(root, nullptr);
    const std::vector<LineItem*> lines = VisibleLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->startPrev, lines[0]);
    EXPECT_EQ(lines[1]->startPrevKind, LINK_END) << "joined to the arriving line's end, not as a further branch";
    EXPECT_EQ(lines[0]->endNext, lines[1]);
    EXPECT_EQ(lines[0]->startNext, nullptr);
}

TEST_F(LinesTest, ATreeOfEmptyBranchesAddsNothing) {
    const std::vector<CPoint> none;
    TraceNode root;
    root.nChildren = 2;
    root.children[0] = {nullptr, &none};
    // A missing pixel list counts as an empty one. The answer must be 1, because TraceLineImage
    // treats 0 as a model fault and would clear the whole run.
    root.children[1] = {nullptr, nullptr};
    EXPECT_EQ(model.AddTracedTree(root), 1);
    EXPECT_TRUE(VisibleLines().empty());
}

TEST_F(LinesTest, TheSewingStartIsTheLowestPointTheEarlierOfEqualOnes) {
    struct Case {
        std::vector<CPoint> branch; // traced y grows upward on the page
        int segment;
        float fraction;
    } cases[] = {
        {{{160, 720}, {240, 400}, {320, 80}}, 2, 1.0f}, // going down: the last point, the last segment
        {{{160, 0}, {240, 400}, {320, 0}}, 1, 0.0f},    // two lowest: the earlier
    };
    for (const Case& c : cases) {
        // Leaves only the line of the current case, so VisibleLines()[0] is the right one.
        model.ClearHistory();
        TraceNode root;
        // The root becomes point 0 of the line, so segment 1 starts at the branch's first point.
        // In the second case that point is the lowest, giving segment 1 at fraction 0. In the
        // first case the last point is the lowest; no segment starts there, so it is the end of
        // segment 2, fraction 1.
        root.x = 80, root.y = 800;
        root.nChildren = 1;
        root.children[0] = {nullptr, &c.branch};
        ASSERT_EQ(model.AddTracedTree(root), 1);
        ASSERT_EQ(VisibleLines().size(), 1u);
        LineItem* line = VisibleLines()[0];
        EXPECT_EQ(line->startSegment, c.segment);
        EXPECT_EQ(line->startFraction, c.fraction);
    }
}

TEST_F(LinesTest, PenPointsAreStoredOnceAndLimited) {
    EXPECT_EQ(model.AddPenPoint(10, 10, false), 0) << "no buffer before the first click";
    ASSERT_EQ(model.AddPenPoint(10, 10, true), 1);
    EXPECT_EQ(model.AddPenPoint(10, 10, false), 1);
    EXPECT_EQ(model.GetPenCount(), 1) << "the same point clicked twice is stored once";
    // With the point already stored, these 2000 make 2001. The further click is refused and leaves
    // the buffer as it was.
    for (int i = 1; i < 2001; ++i)
        ASSERT_EQ(model.AddPenPoint(10 + i, 10 + (i & 1), false), 1) << i;
    EXPECT_EQ(model.GetPenCount(), 2001);
    EXPECT_EQ(model.AddPenPoint(5000, 5000, false), 0) << "the 2002nd click is refused";
    EXPECT_EQ(model.GetPenCount(), 2001);
}

TEST_F(LinesTest, APenLineIsOneNewStepAndOnePointIsDiscarded) {
    // At 2000 a screen distance is twice the model's, so the click at x 20 is stored as 10 and the
    // one at y 120 as 60.
    const TraceViewInfo zoomed{2000, CRect(0, 0, 400, 300)};
    model.AddPenPoint(20, 20, true);
    EXPECT_EQ(model.FinishPenLine(zoomed), 0);
    // Finishing empties the buffer even when nothing is made of it, so the next line has to begin
    // with a first click again.
    EXPECT_FALSE(model.HasPenBuffer());
    model.AddPenPoint(20, 20, true);
    model.AddPenPoint(220, 20, false);
    model.AddPenPoint(220, 120, false);
    const int before = model.StepsBack();
    ASSERT_EQ(model.FinishPenLine(zoomed), 1);
    EXPECT_EQ(model.StepsBack(), before + 1);
    ASSERT_EQ(VisibleLines().size(), 1u);
    LineItem* line = VisibleLines()[0];
    EXPECT_FLOAT_EQ(World(line, 0).x, 10.0f);
    EXPECT_FLOAT_EQ(World(line, 2).y, 60.0f);
    EXPECT_FALSE(model.HasPenBuffer());
    RECT r;
    EXPECT_EQ(model.Undo(&r, view), 0);
    EXPECT_TRUE(VisibleLines().empty());
}

// Drawing a segment a second time erases it, so each segment must be drawn exactly twice. That is
// why a move to the same place does nothing: a single extra drawing would leave the picture wrong.
TEST_F(LinesTest, TheRubberSegmentDrawnTwiceRestoresThePicture) {
    MemCanvas canvas(60, 60);
    const std::vector<COLORREF> before = canvas.Pixels();
    model.AddPenPoint(10, 10, true);
    model.MoveRubber(&canvas.dc, 40, 30);
    EXPECT_NE(canvas.Pixels(), before);
    model.MoveRubber(&canvas.dc, 40, 30); // already there: nothing
    model.MoveRubber(&canvas.dc, 20, 50);
    model.AddPenPoint(20, 50, false);
    POINT last{};
    // Right button: the rubber and the last segment go, the rubber follows the mouse again.
    EXPECT_EQ(model.RemovePenPoint(&canvas.dc, &last, 20, 50), 1);
    EXPECT_EQ(last.x, 10);
    EXPECT_EQ(model.RemovePenPoint(&canvas.dc, &last, 20, 50), 0);
    EXPECT_EQ(canvas.Pixels(), before);
}

} // namespace
