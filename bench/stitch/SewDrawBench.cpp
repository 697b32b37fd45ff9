// Drawing a design of 500,000 stitches, as the editor's view does on every repaint: the whole
// 200 x 200 mm page fitted to the window's height, and zoomed to 800 %. The stitches have the
// lengths of real designs: fills of 2-4 mm stitches in rows 0.4 mm apart, satin columns 2-4 mm
// wide, runs of 0.5-1 mm stitches, with jumps between the pieces and a dozen threads.
//
// Goals: a frame at fit in a full-HD window (DrawDesign/1/x, the Time column, in ms) within one
// 60 Hz frame, 16.7 ms, with the needle marks on and off; at 800 % a frame costs at most a tenth
// of one at fit (ZoomedOverFit's zoomed_over_fit counter, a plain ratio).
//
// DrawDesign/8/x shows the middle of the page at 800 % in the full-HD window: 1/36 of the page,
// since the window is wider than the page, and its densest part, with about 3.8 times the line
// pixels of an average 800 % view. ZoomedOverFit measures a user zooming into the design in the
// same window instead: a square window that the page fills at fit, which at 800 % shows 1/64 of
// the page, averaged over all 64 places. The counters say what each view shows: *_stitches the
// needle lines with a pixel in the window, *_line_px their pixels there, *_mark_px the pixels of
// the needle marks.
#include "bench/stitch/BusyDesign.h"
#include "stitch/model/Sew.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using busydesign::Design;
using busydesign::page;

constexpr int fullWidth = 1920;
constexpr int fullHeight = 1080;

// What a user sees in a window of width x height pixels: the page fitted to the window's height
// (zoom 1), or zoom times that, with the design point (left, top) at the window's top left.
struct View {
    int width = fullWidth;
    int height = fullHeight;
    int zoom = 1;
    int left = 0;
    int top = 0;
};

// The middle of the page at 800 % in the full-HD window: the densest part of the design.
View Middle(int width) {
    const int visible = page / 8;
    return View{width, fullHeight, 8, (page - visible) / 2, (page - visible) / 2};
}

class Picture {
public:
    explicit Picture(const View& view) {
        Design(); // made before any timing
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(view.width, view.height, 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        Show(view);
    }
    ~Picture() { m_dc.SelectObject(m_old); }

    // Scrolls the window to another view of the same size.
    void Show(const View& view) {
        m_dc.SetMapMode(MM_ANISOTROPIC);
        m_dc.SetWindowExt(page, page);
        m_dc.SetViewportExt(view.height * view.zoom, view.height * view.zoom);
        m_dc.SetWindowOrg(view.left, view.top);
        m_area = CRect(0, 0, view.width, view.height);
        m_dc.DPtoLP(&m_area);
    }

    void Draw(int showPoints) {
        m_dc.FillSolidRect(&m_area, RGB(255, 255, 255));
        Design().Draw(&m_dc, 0, showPoints, 0, nullptr, 0, 0.0f, 0, 0, 0, 0);
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    CRect m_area;
};

// What a view shows: needle lines with a pixel in the window, their pixels there, and the
// pixels of the needle marks. Counted apart from the drawing, by the drawing layer's rules
// (nearest pixel, halves away from zero; a line leaves out its end pixel).
struct Census {
    double stitches = 0;
    double linePixels = 0;
    double markPixels = 0;

    Census& operator+=(const Census& o) {
        stitches += o.stitches;
        linePixels += o.linePixels;
        markPixels += o.markPixels;
        return *this;
    }
    Census Over(double n) const { return Census{stitches / n, linePixels / n, markPixels / n}; }
};

long long Map(long long v, long long origin, long long scale) {
    const long long n = (v - origin) * scale, q = (2 * std::llabs(n) + page) / (2 * page);
    return n < 0 ? -q : q;
}

Census Count(const View& view) {
    const long long scale = static_cast<long long>(view.height) * view.zoom;
    // The marks of the drawing: 3 units square, or 2 where 3 units reach 10 pixels.
    const int reach = 3 * scale >= 10 * page ? 1 : 2;
    Census census;
    const CSew& sew = Design();
    for (int s = 0; s < sew.GetSize(); ++s) {
        const CSewSeg seg = sew.GetAt(s);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints& points = seg.GetRep()->m_Points;
        long long px = 0, py = 0;
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            const long long x = Map(p.x, view.left, scale), y = Map(p.y, view.top, scale);
            const long long ml = std::max(0LL, Map(p.x - 1, view.left, scale)),
                            mr = std::min<long long>(view.width, Map(p.x + reach, view.left, scale)),
                            mt = std::max(0LL, Map(p.y - 1, view.top, scale)),
                            mb = std::min<long long>(view.height, Map(p.y + reach, view.top, scale));
            if (ml < mr && mt < mb)
                census.markPixels += double((mr - ml) * (mb - mt));
            if (i > 0) {
                const long long dx = x - px, dy = y - py, n = std::max(std::llabs(dx), std::llabs(dy));
                const long long aMajor = n, aMinor = std::min(std::llabs(dx), std::llabs(dy));
                const bool xMajor = std::llabs(dx) >= std::llabs(dy);
                long long inside = 0;
                for (long long k = 0; k < n; ++k) {
                    // The nearest row to the exact line, ties toward the start.
                    const long long m = (2 * k * aMinor + aMajor - 1) / (2 * aMajor);
                    const long long along = k * (xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1));
                    const long long across = m * (xMajor ? (dy < 0 ? -1 : 1) : (dx < 0 ? -1 : 1));
                    const long long ix = px + (xMajor ? along : across), iy = py + (xMajor ? across : along);
                    inside += ix >= 0 && ix < view.width && iy >= 0 && iy < view.height;
                }
                census.linePixels += double(inside);
                census.stitches += inside > 0;
            }
            px = x;
            py = y;
        }
    }
    return census;
}

void Report(benchmark::State& state, const std::string& name, const Census& c) {
    state.counters[name + "_stitches"] = c.stitches;
    state.counters[name + "_line_px"] = c.linePixels;
    state.counters[name + "_mark_px"] = c.markPixels;
}

// Arguments: zoom (1 fitted, 8 the middle at 800 %), needle marks shown; in the full-HD window.
void DrawDesign(benchmark::State& state) {
    const View view = state.range(0) == 1 ? View{} : Middle(fullWidth);
    Picture picture(view);
    const int showPoints = int(state.range(1));
    for (auto _ : state)
        picture.Draw(showPoints);
    Report(state, "shown", Count(view));
    state.SetLabel(state.range(0) == 1 ? "goal: 16.7 ms a frame" : "goal: a tenth of the frame at fit");
}

// A user zooming to 800 % in the same window: the page fills a square window at fit, and at
// 800 % the window shows one of the 64 squares of an 8 x 8 grid over the page, each 1/64 of it.
// A round draws the fit once and every square once; zoomed_over_fit is the mean square's time
// over the fit's. middle_over_fit does the same for the middle of the page alone, the densest
// place. Argument: needle marks shown.
void ZoomedOverFit(benchmark::State& state) {
    constexpr int side = fullHeight, grid = 8, square = page / grid;
    const View fitView{side, side};
    const View middleView = Middle(side);
    std::vector<View> squares;
    for (int row = 0; row < grid; ++row)
        for (int column = 0; column < grid; ++column)
            squares.push_back(View{side, side, grid, column * square, row * square});
    Picture fit(fitView), zoomed(squares.front()), middle(middleView);
    const int showPoints = int(state.range(0));
    using Clock = std::chrono::steady_clock;
    Clock::duration fitTime{}, zoomedTime{}, middleTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        fit.Draw(showPoints);
        fitTime += Clock::now() - start;
        start = Clock::now();
        middle.Draw(showPoints);
        middleTime += Clock::now() - start;
        for (const View& view : squares) {
            zoomed.Show(view);
            start = Clock::now();
            zoomed.Draw(showPoints);
            zoomedTime += Clock::now() - start;
        }
    }
    const double fitTotal = double(std::max<Clock::rep>(fitTime.count(), 1));
    state.counters["zoomed_over_fit"] = double(zoomedTime.count()) / double(squares.size()) / fitTotal;
    state.counters["middle_over_fit"] = double(middleTime.count()) / fitTotal;
    const double rounds = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fit_ms"] = double(std::chrono::duration_cast<std::chrono::microseconds>(fitTime).count()) /
                               1000.0 / rounds;
    Census mean;
    for (const View& view : squares)
        mean += Count(view);
    Report(state, "fit", Count(fitView));
    Report(state, "square", mean.Over(double(squares.size())));
    Report(state, "middle", Count(middleView));
    state.SetLabel("goal: at most 0.1");
}

} // namespace

BENCHMARK(DrawDesign)->Args({1, 1})->Args({1, 0})->Args({8, 1})->Args({8, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomedOverFit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
