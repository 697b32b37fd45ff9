// The tool commands against a fake editing view and fake tools: what each command hands over,
// the frame mode it sets, the galleries it clears, and the update handling's marks and enabling.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/testing/UiTest.h"

namespace {

// What an update handler said about an element.
struct CProbe : CCmdUI {
    BOOL enabled = TRUE;
    int radio = -1;
    void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetRadio(BOOL on) override { radio = on ? 1 : 0; }
    void SetCheck(int) override {}
};

class ToolCommandsTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        ASSERT_TRUE(Start(FakeParts()));
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id); }
    CProbe Update(UINT id) {
        CProbe probe;
        probe.m_nID = id;
        probe.DoUpdate(Frame(), FALSE);
        return probe;
    }
    // The calls heard while the command ran.
    std::vector<std::string> Run(UINT id) {
        const size_t mark = Fake().calls.size();
        Command(id);
        return Fake().Since(mark);
    }
    static bool Before(const std::vector<std::string>& calls, const std::string& first, const std::string& second) {
        const auto a = std::find(calls.begin(), calls.end(), first);
        const auto b = std::find(calls.begin(), calls.end(), second);
        return a != calls.end() && b != calls.end() && a < b;
    }
};

TEST_F(ToolCommandsTest, PointEditingGoesOnWhenTheSelectItemIsChosenAgain) {
    Command(FrameIds::TextGallery);
    Fake().currentTool = 2;
    Frame()->SelectGalleryItem(FrameIds::SelectGallery, 0);
    const std::vector<std::string> calls = Run(FrameIds::SelectGallery);
    EXPECT_EQ(Frame()->GetFrameMode(), FrameModeSelect);
    EXPECT_EQ(calls, std::vector<std::string>{"SkipNextHighlightTick"});
    Fake().currentTool = 0;
    Frame()->SelectGalleryItem(FrameIds::SelectGallery, 1);
    EXPECT_TRUE(Fake().Heard("SkipNextHighlightTick"));
    EXPECT_EQ(Run(FrameIds::SelectGallery),
              (std::vector<std::string>{"SkipNextHighlightTick", "SetToolPointEdit", "OnToolChanged"}));
}

TEST_F(ToolCommandsTest, AFinishedPunchedOutlineIsSelectedAndItsTabActivated) {
    CMFCRibbonBar& ribbon = Frame()->GetRibbonBar();
    ribbon.ShowContextCategories(FrameIds::ContextPunch);
    Frame()->SetCurrentContextCategory(FrameIds::ContextPunch);
    ribbon.SetActiveCategory(ribbon.GetCategory(0));
    Frame()->SetNewObjectKind(7);
    Fake().designObjects = 3;
    Frame()->SelectGalleryItem(FrameIds::SelectGallery, 0);
    const std::vector<std::string> calls = Run(FrameIds::SelectGallery);
    EXPECT_TRUE(Before(calls, "SetToolSelect", "AddLastObject"));
    EXPECT_EQ(ribbon.GetActiveCategory()->GetContextID(), FrameIds::ContextPunch);
    EXPECT_EQ(Frame()->GetNewObjectKind(), 0);
    // Without objects nothing is selected and the drawing is forgotten.
    Frame()->SetNewObjectKind(6);
    Fake().designObjects = 0;
    EXPECT_FALSE(Fake().Heard("AddLastObject edit"));
    const std::vector<std::string> none = Run(FrameIds::SelectGallery);
    EXPECT_EQ(std::count(none.begin(), none.end(), "AddLastObject"), 0);
}

TEST_F(ToolCommandsTest, CurveItemFiveDrawsOpenCurvesOfKindOne) {
    Frame()->SelectCurveGalleryItem(1, TRUE);
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(FrameIds::CurveGallery), 5);
    const std::vector<std::string> calls = Run(FrameIds::CurveGallery);
    EXPECT_TRUE(Before(calls, "SetToolCurve", "SetCurveMode 1"));
    EXPECT_TRUE(Fake().curveOpen);
    EXPECT_EQ(Frame()->GetFrameMode(), FrameModeCurve);
    EXPECT_EQ(Update(8436).radio, 1);
    // While such a curve is drawn, only the open kinds stay enabled; the freehand ones wait.
    Fake().curveDrawing = TRUE;
    for (UINT id = FrameIds::CurveModeFirst; id <= FrameIds::CurveModeLast; ++id) {
        const int index = int(id - FrameIds::CurveModeFirst);
        EXPECT_EQ(Update(id).enabled, index >= 4 && index <= 6) << index;
    }
    Fake().curveOpen = FALSE;
    for (UINT id = FrameIds::CurveModeFirst; id <= FrameIds::CurveModeLast; ++id) {
        const int index = int(id - FrameIds::CurveModeFirst);
        EXPECT_EQ(Update(id).enabled, index <= 2) << index;
    }
    // The curve gallery stays enabled while its curve is drawn; the text tool does not.
    EXPECT_TRUE(Update(FrameIds::CurveGallery).enabled);
    EXPECT_FALSE(Update(FrameIds::TextGallery).enabled);
    // The mode buttons select their item in the curve galleries.
    Fake().curveDrawing = FALSE;
    Command(8434);
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(FrameIds::CurveGallery), 3);
    EXPECT_FALSE(Fake().curveOpen);
}

struct ShapeCase {
    int item;
    const char* kind;
    const char* tool;
    int mode;
};

TEST_F(ToolCommandsTest, ShapeItemsGiveTheirKindBeforeTheToolSwitches) {
    const ShapeCase cases[] = {{-1, "SetRectKind 0", "SetToolRect", FrameModeRectangle},
                               {0, "SetRectKind 0", "SetToolRect", FrameModeRectangle},
                               {1, "SetCircleKind 0", "SetToolCircle", FrameModeCircle},
                               {2, "SetCircleKind 3", "SetToolCircle", FrameModeCircle},
                               {3, "SetRectKind 1", "SetToolRect", FrameModeRectangle},
                               {4, "SetCircleKind 1", "SetToolCircle", FrameModeCircle},
                               {5, "SetCircleKind 2", "SetToolCircle", FrameModeCircle}};
    for (const ShapeCase& c : cases) {
        Frame()->SelectGalleryItem(FrameIds::ShapeGallery, c.item);
        const std::vector<std::string> calls = Run(FrameIds::ShapeGallery);
        EXPECT_TRUE(Before(calls, c.kind, c.tool)) << c.item;
        EXPECT_EQ(Frame()->GetFrameMode(), c.mode) << c.item;
        // The shape gallery's mark shows for rectangles and circles alike.
        EXPECT_EQ(Update(FrameIds::ShapeGallery).radio, 1) << c.item;
    }
}

TEST_F(ToolCommandsTest, OnlyTheSpecialShapeKeepsTheZoomGallerysItem) {
    Frame()->SelectGalleryItem(FrameIds::ZoomGallery, 1);
    Frame()->SelectGalleryItem(FrameIds::TextGallery, 2);
    Frame()->SelectGalleryItem(FrameIds::SpecialShapeGallery, 3);
    const std::vector<std::string> calls = Run(FrameIds::SpecialShapeGallery);
    EXPECT_TRUE(Before(calls, "SetToolSpecialShape", "SetSpecialShape 3"));
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(FrameIds::ZoomGallery), 1);
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(FrameIds::TextGallery), -1);
    Command(FrameIds::TextGallery);
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(FrameIds::ZoomGallery), -1);
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(FrameIds::SpecialShapeGallery), -1);
    // The zoom gallery's picture follows its item: 57 + item, 56 with none.
    Frame()->SelectGalleryItem(FrameIds::ZoomGallery, 1);
    Update(FrameIds::ZoomGallery);
    CMFCRibbonElementArray zoom;
    Frame()->GetRibbonBar().GetElementsByID(FrameIds::ZoomGallery, zoom);
    ASSERT_GT(zoom.GetSize(), 0);
    EXPECT_EQ(static_cast<CMFCRibbonButton*>(zoom[0])->GetImageIndex(TRUE), 58);
    Frame()->SelectGalleryItem(FrameIds::ZoomGallery, -1);
    Update(FrameIds::ZoomGallery);
    EXPECT_EQ(static_cast<CMFCRibbonButton*>(zoom[0])->GetImageIndex(TRUE), 56);
}

TEST_F(ToolCommandsTest, LayoutCopyKinds) {
    // A disabled command is not run: the copies want a selection with the select tool.
    Fake().selectionCount = 1;
    Fake().canScale = TRUE;
    const std::pair<int, const char*> cases[] = {
        {0, "SetToolLayoutCopy 1"}, {1, "SetToolLayoutCopy 2"}, {-1, "SetToolLayoutCopy 2"}, {2, "SetToolLayoutCopy 3"}};
    for (const auto& [item, call] : cases) {
        Frame()->SelectGalleryItem(FrameIds::LayoutCopyKindGallery, item);
        const std::vector<std::string> calls = Run(FrameIds::LayoutCopyKindGallery);
        EXPECT_TRUE(Before(calls, "SelectLinkedObjects", call)) << item;
        EXPECT_EQ(Frame()->GetFrameMode(), FrameModeLayoutCopyKind);
    }
    EXPECT_TRUE(Before(Run(FrameIds::LayoutCopyPlain), "DrawSelectionOutline", "SetToolLayoutCopy 0"));
    EXPECT_EQ(Frame()->GetFrameMode(), FrameModeLayoutCopy);
    // The copy commands wait for a selection with the select tool.
    Command(FrameIds::BackToSelect);
    Fake().selectionCount = 0;
    Fake().canScale = FALSE;
    EXPECT_FALSE(Update(FrameIds::LayoutCopyPlain).enabled);
    Fake().selectionCount = 1;
    EXPECT_TRUE(Update(FrameIds::LayoutCopyPlain).enabled);
    EXPECT_FALSE(Update(FrameIds::LayoutCopyKindGallery).enabled);
    Fake().canScale = TRUE;
    EXPECT_TRUE(Update(FrameIds::LayoutCopyKindGallery).enabled);
}

TEST_F(ToolCommandsTest, UpdateHandlingTable) {
    EXPECT_FALSE(Update(FrameIds::NeverEnabled).enabled);
    EXPECT_EQ(Update(FrameIds::NeverEnabled).radio, 0);
    EXPECT_EQ(Update(FrameIds::SelectGallery).radio, 1);
    EXPECT_TRUE(Update(FrameIds::SelectGallery).enabled);
    // The split tool wants a stitch object in the design and a selection with the select tool.
    EXPECT_FALSE(Update(FrameIds::SplitTool).enabled);
    Fake().designHasStitchObject = TRUE;
    Fake().selectionCount = 1;
    EXPECT_TRUE(Update(FrameIds::SplitTool).enabled);
    Fake().currentTool = 1;
    EXPECT_FALSE(Update(FrameIds::SplitTool).enabled);
    Fake().currentTool = 0;
    EXPECT_FALSE(Update(FrameIds::StampGallery).enabled);
    Fake().designHasStampable = TRUE;
    EXPECT_TRUE(Update(FrameIds::StampGallery).enabled);
    // An open text input stops the drawing tools, the zoom and the pan.
    Fake().textInputOpen = TRUE;
    for (UINT id : {FrameIds::TextGallery, FrameIds::ShapeGallery, FrameIds::ZoomGallery, FrameIds::PanTool,
                    FrameIds::RulerTool, FrameIds::StampGallery})
        EXPECT_FALSE(Update(id).enabled) << id;
    EXPECT_TRUE(Update(FrameIds::SelectGallery).enabled);
    Fake().textInputOpen = FALSE;
    // A punched outline in progress keeps only the punch gallery (and the zoom).
    Fake().punchDrawing = TRUE;
    EXPECT_TRUE(Update(FrameIds::PunchGallery).enabled);
    EXPECT_TRUE(Update(FrameIds::ZoomGallery).enabled);
    EXPECT_FALSE(Update(FrameIds::SelectGallery).enabled);
    EXPECT_FALSE(Update(FrameIds::CurveGallery).enabled);
}

TEST_F(ToolCommandsTest, SplitModeForASingleStitchObject) {
    Fake().singleStitchObject = TRUE;
    Fake().designHasStitchObject = TRUE;
    Fake().selectionCount = 1;
    EXPECT_TRUE(Before(Run(FrameIds::SplitTool), "SetToolSplit", "SetSplitMode"));
    EXPECT_EQ(Frame()->GetFrameMode(), FrameModeSplit);
    // Split mode is no idle editor.
    EXPECT_FALSE(App().IsEditorIdle());
}

TEST_F(ToolCommandsTest, EscapeLeavesATool) {
    EXPECT_TRUE(Run(FrameIds::EscapeTool).empty());
    Command(FrameIds::PanTool);
    EXPECT_EQ(Frame()->GetFrameMode(), FrameModePan);
    const std::vector<std::string> calls = Run(FrameIds::EscapeTool);
    EXPECT_TRUE(Before(calls, "SkipNextHighlightTick", "SetToolSelect"));
    EXPECT_EQ(Frame()->GetFrameMode(), FrameModeSelect);
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(FrameIds::SelectGallery), 0);
}

TEST_F(HoopdeskTest, WithoutTheEditingViewTheToolsAreDisabled) {
    ASSERT_TRUE(Start(CEditorParts()));
    for (UINT id : {FrameIds::SelectGallery, FrameIds::TextGallery, FrameIds::CurveModeFirst, FrameIds::PunchModeFirst,
                    UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), 8964u, 57664u}) {
        CProbe probe;
        probe.m_nID = id;
        probe.DoUpdate(Frame(), TRUE);
        EXPECT_FALSE(probe.enabled) << id;
    }
}

} // namespace
