/*
 * Makes small lines with known points and checks what they generate: stitches of the sewing kinds,
 * and polylines with the entry and exit points worked in. A line keeps the stitches
 * GetLineStitches has built until they are invalidated, so host defaults and line positions have
 * to be set before that call. Stitches are measured against the outline both ways, by distance and
 * by coverage, while polylines are compared point by point. A position is a side's index and a
 * fraction along that side, held separately for the line and for the region.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbLine.h"

#include <cmath>
#include <set>

namespace {

class LineStitchesTest : public HostTest {
protected:
    LineStitchesTest() {
        host.m_Default.m_bLineSew = TRUE;
        // Later tests expect this number as the colour of the segments; cutwork uses colours of
        // its own.
        host.m_Default.m_nLineColor = 31;
        // A bump: up to the top of the box halfway along, its ends on the line.
        CPoints bump;
        for (const CPoint& p : {CPoint(0, 512), CPoint(512, 1024), CPoint(1024, 512)})
            bump.Add(p);
        CPatData piece(PolyTypeLine, &bump, CPoint(0, 0));
        host.m_Default.m_Attr.Get<PathAttr::LineMotifPat>().Add(piece);
    }

    CEmbLine Line(std::initializer_list<CPoint> points, BOOL open, LineSewKind kind) {
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        CEmbLine line(design, CRect(0, 0, 100, 100), list, open);
        line.SetLineKind(kind);
        return line;
    }
};

// Feeds are left out unless asked for: they are travel, not sewing, and may cross open space or
// pass along a side that was never sewn, which would falsify the distance and the coverage taken
// from these points.
std::vector<CPoint> StitchPoints(const CSew& sew, bool feeds = false) {
    std::vector<CPoint> points;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() == SewSegFeed && !feeds)
            continue;
        const CPoints list = seg.GetPoints();
        for (int k = 0; k < list.GetSize(); ++k) {
            CPoint p;
            list.GetAt(k, &p);
            points.push_back(p);
        }
    }
    return points;
}

// How much of the outline the points come near: the share of outline samples, one per unit,
// with a point within reach.
double Coverage(const std::vector<CPoint>& points, CEmbPath& path, double reach) {
    CPolylineBufI outline;
    path.GetOutline(outline);
    int samples = 0, near = 0;
    for (int i = 0; i + 1 < outline.m_nCount; ++i) {
        const CPoint a = outline.m_pBuf[size_t(i)], b = outline.m_pBuf[size_t(i + 1)];
        // A side 300 long gets 300 samples. At least one step is taken, so a side shorter than a
        // unit still counts. The division below is in whole numbers and puts a sample within a
        // unit of its true spot.
        const int steps = std::max(1, int(std::hypot(b.x - a.x, b.y - a.y)));
        for (int s = 0; s < steps; ++s) {
            const CPoint q(a.x + (b.x - a.x) * s / steps, a.y + (b.y - a.y) * s / steps);
            ++samples;
            for (const CPoint& p : points) {
                if (std::hypot(p.x - q.x, p.y - q.y) <= reach) {
                    ++near;
                    break;
                }
            }
        }
    }
    // An outline without sides gives 0, so it fails a coverage check rather than passing it.
    return samples ? double(near) / samples : 0.0;
}

TEST_F(LineStitchesTest, EveryKindFollowsTheOutlineWithinItsWidth) {
    struct Case {
        const char* what;
        LineSewKind kind;
        double half;  // half the kind's width; at a right-angled corner the stitch may stand
                      // on the bisector, up to the square root of 2 times further out
        double reach; // every stretch of the outline has a needle point this near
    } cases[] = {
        {"run", LINE_RUN, 0.5, 20.0},      {"triple", LINE_TRIPLE, 0.5, 20.0},
        {"motif", LINE_MOTIF, 25.0, 40.0}, {"E and V", LINE_EV, 25.0, 30.0},
        {"stem", LINE_STEM, 10.0, 20.0},   {"candlewick", LINE_CANDLE, 25.0, 40.0},
        {"cutwork", LINE_CUT, 0.5, 20.0},
    };
    for (BOOL open : {TRUE, FALSE}) {
        for (const Case& c : cases) {
            CEmbLine line = Line({{100, 100}, {400, 100}, {400, 300}, {150, 300}}, open, c.kind);
            const CSew* sew = line.GetLineStitches(0);
            const std::vector<CPoint> points = StitchPoints(*sew);
            const std::string what = std::string(c.what) + (open ? " open" : " closed");
            // Without any points farthest would stay 0 and the distance check would pass for a
            // line that was not sewn.
            ASSERT_GT(points.size(), 20u) << what;
            double farthest = 0;
            for (const CPoint& p : points)
                farthest = std::max(farthest, DistanceToOutline(p, line));
            // One unit of slack is added to the corner allowance: the limit is about 36.4 for the
            // motif (25 times 1.414, plus 1) and about 1.7 for a run.
            EXPECT_LE(farthest, c.half * std::sqrt(2.0) + 1.0) << what;
            // The open line is 300 + 200 + 250 = 750 long, so no more than 7 of its samples may
            // lie out of reach.
            EXPECT_GE(Coverage(points, line, c.reach), 0.99) << what;
            bool lineColor = true;
            for (int i = 0; i < sew->GetSize(); ++i) {
                const UINT color = sew->GetAt(i).GetColor();
                // Cutwork is sewn in colours 96 to 99 instead of the line colour. The flag gathers
                // the answers, so a wrong list is reported once and not for each segment.
                lineColor = lineColor && (c.kind == LINE_CUT ? color >= 96u && color <= 99u : color == 31u);
            }
            EXPECT_TRUE(lineColor) << what;
            EXPECT_TRUE(line.IsLineStitchesValid()) << what;
        }
    }
}

TEST_F(LineStitchesTest, KindsOutsideTheTableSewARunWithItsPasses) {
    host.m_Default.m_Attr.Get<PathAttr::LineRunTime>() = 3;
    CEmbLine run = Line({{0, 0}, {300, 0}, {300, 200}}, TRUE, LINE_RUN);
    // One value above the table and one below it, so that both bounds are tried.
    CEmbLine other = Line({{0, 0}, {300, 0}, {300, 200}}, TRUE, LineSewKind(9));
    CEmbLine negative = Line({{0, 0}, {300, 0}, {300, 200}}, TRUE, LineSewKind(-1));
    const std::string expected = Describe(*run.GetLineStitches(0));
    EXPECT_EQ(Describe(*other.GetLineStitches(0)), expected);
    EXPECT_EQ(Describe(*negative.GetLineStitches(0)), expected);
    // Three passes: the needle goes to the end, back and to the end again.
    host.m_Default.m_Attr.Get<PathAttr::LineRunTime>() = 1;
    // The stitches of run were built under three passes by the Describe call above and are kept,
    // so the lowered default shows in this new line alone. Three passes over n points may share
    // their turning points, so the check asks for more than 2n and not for exactly 3n.
    CEmbLine once = Line({{0, 0}, {300, 0}, {300, 200}}, TRUE, LINE_RUN);
    EXPECT_GT(StitchPoints(*run.GetLineStitches(0)).size(),
              2 * StitchPoints(*once.GetLineStitches(0)).size());
}

TEST_F(LineStitchesTest, LineSewingOffGivesAnEmptyList) {
    CEmbLine line = Line({{0, 0}, {300, 0}}, TRUE, LINE_RUN);
    line.SetLineSew(FALSE, TRUE);
    EXPECT_EQ(line.GetLineStitches(0)->GetSize(), 0);
    // The call hands back an empty list, not null, and does not mark it as valid.
    EXPECT_FALSE(line.IsLineStitchesValid());
}

TEST_F(LineStitchesTest, NothingGeneratedLeavesThePlaceholder) {
    struct Case {
        const char* what;
        LineSewKind kind;
        UINT color;
    } cases[] = {{"motif", LINE_MOTIF, 31}, {"stem", LINE_STEM, 31}};
    for (const Case& c : cases) {
        // Two equal points make a line without length or direction. What remains is one segment
        // from the point to itself, in the line colour.
        CEmbLine dot = Line({{50, 60}, {50, 60}}, TRUE, c.kind);
        EXPECT_EQ(Describe(*dot.GetLineStitches(0)), std::to_string(c.color) + ":(50,60 50,60)") << c.what;
    }
}

TEST_F(LineStitchesTest, KeptStitchesIgnoreAnotherStopPattern) {
    CEmbLine line = Line({{0, 0}, {300, 0}}, TRUE, LINE_RUN);
    const std::string locked = Describe(*line.GetLineStitches(0));
    // The argument matters only while stitches are being built. Here the list built for pattern 0
    // comes back although 1 is asked for; after InvalidateStitches the same call gives another
    // list.
    EXPECT_EQ(Describe(*line.GetLineStitches(1)), locked);
    line.InvalidateStitches();
    EXPECT_NE(Describe(*line.GetLineStitches(1)), locked);
}

// Whether the segment is a feed that passes the point.
bool FeedThrough(const CSewSeg& seg, const CPoint& p) {
    if (seg.GetType() != SewSegFeed)
        return false;
    const CPoints points = seg.GetPoints();
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint q;
        points.GetAt(i, &q);
        if (q == p)
            return true;
    }
    return false;
}

TEST_F(LineStitchesTest, WholeLineRuleFeedsToAndFromTheEnds) {
    // The expander carries each feed on to where the generator's needle points begin.
    for (LineSewKind kind : {LINE_MOTIF, LINE_STEM, LINE_CANDLE}) {
        // Closed: a feed from the entry to the exit, then round from the exit back to it.
        CEmbLine square = Line({{0, 0}, {300, 0}, {300, 300}, {0, 300}}, FALSE, kind);
        // Side 0 runs from (0, 0) to (300, 0), so its middle is (150, 0). Side 2 runs back from
        // (300, 300) to (0, 300), so the exit is (150, 300).
        square.SetLineEntryPos(0, 0.5f);
        square.SetLineExitPos(2, 0.5f);
        const CSew* sew = square.GetLineStitches(1);
        ASSERT_GT(sew->GetSize(), 1) << kind;
        EXPECT_EQ(sew->GetStartPoint(), CPoint(150, 0)) << kind;
        EXPECT_TRUE(FeedThrough(sew->GetAt(0), CPoint(150, 300))) << kind;
        // Only nearness is asked for, since the last point belongs to the stitch pattern, which
        // can stand off the line by part of its width.
        EXPECT_LT(std::hypot(sew->GetEndPoint().x - 150.0, sew->GetEndPoint().y - 300.0), 60.0) << kind;

        // Open with the entry inside: sewn from end to end with feeds at both ends.
        CEmbLine open = Line({{0, 0}, {300, 0}, {300, 300}}, TRUE, kind);
        // The entry is (150, 0) and the exit (300, 150), both inside the line. The opening feed
        // goes back from the entry to the end at (0, 0), and the closing feed comes back to the
        // exit from the far end at (300, 300).
        open.SetLineEntryPos(0, 0.5f);
        open.SetLineExitPos(1, 0.5f);
        sew = open.GetLineStitches(1);
        EXPECT_EQ(sew->GetStartPoint(), CPoint(150, 0)) << kind;
        EXPECT_TRUE(FeedThrough(sew->GetAt(0), CPoint(0, 0))) << kind;
        EXPECT_TRUE(FeedThrough(sew->GetAt(sew->GetSize() - 1), CPoint(300, 150))) << kind;
        EXPECT_EQ(sew->GetEndPoint(), CPoint(300, 150)) << kind;

        // Entry at the start: no opening feed.
        open.SetLineEntryPos(0, 0.0f);
        // Fetched again because moving the entry makes the line build its stitches anew.
        sew = open.GetLineStitches(1);
        EXPECT_NE(sew->GetAt(0).GetType(), SewSegFeed) << kind;
    }
    // With the start-end attribute set the generator runs from the entry to the exit as they are.
    host.m_Default.m_Attr.Get<PathAttr::LineStemStartEnd>() = 1;
    CEmbLine open = Line({{0, 0}, {300, 0}, {300, 300}}, TRUE, LINE_STEM);
    open.SetLineEntryPos(0, 0.5f);
    open.SetLineExitPos(1, 0.5f);
    const CSew* sew = open.GetLineStitches(1);
    EXPECT_NE(sew->GetAt(0).GetType(), SewSegFeed);
    EXPECT_NE(sew->GetAt(sew->GetSize() - 1).GetType(), SewSegFeed);
    // The ends are compared with a tolerance, because without feeds the first and last points are
    // those of the stem stitch itself and need not lie exactly on the entry and exit.
    EXPECT_NEAR(sew->GetStartPoint().x, 150, 20);
    EXPECT_NEAR(sew->GetEndPoint().y, 150, 20);
}

TEST_F(LineStitchesTest, CutworkNeedlesSwapOnATurnedPage) {
    // The colours of the square's level sides and of its upright sides.
    auto colours = [&]() {
        // A new line for each call: a kept list would still show the colours from before the page
        // was turned.
        CEmbLine square = Line({{0, 0}, {300, 0}, {300, 300}, {0, 300}}, FALSE, LINE_CUT);
        const CSew* sew = square.GetLineStitches(0);
        std::set<UINT> level, upright;
        for (int i = 0; i < sew->GetSize(); ++i) {
            const CSewSeg seg = sew->GetAt(i);
            if (seg.GetType() == SewSegFeed)
                continue;
            // The direction is taken from the segment's two ends; equal y means a level side.
            // Feeds are skipped above because their direction says nothing about a side.
            const CPoint a = seg.GetStartPoint(), b = seg.GetEndPoint();
            (a.y == b.y ? level : upright).insert(seg.GetColor());
        }
        return std::make_pair(level, upright);
    };
    // Sets with a single colour also prove that no segment of that direction uses another needle.
    EXPECT_EQ(colours(), std::make_pair(std::set<UINT>{97}, std::set<UINT>{99}));
    host.m_bTurned90 = TRUE;
    EXPECT_EQ(colours(), std::make_pair(std::set<UINT>{99}, std::set<UINT>{97}));
}

TEST_F(LineStitchesTest, EntryExitPolylineInsertsPointsBetweenCorners) {
    // The expected indexes count inserted points. In the first case the entry (50, 0) becomes
    // index 1 and pushes the later corners up by one, so the exit (75, 100) lands on 4. With both
    // on side 1, the points follow the outline and not the roles: an exit at 0.25 is index 2 and
    // an entry at 0.75 is index 3. Fraction 1.0 on the last side gives index 4, the closing copy
    // of the start.
    struct Case {
        const char* what;
        int entrySeg;
        float entryFrac;
        int exitSeg;
        float exitFrac;
        std::vector<CPoint> points;
        int entry, exit, entryInserted, exitInserted;
    } cases[] = {
        // clang-format off
        {"both inside segments", 0, 0.5f, 2, 0.25f,
         {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {75, 100}, {0, 100}, {0, 0}}, 1, 4, 1, 1},
        {"on corners: nothing inserted", 1, 0.0f, 3, 1.0f,
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 1, 4, 0, 0},
        {"exit before the entry on one segment", 1, 0.75f, 1, 0.25f,
         {{0, 0}, {100, 0}, {100, 25}, {100, 75}, {100, 100}, {0, 100}, {0, 0}}, 3, 2, 1, 1},
        {"entry before the exit on one segment", 1, 0.25f, 1, 0.75f,
         {{0, 0}, {100, 0}, {100, 25}, {100, 75}, {100, 100}, {0, 100}, {0, 0}}, 2, 3, 1, 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        CEmbLine square = Line({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, FALSE, LINE_RUN);
        square.SetLineEntryPos(c.entrySeg, c.entryFrac);
        square.SetLineExitPos(c.exitSeg, c.exitFrac);
        CPolylineBufI p;
        // No valid result is -1, so an output that was never written would show.
        int entry = -1, exit = -1, entryInserted = -1, exitInserted = -1;
        // The last argument picks the positions: 1 for those of the line, 0 for those of the
        // region, as the next test uses it.
        EXPECT_EQ(square.MakeEntryExitPolyline(p, entry, exit, entryInserted, exitInserted, 1), 1) << c.what;
        EXPECT_EQ(std::vector<CPoint>(p.m_pBuf.get(), p.m_pBuf.get() + p.m_nCount), c.points) << c.what;
        EXPECT_EQ(entry, c.entry) << c.what;
        EXPECT_EQ(exit, c.exit) << c.what;
        EXPECT_EQ(entryInserted, c.entryInserted) << c.what;
        EXPECT_EQ(exitInserted, c.exitInserted) << c.what;
    }
}

TEST_F(LineStitchesTest, RegionEntryExitPolyline) {
    CEmbLine square = Line({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, FALSE, LINE_RUN);
    square.SetRegionEntryPos(1, 0.5f);
    square.SetRegionExitPos(3, 1.0f); // the very end is the start
    CPolylineBufI p;
    int entry = -1, exit = -1, entryInserted = -1, exitInserted = -1;
    EXPECT_EQ(square.MakeEntryExitPolyline(p, entry, exit, entryInserted, exitInserted, 0), 1);
    // Four corners, the closing copy of the first and the inserted entry (100, 50). The exit adds
    // no point, and its index is 0 here, where the line variant gives the closing copy.
    EXPECT_EQ(p.m_nCount, 6);
    EXPECT_EQ(entry, 2);
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(exitInserted, 0);

    CPolylineBufF f;
    // The float variant takes no selector and works with the region positions.
    square.MakeEntryExitPolylineF(f, entry, exit, entryInserted, exitInserted);
    ASSERT_EQ(f.m_nCount, 6);
    EXPECT_EQ(f.m_pBuf[2], CFPoint(100, 50));
    EXPECT_EQ(entry, 2);
    EXPECT_EQ(entryInserted, 1);
    EXPECT_EQ(exitInserted, 0);
}

TEST_F(LineStitchesTest, SelfCrossingRegionPolylineSnapsOnePositionPerCall) {
    // A bow tie crosses itself whatever the positions.
    CEmbLine bow = Line({{0, 0}, {100, 100}, {100, 0}, {0, 100}}, FALSE, LINE_RUN);
    bow.SetRegionEntryPos(0, 0.3f);
    bow.SetRegionExitPos(2, 0.6f);
    // A call that finds a crossing returns 0 and changes the line itself. The first moves the
    // entry from 0.3 to 0.0, the second the exit from 0.6 to 1.0, and from then on both stay. The
    // steps therefore need the same line and this order.
    struct Step {
        float entry, exit;
    } steps[] = {{0.0f, 0.6f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}};
    for (const Step& step : steps) {
        CPolylineBufI p;
        int entry = 0, exit = 0, a = 0, b = 0;
        EXPECT_EQ(bow.MakeEntryExitPolyline(p, entry, exit, a, b, 0), 0);
        int k = 0;
        float t = 0;
        bow.GetRegionEntryPos(k, t);
        EXPECT_EQ(t, step.entry);
        bow.GetRegionExitPos(k, t);
        EXPECT_EQ(t, step.exit);
    }
}

TEST_F(LineStitchesTest, RegionOutlineTouchingItselfCountsAsCrossing) {
    // Two lobes that meet at one shared point, (50, 50), without crossing there.
    CEmbLine lobes = Line({{0, 0}, {100, 0}, {50, 50}, {80, 100}, {20, 100}, {50, 50}}, FALSE, LINE_RUN);
    lobes.SetRegionEntryPos(0, 0.3f);
    lobes.SetRegionExitPos(3, 0.6f);
    CPolylineBufI p;
    int entry = 0, exit = 0, a = 0, b = 0;
    // A single call, so just the entry has snapped to a corner and the exit still has its 0.6. The
    // shared point is listed twice, as corners 2 and 5, and that is enough for the result 0.
    EXPECT_EQ(lobes.MakeEntryExitPolyline(p, entry, exit, a, b, 0), 0);
    int k = 0;
    float t = 0;
    lobes.GetRegionEntryPos(k, t);
    EXPECT_EQ(t, 0.0f);
    lobes.GetRegionExitPos(k, t);
    EXPECT_EQ(t, 0.6f);
}

TEST_F(LineStitchesTest, RepeatedPointsGoAndIndexesFollow) {
    // In the first case points 0 and 1 merge into 0, points 2 to 4 into 1, and point 5 becomes 2,
    // so the indexes 3 and 5 turn into 1 and 2. The last case shows that only neighbours are
    // merged: equal first and last points both stay, as a closed outline needs.
    struct Case {
        std::vector<CPoint> points;
        int first, second;
        std::vector<CPoint> kept;
        int firstAfter, secondAfter;
    } cases[] = {
        {{{0, 0}, {0, 0}, {5, 0}, {5, 0}, {5, 0}, {9, 9}}, 3, 5, {{0, 0}, {5, 0}, {9, 9}}, 1, 2},
        {{{1, 1}, {1, 1}}, 0, 1, {{1, 1}}, 0, 0},
        {{{1, 1}, {2, 2}, {1, 1}}, 2, 0, {{1, 1}, {2, 2}, {1, 1}}, 2, 0},
    };
    for (const Case& c : cases) {
        CPolylineBufI p;
        for (const CPoint& q : c.points)
            p.AddPoint(q);
        int first = c.first, second = c.second;
        RemoveRepeatedPoints(p, &first, &second);
        EXPECT_EQ(std::vector<CPoint>(p.m_pBuf.get(), p.m_pBuf.get() + p.m_nCount), c.kept);
        EXPECT_EQ(first, c.firstAfter);
        EXPECT_EQ(second, c.secondAfter);
        // Null is accepted for both indexes, and a second pass finds nothing more to remove.
        RemoveRepeatedPoints(p, nullptr, nullptr);
        EXPECT_EQ(p.m_nCount, int(c.kept.size()));
    }
}

} // namespace
