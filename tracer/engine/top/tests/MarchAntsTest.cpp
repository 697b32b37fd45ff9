// The marching outline: the pixels it collects from the selection, and the steps it draws into
// memory device contexts.
#include "TopFixture.h"

namespace {

// Checks how CMarchAnts turns outlines into pixel lists and paints them as moving runs of two
// colours, first on bare objects and then through the engine's model. SetOutlines converts points
// to device pixels and restarts the delay and phase; each later Step either uses up one tick of
// delay or paints and advances the phase. The SelectionAntsTest cases go through
// BuildSelectionAnts, which picks the outlines from the selected items and the zoom and hands them
// to the model's own ants object. Painting is checked by reading pixels back from a memory canvas.
constexpr COLORREF kAntRed = RGB(255, 0, 0);
constexpr COLORREF kAntWhite = RGB(255, 255, 255);
constexpr COLORREF kAntGrey = RGB(128, 128, 128);

CMAntPointArray Outline(std::vector<CPoint> points, bool open) {
    return CMAntPointArray{std::move(points), open ? 1 : 0};
}

// A segment leaves out its end pixel so that the next segment can start with it and no corner is
// listed twice. The longer axis sets the count: (0, 0) to (6, -2) gives 6 pixels, and at x = 5 the
// height -1.67 rounds to -2.
TEST(MarchAntsPixels, SegmentsKeepEveryPixelButTheirEnd) {
    struct Case {
        CPoint from, to;
        size_t count;
        CPoint last;
    } cases[] = {
        {{0, 0}, {10, 0}, 10, {9, 0}},  {{10, 0}, {0, 0}, 10, {1, 0}}, {{0, 0}, {0, 7}, 7, {0, 6}},
        {{0, 0}, {4, 4}, 4, {3, 3}},    {{0, 0}, {6, -2}, 6, {5, -2}}, {{3, 3}, {3, 3}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<CPoint> out;
        CMarchAnts::AddLinePixels(out, c.from.x, c.from.y, c.to.x, c.to.y);
        ASSERT_EQ(out.size(), c.count) << c.to.x << "," << c.to.y;
        // A segment of no length yields no pixels, so front() and back() must not be read, and the
        // last point given in its case is not compared.
        if (c.count) {
            EXPECT_EQ(out.front(), c.from);
            EXPECT_EQ(out.back(), c.last);
            // Neighbouring pixels may differ by at most one on each axis, so the line has no gaps,
            // diagonals included.
            for (size_t i = 1; i < out.size(); ++i)
                EXPECT_LE(std::max(std::abs(out[i].x - out[i - 1].x), std::abs(out[i].y - out[i - 1].y)), 1);
        }
    }
}

TEST(MarchAntsPixels, OutlinesAreClosedOrEndAtTheirLastPointInDevicePixels) {
    MemCanvas canvas(50, 50);
    // Moves the logical origin, so that point (100, 200) is device pixel (0, 0). The expected
    // pixels below hold only if SetOutlines converts through the device context.
    canvas.dc.SetWindowOrg(100, 200);
    CMarchAnts ants;
    // Leaves a delay behind that SetOutlines has to clear.
    ants.SetDelay(2);
    ants.Step(nullptr);
    ants.SetOutlines(&canvas.dc, {Outline({{100, 200}, {120, 200}, {120, 220}, {100, 220}}, false),
                                  Outline({{100, 200}, {110, 200}}, true), Outline({}, false)});
    EXPECT_EQ(ants.GetDelay(), 0);
    EXPECT_EQ(ants.GetPhase(), 0);
    const auto& outlines = ants.GetOutlines();
    // Three outlines go in and two come out, because the one without points is dropped.
    ASSERT_EQ(outlines.size(), 2u);
    // A square of side 20: four sides of 20 pixels and the first point again.
    EXPECT_EQ(outlines[0].points.size(), 81u);
    EXPECT_EQ(outlines[0].points.front(), CPoint(0, 0));
    EXPECT_EQ(outlines[0].points.back(), CPoint(0, 0));
    // The first side fills indexes 0 to 19, so the second side starts at index 20 with the corner.
    EXPECT_EQ(outlines[0].points[20], CPoint(20, 0));
    // An open outline gets no side back to its start: 10 pixels for the segment and its last point
    // make 11.
    EXPECT_EQ(outlines[1].points.size(), 11u);
    EXPECT_EQ(outlines[1].points.back(), CPoint(10, 0));
    // The flag is 0 even for the outline that came in open, since its pixel list already ends
    // where it should.
    for (const auto& o : outlines)
        EXPECT_EQ(o.open, 0);
}

TEST(MarchAntsSteps, RunsOfFiveAlternateAndMoveOnePixelPerStep) {
    MemCanvas canvas(40, 3, kAntGrey);
    CMarchAnts ants;
    // The line has 31 pixels and so 30 segments. It runs in the middle row, which leaves a row
    // above and below to show stray painting.
    ants.SetOutlines(&canvas.dc, {Outline({{0, 1}, {30, 1}}, true)});
    std::vector<COLORREF> before;
    for (int tick = 1; tick <= 3; ++tick) {
        ants.Step(&canvas.dc);
        EXPECT_EQ(ants.GetPhase(), tick);
        std::vector<COLORREF> row;
        for (int x = 0; x < 30; ++x) {
            // ColourOfSegment is asked after the step, so it has to describe what that step has
            // just painted. Nonzero stands for the second colour.
            const COLORREF want = ants.ColourOfSegment(x) ? kAntWhite : kAntRed;
            EXPECT_EQ(canvas.Pixel(x, 1), want) << "tick " << tick << " x " << x;
            row.push_back(canvas.Pixel(x, 1));
        }
        // The last pixel ends the outline and starts no segment; nothing else is touched.
        EXPECT_EQ(canvas.Pixel(30, 1), kAntGrey);
        EXPECT_EQ(canvas.Pixel(10, 0), kAntGrey);
        EXPECT_EQ(canvas.Pixel(10, 2), kAntGrey);
        // Runs of five, one pixel further on every step.
        int changes = 0;
        for (int x = 1; x < 30; ++x)
            changes += row[size_t(x)] != row[size_t(x - 1)];
        // Thirty pixels in runs of five show 5 changes when a run starts at pixel 0, and 6 when
        // the pattern is shifted by one to four pixels.
        EXPECT_GE(changes, 5);
        // A run of six would put the same colour at x and x + 5.
        for (int x = 0; x + 5 < 30; ++x)
            EXPECT_NE(row[size_t(x)], row[size_t(x + 5)]) << "tick " << tick << " x " << x;
        // Each pixel takes the colour its predecessor had one step earlier, so the pattern travels
        // towards the end of the outline. Pixel 0 has no predecessor and is left out.
        if (!before.empty())
            for (int x = 1; x < 30; ++x)
                EXPECT_EQ(row[size_t(x)], before[size_t(x - 1)]) << "tick " << tick << " x " << x;
        before = row;
    }
}

TEST(MarchAntsSteps, TheDelaySkipsTicksAndAnEmptyOutlineOnlyAdvances) {
    MemCanvas canvas(20, 3, kAntGrey);
    CMarchAnts ants;
    ants.SetOutlines(&canvas.dc, {Outline({{0, 1}, {15, 1}}, true)});
    // The delay has to be set after SetOutlines, which resets it to 0.
    ants.SetDelay(3);
    for (int tick = 0; tick < 3; ++tick) {
        ants.Step(&canvas.dc);
        EXPECT_EQ(ants.GetPhase(), 0);
        EXPECT_EQ(canvas.Count(kAntGrey), 20 * 3);
    }
    ants.Step(&canvas.dc);
    EXPECT_EQ(ants.GetPhase(), 1);
    // The fourth step is the first to paint: 15 segments cover 15 of the 60 pixels, and the end
    // pixel stays grey.
    EXPECT_EQ(canvas.Count(kAntGrey), 20 * 3 - 15);

    CMarchAnts empty;
    MemCanvas blank(10, 10, kAntGrey);
    empty.SetOutlines(&blank.dc, {});
    empty.Step(&blank.dc);
    empty.Step(&blank.dc);
    EXPECT_EQ(empty.GetPhase(), 2);
    EXPECT_EQ(blank.Count(kAntGrey), 100);
}

class SelectionAntsTest : public TopTest {};

TEST_F(SelectionAntsTest, AnAreaGivesItsOutlineAndItsOpenHolesAtTheZoom) {
    AreaItem* area = Area({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    AreaItem* open = Area({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
    AreaItem* sewn = Area({{50, 50}, {70, 50}, {70, 70}, {50, 70}});
    area->regionSew.regionKind = 1;
    open->regionSew.regionKind = 0;
    sewn->regionSew.regionKind = 1;
    // The holes form a sibling list under the area. The area points at the first one, and both
    // point back to it.
    area->child = open;
    open->parent = sewn->parent = area;
    open->next = sewn;
    sewn->prev = open;
    // Only the outer area is added to the design; the holes are reached through its child pointer.
    Add({area});
    MemCanvas canvas(200, 200);

    // Nothing current: no outlines.
    model.BuildSelectionAnts(&canvas.dc, 1000);
    EXPECT_TRUE(model.GetAnts().GetOutlines().empty());

    model.BuildSelectionAnts(&canvas.dc, 2000, {area}, 1);
    const auto& outlines = model.GetAnts().GetOutlines();
    // The area and the hole of kind 0 are outlined; the hole of kind 1 is left out.
    ASSERT_EQ(outlines.size(), 2u);
    // At zoom 2000 the 100-unit square is 200 pixels a side, the hole 40.
    EXPECT_EQ(outlines[0].points.size(), 801u);
    // Four sides of 40 pixels and the first point again make 161, and the hole's corner (10, 10)
    // doubles to (20, 20).
    EXPECT_EQ(outlines[1].points.size(), 161u);
    EXPECT_EQ(outlines[1].points.front(), CPoint(20, 20));

    // A zoom the engine refuses clears the outlines.
    model.BuildSelectionAnts(&canvas.dc, 0, {area}, 1);
    EXPECT_TRUE(model.GetAnts().GetOutlines().empty());
}

TEST_F(SelectionAntsTest, ALineGivesItselfOrItsColourRun) {
    LineItem* a = Line({{0, 0}, {50, 0}});
    LineItem* b = Line({{50, 0}, {50, 40}});
    // The lines share a colour and are linked where they meet at (50, 0), which makes them one
    // run.
    a->colour = b->colour = 120;
    SetLinkPair(a, 1, b, 0, false);
    LineItem* tiny = Line({{5, 5}});
    Add({a, b, tiny});
    MemCanvas canvas(100, 100);

    model.BuildSelectionAnts(&canvas.dc, 1000, {a}, 1, true);
    ASSERT_EQ(model.GetAnts().GetOutlines().size(), 1u);
    EXPECT_EQ(model.GetAnts().GetOutlines()[0].points.size(), 51u);
    // A selection of the sewing-order window shows the line alone too.
    model.BuildSelectionAnts(&canvas.dc, 1000, {a}, 2, false);
    EXPECT_EQ(model.GetAnts().GetOutlines().size(), 1u);

    // With the last argument false and a selection of 1, the linked line b comes along although
    // only a was passed.
    model.BuildSelectionAnts(&canvas.dc, 1000, {a}, 1, false);
    const auto& run = model.GetAnts().GetOutlines();
    ASSERT_EQ(run.size(), 2u);
    // Adding both sizes leaves the order of the two lines open: 50 + 1 pixels for a and 40 + 1 for
    // b.
    EXPECT_EQ(run[0].points.size() + run[1].points.size(), 51u + 41u);

    // A line of one point contributes nothing.
    model.BuildSelectionAnts(&canvas.dc, 1000, {tiny}, 1, true);
    EXPECT_TRUE(model.GetAnts().GetOutlines().empty());
}

TEST_F(SelectionAntsTest, TheEngineStartsWithTheOutlineDefaults) {
    const CMarchAnts& ants = model.GetAnts();
    // These are the values the engine's own ants object holds before any selection is built.
    EXPECT_EQ(ants.GetDashLength(), 5);
    EXPECT_EQ(ants.GetDirection(), 1);
    EXPECT_EQ(ants.GetFirstColour(), kAntRed);
    EXPECT_EQ(ants.GetSecondColour(), kAntWhite);
    EXPECT_EQ(ants.GetDelay(), 0);
    EXPECT_EQ(ants.GetPhase(), 0);
    EXPECT_TRUE(ants.GetOutlines().empty());
}

} // namespace
