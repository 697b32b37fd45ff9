// The point-edit tool driven by mouse input on the view: the selection rules of presses, the drag
// gates, anchor drags as undo steps, anchor insertion, the choice of the target; and its curve
// geometry on its own.
#include "editor/ui/view/tests/PointEditFixture.h"

#include "editor/model/commands/HoleCmds.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/ui/view/tools/PointEditTool.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/testing/UiTest.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Drives the point-edit tool with synthetic mouse messages and then checks its static geometry
// functions directly. The mouse tests build an object, make it the tool's target, preset the point
// selection where needed and press, move and release in device coordinates; the outcome is read
// back from the object's points, the selected indices, the undo count and the recorded beeps.
// View, document, frame and the hand-driven clock are shared across the passes of a looped test,
// so a pass first resets what its checks count from. Time moves through explicit advances of that
// clock, which makes the drag delays exact. The geometry tests need no view and feed plain numbers
// to the static functions.
class PointEditTool : public PointEditFixture {};

// One class serves two tool ids, so each lookup must give an instance that reports the id it was
// found under. The cast also yields null for a missing tool, and the assertion stops the test
// before the pointer is used.
TEST_F(PointEditTool, BothInstancesAreRegistered) {
    for (int id : {TOOL_POINT_EDIT, TOOL_POINT_EDIT_FROM_SELECT}) {
        auto* tool = dynamic_cast<CSelpntTool*>(view->Tools().Find(id));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetToolId(), id);
    }
}

// Shift fills the gap from the nearest selected point below the clicked one: {2, 5, 9} with a
// click on 7 starts at 5 and leaves 3 and 4 out. With nothing selected below, the range runs up to
// the nearest one above, so {5, 9} with a click on 2 fills 2 to 5. Ctrl toggles the clicked point,
// Shift and Ctrl together leave the selection alone, and a plain click replaces it.
TEST_F(PointEditTool, ShiftAndCtrlClicksFollowTheRangeRules) {
    struct Case {
        std::vector<int> before;
        int clicked;
        UINT keys;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{2, 3}, 7, MK_SHIFT, {2, 3, 4, 5, 6, 7}},
        {{2, 9}, 7, MK_SHIFT, {2, 3, 4, 5, 6, 7, 9}},
        {{2, 5, 9}, 7, MK_SHIFT, {2, 5, 6, 7, 9}},
        {{5, 9}, 2, MK_SHIFT, {2, 3, 4, 5, 9}},
        {{}, 7, MK_SHIFT, {7}},
        {{5, 9}, 9, MK_SHIFT, {5, 9}},
        {{5, 9}, 7, MK_CONTROL, {5, 7, 9}},
        {{5, 9}, 9, MK_CONTROL, {5}},
        {{5, 9}, 7, MK_SHIFT | MK_CONTROL, {5, 9}},
        {{5, 9}, 7, 0, {7}},
    };
    CEmbLine* line = Zigzag(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before) + " click " + std::to_string(c.clicked));
        Target(line);
        // The starting selection is set by hand after the target is chosen, so a case does not
        // inherit what the previous click left behind.
        view->m_SelectPointArray.RemoveAll();
        for (int i : c.before)
            view->m_SelectPointArray.Add(DWORD(i));
        const CPoint at = Dev(Anchor(line, c.clicked));
        // Makes sure the pixel really hits the intended anchor; otherwise a wrong selection could
        // come from the hit test and not from the range rules.
        ASSERT_EQ(line->HitTestPoint(at), c.clicked);
        UiTest::Click(view, at, UiTest::Button::Left, c.keys);
        EXPECT_EQ(Selected(), c.after);
        // A change of selection is not an edit and must leave no undo step.
        EXPECT_EQ(UndoCount(), 0);
    }
}

TEST_F(PointEditTool, ARightPressSelectsButNeverDrags) {
    CEmbLine* line = Zigzag(4);
    Target(line);
    const CPoint at = Dev(Anchor(line, 2));
    UiTest::Press(view, at, UiTest::Button::Right);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    // Half a second is well beyond both drag delays, so it is the button and not the timing that
    // keeps the anchor still.
    clock.Advance(500);
    UiTest::Move(view, at + CPoint(40, 40), MK_RBUTTON);
    UiTest::Release(view, at + CPoint(40, 40), UiTest::Button::Right);
    // (800, 0) is where the zigzag places anchor 2 to begin with.
    EXPECT_EQ(Anchor(line, 2), CPoint(800, 0));
    EXPECT_EQ(UndoCount(), 0);
}

// A press that newly selects an anchor holds the drag back for 80 ms; a press on an anchor
// already selected drags at the first move; Ctrl holds every move back for 160 ms.
TEST_F(PointEditTool, DragGates) {
    struct Case {
        bool preselected;
        UINT keys;
        // Milliseconds between the press and the move. The values 79 and 80, and with Ctrl 159 and
        // 160, sit on both sides of a gate and show that the drag is allowed from the exact limit
        // onwards.
        uint32_t wait;
        bool moves;
    };
    const Case cases[] = {
        {false, 0, 0, false},  {false, 0, 79, false},  {false, 0, 80, true},
        {true, 0, 0, true},    {false, MK_CONTROL, 159, false}, {false, MK_CONTROL, 160, true},
    };
    int step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wait) + (c.preselected ? " preselected" : "") + (c.keys ? " ctrl" : ""));
        // Long after the last press; a move to where the cursor already is sends nothing.
        clock.Advance(1000);
        // The offset grows by one pixel per case, from 20 to 25, so successive cases do not
        // release at the same pixel.
        const CPoint offset(20 + step++, 0);
        doc->DeleteContents();
        // The undo count is compared with absolute values below, so steps from earlier cases have
        // to go.
        doc->m_UndoManager.Clear();
        CEmbLine* line = Zigzag(4);
        Target(line);
        view->m_SelectPointArray.RemoveAll();
        if (c.preselected)
            view->m_SelectPointArray.Add(1);
        const CPoint from = Anchor(line, 1);
        const CPoint at = Dev(from);
        UiTest::Press(view, at, UiTest::Button::Left, c.keys);
        clock.Advance(c.wait);
        UiTest::Move(view, at + offset, MK_LBUTTON | c.keys);
        UiTest::Release(view, at + offset, UiTest::Button::Left, c.keys);
        if (c.moves) {
            // Checks just that the anchor left its place; where a dragged anchor lands is the
            // subject of the next test.
            EXPECT_NE(Anchor(line, 1), from);
            EXPECT_EQ(UndoCount(), 1);
        } else {
            EXPECT_EQ(Anchor(line, 1), from);
            EXPECT_EQ(UndoCount(), 0);
        }
    }
}

TEST_F(PointEditTool, DraggedAnchorFollowsTheCursorAndUndoes) {
    CEmbLine* line = Zigzag(4);
    Target(line);
    // Selecting both anchors beforehand does two things: the drag starts at the first move without
    // advancing the clock, and anchor 2 travels along with the pressed anchor 1.
    view->m_SelectPointArray.Add(1);
    view->m_SelectPointArray.Add(2);
    const CPoint a1 = Anchor(line, 1), a2 = Anchor(line, 2);
    // Pressed off the anchor's centre: the anchor itself lands under the release point.
    const CPoint at = Dev(a1) + CPoint(1, 1);
    const CPoint to = Dev(a1) + CPoint(20, 0);
    CPoint toDesign = to;
    // The mapping works in place. Taking the expected point through the view's own conversion
    // gives it the same rounding as the drag, so the comparison can be exact.
    view->MapDeviceToLogical(toDesign);
    UiTest::Press(view, at);
    UiTest::Move(view, to, MK_LBUTTON);
    UiTest::Release(view, to);
    EXPECT_EQ(Anchor(line, 1), toDesign);
    // The second anchor gets the pressed anchor's displacement, which includes the correction for
    // the off-centre press, and not the raw cursor travel.
    EXPECT_EQ(Anchor(line, 2), a2 + (toDesign - a1));
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(Anchor(line, 1), a1);
    EXPECT_EQ(Anchor(line, 2), a2);
}

// With snapping the pressed anchor lands on a grid node about the page centre, whatever the
// press's offset from it; the other selected anchor keeps its offset.
TEST_F(PointEditTool, SnappedDragPutsThePressedAnchorOnTheGrid) {
    view->m_bSnapGrid = TRUE;
    view->m_nGridInterval = 100;
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    // The expected grid starts at the centre of the sheet, so the remainders below are taken from
    // this point and not from the design origin.
    const CPoint centre((page.left + page.right) / 2, (page.top + page.bottom) / 2);
    CEmbLine* line = Zigzag(4);
    Target(line);
    SelectPoints({1, 2});
    const CPoint a1 = Anchor(line, 1), a2 = Anchor(line, 2);
    const CPoint at = Dev(a1) + CPoint(2, -1);
    UiTest::Press(view, at);
    // An uneven travel of 13 by 7 pixels, on top of the off-centre press, makes it unlikely that
    // the anchor meets a grid node without snapping.
    UiTest::Move(view, at + CPoint(13, 7), MK_LBUTTON);
    UiTest::Release(view, at + CPoint(13, 7));
    ASSERT_EQ(UndoCount(), 1);
    const CPoint moved = Anchor(line, 1);
    // Without this check an anchor that never moved could pass the remainder tests if it already
    // stood on a node.
    EXPECT_NE(moved, a1);
    EXPECT_EQ((moved.x - centre.x) % 100, 0);
    EXPECT_EQ((moved.y - centre.y) % 100, 0);
    // Snapping is worked out once, for the pressed anchor, and the result shifts the whole
    // selection. Snapping anchor 2 separately could change the distance between the two.
    EXPECT_EQ(Anchor(line, 2) - a2, moved - a1);
}

// The larger cursor offset picks the axis: (20, 5) moves horizontally and (5, 20) vertically. An
// equal offset such as (20, 20) counts as vertical, so x is the coordinate that stays.
TEST_F(PointEditTool, ShiftConstrainsTheDragAndTiesGoVertical) {
    struct Case {
        CPoint offset;
        bool vertical;
    };
    for (const Case c : {Case{{20, 20}, true}, Case{{20, 5}, false}, Case{{5, 20}, true}}) {
        doc->DeleteContents();
        CEmbLine* line = Zigzag(3);
        Target(line);
        view->m_SelectPointArray.RemoveAll();
        // Shift on an anchor that is already selected keeps the selection, so the key acts here as
        // the drag constraint and does not extend a range. Being selected also spares the wait
        // before the drag.
        view->m_SelectPointArray.Add(1);
        // The anchor follows the cursor itself: compare with the press's own design point.
        CPoint from = Dev(Anchor(line, 1));
        view->MapDeviceToLogical(from);
        const CPoint at = Dev(Anchor(line, 1));
        UiTest::Press(view, at, UiTest::Button::Left, MK_SHIFT);
        UiTest::Move(view, at + c.offset, MK_LBUTTON | MK_SHIFT);
        UiTest::Release(view, at + c.offset, UiTest::Button::Left, MK_SHIFT);
        if (c.vertical) {
            EXPECT_EQ(Anchor(line, 1).x, from.x);
            EXPECT_NE(Anchor(line, 1).y, from.y);
        } else {
            EXPECT_EQ(Anchor(line, 1).y, from.y);
            EXPECT_NE(Anchor(line, 1).x, from.x);
        }
    }
}

TEST_F(PointEditTool, AHoleDraggedOutOfItsOwnerIsRefused) {
    CEmbLine* owner = Line({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, FALSE);
    CEmbLine* hole = Line({{400, 400}, {600, 400}, {600, 600}, {400, 600}}, FALSE);
    CObList holes;
    holes.AddTail(hole);
    auto make = std::make_unique<CAge>();
    // Turning the inner square into a hole is itself an edit pushed as an undo step, which is why
    // the baseline count is taken after it.
    view->RunEditCommand(*make, new CSetDoughnutCmd(owner, holes));
    view->PushEditStep(std::move(make));
    ASSERT_TRUE(hole->IsInDoughnut());
    const int steps = UndoCount();
    Target(hole);
    // With all four points selected the hole moves as a whole. Dragging its corner from (600, 400)
    // to (2000, 400) shifts it by 1400, to x 1800 to 2000, clear of the owner that ends at 1000.
    SelectPoints({0, 1, 2, 3});
    const CPoint at = Dev(Anchor(hole, 1));
    const CPoint to = Dev(CPoint(2000, 400));
    UiTest::Press(view, at);
    UiTest::Move(view, to, MK_LBUTTON);
    UiTest::Release(view, to);
    // A refusal shows in several places at once: one beep, an emptied selection, the hole back at
    // its old coordinates and no new undo step.
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_TRUE(view->m_SelectPointArray.IsEmpty());
    EXPECT_EQ(Anchor(hole, 0), CPoint(400, 400));
    EXPECT_EQ(UndoCount(), steps);
}

// Dragging the second handle of the middle anchor: a smooth anchor's first handle keeps its
// length on the opposite side, a symmetric one mirrors, a corner one stays.
TEST_F(PointEditTool, HandleDragMovesThePartnerByTheAnchorKind) {
    // The loop value is put straight into the anchor's flags: 0 makes it smooth, 4 symmetric and 8
    // a corner.
    for (const int corner : {0, 4, 8}) {
        SCOPED_TRACE(corner);
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        clock.Advance(1000);
        CAnchorPoint anchors[3];
        anchors[0].x = 0;
        anchors[2].x = 2000;
        anchors[1].x = 1000;
        // The handles are deliberately unequal, 300 to the left and 200 to the right of the anchor
        // at (1000, 0). That tells keeping the partner's length apart from mirroring the dragged
        // handle.
        anchors[1].m_ctrl1 = CCtrlPnt(700, 0);
        anchors[1].m_ctrl2 = CCtrlPnt(1200, 0);
        anchors[1].m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2 | corner;
        auto* line = Add(new CEmbLine(Services(), CRect(0, 0, 2000, 100), anchors, 3, TRUE));
        line->UpdateShapeRect();
        line->SetLineSew(TRUE, FALSE);
        Target(line);
        SelectPoints({1});
        const CPoint at = Dev(CPoint(1200, 0));
        // The horizontal offset comes to -7, -6 and -5 for the three kinds, so the passes have
        // different release points.
        const CPoint to = at + CPoint(-7 + corner / 4, -10);
        CPoint dropped = to;
        view->MapDeviceToLogical(dropped);
        // The clock is not advanced between press and move, so a handle drag has to start at the
        // first move.
        UiTest::Press(view, at);
        UiTest::Move(view, to, MK_LBUTTON);
        UiTest::Release(view, to);
        ASSERT_EQ(UndoCount(), 1);
        CAnchorPoint a;
        line->GetAnchorPoint(1, a);
        EXPECT_EQ(static_cast<CPoint&>(a.m_ctrl2), dropped);
        const CPoint first = a.m_ctrl1;
        if (corner == 8) {
            EXPECT_EQ(first, CPoint(700, 0));
        } else if (corner == 4) {
            // Point reflection through the anchor at (1000, 0): a handle dropped at (1150, -80)
            // puts its partner at (850, 80).
            EXPECT_EQ(first, CPoint(2000 - dropped.x, -dropped.y));
        } else {
            const double vx = dropped.x - 1000.0, vy = dropped.y;
            const double ox = first.x - 1000.0, oy = first.y;
            // The length stays at its original 300 whatever the dragged handle's length is now;
            // the margin covers rounding to whole design units.
            EXPECT_NEAR(std::hypot(ox, oy), 300, 1.5);
            // The cross product equals the dragged handle's length times the partner's distance
            // from its line. Scaling the bound by that length therefore allows the partner to lie
            // 1.5 units off the line.
            EXPECT_NEAR(vx * oy - vy * ox, 0, std::hypot(vx, vy) * 1.5); // in line
            EXPECT_LT(vx * ox + vy * oy, 0);                             // opposite
        }
        Undo();
        line->GetAnchorPoint(1, a);
        EXPECT_EQ(static_cast<CPoint&>(a.m_ctrl2), CPoint(1200, 0));
        // The partner was moved as a side effect of the drag, and the same single undo has to
        // bring it back as well.
        EXPECT_EQ(static_cast<CPoint&>(a.m_ctrl1), CPoint(700, 0));
    }
}

// A hit between anchors i and i + 1 gives the new anchor index i + 1, so (1000, 500) between 1 and
// 2 yields 2. On the closing segment of a closed outline the new anchor goes in at index 0. An
// open outline has no such segment, and the same press inserts nothing.
TEST_F(PointEditTool, PressOnASegmentInsertsAnAnchor) {
    struct Case {
        BOOL open;
        CPoint press;
        int inserted; // -1: nothing
    };
    // A square of side 1000; the closing segment runs from (0, 1000) back to (0, 0).
    const Case cases[] = {
        {TRUE, {500, 0}, 1},
        {TRUE, {1000, 500}, 2},
        {FALSE, {0, 500}, 0},
        {TRUE, {0, 500}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press.y);
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        CEmbLine* line = Line({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, c.open);
        Target(line);
        // The outline is already the target, so this first click can insert right away.
        UiTest::Click(view, Dev(c.press));
        if (c.inserted < 0) {
            EXPECT_EQ(line->GetPointCount(), 4);
            EXPECT_EQ(UndoCount(), 0);
            continue;
        }
        ASSERT_EQ(line->GetPointCount(), 5);
        EXPECT_EQ(Selected(), std::vector<int>{c.inserted});
        CPoint device = Dev(c.press);
        view->MapDeviceToLogical(device);
        const CPoint made = Anchor(line, c.inserted);
        // The press is rounded to a pixel, so the new anchor cannot be expected exactly at the
        // design point. The margin on the summed x and y error grows with the rounding measured in
        // x, plus 20 units.
        EXPECT_LE(std::abs(made.x - c.press.x) + std::abs(made.y - c.press.y), 2 * std::abs(device.x - c.press.x) + 20);
        EXPECT_EQ(UndoCount(), 1);
        Undo();
        EXPECT_EQ(line->GetPointCount(), 4);
    }
}

// The press that makes an object the target, on a segment of an outline, a block side or a
// stitch line, picks it and inserts nothing; the next press there inserts.
TEST_F(PointEditTool, ThePressThatPicksTheTargetInsertsNothing) {
    struct Case {
        const char* what;
        // Objects are made on demand, inside the pass that uses them, because each pass empties
        // the document first.
        std::function<CEmbObj*()> make;
        CPoint press;
    };
    const Case cases[] = {
        {"an outline", [&] { return Zigzag(3); }, {200, 200}},
        {"a punched block",
         [&] {
             CSewFig figure;
             figure.Add(lettertest::Column({{CPoint(0, 0), CPoint(0, 800)},
                                            {CPoint(1600, 0), CPoint(1600, 800)},
                                            {CPoint(3200, 400), CPoint(3200, 1200)}}));
             return Add(new CEmbPunch(Services(), CRect(0, 0, 3200, 1200), figure));
         },
         {400, 0}},
        {"a stitch object", [&] { return StitchRuns(); }, {1200, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->DeleteContents();
        view->ClearSelection();
        doc->m_UndoManager.Clear();
        clock.Advance(1000);
        CEmbObj* object = c.make();
        const int before = object->GetPointCount();
        // The point goes to device pixels and back so that the check uses the position the view
        // will see. It proves that the press hits the object and that a missing target would not
        // be a missed click.
        ASSERT_EQ(doc->FindObjectAt(Design(Dev(c.press))), object);
        UiTest::Click(view, Dev(c.press));
        ASSERT_EQ(view->m_pEditObj, object);
        EXPECT_EQ(object->GetPointCount(), before);
        EXPECT_EQ(UndoCount(), 0);
        clock.Advance(1000);
        UiTest::Click(view, Dev(c.press));
        // The gain depends on the kind of object: an outline gets one anchor while a block gets a
        // pair, so the check asks just for more points than before.
        EXPECT_GT(object->GetPointCount(), before);
        EXPECT_EQ(UndoCount(), 1);
    }
}

// A press on one side of a block puts a pair of anchors in, the partner at the same place
// along the other side; a step that one undo takes back.
TEST_F(PointEditTool, PressOnABlockSideInsertsAPair) {
    // Sides: (0, 0) (1600, 0) (3200, 400) and (0, 800) (1600, 800) (3200, 1200), scaled up so
    // that the sides lie apart on the screen.
    CSewFig figure;
    figure.Add(lettertest::Column({{CPoint(0, 0), CPoint(0, 800)},
                                   {CPoint(1600, 0), CPoint(1600, 800)},
                                   {CPoint(3200, 400), CPoint(3200, 1200)}}));
    CEmbPunch* punch = Add(new CEmbPunch(Services(), CRect(0, 0, 3200, 1200), figure));
    Target(punch);
    const int before = punch->GetPointCount();
    // (400, 0) lies a quarter of the way along the first segment of side 1, from (0, 0) to (1600,
    // 0). The partner belongs a quarter of the way from (0, 800) to (1600, 800), at (400, 800).
    UiTest::Click(view, Dev(CPoint(400, 0)));
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(punch->GetPointCount(), before + 2);
    ASSERT_EQ(Selected().size(), 1u);
    const int made = Selected()[0];
    // The block's points are numbered in pairs, side 1 on even indices and its partner on the next
    // odd one. The selection holds just the anchor on the pressed side.
    EXPECT_EQ(made % 2, 0); // on side 1
    const CPoint a = Anchor(punch, made), b = Anchor(punch, made + 1);
    EXPECT_NEAR(a.y, 0, 2);
    EXPECT_EQ(b.y, 800);
    // Both segments span x from 0 to 1600, so an equal share means an equal x, even where pixel
    // rounding moved the pressed anchor slightly.
    EXPECT_EQ(b.x, a.x); // the same share of the partner segment
    Undo();
    EXPECT_EQ(punch->GetPointCount(), before);
}

// Three situations in a row: an ellipse that is refused as a target, a grouped outline that needs
// Alt, and the tool instance started from the select tool, which returns there after an empty
// band.
TEST_F(PointEditTool, RefusedTargetsBeepAndToolTwoHandsBackToSelect) {
    auto* ellipse = Add(new CEmbCirc(Services(), CRect(0, 0, 1000, 1000), CircleEllipse));
    ellipse->UpdateShapeRect();
    CPoint pressed = Dev(CPoint(500, 0));
    view->MapDeviceToLogical(pressed);
    // Confirms that the ellipse is under the cursor, so the beep stands for a refusal and not for
    // a click on empty ground.
    ASSERT_EQ(doc->FindObjectAt(pressed), ellipse);
    UiTest::Click(view, Dev(CPoint(500, 0)));
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(view->m_SelectList.GetCount(), 0);
    EXPECT_EQ(view->m_pEditObj, nullptr);
    // The status bar says why.
    ASSERT_FALSE(frame.statusTexts.empty());
    EXPECT_EQ(frame.statusTexts.back(), CHoopdeskView::LoadViewString(CSelpntTool::kNoPointsToEdit));

    // A grouped outline is taken only with Alt held; without, only its group's frame shows.
    doc->DeleteContents();
    view->ClearSelection();
    CEmbLine* grouped = Zigzag(3);
    Group({grouped});
    const CPoint onIt = Dev(CPoint(200, 200));
    ASSERT_EQ(doc->FindObjectAt(Design(onIt)), grouped);
    UiTest::Click(view, onIt);
    EXPECT_EQ(view->m_pEditObj, nullptr);
    EXPECT_EQ(view->m_SelectList.GetCount(), 0);
    ASSERT_FALSE(frame.statusTexts.empty());
    EXPECT_EQ(frame.statusTexts.back(), CHoopdeskView::LoadViewString(CSelpntTool::kGroupedNeedsAlt));
    clock.Advance(1000);
    // A point on the second segment, a second later, keeps this press apart from the refused one
    // in both place and time.
    const CPoint onIt2 = Dev(CPoint(600, 200));
    ASSERT_EQ(doc->FindObjectAt(Design(onIt2)), grouped);
    UiTest::Click(view, onIt2, UiTest::Button::Left, UiTest::kAlt);
    EXPECT_EQ(view->m_pEditObj, grouped);
    view->ClearSelection();

    doc->DeleteContents();
    CEmbLine* line = Zigzag(3);
    // The instance has to be switched before the target is set, since returning to the select tool
    // is expected of this one.
    view->SetToolPointEditFromSelect();
    Target(line);
    // A band that encloses no point: back to the select tool with the outline selected.
    const CPoint a = Dev(CPoint(1000, -700)), b = Dev(CPoint(1100, -500));
    UiTest::Press(view, a);
    UiTest::Move(view, b, MK_LBUTTON);
    UiTest::Release(view, b);
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_SELECT);
    ASSERT_EQ(view->m_SelectList.GetCount(), 1);
    EXPECT_EQ(view->m_SelectList.GetHead(), line);
}

TEST_F(PointEditTool, StitchLinePresses) {
    struct Case {
        CPoint press;
        UINT keys;
        int points;                 // the object's point count afterwards
        std::vector<int> selected;
    };
    const Case cases[] = {
        {{600, 0}, 0, 6, {1}},                 // a stitch line: a new point between 0 and 1
        {{3000, 1200}, 0, 6, {4}},             // the second run's line, numbered past the feed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press.x);
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        clock.Advance(1000);
        CEmbOne* stitches = StitchRuns();
        Target(stitches);
        // The starting count of 5 is what the expected counts and the undo check below build on.
        ASSERT_EQ(stitches->GetPointCount(), 5);
        UiTest::Click(view, Dev(c.press), UiTest::Button::Left, c.keys);
        EXPECT_EQ(stitches->GetPointCount(), c.points);
        EXPECT_EQ(Selected(), c.selected);
        // An insertion raises the count from 5 to 6 and makes one step; a case that left the count
        // at 5 would have to leave no step.
        EXPECT_EQ(UndoCount(), c.points == 5 ? 0 : 1);
    }
}

TEST_F(PointEditTool, StitchPointDragIsOneStep) {
    CEmbOne* stitches = StitchRuns();
    Target(stitches);
    SelectPoints({1});
    CPoint before;
    stitches->GetStitchPoint(1, before);
    const CPoint at = Dev(before);
    UiTest::Press(view, at);
    UiTest::Move(view, at + CPoint(0, 15), MK_LBUTTON);
    UiTest::Release(view, at + CPoint(0, 15));
    ASSERT_EQ(UndoCount(), 1);
    CPoint after;
    stitches->GetStitchPoint(1, after);
    // The expected position is the release pixel converted to design units, so the stitch point
    // lands under the cursor.
    EXPECT_EQ(after, Design(at + CPoint(0, 15)));
    Undo();
    stitches->GetStitchPoint(1, after);
    EXPECT_EQ(after, before);
}

// A right click on a point opens the points' menu; a stitch object's lacks the anchor kinds.
TEST_F(PointEditTool, ContextMenuOfTheSelectedPoints) {
    CEmbLine* line = Zigzag(3);
    CEmbOne* stitches = Stitches(3000, 3000);
    struct Case {
        CEmbObj* target;
        bool selected;
        bool menu;
        // Positions go from the highest down, as in {2, 1, 0}, because removing an item shifts
        // those after it: taking out 0 first would turn the old item 1 into the new 0.
        std::vector<UINT> removed; // the positions taken out, in turn
    };
    for (const Case& c : {Case{line, true, true, {}}, Case{stitches, true, true, {2, 1, 0}},
                          Case{line, false, false, {}}}) {
        frame.Forget();
        // The first recorded menu is inspected below, so one left over from the previous pass
        // would be mistaken for the current one.
        frame.contextMenus.clear();
        Target(c.target);
        view->m_SelectPointArray.RemoveAll();
        if (c.selected)
            view->m_SelectPointArray.Add(1);
        // The handler is called directly, with the selection set by hand, so the third case can
        // ask for a menu with no point selected and get none.
        Tool().OnContextMenu(view, view, CPoint(10, 10));
        ASSERT_EQ(frame.contextMenus.size(), c.menu ? 1u : 0u);
        if (c.menu) {
            EXPECT_EQ(frame.contextMenus[0].first, CSelpntTool::kPointMenu);
            EXPECT_EQ(frame.contextMenus[0].second, c.removed);
        }
    }
    // The menu's first three items are the anchor conversions; deleting comes after them.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(CSelpntTool::kPointMenu));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetMenuItemCount(), 4);
    EXPECT_EQ(popup->GetMenuItemID(0), 8301u);
    EXPECT_EQ(popup->GetMenuItemID(1), 8302u);
    // The third item opens a submenu and so has no command id of its own to compare; its presence
    // is checked instead.
    EXPECT_NE(popup->GetSubMenu(2), nullptr);
    EXPECT_EQ(popup->GetMenuItemID(3), 8306u);
    menu.DestroyMenu();
}

// ---- geometry ----

TEST(PointEditGeometry, SolveCubicFindsTheRealRoots) {
    struct Case {
        double a, b, c, d;
        std::vector<double> real;
    };
    const Case cases[] = {
        {1, -6, 11, -6, {1, 2, 3}},
        {1, 0, 0, -8, {2}},
        {2, -3, 0, 0, {0, 0, 1.5}},
    };
    for (const Case& c : cases) {
        double re[3], im[3];
        ASSERT_TRUE(CSelpntTool::SolveCubic(c.a, c.b, c.c, c.d, re, im));
        for (double root : c.real) {
            // The solver's output order is left open: an expected root may stand in any of the
            // three slots, provided its imaginary part is practically zero. A double root listed
            // twice can be matched by the same slot.
            bool found = false;
            for (int i = 0; i < 3; ++i)
                found |= std::fabs(im[i]) < 1e-9 && std::fabs(re[i] - root) < 1e-6;
            EXPECT_TRUE(found) << root;
        }
    }
    double re[3], im[3];
    // With a leading coefficient of zero the equation is no longer cubic, and the solver reports
    // failure.
    EXPECT_FALSE(CSelpntTool::SolveCubic(0, 1, 2, 3, re, im));
}

// Evaluates the cubic from its four control points with the Bernstein weights and rounds to whole
// design units. For the arch in the next test at t = 0.3, x is 189 + 27 = 216 and y is 441 + 189 =
// 630.
CPoint PointEditBezierAt(const CPoint p[4], double t) {
    const double u = 1 - t;
    const double x = u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x;
    const double y = u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y;
    return CPoint(int(std::lround(x)), int(std::lround(y)));
}

TEST(PointEditGeometry, HitOnACurveAndItsSplitKeepTheShape) {
    const CPoint p[4] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
    const CPoint onCurve = PointEditBezierAt(p, 0.3);
    CPoint foot;
    double t = 0;
    ASSERT_TRUE(CSelpntTool::HitTestBezier(onCurve.x, onCurve.y, p, 5, 5, foot, t));
    EXPECT_NEAR(t, 0.3, 0.01);
    // The arch passes (500, 750) at its middle, so (500, 300) lies inside its bounding box yet far
    // from the curve. The next point, (2000, 0), is outside the box altogether.
    EXPECT_FALSE(CSelpntTool::HitTestBezier(500, 300, p, 5, 5, foot, t));
    EXPECT_FALSE(CSelpntTool::HitTestBezier(2000, 0, p, 5, 5, foot, t));

    // The caller fills in the two outer anchors, position and flags; the split computes the middle
    // one and adjusts the handles around it.
    CAnchorPoint triple[3];
    triple[0].x = 0;
    triple[0].y = 0;
    triple[0].m_nFlags = CAnchorPoint::FlagCtrl2 | 0x04; // symmetric: becomes smooth
    triple[2].x = 1000;
    triple[2].y = 0;
    triple[2].m_nFlags = CAnchorPoint::FlagCtrl1;
    CSelpntTool::SplitBezierIntoTriple(p, triple, 0.3);
    EXPECT_EQ(triple[1].m_nFlags, 0x11);
    // Cutting at 0.3 shortens the first anchor's outgoing handle to 0.3 of its length, from (0,
    // 1000) to (0, 300). Equal handle lengths can no longer be promised, so the symmetric bit has
    // to go, and the corner bit must not appear either.
    EXPECT_EQ(triple[0].m_nFlags & 0x0C, 0);
    EXPECT_EQ(static_cast<CPoint&>(triple[1]), onCurve);
    CPoint left[4], right[4];
    // The later anchor is passed first and the earlier one second; the controls still come out in
    // the direction of the curve.
    CSelpntTool::GetBezierControls(triple[1], triple[0], left);
    CSelpntTool::GetBezierControls(triple[2], triple[1], right);
    // Both halves are compared with the whole curve at 21 places. Parameter s on the left half
    // corresponds to 0.3s on the whole, and on the right half to 0.3 + 0.7s. The margin of 2
    // absorbs the rounding of handles and points.
    for (int k = 0; k <= 20; ++k) {
        const double s = k / 20.0;
        const CPoint l = PointEditBezierAt(left, s), whole1 = PointEditBezierAt(p, 0.3 * s);
        const CPoint r = PointEditBezierAt(right, s), whole2 = PointEditBezierAt(p, 0.3 + 0.7 * s);
        EXPECT_LE(std::abs(l.x - whole1.x) + std::abs(l.y - whole1.y), 2) << s;
        EXPECT_LE(std::abs(r.x - whole2.x) + std::abs(r.y - whole2.y), 2) << s;
    }
}

TEST(PointEditGeometry, StraightCurveCountsAnywhereInItsWidenedBox) {
    // Control points at the thirds: the cubic terms vanish in both coordinates.
    const CPoint p[4] = {{0, 0}, {100, 100}, {200, 200}, {300, 300}};
    CPoint foot;
    double t = 0;
    EXPECT_TRUE(CSelpntTool::HitTestBezier(150, 150, p, 5, 5, foot, t));
    // The box of 0 to 300 widened by 5 ends at 305, so x = 310 is out.
    EXPECT_FALSE(CSelpntTool::HitTestBezier(310, 150, p, 5, 5, foot, t));
}

TEST(PointEditGeometry, SegmentHitAndProjection) {
    CPoint foot;
    EXPECT_TRUE(CSelpntTool::HitTestSegment(50, 3, 0, 0, 100, 0, 5, 5, foot));
    EXPECT_EQ(foot, CPoint(50, 0));
    EXPECT_FALSE(CSelpntTool::HitTestSegment(50, 20, 0, 0, 100, 0, 5, 5, foot));
    // A segment without length has no direction to project on; here it sits at (10, 10), and a
    // press at the origin must not hit it.
    EXPECT_FALSE(CSelpntTool::HitTestSegment(0, 0, 10, 10, 10, 10, 5, 5, foot));
    // The segment's end comes before its start. The share is taken along the longer axis alone: 25
    // of 100 in x is 0.25, where a true projection would give about 0.2475. The next line does the
    // same with y as the longer axis.
    EXPECT_DOUBLE_EQ(CSelpntTool::GetSegmentParam(CPoint(100, 10), CPoint(0, 0), 25, 0), 0.25);
    EXPECT_DOUBLE_EQ(CSelpntTool::GetSegmentParam(CPoint(10, 100), CPoint(0, 0), 0, 75), 0.75);
}

TEST(PointEditGeometry, PartnerHandles) {
    int rx = 0, ry = 0;
    // Each coordinate is reflected through the anchor: 2 * 100 - 130 = 70 and 2 * 100 - 60 = 140.
    CSelpntTool::MirrorSymmetricHandle(100, 100, 130, 60, rx, ry);
    EXPECT_EQ(CPoint(rx, ry), CPoint(70, 140));
    // Smooth: the other handle keeps its length of 50, opposite the moved one.
    CSelpntTool::MirrorSmoothHandle(100, 100, 100, 130, 150, 100, rx, ry);
    EXPECT_EQ(CPoint(rx, ry), CPoint(100, 50));
    // A moved handle on the anchor leaves the other one alone.
    CSelpntTool::MirrorSmoothHandle(100, 100, 100, 100, 150, 100, rx, ry);
    EXPECT_EQ(CPoint(rx, ry), CPoint(150, 100));
}

} // namespace
