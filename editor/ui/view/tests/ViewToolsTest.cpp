// Mouse input reaching the current tool, the tool setters and the view's state after a tool
// change, the tool registry and grid snapping.
#include "editor/ui/view/tests/RecordingTool.h"
#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <functional>

namespace {

// An object that answers the questions a tool change asks as the test sets them.
class CStandInObject : public CEmbObj {
public:
    BOOL sewnPath = FALSE;
    BOOL basePoint = FALSE;
    BOOL stamps = FALSE;
    BOOL IsSewnPath() override { return sewnPath; }
    BOOL GetSewAttrBasePoint(CPoint& point) override {
        if (basePoint)
            point = CPoint(10, 10);
        return basePoint;
    }
    BOOL CanHaveStamps() override { return stamps; }
};

class ViewTools : public ViewFixture {
protected:
    // An object of the design, selected.
    template <class Object> Object* AddSelected() {
        auto* object = new Object;
        doc->m_ObjList.AddTail(object);
        view->m_SelectList.AddTail(object);
        return object;
    }
    void Switch(void (CHoopdeskView::*setter)()) {
        (view->*setter)();
        view->OnToolChanged();
    }
    CRecordingTool& Record(int toolId) { return view->Tools().Replace<CRecordingTool>(toolId); }
};

// ---- the registry ----

TEST_F(ViewTools, EveryNumberHasOneToolInTheRegistrationOrder) {
    const CToolRegistry& tools = view->Tools();
    ASSERT_EQ(tools.Tools().size(), 20u);
    const int order[] = {10, 12, 3, 9, 1, 2, 0, 6, 7, 8, 4, 5, 13, 14, 15, 16, 17, 11, 18, 19};
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(tools.Tools()[i]->GetToolId(), order[i]) << i;
    struct Case {
        int id;
        bool found;
    };
    for (const Case c : {Case{20, false}, Case{-1, false}, Case{2, true}, Case{0, true}, Case{19, true}}) {
        CEmbTool* tool = CEmbTool::FindTool(tools, c.id);
        EXPECT_EQ(tool != nullptr, c.found) << c.id;
        if (tool)
            EXPECT_EQ(tool->GetToolId(), c.id);
    }
    EXPECT_NE(CEmbTool::FindTool(tools, 2), CEmbTool::FindTool(tools, 1));
}

TEST_F(ViewTools, AReplacedToolTakesThePlaceOfTheOld) {
    CRecordingTool& recording = Record(TOOL_POINT_EDIT);
    const CToolRegistry& tools = view->Tools();
    ASSERT_EQ(tools.Tools().size(), 20u);
    EXPECT_EQ(tools.Tools()[4], &recording);
    EXPECT_EQ(CEmbTool::FindTool(tools, TOOL_POINT_EDIT), &recording);
}

TEST_F(ViewTools, EachViewHasFreshTools) {
    view->Tools().m_nCurrentTool = TOOL_PAN;
    view->Tools().m_bCurveDrawing = TRUE;
    Reopen();
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_SELECT);
    EXPECT_FALSE(view->Tools().m_bCurveDrawing);
}

// ---- grid snapping ----

TEST(ToolGrid, SnappingRoundsHalvesAwayFromThePageCentre) {
    struct Case {
        int side;
        int x;
        int snapped;
    };
    for (const Case c : {Case{2000, 1010, 1020}, Case{2000, 990, 980}, Case{2000, 1009, 1000}, Case{2001, 1010, 1020},
                         Case{2001, 990, 980}, Case{2001, 1009, 1000}, Case{2000, 1030, 1040}}) {
        const CPoint snapped = CEmbTool::SnapDesignPoint(CPoint(c.x, c.x), CRect(0, 0, c.side, c.side), 20);
        EXPECT_EQ(snapped, CPoint(c.snapped, c.snapped)) << c.side << " " << c.x;
    }
    // An interval below 1 is taken as 1.
    EXPECT_EQ(CEmbTool::SnapDesignPoint(CPoint(1234, 77), CRect(0, 0, 2000, 2000), 0), CPoint(1234, 77));
}

TEST_F(ViewTools, SnappingGoesThroughTheViewsMapping) {
    view->m_nGridInterval = 20;
    // One design unit a pixel.
    view->m_sizeViewExt = CSize(kClientWidth, kClientHeight);
    view->ScrollToCenter(CPoint(1000, 1000));
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    ASSERT_EQ(page.CenterPoint(), CPoint(1000, 1000));
    CPoint device(1010, 991);
    view->LogicalToDevicePoint(device);
    CPoint design;
    const CPoint snappedDevice = CEmbTool::SnapToGrid(view, device, CPoint(0, 0), &design);
    EXPECT_EQ(design, CPoint(1020, 1000));
    CPoint back = snappedDevice;
    view->MapDeviceToLogical(back);
    EXPECT_EQ(back, design);
    // The offset moves the point before it is snapped.
    CEmbTool::SnapToGrid(view, device, CPoint(-4, 0), &design);
    EXPECT_EQ(design.x, 1000);
}

// ---- mouse input ----

TEST_F(ViewTools, MouseInputReachesTheCurrentTool) {
    CRecordingTool& select = Record(TOOL_SELECT);
    UiTest::Press(view, CPoint(30, 40));
    UiTest::Move(view, CPoint(35, 45), MK_LBUTTON);
    UiTest::Release(view, CPoint(35, 45));
    UiTest::Press(view, CPoint(50, 50), UiTest::Button::Right);
    EXPECT_EQ(select.calls, (std::vector<std::string>{"LButtonDown", "MouseMove", "LButtonUp", "RButtonDown"}));
    EXPECT_EQ(select.points.front(), CPoint(30, 40));
}

TEST_F(ViewTools, ARefreshedMoveArrivesAtTheCursor) {
    CRecordingTool& select = Record(TOOL_SELECT);
    CPoint screen(70, 55);
    view->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    CEmbTool::RefreshMouseMove(view);
    ASSERT_EQ(select.calls, (std::vector<std::string>{"MouseMove"}));
    EXPECT_EQ(select.points.front(), CPoint(70, 55));
}

TEST_F(ViewTools, ARightReleaseReachesOnlyTheLayoutCopyTool) {
    CRecordingTool& select = Record(TOOL_SELECT);
    CRecordingTool& layout = Record(TOOL_LAYOUT_COPY);
    UiTest::Release(view, CPoint(20, 20), UiTest::Button::Right);
    UiTest::ProcessEvents();
    EXPECT_FALSE(select.Called("RButtonUp"));
    // The default handling makes the context-menu message of it.
    EXPECT_TRUE(select.Called("ContextMenu"));
    view->SetToolLayoutCopy();
    UiTest::Release(view, CPoint(20, 20), UiTest::Button::Right);
    UiTest::ProcessEvents();
    EXPECT_TRUE(layout.Called("StartLayoutCopy 0"));
    EXPECT_TRUE(layout.Called("RButtonUp"));
    EXPECT_FALSE(layout.Called("ContextMenu"));
}

TEST_F(ViewTools, AMiddlePressDoesNothing) {
    CRecordingTool& select = Record(TOOL_SELECT);
    frame.hasSewingOrderWindow = TRUE;
    frame.Forget();
    UiTest::Press(view, CPoint(20, 20), UiTest::Button::Middle);
    UiTest::Release(view, CPoint(20, 20), UiTest::Button::Middle);
    EXPECT_TRUE(select.calls.empty());
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(ViewTools, AClickClearsTheSewingOrderSelectionExceptInZoomStampAndPanModes) {
    Record(TOOL_SELECT);
    frame.hasSewingOrderWindow = TRUE;
    struct Case {
        int mode;
        bool cleared;
    };
    for (const Case c : {Case{0, true}, Case{2, false}, Case{10, false}, Case{14, false}, Case{3, true}}) {
        frame.frameMode = c.mode;
        view->m_bHighlightTimer = TRUE;
        frame.Forget();
        UiTest::Click(view, CPoint(20, 20), c.mode == 3 ? UiTest::Button::Right : UiTest::Button::Left);
        EXPECT_EQ(frame.Called("DeselectSewingOrderFrames notify"), c.cleared) << c.mode;
        EXPECT_EQ(!view->m_bHighlightTimer, c.cleared) << c.mode;
    }
}

TEST_F(ViewTools, NoToolMeansNoInput) {
    view->Tools().m_nCurrentTool = 20;
    frame.hasSewingOrderWindow = TRUE;
    frame.Forget();
    UiTest::Click(view, CPoint(20, 20));
    UiTest::Move(view, CPoint(25, 25));
    EXPECT_FALSE(frame.Called("DeselectSewingOrderFrames notify"));
}

TEST_F(ViewTools, TheBaseButtonsPauseAndResumeAPlayingSimulation) {
    frame.hasSimulator = TRUE;
    struct Case {
        BOOL playing;
        BOOL playingAfter;
    };
    for (const Case c : {Case{TRUE, TRUE}, Case{FALSE, FALSE}}) {
        frame.simulatorPlaying = c.playing;
        frame.Forget();
        UiTest::Press(view, CPoint(20, 20));
        EXPECT_TRUE(frame.Called("PauseStitchSimulation"));
        EXPECT_FALSE(frame.simulatorPlaying);
        UiTest::Release(view, CPoint(20, 20));
        EXPECT_EQ(frame.simulatorPlaying, c.playingAfter);
        EXPECT_EQ(frame.Called("ResumeStitchSimulation"), bool(c.playing));
    }
}

// ---- tool setters and the state after a change ----

TEST_F(ViewTools, PointEditWithTwoObjectsClearsTheSelection) {
    AddSelected<CEmbLine>();
    AddSelected<CEmbLine>();
    Switch(&CHoopdeskView::SetToolPointEdit);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    EXPECT_EQ(view->m_pEditObj, nullptr);
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_POINT_EDIT);
}

TEST_F(ViewTools, PointEditTargetsBySingleObjectKind) {
    struct Case {
        const char* name;
        std::function<CEmbObj*()> make;
        void (CHoopdeskView::*setter)();
        bool target;
    };
    const auto circle = [this](int kind) {
        auto* c = AddSelected<CEmbCirc>();
        c->SetCircleShape(kind, 30.0f, 120.0f);
        return c;
    };
    const Case cases[] = {
        {"line", [this] { return AddSelected<CEmbLine>(); }, &CHoopdeskView::SetToolPointEdit, true},
        {"punch", [this] { return AddSelected<CEmbPunch>(); }, &CHoopdeskView::SetToolPointEdit, true},
        {"stitches", [this] { return AddSelected<CEmbOne>(); }, &CHoopdeskView::SetToolPointEdit, true},
        {"stitches from select", [this] { return AddSelected<CEmbOne>(); },
         &CHoopdeskView::SetToolPointEditFromSelect, false},
        {"full circle", [circle] { return circle(CircleEllipse); }, &CHoopdeskView::SetToolPointEdit, false},
        {"arc", [circle] { return circle(CircleArc); }, &CHoopdeskView::SetToolPointEdit, true},
    };
    for (const Case& c : cases) {
        view->ClearSelection();
        Switch(&CHoopdeskView::SetToolSelect);
        CEmbObj* object = c.make();
        Switch(c.setter);
        EXPECT_EQ(view->m_pEditObj == object, c.target) << c.name;
        EXPECT_EQ(view->m_SelectList.GetCount(), c.target ? 1 : 0) << c.name;
    }
}

TEST_F(ViewTools, BackToSelectFromALineForgetsTheTargetButKeepsTheSelection) {
    CEmbLine* line = AddSelected<CEmbLine>();
    Switch(&CHoopdeskView::SetToolPointEdit);
    ASSERT_EQ(view->m_pEditObj, line);
    view->m_bRedraw = FALSE;
    Switch(&CHoopdeskView::SetToolSelect);
    EXPECT_EQ(view->m_pEditObj, nullptr);
    EXPECT_TRUE(view->m_bRedraw);
    EXPECT_EQ(view->GetFirstSelected(), line);
}

TEST_F(ViewTools, EntryAndExitPointsNeedASewnPathOrABasePoint) {
    struct Case {
        BOOL optimise, sewnPath, basePoint;
        bool target;
    };
    for (const Case c : {Case{FALSE, TRUE, FALSE, true}, Case{FALSE, FALSE, TRUE, true}, Case{FALSE, FALSE, FALSE, false},
                         Case{TRUE, TRUE, FALSE, false}, Case{TRUE, FALSE, TRUE, true}}) {
        Switch(&CHoopdeskView::SetToolSelect);
        view->ClearSelection();
        doc->m_nOptimizeEntryExitPoint = c.optimise;
        auto* object = AddSelected<CStandInObject>();
        object->sewnPath = c.sewnPath;
        object->basePoint = c.basePoint;
        view->m_bRedraw = FALSE;
        Switch(&CHoopdeskView::SetToolEntryExit);
        EXPECT_TRUE(view->m_bEntryExit);
        EXPECT_EQ(view->m_pEditObj == object, c.target) << c.optimise << c.sewnPath << c.basePoint;
        EXPECT_EQ(view->m_SelectList.GetCount(), c.target ? 1 : 0);
        EXPECT_EQ(bool(view->m_bRedraw), c.target);
    }
    // Two objects are never an entry/exit target.
    AddSelected<CStandInObject>()->sewnPath = TRUE;
    Switch(&CHoopdeskView::SetToolEntryExit);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    // Any other setter leaves the entry/exit mode.
    Switch(&CHoopdeskView::SetToolSelect);
    EXPECT_FALSE(view->m_bEntryExit);
}

TEST_F(ViewTools, StampToolsKeepARegionThatCanCarryStamps) {
    for (const BOOL stamps : {TRUE, FALSE}) {
        Switch(&CHoopdeskView::SetToolSelect);
        view->ClearSelection();
        CStandInObject* region = AddSelected<CStandInObject>();
        region->stamps = stamps;
        // Points are selected only on a point-edit target.
        view->m_pEditObj = region;
        view->m_SelectPointArray.Add(3);
        frame.Forget();
        Switch(&CHoopdeskView::SetToolStampSet);
        EXPECT_EQ(view->m_SelectList.GetCount(), stamps ? 1 : 0);
        EXPECT_EQ(view->m_pEditObj, nullptr);
        EXPECT_EQ(view->m_SelectPointArray.GetSize(), 0);
        // The stamp dialog stays open for a stamp tool.
        EXPECT_FALSE(frame.Called("CloseStampDialog"));
        EXPECT_TRUE(view->IsDrawingInProgress());
    }
    // The current stamp survives only into the stamp editing tool.
    view->m_nCurStamp = 2;
    Switch(&CHoopdeskView::SetToolStampEdit);
    EXPECT_EQ(view->m_nCurStamp, 2);
    Switch(&CHoopdeskView::SetToolStampSet);
    EXPECT_EQ(view->m_nCurStamp, -1);
}

TEST_F(ViewTools, LeavingAStampToolRebuildsThePicture) {
    Switch(&CHoopdeskView::SetToolStampSet);
    view->m_bRedraw = FALSE;
    view->SetToolRect();
    EXPECT_TRUE(view->m_bRedraw);
    view->m_bRedraw = FALSE;
    view->SetToolCircle();
    EXPECT_FALSE(view->m_bRedraw);
}

TEST_F(ViewTools, TheSplitToolKeepsOnlyAStitchObjectSelected) {
    AddSelected<CEmbOne>();
    Switch(&CHoopdeskView::SetToolSplit);
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
    Switch(&CHoopdeskView::SetToolSelect);
    view->ClearSelection();
    AddSelected<CEmbLine>();
    Switch(&CHoopdeskView::SetToolSplit);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
}

TEST_F(ViewTools, TheSpecialShapeToolSewsNewObjectsAtLeastOnce) {
    view->m_nNewObjSewDefault = 0;
    Switch(&CHoopdeskView::SetToolSpecialShape);
    EXPECT_EQ(doc->m_nNewObjSewDefault, 1);
    EXPECT_EQ(view->m_nNewObjSewDefault, 0);
    Switch(&CHoopdeskView::SetToolRect);
    EXPECT_EQ(doc->m_nNewObjSewDefault, 0);
}

TEST_F(ViewTools, AToolChangeTellsTheFrame) {
    struct Case {
        void (CHoopdeskView::*setter)();
        const char* simulation;
        bool panes;
        bool stampDialog;
    };
    const Case cases[] = {
        {&CHoopdeskView::SetToolSelect, "StopStitchSimulation keep", false, true},
        {&CHoopdeskView::SetToolText, "StopStitchSimulation", false, true},
        {&CHoopdeskView::SetToolZoomIn, nullptr, false, true},
        {&CHoopdeskView::SetToolPan, nullptr, false, true},
        {&CHoopdeskView::SetToolRuler, nullptr, false, true},
        {&CHoopdeskView::SetToolStampSet, "StopStitchSimulation", false, false},
    };
    frame.hasSewingOrderWindow = TRUE;
    for (const Case& c : cases) {
        frame.Forget();
        Switch(c.setter);
        EXPECT_EQ(frame.Called("StopStitchSimulation keep") || frame.Called("StopStitchSimulation"),
                  c.simulation != nullptr);
        if (c.simulation)
            EXPECT_TRUE(frame.Called(c.simulation)) << c.simulation;
        EXPECT_EQ(frame.Called("RefreshPanes 7"), c.panes);
        EXPECT_EQ(frame.Called("CloseStampDialog"), c.stampDialog);
        // The selection's change refreshes the panes; they are not refreshed twice.
        EXPECT_TRUE(frame.Called("OnSelectionChanged"));
        EXPECT_TRUE(frame.Called("UpdateSewingOrderVisibility"));
    }
    // While a figure is drawn the frame's context update leaves the panes: the view refreshes them.
    view->Tools().m_bPunching = TRUE;
    frame.Forget();
    Switch(&CHoopdeskView::SetToolZoomIn);
    EXPECT_TRUE(frame.Called("RefreshPanes 7"));
    view->Tools().m_bPunching = FALSE;
}

TEST_F(ViewTools, AnActiveSimulatorShowsItsInformationAfterAToolChange) {
    CString expected;
    ASSERT_TRUE(expected.LoadString(8690));
    // Paints write the design's own status text besides.
    const auto shown = [&] { return std::count(frame.statusTexts.begin(), frame.statusTexts.end(), expected); };
    frame.hasSimulator = TRUE;
    Switch(&CHoopdeskView::SetToolPan);
    EXPECT_EQ(shown(), 0);
    frame.simulatorActive = TRUE;
    Switch(&CHoopdeskView::SetToolPan);
    EXPECT_EQ(shown(), 1);
}

TEST_F(ViewTools, LayoutCopyKeepsItsRunAndTheSelection) {
    AddSelected<CEmbLine>();
    AddSelected<CEmbLine>();
    view->SetToolLayoutCopy(2);
    view->Tools().m_bLayoutCopyActive = TRUE;
    view->OnToolChanged();
    EXPECT_EQ(view->m_SelectList.GetCount(), 2);
    EXPECT_TRUE(view->IsLayoutCopyActive());
    EXPECT_TRUE(view->IsDrawingInProgress());
    Switch(&CHoopdeskView::SetToolSelect);
    EXPECT_FALSE(view->IsLayoutCopyActive());
}

} // namespace
