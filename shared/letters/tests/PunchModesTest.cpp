/*
 * Plays clicks and mode keys into a small host and compares the segments closed, the rails left
 * over and the modes shown. A click goes to Host, which asks the modes for the side and puts an
 * anchor on their rails. A mode switch calls back into Host to close a segment, drop the previews
 * or show the mode. Rails, mode and click state live in the modes object and are changed from both
 * sides, so the order of steps within a click matters. Each sequence runs on a fresh host, so
 * nothing carries over.
 */
#include "shared/letters/PunchModes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Points = std::vector<CPoint>;

// Keeps only the positions. Flags and controls are left out, so the two ways of starting a line,
// which differ just there, compare equal.
Points ModeRailPoints(const CAnchorPoints& rail) {
    Points points;
    for (INT_PTR i = 0; i < rail.GetSize(); ++i)
        points.emplace_back(rail[i].x, rail[i].y);
    return points;
}

// Equality takes in the type and both rails. A line segment has an empty rail1, so a stray second
// rail on a run or feed counts as a difference.
struct Segment {
    SewFigSegType type;
    Points rail0, rail1;
    bool operator==(const Segment&) const = default;
};

// A host that places a click as both tools do at their plainest: a line point on rail 0, a column
// point on the side of the click state. A curved click's anchor gets active controls beside it, so
// that how a line after a column starts shows.
class Host : public IPunchModeHost {
public:
    explicit Host(EPunchLineStart start) : modes(*this, start) {}

    void Click(CPoint at) {
        // A line click leaves the click state alone and only adds to rail 0.
        if (!CPunchModes::IsColumnMode(modes.m_nMode)) {
            AppendPunchRailAnchor(modes.m_Rails[0], at, 0);
            return;
        }
        // State 0 means that a new column begins, so points left from before go. A column that
        // follows a line starts at state 1 with the line's end already on rail 0; it skips this
        // and keeps that anchor.
        if (modes.m_nState == 0) {
            modes.m_Rails[0].RemoveAll();
            modes.m_Rails[1].RemoveAll();
        }
        // The side comes from the state before the click, since AddPunchColumnPoint moves the
        // state on as its last step.
        AddPunchColumnPoint(at, modes.NextColumnSide());
    }

    void ClosePunchSegment(SewFigSegType type) override {
        // The mode of the segment being closed must still be set here, as rail 1 is taken only in
        // a column mode. Were the run's mode set first, the closed column would come out with an
        // empty second rail.
        figure.push_back({type, ModeRailPoints(modes.m_Rails[0]),
                          CPunchModes::IsColumnMode(modes.m_nMode) ? ModeRailPoints(modes.m_Rails[1]) : Points()});
        // Keeps the whole anchor with its flags and controls, because the switch empties rail 1
        // afterwards. With no rail 1 this is a default anchor.
        closedRail1End = modes.m_Rails[1].GetSize() > 0 ? modes.m_Rails[1][modes.m_Rails[1].GetSize() - 1] : CAnchorPoint();
    }
    void AddPunchColumnPoint(CPoint at, int side) override {
        const bool curved = modes.m_nMode == CPunchModes::kCurved;
        AppendPunchRailAnchor(modes.m_Rails[side], at, curved ? CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2 : 0);
        if (curved) {
            // The controls lie 5 units to either side, (95, 50) and (105, 50) for a click at (100,
            // 50), so they can't be taken for a plain anchor's, which lie on the anchor itself.
            CAnchorPoint& anchor = modes.m_Rails[side][modes.m_Rails[side].GetSize() - 1];
            anchor.m_ctrl1 = CCtrlPnt(at.x - 5, at.y);
            anchor.m_ctrl2 = CCtrlPnt(at.x + 5, at.y);
        }
        modes.m_Clicks[side].push_back({modes.m_nMode, 1});
        modes.AdvanceColumnState();
    }
    void DropPunchPreviews() override { ++previewsDropped; }
    void ShowPunchMode(int mode) override { shown.push_back(mode); }

    CPunchModes modes;
    std::vector<Segment> figure;
    CAnchorPoint closedRail1End;
    int previewsDropped = 0;
    std::vector<int> shown;
};

// A step of a sequence: a click at the point, or (key != 0) a mode key.
struct Step {
    UINT key;
    CPoint at;
};
Step K(char key) { return {UINT(key), CPoint()}; }
Step C(int x, int y) { return {0, CPoint(x, y)}; }

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    std::vector<Segment> figure;
    int mode, state;
    Points rail0, rail1;
};

// A fresh host is in a column mode at state 0, so a row without a leading key begins a column. The
// last row in full: B and two clicks make the feed (0, 0), (0, 100). Z closes it and puts (0, 100)
// on rail 0 at state 1. Then (50, 100) goes to side 1, (0, 200) to side 0 and (50, 200) to side 1.
// V closes the block and starts the run at (50, 200).
const Sequence kSequences[] = {
    {"a column then a run starts the run at the column's last second-side point",
     {C(0, 0), C(0, 50), C(100, 0), C(100, 50), K('V'), C(150, 80)},
     {{SewFigBlock12, {{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}}},
     CPunchModes::kRun, 2, {{100, 50}, {150, 80}}, {}},
    {"a run then a column starts the column at the run's end",
     {K('V'), C(0, 0), C(50, 0), K('Z'), C(50, 40)},
     {{SewFigRun, {{0, 0}, {50, 0}}, {}}},
     CPunchModes::kStraight, 2, {{50, 0}}, {{50, 40}}},
    {"a first-side click without a partner goes before the column closes",
     {C(0, 0), C(0, 50), C(100, 0), C(100, 50), C(200, 0), K('B')},
     {{SewFigBlock12, {{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}}},
     CPunchModes::kFeed, 2, {{100, 50}}, {}},
    {"a column of one rung is dropped and the line starts where it began",
     {C(0, 0), C(0, 50), K('V')},
     {},
     CPunchModes::kRun, 2, {{0, 0}}, {}},
    {"a switch among the column modes goes on with the column",
     {C(0, 0), C(0, 50), K('X'), C(100, 0), K('C'), C(100, 50)},
     {},
     CPunchModes::kEdge, 2, {{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}},
    {"a run then a feed closes the run and the feed starts at its end",
     {K('V'), C(0, 0), C(50, 0), C(50, 50), K('B'), C(0, 50)},
     {{SewFigRun, {{0, 0}, {50, 0}, {50, 50}}, {}}},
     CPunchModes::kFeed, 0, {{50, 50}, {0, 50}}, {}},
    {"a run of one point closes nothing and the column starts at it",
     {K('V'), C(10, 10), K('Z')},
     {},
     CPunchModes::kStraight, 1, {{10, 10}}, {}},
    {"switches with nothing placed only change the mode",
     {K('V'), K('B'), K('X'), K('Z')},
     {},
     CPunchModes::kStraight, 0, {}, {}},
    {"a feed, a column and a run make three segments joined end to start",
     {K('B'), C(0, 0), C(0, 100), K('Z'), C(50, 100), C(0, 200), C(50, 200), K('V'), C(100, 250)},
     {{SewFigFeed, {{0, 0}, {0, 100}}, {}}, {SewFigBlock12, {{0, 100}, {0, 200}}, {{50, 100}, {50, 200}}}},
     CPunchModes::kRun, 2, {{50, 200}, {100, 250}}, {}},
};

} // namespace

// The sequences give the same figure whichever way a line after a column starts: the two tools
// differ only in the start anchor's controls.
TEST(PunchModes, TheModeSequencesGiveTheirFigures) {
    for (const Sequence& sequence : kSequences) {
        for (EPunchLineStart start : {EPunchLineStart::AsItWas, EPunchLineStart::Plain}) {
            SCOPED_TRACE(std::string(sequence.name) + (start == EPunchLineStart::Plain ? " (plain start)" : " (as it was)"));
            Host host(start);
            for (const Step& step : sequence.steps) {
                if (step.key)
                    EXPECT_TRUE(host.modes.OnModeKey(step.key));
                else
                    host.Click(step.at);
            }
            EXPECT_EQ(host.figure, sequence.figure);
            EXPECT_EQ(host.modes.m_nMode, sequence.mode);
            // The state given in a run or feed row is not compared; it matters only while a column
            // is being placed.
            if (CPunchModes::IsColumnMode(sequence.mode))
                EXPECT_EQ(host.modes.m_nState, sequence.state);
            EXPECT_EQ(ModeRailPoints(host.modes.m_Rails[0]), sequence.rail0);
            EXPECT_EQ(ModeRailPoints(host.modes.m_Rails[1]), sequence.rail1);
        }
    }
}

TEST(PunchModes, TheKeysNameTheModesInOrderAndEachKeyShowsItsMode) {
    const struct {
        UINT key;
        int mode;
    } keys[] = {{'Z', 0}, {'X', 1}, {'C', 2}, {'V', 3}, {'B', 4}, {'A', -1}, {'N', -1}, {0, -1}, {0x0D, -1}};
    for (const auto& row : keys)
        EXPECT_EQ(CPunchModes::ModeOfKey(row.key), row.mode) << row.key;

    Host host(EPunchLineStart::Plain);
    // A key for which ModeOfKey gives -1 makes OnModeKey return FALSE before any call to
    // ShowPunchMode.
    EXPECT_FALSE(host.modes.OnModeKey('Q'));
    EXPECT_TRUE(host.shown.empty()) << "a key that is no mode key shows nothing";
    for (UINT key : {'X', 'X', 'V', 'Z'})
        EXPECT_TRUE(host.modes.OnModeKey(key));
    // The present mode's key changes nothing but shows the mode again.
    EXPECT_EQ(host.shown, (std::vector<int>{1, 1, 3, 0}));
}

TEST(PunchModes, TheColumnsClickStatesAlternateTheSides) {
    Host host(EPunchLineStart::Plain);
    std::vector<int> states, sides;
    for (int i = 0; i < 6; ++i) {
        // Must be read before the click moves the state on. State 0 gives side 0, 1 gives side 1,
        // 2 gives side 0 and 3 gives side 1, which leads back to 2. So 1 and 3 wait for a partner
        // on the second side, 2 stands for whole rungs, and 0 does not come back within the
        // column.
        sides.push_back(host.modes.NextColumnSide());
        host.Click(CPoint(i * 10, 0));
        states.push_back(host.modes.m_nState);
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 2, 3, 2}));
    EXPECT_EQ(sides, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

// After a curved column, the font maker's line starts at a plain anchor; the editor's keeps the
// anchor as the column left it. A dropped column empties the previews in both.
TEST(PunchModes, TheLineAfterAColumnStartsAtAPlainAnchorOrAsTheColumnLeftIt) {
    for (EPunchLineStart start : {EPunchLineStart::AsItWas, EPunchLineStart::Plain}) {
        Host host(start);
        // Only curved clicks carry active controls here. After straight ones both ways of starting
        // would give the same anchor and the test would tell nothing.
        host.modes.SetMode(CPunchModes::kCurved);
        for (CPoint p : {CPoint(0, 0), CPoint(0, 50), CPoint(100, 0), CPoint(100, 50)})
            host.Click(p);
        host.modes.SetMode(CPunchModes::kRun);
        // Asserted rather than expected, since the anchor below is read by index.
        ASSERT_EQ(host.figure.size(), 1u);
        ASSERT_EQ(host.modes.m_Rails[0].GetSize(), 1);
        const CAnchorPoint& first = host.modes.m_Rails[0][0];
        EXPECT_EQ(CPoint(first.x, first.y), CPoint(100, 50));
        // Counts over both SetMode calls: entering the curved mode with nothing placed and closing
        // the column make one drop together.
        EXPECT_EQ(host.previewsDropped, 1);
        if (start == EPunchLineStart::Plain) {
            // Plain means no flags and both controls back on (100, 50).
            EXPECT_EQ(first.m_nFlags, 0);
            EXPECT_EQ(CPoint(first.m_ctrl1.x, first.m_ctrl1.y), CPoint(100, 50));
            EXPECT_EQ(CPoint(first.m_ctrl2.x, first.m_ctrl2.y), CPoint(100, 50));
        } else {
            EXPECT_EQ(first.m_nFlags, host.closedRail1End.m_nFlags);
            EXPECT_EQ(CPoint(first.m_ctrl1.x, first.m_ctrl1.y), CPoint(host.closedRail1End.m_ctrl1.x, host.closedRail1End.m_ctrl1.y));
            EXPECT_EQ(CPoint(first.m_ctrl2.x, first.m_ctrl2.y), CPoint(host.closedRail1End.m_ctrl2.x, host.closedRail1End.m_ctrl2.y));
        }
    }
}
