/*
 * Turns a picture into a map of edge strengths and uses it to move clicks onto nearby edges and to
 * trace an edge between two points. LoadBmpData builds the map together with its maximum and a
 * threshold, and the snapping and tracing calls only read it. Snake draws a band around a guide
 * line, runs a shortest-path search inside it where strong edges are cheap, and returns the path
 * as pixels or as fitted Bezier sections. The settings from SetBezierFitParam are separate from
 * the picture and outlast a new load. Without a picture a click comes back unchanged and a trace
 * returns 0.
 */
#include "makerlibs/snapline/Snapline.h"

#include "makerlibs/segmentor/BezierFit.h"
#include "makerlibs/segmentor/PictureOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

namespace {

// The search's box is bounded so that one snap never takes more than a few hundred megabytes.
constexpr std::int64_t kSnakeMaxBoxPixels = 16LL * 1024 * 1024;
constexpr int kSnakeMaxCorridor = 1000;
// Bounds the work per click to a window of 513 x 513 pixels.
constexpr int kSnakeMaxRadius = 256;
// Below this edge strength (grey levels per pixel) nothing counts as an edge, however flat the
// picture: noise on an even ground must not attract clicks.
constexpr float kSnakeEdgeFloor = 8.0f;

// Edge strength in grey levels per pixel, row by row.
struct SnakeStrength {
    // The vector holds rows * cols values. Row and At do no range check, so callers have to test
    // or clip coordinates first; note that At takes y before x.
    int rows = 0, cols = 0;
    std::vector<float> values;
    const float* Row(int y) const { return values.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(cols); }
    float At(int y, int x) const { return Row(y)[x]; }
};

struct SnakePoint {
    int x, y;
    SnakePoint(int px, int py) : x(px), y(py) {}
};

bool SnakeInside(const SnakeStrength& m, CPoint p) {
    return p.x >= 0 && p.y >= 0 && p.x < m.cols && p.y < m.rows;
}

// Snake calls this with lo = -c - 1 and hi = size + c, so lo never exceeds hi, which std::clamp
// requires.
int SnakeClampCoord(long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

} // namespace

// Derived once per load: the maximum scales the path cost in Snake, and the level decides whether
// GetNearStrongEdgePoint moves a click.
struct CSnakes::Picture {
    SnakeStrength strength;
    float strongest = 0.0f;
    float strongLevel = 0.0f;
};

CSnakes::CSnakes() = default;
CSnakes::~CSnakes() = default;

bool CSnakes::IsLoaded() const {
    return m_picture != nullptr;
}

int CSnakes::LoadBmpData(const unsigned char* bits, int width, int height, std::size_t byteCount) {
    // The old picture goes first, so a refused load leaves the object empty and not with stale
    // edges.
    m_picture.reset();
    const std::size_t need = snapline::PictureByteCount(width, height);
    if (bits == nullptr || need == 0 || byteCount < need)
        return 0;
    auto picture = std::make_unique<Picture>();
    picture->strength.rows = height;
    picture->strength.cols = width;
    picture->strength.values = segmentor::PictureOps().EdgeStrength(bits, width, height);
    const std::vector<float>& values = picture->strength.values;
    picture->strongest = values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
    // A quarter of the strongest edge, but not below the floor: a maximum of 200 gives 50, a
    // maximum of 20 gives 8 and not 5. With a maximum under 8 no pixel reaches the level, so
    // clicks stay where they are.
    picture->strongLevel = std::max(kSnakeEdgeFloor, 0.25f * picture->strongest);
    m_picture = std::move(picture);
    return 1;
}

void CSnakes::SetBezierFitParam(double edgeWeight, int fit, double tolerance, int corridor) {
    // NaN and infinity also fall back to the default. An infinite weight times a strength of 0
    // would make the path cost NaN.
    m_edgeWeight = std::isfinite(edgeWeight) && edgeWeight > 0.0 ? edgeWeight : 1.0;
    m_fit = fit != 0 ? 1 : 0;
    m_tolerance = std::isfinite(tolerance) && tolerance > 0.0 ? tolerance : 1.0;
    m_corridor = corridor > 0 ? std::min(corridor, kSnakeMaxCorridor) : 30;
}

CPoint CSnakes::GetNearStrongEdgePoint(CPoint point, int radius) const {
    if (!m_picture || !SnakeInside(m_picture->strength, point))
        return point;
    const SnakeStrength& s = m_picture->strength;
    // A negative radius becomes 0, which leaves the clicked pixel as the only candidate.
    const int r = std::clamp(radius, 0, kSnakeMaxRadius);
    CPoint best = point;
    float bestValue = -1.0f;
    long long bestDist = 0;
    for (int y = std::max(0, point.y - r); y <= std::min(s.rows - 1, point.y + r); ++y) {
        const float* row = s.Row(y);
        for (int x = std::max(0, point.x - r); x <= std::min(s.cols - 1, point.x + r); ++x) {
            const long long d = 1LL * (x - point.x) * (x - point.x) + 1LL * (y - point.y) * (y - point.y);
            // Keeps the search to a disc inside the square window: for r = 3 the offset (2, 2)
            // with 8 <= 9 counts, (3, 1) with 10 does not.
            if (d > 1LL * r * r)
                continue;
            // Equal strength goes to the nearer pixel; at equal distance as well, the one scanned
            // first stays, so the upper row and then the left column win.
            if (row[x] > bestValue || (row[x] == bestValue && d < bestDist)) {
                bestValue = row[x];
                bestDist = d;
                best = CPoint(x, y);
            }
        }
    }
    return bestValue >= m_picture->strongLevel ? best : point;
}

void CSnakes::GetInitLine(CPoint from, CPoint to, CPoint& c1, CPoint& c2) const {
    // Widened to double before subtracting, so far-apart coordinates cannot overflow int. From (0,
    // 0) to (10, 5) the controls become (3, 2) and (7, 3).
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    c1 = CPoint(static_cast<int>(std::lround(from.x + dx / 3.0)),
                static_cast<int>(std::lround(from.y + dy / 3.0)));
    c2 = CPoint(static_cast<int>(std::lround(from.x + 2.0 * dx / 3.0)),
                static_cast<int>(std::lround(from.y + 2.0 * dy / 3.0)));
}

int CSnakes::Snake(CPoint start, CPoint end, CFPoints& result, std::span<const CPoint> initLine,
                   CPoint) const {
    // Cleared before any check, so the early returns leave no points from a previous call.
    result.RemoveAll();
    if (!m_picture)
        return 0;
    const SnakeStrength& s = m_picture->strength;
    if (!SnakeInside(s, start) || !SnakeInside(s, end) || start == end)
        return 0;

    // The guide, its far-off points pulled to just outside the picture (the corridor beyond the
    // picture holds no pixels anyway).
    const int c = m_corridor;
    std::vector<SnakePoint> guide;
    guide.reserve(initLine.size() + 2);
    guide.emplace_back(start.x, start.y);
    // With c = 30 and 100 columns x is held to -31..130. The band around such a point ends at -1
    // or begins at 100, still off the picture, and the sums with c below stay small.
    for (const CPoint& p : initLine)
        guide.emplace_back(SnakeClampCoord(p.x, -c - 1, s.cols + c),
                           SnakeClampCoord(p.y, -c - 1, s.rows + c));
    guide.emplace_back(end.x, end.y);

    // Starts as an inverted box that the first guide point replaces. A horizontal guide from (50,
    // 40) to (90, 40) with c = 30 in a 200 x 100 picture gives x 20..120 and y 10..70, a box of
    // 101 x 61.
    int left = s.cols, top = s.rows, right = -1, bottom = -1;
    for (const SnakePoint& p : guide) {
        left = std::min(left, p.x - c);
        top = std::min(top, p.y - c);
        right = std::max(right, p.x + c);
        bottom = std::max(bottom, p.y + c);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, s.cols - 1);
    bottom = std::min(bottom, s.rows - 1);
    const int bw = right - left + 1, bh = bottom - top + 1;
    // The product is formed in 64 bits, and the limit is checked before the per-pixel arrays are
    // allocated.
    if (bw <= 0 || bh <= 0 || 1LL * bw * bh > kSnakeMaxBoxPixels)
        return 0;

    std::vector<std::uint8_t> corridor(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
    std::vector<std::pair<int, int>> local;
    local.reserve(guide.size());
    for (const SnakePoint& p : guide)
        local.emplace_back(p.x - left, p.y - top);
    // The thickness 2c + 1 is the guide's own pixel plus c on either side. The mask has the box's
    // size, so its points are shifted by left and top.
    segmentor::PictureOps().Polyline(corridor.data(), bw, bh, local, 2 * c + 1);

    // Dijkstra over the corridor: entering a pixel costs less the stronger its edge.
    const float strongest = m_picture->strongest;
    // With weight 1 the strongest edge costs 0.02, half strength 0.52 and flat ground 1.02, so a
    // detour of up to about 50 edge pixels can beat one flat pixel. The 0.02 keeps each step above
    // zero, so length still counts along an edge. In a picture without edges the cost is uniform
    // and the shortest way wins.
    const auto cost = [&](int x, int y) {
        const float g = strongest > 0.0f ? s.At(y, x) / strongest : 0.0f;
        return 0.02f + std::max(0.0f, 1.0f - static_cast<float>(m_edgeWeight) * g);
    };
    const std::size_t n = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh);
    std::vector<float> dist(n, std::numeric_limits<float>::infinity());
    // Holds the direction k by which a pixel was entered, enough to walk back with one byte per
    // pixel; 255 marks a pixel not reached.
    std::vector<std::uint8_t> from(n, 255);
    using Entry = std::pair<float, std::size_t>;
    // std::greater puts the smallest cost on top. Equal costs are ordered by pixel index, which
    // keeps the result repeatable.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto index = [bw](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) + x;
    };
    const std::size_t source = index(start.x - left, start.y - top);
    const std::size_t target = index(end.x - left, end.y - top);
    // Even k are straight steps and odd k diagonal ones. The step length below relies on that
    // order, and the walk back uses the same tables.
    static constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    dist[source] = 0.0f;
    open.emplace(0.0f, source);
    while (!open.empty()) {
        const auto [d, at] = open.top();
        open.pop();
        // A pixel is pushed again whenever a cheaper way to it turns up; the older, dearer entries
        // stay in the queue and are dropped here.
        if (d > dist[at])
            continue;
        // Step costs are positive, so the cost is final once the target is taken from the queue.
        if (at == target)
            break;
        const int x = static_cast<int>(at % static_cast<std::size_t>(bw));
        const int y = static_cast<int>(at / static_cast<std::size_t>(bw));
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= bw || ny >= bh || corridor[static_cast<std::size_t>(ny) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(nx)] == 0)
                continue;
            // A diagonal step is longer by the root of 2: on flat ground with weight 1 it costs
            // about 1.44 against 1.02.
            const float step = (k % 2 == 0 ? 1.0f : 1.41421356f) * cost(nx + left, ny + top);
            const std::size_t next = index(nx, ny);
            if (d + step < dist[next]) {
                dist[next] = d + step;
                from[next] = static_cast<std::uint8_t>(k);
                open.emplace(d + step, next);
            }
        }
    }
    if (!std::isfinite(dist[target]))
        return 0;

    std::vector<segmentor::FitPoint> path;
    // Walks from the target to the start by undoing the stored steps: a pixel at (12, 5) entered
    // with k = 0 came from (11, 5). The start has no stored step, so it is added after the loop,
    // and the list is then reversed.
    for (std::size_t at = target; at != source;) {
        const int x = static_cast<int>(at % static_cast<std::size_t>(bw));
        const int y = static_cast<int>(at / static_cast<std::size_t>(bw));
        path.push_back({static_cast<double>(x + left), static_cast<double>(y + top)});
        const int k = from[at];
        at = index(x - kDx[k], y - kDy[k]);
    }
    path.push_back({static_cast<double>(start.x), static_cast<double>(start.y)});
    std::reverse(path.begin(), path.end());

    if (m_fit == 0) {
        // Begins at 1 to leave out the start. As start and end differ, at least the end is added.
        for (std::size_t i = 1; i < path.size(); ++i)
            result.Add(CFPoint(static_cast<float>(path[i].x), static_cast<float>(path[i].y)));
        return 1;
    }
    segmentor::BezierFitOptions options;
    options.tolerance = m_tolerance;
    const auto f = [](segmentor::FitPoint p) {
        return CFPoint(static_cast<float>(p.x), static_cast<float>(p.y));
    };
    // Each section adds its two controls and its end but not its start, so two sections give six
    // points.
    for (const segmentor::BezierSection& section : segmentor::FitBezierChain(path, options)) {
        result.Add(f(section.c1));
        result.Add(f(section.c2));
        result.Add(f(section.p1));
    }
    return result.GetSize() > 0 ? 1 : 0;
}
