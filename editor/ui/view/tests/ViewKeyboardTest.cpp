// The arrow keys through the harness: a held key is one undo step, a repeat without its own first
// press is a step of its own, grid snapping, the sewing-order frames and the tools that stop a
// nudge, point nudges on turned objects, and walking and extending the point selection.
#include "editor/ui/view/tests/EditStepFixture.h"
#include "editor/ui/view/tests/RecordingTool.h"

#include "editor/model/commands/HoleCmds.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/AffineTrans.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <cstdlib>

namespace {

class Keyboard : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        view->SetFocus();
    }
    CEmbLine* Square(int left, int top, int size) {
        return Line({{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}}, FALSE);
    }
    CPoint Corner() const { return view->GetSelectionFrameRect().TopLeft(); }
    CPoint PageCentre() const {
        const CRect page = doc->m_WrkSheet.GetSheetRect();
        return CPoint((page.left + page.right) / 2, (page.top + page.bottom) / 2);
    }
    std::vector<int> SelectedPoints() const {
        std::vector<int> points;
        for (INT_PTR i = 0; i < view->m_SelectPointArray.GetSize(); ++i)
            points.push_back(int(view->m_SelectPointArray[i]));
        return points;
    }
    void PointEdit(CEmbObj* object, std::initializer_list<int> points) {
        Select({object});
        view->m_pEditObj = object;
        SelectPoints(points);
        view->m_nCurPoint = -1;
    }
};

// Ten presses of a held key move ten steps and undo as one.
TEST_F(Keyboard, AHeldArrowIsOneUndoStep) {
    frame.hasSewingOrderWindow = TRUE;
    CEmbLine* square = Square(0, 0, 100);
    Select({square});
    const CPoint start = Corner();
    UiTest::KeyHeld(view, VK_RIGHT, 9);
    EXPECT_EQ(Corner(), CPoint(start.x + 50, start.y));
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(Corner(), start);
    // Rebuilt by the first press's step and when the key comes up; the repeats leave it.
    EXPECT_EQ(frame.Count("RebuildSewingOrderWindow") + frame.Count("RebuildSewingOrderWindow keep"), 2);
}

// A key that was already down when its first message came (the view never saw its press) pushes
// its own step and leaves the step before it alone, even when that one is a held key's.
TEST_F(Keyboard, ARepeatWithoutItsOwnPressIsAStepOfItsOwn) {
    CEmbLine* square = Square(0, 0, 100);
    Select({square});
    const CPoint start = Corner();
    UiTest::Key(view, VK_DOWN);
    ASSERT_EQ(UndoCount(), 1);
    view->OnKeyDown(VK_RIGHT, 1, 0x4000);
    view->OnKeyDown(VK_RIGHT, 1, 0x4000);
    view->OnKeyUp(VK_RIGHT, 1, 0);
    EXPECT_EQ(Corner(), CPoint(start.x + 10, start.y + 5));
    ASSERT_EQ(UndoCount(), 2);
    Undo();
    EXPECT_EQ(Corner(), CPoint(start.x, start.y + 5));
}

// A first press that was refused pushed nothing: its repeats do not extend the step before it.
TEST_F(Keyboard, ARepeatAfterARefusedPressIsAStepOfItsOwn) {
    CEmbLine* owner = Square(0, 0, 1000);
    CEmbLine* hole = Line({{900, 400}, {998, 400}, {998, 600}, {900, 600}}, FALSE);
    CObList holes;
    holes.AddTail(hole);
    auto make = std::make_unique<CAge>();
    view->RunEditCommand(*make, new CSetDoughnutCmd(owner, holes));
    view->PushEditStep(std::move(make));
    Select({owner});
    const CPoint start = Corner();
    UiTest::Key(view, VK_DOWN);
    const int steps = UndoCount();
    // The hole's points pushed out of its owner are refused, and the points let go.
    view->m_pEditObj = hole;
    SelectPoints({0, 1, 2, 3});
    UiTest::KeyHeld(view, VK_RIGHT, 1);
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(UndoCount(), steps + 1);
    Undo();
    EXPECT_EQ(Corner(), CPoint(start.x, start.y + 5));
}

// Snapping on a 25 grid: the step is 13 and the corner lands on lines through the page centre.
TEST_F(Keyboard, SnappedNudgesLandOnTheGrid) {
    view->m_bSnapGrid = TRUE;
    view->m_nGridInterval = 25;
    EXPECT_EQ(view->GetNudgeStep(FALSE), 13);
    EXPECT_EQ(view->GetNudgeStep(TRUE), 13);
    CEmbLine* square = Square(7, 3, 100);
    Select({square});
    const CPoint centre = PageCentre();
    const auto onGrid = [&](int value, int c) { return std::abs(value - c) % 25 == 0; };
    CPoint last = Corner();
    for (int press = 0; press < 3; ++press) {
        UiTest::Key(view, VK_RIGHT);
        const CPoint now = Corner();
        SCOPED_TRACE(press);
        EXPECT_TRUE(onGrid(now.x, centre.x)) << now.x;
        EXPECT_TRUE(onGrid(now.y, centre.y)) << now.y;
        EXPECT_GT(now.x, last.x);
        if (press > 0)
            EXPECT_EQ(now.x - last.x, 25);
        last = now;
    }
    view->m_bSnapGrid = FALSE;
    EXPECT_EQ(view->GetNudgeStep(FALSE), 5);
    EXPECT_EQ(view->GetNudgeStep(TRUE), 1);
}

// Arrows move nothing while the sewing-order window has selected frames, nor with the layout
// copy and stamp-set tools.
TEST_F(Keyboard, ArrowsThatMoveNothing) {
    CEmbLine* square = Square(0, 0, 100);
    Select({square});
    const CPoint start = Corner();
    frame.sewingOrderSelection.AddTail(square->GetSewOrderList()->GetHead());
    UiTest::Key(view, VK_LEFT);
    frame.sewingOrderSelection.RemoveAll();
    for (int tool : {TOOL_LAYOUT_COPY, TOOL_STAMP_SET}) {
        view->Tools().m_nCurrentTool = tool;
        UiTest::Key(view, VK_LEFT);
    }
    EXPECT_EQ(Corner(), start);
    EXPECT_EQ(UndoCount(), 0);
    view->Tools().m_nCurrentTool = TOOL_SELECT;
}

// While the simulator is the active pane the keys are its own.
TEST_F(Keyboard, TheActiveSimulatorTakesTheKeys) {
    CEmbLine* square = Square(0, 0, 100);
    Select({square});
    const CPoint start = Corner();
    frame.hasSimulator = TRUE;
    frame.simulatorActive = TRUE;
    UiTest::Key(view, VK_RIGHT);
    EXPECT_EQ(Corner(), start);
    EXPECT_TRUE(frame.Called("HandleSimulatorKey " + std::to_string(VK_RIGHT)));
    frame.simulatorActive = FALSE;
    UiTest::Key(view, VK_RIGHT);
    EXPECT_EQ(Corner().x, start.x + 5);
    EXPECT_TRUE(frame.Called("SetSimulatorBusy"));
}

// On a stitch object turned by 45 degrees (and enlarged, so that a step is a fraction of a unit of
// the object) each key still moves the points by at least one unit, held presses merging into one
// step.
TEST_F(Keyboard, PointNudgesOnATurnedObjectAlwaysMove) {
    CEmbOne* stitches = Stitches(0, 0);
    CAffineTrans turned = *stitches->GetTransform();
    turned.Scale(3.0f, 3.0f);
    turned.Rotate(45.0f);
    stitches->SetTransform(turned);
    PointEdit(stitches, {1});
    view->Tools().m_nCurrentTool = TOOL_POINT_EDIT;
    CPoint before;
    stitches->GetStitchPoint(1, before);
    for (UINT key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP}) {
        SCOPED_TRACE(key);
        CPoint was;
        stitches->GetStitchPoint(1, was);
        UiTest::Key(view, key);
        CPoint now;
        stitches->GetStitchPoint(1, now);
        EXPECT_NE(now, was);
    }
    const int steps = UndoCount();
    UiTest::KeyHeld(view, VK_RIGHT, 4);
    EXPECT_EQ(UndoCount(), steps + 1);
    view->Tools().m_nCurrentTool = TOOL_SELECT;
}

// Ctrl+Right at the last point: an open line stays, a closed one wraps to point 0.
TEST_F(Keyboard, CtrlRightAtTheEnd) {
    struct Case {
        BOOL open;
        std::vector<int> after;
    };
    for (const Case& c : {Case{TRUE, {3}}, Case{FALSE, {0}}}) {
        SCOPED_TRACE(c.open);
        CEmbLine* line = Line({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, c.open);
        PointEdit(line, {3});
        UiTest::Key(view, VK_RIGHT, MK_CONTROL);
        EXPECT_EQ(SelectedPoints(), c.after);
        UiTest::Key(view, VK_LEFT, MK_CONTROL);
        EXPECT_EQ(SelectedPoints(), c.open ? std::vector<int>{2} : std::vector<int>{3});
        EXPECT_EQ(UndoCount(), 0);
    }
}

// Shift+Right three times, Shift+Left twice: the anchor and one added point.
TEST_F(Keyboard, ShiftExtendsAndShrinksThePointSelection) {
    CEmbLine* line = Line({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}, {600, 0}}, TRUE);
    PointEdit(line, {2});
    for (int i = 0; i < 3; ++i)
        UiTest::Key(view, VK_RIGHT, MK_SHIFT);
    EXPECT_EQ(SelectedPoints(), (std::vector<int>{2, 3, 4, 5}));
    for (int i = 0; i < 2; ++i)
        UiTest::Key(view, VK_LEFT, MK_SHIFT);
    EXPECT_EQ(SelectedPoints(), (std::vector<int>{2, 3}));
    // Past the anchor the extension grows the other way.
    for (int i = 0; i < 3; ++i)
        UiTest::Key(view, VK_LEFT, MK_SHIFT);
    EXPECT_EQ(SelectedPoints(), (std::vector<int>{0, 1, 2}));
    // At the start of an open line there is nothing further.
    UiTest::Key(view, VK_LEFT, MK_SHIFT);
    EXPECT_EQ(SelectedPoints(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(UndoCount(), 0);
}

// Home and End in a stitch object: with Ctrl its first and last point, without it the ends of the
// selected point's colour block.
TEST_F(Keyboard, HomeAndEndInAStitchObject) {
    CEmbOne* stitches = Stitches(0, 0);
    const int last = stitches->GetPointCount() - 1;
    ASSERT_GT(last, 1);
    view->Tools().m_nCurrentTool = TOOL_POINT_EDIT;
    PointEdit(stitches, {1});
    UiTest::Key(view, VK_END, MK_CONTROL);
    EXPECT_EQ(SelectedPoints(), std::vector<int>{last});
    UiTest::Key(view, VK_HOME, MK_CONTROL);
    EXPECT_EQ(SelectedPoints(), std::vector<int>{0});
    CDWordArray block;
    stitches->SelectPartPoints(0, block);
    ASSERT_FALSE(block.IsEmpty());
    SelectPoints({1});
    UiTest::Key(view, VK_END);
    EXPECT_EQ(SelectedPoints(), std::vector<int>{int(block[block.GetSize() - 1])});
    view->Tools().m_nCurrentTool = TOOL_SELECT;
}

// The drawing tools' letter keys reach the punch and curve tools only while they are current;
// the select tool hears every key going down and up.
TEST_F(Keyboard, ToolsGetTheirKeys) {
    auto& punch = view->Tools().Replace<CRecordingTool>(TOOL_PUNCH);
    auto& curve = view->Tools().Replace<CRecordingTool>(TOOL_CURVE);
    auto& select = view->Tools().Replace<CRecordingTool>(TOOL_SELECT);
    struct Case {
        int tool;
        UINT key;
        bool punchHears, curveHears, selectHears;
    };
    const Case cases[] = {
        {TOOL_PUNCH, 'Z', true, false, false},   {TOOL_PUNCH, VK_RETURN, true, false, false},
        {TOOL_CURVE, VK_BACK, false, true, false}, {TOOL_CURVE, 'Q', false, false, false},
        {TOOL_RECT, 'Z', false, false, false},   {TOOL_SELECT, 'Z', false, false, true},
        {TOOL_SELECT, VK_DELETE, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tool) + " " + std::to_string(c.key));
        for (CRecordingTool* tool : {&punch, &curve, &select})
            tool->calls.clear();
        view->Tools().m_nCurrentTool = c.tool;
        UiTest::Key(view, c.key);
        const std::string down = "KeyDown " + std::to_string(c.key);
        EXPECT_EQ(punch.Called(down), c.punchHears);
        EXPECT_EQ(curve.Called(down), c.curveHears);
        EXPECT_EQ(select.Called(down), c.selectHears);
        EXPECT_EQ(select.Called("KeyUp " + std::to_string(c.key)), c.selectHears);
    }
    view->Tools().m_nCurrentTool = TOOL_SELECT;
}

} // namespace
