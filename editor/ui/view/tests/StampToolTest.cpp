// The stamp placing and editing tools over a real document: the target's stamp list, the view's
// current stamp, the undo store and the recorded frame calls.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/ui/view/tools/StampTool.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

// Plays mouse input through the placing and editing tools and checks what reaches the square's
// stamp list, the view's current stamp, the undo count and the calls recorded by the frame.
// Positions are given in design units and turned into device points before a tool sees them, so
// exact checks have to allow for that rounding. The placing tool first needs a target and then
// adds a stamp with each valid click, while the editing tool starts from a stamp already made
// current. Drags depend on a test clock, because a quick release counts as a click. Two tests call
// the handle arithmetic directly, without a view.
CTilePat StampTestPattern(int size) {
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(size, size));
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

// The dialog the tools see, with the values and the answer a test gives it.
class StampTestDialog : public IStampToolDialog {
public:
    // The answer to ValidateData, whatever its arguments are. Setting it to FALSE plays a dialog
    // with a refused field.
    BOOL valid = TRUE;
    CTilePat pattern;
    int width = 0, height = 0, angle = 0;
    int reloads = 0;
    BOOL ValidateData(BOOL, BOOL) override { return valid; }
    void GetStampValues(CTilePat& p, int& w, int& h, int& a) override {
        p = pattern;
        w = width;
        h = height;
        a = angle;
    }
    void UpdateFromView() override { ++reloads; }
};

class StampTools : public EditStepFixture {
protected:
    // Stands in for elapsed time, so a test decides how long a button was held without waiting.
    UiTest::TickClock clock;
    CStpSetTool* setTool = nullptr;
    CStpEditTool* editTool = nullptr;
    // A closed outline sewn as a fill region, 0..2000 in both directions.
    CEmbLine* square = nullptr;

    void SetUp() override {
        EditStepFixture::SetUp();
        setTool = static_cast<CStpSetTool*>(view->Tools().Find(TOOL_STAMP_SET));
        editTool = static_cast<CStpEditTool*>(view->Tools().Find(TOOL_STAMP_EDIT));
        square = Square(0, 0, 2000);
    }
    // Makes a closed square with its top-left corner at (x, y). Setting the region kind is what
    // makes it a fill region, which the placing tests rely on.
    CEmbLine* Square(int x, int y, int size) {
        CEmbLine* line = Line({CPoint(x, y), CPoint(x + size, y), CPoint(x + size, y + size), CPoint(x, y + size)}, FALSE);
        line->SetRegionKind(REGION_FILL);
        return line;
    }
    // The tools take device points as they would from mouse messages, so design positions go
    // through the view's current zoom first.
    CPoint Device(int x, int y) const {
        CPoint point(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    void Click(CEmbTool* tool, int x, int y, UINT flags = 0) {
        // The left button flag is set on the press and left out on the release, as Windows reports
        // it. No clock time passes between the two.
        tool->OnLButtonDown(view, flags | MK_LBUTTON, Device(x, y));
        tool->OnLButtonUp(view, flags, Device(x, y));
    }
    // Press at one design point, move (after the given milliseconds) and release at another.
    void Drag(CEmbTool* tool, CPoint from, CPoint to, UINT flags = 0, uint32_t afterMs = 200) {
        tool->OnLButtonDown(view, flags | MK_LBUTTON, Device(from.x, from.y));
        // The time must advance before the move and release. The default of 200 ms is past the 80
        // ms within which a drag is ignored.
        clock.Advance(afterMs);
        tool->OnMouseMove(view, flags | MK_LBUTTON, Device(to.x, to.y));
        tool->OnLButtonUp(view, flags, Device(to.x, to.y));
    }
    // Tests compare this count before and after an action, because setting up a stamp can add
    // steps too.
    int Steps() const { return doc->m_UndoManager.GetUndoCount(); }
    // A stamp of the pattern on the square, current in the view, with the editing tool.
    void StampOnSquare(int cx, int cy, int w, int h, int angle = 0) {
        // Half a pixel a design unit, so that the stamp's body lies clear of its handles.
        view->m_sizeViewExt = CSize(6, 6);
        // The stamp goes to whatever is selected, so the square must be selected first.
        view->AddToSelection(square, FALSE);
        CStampInfo stamp;
        stamp.m_TilePat = StampTestPattern(1024);
        stamp.m_nCenterX = cx;
        stamp.m_nCenterY = cy;
        stamp.m_nWidth = w;
        stamp.m_nHeight = h;
        stamp.m_nAngle = angle;
        view->SetStampOnSelection(stamp);
        // The stamp is read back from the square, so the view's copy matches what the object
        // really holds. Index 0 is right because the square had no stamps before.
        view->SetCurrentStamp(square->GetStamp(0), 0);
    }
};

// ---- placing ----

TEST_F(StampTools, APressOnAnUnselectableObjectDoesNothing) {
    // The marker flag makes the square unselectable. The press is then ignored silently, unlike a
    // press on an object that can be picked but takes no stamps, which beeps.
    square->SetMarker(TRUE);
    UiTest::Beeps beeps;
    Click(setTool, 1000, 1000);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    EXPECT_EQ(beeps.Count(), 0);
}

TEST_F(StampTools, AnObjectThatCannotCarryStampsBeepsAndLeavesNothingSelected) {
    CEmbLine* open = Line({CPoint(3000, 0), CPoint(4000, 0)}, TRUE);
    // The square is selected beforehand, so the empty selection afterwards shows that the failed
    // pick also dropped the old target.
    view->AddToSelection(square, FALSE);
    UiTest::Beeps beeps;
    Click(setTool, 3500, 0);
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    EXPECT_FALSE(open->CanHaveStamps());
}

TEST_F(StampTools, TheFirstClickPicksTheTargetAndFurtherClicksPlaceStampsOneStepEach) {
    // The values are set before the pick, so the missing stamp after the first click is due to the
    // pick and not to a missing pattern.
    setTool->SetStampParams(StampTestPattern(512), 300, 200, 30);
    Click(setTool, 1000, 1000);
    ASSERT_EQ(view->GetFirstSelected(), square);
    EXPECT_EQ(square->GetStampCount(), 0) << "the pick places nothing";
    EXPECT_EQ(Steps(), 0);

    const CPoint clicks[] = {CPoint(500, 600), CPoint(1500, 400), CPoint(900, 1700)};
    // The square stays the target between clicks, so each of these adds one stamp and one undo
    // step.
    for (const CPoint& c : clicks)
        Click(setTool, c.x, c.y);
    ASSERT_EQ(square->GetStampCount(), 3);
    EXPECT_EQ(Steps(), 3);
    for (int i = 0; i < 3; ++i) {
        const CStampInfo s = square->GetStamp(i);
        // Device rounding may move the click by a design unit or so at the widest zoom.
        CPoint expected = clicks[i];
        // The expected centre makes the same trip to device points and back as the click did, so
        // the comparison can be exact.
        view->LogicalToDevicePoint(expected);
        view->MapDeviceToLogical(expected);
        EXPECT_EQ(CPoint(s.m_nCenterX, s.m_nCenterY), expected) << i;
        EXPECT_EQ(s.m_nWidth, 300);
        EXPECT_EQ(s.m_nHeight, 200);
        EXPECT_EQ(s.m_nAngle, 30);
        EXPECT_TRUE(s.m_TilePat == StampTestPattern(512));
    }
}

TEST_F(StampTools, PlacementNeedsAPatternTheRegionAndValidDialogValues) {
    Click(setTool, 1000, 1000);
    // The first click picked the square. This second one would place a stamp if the tool had a
    // pattern.
    Click(setTool, 1000, 1000);
    EXPECT_EQ(square->GetStampCount(), 0) << "no pattern";

    setTool->SetStampParams(StampTestPattern(512), 300, 200, 0);
    // The point lies on the right edge, x = 2000. It still hits the square, so the target stays
    // selected, but no stamp is placed there.
    Click(setTool, 2000, 1000);
    EXPECT_EQ(square->GetStampCount(), 0) << "on the outline but outside the region";
    EXPECT_EQ(view->GetFirstSelected(), square);

    StampTestDialog dialog;
    // These values differ from the 300 by 200 given to the tool above, so the stamp shows that an
    // open dialog's values win.
    dialog.pattern = StampTestPattern(256);
    dialog.width = 120;
    dialog.height = 80;
    dialog.angle = 45;
    setTool->m_pDialog = &dialog;
    dialog.valid = FALSE;
    Click(setTool, 1000, 1000);
    EXPECT_EQ(square->GetStampCount(), 0) << "a refused value blocks the stamp";

    dialog.valid = TRUE;
    Click(setTool, 1000, 1000);
    ASSERT_EQ(square->GetStampCount(), 1);
    EXPECT_EQ(square->GetStamp(0).m_nWidth, 120);
    EXPECT_EQ(square->GetStamp(0).m_nAngle, 45);
    EXPECT_TRUE(square->GetStamp(0).m_TilePat == StampTestPattern(256));
    // Cleared for the next click, which has to work without a dialog, and because the local dialog
    // is destroyed when the test ends.
    setTool->m_pDialog = nullptr;
    // The dialog's values are remembered for when it is closed.
    Click(setTool, 800, 800);
    ASSERT_EQ(square->GetStampCount(), 2);
    // 80 is the dialog's height and not the 200 set earlier, so the tool kept the values from its
    // last placement.
    EXPECT_EQ(square->GetStamp(1).m_nHeight, 80);
}

TEST_F(StampTools, AGroupedObjectHighlightsItsGroupAndAnEmptyClickDropsTheTarget) {
    // Lies apart from the first square, so a click at (3500, 500) can hit just this grouped one.
    CEmbLine* other = Square(3000, 0, 1000);
    CGroupObject* group = new CGroupObject;
    CObList members, none;
    members.AddTail(other);
    group->SetMembers(members, none);
    doc->m_GroupList.AddTail(group);
    // The link is set in both directions: the group lists its member, and the member points to its
    // group.
    other->SetGroup(group);

    Click(setTool, 1000, 1000);
    ASSERT_EQ(view->GetFirstSelected(), square);
    Click(setTool, 3500, 500);
    EXPECT_TRUE(view->m_SelectList.IsEmpty()) << "a group member is not picked without Alt";
    // The target is picked again, so that the click on empty ground has something to drop.
    Click(setTool, 1000, 1000);
    EXPECT_EQ(view->GetFirstSelected(), square);
    Click(setTool, 9000, 9000);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    other->SetGroup(nullptr);
}

// ---- editing ----

TEST_F(StampTools, PickingAStampMakesItCurrentAndAQuickReleaseChangesNothing) {
    StampOnSquare(1000, 1000, 400, 200);
    // With no current stamp left, index 0 afterwards can come only from the press.
    view->SetCurrentStamp(CStampInfo(), -1);
    // Clears the recorded calls, so that the refresh checked below belongs to this drag and not to
    // the setup.
    frame.Forget();
    const int before = Steps();
    // The pointer moves 200 units, but the button is released after 50 ms. The press still picks
    // the stamp, and the movement is thrown away.
    Drag(editTool, CPoint(1000, 1000), CPoint(1200, 1000), 0, 50);
    EXPECT_EQ(view->m_nCurStamp, 0);
    EXPECT_TRUE(frame.Called("RefreshStampDialog"));
    EXPECT_EQ(Steps(), before) << "released within 80 ms";
    EXPECT_EQ(square->GetStamp(0).m_nCenterX, 1000);
}

TEST_F(StampTools, AMoveIsOneStepByTheMouseDifference) {
    StampOnSquare(1000, 1000, 400, 200);
    const int before = Steps();
    Drag(editTool, CPoint(1000, 1000), CPoint(1300, 900));
    // Both ends are taken through device points and back, since the tool moves the stamp by the
    // difference of the points it receives, not by the exact 300 and -100.
    CPoint a = Device(1000, 1000), b = Device(1300, 900);
    view->MapDeviceToLogical(a);
    view->MapDeviceToLogical(b);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(square->GetStamp(0).m_nCenterX, 1000 + b.x - a.x);
    EXPECT_EQ(square->GetStamp(0).m_nCenterY, 1000 + b.y - a.y);
    // The view keeps its own copy of the current stamp, which must follow the change in the square
    // or the next drag would start from the old place.
    EXPECT_EQ(view->m_CurStamp.m_nCenterX, square->GetStamp(0).m_nCenterX);
    doc->m_UndoManager.Undo(view->m_SelectList, view->m_SelectGroupList, *doc);
    EXPECT_EQ(square->GetStamp(0).m_nCenterX, 1000);
}

TEST_F(StampTools, HandleDragsByTheTable) {
    // The box spans 950 to 1050 across and 975 to 1025 down. In the table, the corner or edge
    // opposite the dragged handle stays fixed, so the centre moves by half of the change in size.
    CStampInfo stamp;
    stamp.m_nCenterX = 1000;
    stamp.m_nCenterY = 1000;
    stamp.m_nWidth = 100;
    stamp.m_nHeight = 50;
    struct Row {
        int code;
        CPoint to;
        BOOL shift;
        int dx, dy, dW, dH, dAngle;
        const char* what;
    };
    // Dragging the right edge to 1100 gives 1100 - 950 = 150, so the width grows by 50 and the
    // centre by 25. A corner keeps the 2 to 1 proportion: at the upper limit the width is 10000
    // and the height 5000, at the lower one 20 and 10. Angles run anticlockwise from straight up,
    // so right of the centre is 270, and 52 degrees to the right is 308, snapped to 315.
    const Row rows[] = {
        // Top-left corner of the box is (950, 975): twice the anchor distance keeps it in place.
        {6, CPoint(1150, 1075), FALSE, 50, 25, 100, 50, 0, "bottom-right doubles"},
        {2, CPoint(850, 925), FALSE, -50, -25, 100, 50, 0, "top-left doubles"},
        {5, CPoint(1100, 1000), FALSE, 25, 0, 50, 0, 0, "right edge keeps the left edge"},
        {7, CPoint(1000, 900), FALSE, 0, -20, 0, -40, 0, "bottom edge across its anchor: minimum 10"},
        {6, CPoint(900, 900), FALSE, -40, -20, -80, -40, 0, "corner across its anchor: shorter side 10"},
        {6, CPoint(40000, 40000), FALSE, 4950, 2475, 9900, 4950, 0, "no size passes 10000"},
        {10, CPoint(1500, 1000), FALSE, 0, 0, 0, 0, 270, "rotation handle right of the centre"},
        {10, CPoint(1000 + 788, 1000 - 616), TRUE, 0, 0, 0, 0, 315, "52 degrees with Shift snaps to 45"},
    };
    for (const Row& r : rows) {
        const CStpEditTool::Change c = CStpEditTool::ComputeHandleChange(stamp, r.code, r.to, r.shift);
        EXPECT_EQ(c.dx, r.dx) << r.what;
        EXPECT_EQ(c.dy, r.dy) << r.what;
        EXPECT_EQ(c.dWidth, r.dW) << r.what;
        EXPECT_EQ(c.dHeight, r.dH) << r.what;
        EXPECT_EQ(c.dAngle, r.dAngle) << r.what;
    }
}

TEST_F(StampTools, TheFeedbackOutlineMatchesTheCommittedStamp) {
    CStampInfo stamp;
    stamp.m_nCenterX = 1000;
    stamp.m_nCenterY = 1000;
    stamp.m_nWidth = 100;
    stamp.m_nHeight = 50;
    for (int code : {2, 3, 4, 5, 6, 7, 8, 9}) {
        // Gives each handle its own pointer position. Some cross the fixed side: code 2, the
        // top-left corner, goes to y = 1092, below the bottom edge at 1025, so the size limits are
        // compared as well.
        const CPoint to(1000 + 37 * (code - 5), 1000 - 23 * (code - 6));
        const CStpEditTool::Change c = CStpEditTool::ComputeHandleChange(stamp, code, to, FALSE);
        // Applies the change to a copy, as committing the drag would, and takes its corners as the
        // expected outline.
        CStampInfo committed = stamp;
        committed.m_nCenterX += c.dx;
        committed.m_nCenterY += c.dy;
        committed.m_nWidth += c.dWidth;
        committed.m_nHeight += c.dHeight;
        CPoint expected[4], outline[4];
        committed.GetCornerPoint(expected);
        CStpEditTool::ComputeHandleOutline(stamp, code, to, FALSE, outline);
        for (int i = 0; i < 4; ++i) {
            // Changes are whole units while the outline is worked out separately, so a corner may
            // differ by up to 2 units from rounding.
            EXPECT_NEAR(outline[i].x, expected[i].x, 2) << code << " corner " << i;
            EXPECT_NEAR(outline[i].y, expected[i].y, 2) << code << " corner " << i;
        }
    }
}

TEST_F(StampTools, AHandleDragThroughTheViewIsOneStep) {
    StampOnSquare(1000, 1000, 400, 200);
    const int before = Steps();
    CPoint handles[9];
    // The handle positions come from the view's current stamp, so the stamp must be set up first.
    // The index in this array is not the handle code of the table above, where the right edge is
    // 5.
    view->m_CurStamp.GetHandlePoint(handles);
    // Handle 6 of GetHandlePoint is the middle of the right edge.
    Drag(editTool, handles[6], CPoint(handles[6].x + 300, handles[6].y));
    EXPECT_EQ(Steps(), before + 1);
    // The exact width depends on device rounding, so the test asks just for growth. The unchanged
    // height shows that an edge handle changes one direction.
    EXPECT_GT(square->GetStamp(0).m_nWidth, 400);
    EXPECT_EQ(square->GetStamp(0).m_nHeight, 200);
    EXPECT_EQ(view->m_CurStamp.m_nWidth, square->GetStamp(0).m_nWidth);
    // The tool must be back in its starting state after the release, or the next mouse move would
    // go on with the old drag.
    EXPECT_EQ(editTool->GetState(), 0);
}

TEST_F(StampTools, APressOnTheTargetMissingEveryStampDropsTheCurrentStamp) {
    StampOnSquare(1000, 1000, 200, 200);
    frame.Forget();
    // The stamp covers 900 to 1100 in both directions, so (1700, 1700) misses it but is still
    // inside the square. The current stamp is dropped and the target is kept.
    Click(editTool, 1700, 1700);
    EXPECT_EQ(view->m_nCurStamp, -1);
    EXPECT_TRUE(frame.Called("RefreshStampDialog"));
    EXPECT_EQ(view->GetFirstSelected(), square);
}

TEST_F(StampTools, TheDialogsApplyIsOneStepAndGetParamsFollowsTheCurrentStamp) {
    StampOnSquare(1000, 1000, 200, 200);
    const int before = Steps();
    // Size, angle and pattern change together in one undo step. The centre is not among the
    // arguments and stays where it was.
    editTool->SetStampParams(view, StampTestPattern(100), 300, 250, 90);
    EXPECT_EQ(Steps(), before + 1);
    const CStampInfo s = square->GetStamp(0);
    EXPECT_EQ(s.m_nWidth, 300);
    EXPECT_EQ(s.m_nHeight, 250);
    EXPECT_EQ(s.m_nAngle, 90);
    EXPECT_EQ(s.m_nCenterX, 1000);
    EXPECT_TRUE(s.m_TilePat == StampTestPattern(100));

    CTilePat pattern;
    // -1 is no valid size or angle, so it shows whether the failing call wrote to its outputs.
    int w = -1, h = -1, a = -1;
    view->SetCurrentStamp(CStampInfo(), -1);
    EXPECT_FALSE(editTool->GetStampParams(view, pattern, w, h, a));
    EXPECT_EQ(pattern.GetSize(), 0);
    EXPECT_EQ(w, -1) << "left unwritten";
}

TEST_F(StampTools, TheContextMenuOpensOnlyWithACurrentStamp) {
    // Without a current stamp there is nothing for the menu to act on, so the frame must record no
    // menu.
    editTool->OnContextMenu(view, view, CPoint(10, 10));
    EXPECT_TRUE(frame.contextMenus.empty());
    StampOnSquare(1000, 1000, 200, 200);
    editTool->OnContextMenu(view, view, CPoint(10, 10));
    ASSERT_EQ(frame.contextMenus.size(), 1u);
    EXPECT_EQ(frame.contextMenus[0].first, 7214u);
    EXPECT_TRUE(frame.contextMenus[0].second.empty());
}

} // namespace
