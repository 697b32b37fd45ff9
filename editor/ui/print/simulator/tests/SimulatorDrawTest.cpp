// The simulator's drawing: the sewn part in the view's picture, the plain step's highlighted
// stitch, the needle marker on the window, cut marks, the run over hidden stitches and
// auto-scrolling.
#include "editor/ui/print/simulator/tests/SimulatorFixture.h"

namespace {

using SimulatorDrawing = SimulatorTest;

constexpr COLORREF kThread = RGB(0, 0, 0);     // colour 20 is no thread of the empty database
constexpr COLORREF kContrast = RGB(255, 0, 0); // the highlight of a dark thread
constexpr COLORREF kNeedle = RGB(0, 0, 255);

// Counts every colour but the paper's as drawn, so it suits checks where the exact shade does not
// matter.
bool IsInk(COLORREF pixel) {
    return pixel != CTestSimulatorHost::kPaper;
}

// The marks are centred on (10, 10): the diagonal ones reach 4 units each way, the straight ones
// 6. A rotated sheet turns a mark by a quarter, so 97 rotated is the line of 99 unrotated, and 96
// rotated that of 98.
TEST_F(SimulatorDrawing, CutMarksLeanByNeedleAndTurnWithTheSheet) {
    const struct {
        UINT color;
        BOOL rotated;
        CPoint from, to;
    } cases[] = {
        {96, FALSE, {14, 6}, {6, 14}},  {96, TRUE, {14, 14}, {6, 6}},  {97, FALSE, {16, 10}, {4, 10}},
        {97, TRUE, {10, 16}, {10, 4}},  {98, FALSE, {14, 14}, {6, 6}}, {98, TRUE, {14, 6}, {6, 14}},
        {99, FALSE, {10, 16}, {10, 4}}, {99, TRUE, {16, 10}, {4, 10}},
    };
    for (const auto& c : cases) {
        CPoint from, to;
        ASSERT_TRUE(CStitchSimulatorDlg::GetCutMarkLine(10, 10, c.color, c.rotated, &from, &to));
        EXPECT_EQ(from, c.from) << c.color << c.rotated;
        EXPECT_EQ(to, c.to) << c.color << c.rotated;
    }
    // Colour 20 is no cut colour. The null pointers also require that it is refused before either
    // end is written.
    EXPECT_FALSE(CStitchSimulatorDlg::GetCutMarkLine(10, 10, 20, FALSE, nullptr, nullptr));
}

// Both differences must stay under 3 regardless of sign: (2, -2) is short, while 3 along a single
// axis is already enough to make a stitch long.
TEST_F(SimulatorDrawing, ShortStitchesAreUnderThreeUnitsBothWays) {
    EXPECT_TRUE(CStitchSimulatorDlg::IsShortStitch(0, 0, 2, -2));
    EXPECT_FALSE(CStitchSimulatorDlg::IsShortStitch(0, 0, 3, 0));
    EXPECT_FALSE(CStitchSimulatorDlg::IsShortStitch(0, 0, 0, -3));
}

TEST_F(SimulatorDrawing, AStitchIsVisibleWhenItTouchesTheClientArea) {
    host->client = CRect(0, 0, 100, 100);
    // The right and bottom edges count as inside: a line along 100 is visible, one along 101 is
    // not. The last two rows are a stitch of no length and one that crosses the area with both
    // ends outside.
    const struct {
        CPoint from, to;
        BOOL visible;
    } cases[] = {
        {{10, 10}, {20, 30}, TRUE},    {{150, 10}, {180, 30}, FALSE}, {{-20, 100}, {20, 100}, TRUE},
        {{-20, 101}, {20, 101}, FALSE}, {{100, 120}, {100, 50}, TRUE}, {{101, 120}, {101, 50}, FALSE},
        {{50, 50}, {50, 50}, TRUE},     {{-50, -50}, {150, 150}, TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pane->IsStitchVisible(c.from, c.to), c.visible) << c.from.x << "," << c.from.y;
}

TEST_F(SimulatorDrawing, TheViewsPictureShowsTheStitchesSewnSoFar) {
    LoadSmallDesign();
    CDC* picture = host->GetPictureDC();
    // The first block's stitches along y = 10 are 10 pixels long, so x = 15, 25 and 35 are the
    // middles of stitches 1, 2 and 3. After two of them the needle is at x = 30.
    pane->SeekToStitch(2);
    pane->DrawIntoView(picture);
    EXPECT_TRUE(IsInk(host->PicturePixel(15, 10)));
    EXPECT_TRUE(IsInk(host->PicturePixel(25, 10)));
    EXPECT_FALSE(IsInk(host->PicturePixel(35, 10))) << "the third stitch is not sewn yet";
    EXPECT_FALSE(IsInk(host->PicturePixel(30, 30)));
    EXPECT_EQ(pane->GetNeedlePoint(), CPoint(30, 10));

    // Without clearing, the ink of the first drawing would satisfy the checks that follow.
    host->ClearPictures();
    pane->SeekToEntry(1);
    pane->DrawIntoView(picture);
    EXPECT_TRUE(IsInk(host->PicturePixel(35, 10))) << "the first colour block is sewn whole";
    EXPECT_TRUE(IsInk(host->PicturePixel(30, 30)));
    EXPECT_FALSE(IsInk(host->PicturePixel(50, 50))) << "the second is not begun";
}

// The highlight is one stitch long and moves on: the third tick must redraw 10..20 in the thread's
// colour before 20..30 takes the contrast colour. The needle then stands at (30, 10), which is
// where the marker's pixels are measured from.
TEST_F(SimulatorDrawing, APlainStepHighlightsTheNewStitchAndReturnsTheLastToItsThread) {
    LoadSmallDesign();
    pane->SetSpeed(1);
    Play();
    pane->OnTimer(CStitchSimulatorDlg::kTimerId); // onto the first point
    pane->OnTimer(CStitchSimulatorDlg::kTimerId); // the first stitch
    EXPECT_EQ(pane->GetStitch(), 1);
    EXPECT_EQ(host->PicturePixel(15, 10), kContrast);
    pane->OnTimer(CStitchSimulatorDlg::kTimerId);
    EXPECT_EQ(host->PicturePixel(15, 10), kThread);
    EXPECT_EQ(host->PicturePixel(25, 10), kContrast);
    // Every step copies the picture to the window and marks the needle there.
    EXPECT_EQ(host->WindowPixel(15, 10), kThread);
    EXPECT_EQ(host->WindowPixel(30 + 9, 10 - 1), kNeedle) << "the plus sign's outline";
    EXPECT_EQ(host->WindowPixel(30 + 5, 10), RGB(255, 255, 255)) << "its white inside";
    EXPECT_EQ(host->PicturePixel(30 + 9, 10 - 1), CTestSimulatorHost::kPaper) << "never on the picture";
}

TEST_F(SimulatorDrawing, AtTopSpeedAStepSewsTenStitchesAndHighlightsOnlyTheLast) {
    Load({MakeTestRun(20, 30, 10, 10, 5)});
    pane->SetSpeed(5);
    Play();
    // The first step only reaches the first point; the second sews ten stitches of 5 pixels, from
    // x = 10 to 60. The pixel at 62 belongs to the eleventh.
    pane->StepPlain();
    pane->StepPlain();
    EXPECT_EQ(pane->GetStitch(), 10);
    EXPECT_EQ(host->PicturePixel(12, 10), kThread);
    EXPECT_EQ(host->PicturePixel(52, 10), kThread);
    EXPECT_EQ(host->PicturePixel(57, 10), kContrast) << "the tenth stitch, 55..60, is highlighted";
    EXPECT_FALSE(IsInk(host->PicturePixel(62, 10)));
}

TEST_F(SimulatorDrawing, AFeedIsPassedWithoutCountingStitches) {
    LoadSmallDesign();
    pane->SetSpeed(1);
    Play();
    // One step onto the first point and three stitches. The segment already reads 1 then, and the
    // two steps after the loop reach segment 2 with the count still at 3.
    for (int step = 0; step < 4; ++step)
        pane->StepPlain();
    EXPECT_EQ(pane->GetStitch(), 3);
    EXPECT_EQ(pane->GetSegment(), 1) << "on the feed";
    pane->StepPlain();
    pane->StepPlain();
    EXPECT_EQ(pane->GetStitch(), 3);
    EXPECT_EQ(pane->GetSegment(), 2);
    // The feed runs down x = 40 from y = 10 to 30. Rows 12 to 28 leave out its ends, where the
    // stitches would add ink. A solid line would ink all 17 rows, so fewer than 17 shows the gaps.
    int inked = 0;
    for (int y = 12; y < 29; ++y)
        inked += IsInk(host->PicturePixel(40, y)) ? 1 : 0;
    EXPECT_GT(inked, 4) << "the feed is drawn, dash-dotted";
    EXPECT_LT(inked, 17);
}

TEST_F(SimulatorDrawing, TheNeedleOfACutworkColourIsAKnifeAndItsStitchesAreCutMarks) {
    Load({MakeTestRun(97, 3, 40, 100, 30)});
    pane->SetSpeed(1);
    Play();
    // The points are at x = 40, 70 and 100, so two steps put the needle on 70. The mark of colour
    // 97 reaches 6 pixels each way and covers 75, while 55 is halfway between the first two
    // points.
    pane->StepPlain();
    pane->StepPlain();
    // A cut mark across the second point, no line between the points.
    EXPECT_TRUE(IsInk(host->PicturePixel(70 + 5, 100)));
    EXPECT_FALSE(IsInk(host->PicturePixel(55, 100)));
    // The knife's back reaches 42 pixels above the needle.
    EXPECT_EQ(host->WindowPixel(70, 100 - 42), kNeedle);
    // The number of corners tells the two markers apart: 11 for the knife, 12 for the plus sign.
    const auto knife = CStitchSimulatorDlg::NeedleMarkerPolygon(CPoint(0, 0), TRUE);
    EXPECT_EQ(knife.size(), 11u);
    EXPECT_EQ(CStitchSimulatorDlg::NeedleMarkerPolygon(CPoint(0, 0), FALSE).size(), 12u);
}

TEST_F(SimulatorDrawing, HiddenStitchesAreRunOverWithAShortWait) {
    // The client shows x up to 50; the run goes on to x = 100 and comes back to 40.
    host->client = CRect(0, 0, 50, 200);
    TestSegment run;
    for (int x : {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 40, 30})
        run.points.emplace_back(x, 10);
    Load({MakeTestSew(20, {run})});
    pane->SetSpeed(4);
    Play();
    // The first step reaches the first point and the other six sew a stitch each, the last of them
    // starting on the edge at x = 50.
    for (int step = 0; step < 7; ++step)
        pane->StepPlain();
    EXPECT_EQ(pane->GetStitch(), 6) << "the stitch 50..60 touches the client's edge";
    EXPECT_TRUE(host->waits.empty());
    // 60..70 to 90..100 are hidden: run over at once, then 100..40 is drawn.
    pane->StepPlain();
    // One step passes stitches 7 to 10 and sews the eleventh, from 100 back to 40. The four waits
    // are added up into a single call of 4 * 2 = 8 ms.
    EXPECT_EQ(pane->GetStitch(), 11);
    ASSERT_EQ(host->waits.size(), 1u);
    EXPECT_EQ(host->waits[0], 4 * (6 - 4)) << "(6 - speed) ms for each stitch run over";
    EXPECT_EQ(host->PicturePixel(75, 10), kContrast) << "the new stitch is highlighted";
}

TEST_F(SimulatorDrawing, AutoScrollBringsTheNeedleFiftyPixelsInside) {
    // The inner rectangle is (20, 20, 180, 180); the needle stands 1 pixel right of it.
    Load({MakeTestRun(20, 2, 181, 100, 0)});
    // Both points are the same, as the step in x is 0, so the needle is at x = 181. Centring the
    // view on 151 instead of 100 shifts the picture by 51 and leaves the needle at 130, 50 pixels
    // inside the inner edge at 180.
    EXPECT_TRUE(pane->ScrollToNeedle());
    ASSERT_EQ(host->scrolledTo.size(), 1u);
    EXPECT_EQ(host->scrolledTo[0], CPoint(100 + 51, 100));
    // A needle exactly on the inner edge does not scroll.
    Load({MakeTestRun(20, 2, 180, 100, 0)});
    EXPECT_FALSE(pane->ScrollToNeedle());
    pane->PrepareSimulation(2);
    Load({MakeTestRun(20, 2, 181, 100, 0)});
    EXPECT_EQ(host->scrolledTo.size(), 1u);
}

TEST_F(SimulatorDrawing, TheRealisticStepLeavesShortStitchesButTheSewnPartShowsThem) {
    // The mode has to be set before Load, which hands it to PrepareSimulation.
    host->displayMode = 2;
    Load({MakeTestSew(20, {{{{100, 100}, {101, 101}, {131, 101}}}})});
    pane->SetSpeed(1);
    Play();
    pane->OnTimer(CStitchSimulatorDlg::kTimerId);
    pane->StepRealistic();
    // The stitch from (100, 100) to (101, 101) is counted although it is not drawn. The next one,
    // up to x = 131, is long enough, and 116 is its middle.
    EXPECT_EQ(pane->GetStitch(), 1);
    EXPECT_FALSE(IsInk(host->PicturePixel(100, 100))) << "too short to draw";
    pane->StepRealistic();
    EXPECT_TRUE(IsInk(host->PicturePixel(116, 101)));
    host->ClearPictures();
    pane->SeekToStitch(1);
    pane->DrawIntoView(host->GetPictureDC());
    // Either end will do, since the stitch covers hardly more than these two pixels.
    EXPECT_TRUE(IsInk(host->PicturePixel(100, 100)) || IsInk(host->PicturePixel(101, 101)));
}

} // namespace
