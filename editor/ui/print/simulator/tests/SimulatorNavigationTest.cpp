// The simulator's position: the seeks, the step, colour-block and hoop-part commands, the play
// list as the view cuts it by parts or by selected objects.
#include "editor/ui/print/simulator/tests/SimulatorFixture.h"

#include "editor/ui/view/HoopdeskView.h"

namespace {

struct Position {
    int entry, segment, point;
};

using Navigation = SimulatorTest;

TEST_F(Navigation, ASeekByStitchNumberFindsThePointThatEndsTheStitch) {
    LoadSmallDesign();
    ASSERT_EQ(pane->GetTotalStitches(), 9);
    const struct {
        int stitch;
        Position at;
    } cases[] = {
        {0, {0, 0, 0}}, {1, {0, 0, 1}}, {3, {0, 0, 3}},
        // The feed holds no stitches: the fourth stitch ends at the second point after it.
        {4, {0, 2, 1}}, {5, {0, 2, 2}}, {6, {1, 0, 1}}, {9, {1, 0, 4}},
        // Past the total: the end of the play list.
        {10, {2, 0, 0}},
    };
    for (const auto& c : cases) {
        pane->SeekToStitch(c.stitch);
        EXPECT_EQ(pane->GetStitch(), c.stitch);
        EXPECT_EQ(pane->GetEntry(), c.at.entry) << c.stitch;
        EXPECT_EQ(pane->GetSegment(), c.at.segment) << c.stitch;
        EXPECT_EQ(pane->GetPoint(), c.at.point) << c.stitch;
        // The slider's seek lands on the same point, and at the total on the end.
        pane->SeekToCounter();
        const Position counter = c.stitch >= 9 ? Position{2, 0, 0} : c.at;
        EXPECT_EQ(pane->GetEntry(), counter.entry) << c.stitch;
        EXPECT_EQ(pane->GetSegment(), counter.segment) << c.stitch;
        EXPECT_EQ(pane->GetPoint(), counter.point) << c.stitch;
    }
}

TEST_F(Navigation, ASeekToAnEntryCountsTheStitchesBeforeIt) {
    LoadSmallDesign();
    for (const auto& [entry, stitch, kept] : {std::tuple{0, 0, 0}, {1, 5, 1}, {2, 9, 2}, {7, 9, 2}, {-3, 0, 0}}) {
        pane->SeekToEntry(entry);
        EXPECT_EQ(pane->GetStitch(), stitch) << entry;
        EXPECT_EQ(pane->GetEntry(), kept) << entry;
        EXPECT_EQ(pane->GetSegment(), 0);
        EXPECT_EQ(pane->GetPoint(), 0);
    }
}

TEST_F(Navigation, StepsMoveByTheirCountWithinThePlayList) {
    Load({MakeTestRun(20, 1501, 0, 10, 0)});
    ASSERT_EQ(pane->GetTotalStitches(), 1500);
    pane->OnStepBack(CStitchSimulatorDlg::IDC_BACK_FIRST);
    EXPECT_EQ(pane->GetStitch(), 0) << "a step back at stitch 0 does nothing";
    EXPECT_TRUE(pane->IsActive()) << "every position command activates the simulation";
    const struct {
        UINT id;
        int expected;
    } steps[] = {{2616, 1}, {2617, 11}, {2618, 111}, {2619, 1111}, {2619, 1500}, {2616, 1500},
                 {2612, 1499}, {2613, 1489}, {2614, 1389}, {2615, 389}, {2615, 0}};
    for (const auto& s : steps) {
        if (s.id >= CStitchSimulatorDlg::IDC_FORWARD_FIRST)
            pane->OnStepForward(s.id);
        else
            pane->OnStepBack(s.id);
        EXPECT_EQ(pane->GetStitch(), s.expected) << s.id;
    }
}

// A program's step (the tracing program's "SSStepStitch") sizes the single steps only; a step of
// 0 or less moves one stitch.
TEST_F(Navigation, TheStepStitchSizesTheSingleSteps) {
    Load({MakeTestRun(20, 1501, 0, 10, 0)});
    pane->SetStepStitch(25);
    const struct {
        int step;
        UINT id;
        int expected;
    } steps[] = {{25, 2616, 25}, {25, 2617, 35}, {25, 2612, 10}, {0, 2616, 11}, {-3, 2612, 10}};
    for (const auto& s : steps) {
        pane->SetStepStitch(s.step);
        if (s.id >= CStitchSimulatorDlg::IDC_FORWARD_FIRST)
            pane->OnStepForward(s.id);
        else
            pane->OnStepBack(s.id);
        EXPECT_EQ(pane->GetStitch(), s.expected) << s.step << " " << s.id;
    }
}

TEST_F(Navigation, AStepWhilePlayingPausesOneSecondThenPlaysOn) {
    Load({MakeTestRun(20, 101, 0, 10, 0)});
    Play();
    pane->OnStepForward(CStitchSimulatorDlg::IDC_FORWARD_FIRST + 1);
    EXPECT_EQ(pane->GetStitch(), 10);
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_EQ(pane->GetRunningTimerInterval(), 1000u);
    // The tick after the pause only sets the speed's interval again.
    pane->OnTimer(CStitchSimulatorDlg::kTimerId);
    EXPECT_EQ(pane->GetStitch(), 10);
    EXPECT_EQ(pane->GetRunningTimerInterval(), pane->GetTimerInterval());
    // Forward to the total while playing ends playback.
    pane->OnStepForward(CStitchSimulatorDlg::IDC_FORWARD_LAST);
    EXPECT_EQ(pane->GetStitch(), 100);
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_FALSE(pane->IsTimerRunning());
}

TEST_F(Navigation, PreviousColourBlockGoesToTheBlocksStartThenToThePreviousBlock) {
    LoadSmallDesign();
    pane->SeekToStitch(7);
    pane->OnPrevEntry();
    EXPECT_EQ(pane->GetEntry(), 1);
    EXPECT_EQ(pane->GetStitch(), 5);
    pane->OnPrevEntry();
    EXPECT_EQ(pane->GetEntry(), 0);
    EXPECT_EQ(pane->GetStitch(), 0);
    pane->OnNextEntry();
    pane->OnNextEntry();
    EXPECT_EQ(pane->GetEntry(), 2) << "the end of the play list";
    EXPECT_EQ(pane->GetStitch(), 9);
    pane->OnNextEntry();
    EXPECT_EQ(pane->GetEntry(), 2);
}

TEST_F(Navigation, HoopPartsFollowThePartStartsOfTheViewsStitchLists) {
    // Two hoop parts as the view cuts them: part 1 in two colours, part 2 in one.
    CSewArray parts;
    CSew first = MakeTestRun(20, 4, 0, 10, 10);
    first.Append(MakeTestRun(5, 3, 0, 20, 10));
    parts.Add(first);
    parts.Add(MakeTestRun(7, 6, 0, 40, 10));
    std::vector<CSew> playList;
    std::vector<int> starts;
    CHoopdeskView::SplitSewsByColor(playList, starts, parts);
    pane->SetPartMode(TRUE);
    Load(playList, starts);
    ASSERT_EQ(pane->GetEntryCount(), 3);
    ASSERT_EQ(pane->GetPartCount(), 2);
    EXPECT_EQ(pane->GetTotalStitches(), 3 + 2 + 5);

    pane->OnNextPart();
    EXPECT_EQ(pane->GetEntry(), 2);
    EXPECT_EQ(pane->GetCurrentPart(), 1);
    pane->OnNextPart();
    EXPECT_EQ(pane->GetEntry(), 3) << "next hoop part from the last part goes to the end";
    EXPECT_EQ(pane->GetStitch(), 10);
    pane->SeekToStitch(8);
    pane->OnPrevPart();
    EXPECT_EQ(pane->GetEntry(), 2) << "to the start of the current part";
    pane->OnPrevPart();
    EXPECT_EQ(pane->GetEntry(), 0) << "from a part's very start to the previous part";
    EXPECT_EQ(pane->GetStitch(), 0);
}

TEST_F(Navigation, TheSelectedObjectsAreGivenBackWhenTheSimulationEnds) {
    // Stand-ins for two selected objects: the pane only keeps their pointers.
    struct Selected : CObject {};
    CObList selection;
    Selected first, second;
    selection.AddTail(&first);
    selection.AddTail(&second);
    pane->ResetSimulation();
    pane->SetSavedSelection(selection);
    pane->SetSelectedPartsRect(CRect(10, 10, 90, 60));
    pane->SetCanPlay(TRUE);
    pane->SetPlayList({MakeTestRun(20, 5, 10, 10, 10)}, {0});
    pane->PrepareSimulation(1);
    CRect range;
    EXPECT_FALSE(pane->GetSimulatedRange(range)) << "nothing is shown before the simulation starts";
    pane->OnPlayPause();
    ASSERT_TRUE(pane->GetSimulatedRange(range));
    EXPECT_EQ(range, CRect(10, 10, 90, 60));
    pane->OnStop();
    EXPECT_FALSE(pane->IsActive());
    ASSERT_EQ(host->restored.GetCount(), 2);
    EXPECT_EQ(host->restored.GetHead(), &first);
    EXPECT_TRUE(host->Called("SelectTool"));
}

TEST_F(Navigation, ASetUpWhileTheSimulationRunsLeavesItsPlayList) {
    LoadSmallDesign();
    Play();
    pane->SeekToStitch(4);
    // An arrow key's release sets the play list up again; the simulation keeps what it plays.
    pane->ResetSimulation();
    pane->SetPlayList({}, {});
    EXPECT_EQ(pane->GetEntryCount(), 2);
    EXPECT_EQ(pane->GetStitch(), 4);
    pane->SetNudging(TRUE);
    pane->OnStop();
    pane->ResetSimulation();
    EXPECT_EQ(pane->GetEntryCount(), 2) << "nor while an arrow key moves the selection";
    pane->SetNudging(FALSE);
    pane->ResetSimulation();
    EXPECT_EQ(pane->GetEntryCount(), 0);
}

} // namespace
