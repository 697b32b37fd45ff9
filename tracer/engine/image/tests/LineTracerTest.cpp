/*
 * Draws small shapes into a byte plane and checks the trees that the tracer builds from their
 * thinned lines. The shared fixture marks the ink, thins it and begins the trees; a test then
 * takes one tree per NextTree call and frees it before asking for another. NextTree returns the
 * node count, 0 when no ink is left and -1 when a tree fails. Positions are in eighths of a pixel,
 * so pixel x sits at 8 * x.
 */
#include "tracer/engine/image/LineTracer.h"
#include "tracer/engine/image/tests/ImageFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The base holds the program and the progress, so both exist before the tracer that is given them
// and outlive it. EndTrees sits in the destructor because a failed ASSERT leaves the test early.
struct LineTrace : ImageContext {
    LineTrace() : tracer(program, progress) {}
    ~LineTrace() { tracer.EndTrees(); }
    // Marks, thins and begins; the thinning's result.
    int Prepare(Plane& plane) {
        // A failed marking gives -1, which keeps it apart from Thin's own results of 0 and 1.
        if (tracer.MarkLineInk(plane.bytes.data(), plane.width, plane.height, 1) != 0)
            return -1;
        const int thinned = tracer.Thin();
        tracer.BeginTrees(3);
        return thinned;
    }
    CHldi tracer;
};

// A root alone counts as one end. A root with children is not counted, although it may lie at the
// tip of a line.
int CountEnds(const TraceNode& node) {
    if (node.nChildren == 0)
        return 1;
    int n = 0;
    for (int i = 0; i < node.nChildren; ++i)
        n += CountEnds(*node.children[i].node);
    return n;
}

} // namespace

TEST(LineTracer, ThickStrokeThinsToOneBranch) {
    Plane plane(120, 20);
    plane.Fill(10, 8, 100, 5);
    LineTrace trace;
    ASSERT_EQ(trace.Prepare(plane), 0);
    ASSERT_EQ(trace.tracer.NextTree(), 2);
    const TraceNode& root = trace.tracer.Root();
    ASSERT_EQ(root.nChildren, 1);
    const TraceNode& end = *root.children[0].node;
    EXPECT_EQ(end.nChildren, 0);
    EXPECT_EQ(end.parent, &root);
    ASSERT_NE(end.branch, nullptr);
    EXPECT_EQ(end.branch->back(), CPoint(end.x, end.y));
    // Thinning may eat into the ends of the 100-pixel stroke, so only more than 80 pixels are
    // asked for.
    EXPECT_GT(end.x - root.x, 8 * 80);
    trace.tracer.FreeTree();
    EXPECT_EQ(trace.tracer.NextTree(), 0);
}

// Searches depth first for an exact position. Null means no node stands there, and it can't equal
// the junction it is compared with.
const TraceNode* FindNode(const TraceNode& node, int x, int y) {
    if (node.x == x && node.y == y)
        return &node;
    for (int i = 0; i < node.nChildren; ++i)
        if (const TraceNode* found = FindNode(*node.children[i].node, x, y))
            return found;
    return nullptr;
}

// The thinning takes the bar's pixel above the stem (the bar stays joined through the diagonals),
// so the arms part at the stem's first pixel.
TEST(LineTracer, TJunctionHangsBothArmsFromOneNode) {
    Plane plane(100, 100);
    plane.Fill(10, 10, 80, 1);
    plane.Fill(50, 11, 1, 60);
    LineTrace trace;
    ASSERT_EQ(trace.Prepare(plane), 0);
    ASSERT_EQ(trace.tracer.NextTree(), 4);
    const TraceNode& root = trace.tracer.Root();
    ASSERT_EQ(root.nChildren, 1);
    const TraceNode* junction = root.children[0].node;
    EXPECT_EQ(FindNode(root, 8 * 50, 8 * 11), junction);
    ASSERT_EQ(junction->nChildren, 2);
    // The order of the children is left open, so each arm is known by its end: (89, 10) for the
    // bar and (50, 70) for the stem.
    bool right = false, down = false;
    for (int i = 0; i < 2; ++i) {
        const TraceNode& arm = *junction->children[i].node;
        EXPECT_EQ(arm.parent, junction);
        EXPECT_EQ(arm.nChildren, 0);
        right = right || (arm.x == 8 * 89 && arm.y == 8 * 10);
        down = down || (arm.x == 8 * 50 && arm.y == 8 * 70);
    }
    EXPECT_TRUE(right && down);
}

// A spur of 4 pixels is 3 codes and vanishes, which leaves one end; 5 pixels are 4 codes and add a
// second.
TEST(LineTracer, ShortSpursGiveNoNode) {
    struct Case {
        int spur, ends;
    };
    // The stem's first pixel is the junction: a spur of n pixels is n - 1 codes from it.
    for (const Case c : {Case{2, 1}, Case{4, 1}, Case{5, 2}, Case{8, 2}}) {
        SCOPED_TRACE(c.spur);
        Plane plane(100, 40);
        plane.Fill(10, 10, 70, 1);
        plane.Fill(40, 11, 1, c.spur);
        LineTrace trace;
        ASSERT_EQ(trace.Prepare(plane), 0);
        ASSERT_GT(trace.tracer.NextTree(), 0);
        EXPECT_EQ(CountEnds(trace.tracer.Root()), c.ends);
    }
}

TEST(LineTracer, IsolatedPixelIsARootAlone) {
    Plane plane(10, 10);
    plane.at(5, 5) = 1;
    LineTrace trace;
    ASSERT_EQ(trace.Prepare(plane), 0);
    EXPECT_EQ(trace.tracer.NextTree(), 1);
    EXPECT_EQ(trace.tracer.Root().nChildren, 0);
}

TEST(LineTracer, RingIsOneBranchFromTheRootBackBesideIt) {
    Plane plane(60, 60);
    plane.Fill(10, 10, 30, 30);
    // This leaves a ring one pixel wide. Having no tip, it is walked until the end lies within one
    // pixel, 8 units, of the root on each axis.
    plane.Fill(11, 11, 28, 28, 0);
    LineTrace trace;
    ASSERT_EQ(trace.Prepare(plane), 0);
    ASSERT_EQ(trace.tracer.NextTree(), 2);
    const TraceNode& root = trace.tracer.Root();
    ASSERT_EQ(root.nChildren, 1);
    const TraceNode& end = *root.children[0].node;
    EXPECT_LE(std::abs(end.x - root.x), 8);
    EXPECT_LE(std::abs(end.y - root.y), 8);
    EXPECT_GT(end.branch->size(), 4u);
}

// Taking one layer off each side per pass, 40 passes would still leave 120 of the 200 pixels.
TEST(LineTracer, FilledSquareDoesNotThinIn40Passes) {
    Plane plane(220, 220);
    plane.Fill(10, 10, 200, 200);
    LineTrace trace;
    EXPECT_EQ(trace.Prepare(plane), 1);
}

// Every tooth of a comb hangs from the spine; one with more nodes than the tree may hold fails
// the tree rather than losing teeth.
TEST(LineTracer, CombKeepsEveryToothWithinTheNodeLimit) {
    auto comb = [](int teeth) {
        Plane plane(4 * teeth + 20, 20);
        plane.Fill(5, 5, 4 * teeth + 4, 1);
        for (int t = 0; t < teeth; ++t)
            plane.Fill(8 + 4 * t, 6, 1, 8);
        return plane;
    };
    {
        Plane plane = comb(450);
        LineTrace trace;
        ASSERT_EQ(trace.Prepare(plane), 0);
        const int nodes = trace.tracer.NextTree();
        ASSERT_GT(nodes, 0);
        // 450 teeth and the far end of the spine; the near end is the root.
        EXPECT_EQ(CountEnds(trace.tracer.Root()), 451);
        EXPECT_GE(trace.program.pumps, 900) << "one message per branch end";
    }
    {
        // A tooth adds a junction and an end, so 450 teeth need about 900 nodes and 2000 about
        // 4000.
        Plane plane = comb(2000);
        LineTrace trace;
        ASSERT_EQ(trace.Prepare(plane), 0);
        EXPECT_EQ(trace.tracer.NextTree(), -1);
    }
}

TEST(LineTracer, EmptyRowsPumpOneMessageEach) {
    Plane plane(40, 40);
    plane.at(5, 5) = 1;
    plane.at(30, 30) = 1;
    LineTrace trace;
    ASSERT_EQ(trace.Prepare(plane), 0);
    // Read after Prepare, so that messages pumped while marking and thinning stay out of the
    // count.
    const int before = trace.program.pumps;
    ASSERT_EQ(trace.tracer.NextTree(), 1);
    trace.tracer.FreeTree();
    ASSERT_EQ(trace.tracer.NextTree(), 1);
    // Rows 5 (its rest) to 29 yield nothing.
    EXPECT_EQ(trace.program.pumps - before, 25);
    trace.tracer.FreeTree();
    EXPECT_EQ(trace.tracer.NextTree(), 0);
    EXPECT_EQ(trace.tracer.NextTree(), 0);
}
