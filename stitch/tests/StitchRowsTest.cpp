#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/EXP2Seg.h"
#include "stitch/expander/internal/LineSeg.h"
#include "stitch/expander/internal/WalkLimits.h"
#include "stitch/expander/RunSpacing.h"
#include "stitch/model/internal/PointMath.h"

#include <algorithm>
#include <vector>

namespace {

// A segment that only sews the rows it is given, between a start and an end point.
class RowsSegment : public CEXP2Seg {
public:
    RowsSegment(CExpander2* owner, CFPoint start, CFPoint end)
        : CEXP2Seg(owner, CSewFigSeg(SewFigBlock12, Pts({{0, 0}, {0, 0}, {0, 0}}), 103)), m_Start(start),
          m_End(end) {}
    void Expand() override {}
    void AddFirstFastenStitch(int) override {}
    void AddLastFastenStitch(int) override {}
    CFPoint GetEndPoint() const override { return m_End; }
    CFPoint GetStartPoint() const override { return m_Start; }
    void AddEdgeRun() override { ++edgeRuns; }

    int edgeRuns = 0;

private:
    CFPoint m_Start, m_End;
};

CLineSeg Row(CFPoint start, CFPoint end, int startNeedle = 1, int endNeedle = 1, int index = 1) {
    CLineSeg row;
    row.m_ptStart = start;
    row.m_ptEnd = end;
    row.m_bStartNeedle = startNeedle;
    row.m_bEndNeedle = endNeedle;
    row.m_nIndex = index;
    return row;
}

std::vector<CPoint> Buffer(const CExpander2& expander) {
    std::vector<CPoint> out;
    for (int i = 0; i < expander.PointBuffer().GetSize(); ++i)
        out.push_back(expander.PointBuffer().GetAt(i));
    return out;
}

std::vector<CPoint> AlongX(const std::vector<int>& xs, int y = 0) {
    std::vector<CPoint> out;
    for (int x : xs)
        out.push_back({x, y});
    return out;
}

// A pattern of straight lines in the 0..1024 pattern box.
CTilePat LinePattern(POLY_TYPE kind, const std::vector<std::vector<CPoint>>& lines) {
    CTilePat pattern;
    CArray<CPoints, CPoints&> polylines;
    for (const auto& line : lines) {
        CPoints points;
        for (const CPoint& p : line)
            points.Add(p);
        polylines.Add(points);
    }
    CPatData piece(kind, &polylines, CPoint());
    pattern.Add(piece);
    return pattern;
}

// A stamp in which pattern unit u lies at design (u - 512) / 2 + centre.
CStampInfo HalfScaleStamp(const CTilePat& pattern, int cx, int cy) {
    CStampInfo stamp;
    stamp.m_TilePat = pattern;
    stamp.m_nCenterX = cx;
    stamp.m_nCenterY = cy;
    stamp.m_nWidth = 512;
    stamp.m_nHeight = 512;
    return stamp;
}

// The tatami needles of one row as the needle rule places them, each appended by itself
// (AppendNeedlePoint) after the row's start: the phase carried out of the row.
double RowNeedlesOneByOne(const CFPoint& start, const CFPoint& end, double pitch, double phase, int forced,
                          bool startNeedle, CEXP2PointBuffer& out) {
    const double length = Distance(start, end);
    if (startNeedle)
        AppendNeedlePoint(start, &out, forced);
    double carried = 0;
    if (length <= 15) {
        carried = length * 100 / pitch - phase; // no needles: the phase goes on past the row
    } else {
        const double offset = phase / 100 * pitch;
        double t = std::max(offset, 3.0) / length;
        float kept = 0;
        bool any = false;
        for (int k = 1; (1 - t) * length > 3; ++k) {
            const float f = float(t);
            const double along = f * length;
            if (along > 3.001 && (1.0f - f) * length > 3.001 && !(length - along < 2.999) &&
                !(any && (f - kept) * length < 0.999)) {
                AppendNeedlePoint(InterpolateFPoint(start, end, f), &out, forced);
                kept = f;
                any = true;
            }
            t = (k * pitch + offset) / length;
        }
        carried = (1 - t) * 100 * length / pitch;
    }
    AppendNeedlePoint(end, &out, forced);
    if (carried < 0)
        carried += 100;
    if (carried > 100)
        carried -= 100;
    return carried;
}

} // namespace

TEST(StitchRows, RowNeedlesAreThoseLaidOneByOne) {
    // Rows chained end to start, sewn without stamps: their needles go into the buffer a batch at
    // a time, two points at once where they can. Each must land as the needle rule appends it by
    // itself: halves rounded away from zero, a move beyond the limit divided (the first one too),
    // coordinates beyond the paired range, batches that fill up within a row.
    const struct {
        const char* name;
        std::vector<CFPoint> corners; // the rows run from each to the next
        int pitch, deviation, forced;
        CPoint before; // where the needle stood, when set
        bool noStartNeedle = false;
    } cases[] = {
        {"diagonal, through halves", {{0.5f, 0.5f}, {700.5f, 301.5f}}, 40, 50, 0, {}},
        {"negative, zigzag", {{-3.5f, -1000}, {-900.25f, -20.75f}, {-10, -400.5f}, {-1500, 0}}, 37, 13, 0, {}},
        {"beyond the paired range", {{1.2e9f, 5}, {1.2e9f + 2048, 700}, {1.2e9f, 900}}, 40, 50, 0, {}},
        {"forced division of long stitches", {{0, 0}, {1000, 650}, {0, 1000}}, 300, 20, 1, {}},
        {"the machine's limit", {{0, 0}, {9000, 100}}, 2100, 70, 0, {}},
        {"a pitch of 3, hundreds of needles", {{0, 0}, {2000, 7}, {0, 14}}, 3, 10, 0, {}},
        {"a pitch of 1, sorted first", {{0, 0}, {1000, 3}}, 1, 0, 0, {}},
        {"a short row between", {{0, 0}, {500, 0}, {510, 4}, {0, 8}}, 40, 30, 0, {}},
        {"a pitch of 2", {{0, 0}, {300, 41}, {3, 80}}, 2, 65, 0, {}},
        {"rows past a million units", {{0, 0}, {1.5e6f, 3}, {-0.5e6f, 10}}, 1999, 50, 0, {}},
        {"the first move divided", {{0, 0}, {600, 600}}, 40, 50, 1, {900, -300}},
        {"the move to the first needle divided", {{0, 0}, {600, 600}}, 40, 50, 1, {900, -300}, true},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetTatamiPitch(c.pitch);
        expander.SetTatamiDeviation(c.deviation);
        expander.SetUseForcedDivision(c.forced);
        const bool before = c.before != CPoint();
        if (before)
            expander.PointBuffer().Add(c.before);
        RowsSegment seg(&expander, c.corners.front(), c.corners.back());
        CLineSegArray rows;
        for (size_t i = 0; i + 1 < c.corners.size(); ++i)
            rows.push_back(Row(c.corners[i], c.corners[i + 1], c.noStartNeedle ? 0 : 1));
        seg.SewRows(rows, 1);

        CEXP2PointBuffer expected;
        if (before)
            expected.Add(c.before);
        const double pitch = WalkLimits::Pitch(float(c.pitch));
        double carried = 0;
        for (size_t i = 0; i + 1 < c.corners.size(); ++i) {
            // The deviation alternates from row to row; a row that starts where the needle
            // stands adds nothing for its place.
            double phase = carried + (i % 2 == 0 ? c.deviation : -c.deviation);
            phase = phase < 0 ? phase + 100 : phase > 100 ? phase - 100 : phase;
            carried = RowNeedlesOneByOne(c.corners[i], c.corners[i + 1], pitch, phase, c.forced, !c.noStartNeedle,
                                         expected);
        }
        AppendNeedlePoint(c.corners.back(), &expected, c.forced); // the segment's end
        std::vector<CPoint> want;
        for (int i = 0; i < expected.GetSize(); ++i)
            want.push_back(expected.GetAt(i));
        EXPECT_EQ(Buffer(expander), want) << c.name;
        EXPECT_GT(want.size(), c.corners.size() + 2) << c.name; // needles inside the rows
    }
}

TEST(StitchRows, TatamiNeedlesAlongOneRow) {
    // With the deviation sign set, the first row's phase is the tatami deviation itself.
    const struct {
        const char* name;
        int length, pitch, deviation;
        std::vector<int> needles;
    } cases[] = {
        {"phase 50: 20 and 60; 100 is within 3 of the end", 100, 40, 50, {20, 60}},
        // The needle proposed exactly 3 from the start is not more than 3 inside the row.
        {"phase 5: 3, 42, 82 proposed", 100, 40, 5, {42, 82}},
        {"phase 0", 100, 40, 0, {40, 80}},
        {"phase 10: 4, 44, 84", 100, 40, 10, {4, 44, 84}},
        {"a row of 15 gets none", 15, 40, 50, {}},
        {"a row of 16: the first needle would lie past its end", 16, 40, 50, {}},
        {"a row of 16, pitch 10", 16, 10, 50, {5}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetTatamiPitch(c.pitch);
        expander.SetTatamiDeviation(c.deviation);
        expander.SetTurningPattern(TurningOff);
        RowsSegment seg(&expander, {0, 0}, {float(c.length), 0});
        CLineSegArray rows;
        rows.push_back(Row({0, 0}, {float(c.length), 0}));
        seg.SewRows(rows, 1);
        std::vector<int> xs{0};
        xs.insert(xs.end(), c.needles.begin(), c.needles.end());
        xs.push_back(c.length); // the row's end
        xs.push_back(c.length); // the segment's end point
        std::vector<CPoint> expected;
        for (int x : xs)
            expected.push_back({x, 0});
        EXPECT_EQ(Buffer(expander), expected) << c.name << ": " << Show(Buffer(expander));
    }
}

TEST(StitchRows, PhaseCarriedFromRowToRow) {
    CExpander2 expander;
    expander.SetTatamiPitch(40);
    expander.SetTatamiDeviation(25);
    expander.SetTurningPattern(TurningOff);
    RowsSegment seg(&expander, {0, 0}, {115, 0});
    CLineSegArray rows;
    rows.push_back(Row({0, 0}, {15, 0}, 0, 0));
    rows.push_back(Row({15, 0}, {115, 0}, 0, 1));
    seg.SewRows(rows, 1);
    // Row 1: phase 25 and no needle, 15 x 100 / 40 - 25 = 12.5 carried; row 2: 12.5 - 25 + 100
    // = 87.5, the first needle 35 in.
    EXPECT_EQ(Buffer(expander), AlongX({50, 90, 115, 115}));
}

TEST(StitchRows, PlacementShiftedByTheNeedlePositionOnTurningRows) {
    // Turning pattern 1: the phase also follows where the needle stands along the row (10 before
    // its start): 50 - 25 = 25, the first needle 10 in.
    CExpander2 expander;
    expander.SetTatamiDeviation(50);
    RowsSegment seg(&expander, {-10, 5}, {100, 0});
    CLineSegArray rows;
    rows.push_back(Row({0, 0}, {100, 0}, 0, 0));
    seg.SewRows(rows, 1);
    EXPECT_EQ(Buffer(expander), AlongX({10, 50, 90, 100}));
}

TEST(StitchRows, AnchoredPlacementLinesUpAcrossTheDesign) {
    const struct {
        int sewDir;
        std::vector<int> needles;
    } cases[] = {
        // fmod(1 x 0.3 x 40 - 30, 40) = -18: phase 55, 22 after the row's start at 30.
        {0, {52, 92}},
        // The row runs against the sewing direction: the deviation turns round.
        {180, {68, 108}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetUseBlockSewDir(0);
        expander.SetConstSewDir(c.sewDir);
        RowsSegment seg(&expander, {30, 0}, {130, 0});
        CLineSegArray rows;
        rows.push_back(Row({30, 0}, {130, 0}, 0, 0, 1));
        seg.SewRows(rows, 1);
        std::vector<CPoint> expected = AlongX(c.needles);
        expected.push_back({130, 0});
        EXPECT_EQ(Buffer(expander), expected) << c.sewDir;
    }
}

TEST(StitchRows, WithoutADeviationSignTheShiftFollowsTheTurnToTheNextRow) {
    // The deviation goes the way the rows turn: toward +y the first row's phase is +30 (the first
    // needle 30 % of the pitch in), toward -y it is -30 (70 % in).
    const struct {
        const char* name;
        float nextY;
        int firstNeedle;
    } cases[] = {{"next row toward +y", 10, 12}, {"next row toward -y", -10, 28}};
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetTatamiPitch(40);
        expander.SetTatamiDeviation(30);
        expander.SetTurningPattern(TurningOff);
        RowsSegment seg(&expander, {0, 0}, {0, c.nextY});
        CLineSegArray rows;
        rows.push_back(Row({0, 0}, {100, 0}, 0, 1));
        rows.push_back(Row({100, c.nextY}, {0, c.nextY}, 0, 1));
        seg.SewRows(rows, 0);
        ASSERT_GE(expander.PointBuffer().GetSize(), 1) << c.name;
        EXPECT_EQ(Buffer(expander)[0], CPoint(c.firstNeedle, 0)) << c.name << ": " << Show(Buffer(expander));
    }
}

TEST(StitchRows, WithoutTatamiRowsAreSewnEndToEnd) {
    CExpander2 expander;
    expander.SetUseTatami(0);
    RowsSegment seg(&expander, {0, 0}, {0, 300});
    CLineSegArray rows;
    rows.push_back(Row({0, 0}, {300, 0}, 1, 1));
    rows.push_back(Row({300, 0}, {0, 300}, 0, 1));
    seg.SewRows(rows, 0);
    // Only the needle-point rule divides the long rows.
    EXPECT_EQ(Buffer(expander),
              (std::vector<CPoint>{
                  {0, 0}, {100, 0}, {200, 0}, {300, 0}, {200, 100}, {100, 200}, {0, 300}, {0, 300}}));
}

TEST(StitchRows, EmptyRowsLayTheEdgeRunOnly) {
    CExpander2 expander;
    RowsSegment seg(&expander, {0, 0}, {100, 0});
    CLineSegArray rows;
    seg.SewRows(rows, 0);
    EXPECT_EQ(seg.edgeRuns, 1);
    EXPECT_EQ(expander.PointBuffer().GetSize(), 0);
}

TEST(StitchRows, ARowOfNoLengthStillMovesTheNeedle) {
    // Without the middle row the way from (100, 0) to (100, 60) would be divided at the run pitch.
    CExpander2 expander;
    expander.SetTurningPattern(TurningOff);
    expander.SetTatamiPitch(1000);
    RowsSegment seg(&expander, {0, 0}, {0, 60});
    CLineSegArray rows;
    rows.push_back(Row({0, 0}, {100, 0}, 0, 1));
    rows.push_back(Row({100, 60}, {100, 60}));
    rows.push_back(Row({100, 60}, {0, 60}, 0, 1));
    seg.SewRows(rows, 1);
    EXPECT_EQ(Buffer(expander), (std::vector<CPoint>{{100, 0}, {0, 60}, {0, 60}}));

    expander.PointBuffer().RemoveAll();
    rows.erase(rows.begin() + 1);
    seg.SewRows(rows, 1);
    EXPECT_EQ(Buffer(expander), (std::vector<CPoint>{{100, 0}, {100, 20}, {100, 40}, {0, 60}, {0, 60}}));
}

TEST(StitchRows, ClosingStitchesToTheSegmentEnd) {
    CExpander2 expander;
    expander.SetTurningPattern(TurningOff);
    expander.SetTatamiPitch(40);
    RowsSegment seg(&expander, {0, 0}, {0, 100});
    CLineSegArray rows;
    rows.push_back(Row({0, 0}, {10, 0}, 0, 1));
    seg.SewRows(rows, 1);
    // 100.5 from (10, 0) to the end: more than the pitch + 10, divided into three.
    EXPECT_EQ(Buffer(expander), (std::vector<CPoint>{{10, 0}, {7, 33}, {3, 67}, {0, 100}}));
}

TEST(StitchRows, TurningRowNeedles) {
    CExpander2 expander;
    RowsSegment seg(&expander, {0, 0}, {0, 80});
    const CFPoints none;
    CLineSegArray rows;
    // Row 1 from where the needle is: no needle at its start.
    seg.MakeRow({0, 0}, {0, 0}, {100, 0}, 0, 0, 1, 4, 1, none, none, rows);
    // Row 2, even: no end needle; a start needle only for a turn of 5 or more.
    seg.MakeRow({100, 0}, {100, 4}, {0, 4}, 0, 0, 2, 4, 2, none, none, rows);
    seg.MakeRow({0, 4}, {0, 10}, {100, 10}, 0, 0, 3, 4, 3, none, none, rows);
    // Row 4 is the last: its end is the segment's end point.
    seg.MakeRow({100, 10}, {100, 20}, {0, 80}, 0, 1, 4, 4, 4, none, none, rows);
    ASSERT_EQ(rows.size(), 4u);
    const int flags[][2] = {{0, 1}, {0, 1}, {1, 1}, {1, 0}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].m_bStartNeedle, flags[i][0]) << i;
        EXPECT_EQ(rows[i].m_bEndNeedle, flags[i][1]) << i;
        EXPECT_EQ(rows[i].m_nIndex, int(i) + 1);
    }

    // Row 3's turn sets the end needle of row 2: on for a turn of 5 or more with tatami.
    CLineSegArray more;
    seg.MakeRow({0, 0}, {0, 0}, {100, 0}, 0, 0, 1, 9, 1, none, none, more);
    seg.MakeRow({100, 0}, {100, 6}, {0, 6}, 0, 0, 2, 9, 2, none, none, more);
    EXPECT_EQ(more[1].m_bStartNeedle, 1);
    seg.MakeRow({0, 6}, {0, 10}, {100, 10}, 0, 0, 3, 9, 3, none, none, more);
    EXPECT_EQ(more[1].m_bEndNeedle, 0); // (0, 6) to (0, 10): a turn of 4
    seg.MakeRow({100, 10}, {100, 20}, {0, 20}, 1, 0, 4, 9, 4, none, none, more);
    seg.MakeRow({0, 20}, {0, 30}, {100, 30}, 0, 0, 5, 9, 5, none, none, more);
    EXPECT_EQ(more[3].m_bEndNeedle, 1);
    seg.MakeRow({100, 30}, {100, 40}, {0, 40}, 0, 0, 6, 9, 6, none, none, more);
    seg.MakeRow({0, 40}, {0, 50}, {100, 50}, 1, 0, 7, 9, 7, none, none, more);
    EXPECT_EQ(more[5].m_bEndNeedle, 0); // the row before was moved at its finish
    EXPECT_EQ(more[3].m_bStartNeedle, 1);

    expander.SetUseTatami(0);
    CLineSegArray plain;
    seg.MakeRow({0, 0}, {0, 0}, {100, 0}, 0, 0, 1, 9, 1, none, none, plain);
    seg.MakeRow({100, 0}, {100, 6}, {0, 6}, 0, 0, 2, 9, 2, none, none, plain);
    seg.MakeRow({0, 6}, {0, 20}, {100, 20}, 0, 0, 3, 9, 3, none, none, plain);
    EXPECT_EQ(plain[1].m_bStartNeedle, 0);
    EXPECT_EQ(plain[1].m_bEndNeedle, 0);
}

TEST(StitchRows, LeadCandidatesKeptByTheirPlace) {
    CExpander2 expander;
    RowsSegment seg(&expander, {0, 0}, {50, 100});
    const CFPoints candidates = FList({{25, 10}, {25, 3}, {25, -3}, {25, 1}, {0, 0}, {50, 0}});
    CLineSegArray rows;
    // From (0, 0) to the row at (50, 0) rising to (50, 40): kept when off the way by 5 or more,
    // or by 2 to 5 on the row's side.
    seg.MakeRow({0, 0}, {50, 0}, {50, 40}, 0, 0, 3, 9, 3, candidates, CFPoints(), rows);
    ExpectFPoints(rows.back().m_LeadIn, {{25, 10}, {25, 3}}, "near way");
    // A way of 100 or more keeps every candidate but the ends.
    seg.MakeRow({0, 0}, {150, 0}, {150, 40}, 0, 0, 3, 9, 3, candidates, CFPoints(), rows);
    ExpectFPoints(rows.back().m_LeadIn, {{25, 10}, {25, 3}, {25, -3}, {25, 1}, {50, 0}}, "far way");
    // No way at all: nothing.
    seg.MakeRow({50, 0}, {50, 0}, {50, 40}, 0, 0, 3, 9, 3, candidates, CFPoints(), rows);
    EXPECT_EQ(rows.back().m_LeadIn.GetSize(), 0);

    // The way out runs from the row's end (50, 40) to the segment's end (50, 100); the row comes
    // from (0, 40), the side of negative x.
    const CFPoints outCandidates = FList({{40, 70}, {47, 70}, {53, 70}, {49, 70}, {50, 100}});
    seg.MakeRow({0, 0}, {0, 40}, {50, 40}, 0, 0, 3, 9, 3, CFPoints(), outCandidates, rows);
    ExpectFPoints(rows.back().m_LeadOut, {{40, 70}, {47, 70}}, "way out");
}

TEST(StitchRows, OtherTurningPatternsRunFromThePreviousPoint) {
    CExpander2 expander;
    expander.SetTurningPattern(TurningOff);
    RowsSegment seg(&expander, {0, 0}, {100, 50});
    CLineSegArray rows;
    seg.MakeRow({0, 0}, {5, 5}, {100, 0}, 0, 0, 1, 2, 1, CFPoints(), CFPoints(), rows);
    seg.MakeRow({100, 0}, {95, 45}, {100, 50}, 0, 0, 2, 2, 2, FList({{90, 20}}), FList({{1, 1}}), rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].m_ptStart == CFPoint(0, 0));
    EXPECT_EQ(rows[0].m_bStartNeedle, 0);
    EXPECT_EQ(rows[0].m_bEndNeedle, 1);
    EXPECT_TRUE(rows[1].m_ptStart == CFPoint(100, 0));
    EXPECT_EQ(rows[1].m_bStartNeedle, 1); // it has lead-in points
    EXPECT_EQ(rows[1].m_bEndNeedle, 0);   // ends on the segment's end point
    ExpectFPoints(rows[1].m_LeadIn, {{90, 20}}, "lead-in copied");
    EXPECT_EQ(rows[1].m_LeadOut.GetSize(), 0);
}

TEST(StitchRows, LineStampCrossingsKeptByTheMargins) {
    // A run sewn as one fill row from (0, 0) to (200, 0), crossed by vertical line stamp lines at
    // x = 2.5 (too near the start), 3.5, 50, 50.5 (too near 50), 51.5, 196.5 and 197.5 (too near
    // the end). Pattern x 2(x - 100) + 512 for a half-scale stamp centred at (100, 0). The long
    // move from 52 to 197 is divided at 152.
    std::vector<std::vector<CPoint>> lines;
    for (int px : {317, 319, 412, 413, 415, 705, 707})
        lines.push_back({{px, 0}, {px, 1024}});
    const CTilePat pattern = LinePattern(PolyTypeLine, lines);
    CArray<CStampInfo, CStampInfo&> stamps;
    CStampInfo stamp = HalfScaleStamp(pattern, 100, 0);
    stamps.Add(stamp);

    CExpander2 expander;
    expander.SetUseRunBlock(1);
    expander.SetUseTatami(0);
    expander.SetStopPattern(StopNone);
    expander.SetUseStamp(1);
    expander.SetStampInfoArray(&stamps, 0);
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, Pts({{0, 0}, {200, 0}}), 103));
    CSew result;
    EXPECT_EQ(expander.Expand(fig, &result), ExpandStatus::Complete);
    ASSERT_EQ(result.GetSize(), 1);
    EXPECT_EQ(AsVector(result.GetAt(0).GetPoints()), AlongX({0, 4, 50, 52, 152, 197, 200, 200}))
        << Show(AsVector(result.GetAt(0).GetPoints()));
}

TEST(StitchRows, AreaStampsClaimTheirPieceOfARow) {
    // A tatami row from (0, 0) to (200, 0); its carried needles lie at 28, 68, 108, 148 and 188, the
    // stamp fill's at 14, 34, ..., 194. The square stamp covers x 50 to 150, the triangle only
    // touches the row at (100, 0) with one vertex.
    const CTilePat square = LinePattern(PolyTypeArea2, {{{412, 412}, {612, 412}, {612, 612}, {412, 612}}});
    CTilePat kindOne = LinePattern(PolyTypeArea, {{{412, 412}, {612, 412}, {612, 612}, {412, 612}}});
    const CTilePat touching = LinePattern(PolyTypeArea2, {{{512, 512}, {432, 432}, {592, 432}}});
    const struct {
        const char* name;
        CTilePat pattern;
        std::vector<int> xs;
    } cases[] = {
        {"stamp fill inside, tatami outside", square, {0, 28, 54, 74, 94, 114, 134, 188, 200, 200}},
        {"kind 1: no needles inside (the long move divided)", kindOne, {0, 28, 128, 188, 200, 200}},
        {"a touched vertex is no crossing", touching, {0, 28, 68, 108, 148, 188, 200, 200}},
    };
    for (const auto& c : cases) {
        CArray<CStampInfo, CStampInfo&> stamps;
        CStampInfo stamp = HalfScaleStamp(c.pattern, 100, 0);
        stamps.Add(stamp);
        CExpander2 expander;
        expander.SetUseRunBlock(1);
        expander.SetStopPattern(StopNone);
        expander.SetUseStamp(1);
        expander.SetStampInfoArray(&stamps, 0);
        CSewFig fig;
        fig.Add(CSewFigSeg(SewFigRun, Pts({{0, 0}, {200, 0}}), 103));
        CSew result;
        expander.Expand(fig, &result);
        ASSERT_EQ(result.GetSize(), 1) << c.name;
        EXPECT_EQ(AsVector(result.GetAt(0).GetPoints()), AlongX(c.xs))
            << c.name << ": " << Show(AsVector(result.GetAt(0).GetPoints()));
    }
}

TEST(StitchRows, ALaterStampKeepsItsPieceOfTheRow) {
    // Stamp 1 (stitch-filled) covers x 50 to 150, stamp 2 (kind 1) x 100 to 180. Stamp 2 is merged
    // first and keeps 100 to 180; stamp 1 is left 50 to 100.
    const CTilePat filled = LinePattern(PolyTypeArea2, {{{412, 412}, {612, 412}, {612, 612}, {412, 612}}});
    const CTilePat empty = LinePattern(PolyTypeArea, {{{432, 412}, {592, 412}, {592, 612}, {432, 612}}});
    CArray<CStampInfo, CStampInfo&> stamps;
    CStampInfo first = HalfScaleStamp(filled, 100, 0), second = HalfScaleStamp(empty, 140, 0);
    stamps.Add(first);
    stamps.Add(second);
    CExpander2 expander;
    expander.SetUseRunBlock(1);
    expander.SetStopPattern(StopNone);
    expander.SetUseStamp(1);
    expander.SetStampInfoArray(&stamps, 0);
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, Pts({{0, 0}, {200, 0}}), 103));
    CSew result;
    expander.Expand(fig, &result);
    ASSERT_EQ(result.GetSize(), 1);
    EXPECT_EQ(AsVector(result.GetAt(0).GetPoints()), AlongX({0, 28, 54, 74, 94, 188, 200, 200}))
        << Show(AsVector(result.GetAt(0).GetPoints()));
}
