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

constexpr int fullWidth = 1920;
constexpr int fullHeight = 1080;
constexpr int page = 2000; // 200 mm in design units
constexpr int stitchesWanted = 500000;
constexpr UINT firstThread = 105; // the charts' threads
constexpr int threads = 12;

class DesignMaker {
public:
    CSew Make() {
        while (m_stitches < stitchesWanted) {
            if (m_pieces % 4 == 0)
                m_thread = firstThread + UINT(m_random() % threads);
            const double kind = Uniform(0, 1);
            std::vector<CPoint> points = kind < 0.45 ? Fill() : kind < 0.8 ? Satin() : Run();
            Add(points);
            ++m_pieces;
        }
        return std::move(m_sew);
    }

private:
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }
    static CPoint At(double x, double y) {
        return CPoint(std::clamp(int(std::lround(x)), 0, page), std::clamp(int(std::lround(y)), 0, page));
    }

    // An ellipse filled in rows 4 units apart at an angle, stitches 20-40 units long, staggered
    // by a third of a stitch from row to row.
    std::vector<CPoint> Fill() {
        const double cx = Uniform(300, 1700), cy = Uniform(300, 1700);
        const double hw = Uniform(80, 250), hh = Uniform(80, 250), angle = Uniform(0, std::numbers::pi);
        const double length = Uniform(20, 40), c = std::cos(angle), s = std::sin(angle);
        std::vector<CPoint> points;
        int row = 0;
        for (double v = -hh + 2; v < hh; v += 4, ++row) {
            const double reach = hw * std::sqrt(1 - (v / hh) * (v / hh));
            std::vector<double> along{-reach};
            for (double u = -reach + length * (1 + (row % 3) / 3.0); u < reach; u += length)
                along.push_back(u);
            along.push_back(reach);
            if (row % 2)
                std::reverse(along.begin(), along.end());
            for (double u : along)
                points.push_back(At(cx + u * c - v * s, cy + u * s + v * c));
        }
        return points;
    }

    // A centre line bending gently, walked in steps of `step`.
    template <class F> void Walk(double length, double step, F f) {
        double x = Uniform(200, 1800), y = Uniform(200, 1800), heading = Uniform(0, 2 * std::numbers::pi);
        const double bend = Uniform(-0.004, 0.004);
        for (double done = 0; done <= length; done += step) {
            f(x, y, heading);
            x += step * std::cos(heading);
            y += step * std::sin(heading);
            heading += bend * step;
            if (x < 50 || x > page - 50 || y < 50 || y > page - 50)
                heading += std::numbers::pi / 2; // turn back onto the page
        }
    }

    // A column 20-40 units wide, needle points 4 units apart along it, from edge to edge.
    std::vector<CPoint> Satin() {
        const double half = Uniform(10, 20);
        std::vector<CPoint> points;
        bool left = true;
        Walk(Uniform(200, 800), 4, [&](double x, double y, double heading) {
            const double side = left ? half : -half;
            points.push_back(At(x - side * std::sin(heading), y + side * std::cos(heading)));
            left = !left;
        });
        return points;
    }

    std::vector<CPoint> Run() {
        std::vector<CPoint> points;
        Walk(Uniform(300, 1500), Uniform(5, 10),
             [&](double x, double y, double) { points.push_back(At(x, y)); });
        return points;
    }

    void Add(const std::vector<CPoint>& needles) {
        if (needles.size() < 2)
            return;
        CPoints points;
        for (const CPoint& p : needles)
            points.Add(p);
        if (m_sew.GetSize() > 0) {
            CPoints jump;
            jump.Add(m_last);
            jump.Add(needles.front());
            m_sew.Add(CSewSeg(SewSegFeed, m_thread, jump, 1));
        }
        m_sew.Add(CSewSeg(SewSegStitch, m_thread, points, 1));
        m_stitches += int(needles.size()) - 1;
        m_last = needles.back();
    }

    std::mt19937 m_random{2024};
    CSew m_sew;
    CPoint m_last;
    UINT m_thread = firstThread;
    int m_pieces = 0;
    int m_stitches = 0;
};

const CSew& Design() {
    static const CSew sew = DesignMaker().Make();
    return sew;
}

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
