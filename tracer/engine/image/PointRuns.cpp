// The point-run reductions (open and closed) and the smoothing of short segments and small jogs.
// The reductions use an integer length estimate and integer division, rewrite the run in place
// and keep at most 15 candidates, so a pass is linear in the points.
#include "tracer/engine/image/Cdpnts.h"
#include "tracer/engine/model/Geocore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

int CGeocore::FastDistance(int dx, int dy) {
    const int ax = std::abs(dx), ay = std::abs(dy);
    const int a = std::max(ax, ay), b = std::min(ax, ay);
    const int h = b + (b >> 1);
    return a + (h >> 2) + (h >> 6) - (a >> 5) - (a >> 7);
}

int CGeocore::OctagonalDistance(int dx, int dy) {
    const int ax = std::abs(dx), ay = std::abs(dy);
    const int a = std::max(ax, ay), b = std::min(ax, ay);
    return a + b - (b >> 1);
}

namespace {

constexpr int kRing = 16; // candidate slots; at most 15 are held

// One pass of either reduction: feeds the points in order and writes kept points from slot 1.
class RunReducer {
public:
    RunReducer(CPoint* points, int tol128) : m_out(points), m_tol128(tol128), m_last(points[0]) {}

    void Feed(CPoint p) {
        if (p == m_last)
            return;
        const int64_t dx = int64_t(p.x) - m_last.x, dy = int64_t(p.y) - m_last.y;
        const int len = CGeocore::FastDistance(int(dx), int(dy));
        if (len == 0)
            return;
        int64_t best = -1;
        int bestAt = -1;
        for (int k = 0; k < m_size; ++k) {
            const CPoint q = m_ring[(m_head + k) % kRing];
            const int64_t cross = dx * (int64_t(q.y) - m_last.y) - dy * (int64_t(q.x) - m_last.x);
            const int64_t r = std::llabs(cross * 128 / len);
            if (r > best) {
                best = r;
                bestAt = k;
            }
        }
        if (bestAt >= 0 && best > m_tol128) {
            m_last = m_ring[(m_head + bestAt) % kRing];
            m_out[m_slot++] = m_last;
            m_head = (m_head + bestAt + 1) % kRing;
            m_size -= bestAt + 1;
        }
        m_ring[(m_head + m_size) % kRing] = p;
        if (++m_size == kRing) {
            m_head = (m_head + 1) % kRing;
            --m_size;
        }
    }

    int Slot() const { return m_slot; }

private:
    CPoint* m_out;
    int m_tol128;
    CPoint m_last;
    CPoint m_ring[kRing];
    int m_head = 0, m_size = 0;
    int m_slot = 1;
};

} // namespace

int CGeocore::ReduceOpenRun(CCdpnts& reducer, CPoint* points, int n) {
    if (!points || n < 7)
        return n;
    reducer.m_nWord = int(reducer.m_fTolerance * 128.0f);
    const CPoint last = points[n - 1];
    RunReducer run(points, reducer.m_nWord);
    // Kept points are written at or behind the point being read, so rewriting in place is safe;
    // the point is copied out before its slot may be overwritten.
    for (int i = 1; i < n; ++i)
        run.Feed(CPoint(points[i]));
    const int slot = run.Slot();
    points[slot] = last;
    return slot + 1;
}

int CGeocore::ReduceClosedRun(CPoint* points, CCdpnts& reducer, int n) {
    if (!points || n < 9)
        return n;
    reducer.m_nWord = int(reducer.m_fTolerance * 128.0f);
    const CPoint first = points[0];
    RunReducer run(points, reducer.m_nWord);
    for (int i = 1; i <= n; ++i)
        run.Feed(i < n ? CPoint(points[i]) : first);
    int kept = run.Slot();
    if (kept > 1 && points[kept - 1] == first)
        --kept;
    if (kept == 1) {
        points[1] = points[2] = first;
        return 3;
    }
    if (kept == 2) {
        points[2] = CPoint((points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2);
        return 3;
    }
    return kept;
}

std::vector<CPoint> CGeocore::SmoothCorners(const std::vector<CPoint>& p) {
    const int n = int(p.size());
    if (n < 5)
        return p;
    auto mid = [](CPoint a, CPoint b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); };
    std::vector<CPoint> out;
    out.reserve(p.size());
    out.push_back(p[0]);
    out.push_back(p[1]);
    for (int i = 2; i < n; ++i) {
        const int d1 = OctagonalDistance(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        if (d1 < 4 && out.size() > 2) {
            out.back() = mid(p[i - 1], p[i]);
            continue;
        }
        if (d1 >= 24) {
            out.push_back(p[i]);
            continue;
        }
        const int l = 7 * (d1 - 3);
        const CPoint next = p[(i + 1) % n];
        const int d2 = OctagonalDistance(next.x - p[i].x, next.y - p[i].y);
        const int d3 = OctagonalDistance(p[i - 1].x - p[i - 2].x, p[i - 1].y - p[i - 2].y);
        if (d3 > l && d2 > l) {
            const int turn = PseudoAngle(p[i], next, p[i - 2], p[i - 1]);
            if (std::abs(turn) <= 172 && out.size() > 2) {
                out.back() = mid(p[i - 1], p[i]);
                continue;
            }
            // Sharper corners keep the point as it is; moving them to the crossing of the
            // neighbouring segments' lines is left open.
        }
        out.push_back(p[i]);
    }
    const int m = int(out.size());
    if (m < n && m >= 4) {
        for (int i = 0; i < m; ++i) {
            const CPoint a = out[i], b = out[(i + 1) % m];
            for (int j = i + 2; j < m; ++j) {
                if (i == 0 && j == m - 1)
                    continue; // the closing segment meets the first
                const CPoint c = out[j], d = out[(j + 1) % m];
                if (SegmentsIntersect(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y) == 1)
                    return p;
            }
        }
    }
    return out;
}
