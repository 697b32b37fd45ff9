/*
 * Checks how the small stitches that fasten a thread are chosen and placed. A decider picks none,
 * short or full from the stitches near an end, the point functions turn that type into points, and
 * CalcFastenStitch joins both into segments, or makes connecting runs instead. The randomised
 * tests compare three ways to the same result: float points measured afresh, the same with kept
 * CFastenSteps, and rounded needles. The kept steps carry over from call to call, so those tests
 * share one object across many paths.
 */
#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/expander/FastenStitch.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"

#include <cstring>
#include <random>
#include <vector>

// Single stitches are compared, not their sum. At the start one above 25 gives full, at the end
// one above 50, and for both one above 4 gives short. Only the first four stitches count for full
// and the first two for short: with stitches of 1, 1 and 5 the third is above 4 and the answer is
// still none. The float decider for the end expects its list already reversed: in the last row the
// stitch of 86 closes the list and is not seen.
TEST(FastenStitch, TypeThresholdsAreStrict) {
    const struct {
        const char* name;
        FPts path;
        FASTEN_TYPE first; // the path read from its start
        FASTEN_TYPE last;  // the same list read as a reversed end
    } cases[] = {
        {"one point", {{0, 0}}, FastenNone, FastenNone},
        {"all equal", {{0, 0}, {0, 0}, {0, 0}}, FastenNone, FastenNone},
        {"20 then 30", {{0, 0}, {20, 0}, {50, 0}}, FastenFull, FastenShort},
        {"first exactly 25", {{0, 0}, {25, 0}}, FastenShort, FastenShort},
        {"first 25.5", {{0, 0}, {25.5f, 0}}, FastenFull, FastenShort},
        {"exactly 50", {{0, 0}, {50, 0}}, FastenFull, FastenShort},
        {"50.5", {{0, 0}, {50.5f, 0}}, FastenFull, FastenFull},
        {"stitches of exactly 4", {{0, 0}, {4, 0}, {8, 0}}, FastenNone, FastenNone},
        {"second stitch over 4", {{0, 0}, {4, 0}, {8.5f, 0}}, FastenShort, FastenShort},
        {"third over 4 alone", {{0, 0}, {1, 0}, {2, 0}, {7, 0}}, FastenNone, FastenNone},
        {"a long fourth stitch counts", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {60, 0}}, FastenFull, FastenFull},
        {"a long fifth does not", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {90, 0}}, FastenNone, FastenNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecideFirstFastenStitcType(FList(c.path)), c.first) << c.name;
        EXPECT_EQ(DecideLastFastenStitcType(FList(c.path)), c.last) << c.name;
    }
}

// Short gives the start twice and a point 3 along, or the stitch's end if that is nearer. Full
// depends on the first stitch: at 9 it goes out in steps of 3 and back to 5, at 6 it uses the
// midpoint, and at 4 it goes on past p1 by up to 3 and returns. On the diagonal (30, 40), which is
// 50 long, 3 along is (1.8, 2.4) and 5 along is (3, 4). A path without two different points has no
// direction and gives nothing.
TEST(FastenStitch, StartPoints) {
    const struct {
        const char* name;
        FPts path;
        FASTEN_TYPE type;
        FPts expected;
    } cases[] = {
        {"short, repeated start skipped", {{0, 0}, {0, 0}, {10, 0}}, FastenShort, {{0, 0}, {0, 0}, {3, 0}}},
        {"short on a first stitch below 3", {{0, 0}, {2, 0}, {9, 0}}, FastenShort, {{0, 0}, {0, 0}, {2, 0}}},
        {"full, first stitch 9", {{0, 0}, {9, 0}}, FastenFull, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {5, 0}}},
        {"full, first stitch 6", {{0, 0}, {0, 6}}, FastenFull, {{0, 0}, {0, 3}, {0, 6}, {0, 3}}},
        {"full, first stitch 4: r 3 beyond p1",
         {{0, 0}, {4, 0}, {4, 10}},
         FastenFull,
         {{0, 0}, {4, 0}, {4, 3}, {4, 0}}},
        {"full, p2 nearer than 3", {{0, 0}, {4, 0}, {4, 2}}, FastenFull, {{0, 0}, {4, 0}, {4, 2}, {4, 0}}},
        {"full, no p2", {{0, 0}, {4, 0}, {4, 0}}, FastenFull, {{0, 0}, {4, 0}, {4, 0}, {4, 0}}},
        {"diagonal steps",
         {{0, 0}, {30, 40}},
         FastenFull,
         {{0, 0}, {1.8f, 2.4f}, {3.6f, 4.8f}, {5.4f, 7.2f}, {3, 4}}},
        {"none", {{0, 0}, {30, 0}}, FastenNone, {}},
        {"an unknown type is none", {{0, 0}, {30, 0}}, FASTEN_TYPE(7), {}},
        {"one point", {{5, 5}}, FastenFull, {}},
        {"all points equal", {{5, 5}, {5, 5}}, FastenShort, {}},
    };
    for (const auto& c : cases) {
        // The list goes in with a stray point, so the rows that expect nothing also prove that the
        // call empties it.
        CFPoints out = FList({{99, 99}});
        GetFirstFastenPoints(FList(c.path), c.type, out);
        ExpectFPoints(out, c.expected, c.name);
    }
}

// Here the path is in sewing order and the points finish on its last one. Short comes from 3
// before the end. Full goes back 3 and 6, then 3 again and the end, if the last stitch is at least
// 6 long. At 5.9 it turns around the start of that stitch instead: (10, 0), 3 into the stitch
// before, (10, 0), then the end.
TEST(FastenStitch, EndPoints) {
    const struct {
        const char* name;
        FPts path;
        FASTEN_TYPE type;
        FPts expected;
    } cases[] = {
        {"short", {{0, 0}, {10, 0}}, FastenShort, {{7, 0}, {10, 0}}},
        {"short, last stitch below 3", {{0, 0}, {8, 0}, {10, 0}}, FastenShort, {{8, 0}, {10, 0}}},
        {"full, last stitch exactly 6", {{0, 0}, {6, 0}}, FastenFull, {{3, 0}, {0, 0}, {3, 0}, {6, 0}}},
        {"full, last stitch 5.9",
         {{0, 0}, {10, 0}, {10, 5.9f}},
         FastenFull,
         {{10, 0}, {7, 0}, {10, 0}, {10, 5.9f}}},
        {"full, repeated end skipped",
         {{0, 0}, {20, 0}, {20, 0}},
         FastenFull,
         {{17, 0}, {14, 0}, {17, 0}, {20, 0}}},
        {"none", {{0, 0}, {20, 0}}, FastenNone, {}},
    };
    for (const auto& c : cases) {
        CFPoints out = FList({{99, 99}});
        GetLastFastenPoints(FList(c.path), c.type, out);
        ExpectFPoints(out, c.expected, c.name);
    }
}

// Kept steps give the points measured afresh, to the last bit: paths along a few directions met
// again and again, as crosses have them, with more directions than are kept, short and long
// first stitches, fractional and far-off points, repeated points, negative zero.
TEST(FastenStitch, KeptStepsGiveThePointsMeasuredAfresh) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, 11), far(-30000, 30000), near(-12, 12);
    const CFPoint ways[] = {{25, 25}, {-25, 25}, {25, -25}, {-25, -25}, {7, 0}, {0, -3}, {2.5f, 1}, {-0.0f, 9}};
    // Made once for all trials. An object for each trial would start empty, and steps kept from
    // earlier paths would hardly be met.
    CFastenSteps steps;
    // Mismatches are counted and checked once at the end, since a check in each of the 80000
    // comparisons could flood the output.
    int differ = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        CFPoint path[5];
        CFPoint at(float(far(random)), float(far(random)));
        for (CFPoint& p : path) {
            const int r = pick(random);
            const CFPoint way = r < 8 ? ways[r] : CFPoint(float(near(random)), float(near(random)) / 4);
            p = at;
            // The draw of 11 leaves the position as it is, so the next point repeats this one.
            if (r != 11)
                at = CFPoint(at.x + way.x, at.y + way.y);
        }
        // All five points are filled but only the first 2 to 5 are passed, so each path length
        // gets a quarter of the trials.
        const int count = 2 + trial % 4;
        for (const FASTEN_TYPE type : {FastenShort, FastenFull}) {
            FastenPoints fresh, kept;
            GetFirstFastenPoints(path, count, type, fresh);
            GetFirstFastenPoints(path, count, type, kept, &steps);
            // The counts are compared first, so memcmp looks only at points that both results
            // have. Comparing bytes also tells -0.0 from 0.0, which == would call equal.
            differ += fresh.count != kept.count || std::memcmp(fresh.p, kept.p, sizeof(CFPoint) * size_t(kept.count)) != 0;
            GetLastFastenPoints(path, count, type, fresh);
            GetLastFastenPoints(path, count, type, kept, &steps);
            differ += fresh.count != kept.count || std::memcmp(fresh.p, kept.p, sizeof(CFPoint) * size_t(kept.count)) != 0;
        }
    }
    EXPECT_EQ(differ, 0);
}

// The needle forms are the float points rounded as a needle point is, with and without kept
// steps: whole-unit paths along the crosses' ways, along ways whose steps are whole (5 along
// (3, 4)) or end within a hundredth of a half (5 along (10, 1) is 4.975, 0.4975; 3 along (-9, 6)
// is -2.496, 1.664), far-off points at the edge of the 16-bit range, fractional points.
TEST(FastenStitch, NeedleFormsAreTheFloatPointsRounded) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, 13), far(-32768, 32767), near(-12, 12);
    const CFPoint ways[] = {{25, 25}, {-25, 25}, {25, -25}, {-25, -25}, {10, 1}, {3, 4}, {-9, 6}, {-7, 0}, {0.5f, 3}, {-0.0f, 9}};
    CFastenSteps steps;
    int differ = 0;
    // The reference result: each float point rounded on its own. The needle forms must match it in
    // number, order and value.
    const auto rounded = [](const FastenPoints& f) {
        std::vector<CPoint> out;
        for (int i = 0; i < f.count; ++i)
            out.emplace_back(RoundNeedleCoordinate(f.p[i].x), RoundNeedleCoordinate(f.p[i].y));
        return out;
    };
    const auto needles = [](const FastenNeedles& f) { return std::vector<CPoint>(f.p, f.p + f.count); };
    for (int trial = 0; trial < 20000; ++trial) {
        CFPoint path[5];
        CFPoint at(float(far(random)), float(far(random)));
        // Every fifth path starts off the whole units, so a shortcut that holds only for whole
        // coordinates would be caught.
        if (trial % 5 == 0)
            at = CFPoint(at.x + 0.5f, at.y - 0.25f);
        for (CFPoint& p : path) {
            const int r = pick(random);
            const CFPoint way = r < 10 ? ways[r] : CFPoint(float(near(random)), float(near(random)) / 4);
            p = at;
            // The draw of 13 makes a repeated point, as 11 does in the test above.
            if (r != 13)
                at = CFPoint(at.x + way.x, at.y + way.y);
        }
        const int count = 2 + trial % 4;
        for (const FASTEN_TYPE type : {FastenShort, FastenFull}) {
            FastenPoints points;
            FastenNeedles fresh, kept;
            GetFirstFastenPoints(path, count, type, points);
            GetFirstFastenNeedles(path, count, type, fresh);
            GetFirstFastenNeedles(path, count, type, kept, &steps);
            // Both needle results are held against the same reference, so a failure in either one
            // counts, but only once for this end and type.
            differ += needles(fresh) != rounded(points) || needles(kept) != rounded(points);
            GetLastFastenPoints(path, count, type, points);
            GetLastFastenNeedles(path, count, type, fresh);
            GetLastFastenNeedles(path, count, type, kept, &steps);
            differ += needles(fresh) != rounded(points) || needles(kept) != rounded(points);
        }
    }
    EXPECT_EQ(differ, 0);
}

// The integer forms take the path in sewing order for both ends and round the results: 3 along the
// diagonal is 2.12 in x and y, so the start gets (2, 2) and the end 10 - 2.12, which is (8, 8).
// The same list is passed to each call, which must replace what is in it.
TEST(FastenStitch, IntegerFormsRoundAndLookAtTenPoints) {
    CPoints out;
    GetFirstFastenPoints(Pts({{0, 0}, {10, 10}}), FastenShort, out);
    EXPECT_EQ(AsVector(out), (std::vector<CPoint>{{0, 0}, {0, 0}, {2, 2}}));
    GetLastFastenPoints(Pts({{0, 0}, {10, 10}}), FastenShort, out);
    EXPECT_EQ(AsVector(out), (std::vector<CPoint>{{8, 8}, {10, 10}}));

    // Ten equal points, then a different one: the integer forms do not see it.
    CPoints start;
    for (int i = 0; i < 10; ++i)
        start.Add(5, 5);
    start.Add(50, 5);
    GetFirstFastenPoints(start, FastenFull, out);
    EXPECT_EQ(out.GetSize(), 0);
    // The mirror image for the end: the differing point is the eleventh from the last.
    CPoints end;
    end.Add(50, 5);
    for (int i = 0; i < 10; ++i)
        end.Add(5, 5);
    GetLastFastenPoints(end, FastenFull, out);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_EQ(DecideLastFastenStitcType(end), FastenNone);

    // A 200-point path decided from its first and last five points only.
    CPoints path;
    path.Add(-100, 0);
    for (int i = 0; i < 198; ++i)
        path.Add(i, 0);
    path.Add(400, 0);
    EXPECT_EQ(DecideFirstFastenStitcType(path), FastenFull);
    EXPECT_EQ(DecideLastFastenStitcType(path), FastenFull);
    // Both outer points now fall on their neighbours. The stitches near the ends are 0 or 1 long,
    // so the answer is none, although the path as a whole is 197 long.
    path.SetAt(0, 0, 0);
    path.SetAt(199, 197, 0);
    EXPECT_EQ(DecideFirstFastenStitcType(path), FastenNone);
    EXPECT_EQ(DecideLastFastenStitcType(path), FastenNone);
    // The end is decided reversed: a last stitch of 30 and one of 30 before it is short.
    EXPECT_EQ(DecideLastFastenStitcType(Pts({{0, 0}, {30, 0}, {60, 0}})), FastenShort);
}

// The first stitch of 30 is above 25, so the start is full and its segment ends with a return to
// (0, 0). The last stitch of 30 is not above 50, so the end is short: from (60, 0) back 3 and out
// again. Both connections are asked for, to points 500 away, yet no run is made, because each end
// has its fasten; hence connected is 0.
TEST(CalcFastenStitch, FastenSegmentsAtBothEnds) {
    const CSew part = List({{S, 7, {{0, 0}, {30, 0}, {60, 0}}, 0}});
    CSew start, end;
    // Set to 5 so that the 0 below must have been written by the call.
    int connected = 5;
    CalcFastenStitch(part, StopBothEnds, CPoint(-500, 0), CPoint(500, 0), 1, 1, start, end, &connected);
    EXPECT_EQ(Dump(start),
              (std::vector<SegDef>{{S, 7, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {5, 0}, {0, 0}}, 0}}));
    EXPECT_EQ(Dump(end), (std::vector<SegDef>{{S, 7, {{60, 0}, {57, 0}, {60, 0}}, 0}}));
    EXPECT_EQ(connected, 0);

    // Only the start, then only the end; both lists are appended to.
    CalcFastenStitch(part, StopStartOnly, CPoint(), CPoint(), 0, 0, start, end, nullptr);
    CalcFastenStitch(part, StopEndOnly, CPoint(), CPoint(), 0, 0, start, end, nullptr);
    // One segment from the first call and one from the call for that end. The other call adds
    // nothing to this list, and both accept null for the connected result.
    EXPECT_EQ(start.GetSize(), 2);
    EXPECT_EQ(end.GetSize(), 2);
}

// A run leads from prev to the first point of the part, or from its last point to next, in the
// colour of the segment at that end. It is cut into equal steps of at most 20 in these rows: 45
// gives three of 15, 40 gives two of 20, and 7 stays one. In the last row a run is made at the
// end, but connected is 0 because the start has a fasten in place of its run.
TEST(CalcFastenStitch, ConnectingRunsWhereNoFastenIsMade) {
    const CSew part =
        List({{S, 7, {{0, 0}, {30, 0}, {60, 0}}}, {F, 7, {{60, 0}, {90, 0}}}, {S, 8, {{90, 0}, {95, 0}}}});
    const struct {
        const char* name;
        STOP_PATTERN stop;
        CPoint prev, next;
        int connectPrev, connectNext;
        std::vector<SegDef> start, end;
        int connected;
    } cases[] = {
        {"45 away: three steps of 15",
         StopNone,
         {-45, 0},
         {135, 0},
         1,
         1,
         {{S, 7, {{-45, 0}, {-30, 0}, {-15, 0}, {0, 0}}}},
         {{S, 8, {{95, 0}, {115, 0}, {135, 0}}}},
         1},
        {"already there", StopNone, {0, 0}, {95, 0}, 1, 1, {}, {}, 0},
        {"not asked", StopNone, {-45, 0}, {135, 0}, 0, 0, {}, {}, 0},
        {"an unknown stop pattern makes none",
         STOP_PATTERN(9),
         {0, 7},
         {95, 7},
         1,
         1,
         {{S, 7, {{0, 7}, {0, 0}}}},
         {{S, 8, {{95, 0}, {95, 7}}}},
         1},
        {"fasten at the start, run at the end",
         StopStartOnly,
         {-45, 0},
         {95, 10},
         1,
         1,
         {{S, 7, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {5, 0}, {0, 0}}}},
         {{S, 8, {{95, 0}, {95, 10}}}},
         0},
    };
    for (const auto& c : cases) {
        // New lists for each case, because the function appends to what it is given.
        CSew start, end;
        int connected = 5;
        CalcFastenStitch(part, c.stop, c.prev, c.next, c.connectPrev, c.connectNext, start, end, &connected);
        EXPECT_EQ(Dump(start), c.start) << c.name;
        EXPECT_EQ(Dump(end), c.end) << c.name;
        EXPECT_EQ(connected, c.connected) << c.name;
    }
}

// An empty part, a feed, a satin segment and a stitch segment of one point give neither a fasten
// nor a run. The lists are never cleared between the calls, so the one size check at the end
// covers all of them.
TEST(CalcFastenStitch, OnlyStitchSegmentsAtTheEndsCount) {
    CSew start, end;
    int connected = 5;
    CalcFastenStitch(CSew(), StopBothEnds, CPoint(), CPoint(), 1, 1, start, end, &connected);
    EXPECT_EQ(connected, 0);
    for (const CSew& part : {List({{F, 1, {{0, 0}, {50, 0}}}}), List({{SewSegSatin12, 1, {{0, 0}, {0, 50}}}}),
                             List({{S, 1, {{0, 0}}}})}) {
        CalcFastenStitch(part, StopBothEnds, CPoint(-50, 0), CPoint(99, 0), 1, 1, start, end, &connected);
        CalcFastenStitch(part, StopNone, CPoint(-50, 0), CPoint(99, 0), 1, 1, start, end, &connected);
    }
    EXPECT_EQ(start.GetSize(), 0);
    EXPECT_EQ(end.GetSize(), 0);
    EXPECT_EQ(connected, 0);
}

TEST(FastenStitch, FixedNeedlesLieAtTheSameOffsetsAnywhere) {
    // Needles that the steps call fixed are the same offsets from the path's end wherever the
    // same shape lies at a whole point; a midpoint, a reach toward the third point or a start off
    // the whole units is not fixed. Both ends, both types, shapes of every case.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> pick(0, 9), where(-32000, 32000), near(-12, 12);
    const CFPoint ways[] = {{25, 25}, {-25, 25}, {7, 0}, {3, 4}, {-9, 6}, {2, 1}, {0, 0}};
    int fixed = 0, notFixed = 0, differ = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        CFPoint shape[5];
        CFPoint at(0, 0);
        for (CFPoint& p : shape) {
            p = at;
            const int r = pick(random);
            const CFPoint way = r < 7 ? ways[r] : CFPoint(float(near(random)), float(near(random)));
            at = CFPoint(at.x + way.x, at.y + way.y);
        }
        const int count = 2 + trial % 4;
        // A shape reaches at most 4 steps of 25, or 100 units, from its origin, so with origins up
        // to 32000 the paths stay within the 16-bit range.
        const CFPoint a(float(where(random)), float(where(random))), b(float(where(random)), float(where(random)));
        CFPoint pathA[5], pathB[5];
        for (int i = 0; i < 5; ++i) {
            pathA[i] = CFPoint(a.x + shape[i].x, a.y + shape[i].y);
            pathB[i] = CFPoint(b.x + shape[i].x, b.y + shape[i].y);
        }
        for (const FASTEN_TYPE type : {FastenShort, FastenFull}) {
            for (const bool first : {true, false}) {
                // A new object for each combination, so that Fixed() cannot answer from another
                // path. It is read before the call for pathB and thus speaks of pathA alone.
                CFastenSteps steps;
                FastenNeedles atA, atB;
                steps.StartFixed();
                (first ? GetFirstFastenNeedles : GetLastFastenNeedles)(pathA, count, type, atA, &steps);
                if (!steps.Fixed()) {
                    ++notFixed;
                    continue;
                }
                ++fixed;
                (first ? GetFirstFastenNeedles : GetLastFastenNeedles)(pathB, count, type, atB, &steps);
                // Offsets are measured from the end being fastened. For the last end that is point
                // count - 1, since the points after it are not passed.
                const CFPoint endA = first ? pathA[0] : pathA[count - 1], endB = first ? pathB[0] : pathB[count - 1];
                bool same = atA.count == atB.count;
                for (int i = 0; same && i < atA.count; ++i)
                    same = atA.p[i].x - LONG(endA.x) == atB.p[i].x - LONG(endB.x) &&
                           atA.p[i].y - LONG(endA.y) == atB.p[i].y - LONG(endB.y);
                differ += same ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(differ, 0);
    // Without these lower bounds the test would pass emptily if Fixed() gave the same answer
    // throughout: each of the 16000 combinations adds to just one of the two counts.
    EXPECT_GT(fixed, 1000);
    EXPECT_GT(notFixed, 100);
    // A first stitch of 4 to 9 units fastens on its midpoint, and a start off the whole units
    // rounds its own way: neither is fixed.
    const CFPoint midpoint[] = {{0, 0}, {7, 0}, {20, 0}}, offWhole[] = {{0.5f, 0}, {30.5f, 0}, {60.5f, 0}};
    // The first path has its midpoint at 3.5, between two units. The second has a first stitch of
    // 30, far from the midpoint case, so only its start at 0.5 can make it not fixed.
    for (const CFPoint* path : {midpoint, offWhole}) {
        CFastenSteps steps;
        FastenNeedles out;
        steps.StartFixed();
        GetFirstFastenNeedles(path, 3, FastenFull, out, &steps);
        EXPECT_FALSE(steps.Fixed());
    }
}
