// The preview's stitch counts per pixel, found from the lines a pixel at a time, against the walk
// they replace (one design unit at a time, every point counted): the same counts for random
// lines at random scales and origins, near and far, for the lines of a tatami fill, and for
// extents that put the grid far from the stitches.
#include "editor/model/io/previews/internal/CellCounts.h"

#include "stitch/divider/Divider.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// ---- The walk as the previews took it before ----

template <class T, class Visit> void ReferenceWalk(T x1, T y1, T x2, T y2, long long maxSteps, Visit visit) {
    const bool alongY = std::abs(x2 - x1) <= std::abs(y2 - y1);
    T a1 = alongY ? y1 : x1, b1 = alongY ? x1 : y1, a2 = alongY ? y2 : x2, b2 = alongY ? x2 : y2;
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const T longer = a2 - a1, shorter = std::abs(b2 - b1);
    const T step = b2 < b1 ? T(-1) : T(1);
    T error;
    if constexpr (std::is_integral_v<T>)
        error = longer >> 1;
    else
        error = longer / 2;
    T b = b1;
    auto at = [&](T along, T across) { alongY ? visit(across, along) : visit(along, across); };
    at(a1, b);
    T a = a1 + 1;
    for (long long k = 0; k < maxSteps && a <= a2; ++k, a += 1) {
        error -= shorter;
        if (error < 0) {
            b += step;
            error += longer;
        }
        at(a, b);
    }
}

struct Grid {
    int width, height;
    std::vector<int> counts;
    Grid(int w, int h) : width(w), height(h), counts(size_t(w) * size_t(h), 0) {}
    previews::CellGrid Cells() { return {counts.data(), width, height}; }
    void Count(long long cx, long long cy) {
        if (cx >= 0 && cx < width && cy >= 0 && cy < height)
            ++counts[size_t(cy) * size_t(width) + size_t(cx)];
    }
};

void ReferenceCount(const CPoints& points, const previews::WholeScale& scale, Grid& grid) {
    for (int i = 0; i + 1 < points.GetSize(); ++i) {
        CPoint p, q;
        points.GetAt(i, &p);
        points.GetAt(i + 1, &q);
        const long long steps = std::max(std::llabs((long long)q.x - p.x), std::llabs((long long)q.y - p.y));
        ReferenceWalk<long long>(p.x - scale.x0, p.y - scale.y0, q.x - scale.x0, q.y - scale.y0, steps,
                                 [&](long long x, long long y) { grid.Count(x / scale.s, y / scale.s); });
    }
}

void ReferenceCount(const CPoints& points, const previews::FractionalScale& scale, Grid& grid) {
    for (int i = 0; i + 1 < points.GetSize(); ++i) {
        CPoint p, q;
        points.GetAt(i, &p);
        points.GetAt(i + 1, &q);
        const long long steps = std::max(std::llabs((long long)q.x - p.x), std::llabs((long long)q.y - p.y));
        ReferenceWalk<float>(p.x - scale.x0, p.y - scale.y0, q.x - scale.x0, q.y - scale.y0, steps,
                             [&](float x, float y) {
                                 const float cx = std::trunc(x / scale.f), cy = std::trunc(y / scale.f);
                                 if (cx < 0 || cy < 0)
                                     return;
                                 grid.Count((long long)std::min<float>(cx, float(grid.width - 1)),
                                            (long long)std::min<float>(cy, float(grid.height - 1)));
                             });
    }
}

template <class Scale>
void ExpectSameCounts(const CPoints& points, const Scale& scale, int width, int height) {
    Grid expected(width, height), got(width, height);
    ReferenceCount(points, scale, expected);
    previews::CountLines(points, scale, got.Cells());
    ASSERT_EQ(got.counts, expected.counts);
}

CPoints RandomLines(std::mt19937& random, int count, int spread, int reach) {
    std::uniform_int_distribution<int> start(-spread, spread), stepOf(-reach, reach);
    CPoints points;
    CPoint at(start(random), start(random));
    points.Add(at);
    for (int i = 0; i < count; ++i) {
        // Now and then straight, diagonal or of no length: the walk's ties and edges.
        const int kind = int(random() % 8);
        int dx = stepOf(random), dy = stepOf(random);
        if (kind == 0)
            dy = 0;
        else if (kind == 1)
            dx = 0;
        else if (kind == 2)
            dy = dx;
        else if (kind == 3)
            dx = dy = 0;
        at.x = std::clamp<LONG>(at.x + dx, -32768, 32767);
        at.y = std::clamp<LONG>(at.y + dy, -32768, 32767);
        points.Add(at);
    }
    return points;
}

} // namespace

TEST(PreviewCellCounts, WholeScaleCountsAsTheUnitWalk) {
    std::mt19937 random(5);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const int width = 1 + int(random() % 250), height = 1 + int(random() % 460);
        const long long s = 1 + static_cast<long long>(random() % 40);
        // Origins round the stitches, beside them and far off.
        const long long x0 = static_cast<long long>(random() % 4000) - 2000,
                        y0 = static_cast<long long>(random() % 4000) - 2000;
        const CPoints points = RandomLines(random, 200, 1500, round % 3 == 0 ? 40 : 600);
        ExpectSameCounts(points, previews::WholeScale{s, x0, y0}, width, height);
    }
}

TEST(PreviewCellCounts, FractionalScaleCountsAsTheUnitWalk) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> scaleOf(0.05f, 37.0f), originOf(-3000.0f, 1500.0f);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const int width = 1 + int(random() % 250), height = 1 + int(random() % 460);
        const previews::FractionalScale scale{scaleOf(random), originOf(random), originOf(random)};
        const CPoints points = RandomLines(random, 120, 1500, round % 3 == 0 ? 40 : 400);
        ExpectSameCounts(points, scale, width, height);
    }
}

TEST(PreviewCellCounts, ExtentsFarFromTheStitchesCountNothingOrTheEdges) {
    CPoints points;
    for (const CPoint& p :
         {CPoint(-32768, -32768), CPoint(32767, 32767), CPoint(32767, -32768), CPoint(-30000, 200)})
        points.Add(p);
    // A grid far to one side, across the lines, and a scale of one unit.
    for (const previews::WholeScale& scale :
         {previews::WholeScale{1, 40000, 40000}, previews::WholeScale{1, -100, -100},
          previews::WholeScale{7, -5000, 31000}, previews::WholeScale{3, 2'000'000'000LL, -2'000'000'000LL}})
        ExpectSameCounts(points, scale, 48, 38);
    for (const previews::FractionalScale& scale :
         {previews::FractionalScale{0.5f, 40000, 40000}, previews::FractionalScale{3.3f, -100.25f, 12.5f},
          previews::FractionalScale{1.0f, -1e6f, 1e6f}})
        ExpectSameCounts(points, scale, 88, 69);
}

TEST(PreviewCellCounts, ATatamiFillCountsAsTheUnitWalk) {
    // A 100 mm star filled at 30 degrees, as the previews of a real design count it.
    CPolylineBufI outline;
    for (int k = 0; k <= 10; ++k) {
        const double a = M_PI * k / 5, r = k % 2 ? 400 : 1000;
        outline.AddPoint(
            CPoint(int(std::lround(1000 + r * std::cos(a))), int(std::lround(1000 + r * std::sin(a)))));
    }
    CSewFig fig;
    CDivider divider(DivideFill, 30, 0, 0, 0, nullptr, 0, 0, 0, 0, MotifHAsDrawn, MotifVAsDrawn,
                     UnderRunStraight, SharpCornerCrossOver, ZigzagForSatin);
    ASSERT_EQ(divider.Divide(outline, &fig, 0, 5), 1);
    CExpander2 expander;
    expander.SetConstSewDir(30);
    CSew sew;
    expander.Expand(fig, &sew);
    ASSERT_GT(sew.GetStitchCount(), 1000);
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CPoints points = sew.GetAt(i).GetPoints();
        // The whole-design picture of a 48 x 38 block, and the previews of the native file.
        ExpectSameCounts(points, previews::WholeScale{52, 12, 120}, 42, 32);
        ExpectSameCounts(points, previews::FractionalScale{24.39f, -3.5f, 141.25f}, 80, 61);
        ExpectSameCounts(points, previews::FractionalScale{4.386f, 0.25f, -2.0f}, 240, 456);
    }
}
