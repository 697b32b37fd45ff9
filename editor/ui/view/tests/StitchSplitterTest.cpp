// The stitch splitter on small stitch lists: where crossings are cut, the tie stitches at cuts,
// the joins of nearby pieces, the inside test's corners on a point's horizontal, the report of an
// empty side, the clip's early out, and a concave polygon crossed several times by one stitch.
#include "editor/ui/view/tools/StitchSplitter.h"

#include "editor/ui/view/tests/RecordingViewFrame.h"

#include "geometry/PolylineBuf.h"
#include "stitch/model/Sew.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Pts = std::vector<CPoint>;
using Segs = std::vector<Pts>;

constexpr UINT kColor = 7;

CPolylineBufI Polygon(std::initializer_list<CPoint> corners) {
    CPolylineBufI polygon;
    for (const CPoint& p : corners)
        polygon.AddPoint(p);
    return polygon;
}

// The rectangle x 100 to 300, y -100 to 100.
CPolylineBufI Box() {
    return Polygon({CPoint(100, -100), CPoint(300, -100), CPoint(300, 100), CPoint(100, 100)});
}

// One part of the segments, all of one colour.
struct Stitches {
    CSew sew;
    CColorList parts;
    CWordArray ids;

    explicit Stitches(const Segs& segments, WORD partId = 3) {
        parts.push_back({0, kColor});
        ids.Add(partId);
        for (const Pts& points : segments)
            AddSegment(points);
    }
    void AddSegment(const Pts& points, SewSegType type = SewSegStitch) {
        CPoints list;
        for (const CPoint& p : points)
            list.Add(p);
        sew.InsertAt(sew.GetSize(), CSewSeg(type, kColor, list, 1));
    }
};

Segs SegmentsOf(const CSew& sew) {
    Segs out;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CPoints points = sew.GetAt(i).GetPoints();
        Pts list;
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            list.push_back(p);
        }
        out.push_back(list);
    }
    return out;
}

std::string Describe(const Segs& segments) {
    std::string text;
    for (const Pts& seg : segments) {
        text += "[";
        for (const CPoint& p : seg)
            text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        text += "]";
    }
    return text;
}

struct SplitOutcome {
    BOOL both = FALSE;
    Segs outside, inside;
    CDWordArray outsideFirst, insideFirst, outsideIds, insideIds;
};

SplitOutcome RunSplit(const CPolylineBufI& polygon, const Stitches& input, IViewFrame* frame = nullptr) {
    SplitOutcome result;
    CStitchSplitter splitter(polygon, 25, nullptr, TRUE, frame);
    CSew outside, inside;
    result.both = splitter.SplitSew(input.sew, input.parts, input.ids, outside, inside, result.outsideFirst,
                                    result.insideFirst, result.outsideIds, result.insideIds);
    result.outside = SegmentsOf(outside);
    result.inside = SegmentsOf(inside);
    return result;
}

TEST(StitchSplitter, CutsWhereStitchesCrossAndTiesThePiecesAtTheCuts) {
    struct Case {
        const char* name;
        Segs input;
        Segs outside, inside;
    };
    const Case cases[] = {
        {"one crossing: the cut 25 units past the boundary, the inside piece tied at its start",
         {{{0, 0}, {200, 0}, {250, 0}}},
         {{{0, 0}, {125, 0}, {122, 0}, {125, 0}}},
         {{{125, 0}, {128, 0}, {125, 0}, {200, 0}, {250, 0}}}},
        {"a crossing within 25 units of a stitch end: cut at that end",
         {{{0, 0}, {110, 0}, {200, 0}}},
         {{{0, 0}, {110, 0}, {107, 0}, {110, 0}}},
         {{{110, 0}, {113, 0}, {110, 0}, {200, 0}}}},
        {"a piece whose first two stitches are short holds without a tie",
         {{{0, 0}, {102, 0}, {104, 0}, {106, 0}, {200, 0}}},
         {{{0, 0}, {102, 0}, {99, 0}, {102, 0}}},
         {{{102, 0}, {104, 0}, {106, 0}, {200, 0}}}},
        {"out and back in nearby: one inside run joined along the cut",
         {{{150, -60}, {0, -60}, {110, -200}, {110, 0}, {200, 0}}},
         {{{75, -60}, {72, -60}, {75, -60}, {0, -60}, {110, -200}, {110, -75}, {110, -78}, {110, -75}}},
         {{{150, -60}, {75, -60}, {110, -75}, {110, 0}, {200, 0}}}},
        {"out and back in exactly 50 units from where it left: joined",
         {{{150, 0}, {150, -200}, {150, 10}}},
         {{{150, -125}, {150, -128}, {150, -125}, {150, -200}, {150, -75}, {150, -78}, {150, -75}}},
         {{{150, 0}, {150, -125}, {150, -75}, {150, 10}}}},
        {"out and back in just over 50 units from where it left: split",
         {{{150, 0}, {150, -200}, {151, -200}, {151, 10}}},
         {{{150, -125},
           {150, -128},
           {150, -125},
           {150, -200},
           {151, -200},
           {151, -75},
           {151, -78},
           {151, -75}}},
         {{{150, 0}, {150, -125}, {150, -122}, {150, -125}},
          {{151, -75}, {151, -72}, {151, -75}, {151, 10}}}},
        {"out and back in farther away: two inside runs, the feed between them dropped",
         {{{150, -60}, {0, -60}, {200, -200}, {200, 0}, {250, 0}}},
         {{{75, -60}, {72, -60}, {75, -60}, {0, -60}, {200, -200}, {200, -75}, {200, -78}, {200, -75}}},
         {{{150, -60}, {75, -60}, {78, -60}, {75, -60}},
          {{200, -75}, {200, -72}, {200, -75}, {200, 0}, {250, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SplitOutcome result = RunSplit(Box(), Stitches(c.input));
        EXPECT_TRUE(result.both);
        EXPECT_EQ(result.outside, c.outside) << Describe(result.outside);
        EXPECT_EQ(result.inside, c.inside) << Describe(result.inside);
    }
}

TEST(StitchSplitter, FeedsNeverBecomeSegmentsAndEveryRunIsTiedAtItsCuts) {
    // Two crossing runs joined by the object's own feed, which crosses the boundary too.
    Stitches input({{{0, 0}, {200, 0}}});
    input.AddSegment({{200, 0}, {0, 50}}, SewSegFeed);
    input.AddSegment({{0, 50}, {200, 50}});
    const SplitOutcome result = RunSplit(Box(), input);
    EXPECT_TRUE(result.both);
    EXPECT_EQ(result.outside, (Segs{{{0, 0}, {125, 0}, {122, 0}, {125, 0}},
                                    {{0, 50}, {3, 50}, {0, 50}, {125, 50}, {122, 50}, {125, 50}}}))
        << Describe(result.outside);
    EXPECT_EQ(result.inside, (Segs{{{125, 0}, {128, 0}, {125, 0}, {200, 0}, {197, 0}, {200, 0}},
                                   {{125, 50}, {128, 50}, {125, 50}, {200, 50}}}))
        << Describe(result.inside);
}

TEST(StitchSplitter, ACrossingOnTheSharedPointOfTwoStitchesBelongsToNeither) {
    // The run dips 10 units into the box and out again: both stitches cross within the
    // tolerance of their shared point, so neither changes the side.
    const SplitOutcome result = RunSplit(Box(), Stitches({{{0, 0}, {110, 0}, {90, 10}}}));
    EXPECT_FALSE(result.both);
    EXPECT_EQ(result.outside, (Segs{{{0, 0}, {110, 0}, {90, 10}}})) << Describe(result.outside);
    EXPECT_TRUE(result.inside.empty());
}

TEST(StitchSplitter, EachPartKeepsItsFirstSegmentAndItsSourcePart) {
    // Two parts: the first crosses into the box, the second lies wholly outside.
    Stitches input({{{0, 0}, {200, 0}}}, 4);
    input.parts.push_back({1, kColor + 1});
    input.ids.Add(9);
    input.AddSegment({{0, 300}, {50, 300}});
    input.AddSegment({{60, 300}, {90, 300}});
    const SplitOutcome result = RunSplit(Box(), input);
    ASSERT_TRUE(result.both);
    ASSERT_EQ(result.outsideFirst.GetSize(), 2);
    EXPECT_EQ(result.outsideFirst[0], 0u);
    EXPECT_EQ(result.outsideFirst[1], 1u);
    EXPECT_EQ(result.outsideIds[0], 4u);
    EXPECT_EQ(result.outsideIds[1], 9u);
    EXPECT_EQ(result.outside.size(), 3u) << Describe(result.outside);
    ASSERT_EQ(result.insideFirst.GetSize(), 1);
    EXPECT_EQ(result.insideFirst[0], 0u);
    EXPECT_EQ(result.insideIds[0], 4u);
}

TEST(StitchSplitter, AStitchAlongAnEdgeHitsAtTheOverlapsEnds) {
    CStitchSplitter splitter(Box(), 25, nullptr, FALSE);
    // Along the top edge from x = 0 to 200: the overlap runs from the corner (100, -100) to the
    // stitch's end.
    const CStitchSplitter::Crossing along = splitter.FindCrossing(CPoint(0, -100), CPoint(200, -100));
    ASSERT_TRUE(along.found);
    EXPECT_TRUE(along.two);
    EXPECT_EQ(along.c1, CPoint(125, -100));
    EXPECT_EQ(along.c2, CPoint(200, -100));
    EXPECT_TRUE(along.atEnd);
    EXPECT_FALSE(along.atStart);
    EXPECT_EQ(along.kind, 1);
    // Wholly within the edge: both stitch ends are hits, the midpoint on the boundary counts as
    // inside.
    const CStitchSplitter::Crossing within = splitter.FindCrossing(CPoint(150, -100), CPoint(250, -100));
    ASSERT_TRUE(within.found);
    EXPECT_TRUE(within.atStart);
    EXPECT_TRUE(within.atEnd);
    EXPECT_EQ(within.kind, 2);
}

TEST(StitchSplitter, ACornerOnAPointsHorizontalCountsOnceWhenCrossedNotWhenTouched) {
    struct Case {
        const char* name;
        CPolylineBufI polygon;
        CPoint point;
        BOOL inside;
    };
    // A diamond whose side corners lie on y = 0, crossed there; a box with a notch from below
    // whose tip touches y = 0 at x = 250.
    const CPolylineBufI diamond =
        Polygon({CPoint(0, 0), CPoint(100, -100), CPoint(200, 0), CPoint(100, 100)});
    const CPolylineBufI notched =
        Polygon({CPoint(0, -100), CPoint(400, -100), CPoint(400, 100), CPoint(300, 100), CPoint(250, 0),
                 CPoint(200, 100), CPoint(0, 100)});
    const Case cases[] = {
        {"diamond, inside, crossing corner to the right", diamond, CPoint(50, 0), TRUE},
        {"diamond, left of it, two crossing corners", diamond, CPoint(-50, 0), FALSE},
        {"diamond, right of it", diamond, CPoint(250, 0), FALSE},
        {"notch, inside, touching tip to the right", notched, CPoint(100, 0), TRUE},
        {"notch, left of it, touching tip", notched, CPoint(-50, 0), FALSE},
        {"notch, right of the tip, inside", notched, CPoint(300, 0), TRUE},
        {"on an edge", diamond, CPoint(50, 50), FALSE},
        {"on a corner", diamond, CPoint(100, -100), FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStitchSplitter splitter(c.polygon, 25, nullptr, FALSE);
        EXPECT_EQ(splitter.PointInPolygon(c.point), c.inside);
    }
    CStitchSplitter splitter(diamond, 25, nullptr, FALSE);
    EXPECT_TRUE(splitter.PointInOrOnPolygon(CPoint(50, 50)));
}

TEST(StitchSplitter, AnEmptySideIsReportedAndAClipThatMissesIsQuiet) {
    CRecordingViewFrame frame;
    // Everything inside a large polygon: nothing outside.
    const CPolylineBufI large =
        Polygon({CPoint(-1000, -1000), CPoint(1000, -1000), CPoint(1000, 1000), CPoint(-1000, 1000)});
    const Stitches input({{{0, 0}, {200, 0}, {250, 0}}});
    SplitOutcome result = RunSplit(large, input, &frame);
    EXPECT_FALSE(result.both);
    EXPECT_TRUE(result.outside.empty());
    EXPECT_EQ(frame.messages, std::vector<UINT>{CStitchSplitter::kOneSideEmptyMessage});

    // Without the report flag nothing is shown.
    frame.messages.clear();
    CStitchSplitter quiet(large, 25, nullptr, FALSE, &frame);
    CSew outside, inside;
    CDWordArray a, b, c, d;
    EXPECT_FALSE(quiet.SplitSew(input.sew, input.parts, input.ids, outside, inside, a, b, c, d));
    EXPECT_TRUE(frame.messages.empty());

    // A clip rectangle away from the stitches.
    CStitchSplitter clip(Polygon({CPoint(500, 500), CPoint(600, 500), CPoint(600, 600), CPoint(500, 600)}),
                         25, nullptr, FALSE, &frame);
    CSew clipped;
    EXPECT_FALSE(clip.ClipSew(input.sew, input.parts, input.ids, clipped));
    EXPECT_EQ(clipped.GetSize(), 0);
    EXPECT_TRUE(frame.messages.empty());

    // A clip that meets them keeps the inside only.
    CStitchSplitter meets(Box(), 25, nullptr, TRUE, &frame);
    EXPECT_TRUE(meets.ClipSew(input.sew, input.parts, input.ids, clipped));
    EXPECT_EQ(SegmentsOf(clipped), (Segs{{{125, 0}, {128, 0}, {125, 0}, {200, 0}, {250, 0}}}));
    EXPECT_TRUE(frame.messages.empty());
}

TEST(StitchSplitter, AStitchCrossingAConcavePolygonThreeTimesPutsEachPieceOnItsSide) {
    // A U open at the top: its notch x 100 to 200 reaches down to y = 200. The stitch at y = 100
    // starts inside the left arm, crosses the notch and the right arm and ends outside.
    const CPolylineBufI u = Polygon({CPoint(0, 0), CPoint(100, 0), CPoint(100, 200), CPoint(200, 200),
                                     CPoint(200, 0), CPoint(300, 0), CPoint(300, 300), CPoint(0, 300)});
    CStitchSplitter splitter(u, 25, nullptr, FALSE);
    const CStitchSplitter::Crossing crossing = splitter.FindCrossing(CPoint(50, 100), CPoint(400, 100));
    ASSERT_TRUE(crossing.found);
    EXPECT_EQ(crossing.passes, (Pts{{125, 100}, {225, 100}, {325, 100}}));

    const SplitOutcome result = RunSplit(u, Stitches({{{50, 100}, {400, 100}}}));
    ASSERT_TRUE(result.both);
    ASSERT_EQ(result.inside.size(), 2u) << Describe(result.inside);
    EXPECT_EQ(result.inside[0].front(), CPoint(50, 100));
    EXPECT_EQ(result.inside[0].back(), CPoint(125, 100));
    EXPECT_EQ(result.inside[1].front(), CPoint(225, 100));
    EXPECT_EQ(result.inside[1].back(), CPoint(325, 100));
    ASSERT_EQ(result.outside.size(), 2u) << Describe(result.outside);
    EXPECT_EQ(result.outside[0].front(), CPoint(125, 100));
    EXPECT_EQ(result.outside[0].back(), CPoint(225, 100));
    EXPECT_EQ(result.outside[1].front(), CPoint(325, 100));
    EXPECT_EQ(result.outside[1].back(), CPoint(400, 100));
}

} // namespace
