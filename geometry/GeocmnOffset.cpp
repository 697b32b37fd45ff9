// Offset lines: the polyline or polygon moved parallel by a distance, with the edges that shrink
// to nothing on the way taken out one at a time (a wavefront advanced from one edge collapse to
// the next, in double precision throughout).
#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double noEvent = -100000;
// Below one degree a vertex is a spike and is removed before offsetting.
constexpr double spikeDegrees = 1.0;

struct Vertex {
    double x = 0, y = 0;
    double alpha = 0; // interior angle, radians
    double theta = 0; // bisector direction, radians
    // Distance moved along the bisector per unit of offset; a straight-back turn is kept finite.
    double Miter() const { return 1.0 / std::max(std::fabs(std::sin(alpha / 2)), 1e-12); }
};

struct EdgeEvent {
    double x = 0, y = 0; // where the bisectors of the edge's two vertices meet
    double z = noEvent;  // the offset at which the edge shrinks to nothing
};

bool Same(double ax, double ay, double bx, double by) {
    return CEMath::equal(ax, bx, double(kPointTolerance)) && CEMath::equal(ay, by, double(kPointTolerance));
}
bool Same(const Vertex& a, const Vertex& b) {
    return Same(a.x, a.y, b.x, b.y);
}

double AngleAt(const Vertex& v, const Vertex& from, const Vertex& to) {
    return CGeocmn::Angle(v.x, v.y, from.x, from.y, to.x, to.y);
}

class COffsetFront {
public:
    COffsetFront(const CFPoint* pts, int n, bool open) : m_open(open) {
        for (int i = 0; i < n; ++i)
            m_v.push_back(Vertex{pts[i].x, pts[i].y});
    }

    bool TooFew() const { return m_v.size() < (m_open ? 2u : 3u); }

    // Drops repeated points and spikes until neither is left.
    void CleanUp() {
        for (bool changed = true; changed;) {
            changed = DropRepeats();
            changed = DropSpikes() || changed;
        }
    }

    void Angles() {
        const size_t n = m_v.size();
        for (size_t i = 0; i < n; ++i) {
            Vertex& v = m_v[i];
            const Vertex pred = Neighbour(i, -1), succ = Neighbour(i, +1);
            double alpha = AngleAt(v, pred, succ) * std::numbers::pi / 180.0;
            if (alpha > 2 * std::numbers::pi)
                alpha -= 2 * std::numbers::pi;
            v.alpha = alpha;
            v.theta = alpha / 2 + std::atan2(pred.y - v.y, pred.x - v.x);
        }
    }

    void Events(double dist) {
        const size_t n = m_v.size(), edges = m_open ? n - 1 : n;
        m_events.assign(edges, EdgeEvent{});
        for (size_t e = 0; e < edges; ++e) {
            const Vertex& a = m_v[e];
            const Vertex& b = m_v[(e + 1) % n];
            double t = 0, s = 0;
            if (!CGeocmn::GetSegSegCrossParam(
                    a.x, a.y, a.x + dist * std::cos(a.theta), a.y + dist * std::sin(a.theta), b.x, b.y,
                    b.x + dist * std::cos(b.theta), b.y + dist * std::sin(b.theta), &t, &s) ||
                t <= 0 || s <= 0)
                continue;
            EdgeEvent& ev = m_events[e];
            ev.x = a.x + t * dist * std::cos(a.theta);
            ev.y = a.y + t * dist * std::sin(a.theta);
            const double ex = b.x - a.x, ey = b.y - a.y;
            ev.z = std::fabs(ey * (ev.x - a.x) - ex * (ev.y - a.y)) / std::hypot(ex, ey);
        }
    }

    // The edge that collapses first (the first of equal ones), or -1.
    int FirstCollapse() const {
        int first = -1;
        for (size_t e = 0; e < m_events.size(); ++e)
            if (m_events[e].z > 0 && (first < 0 || m_events[e].z < m_events[size_t(first)].z))
                first = int(e);
        return first;
    }
    double CollapseAt(int e) const { return m_events[size_t(e)].z; }

    // Moves every vertex by step along its bisector; the collapsing edge becomes its meeting point.
    void Advance(int e, double step) {
        const size_t first = size_t(e), second = (first + 1) % m_v.size();
        for (size_t i = 0; i < m_v.size(); ++i) {
            Vertex& v = m_v[i];
            if (i == first) {
                v.x = m_events[first].x;
                v.y = m_events[first].y;
            } else if (i != second) {
                v.x += std::cos(v.theta) * step * v.Miter();
                v.y += std::sin(v.theta) * step * v.Miter();
            }
        }
        m_v.erase(m_v.begin() + std::ptrdiff_t(second));
    }

    // The offset points at the full distance, repeats dropped.
    std::vector<CFPoint> Result(double dist) const {
        std::vector<CFPoint> out;
        for (const Vertex& v : m_v) {
            const double k = dist * v.Miter();
            const CFPoint p(float(v.x + std::cos(v.theta) * k), float(v.y + std::sin(v.theta) * k));
            if (out.empty() || out.back() != p)
                out.push_back(p);
        }
        if (!m_open && out.size() > 1 && out.back() == out.front())
            out.pop_back();
        return out;
    }

private:
    // The neighbour before (-1) or after (+1) vertex i: cyclic when closed; at the ends of an open
    // line the mirror image of the neighbour that is there.
    Vertex Neighbour(size_t i, int dir) const {
        const size_t n = m_v.size();
        if (!m_open)
            return m_v[(i + (dir > 0 ? 1 : n - 1)) % n];
        const bool missing = dir < 0 ? i == 0 : i == n - 1;
        if (!missing)
            return m_v[dir < 0 ? i - 1 : i + 1];
        const Vertex& other = m_v[dir < 0 ? i + 1 : i - 1];
        return Vertex{2 * m_v[i].x - other.x, 2 * m_v[i].y - other.y};
    }

    bool DropRepeats() {
        const size_t before = m_v.size();
        std::vector<Vertex> kept;
        for (const Vertex& v : m_v)
            if (kept.empty() || !Same(kept.back(), v))
                kept.push_back(v);
        if (!m_open && kept.size() > 1 && Same(kept.back(), kept.front()))
            kept.pop_back();
        m_v.swap(kept);
        return m_v.size() != before;
    }

    // A vertex whose arms leave within one degree (turning toward +y) is a spike. The first
    // vertex of a closed polygon is tested last, against the last vertex kept, so that a spike
    // there does not give a point thrown out along a bisector of no width.
    bool DropSpikes() {
        const size_t n = m_v.size();
        if (n < 3)
            return false;
        std::vector<Vertex> kept{m_v[0]};
        for (size_t i = 1; i < n; ++i) {
            const bool last = i == n - 1;
            if (last && m_open) {
                kept.push_back(m_v[i]);
                continue;
            }
            const Vertex& next = last ? m_v[0] : m_v[i + 1];
            if (AngleAt(m_v[i], kept.back(), next) >= spikeDegrees)
                kept.push_back(m_v[i]);
        }
        if (!m_open && kept.size() >= 3 && AngleAt(kept[0], kept.back(), kept[1]) < spikeDegrees)
            kept.erase(kept.begin());
        const bool changed = kept.size() != n;
        m_v.swap(kept);
        return changed;
    }

    bool m_open;
    std::vector<Vertex> m_v;
    std::vector<EdgeEvent> m_events;
};

} // namespace

int CGeocmn::CreateOffsetFLine(const CFPoint* pts, int n, double dist, int bOpen, CFPoint*& out,
                               int& outCount) {
    COffsetFront front(pts, n < 0 ? 0 : n, bOpen != 0);
    front.CleanUp();
    if (front.TooFew())
        return 0;
    front.Angles();
    front.Events(dist);
    for (;;) {
        const int e = front.FirstCollapse();
        if (e < 0 || std::fabs(dist) <= front.CollapseAt(e) + 0.0001)
            break;
        const double z = front.CollapseAt(e);
        front.Advance(e, std::copysign(z, dist));
        front.CleanUp();
        if (front.TooFew())
            return 0;
        front.Angles();
        front.Events(dist);
        dist = dist > 0 ? dist - z : dist + z;
    }
    const std::vector<CFPoint> result = front.Result(dist);
    if (result.size() < (bOpen ? 2u : 3u)) {
        outCount = 0;
        return 0;
    }
    auto array = std::make_unique<CFPoint[]>(result.size());
    std::copy(result.begin(), result.end(), array.get());
    out = array.release();
    outCount = int(result.size());
    return 1;
}

int CGeocmn::CreateOffsetLine(const CPoint* pts, int n, float dist, int bOpen, CPoint*& out, int& outCount) {
    std::vector<CFPoint> fpts;
    for (int i = 0; i < n; ++i)
        fpts.emplace_back(float(pts[i].x), float(pts[i].y));
    CFPoint* offset = nullptr;
    int count = 0;
    if (!CreateOffsetFLine(fpts.data(), int(fpts.size()), dist, bOpen, offset, count))
        return 0;
    const std::unique_ptr<CFPoint[]> owned(offset);
    auto array = std::make_unique<CPoint[]>(size_t(std::max(n, count)) + 10);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const CPoint p(CEMath::round(offset[i].x), CEMath::round(offset[i].y));
        if (kept == 0 || array[size_t(kept) - 1] != p)
            array[size_t(kept++)] = p;
    }
    out = array.release();
    outCount = kept;
    return 1;
}
