// The entry and exit point tool driven by mouse input on the view: which objects become its
// target, marker drags along the outline with their snap to segment ends, the base point's drag,
// the optimisation option that holds the markers, and the playback resumed at the release.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/objects/base/SewKinds.h"
#include "editor/ui/view/tools/EntryExitTool.h"

#include "platform/ui/testing/UiTest.h"

#include <cmath>
#include <vector>

namespace {

constexpr CPoint kMarkOrigin(1000, 1000);

class EntryExitTool : public EditStepFixture {
protected:
    CEmbLine* square = nullptr;

    void SetUp() override {
        EditStepFixture::SetUp();
        // One pixel a design unit, so that presses land on whole units.
        view->SetFitSize(CSize(kClientWidth, kClientHeight));
        view->ScrollToCenter(kMarkOrigin + CSize(200, 150));
        ASSERT_EQ(Device(100, 100) - Device(0, 0), CSize(100, 100));
        // A closed 400 x 300 outline with its four markers each on its own side.
        square = Line({At(0, 0), At(400, 0), At(400, 300), At(0, 300)}, FALSE);
        square->SetLineEntryPos(0, 0.5f);
        square->SetLineExitPos(1, 0.5f);
        square->SetRegionEntryPos(2, 0.5f);
        square->SetRegionExitPos(3, 0.5f);
        view->SetToolEntryExit();
        frame.Forget();
    }

    static CPoint At(int x, int y) { return CPoint(kMarkOrigin.x + x, kMarkOrigin.y + y); }
    CPoint Device(int x, int y) const {
        CPoint point = At(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    CEEpntTool& Tool() { return *static_cast<CEEpntTool*>(view->Tools().Find(TOOL_ENTRY_EXIT)); }
    void ClickAt(int x, int y, UINT keys = 0) {
        UiTest::Click(view, Device(x, y), UiTest::Button::Left, keys);
    }
    // A press, moves through the points and a release at the last.
    void Drag(CPoint from, const std::vector<CPoint>& path) {
        UiTest::Press(view, Device(from.x, from.y));
        CPoint last = from;
        for (const CPoint& p : path) {
            UiTest::Move(view, Device(p.x, p.y), MK_LBUTTON);
            last = p;
        }
        UiTest::Release(view, Device(last.x, last.y));
    }
    void PickSquare() {
        ClickAt(100, 0);
        ASSERT_EQ(view->m_pEditObj, square);
        frame.Forget();
    }
};

TEST_F(EntryExitTool, TheTargetIsAnObjectWithSomethingToMove) {
    // An outline becomes the target.
    ClickAt(100, 0);
    EXPECT_EQ(view->m_pEditObj, square);
    EXPECT_EQ(frame.beeps, 0);
    // Empty space beeps and clears the target.
    ClickAt(700, 250);
    EXPECT_EQ(view->m_pEditObj, nullptr);
    EXPECT_EQ(view->m_SelectList.GetCount(), 0);
    EXPECT_GE(frame.beeps, 1);
    // A stitch-data object has neither markers nor a base point.
    frame.beeps = 0;
    Stitches(At(500, 0).x, At(500, 0).y);
    ClickAt(515, 0);
    EXPECT_EQ(view->m_pEditObj, nullptr);
    EXPECT_GE(frame.beeps, 1);
}

TEST_F(EntryExitTool, AGroupMemberNeedsAlt) {
    CEmbLine* other = Line({At(0, 350), At(300, 350)}, TRUE);
    Group({square, other});
    ClickAt(100, 0);
    EXPECT_EQ(view->m_pEditObj, nullptr);
    EXPECT_EQ(view->m_pHotGroupObj, square);
    ClickAt(100, 0, UiTest::kAlt);
    EXPECT_EQ(view->m_pEditObj, square);
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
}

TEST_F(EntryExitTool, AMarkerSlidesAlongTheOutlineAndSnapsToASegmentEndWithin1Millimetre) {
    struct Case {
        const char* name;
        std::vector<CPoint> path;
        int segment;
        float parameter;
    };
    const Case cases[] = {
        {"on along the segment", {{300, 0}}, 0, 0.75f},
        {"7 units before the end", {{393, 0}}, 0, 1.0f},
        {"8 units after the start", {{8, 0}}, 0, 0.0f},
        {"11 units before the end stays", {{389, 0}}, 0, 389.0f / 400.0f},
        {"across the corner onto the next side", {{380, 0}, {450, 0}}, 1, 50.0f / 300.0f},
    };
    PickSquare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        square->SetLineEntryPos(0, 0.5f);
        const int steps = UndoCount();
        Drag(CPoint(200, 0), c.path);
        EXPECT_EQ(view->m_nEntryExitMarker, 0);
        EXPECT_EQ(Tool().GetDragMode(), CEEpntTool::DragNone);
        int k = -1;
        float f = -1;
        square->GetLineEntryPos(k, f);
        EXPECT_EQ(k, c.segment);
        EXPECT_NEAR(f, c.parameter, 1e-4);
        EXPECT_EQ(UndoCount(), steps + 1);
    }
    // Undo gives the position before the last drag back.
    Undo();
    int k = -1;
    float f = -1;
    square->GetLineEntryPos(k, f);
    EXPECT_EQ(k, 0);
    EXPECT_NEAR(f, 0.5f, 1e-4);
}

TEST_F(EntryExitTool, EachMarkerIsDraggedByItsOwnIndex) {
    PickSquare();
    // The region exit sits on the closing side at (0, 150); drag it up by 50.
    Drag(CPoint(0, 150), {CPoint(0, 100)});
    EXPECT_EQ(view->m_nEntryExitMarker, 3);
    int k = -1;
    float f = -1;
    square->GetRegionExitPos(k, f);
    EXPECT_EQ(k, 3);
    EXPECT_NEAR(f, 200.0f / 300.0f, 1e-4);
    // A press away from every marker: index 4 and no step.
    const int steps = UndoCount();
    Drag(CPoint(100, 0), {CPoint(120, 0)});
    EXPECT_EQ(view->m_nEntryExitMarker, CEEpntTool::kNoMarker);
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(EntryExitTool, TheBasePointMovesFreelyAndTheOptionHoldsOnlyTheMarkers) {
    square->SetRegionKind(REGION_CCS);
    ASSERT_TRUE(square->SetSewAttrBasePoint(At(200, 150)));
    CPoint base;
    ASSERT_TRUE(square->GetSewAttrBasePoint(base));
    ASSERT_EQ(base, At(200, 150));
    doc->m_nOptimizeEntryExitPoint = 1;
    PickSquare();

    // A marker press with the option on moves nothing and makes no step.
    Drag(CPoint(200, 0), {CPoint(300, 0)});
    int k = -1;
    float f = -1;
    square->GetLineEntryPos(k, f);
    EXPECT_EQ(k, 0);
    EXPECT_NEAR(f, 0.5f, 1e-4);
    EXPECT_EQ(UndoCount(), 0);

    Drag(CPoint(200, 150), {CPoint(230, 160), CPoint(250, 170)});
    ASSERT_TRUE(square->GetSewAttrBasePoint(base));
    EXPECT_EQ(base, At(250, 170));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(view->m_pEditObj, square);
}

TEST_F(EntryExitTool, WithTheOptionOnAnOutlineWithoutABasePointIsRefused) {
    doc->m_nOptimizeEntryExitPoint = 1;
    ClickAt(100, 0);
    EXPECT_EQ(view->m_pEditObj, nullptr);
    EXPECT_GE(frame.beeps, 1);
}

TEST_F(EntryExitTool, APausedPlaybackResumesAtTheRelease) {
    PickSquare();
    frame.hasSimulator = TRUE;
    frame.simulatorPlaying = TRUE;
    Drag(CPoint(200, 0), {CPoint(300, 0)});
    EXPECT_TRUE(frame.Called("PauseStitchSimulation"));
    EXPECT_TRUE(frame.Called("ResumeStitchSimulation"));
    EXPECT_TRUE(frame.simulatorPlaying);
}

} // namespace
