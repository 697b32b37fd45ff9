// The conversion of the design's objects to stitches: thread cuts, fasten stitches and the
// assembly.
#include "StitchDataSupport.h"

#include "stitch/expander/FastenStitch.h"

#include <algorithm>
#include <string>

namespace {

using namespace stitchdata;

// The cases need two distinct thread colours: equal ones leave a gap or seam to be judged by
// distance, different ones bring in the colour change rule.
constexpr UINT kBlue = 20;
constexpr UINT kRedColour = 21;

// Converts the document's whole sewing order and keeps the result. allIncluded starts at -1, a
// value no test expects, so a later 0 or 1 must have been written by the conversion.
struct Stitches : StitchDocFixture {
    // Empties the output first, so a test that converts twice looks at the last run alone. With
    // decideTrims FALSE the parts keep the cut flags they were given, except where a joined seam
    // clears one.
    void Convert(BOOL decideTrims = TRUE) {
        out.RemoveAll();
        doc.ObjectsToStitches(doc.m_SewOrderList, &out, &allIncluded, decideTrims);
    }
    // Reads the flag from the part's own stitches and not from the output list, because the
    // conversion writes its decisions back into the parts. The segment index counts feeds too.
    static int Cut(CStubPart& part, int p, int seg) { return part.m_Sews[size_t(p)].GetAt(seg).GetCut(); }
    CSew out;
    int allIncluded = -1;
};

// Two parts in a row, the first ending at (100, 0); the cut flag written on each segment.
TEST_F(Stitches, ThreadCutsBetweenAndInsideParts) {
    // The flags are those of the two sewing order elements. They govern distance cuts inside a
    // part and from it to the next part, while a colour change cuts even with both at 0.
    struct Case {
        const char* what;
        CSew first;
        CSew second;
        UINT secondColor;
        int firstFlag;
        int secondFlag;
        std::vector<int> firstCuts;  // every segment of the first part
        std::vector<int> secondCuts; // every segment of the second part
    };
    // Coordinates are tenths of a millimetre: the first part ends at x = 100, so a start at 120 is
    // 2.0 mm away and stays uncut, and one at 121 is 2.1 mm away and is cut. The last segment of
    // the design has no jump after it and repeats the decision before it. A segment listed without
    // a fourth value starts with cut flag 1, which is why the untouched feeds are expected to read
    // 1.
    const Case cases[] = {
        {"2.0 mm apart: the distance must be greater",
         SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}}),
         SewOf({{SewSegStitch, kBlue, Line(120, 200, 0)}}),
         kBlue,
         1,
         1,
         {0},
         {0}},
        {"2.1 mm apart: a cut after the first part, and the last segment takes the last decision",
         SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}}),
         SewOf({{SewSegStitch, kBlue, Line(121, 200, 0)}}),
         kBlue,
         1,
         1,
         {1},
         {1}},
        {"a colour change cuts at no distance, whatever the flags",
         SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}}),
         SewOf({{SewSegStitch, kRedColour, Line(100, 200, 0)}}),
         kRedColour,
         0,
         0,
         {1},
         {1}},
        {"a part with flag 0 keeps its inner jump and the jump into the next part uncut",
         SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)},
                {SewSegFeed, kBlue, {{100, 0}, {500, 0}}},
                {SewSegStitch, kBlue, Line(500, 600, 0)}}),
         SewOf({{SewSegStitch, kBlue, Line(1000, 1100, 0)}}),
         kBlue,
         0,
         1,
         {0, 1, 0},
         {0}},
        {"the jump into the next part is the first part's decision, not the next one's",
         SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)},
                {SewSegFeed, kBlue, {{100, 0}, {500, 0}}},
                {SewSegStitch, kBlue, Line(500, 600, 0)}}),
         SewOf({{SewSegStitch, kBlue, Line(1000, 1100, 0)}}),
         kBlue,
         1,
         0,
         {1, 1, 1},
         {1}},
        {"inside a part 2.0 mm is no jump to cut",
         SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}, {SewSegStitch, kBlue, Line(100, 200, 20)}}),
         SewOf({{SewSegStitch, kBlue, Line(200, 300, 20)}}),
         kBlue,
         1,
         1,
         {0, 0},
         {0}},
        {"inside a part 2.1 mm is cut",
         SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}, {SewSegStitch, kBlue, Line(100, 200, 21)}}),
         SewOf({{SewSegStitch, kBlue, Line(200, 300, 21)}}),
         kBlue,
         1,
         1,
         {1, 0},
         {0}},
        {"feeds keep the flag they had",
         SewOf({{SewSegStitch, kBlue, Line(0, 100, 0), 0},
                {SewSegFeed, kBlue, {{100, 0}, {110, 0}}, 0},
                {SewSegStitch, kBlue, Line(110, 200, 0), 1}}),
         SewOf({{SewSegStitch, kBlue, Line(200, 300, 0), 1}}),
         kBlue,
         1,
         1,
         {0, 0, 0},
         {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lists are emptied together with the objects, or the next case would still convert
        // parts of the one before.
        objects.clear();
        doc.m_ObjList.RemoveAll();
        doc.m_SewOrderList.RemoveAll();
        CStubPart& a = AddStub();
        CStubPart& b = AddStub();
        a.SetPart(0, c.first, kBlue);
        b.SetPart(0, c.second, c.secondColor);
        Order(a, 0, c.firstFlag);
        Order(b, 0, c.secondFlag);
        Convert();
        // The loops run over the expected values, so a segment missing from a case's list would go
        // unchecked.
        for (size_t s = 0; s < c.firstCuts.size(); ++s)
            EXPECT_EQ(Cut(a, 0, int(s)), c.firstCuts[s]) << "first part, segment " << s;
        for (size_t s = 0; s < c.secondCuts.size(); ++s)
            EXPECT_EQ(Cut(b, 0, int(s)), c.secondCuts[s]) << "second part, segment " << s;
    }
}

// The flag starts at 1, so the 0 shows that the conversion decided it. With no jump after the
// segment and no earlier decision to repeat, the answer is no cut.
TEST_F(Stitches, SingleSegmentEndsUncut) {
    CStubPart& a = AddStub();
    a.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(0, 100, 0), 1}}));
    Order(a, 0);
    Convert();
    EXPECT_EQ(Cut(a, 0, 0), 0);
}

// The jump inside the line part is 50 mm (100 to 600) and the one to the next part 80 mm (700 to
// 1500), so an ordinary part would be cut after segments 0 and 2. Segment 1 is a feed, whose flag
// is not decided by distance, and is left out of the checks.
TEST_F(Stitches, CutLineLinePartGetsNeitherCutsNorLocks) {
    CStubPart& line = AddStub();
    line.m_bCutLine = TRUE;
    line.SetPart(1, SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)},
                           {SewSegFeed, kBlue, {{100, 0}, {600, 0}}},
                           {SewSegStitch, kBlue, Line(600, 700, 0)}}));
    CStubPart& next = AddStub();
    next.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(1500, 1600, 0)}}));
    Order(line, 1);
    Order(next, 0);
    Convert();
    EXPECT_EQ(Cut(line, 1, 0), 0) << "no distance cut inside";
    EXPECT_EQ(Cut(line, 1, 2), 0) << "no distance cut into the next part";
    int jp = -1, jn = -1;
    EXPECT_EQ(doc.GetStopPattern(doc.m_SewOrderList.GetHead(), &jp, &jn), StopNone);
    // A cut line's region part is an ordinary part.
    line.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(3000, 3100, 0)}}));
    // The same object now answers differently for its region part, so the exception depends on the
    // object being a cut line and on the part index together. The region part lies 140 mm beyond
    // the other stitches, so no seam can drop a lock.
    EXPECT_EQ(doc.GetStopPattern(CSewOrderElement(&line, 0), &jp, &jn), StopBothEnds);
}

// Two parts whose seam the case describes: the first part's stitches end at (100, 0); the stop
// pattern and join flags of each.
TEST_F(Stitches, StopPatternsAtSeams) {
    // A pattern names the locks a part keeps. A seam sewn through therefore shows as StopStartOnly
    // on the first part and StopEndOnly on the second: the two locks that face each other are
    // gone, the outer ones stay.
    struct Case {
        const char* what;
        CSew first;
        CSew second;
        UINT secondColor;
        // These can lie away from the stitches. That is what separates parts whose stitches meet
        // from parts that are joined by an extra run through a shared exit and entry point.
        CPoint firstExit, secondEntry; // the objects' own exit and entry points
        STOP_PATTERN firstPattern, secondPattern;
        int firstJoinsNext, secondJoinsPrevious;
    };
    const CPoint end(100, 0);
    const CSew plain = SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}});
    const CSew endsInSatin = SewOf({{SewSegStitch, kBlue, Line(0, 50, 0)},
                                    {SewSegSatin11, kBlue, {{50, 0}, {50, 10}, {100, 0}, {100, 10}}}});
    // One stitch of 10 mm starting at p, so p alone sets the distance of the seam from the first
    // part's end.
    auto from = [](CPoint p) { return SewOf({{SewSegStitch, kBlue, {p, CPoint(p.x + 100, p.y)}}}); };
    // Stitches that meet within 1.0 mm drop the facing locks without a join. In the joined case
    // the stitches are 2.5 mm apart (100 to 125), too far to meet, but the shared point at 120 is
    // 2.0 mm from the first part and 0.5 mm from the second, so a run bridges them. With the
    // shared point at 131 the first distance is 3.1 mm and the join is refused, though the second
    // is only 0.4 mm.
    const Case cases[] = {
        {"0.8 mm seam of plain stitches drops both locks",
         plain,
         from({108, 0}),
         kBlue,
         end,
         {108, 0},
         StopStartOnly,
         StopEndOnly,
         0,
         0},
        {"1.0 mm still meets",
         plain,
         from({100, 10}),
         kBlue,
         end,
         {100, 10},
         StopStartOnly,
         StopEndOnly,
         0,
         0},
        {"1.1 mm no longer meets",
         plain,
         from({100, 11}),
         kBlue,
         end,
         {100, 11},
         StopBothEnds,
         StopBothEnds,
         0,
         0},
        {"0.8 mm seam out of satin keeps both",
         endsInSatin,
         from({108, 0}),
         kBlue,
         end,
         {108, 0},
         StopBothEnds,
         StopBothEnds,
         0,
         0},
        {"0.8 mm seam into satin keeps both",
         plain,
         SewOf({{SewSegSatin22, kBlue, {{108, 0}, {108, 10}, {150, 0}, {150, 10}}},
                {SewSegStitch, kBlue, Line(150, 250, 10)}}),
         kBlue,
         end,
         {108, 0},
         StopBothEnds,
         StopBothEnds,
         0,
         0},
        {"another colour keeps both",
         plain,
         from({108, 0}),
         kRedColour,
         end,
         {108, 0},
         StopBothEnds,
         StopBothEnds,
         0,
         0},
        {"entry and exit together near both ends: joined by a run",
         plain,
         from({125, 0}),
         kBlue,
         {120, 0},
         {120, 0},
         StopStartOnly,
         StopEndOnly,
         1,
         1},
        {"the exit 3.1 mm from the stitches: no join",
         plain,
         from({135, 0}),
         kBlue,
         {131, 0},
         {131, 0},
         StopBothEnds,
         StopBothEnds,
         0,
         0},
        {"far apart", plain, from({500, 0}), kBlue, end, {500, 0}, StopBothEnds, StopBothEnds, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        objects.clear();
        doc.m_ObjList.RemoveAll();
        doc.m_SewOrderList.RemoveAll();
        CStubPart& a = AddStub();
        CStubPart& b = AddStub();
        a.SetPart(0, c.first, kBlue);
        a.SetEntryExit(0, CPoint(0, 0), c.firstExit);
        b.SetPart(0, c.second, c.secondColor);
        // The second part leaves at its own last stitch, so only the seam between the two parts
        // varies from case to case.
        b.SetEntryExit(0, c.secondEntry, c.second.GetEndPoint());
        Order(a, 0);
        Order(b, 0);
        int jp = -1, jn = -1;
        // No conversion has to run first: the pattern is worked out from the parts and the sewing
        // order as they stand.
        EXPECT_EQ(doc.GetStopPattern(doc.m_SewOrderList.GetHead(), &jp, &jn), c.firstPattern);
        EXPECT_EQ(jp, 0);
        EXPECT_EQ(jn, c.firstJoinsNext);
        EXPECT_EQ(doc.GetStopPattern(doc.m_SewOrderList.GetTail(), &jp, &jn), c.secondPattern);
        EXPECT_EQ(jp, c.secondJoinsPrevious);
        // In the joined case jn still holds 1 from the call before, so this 0 shows that a call
        // also writes the flag of the side without a neighbour.
        EXPECT_EQ(jn, 0);
    }
}

// The two reasons for having no locks are kept apart: part 0 has stitches but is not sewn, part 2
// is in the order but holds no segment.
TEST_F(Stitches, UnsewnAndEmptyPartsGetNoLocks) {
    CStubPart& a = AddStub();
    a.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}}));
    a.m_Sewn[0] = FALSE;
    a.SetPart(2, CSew());
    Order(a, 0);
    Order(a, 2);
    // Starting at 5 shows that both join flags are cleared even when the answer is StopNone and no
    // neighbour matters.
    int jp = 5, jn = 5;
    EXPECT_EQ(doc.GetStopPattern(CSewOrderElement(&a, 0), &jp, &jn), StopNone);
    EXPECT_EQ(jp + jn, 0);
    EXPECT_EQ(doc.GetStopPattern(CSewOrderElement(&a, 2), &jp, &jn), StopNone);
}

// The neighbours skip parts that are not sewn or hold no stitch, and are always those of the
// document's sewing order.
TEST_F(Stitches, SewnNeighboursInTheDocumentsOrder) {
    CStubPart& a = AddStub();
    CStubPart& gap = AddStub();
    CStubPart& b = AddStub();
    a.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}}));
    // Each part of this object fails one condition: part 0 holds only a feed and so no stitch,
    // part 1 has a stitch but is switched off. Both must be passed over in either direction.
    gap.SetPart(0, SewOf({{SewSegFeed, kBlue, {{0, 0}, {10, 0}}}}));
    gap.SetPart(1, SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}}));
    gap.m_Sewn[1] = FALSE;
    b.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(200, 300, 0)}}));
    Order(a, 0);
    Order(gap, 0);
    Order(gap, 1);
    Order(b, 0);
    EXPECT_EQ(doc.FindNextSewnElement(CSewOrderElement(&a, 0))->m_pObject, &b);
    EXPECT_EQ(doc.FindPreviousSewnElement(CSewOrderElement(&b, 0))->m_pObject, &a);
    // The search may start from a part that is itself not sewn. From part 1 it steps back over
    // part 0 of the same object and reaches a.
    EXPECT_EQ(doc.FindPreviousSewnElement(CSewOrderElement(&gap, 1))->m_pObject, &a);
    EXPECT_EQ(doc.FindPreviousSewnElement(CSewOrderElement(&a, 0)), nullptr);
    EXPECT_EQ(doc.FindNextSewnElement(CSewOrderElement(&b, 0)), nullptr);
    // An element outside the sewing order has no position to search from, so the result is null,
    // the same as at the end of the order.
    EXPECT_EQ(doc.FindNextSewnElement(CSewOrderElement(&b, 2)), nullptr) << "not in the order";

    // Converting b alone still finds a before it: the seam of 1.0 mm drops b's start lock.
    b.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(110, 300, 0)}}));
    CSewOrderList alone;
    alone.AddTail(CSewOrderElement(&b, 0));
    int jp = 0, jn = 0;
    // In the separate list b has no neighbour and would keep both locks. The start lock goes only
    // because a, which ends at 100, is found in the document's order 10 units before b's new start
    // at 110. The end lock stays, as nothing follows b.
    EXPECT_EQ(doc.GetStopPattern(alone.GetHead(), &jp, &jn), StopEndOnly);
}

// A joined seam: the run from the first part's stitches to the second's, and no cut between.
TEST_F(Stitches, JoinedSeamClearsTheCutOfThePartBefore) {
    // The first part's stitches end at 100, both objects share the point 120, and the second
    // part's stitches start at 125. The gap of 2.5 mm would be wide enough for a cut if the parts
    // were not joined.
    CStubPart& a = AddStub();
    CStubPart& b = AddStub();
    a.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(0, 100, 0), 1}}));
    a.SetEntryExit(0, CPoint(0, 0), CPoint(120, 0));
    b.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(125, 300, 0), 1}}));
    b.SetEntryExit(0, CPoint(120, 0), CPoint(300, 0));
    Order(a, 0);
    Order(b, 0);
    // Trims are not decided here, so the change of the first part's flag from 1 to 0 can come only
    // from the join.
    Convert(FALSE);
    EXPECT_EQ(Cut(a, 0, 0), 0);
    // No feed in the whole list: the parts are sewn through.
    for (int i = 0; i < out.GetSize(); ++i)
        EXPECT_NE(out.GetAt(i).GetType(), SewSegFeed) << i;
}

// What the assembly adds and keeps: the fasten stitches of each part in place, a stitch-data
// object as it is, and the all-included flag.
TEST_F(Stitches, AssemblyOfPartsAndStitchData) {
    CStubPart& a = AddStub();
    a.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(0, 200, 0)}}));
    Order(a, 0);
    const CSew data = SewOf({{SewSegStitch, kRedColour, Line(1000, 1200, 500)}});
    // With 0 as second argument the conversion reports allIncluded as 0; a stitch-data object
    // added with 1 leaves it at 1.
    AddStitchData(data, 0);
    Convert();
    EXPECT_EQ(allIncluded, 0);
    CSew startLocks, endLocks;
    // The expected locks are calculated from the part's own stitches. Both ends count, because
    // nothing precedes the part and the stitch data after it has another colour and lies far away.
    CalcFastenStitch(a.m_Sews[0], StopBothEnds, CPoint(0, 0), CPoint(200, 0), 0, 0, startLocks, endLocks,
                     nullptr);
    // Without this check the sum below would also hold if neither side had any fasten stitches.
    ASSERT_GT(startLocks.GetStitchCount() + endLocks.GetStitchCount(), 0);
    // The stitch data enters the sum with its plain count, so locks added to it would make the
    // total too large.
    EXPECT_EQ(out.GetStitchCount(), a.m_Sews[0].GetStitchCount() + startLocks.GetStitchCount() +
                                        endLocks.GetStitchCount() + data.GetStitchCount());
    const std::vector<CPoint> points = AllPoints(out);
    const std::vector<CPoint> tail = AllPoints(data);
    // Guards the iterator arithmetic below, which would start before the first point if the output
    // were shorter than the data.
    ASSERT_GE(points.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), points.end() - std::ptrdiff_t(tail.size())))
        << "the stitch data comes last, as it is";
}

TEST_F(Stitches, ScalableStitchDataKeepsAllIncluded) {
    AddStitchData(SewOf({{SewSegStitch, kRedColour, Line(1000, 1200, 500)}}), 1);
    Convert();
    EXPECT_EQ(allIncluded, 1);
    // A design that yields no stitches reports 1 as well, so the flag means something here only
    // together with a non-empty output.
    EXPECT_GT(out.GetStitchCount(), 0);
}

// The gap is 90 mm (100 to 1000), so deciding gives the first part a cut. It starts at 0, the
// opposite, which makes the two runs distinguishable.
TEST_F(Stitches, DecisionsStayWhenTrimsAreNotDecided) {
    CStubPart& a = AddStub();
    CStubPart& b = AddStub();
    a.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(0, 100, 0), 0}}));
    b.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(1000, 1100, 0), 1}}));
    Order(a, 0);
    Order(b, 0);
    Convert(FALSE);
    EXPECT_EQ(Cut(a, 0, 0), 0);
    EXPECT_EQ(Cut(b, 0, 0), 1);
    Convert(TRUE);
    EXPECT_EQ(Cut(a, 0, 0), 1);
}

TEST_F(Stitches, EmptyAndUnsewnPartsContributeNothing) {
    CStubPart& a = AddStub();
    a.SetPart(0, SewOf({{SewSegStitch, kBlue, Line(0, 100, 0)}}));
    a.m_Sewn[0] = FALSE;
    a.SetPart(1, CSew());
    Order(a, 0);
    Order(a, 1);
    Convert();
    EXPECT_EQ(out.GetSize(), 0);
    // Parts that contribute nothing do not clear the flag, so an empty result still counts as all
    // included.
    EXPECT_EQ(allIncluded, 1);
}

} // namespace
