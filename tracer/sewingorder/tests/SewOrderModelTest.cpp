/*
 * Runs CSewOrderModel against the fixture's engine, with no window in between. Each design test
 * adds squares and straight lines in a chosen order, lets Build turn them into frames, then
 * clicks, moves or drags and reads back the frame colours, the answers of the model or the
 * engine's own step. The last test needs no design, since it checks just the static strip
 * arithmetic.
 */
#include "tracer/sewingorder/SewOrderModel.h"

#include "tracer/engine/top/tests/TopFixture.h"

namespace {

class SewOrderTest : public TopTest {
protected:
    // The square spans x to x + 200, so the steps of 300 or 400 between the tests' squares keep
    // them apart.
    AreaItem* Square(float x, int colour) {
        AreaItem* area = Area({{x, 1000}, {x + 200, 1000}, {x + 200, 1200}, {x, 1200}});
        area->regionColour = colour;
        area->regionSew.regionKind = TRACE_REGION_FILL;
        return area;
    }
    LineItem* Straight(float y, int colour) {
        LineItem* line = Line({{1000, y}, {1400, y}});
        line->colour = colour;
        line->lineSew.kind = TRACE_LINE_RUN;
        return line;
    }
    // Reads the first entry alone, which stands for the whole frame because a frame of the colour
    // tab holds one colour.
    std::vector<int> FrameColours() {
        std::vector<int> out;
        for (const CSewOrderModel::Frame& f : order.Frames())
            out.push_back(f.entries.front().colour);
        return out;
    }
    std::vector<TraceItem*> StepItems() {
        std::vector<TraceItem*> out;
        for (int i = 0; i < model.CurrentStep().GetCount(); ++i)
            out.push_back(model.CurrentStep().Entry(i).item);
        return out;
    }

    CSewOrderModel order;
};

constexpr int kRedThread = 4, kBlueThread = 9, kGreenThread = 12;

TEST_F(SewOrderTest, AreasThenLinesGiveColourFramesWithTheSeparatorBeforeTheLines) {
    // The two red squares share a frame although blue was added between them, while the red line
    // gets a frame of its own.
    Add({Square(1000, kRedThread), Straight(3000, kRedThread), Square(1400, kBlueThread), Square(1800, kRedThread)});
    ASSERT_TRUE(order.Build(model));
    EXPECT_EQ(FrameColours(), (std::vector<int>{kRedThread, kBlueThread, kRedThread}));
    EXPECT_EQ(order.Frames()[0].entries.size(), 2u);
    EXPECT_EQ(order.LastAreaFrame(), 1);
    EXPECT_GT(order.SeparatorX(), order.FrameLeft(1) + CSewOrderModel::kFrame);
    EXPECT_LT(order.SeparatorX(), order.FrameLeft(2));
}

TEST_F(SewOrderTest, ALineFrameFindsNoPlaceAmongTheAreasAndGoesFirstOfTheLines) {
    Add({Square(1000, kRedThread), Square(1400, kBlueThread), Straight(3000, kRedThread), Straight(3200, kBlueThread)});
    ASSERT_TRUE(order.Build(model));
    // Frames 0 and 1 are areas, 2 and 3 are lines, so this selects the blue line.
    order.Click(3, false, false);
    // 40 pixels in is past the frame's middle at 30, so this release would insert after frame 0,
    // between two areas.
    EXPECT_FALSE(order.InsertionAt(order.FrameLeft(0) + 40).has_value());
    EXPECT_FALSE(order.InsertionAt(order.SeparatorX() - 3).has_value());
    ASSERT_TRUE(order.CanMoveFront());
    order.MoveToFront();
    EXPECT_EQ(FrameColours(), (std::vector<int>{kRedThread, kBlueThread, kBlueThread, kRedThread}));
    // Frames 1 and 2 are now both blue, so the colours alone could not show that the line stayed
    // behind the areas.
    EXPECT_FALSE(order.Frames()[2].entries.front().area);
    // Packed at the front of the lines: nothing more to move there.
    EXPECT_FALSE(order.CanMoveFront());
    EXPECT_TRUE(order.CanMoveBack());
}

TEST_F(SewOrderTest, OneStepForwardMovesEachSelectedFramePastItsUnselectedNeighbour) {
    const int colours[] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        Add({Square(1000 + 300 * float(i), colours[i])});
    ASSERT_TRUE(order.Build(model));
    // Selects colours 2 and 3 as a block: the unselected 1 before them changes places with both,
    // and the step back undoes it.
    order.Click(1, false, false);
    order.Click(2, true, false);
    order.MoveForward();
    EXPECT_EQ(FrameColours(), (std::vector<int>{2, 3, 1, 4, 5}));
    order.MoveBackward();
    EXPECT_EQ(FrameColours(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(SewOrderTest, ThePartTabNeedsExactlyOneSelectedColourFrame) {
    Add({Square(1000, kRedThread), Square(1400, kRedThread), Square(1800, kBlueThread)});
    ASSERT_TRUE(order.Build(model));
    order.Click(0, false, false);
    order.Click(1, true, false);
    EXPECT_FALSE(order.ShowParts(model));
    EXPECT_TRUE(order.InColourTab());
    // A click without Ctrl drops the other selection, leaving the one frame that ShowParts needs.
    order.Click(0, false, false);
    ASSERT_TRUE(order.ShowParts(model));
    ASSERT_EQ(order.Frames().size(), 2u);
    // The second red area first: the order list follows, the blue area stays last.
    order.Click(1, false, false);
    order.MoveToFront();
    ASSERT_EQ(order.Order().size(), 3u);
    // Nothing was applied to the engine yet, so entry 1 of its step is still the second red
    // square.
    EXPECT_EQ(order.Order()[0].object, model.CurrentStep().Entry(1).item);
    EXPECT_EQ(order.Order()[2].colour, kBlueThread);
}

TEST_F(SewOrderTest, AreasNeverPassTheLinesAndMixedSelectionsDoNotMove) {
    Add({Square(1000, kRedThread), Straight(3000, kRedThread)});
    ASSERT_TRUE(order.Build(model));
    order.Click(0, false, false);
    EXPECT_FALSE(order.CanMoveBack());
    order.Click(1, true, false);
    EXPECT_EQ(order.SelectionKind(), 3);
    EXPECT_FALSE(order.CanMoveFront());
    EXPECT_FALSE(order.InsertionAt(order.FrameLeft(0)).has_value());
}

TEST_F(SewOrderTest, CancelLeavesTheDesignAndOkWritesTheNewOrder) {
    AreaItem* red = Square(1000, kRedThread);
    AreaItem* blue = Square(1400, kBlueThread);
    AreaItem* green = Square(1800, kGreenThread);
    Add({red, blue, green});
    const std::vector<TraceItem*> before = StepItems();
    model.BeginSewOrder();
    ASSERT_TRUE(order.Build(model));
    order.Click(2, false, false);
    order.MoveToFront();
    model.EndSewOrder(2); // Cancel
    EXPECT_EQ(StepItems(), before);

    model.BeginSewOrder();
    ASSERT_TRUE(order.Build(model));
    order.Click(2, false, false);
    order.MoveToFront();
    order.Apply(model);
    // A fresh model reads the order back from the engine; the old one would show its own list
    // whether or not Apply had worked.
    CSewOrderModel again;
    ASSERT_TRUE(again.Build(model));
    std::vector<int> colours;
    for (const SewOrderEntry& e : again.Order())
        colours.push_back(e.colour);
    EXPECT_EQ(colours, (std::vector<int>{kGreenThread, kRedThread, kBlueThread}));
}

TEST_F(SewOrderTest, TheMarkerStandsFivePixelsBeforeOrAfterTheFrameOfTheInsertion) {
    Add({Square(1000, kRedThread), Square(1400, kBlueThread), Square(1800, kGreenThread)});
    ASSERT_TRUE(order.Build(model));
    order.Click(2, false, false);
    // Left of the first frame's middle: at the front, the marker left of it.
    const auto front = order.InsertionFor(order.FrameLeft(0) + 10);
    ASSERT_TRUE(front.has_value());
    EXPECT_EQ(front->anchor, -1);
    EXPECT_EQ(front->markerX, order.FrameLeft(0) - 5);
    // Right of the second frame's middle: after it.
    const auto after = order.InsertionFor(order.FrameLeft(1) + 40);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->anchor, 1);
    EXPECT_EQ(after->markerX, order.FrameLeft(1) + CSewOrderModel::kFrame + 5);
    // Within 70 pixels right of the last frame's middle, after it; further out, nowhere.
    EXPECT_EQ(order.InsertionAt(order.FrameLeft(2) + 30 + 70), std::optional<int>(2));
    EXPECT_FALSE(order.InsertionAt(order.FrameLeft(2) + 30 + 71).has_value());
}

TEST_F(SewOrderTest, ABandChoosesTheFramesWhoseMiddleItCoversAndKeepsOthersWithAKey) {
    for (int i = 0; i < 4; ++i)
        Add({Square(1000 + 300 * float(i), i + 1)});
    ASSERT_TRUE(order.Build(model));
    order.Click(3, false, false);
    // Middles lie 30 pixels into a frame, so 29 and 31 cover those of frames 1 and 2 by a single
    // pixel.
    const int from = order.FrameLeft(1) + 29, to = order.FrameLeft(2) + 31;
    // The ends are passed right to left, as a band drawn leftwards gives them, and keep leaves
    // frame 3 selected.
    order.SelectInBand(to, from, true);
    std::vector<bool> chosen;
    for (const CSewOrderModel::Frame& f : order.Frames())
        chosen.push_back(f.selected);
    EXPECT_EQ(chosen, (std::vector<bool>{false, true, true, true}));
    order.SelectInBand(from, to, false);
    chosen.clear();
    for (const CSewOrderModel::Frame& f : order.Frames())
        chosen.push_back(f.selected);
    EXPECT_EQ(chosen, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(order.SelectedObjects().size(), 2u);
    EXPECT_FALSE(order.OneColourFrameSelected());
}

TEST(SewOrderStrip, WideStripsScaleTheirScrollAndParkFarFrames) {
    // 600 frames: 42,010 pixels, wider than the scroll range.
    EXPECT_EQ(CSewOrderModel::ScrollRatio(32767, 300, 32767), 1.0);
    // 41,710 / 32,467, about 1.28 strip pixels for each scroll unit.
    EXPECT_DOUBLE_EQ(CSewOrderModel::ScrollRatio(42010, 300, 32767), (42010.0 - 300) / (32767 - 300));
    // A page as large as the range would divide by 300 - 300, so the ratio is 1 here.
    EXPECT_EQ(CSewOrderModel::ScrollRatio(42010, 300, 300), 1.0);
    // The limits themselves stay put: -100 is kept and -101 parked at -200; with a width of 400,
    // 440 is kept and 441 parked at 500.
    const struct {
        int left, client, placed;
    } cases[] = {{-101, 400, -200}, {-100, 400, -100}, {441, 400, 500}, {440, 400, 440}, {100, 400, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(CSewOrderModel::ParkedLeft(c.left, c.client), c.placed) << c.left;
}

} // namespace
