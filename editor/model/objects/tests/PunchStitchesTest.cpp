/*
 * Checks what a punch object sews: where its fasten stitches go, how long its stitches are kept,
 * and when a wide column is divided. Feeds cut a figure into stretches of sewn segments; a stretch
 * is fastened where a feed cuts it off, while the outer ends of the figure follow the requested
 * stop pattern. That rule is first tried on strings of segment kinds alone, then real stitches are
 * made through GetStitches, which reuses its result until it is discarded.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/punch/EmbPunch.h"

#include "stitch/underlay/UnderSew.h"

#include "testsupport/SewFigures.h"

#include <cmath>
#include <string>
#include <vector>

using testsupport::ColumnSegment;
using testsupport::FigureOf;
using testsupport::RunSegment;

namespace {

// The stop pattern of each segment of a figure, as segment kinds: R run, F feed, B block, U a
// block whose under-sewing was made.
std::vector<STOP_PATTERN> PatternsOf(const std::string& kinds, STOP_PATTERN stop) {
    const int n = int(kinds.size());
    std::vector<STOP_PATTERN> patterns;
    for (int i = 0; i < n; ++i) {
        auto feed = [&](int k) { return kinds[size_t(k)] == 'F'; };
        // A stretch is an unbroken row of segments that are not feeds. The bounds tests come
        // before the neighbour is looked up, so feed() never gets an index outside the string.
        const bool starts = !feed(i) && (i == 0 || feed(i - 1));
        const bool ends = !feed(i) && (i == n - 1 || feed(i + 1));
        patterns.push_back(PunchSegmentStopPattern(stop, i, n, starts, ends, kinds[size_t(i)] == 'U'));
    }
    return patterns;
}

} // namespace

TEST(PunchStopPatterns, TheFiguresStopPatternReachesOnlyItsFirstStartAndLastEnd) {
    struct Case {
        std::string name;
        std::string kinds;
        STOP_PATTERN stop;
        std::vector<STOP_PATTERN> patterns;
    };
    // Take RFU with start only: R gets its start from the figure and its end from the feed, so it
    // fastens both. U begins after a feed, but an under-sewn block leaves the start out of its own
    // pattern, and the figure asks for no stop at the end, so nothing remains. Joints inside a
    // stretch, as in BBB, get no fastening.
    const std::vector<Case> cases = {
        {"one run, none", "R", StopNone, {StopNone}},
        {"one run, both", "R", StopBothEnds, {StopBothEnds}},
        {"one run, start", "R", StopStartOnly, {StopStartOnly}},
        {"run feed run, none", "RFR", StopNone, {StopEndOnly, StopNone, StopStartOnly}},
        {"run feed run, both", "RFR", StopBothEnds, {StopBothEnds, StopNone, StopBothEnds}},
        {"run feed run, end only", "RFR", StopEndOnly, {StopEndOnly, StopNone, StopBothEnds}},
        {"run feed run feed run, none", "RFRFR", StopNone, {StopEndOnly, StopNone, StopBothEnds, StopNone, StopStartOnly}},
        {"three blocks, both", "BBB", StopBothEnds, {StopStartOnly, StopNone, StopEndOnly}},
        {"three blocks, none", "BBB", StopNone, {StopNone, StopNone, StopNone}},
        {"three blocks, start only", "BBB", StopStartOnly, {StopStartOnly, StopNone, StopNone}},
        {"under-sewn first block, none", "UFB", StopNone, {StopEndOnly, StopNone, StopStartOnly}},
        {"under-sewn first block then a run, none", "UR", StopNone, {StopNone, StopNone}},
        {"under-sewn only block, none", "U", StopNone, {StopNone}},
        {"under-sewn only block, both", "U", StopBothEnds, {StopEndOnly}},
        {"under-sewn last block after a feed, start only", "RFU", StopStartOnly, {StopBothEnds, StopNone, StopNone}},
        {"patterns outside 0 to 3 fasten nowhere", "R", STOP_PATTERN(7), {StopNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PatternsOf(c.kinds, c.stop), c.patterns);
    }
}

class PunchStitchesTest : public HostTest {
protected:
    void SetUp() override { host.m_Threads = {25}; }
    CEmbPunch Punch(const CSewFig& figure) const { return CEmbPunch(design, CRect(0, 0, 1, 1), figure); }
};

// Fasten stitches are the only stitches of at most 3 units in these figures: the runs' pitch is
// 20 and the columns are 40 wide.
TEST_F(PunchStitchesTest, FastenStitchesLieExactlyAtTheStretchEnds) {
    host.m_Punch.m_Attr.Get<PunchAttr::RunPitch>() = 20;
    host.m_Punch.m_Attr.Get<PunchAttr::UseUnderSew>() = 1;
    host.m_Punch.m_Attr.Get<PunchAttr::UnderSewType>() = UndersewEdge;
    host.m_Punch.m_nColor = 25;
    // Run, block, feed, then a block that gets its under-sewing: two stretches.
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {200, 0}}), ColumnSegment(200, 0, 2, 300, 40),
                                      RunSegment({{500, 40}, {700, 400}}, 103, SewFigFeed),
                                      ColumnSegment(700, 400, 2, 300, 40)}));
    const CSew* sew = punch.GetStitches(StopBothEnds);
    ASSERT_GT(sew->GetSize(), 0);

    // The first stretch is the run and the block, entering at (0, 0) and leaving on side 2 at
    // (500, 40). The second is the last block alone, from (700, 400) to (1000, 440).
    const std::vector<CPoint> ends = {{0, 0}, {500, 40}, {700, 400}, {1000, 440}};
    std::vector<int> found(ends.size(), 0);
    for (int s = 0; s < sew->GetSize(); ++s) {
        const CSewSeg seg = sew->GetAt(s);
        if (seg.GetType() == SewSegFeed)
            continue;
        const CPoints& points = seg.GetPoints();
        for (int i = 1; i < points.GetSize(); ++i) {
            CPoint a, b;
            points.GetAt(i - 1, &a);
            points.GetAt(i, &b);
            const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
            if (length == 0 || length > 3)
                continue;
            // A short stitch lies beside one of the stretch ends, and nowhere else.
            bool near = false;
            for (size_t e = 0; e < ends.size(); ++e) {
                // The reach of 45 is a little more than the column width of 40, so a fasten stitch
                // may lie anywhere across the end of a column.
                if (std::hypot(double(a.x - ends[e].x), double(a.y - ends[e].y)) <= 45) {
                    ++found[e];
                    near = true;
                }
            }
            EXPECT_TRUE(near) << "a short stitch at " << a.x << ", " << a.y;
        }
    }
    for (size_t e = 0; e < ends.size(); ++e)
        EXPECT_GT(found[e], 0) << "fasten stitches at " << ends[e].x << ", " << ends[e].y;
    // The feed was built with colour 103, so finding 25 throughout shows that the object's own
    // colour is the one sewn.
    for (int s = 0; s < sew->GetSize(); ++s)
        EXPECT_EQ(sew->GetAt(s).GetColor(), 25u);
}

TEST_F(PunchStitchesTest, StitchesAreKeptUntilSomethingChanges) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {200, 0}})}));
    const CSew* first = punch.GetStitches(StopNone);
    const int count = first->GetStitchCount();
    // The same pointer shows that the stitches were not made again, so a different stop pattern in
    // a later call has no effect until something discards them.
    EXPECT_EQ(punch.GetStitches(StopBothEnds), first);
    EXPECT_EQ(punch.GetStitches(StopBothEnds)->GetStitchCount(), count) << "made with the first call's pattern";
    punch.Move(10, 0);
    const CSew* moved = punch.GetStitches(StopNone);
    CRect box;
    moved->GetMinRect(&box, 1);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(punch.GetPartRect(0), box);
}

TEST_F(PunchStitchesTest, AForcedDivisionFollowsTheHoop) {
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 2, 100, 400)}));
    const int divided = punch.GetStitches(StopNone)->GetStitchCount();
    host.m_bMultiNeedle = TRUE;
    // The hoop is host state and not part of the object, so the kept stitches have to be discarded
    // by hand; otherwise the second count would be taken from the divided set.
    punch.InvalidateStitches();
    const int whole = punch.GetStitches(StopNone)->GetStitchCount();
    EXPECT_GT(divided, whole) << "a 40 mm column is divided unless the hoop is multi-needle";
}
