#include "tracer/stitches/tests/StitchFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

TEST_F(StitchTest, AreasGoByColourOfFirstAppearanceWithTheDefaultLastAndBeforeEveryLine) {
    LineItem* line = Straight(0, 3000, 400, 3000, 8);
    AreaItem* a = Square(0, 0, 200, 5);
    AreaItem* b = Square(400, 0, 200, 94);
    AreaItem* c = Square(800, 0, 200, 3);
    Add({line, a, b, c});
    const CSew& sew = Build();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ColourRuns(sew), (std::vector<UINT>{6, 4, 95, 9}));
}

// Run lines of one colour are separate chains; the second starts near where the first ended
// (its start, after the way back).
struct JoinCase {
    float gap;      // model units, 20 a millimetre
    bool connected; // no feed, no lock stitches between
};

class JoinTest : public StitchTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinTest, LinesCloserThanAMillimetreAreJoinedWithoutAJump) {
    Add({Straight(1000, 1000, 1400, 1000, 2), Straight(1000, 1000 + GetParam().gap, 1400, 1000 + GetParam().gap, 2)});
    const CSew& sew = Build();
    EXPECT_EQ(Count(sew, SewSegFeed), GetParam().connected ? 0 : 1);
    // Lock stitches at the second line's start make the stitch after its start point tiny.
    const CPoint start(500, 500 + int(GetParam().gap) / 2);
    double after = -1;
    for (int i = 0; i < sew.GetSize() && after < 0; ++i) {
        const CPoints points = sew.GetAt(i).GetPoints();
        for (int k = 0; k + 1 < points.GetSize() && after < 0; ++k) {
            CPoint p, q;
            points.GetAt(k, &p);
            points.GetAt(k + 1, &q);
            if (p == start && sew.GetAt(i).GetType() == SewSegStitch)
                after = std::hypot(double(q.x - p.x), double(q.y - p.y));
        }
    }
    ASSERT_GE(after, 0);
    EXPECT_EQ(after < 5.0, !GetParam().connected) << after;
}

INSTANTIATE_TEST_SUITE_P(Gaps, JoinTest, ::testing::Values(JoinCase{18.0f, true}, JoinCase{20.0f, false}));

TEST_F(StitchTest, RunTimeFourIsSewnOnceOutAndThreeTimesBackAndEightOnceBack) {
    auto length = [&](int runTime) {
        model.ClearHistory();
        LineItem* line = Straight(1000, 1000, 1800, 1000, 2); // 40 mm
        line->lineSew.firstValue = runTime;
        line->lineSew.secondValue = 20;
        Add({line});
        const CSew& sew = Build();
        double total = 0;
        for (int i = 0; i < sew.GetSize(); ++i) {
            const CPoints points = sew.GetAt(i).GetPoints();
            for (int k = 1; k < points.GetSize(); ++k) {
                CPoint p, q;
                points.GetAt(k - 1, &p);
                points.GetAt(k, &q);
                total += std::hypot(double(q.x - p.x), double(q.y - p.y));
            }
        }
        return total / 400.0; // passes over the 400-unit line
    };
    EXPECT_NEAR(length(2), 2.0, 0.1);
    EXPECT_NEAR(length(4), 4.0, 0.1);
    EXPECT_NEAR(length(8), 2.0, 0.1);
}

TEST_F(StitchTest, AStartIndexPastTheLastSegmentStartsAtTheEndPoint) {
    LineItem* line = Line({{1000, 1000}, {1200, 1000}, {1200, 1400}});
    line->colour = 2;
    line->lineSew.kind = TRACE_LINE_RUN;
    line->startSegment = 7;
    Add({line});
    const CSew& sew = Build();
    ASSERT_GT(sew.GetSize(), 0);
    EXPECT_EQ(sew.GetStartPoint(), CPoint(600, 700));
}

TEST_F(StitchTest, UnderlayTypeOneAtThirtyDegreesPassesAt165And75) {
    AreaItem* area = Square(1000, 1000, 400, 4);
    area->regionSew.directionAngle = 30;
    area->regionSew.underlayOn = 1;
    area->regionSew.underlayType = 1;
    AreaItem* other = Square(2000, 1000, 400, 4);
    other->regionSew.directionAngle = 30;
    other->regionSew.underlayOn = 1;
    other->regionSew.underlayType = 0;
    Add({area, other});
    const CSew& sew = Build();
    EXPECT_EQ(stitches.underlayAngles, (std::vector<std::vector<int>>{{165, 75}, {120}}));
    EXPECT_GT(sew.GetStitchCount(), 0);
}

TEST_F(StitchTest, TwoBuildsWithoutAChangeGiveTheSameListAndFlag) {
    Add({Square(1000, 1000, 400, 4), Straight(0, 0, 400, 0, 3)});
    int first = -1, second = -1;
    CSew* a = stitches.BuildDesignSew(500, &first);
    CSew* b = stitches.BuildDesignSew(500, &second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    EXPECT_EQ(stitches.buildCount, 1);
    stitches.MarkChanged(1);
    stitches.BuildDesignSew(500, &second);
    EXPECT_EQ(stitches.buildCount, 2);
}

TEST_F(StitchTest, EveryAreaAndLineKindSews) {
    const BYTE regions[] = {TRACE_REGION_SATIN,  TRACE_REGION_FILL,   TRACE_REGION_PROG,   TRACE_REGION_MOTIF,
                            TRACE_REGION_CROSS,  TRACE_REGION_CCIRCLE, TRACE_REGION_RADIAL, TRACE_REGION_SPIRAL,
                            TRACE_REGION_STIPPLING};
    const BYTE lines[] = {TRACE_LINE_RUN, TRACE_LINE_ZIGZAG, TRACE_LINE_TRIPLE};
    for (BYTE kind : regions) {
        model.ClearHistory();
        Add({Square(1000, 1000, 400, 4, kind)});
        const CSew& sew = Build();
        EXPECT_GT(sew.GetStitchCount(), 10) << int(kind);
        EXPECT_EQ(failed, 0) << int(kind);
    }
    for (BYTE kind : lines) {
        for (BYTE underlay : {0, 1}) {
            model.ClearHistory();
            LineItem* line = Straight(1000, 1000, 1800, 1200, 6, kind);
            line->lineSew.underlayOn = underlay;
            Add({line});
            const CSew& sew = Build();
            EXPECT_GT(sew.GetStitchCount(), 10) << int(kind) << " " << int(underlay);
            EXPECT_EQ(failed, 0) << int(kind);
        }
    }
}

// The motif rows are clipped at the outline, and a slot whose motif is off takes the other one:
// with only motif 2 in use the fill is the same as with both slots given motif 2.
TEST_F(StitchTest, AMotifAreaStaysInsideItsOutlineAndAnUnusedMotifGivesWayToTheOther) {
    auto stitchesOf = [&](int use1, int use2, int width1) {
        model.ClearHistory();
        AreaItem* area = Square(1000, 1000, 600, 4, TRACE_REGION_MOTIF);
        area->regionSew.motif1Use = use1;
        area->regionSew.motif2Use = use2;
        area->regionSew.motif1Width = width1;
        area->regionSew.motif2Width = 40;
        Add({area});
        std::vector<CPoint> points;
        const CSew& sew = Build();
        EXPECT_EQ(failed, 0);
        for (int i = 0; i < sew.GetSize(); ++i)
            for (int k = 0; k < sew.GetAt(i).GetPoints().GetSize(); ++k) {
                CPoint p;
                sew.GetAt(i).GetPoints().GetAt(k, &p);
                points.push_back(p);
            }
        return points;
    };
    const std::vector<CPoint> only2 = stitchesOf(0, 1, 90);
    ASSERT_GT(only2.size(), 20u);
    // The square spans 300 output units (600 model units at the natural scale).
    const CPoint first = only2.front();
    for (const CPoint& p : only2) {
        EXPECT_LE(std::abs(p.x - first.x), 301);
        EXPECT_LE(std::abs(p.y - first.y), 301);
    }
    EXPECT_EQ(stitchesOf(0, 1, 40), only2) << "motif 1's own width plays no part";
    EXPECT_NE(stitchesOf(1, 1, 90), only2);
}

TEST_F(StitchTest, StipplingReportsItsProgressFromBeginToEnd) {
    std::vector<std::uint32_t> messages;
    int lastPercent = -1;
    bool rising = true;
    stitches.progress = [&](const std::uint32_t* record) {
        messages.push_back(record[0]);
        if (record[0] == 0x1403) {
            rising = rising && int(record[1]) >= lastPercent && record[1] <= 100;
            lastPercent = int(record[1]);
        }
    };
    Add({Square(1000, 1000, 400, 4, TRACE_REGION_STIPPLING), Square(3000, 1000, 400, 5, TRACE_REGION_FILL)});
    Build();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.front(), 0x1401u);
    EXPECT_EQ(messages.back(), 0x1404u);
    EXPECT_TRUE(rising);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), 0x1401u), 1) << "only the stippled area reports";
}

TEST_F(StitchTest, ShapedSatinWithinFiveUnitsFallsBackToTheDivision) {
    // 8 model units are 4 output units: too small for the shaped satin.
    AreaItem* small = Square(1000, 1000, 8, 4, TRACE_REGION_SATIN);
    small->regionSew.directionType = 1;
    Add({small});
    EXPECT_GT(Build().GetStitchCount(), 0);
    EXPECT_EQ(stitches.satinGeneratorRuns, 0);
    model.ClearHistory();
    AreaItem* large = Square(1000, 1000, 400, 4, TRACE_REGION_SATIN);
    large->regionSew.directionType = 1;
    Add({large});
    EXPECT_GT(Build().GetStitchCount(), 10);
    EXPECT_EQ(stitches.satinGeneratorRuns, 1);
}

TEST_F(StitchTest, ConcentricCirclesKeepTheirCentreInTheModelSquare) {
    AreaItem* area = Square(11800, 11800, 400, 4, TRACE_REGION_CCIRCLE);
    stitches.origin = CPoint(2000, 2000);
    Add({area});
    EXPECT_GT(Build().GetStitchCount(), 10);
    EXPECT_EQ(stitches.lastCentre, CPoint(6000, 6000));
}

// A closed zigzag line that starts in the middle of its top edge: the satin covers the start
// point from both sides, without a gap between the columns.
TEST_F(StitchTest, TheSatinColumnsOfAClosedZigzagLineMeetAtItsStart) {
    LineItem* line = Line({{1000, 1000}, {1400, 1000}, {1400, 1400}, {1000, 1400}, {1000, 1000}});
    SetLinkPair(line, 1, line, 0, true);
    line->colour = 4;
    line->lineSew.kind = TRACE_LINE_ZIGZAG;
    line->lineSew.secondValue = 40;
    line->lineSew.firstValue = 40;
    line->startSegment = 0;
    line->startFraction = 0.5f;
    Add({line});
    const CSew& sew = Build();
    ASSERT_EQ(failed, 0);
    int nearestLeft = 1000, nearestRight = 1000;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() == SewSegFeed)
            continue;
        const CPoints points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            // Needle points on the column's far rails, 2 mm either side of the line.
            if (std::abs(std::abs(p.y - 500) - 20) > 2)
                continue;
            if (p.x <= 600)
                nearestLeft = std::min(nearestLeft, 600 - p.x);
            else
                nearestRight = std::min(nearestRight, p.x - 600);
        }
    }
    EXPECT_LE(nearestLeft, 4);
    EXPECT_LE(nearestRight, 4);
}

TEST_F(StitchTest, UnsewnFiguresGiveNoStitches) {
    AreaItem* area = Square(1000, 1000, 400, 4, TRACE_REGION_NONE);
    LineItem* line = Straight(0, 0, 400, 0, 3, TRACE_LINE_NONE);
    AreaItem* uncoloured = Square(2000, 1000, 400, -1);
    Add({area, line, uncoloured});
    EXPECT_EQ(Build().GetSize(), 0);
}

TEST_F(StitchTest, AJoinedTreeIsToldOutAndBackFromItsFirstLine) {
    // A T: the stem from (1000, 1000) to (1400, 1000), two branches at its end.
    LineItem* stem = Straight(1000, 1000, 1400, 1000, 2);
    LineItem* up = Straight(1400, 1000, 1400, 600, 2);
    LineItem* down = Straight(1400, 1000, 1400, 1400, 2);
    SetLinkPair(stem, 1, up, 0, false);
    SetLinkPair(up, 0, down, 0, false);
    Add({stem, up, down});
    const CSew& sew = Build();
    EXPECT_EQ(Count(sew, SewSegFeed), 0);
    EXPECT_EQ(sew.GetStartPoint(), CPoint(500, 500));
    EXPECT_EQ(sew.GetEndPoint(), CPoint(500, 500));
    CRect box;
    sew.GetMinRect(&box, 1);
    EXPECT_EQ(box, CRect(500, 300, 700, 700));
}

} // namespace
