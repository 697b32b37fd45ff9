// The view's digital line, the figure tools' thresholds, menus and cursors, the tool commands,
// the hand-off's scale and the send's reach, the view commands' underlay levels and cut, and the
// frame's switches.
#include "tracer/frame/FrameRules.h"
#include "tracer/frame/HandOffRules.h"
#include "tracer/view/Dda.h"
#include "tracer/view/CommandRules.h"
#include "tracer/view/FigureToolRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<CPoint> Walk(CPoint from, CPoint to) {
    CDda dda;
    CPoint current;
    dda.Init(from, to, current);
    std::vector<CPoint> points;
    while (dda.Step(current))
        points.push_back(current);
    return points;
}

TEST(Dda, LeavesTheStartOutAndEndsOnTheEnd) {
    CDda dda;
    CPoint current;
    dda.Init(CPoint(0, 0), CPoint(5, 2), current);
    EXPECT_EQ(dda.error, 2);
    EXPECT_EQ(dda.count, 4);
    const std::vector<CPoint> want{{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    EXPECT_EQ(Walk(CPoint(0, 0), CPoint(5, 2)), want);
    EXPECT_EQ(Walk(CPoint(5, 2), CPoint(0, 0)).back(), CPoint(0, 0));
    EXPECT_EQ(Walk(CPoint(5, 2), CPoint(0, 0)).size(), 5u);
    const std::vector<CPoint> steep{{0, 1}, {1, 2}, {1, 3}};
    EXPECT_EQ(Walk(CPoint(0, 0), CPoint(1, 3)), steep);
    EXPECT_TRUE(Walk(CPoint(4, 4), CPoint(4, 4)).empty());
}

TEST(HandOff, TheLongerSideIsScaledToTheWantedLength) {
    struct Case {
        int w, h, wantW, wantH, scale;
    };
    const Case cases[] = {
        {400, 300, 800, 600, 1000}, {300, 400, 600, 800, 1000}, {400, 300, 5, 5, 12},
        {333, 333, 1000, 1000, 1501}, {0, 0, 100, 100, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandOffRules::ScaleFor(c.w, c.h, c.wantW, c.wantH), c.scale) << c.w << " x " << c.h;
    // A wanted length below 10 counts as 10: 10 000 / 400 / 2.
    EXPECT_EQ(HandOffRules::ScaleFor(400, 300, 5, 5), HandOffRules::ScaleFor(400, 300, 10, 10));
}

TEST(FrameSwitches, LineSewingOffAndOnKeepsThePreviousKind) {
    FrameRules::SewSwitch line{3, 1};
    line.Toggle();
    EXPECT_EQ(line.kind, 0);
    line.Toggle();
    EXPECT_EQ(line.kind, 3);
    FrameRules::AttrTarget target;
    target.target = 2;
    target.EnterPreview();
    EXPECT_EQ(target.target, 0);
    target.LeavePreview();
    EXPECT_EQ(target.target, 2);
}

TEST(FrameProgress, PercentOnlyInsideTheRange) {
    EXPECT_EQ(FrameRules::ProgressPercent(0, 31, 15).value(), 48);
    EXPECT_FALSE(FrameRules::ProgressPercent(0, 0, 0));
    EXPECT_FALSE(FrameRules::ProgressPercent(0, 10, 11));
    EXPECT_EQ(FrameRules::ProgressPercent(10, 0, 5).value(), 50);
}

TEST(FrameRules, TheColourPageFollowsTheToolThenTheTarget) {
    using FrameRules::ColourTarget;
    struct Case {
        int tool, target;
        bool regionSewn, lineSewn;
        ColourTarget pick, shown;
    };
    const Case cases[] = {
        {31, 0, true, true, ColourTarget::Region, ColourTarget::Region},
        {32, 0, true, true, ColourTarget::Line, ColourTarget::Line},
        {33, 2, true, true, ColourTarget::Region, ColourTarget::Region}, // the region target wins
        {21, 1, true, true, ColourTarget::Line, ColourTarget::Line},
        {31, 1, false, true, ColourTarget::Region, ColourTarget::Line}, // region sewing off: the line's
        {31, 0, false, true, ColourTarget::Region, ColourTarget::None},
        {34, 0, true, true, ColourTarget::None, ColourTarget::None},
        {21, 3, false, false, ColourTarget::Region, ColourTarget::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tool " << c.tool << " target " << c.target);
        EXPECT_EQ(FrameRules::PickTarget(c.tool, c.target), c.pick);
        EXPECT_EQ(FrameRules::ShownTarget(c.tool, c.target, c.regionSewn, c.lineSewn), c.shown);
    }
}

} // namespace

TEST(SewingControls, ComboItemsAndKinds) {
    // Lines: zigzag, run, triple; regions: kinds 1 to 9 in order.
    for (int item = 0; item < 3; ++item)
        EXPECT_EQ(FrameRules::ItemOfLineKind(FrameRules::LineKindOfItem(item)), item);
    EXPECT_EQ(FrameRules::LineKindOfItem(0), 2);
    EXPECT_EQ(FrameRules::LineKindOfItem(1), 1);
    EXPECT_EQ(FrameRules::LineKindOfItem(3), 0);
    EXPECT_EQ(FrameRules::ItemOfLineKind(0), -1);
    EXPECT_EQ(FrameRules::RegionKindOfItem(8), 9);
    EXPECT_EQ(FrameRules::RegionKindOfItem(9), 0);
    EXPECT_EQ(FrameRules::ItemOfRegionKind(0), -1);
    EXPECT_EQ(FrameRules::ItemOfRegionKind(10), -1);
    // The region wins when both apply; the preview's 0 has none.
    EXPECT_EQ(FrameRules::CurrentTarget(3), 2);
    EXPECT_EQ(FrameRules::CurrentTarget(1), 1);
    EXPECT_EQ(FrameRules::CurrentTarget(0), 0);
    EXPECT_EQ(FrameRules::TargetOfToolCommand(10016), 2);
    EXPECT_EQ(FrameRules::TargetOfToolCommand(10018), 1);
    EXPECT_EQ(FrameRules::TargetOfToolCommand(10019), 0);
    EXPECT_EQ(FrameRules::TargetOfToolCommand(10001), -1);
}

TEST(SewingControls, OffAndOnRestoresTheLastKind) {
    FrameRules::SewSwitch line{3, 1};
    line.Toggle();
    EXPECT_EQ(line.kind, 0);
    line.Toggle();
    EXPECT_EQ(line.kind, 3);
}

TEST(SewingControls, StoredThreads) {
    struct Case {
        const char* text;
        bool read;
        unsigned long rgb;
        const char* description;
    };
    const Case cases[] = {
        {"001,16711680,0,Deep Blue,Standard,", true, 16711680, "Deep Blue"},
        {"7,255,2,Red, light,Standard,Mine", true, 255, "Red, light"},
        {"7,255,2,Red,Standard", false, 0, ""},                 // five fields
        {"7,red,2,Red,Standard,", false, 0, ""},                 // no colour
        {"7,16777216,2,Red,Standard,", false, 0, ""},            // beyond 24 bits
        {"7,99999999999999999999999,2,Red,Standard,", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto thread = FrameRules::ParseStoredThread(c.text);
        ASSERT_EQ(thread.has_value(), c.read) << c.text;
        if (!thread)
            continue;
        EXPECT_EQ(thread->rgb, c.rgb) << c.text;
        EXPECT_EQ(thread->description, c.description) << c.text;
        EXPECT_EQ(FrameRules::ParseStoredThread(FrameRules::FormatStoredThread(*thread))->description, c.description);
    }
    EXPECT_FALSE(FrameRules::ParseStoredThread(std::string(5000, ',')).has_value());
}

namespace {

TEST(ToolCommands, EachCommandSelectsTheToolOfItsTable) {
    struct Case {
        unsigned id;
        int code, item, busy;
        bool validate;
    };
    const Case cases[] = {
        {10001, 1, 0, 0, false},   {10005, 5, 4, 0, false},   {10025, 9, 5, 0, false},  {10029, 13, 9, 0, false},
        {10006, 6, 17, 0, false},  {10008, 8, 18, 0, false},  {10009, 21, 10, 1, false}, {10011, 22, 11, 1, false},
        {10012, 23, 12, 1, false}, {10014, 28, -1, 1, false}, {10013, 27, 17, 2, true}, {10020, 27, 17, 2, true},
        {10015, 29, 18, 2, true},  {10022, 29, 18, 2, true},  {10021, 35, -1, 2, false}, {10016, 31, 13, 1, true},
        {10017, 32, 14, 1, true},  {10018, 33, 15, 1, true},  {10019, 34, 16, 1, true},  {10023, 36, 22, 1, true},
        {10024, 37, 23, 1, true},
    };
    for (const Case& c : cases) {
        const FrameRules::ToolCommand tool = FrameRules::ToolCommandOf(c.id);
        EXPECT_EQ(tool.code, c.code) << c.id;
        EXPECT_EQ(tool.item, c.item) << c.id;
        EXPECT_EQ(tool.busy, c.busy) << c.id;
        EXPECT_EQ(tool.validate, c.validate) << c.id;
    }
    // The figure tools are no erasers: 10016 was once read as tool 16.
    EXPECT_TRUE(FrameRules::IsFigureTool(FrameRules::ToolOfCommand(10016)));
    EXPECT_FALSE(FrameRules::IsFigureTool(FrameRules::ToolOfCommand(10025)));
    EXPECT_EQ(FrameRules::ToolOfCommand(10007), 0);
    EXPECT_EQ(FrameRules::ToolOfCommand(10010), 0);
    EXPECT_EQ(FrameRules::ToolCommandOf(10012).prompt, 10012u);
    EXPECT_EQ(FrameRules::ToolCommandOf(10006).prompt, 10013u);
    EXPECT_EQ(FrameRules::ToolCommandOf(10021).prompt, 0u);
}

TEST(FigureTools, DragThresholdsAndTheShiftAxis) {
    // The zoom-in tool: 7 pixels both ways is a click, 8 in one direction a drag.
    EXPECT_TRUE(FigureToolRules::ZoomDragIsClick(CPoint(100, 100), CPoint(107, 107)));
    EXPECT_FALSE(FigureToolRules::ZoomDragIsClick(CPoint(100, 100), CPoint(108, 100)));
    EXPECT_FALSE(FigureToolRules::ZoomDragIsClick(CPoint(100, 100), CPoint(100, 92)));
    // A segment press: 2 pixels keeps it a click that inserts, 3 starts the band.
    EXPECT_FALSE(FigureToolRules::NodeDragStartsBand(CPoint(50, 50), CPoint(52, 48)));
    EXPECT_TRUE(FigureToolRules::NodeDragStartsBand(CPoint(50, 50), CPoint(53, 50)));
    EXPECT_TRUE(FigureToolRules::NodeDragStartsBand(CPoint(50, 50), CPoint(50, 47)));
    // Shift keeps the axis the pointer moved further along; a tie keeps the vertical.
    EXPECT_EQ(FigureToolRules::OnAxis(CPoint(10, 10), CPoint(40, 17)), CPoint(40, 10));
    EXPECT_EQ(FigureToolRules::OnAxis(CPoint(10, 10), CPoint(4, -30)), CPoint(10, -30));
    EXPECT_EQ(FigureToolRules::OnAxis(CPoint(10, 10), CPoint(15, 15)), CPoint(10, 15));
}

TEST(FigureTools, ContextMenuPositionsByTool) {
    std::vector<int> removed;
    ASSERT_TRUE(FigureToolRules::ContextMenuRemovals(21, FigureToolRules::kFrameMode, false, removed));
    EXPECT_EQ(removed, (std::vector<int>{9, 8, 7, 6, 5, 3}));
    ASSERT_TRUE(FigureToolRules::ContextMenuRemovals(21, 0, false, removed));
    EXPECT_EQ(removed, (std::vector<int>{9, 4, 2, 1, 0}));
    ASSERT_TRUE(FigureToolRules::ContextMenuRemovals(22, FigureToolRules::kNodeMode, true, removed));
    EXPECT_EQ(removed, (std::vector<int>{8, 7, 6, 3, 2, 1, 0}));
    // The node tool without a selected node, or outside node editing, shows none.
    EXPECT_FALSE(FigureToolRules::ContextMenuRemovals(22, FigureToolRules::kNodeMode, false, removed));
    EXPECT_FALSE(FigureToolRules::ContextMenuRemovals(22, 12, true, removed));
    EXPECT_FALSE(FigureToolRules::ContextMenuRemovals(23, 0, true, removed));
}

TEST(FigureTools, StampSizingCursorsTurnWithTheStamp) {
    EXPECT_EQ(FigureToolRules::StampTurn(false, 90), 0);
    EXPECT_EQ(FigureToolRules::StampTurn(true, 21), 0);
    EXPECT_EQ(FigureToolRules::StampTurn(true, 22), 1);
    EXPECT_EQ(FigureToolRules::StampTurn(true, 156), 3);
    EXPECT_EQ(FigureToolRules::StampTurn(true, 157), 0);
    EXPECT_EQ(FigureToolRules::StampTurn(true, 315), 3);
    // 0 NWSE, 1 WE, 2 NESW, 3 NS.
    const int want[4][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}};
    const int handles[4] = {1, 2, 3, 4};
    for (int h = 0; h < 4; ++h)
        for (int turn = 0; turn < 4; ++turn)
            EXPECT_EQ(FigureToolRules::TurnedSizing(handles[h], turn), want[h][turn]) << handles[h] << " " << turn;
    EXPECT_EQ(FigureToolRules::TurnedSizing(8, 1), FigureToolRules::TurnedSizing(1, 1));
    EXPECT_EQ(FigureToolRules::TurnedSizing(7, 2), FigureToolRules::TurnedSizing(2, 2));
    EXPECT_EQ(FigureToolRules::TurnedSizing(9, 0), -1);
}

TEST(ViewCommands, UnderlayLevelsCycleAndFollowTheSlider) {
    // 32850 from off: darkest, grey, light grey, lightest, and off again on the fifth press.
    int level = CommandRules::kUnderlayOff;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
        seen.push_back(level = CommandRules::NextUnderlayLevel(level));
    EXPECT_EQ(seen, (std::vector<int>{32841, 32842, 32843, 32844, 32845}));
    const struct {
        int level;
        int position;
    } table[] = {{32841, 4}, {32842, 3}, {32843, 2}, {32844, 1}, {32845, 0}};
    for (const auto& row : table) {
        EXPECT_EQ(CommandRules::SliderOfLevel(row.level), row.position) << row.level;
        EXPECT_EQ(CommandRules::LevelOfSlider(row.position, 32843), row.level) << row.position;
    }
    // A position off the range keeps the level.
    EXPECT_EQ(CommandRules::LevelOfSlider(5, 32842), 32842);
    EXPECT_EQ(CommandRules::LevelOfSlider(-1, 32844), 32844);
}

TEST(ViewCommands, CutRepaintsSixteenPixelsAboveTheSelection) {
    const CRect r = CommandRules::CutRepaintRect(CRect(100, 50, 200, 120));
    EXPECT_EQ(r, CRect(92, 26, 208, 128));
    EXPECT_EQ(50 - r.top - 8, 16);
}

TEST(ViewCommands, TheTracedImageLiesUnderItsFigures) {
    // Ink 100 x 50 pixels at (20, 10) of a 200 x 100 image gave figures 1000 x 500 at (300, 400).
    EXPECT_EQ(CommandRules::ImageModelRect(CRect(20, 10, 120, 60), 200, 100, CRect(300, 400, 1300, 900)),
              CRect(100, 300, 2100, 1300));
    EXPECT_TRUE(CommandRules::ImageModelRect(CRect(0, 0, 0, 0), 200, 100, CRect(0, 0, 10, 10)).IsRectEmpty());
}

TEST(ViewCommands, AToolWindowStandsBesideTheMainWindowNotOverThePage) {
    const CRect window(0, 0, 300, 400);
    const CRect view(10, 150, 910, 650);
    struct Case {
        CRect frame, area, want;
    };
    const Case cases[] = {
        // Room on the right, then only on the left.
        {CRect(0, 0, 920, 700), CRect(0, 0, 1920, 1080), CRect(920, 150, 1220, 550)},
        {CRect(700, 0, 1700, 700), CRect(0, 0, 1920, 1080), CRect(400, 150, 700, 550)},
        // No room beside it (a maximised window): the view's top right corner.
        {CRect(0, 0, 920, 700), CRect(0, 0, 1000, 700), CRect(610, 150, 910, 550)},
        // A short work area keeps the whole window in it.
        {CRect(0, 0, 920, 700), CRect(0, 0, 1920, 480), CRect(920, 80, 1220, 480)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandRules::ToolWindowPlace(window, c.frame, view, c.area), c.want);
}

TEST(SendToEditor, WithNoEditorNothingIsPostedAndTheUserIsTold) {
    std::vector<HWND> posted;
    int activated = 0, told = 0;
    bool startable = true;
    HWND running = nullptr;
    HandOffRules::EditorReach reach;
    reach.activate = [&] {
        ++activated;
        return startable;
    };
    reach.find = [&] { return running; };
    reach.post = [&](HWND editor) { posted.push_back(editor); };
    reach.noAnswer = [&] { ++told; };
    // The editor made no window in its time: nothing posted, the user told.
    EXPECT_EQ(HandOffRules::SendDesign(reach), nullptr);
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(told, 1);
    // Its start failed: that message was the user's, no second one.
    startable = false;
    EXPECT_EQ(HandOffRules::SendDesign(reach), nullptr);
    EXPECT_EQ(told, 1);
    // Once it runs the request goes to its window.
    startable = true;
    running = reinterpret_cast<HWND>(std::intptr_t(0x4711));
    EXPECT_EQ(HandOffRules::SendDesign(reach), running);
    EXPECT_EQ(posted, std::vector<HWND>{running});
    EXPECT_EQ(told, 1);
}

// The numeric dialogs measure in tenths of a millimetre, the figures in model units, 20 to the
// millimetre; the size dialog's answer becomes the factors by its own exceptions.
TEST(NumericDialogRules, ModelUnitsBecomeTenthsOfAMillimetre) {
    EXPECT_EQ(CommandRules::TenthsOfModelFrame(100.0f, 40.0f, 500.0f, 240.0f), CRect(50, 20, 250, 120))
        << "400 x 200 units are 20 x 10 mm";
    EXPECT_EQ(CommandRules::TenthsOfModelFrame(101.0f, 0.0f, 150.0f, 3.0f), CRect(51, 0, 76, 2))
        << "the sides rounded once: 49 units are 2.5 mm";
    // 508 units are an inch: 254 tenths, which the dialog shows as 1.00 in.
    EXPECT_EQ(CommandRules::TenthsOfModelFrame(0.0f, 0.0f, 508.0f, 508.0f).Width(), 254);
}

TEST(NumericDialogRules, TheSizeAnswerBecomesTheFactors) {
    struct Case {
        float oldW, oldH, newW, newH;
        bool keep;
        float sx, sy;
    } cases[] = {
        {20.0f, 10.0f, 40.0f, 10.0f, false, 2.0f, 1.0f},
        {20.0f, 10.0f, 40.0f, 30.0f, true, 2.5f, 2.5f},  // the mean of 2 and 3
        {0.5f, 10.0f, 4.0f, 20.0f, false, 1.0f, 2.0f},   // a thin width keeps its size
        {10.0f, 0.5f, 20.0f, 4.0f, false, 2.0f, 1.0f},   // so does a thin height
        {0.5f, 0.5f, 4.0f, 1.0f, false, 8.0f, 1.0f},     // equal: the height is the one kept
        {20.0f, 0.5f, 40.0f, 0.5f, true, 2.0f, 1.0f},    // no mean below a height of 1
    };
    for (const Case& c : cases) {
        float sx = 0.0f, sy = 0.0f;
        CommandRules::ScaleDialogFactors(c.oldW, c.oldH, c.newW, c.newH, c.keep, sx, sy);
        EXPECT_FLOAT_EQ(sx, c.sx) << c.oldW << " x " << c.oldH;
        EXPECT_FLOAT_EQ(sy, c.sy) << c.oldW << " x " << c.oldH;
    }
}

} // namespace
