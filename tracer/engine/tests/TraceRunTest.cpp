// The tracing run: region contours into closed lines, centre lines of thin strokes into trees,
// the precision modes, and every failure leaving an empty model and no ink planes.
#include "tracer/engine/top/Xprp.h"
#include "tracer/engine/image/tests/ImageFixture.h"
#include "tracer/engine/top/tests/TopFixture.h"

#include "platform/imaging/ImagingControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

class TraceRun : public ::testing::Test {
protected:
    void Ink(int left, int top, int right, int bottom) {
        RECT r{left, top, right, bottom};
        FillRectInLineImage(engine.CurrentSlot(), r, 1);
    }
    std::vector<LineItem*> Lines() {
        std::vector<LineItem*> out;
        CObjlst& step = engine.Model().CurrentStep();
        for (int i = 0; i < step.GetCount(); ++i)
            if (!step.Entry(i).IsDeleted())
                if (LineItem* l = AsLine(step.Entry(i).item))
                    out.push_back(l);
        return out;
    }
    static bool Closed(const LineItem* l) { return l->endNext == l && l->endNextKind == LINK_START_CLOSING; }
    int ClosedCount() {
        int n = 0;
        for (LineItem* l : Lines())
            n += Closed(l);
        return n;
    }
    // Every line point's design position lies in the box.
    bool AllInside(const CRect& box) {
        for (LineItem* l : Lines())
            for (const CPoint& p : CGeocore::NewWorldPoints(l->points.get(), l->frame, l->scaleX, l->scaleY))
                if (!box.PtInRect(p) && !(p.x == box.right || p.y == box.bottom))
                    return false;
        return true;
    }
    RECT whole{0, 0, CXprpImage::kBlankSide, CXprpImage::kBlankSide};
    TopProgram program;
    CPageGeometry page;
    CTraceProgress progress{program};
    CXprp engine{program, page, progress};
};

} // namespace

TEST_F(TraceRun, WithoutALineImageNothingRuns) {
    EXPECT_EQ(engine.TraceLineImage(1, whole, 4, 100.0f), 0);
    EXPECT_FALSE(program.progress);
}

TEST_F(TraceRun, ALineImageWithoutInkLeavesTheModel) {
    ASSERT_EQ(engine.NewBlankLineImage(), 1);
    LineItem* kept = engine.Model().NewLineItem();
    kept->points = std::make_unique<ItemPoints>(ItemPoints{{0.0f, 0.0f}, {10.0f, 0.0f}});
    engine.Model().CurrentStep().AppendEntry(0, 0, kept, nullptr, STATE_NONE, nullptr);
    EXPECT_EQ(engine.TraceLineImage(1, whole, 4, 100.0f), 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], kept);
    EXPECT_EQ(engine.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u);
}

TEST_F(TraceRun, ThicknessZeroTracesOutlinesOnlyInThreeSteps) {
    ASSERT_EQ(engine.NewBlankLineImage(), 1);
    Ink(100, 100, 300, 300);
    Ink(150, 150, 250, 250);
    RECT hole{180, 180, 220, 220};
    FillRectInLineImage(engine.CurrentSlot(), hole, 0);
    Ink(400, 100, 600, 103); // a thin stroke: with thickness 0 its outline too
    std::vector<int> ranges;
    EXPECT_EQ(engine.TraceLineImage(1, whole, 0, 100.0f), 1);
    EXPECT_EQ(program.progressRange, 3);
    EXPECT_FALSE(program.progress) << "the display is closed after the run";
    EXPECT_EQ(ClosedCount(), int(Lines().size()));
    // The square with its hole, and the stroke's outline.
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_EQ(engine.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u);
}

TEST_F(TraceRun, ProgressOpensWithThreeOrElevenSteps) {
    for (int thickness : {0, 4}) {
        ReleasingProgram watch;
        CPageGeometry page;
        CTraceProgress progress(watch);
        CXprp e(watch, page, progress);
        ASSERT_EQ(e.NewBlankLineImage(), 1);
        RECT r{100, 100, 200, 200};
        FillRectInLineImage(e.CurrentSlot(), r, 1);
        int firstRange = 0;
        watch.releaseAt = 1;
        watch.onPump = [&] { firstRange = progress.GetProgressRange(); };
        ASSERT_EQ(e.TraceLineImage(1, whole, thickness, 100.0f), 1);
        EXPECT_EQ(firstRange, thickness <= 0 ? 3 : 11) << thickness;
    }
}

TEST_F(TraceRun, KnownFiguresTraceIntoClosedLinesAndTrees) {
    ASSERT_EQ(engine.NewBlankLineImage(), 1);
    Ink(100, 100, 300, 300); // a thick square
    Ink(400, 400, 650, 403); // a thin cross: a tree of lines
    Ink(520, 300, 523, 500);
    ASSERT_EQ(engine.TraceLineImage(1, whole, 8, 100.0f), 1);
    const std::vector<LineItem*> lines = Lines();
    EXPECT_EQ(ClosedCount(), 1);
    // The cross: one tree of lines with four free ends, the arms' tips.
    int open = 0, linkedEnds = 0;
    std::set<LineItem*> heads;
    for (LineItem* l : lines)
        if (!Closed(l)) {
            ++open;
            linkedEnds += (l->startNext || l->startPrev) + (l->endNext || l->endPrev);
            BYTE end = 0;
            heads.insert(engine.Model().FindTreeHead(l, end));
        }
    EXPECT_GE(open, 4);
    EXPECT_EQ(2 * open - linkedEnds, 4);
    EXPECT_EQ(heads.size(), 1u);
    EXPECT_EQ(engine.Model().GetWalkFaults(), 0);
}

TEST_F(TraceRun, ARectangleTracesOnlyWhatLiesInIt) {
    ASSERT_EQ(engine.NewBlankLineImage(), 1);
    Ink(100, 100, 110, 110);
    Ink(500, 500, 510, 510);
    const RECT part{95, 95, 115, 115};
    ASSERT_EQ(engine.TraceLineImage(1, part, 0, 100.0f), 1);
    EXPECT_EQ(Lines().size(), 1u);
    ASSERT_EQ(engine.NewBlankLineImage(), 1);
    engine.Model().ClearHistory();
    Ink(100, 100, 110, 110);
    Ink(500, 500, 510, 510);
    ASSERT_EQ(engine.TraceLineImage(1, whole, 0, 100.0f), 1);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(TraceRun, ModeSevenTracesAsModeOne) {
    auto run = [&](int mode) {
        TopProgram p;
        CPageGeometry page;
        CTraceProgress progress(p);
        CXprp e(p, page, progress);
        e.NewBlankLineImage();
        RECT a{100, 100, 300, 260}, b{400, 400, 650, 403};
        FillRectInLineImage(e.CurrentSlot(), a, 1);
        FillRectInLineImage(e.CurrentSlot(), b, 1);
        e.TraceLineImage(mode, whole, 8, 100.0f);
        std::vector<size_t> counts;
        CObjlst& step = e.Model().CurrentStep();
        for (int i = 0; i < step.GetCount(); ++i)
            counts.push_back(step.Entry(i).item->PointCount());
        return counts;
    };
    EXPECT_EQ(run(7), run(1));
    EXPECT_NE(run(0), run(2)) << "the modes differ in precision";
}

TEST_F(TraceRun, RefusedPlanesEndTheRunWithAnEmptyModel) {
    ASSERT_EQ(engine.NewBlankLineImage(), 1);
    Ink(100, 100, 300, 300);
    ASSERT_EQ(engine.TraceLineImage(1, whole, 0, 100.0f), 1);
    ASSERT_FALSE(Lines().empty());
    // A window of more than 16 million pixels is refused.
    const RECT huge{0, 0, 5000, 5000};
    EXPECT_EQ(engine.TraceLineImage(1, huge, 4, 100.0f), 0);
    EXPECT_EQ(engine.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u);
}

// Planes released by a handler reached through the pump end the run as a failure with an empty
// model; nothing reads the freed planes (the sanitizers watch).
TEST(TraceRunRelease, PlanesReleasedFromAPumpedMessageEndTheRun) {
    for (int releaseAt : {40, 60, 200}) {
        ReleasingProgram program;
        CPageGeometry page;
        CTraceProgress progress(program);
        CXprp engine(program, page, progress);
        ASSERT_EQ(engine.NewBlankLineImage(), 1);
        for (int i = 0; i < 12; ++i) {
            RECT r{10 + 50 * i, 10, 40 + 50 * i, 700};
            FillRectInLineImage(engine.CurrentSlot(), r, 1);
            RECT s{10, 10 + 55 * i, 700, 13 + 55 * i};
            FillRectInLineImage(engine.CurrentSlot(), s, 1);
        }
        program.releaseAt = program.pumps + releaseAt;
        program.onPump = [&] { engine.FreeInkPlanes(); };
        const RECT whole{0, 0, CXprpImage::kBlankSide, CXprpImage::kBlankSide};
        const int result = engine.TraceLineImage(1, whole, 8, 100.0f);
        EXPECT_EQ(engine.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u);
        if (program.pumps >= program.releaseAt) {
            EXPECT_EQ(result, 0) << releaseAt;
            int live = 0;
            for (int i = 0; i < engine.Model().CurrentStep().GetCount(); ++i)
                live += !engine.Model().CurrentStep().Entry(i).IsDeleted();
            EXPECT_EQ(live, 0) << releaseAt;
        }
    }
}

// A run that gives no figures keeps what it met, for the message that says so.
TEST(TraceRunFault, ARunThatMeetsALimitKeepsWhich) {
    const RECT whole{0, 0, CXprpImage::kBlankSide, CXprpImage::kBlankSide};
    struct Case {
        const char* what;
        std::function<void(CXprp&)> ink;
        RECT window;
        int thickness;
        TraceFault fault;
    };
    auto fill = [](CXprp& e, int l, int t, int r, int b) {
        RECT rect{l, t, r, b};
        FillRectInLineImage(e.CurrentSlot(), rect, 1);
    };
    const Case cases[] = {
        {"no line image", nullptr, whole, 4, TraceFault::NoLineImage},
        {"a square traced", [&](CXprp& e) { fill(e, 100, 100, 300, 300); }, whole, 4, TraceFault::None},
        {"a window of 25 million pixels", [&](CXprp& e) { fill(e, 100, 100, 300, 300); }, RECT{0, 0, 5000, 5000}, 4,
         TraceFault::Window},
        // A filled square thinner than the thickness goes to the lines and does not thin in 40 passes.
        {"a square as a stroke", [&](CXprp& e) { fill(e, 100, 100, 300, 300); }, whole, 400, TraceFault::Thinning},
        // A grid of thin lines: one network of about 5000 junctions.
        {"a grid of strokes",
         [&](CXprp& e) {
             for (int i = 10; i < 710; i += 10) {
                 fill(e, 10, i, 710, i + 1);
                 fill(e, i, 10, i + 1, 710);
             }
         },
         whole, 4, TraceFault::Nodes},
    };
    for (const Case& c : cases) {
        TopProgram program;
        CPageGeometry page;
        CTraceProgress progress(program);
        CXprp engine(program, page, progress);
        if (c.ink) {
            ASSERT_EQ(engine.NewBlankLineImage(), 1);
            c.ink(engine);
        }
        const int traced = engine.TraceLineImage(1, c.window, c.thickness, 100.0f);
        EXPECT_EQ(traced, c.fault == TraceFault::None ? 1 : 0) << c.what;
        EXPECT_EQ(engine.LastTraceFault(), c.fault) << c.what;
        EXPECT_EQ(engine.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u) << c.what;
    }
}

// The progress window's Cancel: the ink-planes bit cleared from a message the run pumps, the
// buffers left to the run. At any point (while the planes are made, the regions, the thinning,
// the trees) the run ends with 0 as a cancellation, the model empty and no planes left; the next
// run traces again.
TEST(TraceRunFault, AStopFromAPumpedMessageCancelsTheRun) {
    const RECT whole{0, 0, CXprpImage::kBlankSide, CXprpImage::kBlankSide};
    int pumpsOfAWholeRun = 0;
    for (int stopAt : {1, 10, 40, 120, 400, 0}) {
        ReleasingProgram program;
        CPageGeometry page;
        CTraceProgress progress(program);
        CXprp engine(program, page, progress);
        ASSERT_EQ(engine.NewBlankLineImage(), 1);
        for (int i = 0; i < 12; ++i) {
            RECT r{10 + 50 * i, 10, 40 + 50 * i, 700};
            FillRectInLineImage(engine.CurrentSlot(), r, 1);
            RECT t{10, 10 + 55 * i, 700, 13 + 55 * i};
            FillRectInLineImage(engine.CurrentSlot(), t, 1);
        }
        program.releaseAt = stopAt;
        program.onPump = [&] { engine.StopTrace(); };
        const int result = engine.TraceLineImage(1, whole, 8, 100.0f);
        EXPECT_EQ(engine.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u) << stopAt;
        if (stopAt == 0) {
            pumpsOfAWholeRun = program.pumps;
            EXPECT_EQ(result, 1);
            continue;
        }
        EXPECT_EQ(result, 0) << stopAt;
        EXPECT_EQ(engine.LastTraceFault(), TraceFault::Cancelled) << stopAt;
        int live = 0;
        for (int i = 0; i < engine.Model().CurrentStep().GetCount(); ++i)
            live += !engine.Model().CurrentStep().Entry(i).IsDeleted();
        EXPECT_EQ(live, 0) << stopAt;
        // The next run is not stopped by the last one's Cancel.
        program.onPump = nullptr;
        EXPECT_EQ(engine.TraceLineImage(1, whole, 8, 100.0f), 1) << stopAt;
        EXPECT_EQ(engine.LastTraceFault(), TraceFault::None) << stopAt;
    }
    EXPECT_GT(pumpsOfAWholeRun, 400) << "the stops above come before the run's end";
}

TEST(ImagingControl, CreatedWithoutAWindow) {
    std::unique_ptr<CImagingControl> control;
    EXPECT_EQ(CreateImagingControl(control), 1);
    EXPECT_NE(control, nullptr);
}
