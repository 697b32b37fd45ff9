/*
 * Checks how a run between two positions on an outline becomes a list of route points, and how
 * such a route becomes sewing segments. The RunRoute tests call the builders directly, while the
 * ExpandRun tests go through CExpander2 and look at what it appends to a CSew. A position is a
 * point index plus a fraction toward the next point; where a call takes a flag right after the
 * outline, 1 means an open line and 0 a closed one. Where the RunRoute tests compare exact routes,
 * the pitch is at least the edge length, so the expected points are the outline's own vertices.
 */
#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/internal/RunRoute.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// How often the route runs along each edge of the outline (either way), keyed by its first point.
std::map<std::pair<int, int>, int> EdgeUse(const CFPoints& route, const CPoints& outline) {
    std::map<std::pair<int, int>, int> use;
    const int n = outline.GetSize();
    for (int i = 0; i + 1 < route.GetSize(); ++i) {
        // The modulo adds the edge from the last point back to point 0, so on the square the edge
        // (0,100)-(0,0) is counted under (0,100).
        for (int e = 0; e < n; ++e) {
            CPoint a, b;
            outline.GetAt(e, &a);
            outline.GetAt((e + 1) % n, &b);
            const CFPoint fa(float(a.x), float(a.y)), fb(float(b.x), float(b.y));
            // A step counts if it spans a whole edge from vertex to vertex. A stitch ending inside
            // an edge would go uncounted, so callers need a pitch that puts no needle point
            // between the corners. Exact float comparison holds because the corners are small
            // whole numbers.
            if ((route[i] == fa && route[i + 1] == fb) || (route[i] == fb && route[i + 1] == fa))
                ++use[{a.x, a.y}];
        }
    }
    return use;
}

const CPoints line = Pts({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
// Closed without repeating its first point; the edge from (0,100) back to (0,0) is implied.
const CPoints square = Pts({{0, 0}, {100, 0}, {100, 100}, {0, 100}});

} // namespace

TEST(RunRoute, RoutePathSections) {
    CFPoints path;
    int a = -1, b = -1, closing = -1;
    // The path starts at 150, runs through the end position 225 to the line's last point 300, then
    // goes on from point 0 back to 150. Index a is where the end position lies and b where the
    // last point lies. On this open line closing is 0: the step from 300 to 0 is a gap, not an
    // edge.
    BuildRoutePath(line, 1, 0.5f, 2, 0.25f, path, a, b, closing);
    ExpectFPoints(path, OnX({150, 200, 225, 300, 0, 100, 150}), "open, both positions between points");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(closing, 0);

    // A first point that repeats the last: the path passes it once and C starts at B's end.
    BuildRoutePath(Pts({{0, 0}, {100, 0}, {100, 100}, {0, 0}}), 0, 0.5f, 1, 0.5f, path, a, b, closing);
    ExpectFPoints(path, {{50, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 0}, {50, 0}},
                  "closed by a repeated point");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(closing, 1);

    // The last point's position runs toward point 0.
    BuildRoutePath(square, 3, 0.5f, 3, 0.5f, path, a, b, closing);
    ExpectFPoints(path, {{0, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}, "on the closing edge");
    // Start and end coincide, so the end position is already entry 0. No outline point follows it
    // before the wrap to point 0, so b is 0 as well.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

// To finish at the end position, the dead ends must be passed an even number of times and the
// stretch between the positions an odd number. The pass count is rounded up to fit: 2 passes give
// 2 runs over each dead end but 3 over the stretch, and 3 passes give 4 and 3. With 0 passes the
// dead ends drop out and the stretch is still sewn once.
TEST(RunRoute, PassesOnAnOpenLine) {
    const struct {
        const char* name;
        int start, end, passes;
        FPts expected;
    } cases[] = {
        {"forward, 1 pass: dead ends out and back", 1, 2, 1, OnX({100, 0, 100, 200, 300, 200})},
        {"forward, 2 passes", 1, 2, 2, OnX({100, 0, 100, 200, 100, 200, 300, 200})},
        {"forward, 3 passes", 1, 2, 3, OnX({100, 0, 100, 0, 100, 200, 100, 200, 300, 200, 300, 200})},
        {"forward, 0 passes: the stretch only", 1, 2, 0, OnX({100, 200})},
        {"backward, 1 pass", 2, 1, 1, OnX({200, 300, 200, 100, 0, 100})},
        {"whole line once", 0, 3, 1, OnX({0, 100, 200, 300})},
    };
    for (const auto& c : cases) {
        CFPoints route;
        BuildRunRoute(line, 1, c.start, 0.0f, c.end, 0.0f, RunEveryEdge, 1000, c.passes, &route);
        ExpectFPoints(route, c.expected, c.name);
    }
}

// With n passes the longer way is sewn n times and the shorter n + 1 times. The sum is odd, so the
// route always finishes at the end position. For 0 to 1 with 2 passes, the longer way goes out and
// back, then the edge p00-p10 is sewn three times.
TEST(RunRoute, PassesOnAClosedOutline) {
    const CFPoint p00(0, 0), p10(100, 0), p11(100, 100), p01(0, 100);
    const struct {
        const char* name;
        int start, end, passes;
        FPts expected;
    } cases[] = {
        {"the longer way once, the shorter twice", 0, 1, 1, {p00, p01, p11, p10, p00, p10}},
        {"0 passes: the shorter way", 0, 1, 0, {p00, p10}},
        {"2 passes: the longer way twice", 0, 1, 2, {p00, p01, p11, p10, p11, p01, p00, p10, p00, p10}},
        {"backward", 1, 0, 1, {p10, p11, p01, p00, p10, p00}},
        {"the rest shorter", 0, 3, 1, {p00, p10, p11, p01, p00, p01}},
        {"start equals end: once round against the point order", 0, 0, 1, {p00, p01, p11, p10, p00}},
        {"start equals end, 0 passes: one point", 0, 0, 0, {p00}},
    };
    for (const auto& c : cases) {
        CFPoints route;
        BuildRunRoute(square, 0, c.start, 0.0f, c.end, 0.0f, RunEveryEdge, 1000, c.passes, &route);
        ExpectFPoints(route, c.expected, c.name);

        // An outline whose first point repeats its last is routed the same way.
        CPoints repeated = square;
        repeated.Add(0, 0);
        CFPoints again;
        BuildRunRoute(repeated, 0, c.start, 0.0f, c.end, 0.0f, RunEveryEdge, 1000, c.passes, &again);
        ExpectFPoints(again, c.expected, std::string(c.name) + ", repeated first point");
    }
}

// Valid indices for the four-point line are 0 to 3, and a fraction may reach 1.0 but not pass it.
// Both builders must agree on what they refuse, and a refusal shows as a route left empty.
TEST(RunRoute, PositionsOutsideTheOutlineGiveNothing) {
    const struct {
        const char* name;
        CPoints outline;
        int start;
        float startFraction;
        int end;
        float endFraction;
        bool routed;
    } cases[] = {
        {"start fraction 1.0 is the next point", line, 0, 1.0f, 2, 0.0f, true},
        {"start fraction 1.01", line, 0, 1.01f, 2, 0.0f, false},
        {"end fraction -0.1", line, 0, 0.0f, 2, -0.1f, false},
        {"index past the end", line, 0, 0.0f, 4, 0.0f, false},
        {"negative index", line, -1, 0.0f, 2, 0.0f, false},
        {"one point", Pts({{5, 5}}), 0, 0.0f, 0, 0.0f, false},
    };
    for (const auto& c : cases) {
        CFPoints route, triple;
        BuildRunRoute(c.outline, 1, c.start, c.startFraction, c.end, c.endFraction, RunPreferVertex, 20, 1,
                      &route);
        BuildTripleRoute(c.outline, 1, c.start, c.startFraction, c.end, c.endFraction, RunEqualIntervalWide,
                         20, &triple);
        EXPECT_EQ(route.GetSize() > 0, c.routed) << c.name;
        EXPECT_EQ(triple.GetSize() > 0, c.routed) << c.name;
    }
}

TEST(RunRoute, TripleRoutes) {
    CFPoints route;
    // Pitch 100 matches the edges, so tripling adds no points inside them. The dead ends are sewn
    // four times and the stretch three, the same points as 3 passes give in PassesOnAnOpenLine.
    BuildTripleRoute(line, 1, 1, 0.0f, 2, 0.0f, RunEqualIntervalWide, 100, &route);
    ExpectFPoints(route, OnX({100, 0, 100, 0, 100, 200, 100, 200, 300, 200, 300, 200}), "open, forward");

    route.RemoveAll();
    BuildTripleRoute(line, 1, 1, 0.0f, 2, 0.0f, RunEveryEdge, 100, &route);
    ExpectFPoints(route, OnX({100, 0, 100, 200, 300, 200}), "another run type: straight parts");

    // On a closed outline every edge is sewn three times, the shorter way four.
    const struct {
        int start, end;
        CPoint shorter; // first point of the edge of the shorter way
    } cases[] = {{0, 1, {0, 0}}, {1, 0, {0, 0}}, {0, 3, {0, 100}}, {3, 0, {0, 100}}};
    for (const auto& c : cases) {
        route.RemoveAll();
        BuildTripleRoute(square, 0, c.start, 0.0f, c.end, 0.0f, RunEqualIntervalWide, 100, &route);
        CPoint start, end;
        square.GetAt(c.start, &start);
        square.GetAt(c.end, &end);
        // Stops here on an empty route, since the checks below index its first and last points.
        ASSERT_GT(route.GetSize(), 0);
        EXPECT_TRUE(route[0] == CFPoint(float(start.x), float(start.y))) << Show(route);
        EXPECT_TRUE(route[route.GetSize() - 1] == CFPoint(float(end.x), float(end.y))) << Show(route);
        const auto use = EdgeUse(route, square);
        for (const auto& [edge, count] : use)
            EXPECT_EQ(count, edge == std::make_pair(int(c.shorter.x), int(c.shorter.y)) ? 4 : 3)
                << c.start << "->" << c.end << " edge (" << edge.first << "," << edge.second << ")";
        // An edge never sewn has no entry in the map, so the loop above would not notice it; the
        // size check does.
        EXPECT_EQ(use.size(), 4u);
    }
}

TEST(ExpandRun, OneLineWithFastenStitches) {
    CExpander2 expander;
    // The result already ends at (-10,0), away from the new line's start, so a connecting segment
    // of type F in the new colour is expected before the stitches.
    CSew result = List({{S, 5, {{-50, 0}, {-10, 0}}}});
    expander.ExpandRun(Pts({{0, 0}, {300, 0}}), 1, 0, 0.0f, 1, 0.0f, RunPreferVertex, 100, 1, StopBothEnds, 7,
                       &result);
    // The colour passed to the call also stays behind in the expander's settings.
    EXPECT_EQ(expander.GetSettings().m_nSewColor, 7u);
    EXPECT_EQ(Dump(result), (std::vector<SegDef>{
                                {S, 5, {{-50, 0}, {-10, 0}}},
                                {F, 7, {{-10, 0}, {0, 0}}},
                                {S,
                                 7,
                                 {{0, 0},
                                  {3, 0},
                                  {6, 0},
                                  {9, 0},
                                  {5, 0},
                                  {0, 0},
                                  {100, 0},
                                  {200, 0},
                                  {300, 0},
                                  {297, 0},
                                  {294, 0},
                                  {297, 0},
                                  {300, 0}}},
                            }));
}

// The line is vertical, so the fasten stitches must follow its direction: 3, 6, 9, 5, 0 at the
// start, and two steps of 3 back and forth at the end. Pitch 1000 exceeds the length of 300, so
// the points between in the first case come from forced division, not from the pitch.
TEST(ExpandRun, StopPatternsAndLongMoves) {
    const struct {
        const char* name;
        STOP_PATTERN stop;
        int forced;
        std::vector<CPoint> expected;
    } cases[] = {
        {"no fasten, long moves divided", StopNone, 1, {{0, 0}, {0, 100}, {0, 200}, {0, 300}}},
        {"not divided with the switch off", StopNone, 0, {{0, 0}, {0, 300}}},
        {"start only", StopStartOnly, 0, {{0, 0}, {0, 3}, {0, 6}, {0, 9}, {0, 5}, {0, 0}, {0, 300}}},
        {"end only", StopEndOnly, 0, {{0, 0}, {0, 300}, {0, 297}, {0, 294}, {0, 297}, {0, 300}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetUseForcedDivision(c.forced);
        CSew result;
        expander.ExpandRun(Pts({{0, 0}, {0, 300}}), 1, 0, 0.0f, 1, 0.0f, RunPreferVertex, 1000, 1, c.stop, 9,
                           &result);
        ASSERT_EQ(result.GetSize(), 1) << c.name;
        EXPECT_EQ(AsVector(result.GetAt(0).GetPoints()), c.expected) << c.name;
    }
}

TEST(ExpandRun, ASinglePointRouteIsStillAStitch) {
    CExpander2 expander;
    CSew result;
    // Equal positions with 0 passes give a route of one point. It is doubled into a stitch of no
    // length, and no fasten stitches are added although both ends ask for them.
    expander.ExpandRun(square, 0, 2, 0.0f, 2, 0.0f, RunPreferVertex, 20, 0, StopBothEnds, 3, &result);
    EXPECT_EQ(Dump(result), (std::vector<SegDef>{{S, 3, {{100, 100}, {100, 100}}}}));

    // A route that cannot be built adds nothing.
    expander.ExpandRun(square, 0, 9, 0.0f, 2, 0.0f, RunPreferVertex, 20, 1, StopBothEnds, 3, &result);
    // Index 9 lies outside the four corners; the segment from the call before must remain alone.
    EXPECT_EQ(result.GetSize(), 1);
}

TEST(ExpandRun, TripleKeepsTheColourOnAllBitsSet) {
    CExpander2 expander;
    expander.SetSewColor(42);
    CSew result;
    expander.ExpandTriple(Pts({{0, 0}, {40, 0}}), 1, 0, 0.0f, 1, 0.0f, RunEqualIntervalWide, 20, StopNone,
                          0xFFFFFFFFu, &result);
    EXPECT_EQ(Dump(result),
              (std::vector<SegDef>{{S, 42, {{0, 0}, {20, 0}, {0, 0}, {20, 0}, {40, 0}, {20, 0}, {40, 0}}}}));
    expander.ExpandTriple(Pts({{0, 0}, {40, 0}}), 1, 0, 0.0f, 1, 0.0f, RunEqualIntervalWide, 20, StopNone, 6,
                          &result);
    // The last segment is the one to read: this line starts at (0,0) while the result ended at
    // (40,0), so a connecting segment may come before the stitches.
    EXPECT_EQ(result.GetAt(result.GetSize() - 1).GetColor(), 6u);
    EXPECT_EQ(expander.GetSettings().m_nSewColor, 6u);
}

// Pieces share a point, so a full piece covers 59999 stitches. From -30000 to 29999 there are
// exactly 60000 points and no cut; one unit more leaves a second piece of 2 points. Three passes
// over 40000 units make 120000 stitches: two full pieces take 119998, and the remaining 2 stitches
// need 3 points.
TEST(ExpandRun, LongRunsAreCutAt60000Points) {
    // At pitch 1 a line gets one needle point per unit.
    const struct {
        int from, to, passes;
        std::vector<int> sizes;
    } cases[] = {
        {-30000, 29999, 1, {60000}}, {-30000, 30000, 1, {60000, 2}}, {-20000, 20000, 3, {60000, 60000, 3}}};
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetUseForcedDivision(0);
        CSew result;
        expander.ExpandRun(Pts({{c.from, 0}, {c.to, 0}}), 1, 0, 0.0f, 1, 0.0f, RunPreferVertex, 1, c.passes,
                           StopNone, 4, &result);
        std::vector<int> sizes;
        for (int i = 0; i < result.GetSize(); ++i) {
            // Since a piece begins where the last one ended, no connecting segment may appear
            // between them.
            EXPECT_EQ(result.GetAt(i).GetType(), SewSegStitch);
            sizes.push_back(result.GetAt(i).GetPoints().GetSize());
        }
        EXPECT_EQ(sizes, c.sizes) << c.to;
        // Each piece starts again at the last point of the one before.
        for (int i = 1; i < result.GetSize(); ++i)
            EXPECT_EQ(result.GetAt(i).GetStartPoint(), result.GetAt(i - 1).GetEndPoint());
    }
}

TEST(ExpandRun, SecondGradationColourWhileItsSwitchIsOn) {
    CExpander2 expander;
    expander.SetGrad2ndColor(77);
    expander.SetGetGrad2ndColor(1);
    CSew result;
    expander.ExpandRun(Pts({{0, 0}, {10, 0}}), 1, 0, 0.0f, 1, 0.0f, RunPreferVertex, 20, 1, StopNone, 7,
                       &result);
    ASSERT_EQ(result.GetSize(), 1);
    // The colour 7 given to the call is overridden while the switch is on.
    EXPECT_EQ(result.GetAt(0).GetColor(), 77u);
}

TEST(RunRoute, PassesAreBounded) {
    // A wild number of passes from a damaged attribute is sewn as the most there may be.
    CFPoints most, wild;
    BuildRunRoute(line, 1, 1, 0.0f, 2, 0.0f, RunEveryEdge, 1000, 100, &most);
    BuildRunRoute(line, 1, 1, 0.0f, 2, 0.0f, RunEveryEdge, 1000, 2000000000, &wild);
    // Equal sizes require the bound to be no higher than 100 passes. By the rounding in
    // PassesOnAnOpenLine, 100 passes make 100 + 101 + 100 edge runs, or 302 points, well below the
    // limit checked next.
    EXPECT_EQ(wild.GetSize(), most.GetSize());
    EXPECT_LT(wild.GetSize(), 1000);
}
