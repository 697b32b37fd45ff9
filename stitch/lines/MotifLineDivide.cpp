// The division of a line into points at given chord distances, with the end evened out over up
// to ten passes: the motif and gap stretches of a motif line, and equal chords.
#include "stitch/lines/MotifLine.h"

#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int kMaxPasses = 10;

float Dist(const CFPoint& a, const CFPoint& b) {
    return float(std::hypot(double(b.x) - a.x, double(b.y) - a.y));
}

CFPoint Vertex(const CPolylineBufI& line, UINT i) {
    const CPoint& p = line.m_pBuf[size_t(i % UINT(line.m_nCount))];
    return CFPoint(float(p.x), float(p.y));
}

CFPoint Lerp(const CFPoint& a, const CFPoint& b, float f) {
    return CFPoint((1 - f) * a.x + f * b.x, (1 - f) * a.y + f * b.y);
}

// How far from vertex p along the segment towards q the chord from x reaches length b: the law
// of cosines in the triangle x, p and the point sought. False when the circle misses the line or
// the point lies beyond q.
bool CircleStep(const CFPoint& x, const CFPoint& p, const CFPoint& q, float b, float* c) {
    const double a = Dist(x, p);
    const double alpha = CGeocmn::Angle(p.x, p.y, x.x, x.y, q.x, q.y) * std::numbers::pi / 180.0;
    const double root = double(b) * b - a * a * std::sin(alpha) * std::sin(alpha);
    if (root < 0)
        return false;
    const double dist = a * std::cos(alpha) + std::sqrt(root);
    if (dist > Dist(p, q))
        return false;
    *c = float(dist);
    return true;
}

// The division points of the member operation and the walk that places them.
class MotifDivision {
public:
    MotifDivision(const CPolylineBufI& line, int open)
        : m_line(line), m_n(UINT(line.m_nCount)), m_open(open != 0) {}

    std::vector<UINT> seg;
    std::vector<float> frac;

    CFPoint Position(size_t k) const {
        return Lerp(Vertex(m_line, seg[k]), Vertex(m_line, seg[k] + 1), frac[k]);
    }
    CFPoint End() const { return Vertex(m_line, m_open ? m_n - 1 : 0); }
    UINT EndSegment() const { return m_open ? m_n - 2 : m_n - 1; }
    void Add(UINT s, float f) {
        seg.push_back(s);
        frac.push_back(f);
    }
    void RemoveLast(size_t count) {
        seg.resize(seg.size() - count);
        frac.resize(frac.size() - count);
    }

    // One pass: motifs of m and gaps of g, the last stretches (about r of them, counted back
    // from the previous pass's count) with the lengths of this pass.
    void Walk(float m, float g, float mPass, float gPass, int r, long previous) {
        seg.assign(1, 0);
        frac.assign(1, 0.0f);
        UINT i = 0;
        bool endReached = false;
        // Chords cut corners, so on a winding line a backward gap may undo more than a motif
        // gained: the walk is held to what the line's length allows.
        const size_t cap = 4 * size_t(std::min(PathLength() / (double(m) + g), 1e8)) + 4 * size_t(m_n) + 16;
        for (;;) {
            if (m_open && i == m_n - 1) {
                endReached = true;
                i = m_n - 2;
            } else if (!m_open) {
                if (i == m_n)
                    endReached = true;
                if (i >= 2 * m_n) {
                    if (seg.size() % 2 == 0)
                        Add(m_n - 1, 1.0f);
                    return;
                }
            }
            const size_t count = seg.size();
            if (endReached && count % 2 == 1 && count >= 3 &&
                (m_open ? frac.back() > 0.99f : seg.back() >= m_n)) {
                RemoveLast(2);
                return;
            }
            if (count > cap)
                return;
            const bool last = previous - long(count) <= r;
            const float d = count % 2 == 1 ? (last ? mPass : m) : (last ? gPass : g);
            const CFPoint x = Position(count - 1);
            const CFPoint p0 = Vertex(m_line, i), p1 = Vertex(m_line, i + 1);
            const float len = Dist(p0, p1);
            if (d == 0) {
                Add(seg.back(), frac.back());
                continue;
            }
            const bool onSegment = seg.back() == i;
            if (onSegment && ((d > 0 && Dist(x, p1) >= d) || (d < 0 && -d <= Dist(p0, x)))) {
                Add(i, (Dist(x, p0) + d) / len);
                continue;
            }
            if (m_open && endReached) {
                // Past the end of an open line; a last segment without length ends the walk there.
                Add(i, len > 0 ? (Dist(x, p0) + d) / len : 1.0f);
                continue;
            }
            if (d > 0) {
                if (!m_open || i + 2 < m_n) {
                    const CFPoint p2 = Vertex(m_line, i + 2);
                    const float next = Dist(p1, p2);
                    float c = 0;
                    if (next != 0 && CircleStep(x, p1, p2, d, &c))
                        Add(i + 1, c / next);
                }
                ++i;
            } else {
                if (i == 0)
                    return;
                const CFPoint pm = Vertex(m_line, i - 1);
                const float back = Dist(p0, pm);
                float c = 0;
                if (back != 0 && CircleStep(x, p0, pm, -d, &c))
                    Add(i - 1, (back - c) / back);
                --i;
            }
        }
    }

    // The end of the last motif, from the last point: its share m : g of what remains, at most
    // one and a half motifs, and with overlapping motifs at least 0.7 of one.
    void FitLast(float m, float g) {
        const UINT u = seg.back();
        const CFPoint x = Position(seg.size() - 1);
        const UINT endSeg = EndSegment();
        double remaining = Dist(x, Vertex(m_line, u + 1));
        for (UINT j = u + 1; j <= endSeg; ++j)
            remaining += Dist(Vertex(m_line, j), Vertex(m_line, j + 1));
        double fit = m * remaining / (double(m) + g);
        if (remaining >= 1.5 * (double(m) + g) && m < g) {
            fit = std::min(fit, 1.5 * m);
        } else if (g < 0) {
            fit = std::min(fit, 1.5 * m);
            fit = std::max(fit, 0.7 * m);
        }
        // A ring is walked round as often as the length needs, but never endlessly.
        const UINT stop = m_open ? std::max(endSeg, u) : u + 2 * m_n + 1;
        double before = 0;
        for (UINT j = u;; ++j) {
            const CFPoint a = j == u ? x : Vertex(m_line, j);
            const CFPoint vj = Vertex(m_line, j), vk = Vertex(m_line, j + 1);
            const double piece = Dist(a, vk);
            if (before + piece >= fit || j >= stop) {
                const float len = Dist(vj, vk);
                Add(j, len > 0 ? float((Dist(a, vj) + fit - before) / len) : 1.0f);
                return;
            }
            before += piece;
        }
    }

    void AddEnd() { Add(EndSegment(), 1.0f); }

    // The length walked at most: the open line, or a ring twice.
    double PathLength() const {
        double length = 0;
        for (UINT j = 0; j <= EndSegment(); ++j)
            length += Dist(Vertex(m_line, j), Vertex(m_line, j + 1));
        return m_open ? length : 2 * length;
    }

    // The division point nearest vertex v: the last one before or the first one after the first
    // point on a segment from v on.
    int Nearest(int v) const {
        const CFPoint target = Vertex(m_line, UINT(v));
        const size_t count = seg.size();
        for (size_t k = 0; k + 1 < count; ++k)
            if (seg[k + 1] >= UINT(v))
                return int(Dist(Position(k + 1), target) <= Dist(Position(k), target) ? k + 1 : k);
        return int(count) - 1;
    }

private:
    const CPolylineBufI& m_line;
    UINT m_n;
    bool m_open;
};

} // namespace

int CMotifLine::GetDividePoints(const CPolylineBufI& line, int entry, int exit,
                                CArray<float, float>& fractions, CUIntArray& segments, int* entryDivision,
                                int* exitDivision, float motifLength, float /*offset*/, float gap,
                                int open) const {
    fractions.RemoveAll();
    segments.RemoveAll();
    const float m = motifLength, g = gap;
    // Motif plus gap of zero or less would never get along the line.
    if (line.m_nCount < 2 || !(m + g > 0))
        return 0;
    MotifDivision div(line, open);
    float mPass = m, gPass = g;
    long previous = std::numeric_limits<long>::max();
    double rem = 0;
    bool settled = false;
    for (int r = 1; r <= kMaxPasses && r < previous; ++r) {
        div.Walk(m, g, mPass, gPass, r, previous);
        if (div.seg.size() % 2 == 0)
            div.RemoveLast(1);
        previous = long(div.seg.size());
        rem = Dist(div.Position(div.seg.size() - 1), div.End());
        if (rem == 0) {
            settled = true;
            break;
        }
        if (rem > 0.95 * (m + g)) {
            div.FitLast(m, g);
            div.AddEnd();
            settled = true;
            break;
        }
        if (rem < 0.05 * (m + g)) {
            if (div.seg.size() >= 3) {
                div.RemoveLast(2);
                div.FitLast(m, g);
                div.AddEnd();
                settled = true;
                break;
            }
            continue;
        }
        const float scale = rem > (m + g) / 2.0 ? 0.95f : 1.05f;
        mPass = scale * m;
        gPass = scale * g;
    }
    if (div.seg.size() < 2)
        return 0;
    if (!settled && rem != 0) {
        if (!(rem > (m + g) / 2.0) && div.seg.size() >= 3)
            div.RemoveLast(2);
        div.FitLast(m, g);
        div.AddEnd();
    }
    for (size_t k = 0; k < div.seg.size(); ++k) {
        segments.Add(div.seg[k]);
        fractions.Add(div.frac[k]);
    }
    *entryDivision = div.Nearest(entry);
    *exitDivision = div.Nearest(exit);
    return 1;
}

int CMotifLine::GetDividePoints(const CPolylineBufI& line, CArray<CFPoint, CFPoint>* points, float distance) {
    const int n = line.m_nCount;
    if (n < 1 || !(distance > 0))
        return 0;
    const float D = distance;
    float changed = D;
    std::vector<CFPoint> pts;
    long previous = std::numeric_limits<long>::max();
    double rem = 0;
    bool settled = false;
    const CFPoint last = Vertex(line, UINT(n - 1));
    for (int r = 1; r <= kMaxPasses && r < previous; ++r) {
        pts.assign(1, Vertex(line, 0));
        for (int i = 1; i < n; ++i) {
            const CFPoint vi = Vertex(line, UINT(i));
            for (;;) {
                const bool lastSteps = previous - long(pts.size()) <= r;
                const float step = lastSteps ? changed : D;
                const CFPoint x = pts.back();
                const float dist = Dist(x, vi);
                if (step <= dist) {
                    pts.push_back(
                        CFPoint(x.x + (vi.x - x.x) * step / dist, x.y + (vi.y - x.y) * step / dist));
                    continue;
                }
                if (i < n - 1) {
                    const CFPoint vn = Vertex(line, UINT(i + 1));
                    float c = 0;
                    const float len = Dist(vi, vn);
                    if (len != 0 && CircleStep(x, vi, vn, step, &c))
                        pts.push_back(Lerp(vi, vn, c / len));
                }
                break;
            }
        }
        previous = long(pts.size());
        rem = Dist(pts.back(), last);
        if (rem > 0.95 * D) {
            pts.push_back(last);
            settled = true;
            break;
        }
        if (rem < 0.05 * D) {
            pts.back() = last;
            settled = true;
            break;
        }
        changed = rem > D / 2.0 ? 0.95f * D : 1.05f * D;
    }
    if (pts.size() < 2)
        return 0;
    if (!settled && rem != 0) {
        if (rem > D / 2.0)
            pts.push_back(last);
        else
            pts.back() = last;
    }
    points->RemoveAll();
    for (const CFPoint& p : pts)
        points->Add(p);
    return 1;
}
