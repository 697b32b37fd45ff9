// The region divider on whole outlines: the interior divisions by structure on a square, a square
// with a hole, a U, a comb, a star and a spiral at several sewing angles; the line divisions; the
// underlay divisions; and the status and the figure the caller gets back.
#include "DividerShapes.h"

#include "stitch/divider/Divider.h"
#include "stitch/lines/MotifLine.h"

#include "testsupport/Figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace shapes;

namespace {

// Builds a divider with no motif pattern and zero motif values, so that a test names just the
// settings it is about. A motif line with a pattern needs the full constructor.
CDivider Divider(DivideType type, int angle = 90, int runTimes = 1, int width = 0, int open = 0,
                 UnderRunRouteType route = UnderRunStraight) {
    return CDivider(type, angle, runTimes, width, open, nullptr, 0, 0, 0, 0, MotifHAsDrawn, MotifVAsDrawn,
                    route, SharpCornerCrossOver, ZigzagForSatin);
}

// Prints each segment's kind and points, the second rail after a bar. A run has no second rail, so
// the bar also tells blocks from runs when reading the output.
void Dump(const CSewFig& fig) {
    for (int i = 0; i < fig.GetSize(); ++i) {
        const CSewFigSeg& s = fig.GetAt(i);
        std::printf("%d: kind %d:", i, int(s.GetType()));
        for (const CAnchorPoint& a : s.GetPoints1())
            std::printf(" (%d,%d)", int(a.x), int(a.y));
        if (s.GetPoints2().GetSize()) {
            std::printf(" |");
            for (const CAnchorPoint& a : s.GetPoints2())
                std::printf(" (%d,%d)", int(a.x), int(a.y));
        }
        std::printf("\n");
    }
}

struct ShapeCase {
    const char* name;
    Outline outline;
};

} // namespace

// The parameters are the index of the shape in the test's own table, the sewing angle and the
// division type as a number.
class InteriorDivision : public testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(InteriorDivision, CoversTheRegionOnceWithJoinedSegmentsInside) {
    // The order and number of these entries are tied to testing::Range(0, 6) below: an added shape
    // is not tested until the range grows, and a removed one would leave an index past the end.
    const ShapeCase cases[] = {{"square", Square()}, {"hole", SquareWithHole()}, {"U", U()},
                               {"comb", Comb()},     {"star", Star()},           {"spiral", Spiral()}};
    const auto [shape, angle, type] = GetParam();
    const ShapeCase& c = cases[shape];
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(angle));
    CSewFig fig;
    CDivider divider = Divider(DivideType(type), angle);
    ASSERT_EQ(divider.Divide(Buffer(c.outline), &fig, 0, 0), 1);
    const FigureFacts facts = CheckFigure(fig, c.outline);
    // CheckFigure keeps the points within its tolerance of the outline; the area sum adds that the
    // blocks neither leave gaps nor overlap by much. For the square with a hole the area is
    // 1000000 - 160000 = 840000, because the hole runs the other way round, so the blocks may be
    // off by 8400.
    EXPECT_NEAR(facts.blockArea, Area(c.outline), Area(c.outline) * 0.01);
    // Setting the DUMP environment variable prints every figure, which helps to see what a
    // division did; it has no effect on the result.
    if (getenv("DUMP"))
        Dump(fig);
}

INSTANTIATE_TEST_SUITE_P(Shapes, InteriorDivision,
                         testing::Combine(testing::Range(0, 6), testing::Values(90, 0, 45, 30, 137),
                                          testing::Values(3, 6)));
class DivisionEnds : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DivisionEnds, SewingBeginsAtTheStartPointAndEndsAtTheEndPoint) {
    // Five shapes, matching testing::Range(0, 5) below. The indexes differ from those of
    // InteriorDivision, since the U is not in this table.
    const ShapeCase cases[] = {{"square", Square()},
                               {"hole", SquareWithHole()},
                               {"comb", Comb()},
                               {"star", Star()},
                               {"spiral", Spiral()}};
    const auto [shape, type] = GetParam();
    const ShapeCase& c = cases[shape];
    // The number of distinct points, without the repeated first one, so that n - 1 is the last
    // real corner.
    const int n = int(c.outline.size()) - 1;
    // A forward pair, a pair whose end comes before its start, and one point serving as both. On
    // the square, n is 4 and the pairs are 1 to 2, 3 to 2 and 3 to 3.
    for (const auto& [start, end] : {std::pair{1, n / 2}, std::pair{n - 1, 2}, std::pair{3, 3}}) {
        for (int angle : {90, 20}) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(start) + " to " +
                         std::to_string(end) + " at " + std::to_string(angle));
            CSewFig fig;
            CDivider divider = Divider(DivideType(type), angle);
            ASSERT_EQ(divider.Divide(Buffer(c.outline), &fig, start, end), 1);
            CheckFigure(fig, c.outline);
            // The figure's ends are compared with the outline's own points by the sum of the x and
            // y differences. Two units are allowed because the points are turned to the sewing
            // angle and back, and rounded.
            const CPoint first = fig.GetStartPoint(), last = fig.GetEndPoint();
            EXPECT_LE(std::abs(first.x - c.outline[size_t(start)].x) +
                          std::abs(first.y - c.outline[size_t(start)].y),
                      2);
            EXPECT_LE(
                std::abs(last.x - c.outline[size_t(end)].x) + std::abs(last.y - c.outline[size_t(end)].y), 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DivisionEnds, testing::Combine(testing::Range(0, 5), testing::Values(3, 6)));

TEST(Divider, SewingAngleTurnsTheRungs) {
    // The sewing angle counts from +x towards -y: the rungs run at 180 - angle degrees on the
    // design plane (90 unturned, 0 turned by 270, 45 by 315).
    struct Case {
        int angle;
        // Neither the sign nor the length is normalized: (-1, 1) and (1, -1) would serve alike, as
        // the check below takes the absolute value of a cross product.
        double dx, dy; // the rungs' direction
    };
    for (const Case& c :
         {Case{90, 0, 1}, Case{0, 1, 0}, Case{45, -1, 1}, Case{135, 1, 1}, Case{30, -0.866, 0.5}}) {
        SCOPED_TRACE(c.angle);
        CSewFig fig;
        CDivider divider = Divider(DivideFill, c.angle);
        ASSERT_EQ(divider.Divide(Buffer(Square()), &fig, 0, 0), 1);
        int rungs = 0;
        for (int i = 0; i < fig.GetSize(); ++i) {
            const CSewFigSeg& seg = fig.GetAt(i);
            if (!CSewFigSeg::IsBlock(seg.GetType()))
                continue;
            const std::vector<CPoint> s1 = AnchorsOf(seg.GetPoints1()), s2 = AnchorsOf(seg.GetPoints2());
            // Points with the same index on the two rails are the ends of one rung.
            for (size_t k = 0; k < s1.size(); ++k) {
                const double x = s2[k].x - s1[k].x, y = s2[k].y - s1[k].y, length = std::hypot(x, y);
                // Short rungs say little about direction: over a length of 50, half a unit of
                // rounding to one side already gives 0.01, the whole tolerance of the check.
                if (length < 50)
                    continue;
                ++rungs;
                // The cross product with the expected direction is zero when the two are parallel.
                // At 45 degrees a rung of (-300, 300) gives -300 * 1 - 300 * -1 = 0.
                EXPECT_NEAR(std::fabs(x * c.dy - y * c.dx) / length, 0, 0.01) << x << "," << y;
            }
        }
        // Without this the test would pass on a figure with no blocks or with short rungs alone.
        EXPECT_GT(rungs, 0);
    }
}

TEST(Divider, RunBlockWalksTheOutlineThereAndBack) {
    // Left open on purpose for the expected orders: there is no side back from (0, 10) to (0, 0),
    // so a second pass has to turn round at the last point.
    const Outline abcd{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        int times;
        std::vector<int> order; // indexes into abcd
    };
    for (const Case& c : {Case{1, {0, 1, 2, 3}}, Case{2, {0, 1, 2, 3, 2, 1, 0}},
                          Case{3, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}}, Case{0, {}}, Case{-4, {}}}) {
        CSewFig fig;
        CDivider divider = Divider(DivideRun, 0, c.times);
        // Zero or negative passes still succeed and still add one run, with no points in it. Code
        // that reads a run's first point has to allow for that.
        EXPECT_EQ(divider.Divide(Buffer(abcd), &fig, 0, 0), 1);
        ASSERT_EQ(fig.GetSize(), 1);
        EXPECT_EQ(fig.GetAt(0).GetType(), SewFigRun);
        EXPECT_EQ(fig.GetAt(0).GetColor(), 103u);
        std::vector<CPoint> expected;
        for (int i : c.order)
            expected.push_back(abcd[size_t(i)]);
        EXPECT_EQ(AnchorsOf(fig.GetAt(0).GetPoints1()), expected) << c.times;
    }
    // Passes from a damaged attribute are held to a hundred.
    CSewFig fig;
    CDivider wild = Divider(DivideRun, 0, 1 << 30);
    wild.Divide(Buffer(abcd), &fig, 0, 0);
    // The first pass gives four points and each of the 99 others three, since the point where the
    // needle turns is not repeated: 301 in all.
    EXPECT_EQ(fig.GetAt(0).GetPoints1().GetSize(), 4 + 99 * 3);
}

TEST(Divider, MethodsWithoutAnAnswerAddNothing) {
    const CPolylineBufI outline = Buffer(Square());
    CPolylineBufF floatOutline;
    for (const CPoint& p : Square())
        floatOutline.AddPoint(float(p.x), float(p.y));
    // Numbers outside the division types. The result is 1 with an empty figure, so a caller cannot
    // tell from the result alone that nothing was divided.
    for (int type : {7, -1}) {
        CSewFig fig;
        CDivider divider = Divider(DivideType(type));
        EXPECT_EQ(divider.Divide(outline, &fig, 0, 0), 1);
        EXPECT_EQ(divider.Divide(floatOutline, &fig, 0, 0), 1);
        EXPECT_EQ(fig.GetSize(), 0);
    }
    // These types give nothing for a float outline, again with a result of 1. The width of 40
    // makes sure that the empty figure does not come from a width of zero.
    for (int type : {0, 1, 2}) {
        CSewFig fig;
        CDivider divider = Divider(DivideType(type), 90, 1, 40);
        EXPECT_EQ(divider.Divide(floatOutline, &fig, 0, 0), 1);
        EXPECT_EQ(fig.GetSize(), 0) << type;
    }
}

TEST(Divider, FloatAndIntegerOutlinesDivideAlike) {
    const Outline star = Star();
    // The float outline may come with or without its first point repeated; both must give the
    // figure of the integer one. The star's coordinates are whole numbers up to 1000, which a
    // float holds exactly, so the comparison can be exact.
    CPolylineBufF closed, open;
    for (const CPoint& p : star)
        closed.AddPoint(float(p.x), float(p.y));
    for (size_t i = 0; i + 1 < star.size(); ++i)
        open.AddPoint(float(star[i].x), float(star[i].y));
    for (int type : {3, 6}) {
        CSewFig fromInts, fromClosed, fromOpen;
        CDivider divider = Divider(DivideType(type), 30);
        ASSERT_EQ(divider.Divide(Buffer(star), &fromInts, 2, 5), 1);
        ASSERT_EQ(divider.Divide(closed, &fromClosed, 2, 5), 1);
        ASSERT_EQ(divider.Divide(open, &fromOpen, 2, 5), 1);
        // The sizes are asserted before the loop, which indexes all three figures by the size of
        // the first.
        ASSERT_EQ(fromClosed.GetSize(), fromInts.GetSize());
        ASSERT_EQ(fromOpen.GetSize(), fromInts.GetSize());
        for (int i = 0; i < fromInts.GetSize(); ++i) {
            EXPECT_EQ(fromClosed.GetAt(i).GetPoints(), fromInts.GetAt(i).GetPoints());
            EXPECT_EQ(fromOpen.GetAt(i).GetPoints(), fromInts.GetAt(i).GetPoints());
        }
    }
}

TEST(Divider, IndexesOutsideTheOutlineCountAsItsFirstPoint) {
    const Outline square = Square();
    CSewFig atZero;
    CDivider divider = Divider(DivideFill, 60);
    ASSERT_EQ(divider.Divide(Buffer(square), &atZero, 0, 0), 1);
    // On the square, 4 is the repeated first point, 5 is one past the end, and -1 and 1000 lie
    // well outside.
    for (int index : {4, 5, -1, 1000}) {
        CSewFig fig;
        ASSERT_EQ(divider.Divide(Buffer(square), &fig, index, index), 1) << index;
        ASSERT_EQ(fig.GetSize(), atZero.GetSize()) << index;
        for (int i = 0; i < fig.GetSize(); ++i)
            EXPECT_EQ(fig.GetAt(i).GetPoints(), atZero.GetAt(i).GetPoints()) << index;
    }
}

TEST(Divider, SegmentsAlreadyInTheFigureStayAsTheyWere) {
    const CSewFigSeg before(SewFigRun, testsupport::Pts({{-50, -50}, {-40, -40}}), 5);
    CSewFig empty, filled;
    filled.Add(before);
    CDivider divider = Divider(DivideFill, 45);
    ASSERT_EQ(divider.Divide(Buffer(Star()), &empty, 0, 0), 1);
    ASSERT_EQ(divider.Divide(Buffer(Star()), &filled, 0, 0), 1);
    // Exactly the new segments are added, with no run leading from the old segment's end to the
    // star. An earlier segment therefore need not join up with what Divide appends.
    ASSERT_EQ(filled.GetSize(), empty.GetSize() + 1);
    EXPECT_EQ(filled.GetAt(0).GetPoints(), before.GetPoints());
    for (int i = 0; i < empty.GetSize(); ++i)
        EXPECT_EQ(filled.GetAt(i + 1).GetPoints(), empty.GetAt(i).GetPoints());
}

TEST(Divider, AFailedDivisionSaysSoAndLeavesTheFigure) {
    struct Case {
        const char* name;
        int angle;
        Outline outline;
    };
    const Case cases[] = {
        // The loop comes back through a point where it turns back: the cut from there meets the
        // chain nowhere else.
        {"no crossing to cut to", 225, Closed({{170, 180}, {130, 180}, {160, 0}, {170, 180}, {190, 50}})},
        // A loop that crosses itself keeps cutting off areas until they outnumber its points.
        {"cuts without end", 37, Closed({{170, 160}, {80, 30}, {70, 130}, {120, 70}, {40, 150}, {100, 80}})},
    };
    for (const Case& c : cases)
        for (int type : {3, 6}) {
            SCOPED_TRACE(std::string(c.name) + ", type " + std::to_string(type));
            CSewFig fig;
            // A segment put in beforehand shows that a failure neither clears the figure nor
            // leaves part of a division behind it.
            fig.Add(CSewFigSeg(SewFigRun, testsupport::Pts({{1, 1}, {2, 2}}), 103));
            CDivider divider = Divider(DivideType(type), c.angle);
            // The return value speaks for one call, the status for the divider's whole life. After
            // a failure and then a success the result is 1 while the status still reports the
            // failure, so a caller reusing a divider must go by the result.
            EXPECT_EQ(divider.GetStatus(), DividerOk);
            EXPECT_EQ(divider.Divide(Buffer(c.outline), &fig, 0, 0), 0);
            EXPECT_EQ(divider.GetStatus(), DividerFillFailed);
            EXPECT_EQ(fig.GetSize(), 1);
            // The status stays until the divider is gone.
            EXPECT_EQ(divider.Divide(Buffer(Square()), &fig, 0, 0), 1);
            EXPECT_EQ(divider.GetStatus(), DividerFillFailed);
        }
}

TEST(Divider, AnyOutlineEndsWithAFigureOrAFailure) {
    // Random loops, most of them crossing themselves, at random angles and ends: every division
    // ends, and one that succeeds gives joined segments.
    srand(7);
    // The fixed seed makes a run repeatable with the same build, and the t printed on failure
    // tells which loop it was.
    for (int t = 0; t < 400; ++t) {
        // Between 3 and 14 points on a 200 by 200 field, small enough that points often coincide
        // or line up.
        const int n = 3 + rand() % 12;
        Outline outline;
        for (int i = 0; i < n; ++i)
            outline.push_back({rand() % 200, rand() % 200});
        outline.push_back(outline.front());
        CSewFig fig;
        CDivider divider = Divider(rand() % 2 ? DivideFill : DivideFillOneSweep, rand() % 360);
        // A failure is an accepted outcome here; what counts is that the call returns. The start
        // and end are below n, so they name real points and not the closing one.
        if (!divider.Divide(Buffer(outline), &fig, rand() % n, rand() % n))
            continue;
        // The joints must match exactly, with no allowance for rounding: each segment has to begin
        // at the very point where the last one ended.
        for (int i = 1; i < fig.GetSize(); ++i)
            ASSERT_EQ(fig.GetAt(i - 1).GetEndPoint(), fig.GetAt(i).GetStartPoint()) << t;
    }
}

TEST(Divider, InsetSearchNarrowsTheInsetUntilItFits) {
    // A 300-high body with a tab on top: an inset wider than half the tab turns the tab inside
    // out, so the search narrows it one unit at a time, down to 5 at the least.
    const auto withTab = [](int tab) {
        const Outline body{{0, 100}, {500, 100}, {500, 0}, {500 + tab, 0}, {500 + tab, 100}, {1000, 100}};
        Outline out(body);
        out.insert(out.end(), {{1000, 400}, {0, 400}, {0, 100}});
        return out;
    };
    struct Case {
        int tab, width;
        // For a tab of 13 and a width of 10 the search tries 10, 9, 8 and 7, then stops at 6, the
        // first below half the tab, 6.5. A tab of 9 would need less than 4.5, under the least
        // inset of 5, so the division fails.
        int inset; // 0: none fits
    };
    for (const Case& c : {Case{40, 10, 10}, Case{13, 10, 6}, Case{11, 10, 5}, Case{9, 10, 0}, Case{11, 5, 5},
                          Case{13, 5, 5}, Case{9, 5, 0}}) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + ", width " + std::to_string(c.width));
        CSewFig fig;
        CDivider divider = Divider(DivideEdgeUnderlay, 0, 1, c.width);
        const int result = divider.Divide(Buffer(withTab(c.tab)), &fig, 0, 0);
        if (!c.inset) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(fig.GetSize(), 0);
            continue;
        }
        ASSERT_EQ(result, 1);
        ASSERT_EQ(fig.GetSize(), 1);
        const std::vector<CPoint> run = AnchorsOf(fig.GetAt(0).GetPoints1());
        EXPECT_EQ(run.front(), run.back());
        // The body's left edge lies at x = 0, so the smallest x of the run is the inset actually
        // used. The start value of 1000 is the body's right edge, beyond any inset run.
        int least = 1000;
        for (const CPoint& p : run)
            least = std::min(least, p.x);
        EXPECT_EQ(least, c.inset);
    }
}

TEST(Divider, FillUnderlayInsetsTheOutlineOrElseTheBlocks) {
    // With room for the inset everything stays 10 inside.
    CSewFig fig;
    CDivider divider = Divider(DivideFillUnderlay, 90, 1, 10);
    ASSERT_EQ(divider.Divide(Buffer(Square()), &fig, 0, 0), 1);
    ASSERT_GT(fig.GetSize(), 0);
    // A negative tolerance turns the check round: every point must lie at least 10 units inside
    // the square, not merely within it.
    EXPECT_GT(CheckFigure(fig, Square(), -10).blocks, 0);
    // A 20-wide strip has no inset: its own blocks are drawn in until they are runs along its
    // middle.
    const Outline strip = Closed({{0, 0}, {1000, 0}, {1000, 20}, {0, 20}});
    CSewFig stripFig;
    ASSERT_EQ(divider.Divide(Buffer(strip), &stripFig, 0, 0), 1);
    // Drawing each side in by 10 leaves a 20-wide block no width, so its two rails fall together
    // at y = 10 and it becomes a run.
    EXPECT_EQ(CheckFigure(stripFig, strip).blocks, 0);
    bool middle = false;
    for (int i = 0; i < stripFig.GetSize(); ++i) {
        const std::vector<CPoint> run = AnchorsOf(stripFig.GetAt(i).GetPoints1());
        // One run lying wholly on the middle line is enough; other segments may lead to it or away
        // from it.
        middle |= run.size() >= 2 && std::all_of(run.begin(), run.end(), [](CPoint p) { return p.y == 10; });
    }
    EXPECT_TRUE(middle);
}

TEST(Divider, MotifLineAlongTheOutlineWithItsOwnPatternCopy) {
    CTilePat bump;
    CPoints poly = testsupport::Pts({{0, 512}, {512, 1024}, {1024, 512}});
    CPatData piece(PolyTypeLine, &poly, CPoint(0, 0));
    bump.Add(piece);
    // Four different motif values, so that their order shows.
    CDivider divider(DivideMotifLine, 0, 1, 0, 0, &bump, 100, 40, 30, 20, MotifHUpsideDown, MotifVAsDrawn,
                     UnderRunStraight, SharpCornerCrossOver, ZigzagForSatin);
    // Taken before bump is emptied, for use in the expected figure. The divider was built from
    // bump's address, so it can sew the motif after RemoveAll only from a copy of its own.
    const CTilePat drawn = bump;
    bump.RemoveAll();
    const CPolylineBufI square = Buffer(Square());
    CSewFig fig;
    ASSERT_EQ(divider.Divide(square, &fig, 0, 0), 1);
    CSewFig expected;
    // The same motif line made by calling the maker directly. As the four values differ, passing
    // any two of them on in the wrong order would change the points.
    CMotifLine().MakeMotifLineBlock(square, &expected, &drawn, 100, 40, 30, 20, 100, MotifHUpsideDown,
                                    MotifVAsDrawn);
    ASSERT_EQ(fig.GetSize(), 1);
    ASSERT_EQ(expected.GetSize(), 1);
    EXPECT_EQ(fig.GetAt(0).GetType(), SewFigRun);
    EXPECT_EQ(fig.GetAt(0).GetColor(), 103u);
    EXPECT_EQ(fig.GetAt(0).GetPoints(), expected.GetAt(0).GetPoints());
    const std::vector<CPoint> line = AnchorsOf(fig.GetAt(0).GetPoints1());
    EXPECT_GT(line.size(), 90u); // some thirty motifs of three points round the square
    EXPECT_EQ(line.front(), line.back());
}

TEST(Divider, ChildrenBehindOneVerticalLineAreJoinedStraight) {
    // An E: three teeth to the right of a spine, cut off it at x = 100. The needle goes straight
    // down the spine's edge from the middle tooth's cut to the lower tooth's.
    Outline e{{0, 0}, {500, 0}, {500, 100}, {100, 100}, {100, 200}, {500, 200}, {500, 300}, {100, 300}};
    e.insert(e.end(), {{100, 400}, {500, 400}, {500, 500}, {0, 500}, {0, 0}});
    for (int type : {3, 6}) {
        CSewFig fig;
        CDivider divider = Divider(DivideType(type), 90);
        ASSERT_EQ(divider.Divide(Buffer(e), &fig, 0, 0), 1);
        // The returned counts are not needed; the call is made for its checks that the segments
        // join and stay inside.
        CheckFigure(fig, e);
        int straight = 0;
        for (int i = 0; i < fig.GetSize(); ++i)
            straight += fig.GetAt(i).GetType() == SewFigRun &&
                        AnchorsOf(fig.GetAt(i).GetPoints1()) == std::vector<CPoint>{{100, 200}, {100, 400}};
        // Exactly one run may consist of just these two points. None would mean a detour through
        // other points, more than one that the stretch is sewn twice.
        EXPECT_EQ(straight, 1) << type;
    }
}

TEST(Divider, WildValuesFromDamagedFilesStayDefined) {
    // Outlines and widths no program makes: each division ends, with a figure or a failure. (The
    // geometry's integer forms hold coordinates up to 2^29.)
    const Outline huge = Closed({{-500000000, -500000000}, {500000000, -500000000}, {500000000, 500000000}});
    CPolylineBufF odd;
    // A float of 1e30 lies far beyond the range of an int, and a NaN makes every ordered
    // comparison false, so range checks and loops must cope with both.
    for (const CFPoint& p :
         {CFPoint(0, 0), CFPoint(1e30f, 5), CFPoint(std::nanf(""), 100), CFPoint(-1e30f, 7)})
        odd.AddPoint(p);
    // Seven types by four widths by three outlines, 84 divisions. The helper gives no motif
    // pattern, so each type also has to manage without one.
    for (int type = 0; type <= 6; ++type)
        for (int width : {-50, 0, 40, 1000000}) {
            SCOPED_TRACE("type " + std::to_string(type) + ", width " + std::to_string(width));
            CDivider divider = Divider(DivideType(type), 45, 2, width);
            CSewFig fig;
            // A success may add to the figure; a failure leaves it as it was. The kinds along the
            // outline have no failure to report.
            const auto ends = [&](auto divide) {
                // The figure is shared by the three calls and may already hold segments from an
                // earlier success, so a failure is measured against the size just before its own
                // call.
                const int before = fig.GetSize();
                const int result = divide();
                if (result == 1)
                    return;
                EXPECT_EQ(result, 0);
                EXPECT_EQ(fig.GetSize(), before);
                // Reached only after a failure: the types below DivideFill must return 1 whatever
                // the outline or width.
                EXPECT_GE(type, int(DivideFill));
            };
            ends([&] { return divider.Divide(Buffer(huge), &fig, 0, 0); });
            ends([&] { return divider.Divide(odd, &fig, 1, 2); });
            // An ordinary outline with both indexes far outside it, which count as the first
            // point, so here the width is the only odd value.
            ends([&] { return divider.Divide(Buffer(Star()), &fig, -7, 1 << 30); });
        }
}
