// The editing view painting a design of 500,000 stitches in a full-HD window, headless, in the
// stitch display (mode 1; ScrollStepRealistic in the realistic one), through its own paint: the
// page layers, the document's stitch drawing and the copy of the off-screen picture.
//
// Goals: a full rebuild of the picture with the design fitted to the window (Rebuild/1, the Time
// column, in ms) within one 60 Hz frame, 16.7 ms; zoomed to 800 % (Rebuild/8, the middle of the
// design) at least ten times cheaper (its zoomed_over_fit counter at most 0.1); a paint with
// nothing stale (PaintNothingStale) one copy of the picture plus the overlays; a tick of the
// marching ants over 10,000, 50,000 and 100,000 frame pixels (AntsTick/n) within a tenth of the
// tick interval those pixels give (the budget_ms counter).
//
// DrawLinesBaseline/1 is the floor Rebuild/1 is held to (at most 1.5 times it in one run): the
// same needle lines at fit, mapped by the view's own mapping, drawn by a bare QPainter::drawLines
// with a pen per thread run into an image of the same size cleared first; its over_baseline counter
// is Rebuild/1's time over its own, measured side by side.
//
// ZoomedOverFit/0 zooms in the full-HD window, where 800 % shows 1/36 of the page (the window is
// wider than the page); ZoomedOverFit/1 in a square window of the full-HD height that the page
// fills at fit, where 800 % shows 1/64 of it, as the stitch library's own ZoomedOverFit draws.
#include "bench/stitch/BusyDesign.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int fullWidth = 1920;
constexpr int fullHeight = 1080;

// The view's side of the document's services: the stitch display, as the frame gives it.
class CBenchDocServices : public CWindowlessDocServices {
public:
    int GetViewDisplayMode() override { return mode; }
    int mode = 1;
};

class Scene {
public:
    explicit Scene(const CSew& sew = busydesign::Design()) {
        m_doc = std::make_unique<CHoopdeskDoc>();
        m_doc->m_bAutoDelete = FALSE;
        m_doc->SetDocServices(m_services);
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto* one = new CEmbOne(m_doc->GetDesignServices(), sew, mask, 1);
        m_doc->m_ObjList.AddTail(one);
        one->AppendSewOrderElements(m_doc->m_SewOrderList);

        m_window = new CFrameWnd;
        m_window->Create(nullptr, "View bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, fullWidth + 100, fullHeight + 100));
        m_view = new CHoopdeskView(m_frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, fullWidth, fullHeight), m_window,
                       AFX_IDW_PANE_FIRST, &context);
        m_window->ShowWindow(SW_SHOW);
        m_view->OnInitialUpdate();
        m_view->m_nDisplayMode = 1;
        UiTest::ProcessEvents();
    }
    ~Scene() {
        m_window->DestroyWindow();
        m_doc->SetDocServices(m_idle);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The design's page fitted to the window's height (zoom 1), or zoom times that, about a
    // design point (the page's middle unless given).
    void Show(int zoom, CPoint centre = CPoint(busydesign::page / 2, busydesign::page / 2)) {
        const int extent = busydesign::page / zoom;
        m_view->m_sizeViewExt = CSize(extent, extent);
        m_view->ScrollToCenter(centre);
        UiTest::ProcessEvents();
    }
    // One paint of the whole client area, as the window's paint message makes it.
    void Paint(BOOL stale) {
        m_view->m_bRedraw = stale;
        CClientDC dc(m_view);
        m_view->OnPrepareDC(&dc, nullptr);
        m_view->OnDraw(&dc);
    }
    CHoopdeskView& View() { return *m_view; }
    // The page layers alone drawn over the picture, as a rebuild draws them first.
    void DrawPageLayers() {
        CClientDC dc(m_view);
        m_view->OnPrepareDC(&dc, nullptr);
        m_view->DrawPageLayers(&dc);
    }
    // The view's own mapping of design units to its client area's pixels, as it paints now.
    void MapToDevice(std::vector<POINT>& points) {
        CClientDC dc(m_view);
        m_view->OnPrepareDC(&dc, nullptr);
        dc.LPtoDP(points.data(), int(points.size()));
    }
    // The view's client area made width x height pixels.
    void Resize(int width, int height) {
        m_view->MoveWindow(0, 0, width, height);
        UiTest::ProcessEvents();
    }
    // The stitch display (1) or the realistic one (2), as the view and the document see it.
    void SetDisplayMode(int mode) {
        m_services.mode = mode;
        m_view->m_nDisplayMode = mode;
    }

private:
    CBenchDocServices m_services;
    CWindowlessDocServices m_idle;
    IViewFrame m_frame;
    std::unique_ptr<CHoopdeskDoc> m_doc;
    CFrameWnd* m_window = nullptr;
    CHoopdeskView* m_view = nullptr;
};

// Made in main, once the window system runs, and gone before it stops.
Scene* g_scene = nullptr;

Scene& TheScene() {
    return *g_scene;
}

double MillisecondsOf(int zoom, int rounds) {
    Scene& scene = TheScene();
    scene.Show(zoom);
    scene.Paint(TRUE);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        scene.Paint(TRUE);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / rounds;
}

// Argument: the zoom (1 fitted, 8 the middle at 800 %).
void Rebuild(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Show(int(state.range(0)));
    for (auto _ : state)
        scene.Paint(TRUE);
    if (state.range(0) != 1) {
        const double fit = MillisecondsOf(1, 10), zoomed = MillisecondsOf(int(state.range(0)), 10);
        state.counters["zoomed_over_fit"] = zoomed / fit;
        scene.Show(int(state.range(0)));
    }
    state.SetLabel(state.range(0) == 1 ? "goal: 16.7 ms" : "goal: zoomed_over_fit at most 0.1");
}

// A design of 100,000 stitches (argument 1) or of 1,000,000 (10) in a view of its own, fitted
// (second argument 1) or at 800 % about the middle (8): each at most ten times its 100,000-stitch
// figure (bench/ratios).
void RebuildOfStitches(benchmark::State& state) {
    Scene scene(busydesign::DesignOf(int(state.range(0)) * 100000));
    scene.Show(int(state.range(1)));
    for (auto _ : state)
        scene.Paint(TRUE);
}

// The needle lines of the design at fit in device pixels, one run of lines per stitch segment with
// its thread's colour, as drawLines takes them.
struct LineRuns {
    std::vector<QLine> lines;
    std::vector<std::pair<size_t, QColor>> runs; // where each run starts, and its colour
};

LineRuns LinesAtFit() {
    Scene& scene = TheScene();
    scene.Show(1);
    LineRuns out;
    const CSew& sew = busydesign::Design();
    for (int s = 0; s < sew.GetSize(); ++s) {
        const CSewSeg seg = sew.GetAt(s);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints& points = seg.GetRep()->m_Points;
        std::vector<POINT> p(size_t(points.GetSize()));
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint q;
            points.GetAt(i, &q);
            p[size_t(i)] = q;
        }
        scene.MapToDevice(p);
        const UINT id = seg.GetColor();
        out.runs.emplace_back(out.lines.size(), QColor::fromRgb(int(id * 53 % 256), int(id * 97 % 256), int(id * 29 % 256)));
        for (size_t i = 1; i < p.size(); ++i)
            out.lines.emplace_back(int(p[i - 1].x), int(p[i - 1].y), int(p[i].x), int(p[i].y));
    }
    return out;
}

void DrawRuns(QImage& image, const LineRuns& runs) {
    image.fill(Qt::white);
    QPainter painter(&image);
    for (size_t r = 0; r < runs.runs.size(); ++r) {
        const size_t begin = runs.runs[r].first;
        const size_t end = r + 1 < runs.runs.size() ? runs.runs[r + 1].first : runs.lines.size();
        painter.setPen(QPen(runs.runs[r].second, 0));
        painter.drawLines(runs.lines.data() + begin, int(end - begin));
    }
}

// Argument: the zoom, 1 (fitted), as Rebuild's.
void DrawLinesBaseline(benchmark::State& state) {
    const LineRuns runs = LinesAtFit();
    QImage image(fullWidth, fullHeight, QImage::Format_RGB32);
    for (auto _ : state)
        DrawRuns(image, runs);
    // Both sides again, in turns, for the ratio on a loaded machine.
    using Clock = std::chrono::steady_clock;
    Clock::duration baseline{}, rebuild{};
    TheScene().Show(1);
    for (int i = 0; i < 10; ++i) {
        auto start = Clock::now();
        DrawRuns(image, runs);
        baseline += Clock::now() - start;
        start = Clock::now();
        TheScene().Paint(TRUE);
        rebuild += Clock::now() - start;
    }
    state.counters["lines"] = double(runs.lines.size());
    state.counters["over_baseline"] = double(rebuild.count()) / double(std::max<Clock::rep>(baseline.count(), 1));
    state.SetLabel("over_baseline: Rebuild/1 over this; goal: at most 1.5");
}

// The pixels the needle lines of the design cover in the client area as the view maps them now:
// each line's part inside the area, as long as its longer side (a one-pixel line has a pixel a
// step along it). Lines drawn over one another count each time, as they are drawn.
double LinePixelsInSight() {
    Scene& scene = TheScene();
    CRect client;
    scene.View().GetClientRect(&client);
    const double width = client.Width(), height = client.Height();
    // The part of a -> b inside [0, width] x [0, height], as parameters t0 <= t1 along it.
    const auto clipped = [&](double ax, double ay, double bx, double by) {
        double t0 = 0, t1 = 1;
        const double dx = bx - ax, dy = by - ay;
        const double p[4] = {-dx, dx, -dy, dy}, q[4] = {ax, width - ax, ay, height - ay};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0)
                    return 0.0;
                continue;
            }
            const double t = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        return t1 > t0 ? (t1 - t0) * std::max(std::abs(dx), std::abs(dy)) : 0.0;
    };
    double pixels = 0;
    const CSew& sew = busydesign::Design();
    std::vector<POINT> p;
    for (int s = 0; s < sew.GetSize(); ++s) {
        const CSewSeg seg = sew.GetAt(s);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints& points = seg.GetRep()->m_Points;
        p.resize(size_t(points.GetSize()));
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint q;
            points.GetAt(i, &q);
            p[size_t(i)] = q;
        }
        scene.MapToDevice(p);
        for (size_t i = 1; i < p.size(); ++i)
            pixels += clipped(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
    }
    return pixels;
}

// A user zooming to 800 % anywhere on the design: the window's middle at each of the 64 squares'
// centres of an 8 x 8 grid over the page. A round rebuilds at fit before each row of places (8
// times, so that one slow fit on a loaded machine does not make the ratio) and at every place
// once; zoomed_over_fit is the mean place's time over the mean fit's. Beside them what every
// paint costs whatever it shows: copy_ms, the mean place painted again with nothing stale (the
// copy of the picture and the overlays), and page_ms, the page layers alone drawn into the
// picture at once (a rebuild holds them with the stitches in one batch, each band filled and
// drawn on while in the cache, so that there they cost less than page_ms). And
// pixels_over_fit, the needle lines' pixels in sight at the mean place over those at fit
// (LinePixelsInSight, counted once after the rounds): at the same cost a pixel, the least
// zoomed_over_fit the lines leave.
// Argument: the full-HD window (0) or the square one (1).
void ZoomedOverFit(benchmark::State& state) {
    Scene& scene = TheScene();
    const bool squareWindow = state.range(0) == 1;
    if (squareWindow)
        scene.Resize(fullHeight, fullHeight);
    constexpr int grid = 8, square = busydesign::page / grid;
    using Clock = std::chrono::steady_clock;
    Clock::duration fitTime{}, zoomedTime{}, copyTime{}, pageTime{};
    int fits = 0, places = 0;
    for (auto _ : state) {
        for (int row = 0; row < grid; ++row) {
            scene.Show(1);
            auto start = Clock::now();
            scene.Paint(TRUE);
            fitTime += Clock::now() - start;
            ++fits;
            for (int column = 0; column < grid; ++column) {
                scene.Show(grid, CPoint(column * square + square / 2, row * square + square / 2));
                start = Clock::now();
                scene.Paint(TRUE);
                zoomedTime += Clock::now() - start;
                start = Clock::now();
                scene.Paint(FALSE);
                copyTime += Clock::now() - start;
                start = Clock::now();
                scene.DrawPageLayers();
                pageTime += Clock::now() - start;
                ++places;
            }
        }
    }
    const auto ms = [](Clock::duration d, int n) {
        return std::chrono::duration<double, std::milli>(d).count() / std::max(n, 1);
    };
    state.counters["fit_ms"] = ms(fitTime, fits);
    state.counters["zoomed_ms"] = ms(zoomedTime, places);
    state.counters["copy_ms"] = ms(copyTime, places);
    state.counters["page_ms"] = ms(pageTime, places);
    state.counters["zoomed_over_fit"] = state.counters["zoomed_ms"] / std::max(state.counters["fit_ms"].value, 1e-9);
    scene.Show(1);
    const double fitPixels = LinePixelsInSight();
    double zoomedPixels = 0;
    for (int row = 0; row < grid; ++row)
        for (int column = 0; column < grid; ++column) {
            scene.Show(grid, CPoint(column * square + square / 2, row * square + square / 2));
            zoomedPixels += LinePixelsInSight() / (grid * grid);
        }
    state.counters["pixels_over_fit"] = zoomedPixels / std::max(fitPixels, 1.0);
    if (squareWindow)
        scene.Resize(fullWidth, fullHeight);
    state.SetLabel(squareWindow ? "square window; goal: zoomed_over_fit at most 0.1"
                                 : "goal: zoomed_over_fit at most 0.1");
}

// Scrolling at 800 %, 40 pixels a step, down twenty steps and up again, each step painted as a
// scroll paints (the quick paint, then the copy in the paint that follows). Argument 1: as the
// view paints a scroll now, the picture moved and only the band that came into sight drawn;
// argument 0: the whole picture rebuilt at each step, as every scroll did before.
// The realistic display (ScrollStepRealistic): argument 0 is its rebuild of the whole picture once
// the scrolling has stopped, as every scroll in it did before.
void ScrollSteps(benchmark::State& state, int mode) {
    Scene& scene = TheScene();
    CHoopdeskView& view = scene.View();
    scene.SetDisplayMode(mode);
    scene.Show(8);
    scene.Paint(TRUE);
    const int start = view.GetScrollPos(SB_VERT);
    int step = 0;
    for (auto _ : state) {
        const int k = step++ % 40;
        view.SetScrollPos(SB_VERT, start + 40 * (k < 20 ? k + 1 : 39 - k), FALSE);
        view.m_bQuickPaint = TRUE;
        scene.Paint(state.range(0) == 0);
        scene.Paint(FALSE);
    }
    view.SetScrollPos(SB_VERT, start, FALSE);
    scene.SetDisplayMode(1);
    state.SetLabel(state.range(0) ? "moved picture" : "whole picture rebuilt");
}

void ScrollStep(benchmark::State& state) {
    ScrollSteps(state, 1);
}

void ScrollStepRealistic(benchmark::State& state) {
    ScrollSteps(state, 2);
}

void PaintNothingStale(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Show(1);
    scene.Paint(TRUE);
    for (auto _ : state)
        scene.Paint(FALSE);
    state.SetLabel("one copy of the picture and the overlays");
}

// Argument: the frame pixels; one frame along the client area's edges, round and round.
void AntsTick(benchmark::State& state) {
    CHoopdeskView& view = TheScene().View();
    const size_t wanted = size_t(state.range(0));
    std::vector<CPoint> pixels;
    const CPoint corners[5] = {{0, 0}, {fullWidth - 1, 0}, {fullWidth - 1, fullHeight - 1}, {0, fullHeight - 1}, {0, 0}};
    while (pixels.size() < wanted)
        CHoopdeskView::RasterizePolyline(pixels, corners, 5);
    pixels.resize(wanted);
    view.m_OutlineList = {pixels};
    view.m_nAnimSkip = 0;
    for (auto _ : state)
        view.OnTimer(1);
    state.counters["budget_ms"] = view.GetHighlightInterval() / 10.0;
    state.SetLabel("goal: under budget_ms");
    view.m_OutlineList.clear();
}

} // namespace

BENCHMARK(Rebuild)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawLinesBaseline)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildOfStitches)->ArgsProduct({{1, 10}, {1, 8}})->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomedOverFit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollStepRealistic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintNothingStale)->Unit(benchmark::kMillisecond);
BENCHMARK(AntsTick)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Scene scene;
        g_scene = &scene;
        benchmark::RunSpecifiedBenchmarks();
        g_scene = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
