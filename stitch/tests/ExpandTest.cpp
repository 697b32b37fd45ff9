// The expansion of whole sewing figures: stitch and feed segments, fasten stitches at every
// border, joins, the 60,000-point cut, and figures that cannot be expanded to their end.
#include "FigureSegs.h"
#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/internal/KeptShapes.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<CPoint> Cat(std::initializer_list<std::vector<CPoint>> parts) {
    std::vector<CPoint> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The stitches of run (0, 0)-(100, 0) at pitch 20, its start and end locks (short), and those of
// run (103, y)-(200, y).
const std::vector<CPoint> runA{{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}, {100, 0}};
const std::vector<CPoint> lockStartA{{0, 0}, {0, 0}, {3, 0}};
const std::vector<CPoint> lockEndA{{97, 0}, {100, 0}};
std::vector<CPoint> RunB(int y) {
    return {{103, y}, {122, y}, {142, y}, {161, y}, {181, y}, {200, y}};
}

} // namespace

TEST(Expand, OneRunWithFastenStitches) {
    CExpander2 expander;
    expander.SetSewColor(5);
    CSewFig fig = Figure({FigRun({{0, 0}, {100, 0}})});
    CSew result = List({{S, 1, {{9, 9}, {8, 8}}}});
    EXPECT_EQ(expander.Expand(fig, &result), ExpandStatus::Complete);
    EXPECT_EQ(Dump(result), (std::vector<SegDef>{{S, 5, Cat({lockStartA, runA, lockEndA})}}));
    EXPECT_EQ(expander.GetLastStopSegment(), -1);
}

TEST(Expand, GapsBetweenSewnSegments) {
    const std::vector<CPoint> lockEndB1{{197, 1}, {200, 1}};
    const struct {
        const char* name;
        int y; // of run B: 0 is 3.0 from run A's end, 1 is 3.16
        STOP_PATTERN stop;
        std::vector<SegDef> expected;
    } cases[] = {
        {"3.0 apart: one stitch between",
         0,
         StopBothEnds,
         {{S, 103, Cat({lockStartA, runA, RunB(0), {{197, 0}, {200, 0}}})}}},
        {"3.16 apart: a feed with fasten stitches around it",
         1,
         StopBothEnds,
         {{S, 103, Cat({lockStartA, runA, lockEndA})},
          {F, 103, {{100, 0}, {103, 1}}},
          {S, 103, Cat({{{103, 1}, {103, 1}, {106, 1}}, RunB(1), lockEndB1})}}},
        {"stop 1: only the figure's ends go without",
         1,
         StopNone,
         {{S, 103, Cat({runA, lockEndA})},
          {F, 103, {{100, 0}, {103, 1}}},
          {S, 103, Cat({{{103, 1}, {103, 1}, {106, 1}}, RunB(1)})}}},
        {"stop 2: the start only",
         1,
         StopStartOnly,
         {{S, 103, Cat({lockStartA, runA, lockEndA})},
          {F, 103, {{100, 0}, {103, 1}}},
          {S, 103, Cat({{{103, 1}, {103, 1}, {106, 1}}, RunB(1)})}}},
        {"stop 3: the end only",
         1,
         StopEndOnly,
         {{S, 103, Cat({runA, lockEndA})},
          {F, 103, {{100, 0}, {103, 1}}},
          {S, 103, Cat({{{103, 1}, {103, 1}, {106, 1}}, RunB(1), lockEndB1})}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetStopPattern(c.stop);
        CSewFig fig = Figure({FigRun({{0, 0}, {100, 0}}), FigRun({{103, c.y}, {200, c.y}})});
        CSew result;
        expander.Expand(fig, &result);
        EXPECT_EQ(Dump(result), c.expected) << c.name;
    }
}

TEST(Expand, FeedsAtTheEndsAndBetween) {
    CExpander2 expander;
    CSewFig ends =
        Figure({FigFeed({{-50, 0}, {0, 0}}), FigRun({{0, 0}, {100, 0}}), FigFeed({{100, 0}, {150, 50}})});
    CSew result;
    expander.Expand(ends, &result);
    EXPECT_EQ(Dump(result), (std::vector<SegDef>{{F, 103, {{-50, 0}, {0, 0}}},
                                                 {S, 103, Cat({lockStartA, runA, lockEndA})},
                                                 {F, 103, {{100, 0}, {150, 50}}}}));

    // A one-point feed between two runs: the feed runs end, feed point, start.
    CSewFig between =
        Figure({FigRun({{0, 0}, {100, 0}}), FigFeed({{100, 50}}), FigRun({{100, 100}, {200, 100}})});
    expander.Expand(between, &result);
    ASSERT_EQ(result.GetSize(), 3);
    EXPECT_EQ(AsVector(result.GetAt(1).GetPoints()), (std::vector<CPoint>{{100, 0}, {100, 50}, {100, 100}}));
    EXPECT_EQ(result.GetAt(1).GetType(), SewSegFeed);
    // Where the feed point is the run's end it appears once.
    CSewFig touching =
        Figure({FigRun({{0, 0}, {100, 0}}), FigFeed({{100, 0}}), FigRun({{100, 100}, {200, 100}})});
    expander.Expand(touching, &result);
    ASSERT_EQ(result.GetSize(), 3);
    EXPECT_EQ(AsVector(result.GetAt(1).GetPoints()), (std::vector<CPoint>{{100, 0}, {100, 100}}));
}

TEST(Expand, LongBufferCutAt60000Points) {
    CExpander2 expander;
    expander.SetRunPitch(1);
    expander.SetStopPattern(StopNone);
    expander.SetUseForcedDivision(0);
    CSewFig fig = Figure({FigRun({{-30000, 0}, {30000, 0}})});
    CSew result;
    expander.Expand(fig, &result);
    ASSERT_EQ(result.GetSize(), 2);
    EXPECT_EQ(result.GetAt(0).GetPoints().GetSize(), 60000);
    EXPECT_EQ(AsVector(result.GetAt(1).GetPoints()), (std::vector<CPoint>{{29999, 0}, {30000, 0}}));
    EXPECT_EQ(result.GetAt(1).GetType(), SewSegStitch);
}

TEST(Expand, LineKindTwoMakesTripleRuns) {
    const struct {
        EXP2_LK kind;
        std::vector<CPoint> expected;
    } cases[] = {
        {EXP2_LK(0), {{0, 0}, {20, 0}, {40, 0}}},
        {EXP2_LK(1), {{0, 0}, {20, 0}, {40, 0}}},
        {EXP2_LK(2), {{0, 0}, {20, 0}, {0, 0}, {20, 0}, {40, 0}, {20, 0}, {40, 0}}},
        {EXP2_LK(3), {{0, 0}, {20, 0}, {40, 0}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetEXP2LineKind(c.kind);
        expander.SetStopPattern(StopNone);
        CSewFig fig = Figure({FigRun({{0, 0}, {40, 0}})});
        CSew result;
        expander.Expand(fig, &result);
        ASSERT_EQ(result.GetSize(), 1);
        EXPECT_EQ(AsVector(result.GetAt(0).GetPoints()), c.expected) << c.kind;
    }
}

TEST(Expand, AnEmptyFigureEmptiesTheResult) {
    CExpander2 expander;
    CSewFig fig;
    CSew result = List({{S, 1, {{0, 0}, {1, 1}}}});
    EXPECT_EQ(expander.Expand(fig, &result), ExpandStatus::Complete);
    EXPECT_EQ(result.GetSize(), 0);
    EXPECT_EQ(expander.GetSettings().m_nRunPitch, 20);
}

TEST(Expand, ARunAndABlockPointByPoint) {
    // At 4 rows per 100 units the 100-unit block gets 4 rows (kind 2: an even count); the turning
    // pattern puts the first on rung 0 and the others 100 / 3 apart. Tatami needles go at pitch
    // 40 with the phase carried from row to row and the deviation of 30 percent alternating; the
    // needle travels between rows along the rails in run stitches of at most 20.
    CExpander2 expander;
    expander.SetSewColor(9);
    expander.SetThreadDensity(4);
    CSewFig fig = Figure(
        {FigRun({{0, 0}, {0, 60}}), FigBlock(SewFigBlock11, {{{0, 60}, {100, 60}}, {{0, 160}, {100, 160}}})});
    CSew result;
    EXPECT_EQ(expander.Expand(fig, &result), ExpandStatus::Complete);
    const std::vector<CPoint> lockStart{{0, 0}, {0, 0}, {0, 3}}, run{{0, 0}, {0, 20}, {0, 40}, {0, 60}};
    const std::vector<CPoint> row1{{12, 60}, {52, 60}, {92, 60}, {100, 60}};
    const std::vector<CPoint> row2{{100, 77}, {100, 93}, {64, 93}, {24, 93}, {0, 93}};
    const std::vector<CPoint> row3{{0, 110}, {0, 127}, {36, 127}, {76, 127}, {100, 127}};
    const std::vector<CPoint> row4{{100, 143}, {100, 160}, {88, 160}, {48, 160}, {8, 160}, {0, 160}};
    const std::vector<CPoint> lockEnd{{3, 160}, {0, 160}};
    EXPECT_EQ(Dump(result), (std::vector<SegDef>{{S, 9, Cat({lockStart, run, row1, row2, row3, row4, lockEnd})}}));
}

TEST(Expand, FiguresThatCannotBeExpandedToTheirEnd) {
    CSewFigSeg unknown = FigRun({{0, 0}, {10, 0}});
    unknown.SetType(SewFigSegType(9));
    const std::vector<SegDef> firstRun{{S, 103, Cat({lockStartA, runA, lockEndA})}};
    const struct {
        const char* name;
        CSewFig fig;
        int runBlock;
        ExpandStatus status;
        int stop;
        std::vector<SegDef> expected;
    } cases[] = {
        {"a block of one rung",
         Figure({FigRun({{0, 0}, {100, 0}}), FigBlock(SewFigBlock12, {{{100, 0}, {100, 50}}}),
                 FigRun({{200, 0}, {300, 0}})}),
         0, ExpandStatus::MalformedSegment, 1, firstRun},
        {"a collapsed single rung",
         Figure({FigRun({{0, 0}, {100, 0}}), FigBlock(SewFigBlock11, {{{100, 0}, {100, 0}}})}), 0,
         ExpandStatus::MalformedSegment, 1, firstRun},
        {"a feed without points",
         Figure({CSewFigSeg(SewFigFeed, CPoints(), 103), FigRun({{0, 0}, {100, 0}})}),
         0,
         ExpandStatus::MalformedSegment,
         0,
         {}},
        {"a run of one point", Figure({FigRun({{0, 0}, {100, 0}}), FigRun({{5, 5}})}), 0,
         ExpandStatus::MalformedSegment, 1, firstRun},
        {"a kind outside 0 to 5", Figure({FigRun({{0, 0}, {100, 0}}), unknown}), 0,
         ExpandStatus::UnsupportedSegment, 1, firstRun},
        {"a block while runs are fill rows",
         Figure({FigRun({{0, 0}, {100, 0}}),
                 FigBlock(SewFigBlock11, {{{100, 0}, {100, 50}}, {{200, 0}, {200, 50}}})}),
         1,
         ExpandStatus::UnsupportedSegment,
         1,
         {}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetUseRunBlock(c.runBlock);
        CSewFig fig = c.fig;
        CSew result = List({{S, 1, {{9, 9}, {8, 8}}}});
        EXPECT_EQ(expander.Expand(fig, &result), c.status) << c.name;
        EXPECT_EQ(expander.GetLastStatus(), c.status) << c.name;
        EXPECT_EQ(expander.GetLastStopSegment(), c.stop) << c.name;
        if (!c.runBlock)
            EXPECT_EQ(Dump(result), c.expected) << c.name;
        else
            EXPECT_EQ(result.GetSize(), 1) << c.name; // the run sewn as a fill row
    }
}

TEST(Expand, ATileGridTooLargeIsRefused) {
    CExpander2 expander;
    expander.SetUseTile(1);
    expander.SetTileWidth(0); // counts as 1
    expander.SetTileHight(1);
    CSewFig fig = Figure({FigRun({{0, 0}, {1000, 1000}})});
    CSew result;
    EXPECT_EQ(expander.Expand(fig, &result), ExpandStatus::OutOfMemory);
    EXPECT_EQ(result.GetSize(), 0);
    // The next figure expands as usual.
    expander.SetUseTile(0);
    EXPECT_EQ(expander.Expand(fig, &result), ExpandStatus::Complete);
    EXPECT_EQ(result.GetSize(), 1);
}

TEST(Expand, PitchesOfZeroStillEnd) {
    CExpander2 expander;
    expander.SetRunPitch(0);
    expander.SetTatamiPitch(-5);
    expander.SetThreadDensity(2000000000);
    expander.SetUseRunBlock(1);
    CSewFig rows = Figure({FigRun({{0, 0}, {100, 0}, {100, 10}, {0, 10}})});
    CSew result;
    EXPECT_EQ(expander.Expand(rows, &result), ExpandStatus::Complete);
    expander.SetUseRunBlock(0);
    for (RUN_TYPE type :
         {RunEveryEdge, RunShrinkPitch, RunPreferVertex, RunPreferVertex2, RunEqualInterval}) {
        expander.SetRunType(type);
        CSewFig fig = Figure({FigRun({{0, 0}, {100, 0}, {100, 10}}),
                              FigBlock(SewFigBlock11, {{{100, 10}, {100, 60}}, {{200, 10}, {200, 60}}})});
        EXPECT_EQ(expander.Expand(fig, &result), ExpandStatus::Complete) << type;
        EXPECT_EQ(result.GetSize(), 1);
        // The block's 1000 rows (the density held to 100 rows per millimetre) of at most 50
        // needles at the smallest pitch.
        EXPECT_LT(result.GetAt(0).GetPoints().GetSize(), 60000);
    }
}

TEST(Expand, WildSettingsStayDefined) {
    // Values no program sets, as a damaged file may hold them: the expansion ends and nothing
    // overflows (the sanitizers watch).
    CTilePat pattern;
    CPoints line = Pts({{0, 0}, {1024, 1024}});
    CPatData piece(PolyTypeLine, &line, CPoint());
    pattern.Add(piece);
    CArray<CStampInfo, CStampInfo&> stamps;
    CStampInfo stamp;
    stamp.m_TilePat = pattern;
    stamp.m_nWidth = INT_MIN;
    stamp.m_nAngle = INT_MIN;
    stamp.m_bHMirror = 1;
    stamps.Add(stamp);
    CExpander2 expander;
    expander.SetConstSewDir(INT_MIN);
    expander.SetTileDirection(INT_MIN);
    expander.SetTileWidth(INT_MAX);
    expander.SetTileHight(INT_MAX);
    const CPoint far(INT_MAX, INT_MIN);
    expander.SetTileBasePoint(&far);
    expander.SetTilePattern(&pattern);
    expander.SetUseTile(1);
    expander.SetUseStamp(1);
    expander.SetStampInfoArray(&stamps, 1);
    expander.SetTileMirror(1, 1);
    CSewFig fig = Figure({FigRun({{0, 0}, {100, 0}}),
                          FigBlock(SewFigBlock11, {{{100, 0}, {100, 50}}, {{200, 0}, {200, 50}}})});
    CSew result;
    expander.Expand(fig, &result);
    EXPECT_GT(result.GetSize(), 0);
}

TEST(Expand, PiecesAsTheFigureOfTheirSegments) {
    // A figure of runs and feeds handed over as plain pieces is expanded as the figure made of
    // those segments: the same segments, points, colours and cut flags, the same status and stop.
    // Short and long edges (beyond the pitch and the forced division's limit), repeated points,
    // neighbouring runs close together and apart, feeds first, last and in a row, pieces too short
    // to expand, every stop pattern, runs edge by edge, by nearly straight stretches and by equal
    // intervals, and settings that go the figure's way. Made as appended, the stitches are those
    // that appending them to an empty list gives.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-300, 300), near(-4, 4), count(1, 6), pick(0, 9);
    const int pitches[] = {0, 20, 25, 26, 50, 51, 127};
    const STOP_PATTERN stops[] = {StopNone, StopStartOnly, StopEndOnly, StopBothEnds};
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<CFPoint> points;
        std::vector<CExpander2Piece> pieces;
        CSewFig fig;
        const int n = 1 + int(random() % 12);
        CPoint at(coordinate(random), coordinate(random));
        for (int i = 0; i < n; ++i) {
            CExpander2Piece piece;
            piece.bFeed = pick(random) < 4;
            piece.nFirst = int(points.size());
            piece.nCount = pick(random) == 0 ? int(random() % 2) : 1 + count(random);
            std::vector<CPoint> whole;
            for (int k = 0; k < piece.nCount; ++k) {
                // Mostly where the needle is or nearby, now and then far away.
                const int r = pick(random);
                if (k > 0 || r > 2)
                    at = r == 0 ? at : r < 6 ? CPoint(at.x + near(random), at.y + near(random))
                                             : CPoint(coordinate(random), coordinate(random));
                whole.push_back(at);
                points.emplace_back(float(at.x), float(at.y));
            }
            if (piece.nCount > 0)
                fig.AddNew(piece.bFeed ? SewFigFeed : SewFigRun, whole.data(), piece.nCount, 3);
            else
                fig.Add(CSewFigSeg(piece.bFeed ? SewFigFeed : SewFigRun, CPoints(), 3));
            pieces.push_back(piece);
        }
        const auto configure = [&](CExpander2& expander) {
            expander.SetSewColor(4);
            expander.SetRunPitch(pitches[trial % 7]);
            // Edge by edge (crosses), nearly straight stretches (rings), equal intervals
            // (stippling), and a type that goes the figure's way.
            expander.SetRunType(trial % 11 == 0  ? RunShrinkPitch
                                : trial % 7 == 2 ? RunEqualIntervalWide
                                : trial % 7 == 4 ? RunEqualInterval
                                : trial % 5 == 1 ? RunPreferVertex
                                : trial % 5 == 3 ? RunPreferVertex2
                                                 : RunEveryEdge);
            expander.SetUseRunBlock(trial % 13 == 0 ? 1 : 0);
            expander.SetEXP2LineKind(trial % 17 == 0 ? EXP2LineTriple : EXP2LineSingle);
            expander.SetStopPattern(stops[(trial / 7) % 4]);
            expander.SetUseForcedDivision(trial % 3 == 0 ? 0 : 1);
        };
        CExpander2 byFigure, byPieces;
        configure(byFigure);
        configure(byPieces);
        CSew fromFigure, fromPieces = List({{S, 1, {{9, 9}, {8, 8}}}});
        const ExpandStatus a = byFigure.Expand(fig, &fromFigure);
        const ExpandStatus b = byPieces.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), &fromPieces);
        EXPECT_EQ(a, b) << "trial " << trial;
        EXPECT_EQ(byFigure.GetLastStopSegment(), byPieces.GetLastStopSegment()) << "trial " << trial;
        ASSERT_EQ(Dump(fromFigure), Dump(fromPieces)) << "trial " << trial;
        // Made as appended: the list that appending those stitches to an empty list gives.
        CExpander2 appending;
        configure(appending);
        CSew appended = List({{S, 1, {{9, 9}, {8, 8}}}}), expected;
        const ExpandStatus c =
            appending.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), &appended, true);
        expected.Append(CSew(fromPieces));
        EXPECT_EQ(a, c) << "trial " << trial;
        EXPECT_EQ(byFigure.GetLastStopSegment(), appending.GetLastStopSegment()) << "trial " << trial;
        ASSERT_EQ(Dump(expected), Dump(appended)) << "trial " << trial;
        // The count the appender gives the list is the one a walk over it makes.
        EXPECT_EQ(appended.GetStitchCount(), expected.GetStitchCount()) << "trial " << trial;
    }
}

namespace {

// A run or feed of the points given, both as a piece over the point array and into the figure
// of the same segments.
void AddPiece(std::vector<CFPoint>& points, std::vector<CExpander2Piece>& pieces, CSewFig& fig, bool feed,
              const std::vector<CPoint>& whole) {
    pieces.push_back({feed, int(points.size()), int(whole.size())});
    for (const CPoint& p : whole)
        points.emplace_back(float(p.x), float(p.y));
    fig.AddNew(feed ? SewFigFeed : SewFigRun, whole.data(), int(whole.size()), 3);
}

} // namespace

TEST(Expand, PiecesOfRepeatedShapesAsTheFigure) {
    // Short runs of a few shapes, each sewn edge by edge again and again at other places between
    // feeds (as the arms of a cross stitch are): the stitches are those of the figure made of the
    // same segments, wherever a shape lies. Shapes of one to nine edges, with repeated points,
    // first stitches shorter and longer than the fasten stitches' cases, edges beyond the pitch
    // and the forced division's limit, far out near the ends of the 16-bit range, runs that
    // follow each other close together and apart, every stop pattern and pitch.
    std::mt19937 random(29);
    std::uniform_int_distribution<int> step(-40, 40), tiny(-5, 5), pick(0, 9), where(-400, 400);
    const int pitches[] = {0, 20, 25, 26, 50, 51, 127, 200};
    const STOP_PATTERN stops[] = {StopNone, StopStartOnly, StopEndOnly, StopBothEnds};
    for (int trial = 0; trial < 120; ++trial) {
        std::vector<std::vector<CPoint>> shapes(1 + trial % 5);
        for (auto& shape : shapes) {
            const int count = 2 + int(random() % 9);
            CPoint at(0, 0);
            shape.push_back(at);
            for (int k = 1; k < count; ++k) {
                const int r = pick(random);
                if (r > 0)
                    at = r < 3 ? CPoint(at.x + tiny(random), at.y + tiny(random))
                         : r < 9 ? CPoint(at.x + step(random), at.y + step(random))
                                 : CPoint(at.x + 150, at.y - 20);
                shape.push_back(at);
            }
        }
        std::vector<CFPoint> points;
        std::vector<CExpander2Piece> pieces;
        CSewFig fig;
        const auto add = [&](bool feed, const std::vector<CPoint>& whole) { AddPiece(points, pieces, fig, feed, whole); };
        const bool far = trial % 4 == 3;
        CPoint end(0, 0);
        for (int i = 0; i < 40; ++i) {
            const std::vector<CPoint>& shape = shapes[random() % shapes.size()];
            const int r = pick(random);
            CPoint start = far ? CPoint(32767 - 1000 + where(random), -32767 + 1000 + where(random))
                               : CPoint(where(random), where(random));
            if (i > 0 && r == 0)
                start = CPoint(end.x + tiny(random) / 2, end.y + tiny(random) / 2); // close: joined, or not
            else if (i > 0 && r < 8)
                add(true, {end, start});
            std::vector<CPoint> run;
            for (const CPoint& p : shape)
                run.emplace_back(start.x + p.x, start.y + p.y);
            add(false, run);
            end = run.back();
        }
        CExpander2 byFigure, byPieces, appending;
        for (CExpander2* expander : {&byFigure, &byPieces, &appending}) {
            expander->SetSewColor(4);
            expander->SetRunPitch(pitches[trial % 8]);
            expander->SetRunType(RunEveryEdge);
            expander->SetStopPattern(stops[(trial / 8) % 4]);
            expander->SetUseForcedDivision(trial % 3 == 0 ? 0 : 1);
        }
        CSew fromFigure, fromPieces, appended, expected;
        EXPECT_EQ(byFigure.Expand(fig, &fromFigure),
                  byPieces.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), &fromPieces))
            << "trial " << trial;
        ASSERT_EQ(Dump(fromFigure), Dump(fromPieces)) << "trial " << trial;
        // Made as appended (as the cross stitch's region is), the same stitches appended.
        appending.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), &appended, true);
        expected.Append(CSew(fromPieces));
        ASSERT_EQ(Dump(expected), Dump(appended)) << "trial " << trial;
    }
}

TEST(Expand, PiecesMadeInTheSegmentsOfAnEarlierList) {
    // Made as appended with an earlier list's segments to use again, the stitches are those made
    // without, whatever that list holds: segments shared with copies, point lists held elsewhere,
    // long lists (beyond the room in a segment itself) whose run boxes were asked for, more or
    // fewer segments than are made. What others hold of it stays as it was; a list shared with a
    // copy is left whole, any other one empty.
    std::mt19937 random(41);
    std::uniform_int_distribution<int> coordinate(-300, 300), near(-4, 4), count(1, 6), pick(0, 9);
    const int pitches[] = {5, 20, 127};
    const auto makePieces = [&](std::vector<CFPoint>& points, std::vector<CExpander2Piece>& pieces) {
        const int n = 1 + int(random() % 30);
        CPoint at(coordinate(random), coordinate(random));
        for (int i = 0; i < n; ++i) {
            CExpander2Piece piece;
            piece.bFeed = i % 2 == 1 && pick(random) < 8;
            piece.nFirst = int(points.size());
            piece.nCount = piece.bFeed ? 2 : 1 + count(random);
            for (int k = 0; k < piece.nCount; ++k) {
                const int r = pick(random);
                if (k > 0 || r > 2)
                    at = r < 6 ? CPoint(at.x + near(random), at.y + near(random))
                               : CPoint(coordinate(random), coordinate(random));
                points.emplace_back(float(at.x), float(at.y));
            }
            pieces.push_back(piece);
        }
    };
    for (int trial = 0; trial < 200; ++trial) {
        const auto configure = [&](CExpander2& expander) {
            expander.SetSewColor(4);
            expander.SetRunPitch(pitches[trial % 3]);
            expander.SetRunType(RunEveryEdge);
            expander.SetStopPattern(trial % 5 == 0 ? StopNone : StopBothEnds);
            expander.SetUseForcedDivision(1);
        };
        std::vector<CFPoint> points, earlierPoints;
        std::vector<CExpander2Piece> pieces, earlierPieces;
        makePieces(points, pieces);
        makePieces(earlierPoints, earlierPieces);
        CExpander2 plain, before, reusing;
        configure(plain);
        configure(before);
        configure(reusing);
        CSew expected, earlier;
        plain.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), &expected, true);
        before.ExpandPieces(earlierPoints.data(), earlierPieces.data(), int(earlierPieces.size()), &earlier, true);
        // What others hold of the earlier list.
        std::vector<std::pair<CSewSeg, std::vector<SegDef>>> segments;
        std::vector<std::pair<CPoints, CPoints>> lists;
        for (int k = 0; k < earlier.GetSize(); ++k) {
            const int r = pick(random);
            if (r == 0) {
                CSew one;
                one.InsertAt(0, earlier.GetAt(k));
                segments.emplace_back(earlier.GetAt(k), Dump(one));
            } else if (r == 1) {
                lists.emplace_back(earlier.GetAt(k).GetPoints(), CPoints());
                for (int i = 0; i < lists.back().first.GetSize(); ++i) {
                    CPoint p;
                    lists.back().first.GetAt(i, &p);
                    lists.back().second.Add(p);
                }
            } else if (r == 2) {
                earlier.GetAt(k).GetPoints().GetRunBoxes(); // kept with the points, which no one else holds after
            }
        }
        const bool shared = trial % 4 == 0;
        const CSew copy = shared ? earlier : CSew();
        const std::vector<SegDef> earlierDump = Dump(earlier);
        CSew made;
        reusing.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), &made, true, &earlier);
        ASSERT_EQ(Dump(made), Dump(expected)) << "trial " << trial;
        EXPECT_EQ(made.GetStitchCount(), expected.GetStitchCount()) << "trial " << trial;
        for (const auto& [segment, dump] : segments) {
            CSew one;
            one.InsertAt(0, segment);
            EXPECT_EQ(Dump(one), dump) << "trial " << trial;
        }
        for (const auto& [held, was] : lists)
            EXPECT_EQ(held, was) << "trial " << trial;
        if (shared) {
            EXPECT_EQ(Dump(earlier), earlierDump) << "trial " << trial;
            EXPECT_EQ(Dump(copy), earlierDump) << "trial " << trial;
        } else {
            EXPECT_EQ(earlier.GetSize(), 0) << "trial " << trial;
        }
    }
}

TEST(Expand, RepeatedShapesBetweenLooseFeeds) {
    // Runs of a few shapes between feeds, made as appended (as a cross stitch's region is): once
    // a shape is known the walk cuts its segment and the feed before it straight from the points,
    // and the stitches are still those that appending the figure's expansion gives. Feeds of one
    // to eight points, starting where the run before ends or elsewhere and ending where the run
    // after starts or elsewhere, runs that follow each other without a feed, made into fresh
    // segments or into those of an earlier list, every stop pattern.
    std::mt19937 random(53);
    std::uniform_int_distribution<int> step(-30, 30), pick(0, 9), where(-400, 400);
    const STOP_PATTERN stops[] = {StopNone, StopStartOnly, StopEndOnly, StopBothEnds};
    for (int trial = 0; trial < 96; ++trial) {
        std::vector<std::vector<CPoint>> shapes(1 + trial % 3);
        for (auto& shape : shapes) {
            CPoint at(0, 0);
            shape.push_back(at);
            for (int k = 1 + int(random() % 5); k > 0; --k) {
                at = CPoint(at.x + step(random), at.y + step(random));
                shape.push_back(at);
            }
        }
        std::vector<CFPoint> points;
        std::vector<CExpander2Piece> pieces;
        CSewFig fig;
        const auto add = [&](bool feed, const std::vector<CPoint>& whole) { AddPiece(points, pieces, fig, feed, whole); };
        CPoint end(0, 0);
        for (int i = 0; i < 30; ++i) {
            const std::vector<CPoint>& shape = shapes[random() % shapes.size()];
            const CPoint start(where(random), where(random));
            if (i > 0 && pick(random) > 0) {
                // Loose ends now and then: away from the run before, away from the run after.
                std::vector<CPoint> feed{pick(random) < 3 ? CPoint(end.x + 7, end.y - 3) : end};
                for (int k = int(random() % 7); k > 0; --k)
                    feed.emplace_back(where(random), where(random));
                if (pick(random) >= 3)
                    feed.push_back(start);
                add(true, feed);
            }
            std::vector<CPoint> run;
            for (const CPoint& p : shape)
                run.emplace_back(start.x + p.x, start.y + p.y);
            add(false, run);
            end = run.back();
        }
        const auto configure = [&](CExpander2& expander) {
            expander.SetSewColor(4);
            expander.SetRunPitch(trial % 2 == 0 ? 127 : 25);
            expander.SetRunType(RunEveryEdge);
            expander.SetStopPattern(stops[(trial / 2) % 4]);
            expander.SetUseForcedDivision(trial % 3 == 0 ? 0 : 1);
        };
        CExpander2 byFigure, appending, earlierMaker, reusing;
        for (CExpander2* expander : {&byFigure, &appending, &earlierMaker, &reusing})
            configure(*expander);
        CSew fromFigure, expected, appended;
        byFigure.Expand(fig, &fromFigure);
        expected.Append(CSew(fromFigure));
        appending.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), &appended, true);
        ASSERT_EQ(Dump(expected), Dump(appended)) << "trial " << trial;
        EXPECT_EQ(appended.GetStitchCount(), expected.GetStitchCount()) << "trial " << trial;
        // Into the segments of the same region made before, as a region made again is.
        CSew earlier, made;
        earlierMaker.ExpandPieces(points.data(), pieces.data(), int(pieces.size()) / 2, &earlier, true);
        reusing.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), &made, true, &earlier);
        ASSERT_EQ(Dump(expected), Dump(made)) << "trial " << trial;
        EXPECT_EQ(made.GetStitchCount(), expected.GetStitchCount()) << "trial " << trial;
    }
}

TEST(PieceShapes, AllWholeLooksAtEveryPointInTheRange) {
    // One coordinate of one point set to each value, at every place in ranges of one to seven
    // points starting at an even or an odd point: the ranges are whole exactly when each of their
    // points is within 32768 units and unchanged through an int. Points outside the range do not
    // count.
    const struct {
        float value;
        bool whole;
    } cases[] = {{7.0f, true},       {0.5f, false},       {-0.5f, false},      {-0.0f, true},
                 {32768.0f, true},   {-32768.0f, true},   {32769.0f, false},   {-32769.0f, false},
                 {32767.5f, false},  {1e-30f, false},     {3e9f, false},       {-3e9f, false},
                 {std::nanf(""), false}, {HUGE_VALF, false}, {-HUGE_VALF, false}};
    for (const auto& c : cases)
        for (int first = 0; first < 2; ++first)
            for (int count = 1; count <= 7; ++count)
                for (int at = 0; at < count; ++at)
                    for (int axis = 0; axis < 2; ++axis) {
                        std::vector<CFPoint> points(size_t(first + count + 1), CFPoint(-12, 30000));
                        points.back() = CFPoint(0.5f, std::nanf(""));
                        if (first > 0)
                            points.front() = points.back();
                        CFPoint& p = points[size_t(first + at)];
                        (axis == 0 ? p.x : p.y) = c.value;
                        EXPECT_EQ(CPieceShapes::AllWhole(points.data(), first, first + count), c.whole)
                            << c.value << " at " << at << " of " << count << " from " << first << " axis " << axis;
                    }
}
