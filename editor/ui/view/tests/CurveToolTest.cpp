// The curve tool through the harness: outlines clicked in straight, smooth and (without a
// background picture) snap mode, the double-click that lands on the last anchor, Enter, the Shift
// constraint, taking back clicks with their modes, the minimum length, the open flag read at the
// finish, the mode keys, and freehand strokes with their dense design path.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/tools/CurveTool.h"
#include "editor/ui/view/tools/CurveToolFactory.h"
#include "makerlibs/snapline/Snapline.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Test coordinates are offsets from this design point: Device adds it, Anchors and LinePoints take
// it off again.
constexpr CPoint kCurveOrigin(1000, 1000);

// Reduces an anchor to its bare position, so that comparisons look at x and y and not at controls
// or flags.
CPoint Pt(const CPoint& point) { return CPoint(point.x, point.y); }

// Drives the tool with simulated clicks and keys on the view and reads the result from the tool's
// own members, the recorded frame calls and the document's object list.
class CurveTool : public EditStepFixture {
protected:
    // SetToolCurve stores the tool id without OnToolChanged being called here, so no edge snapper
    // is loaded; tests that want one set m_pSnakes themselves.
    void SetUp() override {
        EditStepFixture::SetUp();
        // One pixel a design unit, so that clicks land on whole units.
        view->SetFitSize(CSize(kClientWidth, kClientHeight));
        // Centres on (1150, 1100), the middle of an area running from offset (0, 0) to (300, 200).
        view->ScrollToCenter(kCurveOrigin + CSize(150, 100));
        // The pixel limits checked below hold in design units only at this scale. A failure here
        // ends the test before its body runs.
        ASSERT_EQ(Device(CPoint(100, 100)) - Device(CPoint(0, 0)), CSize(100, 100));
        view->SetToolCurve();
        // Drops the calls recorded during set-up, so that Called() answers for the test's own
        // actions.
        frame.Forget();
    }
    // Device point of a design point relative to the origin.
    CPoint Device(CPoint offset) const {
        CPoint point = kCurveOrigin + offset;
        // Converts in place, hence the local copy.
        view->LogicalToDevicePoint(point);
        return point;
    }
    void Click(CPoint offset, UINT keys = 0) { UiTest::Click(view, Device(offset), UiTest::Button::Left, keys); }
    void DoubleClick(CPoint offset) { UiTest::DoubleClick(view, Device(offset)); }
    // The cast is unchecked; the first test verifies that the registry really holds a CCurveTool
    // under this id.
    CCurveTool& Tool() { return *static_cast<CCurveTool*>(CEmbTool::FindTool(view->Tools(), TOOL_CURVE)); }
    // The anchors drawn so far, relative to the origin.
    std::vector<CPoint> Anchors() {
        std::vector<CPoint> points;
        for (INT_PTR i = 0; i < Tool().m_Anchors.GetSize(); ++i)
            points.push_back(CPoint(Tool().m_Anchors[i].x, Tool().m_Anchors[i].y) - kCurveOrigin);
        return points;
    }
    // Null for no object, for several, and for a single object of another class, so one null check
    // covers both count and type.
    CEmbLine* OnlyLine() const {
        const auto list = ObjectList();
        return list.size() == 1 ? dynamic_cast<CEmbLine*>(list[0]) : nullptr;
    }
    static std::vector<CPoint> LinePoints(CEmbLine* line) {
        std::vector<CPoint> points;
        for (int i = 0; i < line->GetPointCount(); ++i) {
            CPoint point;
            line->GetPointPos(i, point);
            points.push_back(point - kCurveOrigin);
        }
        return points;
    }
};

TEST_F(CurveTool, TheRegistryHoldsTheCurveToolAndTheGalleryChoosesItsMode) {
    ASSERT_NE(dynamic_cast<CCurveTool*>(CEmbTool::FindTool(view->Tools(), TOOL_CURVE)), nullptr);
    // Goes through the registry as the gallery does, while most other tests call SetMode on the
    // tool directly.
    SetCurveToolMode(view->Tools(), CURVE_SMOOTH);
    EXPECT_EQ(Tool().m_nMode, CURVE_SMOOTH);
}

TEST_F(CurveTool, StraightClicksFinishAsOneLineObject) {
    struct Case {
        const char* name;
        std::vector<CPoint> clicks; // the last one finishes
        bool enter;                 // Enter in place of a double-click at the last point
        std::vector<CPoint> expected;
    };
    // In the first row the last corner comes from the double-click alone. In the second it was
    // already clicked, and the double-click on the same spot must not leave a second anchor there.
    const Case cases[] = {
        {"double-click after two clicks", {{0, 0}, {100, 0}, {100, 80}}, false, {{0, 0}, {100, 0}, {100, 80}}},
        {"double-click on the last click", {{0, 0}, {100, 0}, {100, 80}, {100, 80}}, false,
         {{0, 0}, {100, 0}, {100, 80}}},
        // Enter takes nothing back, even an anchor on top of the one before.
        {"enter", {{0, 0}, {100, 0}, {100, 80}, {102, 80}}, true, {{0, 0}, {100, 0}, {100, 80}, {102, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty document: OnlyLine accepts exactly one object, and UndoCount is
        // expected to be 1 every time.
        doc->DeleteContents();
        frame.Forget();
        // Stops one short of the end, because the last point is placed by the finishing action
        // below.
        for (size_t i = 0; i + 1 < c.clicks.size(); ++i)
            Click(c.clicks[i]);
        EXPECT_TRUE(view->Tools().m_bCurveDrawing);
        if (c.enter) {
            Click(c.clicks.back());
            UiTest::Key(view, VK_RETURN);
        } else {
            DoubleClick(c.clicks.back());
        }
        CEmbLine* line = OnlyLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(LinePoints(line), c.expected);
        for (int i = 0; i < line->GetPointCount(); ++i) {
            // Straight sections carry neither control flag on any anchor.
            CAnchorPoint anchor;
            line->GetAnchorPoint(i, anchor);
            EXPECT_EQ(anchor.m_nFlags & (CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2), 0) << i;
        }
        // Closed although the points do not repeat the first one; closing is a property of the
        // line, not an extra point.
        EXPECT_FALSE(line->IsOpen());
        // The new line is not selected and the curve tool stays current, so the next outline can
        // begin at once.
        EXPECT_EQ(view->m_SelectList.GetCount(), 0);
        EXPECT_FALSE(view->Tools().m_bCurveDrawing);
        EXPECT_TRUE(Anchors().empty());
        EXPECT_TRUE(frame.Called("SetNewObjectKind 6"));
        EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_CURVE);
        // However many clicks it took, the outline is a single undo step.
        EXPECT_EQ(UndoCount(), 1);
    }
}

TEST_F(CurveTool, SmoothModeSettlesTheFirstSectionAfterTheThirdClick) {
    Tool().SetMode(CURVE_SMOOTH);
    Click({0, 0});
    Click({100, -100});
    // A reference to the live array, so the checks after the third click see the updated anchors.
    const CAnchorPoints& anchors = Tool().m_Anchors;
    // After two clicks the section has its in-control flag, but the control still sits on the
    // anchor because the direction depends on the next click.
    EXPECT_EQ(anchors[1].m_nFlags, CAnchorPoint::FlagCtrl1);
    EXPECT_EQ(Pt(anchors[1].m_ctrl1), Pt(anchors[1])) << "still provisional";
    Click({200, 0});
    ASSERT_EQ(anchors.GetSize(), 3);
    EXPECT_EQ(anchors[0].m_nFlags, CAnchorPoint::FlagCtrl2);
    EXPECT_EQ(anchors[1].m_nFlags, CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2);
    // The tangent at the middle anchor is parallel to the chord from the first to the third.
    EXPECT_EQ(anchors[1].m_ctrl1.y, anchors[1].y);
    // The chord from (0, 0) to (200, 0) is horizontal, so the in-control of (100, -100) keeps the
    // anchor's y and lies to its left.
    EXPECT_LT(anchors[1].m_ctrl1.x, anchors[1].x);
    // The first anchor's out-control has moved off the anchor: the section is now a real curve.
    EXPECT_NE(Pt(anchors[0].m_ctrl2), Pt(anchors[0]));
    // The second section stays provisional.
    EXPECT_EQ(anchors[2].m_nFlags, CAnchorPoint::FlagCtrl1);
    EXPECT_EQ(Pt(anchors[2].m_ctrl1), Pt(anchors[2]));
}

TEST_F(CurveTool, ShiftMakesHorizontalOrVerticalSectionsInStraightModeOnly) {
    struct Case {
        int mode;
        CPoint offset;
        CPoint expected;
    };
    // The longer axis wins: (30, 10) becomes (30, 0) and (10, 30) becomes (0, 30). The tie (20,
    // 20) goes vertical and becomes (0, 20).
    const Case cases[] = {{CURVE_STRAIGHT, {30, 10}, {30, 0}},
                          {CURVE_STRAIGHT, {10, 30}, {0, 30}},
                          {CURVE_STRAIGHT, {20, 20}, {0, 20}},
                          // Snap mode without a picture draws straight sections, without the constraint.
                          {CURVE_SNAP, {30, 10}, {30, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        Tool().SetMode(c.mode);
        Click({0, 0});
        Click(c.offset, MK_SHIFT);
        const std::vector<CPoint> anchors = Anchors();
        ASSERT_EQ(anchors.size(), 2u);
        EXPECT_EQ(anchors[1], c.expected);
        EXPECT_EQ(Tool().m_Anchors[1].m_nFlags, 0);
        // Right click and Backspace each take back one anchor, which leaves the tool empty for the
        // next row.
        UiTest::Click(view, Device({0, 0}), UiTest::Button::Right);
        UiTest::Key(view, VK_BACK);
        EXPECT_TRUE(Anchors().empty());
    }
}

TEST_F(CurveTool, TakingBackRestoresTheModeOfTheClickAndTheFirstEndsTheDrawing) {
    // The modes at the three clicks are straight, smooth, smooth; the Z key then changes the
    // current mode without adding a click.
    Click({0, 0});
    UiTest::Key(view, 'X');
    Click({100, 0});
    Click({100, 100});
    UiTest::Key(view, 'Z');
    EXPECT_EQ(Tool().m_nMode, CURVE_STRAIGHT);
    // Takes back (100, 100) and returns to the mode in which it was placed, overriding the later
    // Z.
    UiTest::Click(view, Device({50, 50}), UiTest::Button::Right);
    EXPECT_EQ(Anchors(), (std::vector<CPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(Tool().m_nMode, CURVE_SMOOTH);
    // The new last anchor has lost its out-control.
    EXPECT_EQ(Tool().m_Anchors[1].m_nFlags & CAnchorPoint::FlagCtrl2, 0);
    // The frame is told of the restored mode as well, not just the tool.
    EXPECT_TRUE(frame.Called("ShowCurveMode 1 closed"));
    UiTest::Key(view, VK_BACK);
    EXPECT_EQ(Anchors(), (std::vector<CPoint>{{0, 0}}));
    EXPECT_TRUE(view->Tools().m_bCurveDrawing);
    UiTest::Key(view, VK_BACK);
    EXPECT_TRUE(Anchors().empty());
    // The first click was made in straight mode, so that mode returns when it is taken back, and
    // with no anchors left the drawing ends.
    EXPECT_EQ(Tool().m_nMode, CURVE_STRAIGHT);
    EXPECT_FALSE(view->Tools().m_bCurveDrawing);
    EXPECT_TRUE(frame.Called("EnableImportControls 1"));
    // Nothing left to take back.
    UiTest::Key(view, VK_BACK);
    EXPECT_TRUE(Anchors().empty());
}

TEST_F(CurveTool, ShortOutlinesMakeNothing) {
    struct Case {
        std::vector<CPoint> clicks;
        bool made;
    };
    // The rows close in on the limit from both sides: 15 units, or two sections of 8, make
    // nothing, while 20 units make a line. A single click makes nothing either.
    const Case cases[] = {{{{0, 0}, {15, 0}}, false}, {{{0, 0}, {8, 0}, {8, 8}}, false}, {{{0, 0}, {20, 0}}, true},
                          {{{0, 0}}, false}};
    for (const Case& c : cases) {
        doc->DeleteContents();
        for (const CPoint& click : c.clicks)
            Click(click);
        UiTest::Key(view, VK_RETURN);
        EXPECT_EQ(ObjectList().size(), c.made ? 1u : 0u) << c.clicks.size() << " " << c.clicks.back().x;
        // Enter ends the drawing even when the outline was too short to keep.
        EXPECT_FALSE(view->Tools().m_bCurveDrawing);
    }
}

TEST_F(CurveTool, TheOpenFlagIsReadAtTheFinish) {
    frame.curveOpen = FALSE;
    Click({0, 0});
    Click({100, 0});
    // Changed between clicks: had the tool read the flag at the first click, the line would come
    // out closed.
    frame.curveOpen = TRUE;
    Click({100, 100});
    UiTest::Key(view, VK_RETURN);
    ASSERT_NE(OnlyLine(), nullptr);
    EXPECT_TRUE(OnlyLine()->IsOpen());
}

TEST_F(CurveTool, ModeKeysChangeTheModeExceptInFreehandMode) {
    const std::pair<UINT, int> keys[] = {{'X', CURVE_SMOOTH}, {'C', CURVE_SNAP}, {'Z', CURVE_STRAIGHT}};
    for (const auto& [key, mode] : keys) {
        UiTest::Key(view, key);
        EXPECT_EQ(Tool().m_nMode, mode);
    }
    // Freehand mode ignores all three keys, so each one leaves the mode unchanged.
    Tool().SetMode(CURVE_FREEHAND);
    for (const auto& [key, mode] : keys) {
        UiTest::Key(view, key);
        EXPECT_EQ(Tool().m_nMode, CURVE_FREEHAND);
    }
}

TEST_F(CurveTool, FreehandPointsAreOnePerUnitAlongTheLongerAxis) {
    CCurveTool& tool = Tool();
    // Sets up a stroke by hand with just its start point, so that the fill can be tested without
    // mouse input.
    tool.m_pFreehand[0] = CPoint(0, 0);
    tool.m_nFreehandCount = 1;
    // Ten steps along x with y rising 0.3 a step: x = 2 gives 0.6 and rounds to 1, x = 5 gives 1.5
    // and stays at 1, x = 6 gives 1.8 and rounds to 2.
    tool.AppendFreehandPoints(10, 3);
    const std::vector<CPoint> stored(tool.m_pFreehand.get() + 1, tool.m_pFreehand.get() + tool.m_nFreehandCount);
    EXPECT_EQ(stored, (std::vector<CPoint>{{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 3},
                                           {10, 3}}));
    // A tie goes along y; going back walks down.
    tool.AppendFreehandPoints(7, 0);
    // One start point, ten from the first call and three from (10, 3) to (7, 0) make 14.
    EXPECT_EQ(tool.m_nFreehandCount, 14);
    EXPECT_EQ(tool.m_pFreehand[11], CPoint(9, 2));
    EXPECT_EQ(tool.m_pFreehand[13], CPoint(7, 0));
    // The buffer never grows past its limit.
    tool.AppendFreehandPoints(250000, 0);
    EXPECT_EQ(tool.m_nFreehandCount, CCurveTool::kMaxFreehandPoints);
    // Index 13 holds x = 7 and each later point adds 1, so the last index, limit - 1, holds 7 +
    // limit - 14. The points that fit are kept and the rest are cut off.
    EXPECT_EQ(tool.m_pFreehand[CCurveTool::kMaxFreehandPoints - 1], CPoint(7 + CCurveTool::kMaxFreehandPoints - 14, 0));
}

TEST_F(CurveTool, FreehandStrokes) {
    Tool().SetMode(CURVE_FREEHAND);
    // Within 5 pixels of the start in both directions: nothing recorded, nothing made.
    UiTest::Press(view, Device({0, 0}));
    UiTest::Move(view, Device({5, 5}), MK_LBUTTON);
    UiTest::Move(view, Device({-5, 3}), MK_LBUTTON);
    // The count of 1 is the start point alone; a distance of exactly 5 still counts as within the
    // limit.
    EXPECT_EQ(Tool().m_nFreehandCount, 1);
    UiTest::Release(view, Device({-5, 3}));
    EXPECT_TRUE(ObjectList().empty());
    EXPECT_FALSE(view->Tools().m_bCurveDrawing);
    EXPECT_FALSE(Tool().m_bFreehandActive);

    // A straight stroke becomes a straight line between its ends.
    UiTest::Press(view, Device({0, 0}));
    for (int x = 10; x <= 120; x += 10)
        UiTest::Move(view, Device({x, 0}), MK_LBUTTON);
    // Twelve moves of 10 units fill in 120 points, and the start makes 121.
    EXPECT_EQ(Tool().m_nFreehandCount, 121);
    UiTest::Release(view, Device({120, 0}));
    CEmbLine* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LinePoints(line), (std::vector<CPoint>{{0, 0}, {120, 0}}));
    // The tiny stroke before this one added no undo step, so the count is 1.
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_FALSE(view->Tools().m_bCurveDrawing);
    // A stroke leaves nothing to take back.
    EXPECT_TRUE(Tool().m_Clicks.empty());
}

TEST_F(CurveTool, AFailingSnakeBeepsAndAddsNothing) {
    CSnakes snakes; // nothing loaded: every snake fails
    // The view only borrows this local object, so the pointer is reset at the end of the test.
    view->m_pSnakes = &snakes;
    Tool().SetMode(CURVE_SNAP);
    Click({0, 0});
    ASSERT_EQ(Anchors(), (std::vector<CPoint>{{0, 0}}));
    // With a snapper present even the first anchor gets an out-control, unlike snap mode without a
    // picture, which draws plain straight sections.
    EXPECT_EQ(Tool().m_Anchors[0].m_nFlags, CAnchorPoint::FlagCtrl2);
    Click({100, 40});
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(Anchors().size(), 1u);
    // The failed click is not recorded either, so clicks and anchors stay in step and a single
    // Backspace ends the drawing.
    EXPECT_EQ(Tool().m_Clicks.size(), 1u);
    UiTest::Key(view, VK_BACK);
    EXPECT_FALSE(view->Tools().m_bCurveDrawing);
    view->m_pSnakes = nullptr;
}

TEST_F(CurveTool, AFreehandCircleBecomesALineOfFewAnchorsCloseToTheStroke) {
    Tool().SetMode(CURVE_FREEHAND);
    constexpr double kRadius = 80.0;
    const auto onCircle = [&](int step) {
        // Each step is 5 degrees, so step 70 is at 350 degrees: the stroke stops short of its
        // start and closing the line bridges the gap.
        const double angle = step * 3.14159265358979 / 36.0;
        return CPoint(int(std::lround(kRadius * std::cos(angle))), int(std::lround(kRadius * std::sin(angle))));
    };
    UiTest::Press(view, Device(onCircle(0)));
    for (int step = 1; step <= 70; ++step)
        UiTest::Move(view, Device(onCircle(step)), MK_LBUTTON);
    // Copied before the release, which ends the stroke and makes the object.
    const std::vector<CPoint> stroke(Tool().m_pFreehand.get(), Tool().m_pFreehand.get() + Tool().m_nFreehandCount);
    UiTest::Release(view, Device(onCircle(70)));
    CEmbLine* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    // Few enough anchors to show that the dense stroke was fitted with curves, and enough to form
    // a round outline.
    EXPECT_GE(line->GetPointCount(), 3);
    EXPECT_LE(line->GetPointCount(), 16);
    // Every stroke point lies within 3 units of the flattened outline.
    CPolylineBufI flat;
    line->GetAnchors().MakePolyline(TRUE, &flat);
    CPoint shift;
    line->GetPointPos(0, shift);
    CAnchorPoint first;
    line->GetAnchorPoint(0, first);
    // The offset between the first point's design position and its raw anchor coordinates; adding
    // it brings the flattened outline into design coordinates.
    shift -= CPoint(first.x, first.y);
    for (const CPoint& point : stroke) {
        double best = 1e9;
        for (int i = 1; i < flat.m_nCount; ++i) {
            const CPoint a = flat.m_pBuf[i - 1] + shift - kCurveOrigin, b = flat.m_pBuf[i] + shift - kCurveOrigin;
            const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
            // Projects the stroke point onto the segment. A segment of zero length takes t = 0,
            // which avoids dividing by zero, and the clamp keeps the nearest point between the
            // segment's ends.
            double t = len > 0 ? ((point.x - kCurveOrigin.x - a.x) * dx + (point.y - kCurveOrigin.y - a.y) * dy) / len : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(a.x + t * dx - (point.x - kCurveOrigin.x), a.y + t * dy - (point.y - kCurveOrigin.y)));
        }
        EXPECT_LE(best, 3.0) << point.x << "," << point.y;
    }
}

} // namespace

namespace {

TEST_F(CurveTool, TheSnapGuideIsShownAsAWaveAlongTheGuideCurve) {
    CSnakes snakes; // nothing loaded: the guide is the straight chord
    view->m_pSnakes = &snakes;
    Tool().SetMode(CURVE_SNAP);
    Click({0, 0});
    // A plain move without a button is enough to build the guide from the last anchor to the
    // cursor.
    UiTest::Move(view, Device({100, 0}));
    const std::vector<CPoint> wave = Tool().m_SnapPreview;
    const CPoint from = Device({0, 0}), to = Device({100, 0});
    // 100 pixels hold five periods of 20, each with ten points, and the closing end point makes
    // 51.
    ASSERT_EQ(wave.size(), 51u) << "one period of ten points per 20 pixels of a 100-pixel guide";
    EXPECT_EQ(wave.front(), from);
    EXPECT_EQ(wave.back(), to);
    int widest = 0;
    for (const CPoint& point : wave)
        widest = std::max(widest, std::abs(point.y - from.y));
    // The ends lie exactly on the guide while the wave swings up to 10 pixels away from it.
    EXPECT_EQ(widest, 10);

    // Outside snap mode the guide has no wave.
    UiTest::Key(view, 'Z');
    // The wave is checked after a further move, which rebuilds the preview in the new mode.
    UiTest::Move(view, Device({100, 40}));
    EXPECT_TRUE(Tool().m_SnapPreview.empty());
    // Takes back the only anchor, so that no drawing is left in progress when the borrowed snapper
    // is removed.
    UiTest::Key(view, VK_BACK);
    view->m_pSnakes = nullptr;
}

} // namespace
