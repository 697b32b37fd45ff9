// A session through the engine's top layer alone, as the tracing view drives it: pen a closed
// polyline, select it, scale and turn it, edit a point; then in the attribute stage build an area
// by a click, give it attributes and a stamp. Undo all and Redo all give back the design of every
// step.
#include "TopFixture.h"

namespace {

class ScriptTest : public TopTest {
protected:
    void SetUp() override { page.SetSheetSettings(100, 100, nullptr, nullptr, 1.0f); }
    void Record() { pictures.push_back(Picture(model)); }
    // Undo back to the first picture and Redo to the last, comparing every step.
    void UndoAllRedoAll(size_t first) {
        RECT r{};
        for (size_t i = pictures.size() - 1; i > first; --i) {
            ASSERT_EQ(model.Undo(&r, view), 0) << "undo to step " << i - 1;
            EXPECT_EQ(Picture(model), pictures[i - 1]) << "after undoing to step " << i - 1;
        }
        EXPECT_EQ(model.Undo(&r, view), 1) << "nothing before the first step";
        for (size_t i = first + 1; i < pictures.size(); ++i) {
            ASSERT_EQ(model.Redo(&r, view), 0) << "redo to step " << i;
            EXPECT_EQ(Picture(model), pictures[i]) << "after redoing to step " << i;
        }
        EXPECT_EQ(model.Redo(&r, view), 1);
    }
    std::vector<DesignPicture> pictures;
};

TEST_F(ScriptTest, AFigureAndItsAttributesUndoAndRedoStepByStep) {
    // The figure stage, zoom 0.5 (a model unit is half a pixel): the page's (11000, 11000) is the
    // view's (5500, 5500).
    const TraceViewInfo figure{500, CRect(5400, 5400, 6600, 6600)};
    model.SetDisplayMode(DISPLAY_FIGURE);
    program.stage = STAGE_FIGURE;
    program.tool = 21;
    Record();
    MemCanvas canvas(200, 200);

    // The pen: a square clicked back to its start, finished by a double click.
    ASSERT_EQ(model.AddPenPoint(5600, 5600, true), 1);
    for (POINT p : {POINT{5800, 5600}, POINT{5800, 5800}, POINT{5600, 5800}, POINT{5600, 5600}}) {
        model.MoveRubber(&canvas.dc, p.x, p.y);
        ASSERT_EQ(model.AddPenPoint(p.x, p.y, false), 1);
    }
    ASSERT_EQ(model.FinishPenLine(figure), 1);
    Record();
    ASSERT_EQ(VisibleLines().size(), 1u);
    LineItem* line = VisibleLines()[0];

    // Select it with a click on its top edge; drag the bottom-right handle out by 50 pixels.
    ASSERT_EQ(model.PressSelect(nullptr, figure, false, 0, false, 5700, 5600), HIT_SELECTION);
    ASSERT_EQ(model.PressSelect(nullptr, figure, false, 0, false, 5802, 5802), 8);
    model.TrackTransform(0, nullptr, figure, false, 5802, 5802, false);
    model.TrackTransform(1, nullptr, figure, false, 5852, 5852, false);
    model.TrackTransform(2, nullptr, figure, false, 5852, 5852, false);
    RECT redraw{};
    ASSERT_EQ(model.EndDrag(figure, &redraw, false, false, 5852, 5852), 1);
    EXPECT_NEAR(World(line, 2).x, 11700.0f, 1.0f) << "scaled by 1.25 about the top-left corner";
    Record();

    // Turn it by 90 degrees with the numeric command.
    ASSERT_EQ(model.RotateSelection(figure, 90, &redraw, false, CFRect()), 1);
    Record();

    // Point editing: pick the line, select its third point and nudge it down.
    model.PickCurrentLine();
    ASSERT_EQ(model.GetPickedLine(), line);
    const CFPoint p2 = World(line, 2);
    ASSERT_EQ(model.PressPoints(figure, false, int(p2.x) / 2, int(p2.y) / 2), HIT_POINTS);
    ASSERT_EQ(model.GetSelectedPoints().GetSize(), 1);
    ASSERT_EQ(model.NudgePoints(figure, &redraw, KEY_DOWN, 3), 1);
    Record();
    model.DrawDesign(&canvas.dc, figure, false);

    UndoAllRedoAll(0);

    // The attribute stage: the regions are built once (the history starts again there).
    model.SetDisplayMode(DISPLAY_ATTRIBUTES);
    program.stage = STAGE_SEW_ATTR;
    program.tool = 36;
    ASSERT_EQ(model.RebuildRegions(false), 1);
    pictures.clear();
    Record();
    // A click at the square's centre.
    const int ix = int(line->frame.left + line->frame.right) / 4, iy = int(line->frame.top + line->frame.bottom) / 4;
    program.sewAttr.regionKind = 1;
    program.regionColour = 30;
    bool changed = false, current = false, baseDrag = false;
    ASSERT_EQ(model.ApplyAttributesAt(figure, &redraw, changed, current, baseDrag, ix, iy), 1);
    Record();
    std::vector<AreaItem*> areas;
    for (int i = 0; i < model.CurrentStep().GetCount(); ++i)
        if (AreaItem* a = AsArea(model.CurrentStep().Entry(i).item))
            areas.push_back(a);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->regionColour, 30);

    // A stamp: the area is chosen by the first click, placed by the second.
    model.ResetAttributeTarget();
    CTilePat pattern;
    CPatData piece;
    pattern.Add(piece);
    model.SetStampTemplate(pattern, 50, 50, 0);
    EXPECT_EQ(model.StampClick(figure, &redraw, changed, current, ix, iy), 0);
    ASSERT_EQ(model.StampClick(figure, &redraw, changed, current, ix, iy), 1);
    Record();
    EXPECT_EQ(areas[0]->stamps.GetSize(), 1);
    model.DrawDesign(&canvas.dc, figure, false);

    UndoAllRedoAll(0);
}

} // namespace
