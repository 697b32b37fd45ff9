// The rectangle, circle and arc and special shape tools through the harness: drags that make
// an object or nothing, Shift squares and proportions, grid snapping, cancelling, the arc's
// three clicks with their angle constraints and the pie's sweep limits, and a playing stitch
// simulation that pauses for the gesture and plays on after it.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"
#include "editor/ui/view/tools/CircleTool.h"
#include "editor/ui/view/tools/RectTool.h"
#include "editor/ui/view/tools/ShapeToolFactory.h"
#include "editor/ui/view/tools/SpecialShapeTool.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <cmath>
#include <string>

namespace {

// Drags start here or a few units off, and expected rectangles are given relative to this point.
constexpr CPoint kOrigin(1000, 1000);

// Gives each test a view at a known scale, helpers that turn design points into mouse input, and
// direct access to the tools' members, so that a test can check the state in the middle of a
// gesture as well as the object it leaves.
class ShapeTools : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        // One pixel a design unit, so that drags come out in whole units.
        view->SetFitSize(CSize(kClientWidth, kClientHeight));
        // Centring on a point right of and below the origin leaves more room on the side towards
        // which most drags run.
        view->ScrollToCenter(kOrigin + CSize(150, 100));
        const CPoint a = Device(kOrigin.x, kOrigin.y), b = Device(kOrigin.x + 100, kOrigin.y + 100);
        // A difference of exactly (100, 100) proves both the scale and that y grows downwards in
        // design and device coordinates alike. A fatal failure in SetUp makes gtest skip the test
        // body, so no gesture runs on a wrong mapping.
        ASSERT_EQ(b - a, CSize(100, 100));
        // The corners tested are the origin less 100 each way and the origin plus (300, 250). A
        // drag beyond these limits needs them widened, or its mouse input may fall outside the
        // client area.
        ASSERT_TRUE(Client().PtInRect(a - CSize(100, 100)) && Client().PtInRect(b + CSize(200, 150))) << a.x << "," << a.y;
        // Discards what the frame recorded during the setup, so that later checks see the calls
        // and texts of the gesture alone.
        frame.Forget();
    }
    // Mouse input takes device pixels; the view converts the local copy in place.
    CPoint Device(int x, int y) const {
        CPoint point(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    CPoint Device(CPoint design) const { return Device(design.x, design.y); }
    // A left drag between design points; the keys held during the move and the release.
    void Drag(CPoint from, CPoint to, UINT keys = 0) {
        // Press and Release name their button, while Move takes the raw flags, which is why
        // MK_LBUTTON is added by hand there.
        UiTest::Press(view, Device(from), UiTest::Button::Left, keys);
        UiTest::Move(view, Device(to), MK_LBUTTON | keys);
        UiTest::Release(view, Device(to), UiTest::Button::Left, keys);
    }
    // Null stands for an empty design as well as for two or more objects, so a non-null result
    // also proves that nothing else was added.
    CEmbObj* OnlyObject() const {
        const auto list = ObjectList();
        return list.size() == 1 ? static_cast<CEmbObj*>(list[0]) : nullptr;
    }
    // The new object is the design's only one, selected, one undo step, and the frame went
    // back to the select tool.
    void ExpectAddedAndSelected(CEmbObj* object) {
        // A fatal assertion leaves just this helper, not the test that called it; callers that go
        // on to use the object need their own null check.
        ASSERT_NE(object, nullptr);
        // The counts are absolute, so the design and the undo list must be empty before the
        // gesture. A loop over several gestures has to reset both between its rounds.
        EXPECT_EQ(UndoCount(), 1);
        EXPECT_EQ(view->m_SelectList.GetCount(), 1);
        EXPECT_EQ(view->m_SelectList.GetHead(), object);
        EXPECT_TRUE(frame.Called("BackToSelect"));
    }
    // The reference is to the view's own tool, so a kind or shape set through it lasts into the
    // next gesture of the same test. The cast is unchecked; the registry test below verifies the
    // types with dynamic_cast.
    CRectTool& Rect() { return *static_cast<CRectTool*>(CEmbTool::FindTool(view->Tools(), TOOL_RECT)); }
    CCircleTool& Circle() { return *static_cast<CCircleTool*>(CEmbTool::FindTool(view->Tools(), TOOL_CIRCLE)); }
    CSpecialShapeTool& Special() {
        return *static_cast<CSpecialShapeTool*>(CEmbTool::FindTool(view->Tools(), TOOL_SPECIAL_SHAPE));
    }
};

TEST_F(ShapeTools, TheRegistryHoldsTheShapeToolsAndTheGalleriesReachThem) {
    ASSERT_NE(dynamic_cast<CRectTool*>(CEmbTool::FindTool(view->Tools(), TOOL_RECT)), nullptr);
    ASSERT_NE(dynamic_cast<CCircleTool*>(CEmbTool::FindTool(view->Tools(), TOOL_CIRCLE)), nullptr);
    ASSERT_NE(dynamic_cast<CSpecialShapeTool*>(CEmbTool::FindTool(view->Tools(), TOOL_SPECIAL_SHAPE)), nullptr);
    // The setters take the tool registry and find their tool in it. For the rectangle, 1 means
    // rounded and 0 plain, and both directions are checked because the setting stays on the tool.
    SetRectToolKind(view->Tools(), 1);
    SetCircleToolKind(view->Tools(), CIRCLE_PIE);
    SetSpecialToolShape(view->Tools(), 17);
    EXPECT_TRUE(Rect().m_bRounded);
    EXPECT_EQ(Circle().m_nKind, CIRCLE_PIE);
    EXPECT_EQ(Special().m_nShape, 17);
    SetRectToolKind(view->Tools(), 0);
    EXPECT_FALSE(Rect().m_bRounded);
}

// ---- the rectangle tool ----

TEST_F(ShapeTools, ARectangleNeedsTwentyUnitsEachWayAndShiftMakesASquare) {
    // An empty rect in a row with made = false is not read.
    struct Case {
        const char* name;
        CSize drag;
        UINT keys;
        bool made;
        CRect rect; // relative to the start
    };
    // The minimum of 20 applies to the pointer's own offsets, before Shift extends the shorter
    // side. (100, 10) with Shift would give a square of 100 but makes nothing, as 10 is below 20;
    // (100, 30) passes and becomes 100 by 100. The larger offset sets the side and each direction
    // keeps its sign, so (-30, -100) gives a square from (-100, -100) to the start.
    const Case cases[] = {
        {"19 across is too narrow", CSize(19, 200), 0, false, {}},
        {"20 by 20 is enough", CSize(20, 20), 0, true, CRect(0, 0, 20, 20)},
        {"up and left", CSize(-40, -30), 0, true, CRect(-40, -30, 0, 0)},
        {"a square whose pointer moved only 10 down", CSize(100, 10), MK_SHIFT, false, {}},
        {"a square of 100", CSize(100, 30), MK_SHIFT, true, CRect(0, 0, 100, 100)},
        {"a square to the left extends down", CSize(-100, 0), MK_SHIFT, false, {}},
        {"a square up and left", CSize(-30, -100), MK_SHIFT, true, CRect(-100, -100, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetToolRect();
        Drag(kOrigin, kOrigin + c.drag, c.keys);
        auto* rect = dynamic_cast<CEmbRect*>(OnlyObject());
        EXPECT_EQ(rect != nullptr, c.made);
        // Holds for the rows that make nothing too: a drag that is too small must still end.
        EXPECT_FALSE(Rect().m_bDragging);
        if (rect) {
            ExpectAddedAndSelected(rect);
            // Adding the point shifts the relative rectangle to the origin. The result has left
            // below right and top below bottom whichever way the drag went.
            EXPECT_EQ(rect->GetRect(), c.rect + kOrigin);
            EXPECT_EQ(rect->GetRadius(), 0);
        }
        // The selection holds plain pointers to objects the document owns, so it is emptied before
        // DeleteContents deletes them.
        view->ClearSelection();
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        frame.Forget();
    }
}

TEST_F(ShapeTools, AShiftDragStraightLeftShowsASquareBelowTheStart) {
    view->SetToolRect();
    UiTest::Press(view, Device(kOrigin));
    UiTest::Move(view, Device(kOrigin.x - 100, kOrigin.y), MK_LBUTTON | MK_SHIFT);
    // Read while the button is down, because a drag with no vertical offset makes no object to
    // inspect. An offset of 0 counts as positive, so the square extends down: 100 left gives 100
    // below the start.
    EXPECT_EQ(Rect().m_rcDesign, CRect(kOrigin.x - 100, kOrigin.y, kOrigin.x, kOrigin.y + 100));
    UiTest::Release(view, Device(kOrigin.x - 100, kOrigin.y));
}

TEST_F(ShapeTools, ARoundedRectangleTakesTheDocumentsCornerRadius) {
    // The flag is set before the press, since the press is what picks up the radius.
    Rect().m_bRounded = TRUE;
    view->SetToolRect();
    UiTest::Press(view, Device(kOrigin));
    // The radius is already there before the first move, so the feedback is rounded from the
    // start.
    EXPECT_EQ(Rect().m_nFeedbackRadius, doc->GetCornerRadius());
    UiTest::Move(view, Device(kOrigin.x + 300, kOrigin.y + 250), MK_LBUTTON);
    UiTest::Release(view, Device(kOrigin.x + 300, kOrigin.y + 250));
    auto* rect = dynamic_cast<CEmbRect*>(OnlyObject());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetRadius(), doc->GetCornerRadius());
}

TEST_F(ShapeTools, SnappedCornersLieOnTheGrid) {
    view->m_bSnapGrid = TRUE;
    view->m_nGridInterval = 25;
    view->SetToolRect();
    // The raw drag measures 87 by 51, neither a multiple of 25, so a rectangle left unsnapped
    // would fail the checks below.
    const CPoint from(kOrigin.x + 3, kOrigin.y + 11), to(kOrigin.x + 90, kOrigin.y + 62);
    Drag(from, to);
    auto* rect = dynamic_cast<CEmbRect*>(OnlyObject());
    ASSERT_NE(rect, nullptr);
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    // The expected corners come from the same function the tool family offers, so the remainder
    // checks after them test the grid independently of it.
    const CPoint a = CEmbTool::SnapDesignPoint(from, page, 25), b = CEmbTool::SnapDesignPoint(to, page, 25);
    EXPECT_EQ(rect->GetRect(), CRect(a, b));
    EXPECT_EQ(rect->GetRect().Width() % 25, 0);
    EXPECT_EQ(rect->GetRect().Height() % 25, 0);
    // The grid runs through the middle of the sheet, not from coordinate 0, so the distance is
    // taken from the centre. A remainder of 0 is the same for negative distances.
    EXPECT_EQ((rect->GetRect().left - (page.left + page.right) / 2) % 25, 0);
}

TEST_F(ShapeTools, ARightClickCancelsTheDrag) {
    view->SetToolRect();
    UiTest::Press(view, Device(kOrigin));
    UiTest::Move(view, Device(kOrigin.x + 100, kOrigin.y + 100), MK_LBUTTON);
    UiTest::Click(view, Device(kOrigin.x + 100, kOrigin.y + 100), UiTest::Button::Right);
    EXPECT_FALSE(Rect().m_bDragging);
    // back() needs at least one entry, hence the fatal check.
    ASSERT_FALSE(frame.statusTexts.empty());
    EXPECT_EQ(frame.statusTexts.back(), CString());
    // The left button is still down after the cancel, so its release arrives late. At 100 by 100
    // the drag would be large enough for an object, and the release must not make one.
    UiTest::Release(view, Device(kOrigin.x + 100, kOrigin.y + 100));
    EXPECT_EQ(OnlyObject(), nullptr);
    EXPECT_EQ(UndoCount(), 0);
}

// Every gesture of the shape tools ends with the playback it paused playing again, whether it
// made an object, made nothing, or was cancelled.
TEST_F(ShapeTools, APausedSimulationPlaysOnAfterTheGesture) {
    // The setter is a pointer to a member function, so that one loop can run the different tools.
    struct Case {
        const char* name;
        void (CHoopdeskView::*setter)();
        int circleKind;
        CSize drag;
        bool rightCancel;
    };
    const Case cases[] = {
        {"rectangle", &CHoopdeskView::SetToolRect, 0, CSize(100, 100), false},
        {"rectangle too small", &CHoopdeskView::SetToolRect, 0, CSize(5, 5), false},
        {"rectangle cancelled", &CHoopdeskView::SetToolRect, 0, CSize(100, 100), true},
        {"circle", &CHoopdeskView::SetToolCircle, CIRCLE_FULL, CSize(100, 100), false},
        {"special shape", &CHoopdeskView::SetToolSpecialShape, 0, CSize(100, 100), false},
    };
    // The fake frame has to report a simulator as well as a playing one for the pause to be seen.
    frame.hasSimulator = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, though it matters just to the circle. That row uses CIRCLE_FULL
        // because an arc goes on after the release and would still hold the playback paused.
        Circle().m_nKind = c.circleKind;
        (view->*c.setter)();
        // Set afresh for each row, so that the check after the press sees a real change from
        // playing to paused.
        frame.simulatorPlaying = TRUE;
        UiTest::Press(view, Device(kOrigin));
        EXPECT_FALSE(frame.simulatorPlaying);
        UiTest::Move(view, Device(kOrigin + c.drag), MK_LBUTTON);
        // The cancelled row sends no left release, so the right click alone has to resume the
        // playback.
        if (c.rightCancel)
            UiTest::Click(view, Device(kOrigin + c.drag), UiTest::Button::Right);
        else
            UiTest::Release(view, Device(kOrigin + c.drag));
        EXPECT_TRUE(frame.simulatorPlaying);
        view->ClearSelection();
        doc->DeleteContents();
    }
}

// ---- the circle tool ----

TEST(CircleToolAngles, PointAngleRunsClockwiseOnTheScreenAndTheCentreIsZero) {
    struct Case {
        int x, y, angle;
    };
    // With y growing downwards, (0, 10) is 90 and (0, -10) is 270. (10, -1) lies about 5.7 degrees
    // above the x axis, which is 354.3 and comes back as the whole number 354.
    const Case cases[] = {{10, 0, 0},   {0, 10, 90},   {-10, 0, 180}, {0, -10, 270},
                          {10, -10, 315}, {10, 10, 45}, {0, 0, 0},     {10, -1, 354}};
    for (const Case& c : cases)
        EXPECT_EQ(CCircleTool::PointAngle(0, 0, c.x, c.y), c.angle) << c.x << "," << c.y;
}

// The point is moved in place and the returned status angle runs the other way round: 360 less the
// clockwise angle, so 45 gives 315 and direction 0 gives 360, not 0. The base does not enter the
// status: 100 from base 45 without Shift gives 305.
TEST(CircleToolAngles, ShiftTurnsThePointOntoFifteenDegreeStepsFromTheBase) {
    struct Case {
        int pointDegrees, base;
        UINT flags;
        int movedDegrees;
        double status;
    };
    // Shift takes the nearest step: 352 is 7 from 345 and 8 from 360, so it goes to 345, while 355
    // goes to 360, the same direction as 0.
    const Case cases[] = {
        {40, 0, MK_SHIFT, 45, 315.0},
        {100, 45, MK_SHIFT, 105, 300.0},
        {40, 0, 0, 40, 320.0},
        {100, 45, 0, 100, 305.0},
        {355, 0, MK_SHIFT, 0, 360.0},
        {352, 0, MK_SHIFT, 345, 15.0},
    };
    for (const Case& c : cases) {
        const double rad = c.pointDegrees * 3.141592653589793 / 180.0;
        // At a radius of 200, rounding to whole units turns the point by about 0.2 degrees at
        // most, little enough for these rows to keep their whole degree.
        CPoint point(std::lround(std::cos(rad) * 200.0), std::lround(std::sin(rad) * 200.0));
        const double status = CCircleTool::ConstrainAngle(c.flags, 0, 0, point, c.base);
        EXPECT_EQ(status, c.status) << c.pointDegrees;
        // The remainder lets 360 pass as 0.
        EXPECT_EQ(CCircleTool::PointAngle(0, 0, point.x, point.y) % 360, c.movedDegrees) << c.pointDegrees;
        // The constraint turns the point about the centre and keeps its distance, up to the
        // rounding to whole units.
        EXPECT_NEAR(std::hypot(point.x, point.y), 200.0, 1.0);
    }
}

TEST(CircleToolAngles, APieSweepsBetweenFifteenAndThreeHundredFortyFiveDegrees) {
    struct Case {
        float start, end, clamped;
    };
    // The sweep runs clockwise from start to end. Equal angles count as a full turn, cut to 345:
    // 10 + 345 = 355. A sweep of 5 grows to 15, so 10 to 15 ends at 25, and the end wraps at 360:
    // 350 + 15 = 365 gives 5. Sweeps of exactly 15 and 345 stay, as does 30 to 10, which is 340.
    const Case cases[] = {
        {10, 10, 355}, {10, 15, 25}, {350, 0, 5}, {0, 345, 345}, {0, 15, 15}, {100, 200, 200}, {30, 10, 10},
    };
    for (const Case& c : cases) {
        float end = c.end;
        // The end angle is changed in place, hence the copy of the table's value.
        CCircleTool::ClampPieSweep(c.start, end);
        EXPECT_FLOAT_EQ(end, c.clamped) << c.start << " to " << c.end;
    }
}

TEST_F(ShapeTools, AFullCircleComesAtTheReleaseAndShiftMakesItRound) {
    Circle().m_nKind = CIRCLE_FULL;
    view->SetToolCircle();
    Drag(kOrigin, kOrigin + CSize(120, 40), MK_SHIFT);
    auto* circle = dynamic_cast<CEmbCirc*>(OnlyObject());
    ASSERT_NE(circle, nullptr);
    ExpectAddedAndSelected(circle);
    EXPECT_EQ(circle->GetEllipseRect(), CRect(kOrigin, kOrigin + CSize(120, 120)));
    // State 0 means that no further click is awaited; an arc would stand at 2 here.
    EXPECT_EQ(Circle().m_nState, 0);
}

// The three steps of an arc: the rectangle, then a Shift click at 40 degrees that starts at 45,
// then a Shift click at 100 degrees that ends at 105.
TEST_F(ShapeTools, AnArcTakesThreeStepsWithShiftOnFifteenDegrees) {
    Circle().m_nKind = CIRCLE_ARC;
    view->SetToolCircle();
    Drag(kOrigin, kOrigin + CSize(200, 200));
    // The release ends the rectangle but not the gesture: state 2 waits for the start direction
    // and state 3 for the end direction, and no object exists before the last click.
    EXPECT_EQ(Circle().m_nState, 2);
    EXPECT_EQ(OnlyObject(), nullptr);
    ASSERT_FALSE(frame.statusTexts.empty());
    EXPECT_EQ(frame.statusTexts.back(), CString("Click where the arc starts."));
    // The centre is in device pixels, unlike m_rcDesign, so points derived from it go to the mouse
    // functions without Device.
    const CPoint centre = Circle().m_ptCentre;
    const auto at = [&](double degrees) {
        const double rad = degrees * 3.141592653589793 / 180.0;
        return CPoint(centre.x + int(std::lround(std::cos(rad) * 100.0)), centre.y + int(std::lround(std::sin(rad) * 100.0)));
    };
    UiTest::Click(view, at(40), UiTest::Button::Left, MK_SHIFT);
    EXPECT_EQ(Circle().m_nState, 3);
    EXPECT_EQ(Circle().m_nStartAngle, 45);
    EXPECT_EQ(OnlyObject(), nullptr);
    EXPECT_EQ(frame.statusTexts.back(), CString("Click where the arc ends."));
    // The second angle is stepped from the first: 100 is 55 past 45, the nearest step is 60, and
    // 45 + 60 = 105.
    UiTest::Click(view, at(100), UiTest::Button::Left, MK_SHIFT);
    auto* arc = dynamic_cast<CEmbCirc*>(OnlyObject());
    ASSERT_NE(arc, nullptr);
    ExpectAddedAndSelected(arc);
    // -1 is not a kind the test expects, so a call that failed to fill it in would show.
    int kind = -1;
    float start = 0, end = 0;
    arc->GetCircleShape(kind, start, end);
    EXPECT_EQ(kind, CIRCLE_ARC);
    EXPECT_NEAR(start, 45.0, 0.5);
    EXPECT_NEAR(end, 105.0, 0.5);
    EXPECT_TRUE(arc->IsOpen());
    // The object keeps the whole ellipse's rectangle as dragged, not the smaller box around the
    // visible part of the arc.
    EXPECT_EQ(arc->GetEllipseRect(), CRect(kOrigin, kOrigin + CSize(200, 200)));
}

TEST_F(ShapeTools, APieEndingInItsStartDirectionSweeps345AndFiveDegreesLater15) {
    struct Case {
        double endDegrees;
        double sweep;
    };
    // An end on the start direction must not give an empty pie; it gives the largest one allowed.
    for (const Case c : {Case{30, 345}, Case{35, 15}}) {
        SCOPED_TRACE(c.endDegrees);
        Circle().m_nKind = CIRCLE_PIE;
        view->SetToolCircle();
        Drag(kOrigin, kOrigin + CSize(200, 200));
        const CPoint centre = Circle().m_ptCentre;
        const auto at = [&](double degrees) {
            const double rad = degrees * 3.141592653589793 / 180.0;
            return CPoint(centre.x + int(std::lround(std::cos(rad) * 100.0)),
                          centre.y + int(std::lround(std::sin(rad) * 100.0)));
        };
        UiTest::Click(view, at(30), UiTest::Button::Left, MK_SHIFT);
        UiTest::Click(view, at(c.endDegrees), UiTest::Button::Left, MK_SHIFT);
        auto* pie = dynamic_cast<CEmbCirc*>(OnlyObject());
        ASSERT_NE(pie, nullptr);
        int kind = -1;
        float start = 0, end = 0;
        pie->GetCircleShape(kind, start, end);
        EXPECT_EQ(kind, CIRCLE_PIE);
        // A pie is a closed shape, where the arc of the previous test is open.
        EXPECT_FALSE(pie->IsOpen());
        // Adding 360 before the remainder keeps the sweep positive when the end has wrapped past
        // 0: a start of 30 and an end of 15 give 345.
        EXPECT_NEAR(std::fmod(end - start + 360.0, 360.0), c.sweep, 0.01);
        view->ClearSelection();
        doc->DeleteContents();
    }
}

// The bounding rectangle snaps to the grid; the direction clicks do not.
TEST_F(ShapeTools, TheArcsDirectionClicksAreNotSnapped) {
    view->m_bSnapGrid = TRUE;
    view->m_nGridInterval = 25;
    Circle().m_nKind = CIRCLE_ARC;
    view->SetToolCircle();
    Drag(kOrigin + CSize(3, 4), kOrigin + CSize(203, 196));
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    // Both corners are snapped separately, so the size of the rectangle can differ from the raw
    // drag of 200 by 192.
    EXPECT_EQ(Circle().m_rcDesign, CRect(CEmbTool::SnapDesignPoint(kOrigin + CSize(3, 4), page, 25),
                                         CEmbTool::SnapDesignPoint(kOrigin + CSize(203, 196), page, 25)));
    // The offsets are uneven and the clicks come without Shift, so neither the grid nor the angle
    // steps may move them. The stored points are device pixels and must equal the clicks exactly.
    const CPoint startClick = Circle().m_ptCentre + CSize(97, 13), endClick = Circle().m_ptCentre + CSize(-7, 88);
    UiTest::Click(view, startClick);
    EXPECT_EQ(Circle().m_ptStartAngle, startClick);
    UiTest::Click(view, endClick);
    EXPECT_EQ(Circle().m_ptEndAngle, endClick);
    ASSERT_NE(dynamic_cast<CEmbCirc*>(OnlyObject()), nullptr);
}

TEST_F(ShapeTools, ADirectionClickedOnTheCentreIsZeroDegrees) {
    Circle().m_nKind = CIRCLE_CHORD;
    view->SetToolCircle();
    Drag(kOrigin, kOrigin + CSize(200, 100));
    // The centre has no direction of its own; the tool takes 0, as PointAngle does for equal
    // points.
    UiTest::Click(view, Circle().m_ptCentre);
    EXPECT_EQ(Circle().m_nStartAngle, 0);
}

TEST_F(ShapeTools, ARightClickWhileChoosingAnglesCancelsTheArc) {
    frame.hasSimulator = TRUE;
    frame.simulatorPlaying = TRUE;
    Circle().m_nKind = CIRCLE_ARC;
    view->SetToolCircle();
    Drag(kOrigin, kOrigin + CSize(200, 200));
    // The middle of the right edge, direction 0 as seen from the centre at (100, 100).
    UiTest::Click(view, Device(kOrigin.x + 200, kOrigin.y + 100));
    ASSERT_EQ(Circle().m_nState, 3);
    // Checked between the clicks: the playback stays paused across the whole gesture, not just
    // while a button is down.
    EXPECT_FALSE(frame.simulatorPlaying);
    UiTest::Click(view, Device(kOrigin.x + 200, kOrigin.y + 150), UiTest::Button::Right);
    EXPECT_EQ(Circle().m_nState, 0);
    EXPECT_EQ(OnlyObject(), nullptr);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(frame.simulatorPlaying) << "the playback paused by the first press plays on";
}

TEST_F(ShapeTools, AnArcGesturePlaysAPausedSimulationOnAfterItsLastClick) {
    frame.hasSimulator = TRUE;
    frame.simulatorPlaying = TRUE;
    Circle().m_nKind = CIRCLE_ARC;
    view->SetToolCircle();
    Drag(kOrigin, kOrigin + CSize(200, 200));
    UiTest::Click(view, Device(kOrigin.x + 200, kOrigin.y + 100));
    EXPECT_FALSE(frame.simulatorPlaying);
    // Straight below the centre, so the arc runs from 0 to 90 degrees; this click completes the
    // object and resumes the playback.
    UiTest::Click(view, Device(kOrigin.x + 100, kOrigin.y + 200));
    ASSERT_NE(OnlyObject(), nullptr);
    EXPECT_TRUE(frame.simulatorPlaying);
}

// ---- the special shape tool ----

TEST(SpecialShapeProportions, TheLargerOffsetDecidesAndTheSignsFollowThePointer) {
    struct Case {
        CPoint pointer;
        CPoint end;
    };
    // The ratio of 2.0 is height over width, and the rectangle grows to hold both offsets. For
    // (100, 50) the width asks for a height of 200, more than 50, so it decides; for (30, 150) the
    // height asks for a width of 75, more than 30. An offset of 0 counts as positive: (-31, 0)
    // extends 62 down.
    const Case cases[] = {
        {CPoint(100, 50), CPoint(100, 200)},
        {CPoint(30, 150), CPoint(75, 150)},
        {CPoint(-100, -50), CPoint(-100, -200)},
        {CPoint(-31, 0), CPoint(-31, 62)},
        {CPoint(0, 0), CPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSpecialShapeTool::ProportionalEnd(CPoint(0, 0), c.pointer, 2.0), c.end) << c.pointer.x << "," << c.pointer.y;
    // Cut toward zero, not rounded.
    EXPECT_EQ(CSpecialShapeTool::ProportionalEnd(CPoint(0, 0), CPoint(-10, -100), 3.0), CPoint(-33, -100));
}

// The ids are not a base plus the index: 3603 + 15 would be 3618, not 3693. The indices 24 and -1
// share one cursor.
TEST(SpecialShapeProportions, EachShapeHasItsCursor) {
    EXPECT_EQ(CSpecialShapeTool::ShapeCursorId(0), 3603u);
    EXPECT_EQ(CSpecialShapeTool::ShapeCursorId(15), 3693u);
    EXPECT_EQ(CSpecialShapeTool::ShapeCursorId(23), 3718u);
    EXPECT_EQ(CSpecialShapeTool::ShapeCursorId(24), 3628u);
    EXPECT_EQ(CSpecialShapeTool::ShapeCursorId(-1), 3628u);
}

TEST_F(ShapeTools, ASpecialShapeIsAClosedOutlineInTheDraggedRectangle) {
    Special().SetShape(3);
    view->SetToolSpecialShape();
    Drag(kOrigin, kOrigin + CSize(150, 90));
    auto* shape = dynamic_cast<CEmbSpecialShape*>(OnlyObject());
    ASSERT_NE(shape, nullptr);
    ExpectAddedAndSelected(shape);
    EXPECT_FALSE(shape->IsOpen());
    // The tool keeps its last rectangle after the gesture, so it can be compared once the object
    // has been made.
    EXPECT_EQ(Special().m_rcDesign, CRect(kOrigin, kOrigin + CSize(150, 90)));
}

TEST_F(ShapeTools, ShiftKeepsTheShapesProportions) {
    Special().SetShape(7);
    view->SetToolSpecialShape();
    Drag(kOrigin, kOrigin + CSize(200, 20), MK_SHIFT);
    // The preset's aspect is looked up rather than written out, so the test holds for whatever
    // value shape 7 has. At an aspect of 0.1 or more the 200 across decides, below that the 20
    // down.
    const double q = CEmbSpecialShape::GetPresetAspect(7);
    const CPoint end = CSpecialShapeTool::ProportionalEnd(kOrigin, kOrigin + CSize(200, 20), q);
    EXPECT_EQ(Special().m_rcDesign, CRect(kOrigin, end));
    // The size test reads the pointer's own offsets: 20 down is enough, whatever the shape.
    EXPECT_NE(dynamic_cast<CEmbSpecialShape*>(OnlyObject()), nullptr);
}

} // namespace
