// The geometry routines the network model and the engine's drawing share.
#include "tracer/engine/model/Geocore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Products of coordinate differences leave the 32-bit range long before the coordinates do.
using Wide = std::int64_t;

template <class T, class P>
int IntersectSegments(T ax, T ay, T bx, T by, T cx, T cy, T dx, T dy) {
    if (std::max(ax, bx) < std::min(cx, dx) || std::max(cx, dx) < std::min(ax, bx) ||
        std::max(ay, by) < std::min(cy, dy) || std::max(cy, dy) < std::min(ay, by))
        return 0;
    const P l = P(ax - bx) * P(cy - dy);
    const P m = P(cx - dx) * P(ay - by);
    const P h = P(ax - cx) * P(dy - cy) - P(ay - cy) * P(dx - cx);
    if (l == m)
        return h == 0 ? 3 : 2;
    const P d = m - l;
    const P g = P(ax - cx) * P(by - ay) - P(ay - cy) * P(bx - ax);
    if (d <= 0)
        return (d <= h && h <= 0 && d <= g && g <= 0) ? 1 : 0;
    return (0 <= h && h <= d && 0 <= g && g <= d) ? 1 : 0;
}

// The test range of one axis of a segment: its middle +- t when it is shorter than 2t, else its
// own extent; the low end inclusive, the high end exclusive.
bool InNearRange(int v, int a, int b, int t) {
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (Wide(hi) - lo < 2 * Wide(t)) {
        const Wide mid = (Wide(lo) + hi) / 2;
        return v >= mid - t && v < mid + t;
    }
    return v >= lo && v < hi;
}

int LowestRecord(const OutlineRecord* records, int count, bool rightOnTies) {
    if (count < 2)
        return 0;
    int best = 0;
    for (int i = 1; i < count; ++i) {
        const OutlineRecord& r = records[i];
        const OutlineRecord& b = records[best];
        if (r.y < b.y || (r.y == b.y && (rightOnTies ? r.x > b.x : r.x < b.x)))
            best = i;
    }
    return best;
}

} // namespace

int CGeocore::Round(double v) { return CEMath::round(v); }

int CGeocore::SegmentsIntersect(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy) {
    return IntersectSegments<Wide, Wide>(ax, ay, bx, by, cx, cy, dx, dy);
}

int CGeocore::SegmentsIntersectReal(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                                    float dy) {
    return IntersectSegments<float, float>(ax, ay, bx, by, cx, cy, dx, dy);
}

int CGeocore::LineIntersection(CPoint a, CPoint b, CPoint c, CPoint d, int& x, int& y) {
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y;
    const double vx = double(d.x) - c.x, vy = double(d.y) - c.y;
    const double den = ux * vy - uy * vx;
    if (den == 0.0)
        return 0;
    const double t = ((double(c.x) - a.x) * vy - (double(c.y) - a.y) * vx) / den;
    x = Round(a.x + t * ux);
    y = Round(a.y + t * uy);
    return 1;
}

int CGeocore::PointInPolygon(const CPoint* points, int count, int x, int y) {
    if (!points || count < 3)
        return 0;
    // The polygon's x doubled and the test line at 2x + 1: it never passes through a vertex.
    const Wide tx = 2 * Wide(x) + 1;
    int crossings = 0;
    for (int i = 0; i < count; ++i) {
        const CPoint& p = points[i];
        const CPoint& q = points[(i + 1) % count];
        const Wide px = 2 * Wide(p.x), qx = 2 * Wide(q.x);
        if (tx < std::min(px, qx) || tx > std::max(px, qx))
            continue;
        if (p.y < y && q.y < y) {
            ++crossings;
            continue;
        }
        const int upper = std::min(p.y, q.y);
        if (upper < y && IntersectSegments<Wide, Wide>(px, p.y, qx, q.y, tx, y, tx, Wide(upper) - 2) == 1)
            ++crossings;
    }
    return crossings & 1;
}

int CGeocore::PointNearSegment(int x, int y, CPoint a, CPoint b, int tolerance) {
    const int t = std::max(tolerance, 1);
    if (!InNearRange(x, a.x, b.x, t) || !InNearRange(y, a.y, b.y, t))
        return 0;
    const Wide ex = Wide(b.x) - a.x, ey = Wide(b.y) - a.y;
    const Wide cross = (Wide(x) - a.x) * ey - (Wide(y) - a.y) * ex;
    const Wide longer = std::max(ex < 0 ? -ex : ex, ey < 0 ? -ey : ey);
    return ((cross < 0 ? -cross : cross) / t < longer) ? 1 : 0;
}

int CGeocore::FindNearSegment(const CPoint* points, int count, int tolerance, int x, int y) {
    if (!points || count < 2)
        return -1;
    auto near = [&](int k) { return PointNearSegment(x, y, points[k], points[k + 1], tolerance) != 0; };
    for (int k = count - 3; k >= 1; --k)
        if (near(k))
            return k;
    if (near(0))
        return 0;
    if (near(count - 2))
        return count - 2;
    return -1;
}

int CGeocore::PointNearAny(CFPoint p, int count, const CFPoint* points, float tolerance) {
    for (int i = 0; points && i < count; ++i)
        if (std::fabs(points[i].x - p.x) < tolerance && std::fabs(points[i].y - p.y) < tolerance)
            return 1;
    return 0;
}

int CGeocore::LowestOutlinePoint(const OutlineRecord* records, int count) {
    return LowestRecord(records, count, false);
}

int CGeocore::LowestOutlinePointRight(const OutlineRecord* records, int count) {
    return LowestRecord(records, count, true);
}

int CGeocore::OutlineOrientation(int count, const OutlineRecord* records) {
    if (!records || count < 3)
        return -1;
    const int i = LowestOutlinePoint(records, count);
    const OutlineRecord& c = records[i];
    const OutlineRecord& p = records[i == 0 ? count - 1 : i - 1];
    const OutlineRecord& n = records[i == count - 1 ? 0 : i + 1];
    if (n.x != p.x) {
        const double turn = (double(n.x) - c.x) * (double(p.y) - c.y) - (double(p.x) - c.x) * (double(n.y) - c.y);
        if (turn > 0)
            return 1;
        if (turn < 0)
            return 0;
        return -1;
    }
    if (n.y - p.y < 0)
        return 1;
    if (n.y - p.y > 0)
        return 0;
    return -1;
}

void CGeocore::ReverseOutline(int count, OutlineRecord* records) {
    for (int i = 0, j = count - 1; records && i < j; ++i, --j) {
        std::swap(records[i].x, records[j].x);
        std::swap(records[i].y, records[j].y);
    }
}

OutlineRecord* CGeocore::ScanLineHit(int count, OutlineRecord* out, float startX, float y, float endX,
                                     const OutlineRecord* records) {
    if (!out || !records || count < 2)
        return nullptr;
    bool found = false;
    float bestX = 0.0f, bestDistance = 0.0f;
    int bestEdge = 0;
    for (int i = 0; i < count; ++i) {
        const OutlineRecord& a = records[i];
        const OutlineRecord& b = records[(i + 1) % count];
        // An edge holds its first end and not its second, so a vertex on the scan line belongs
        // to exactly one of the two edges that meet there.
        bool holds;
        if (a.y == b.y)
            holds = a.y == y;
        else if (a.y < b.y)
            holds = a.y <= y && y < b.y;
        else
            holds = b.y < y && y <= a.y;
        if (!holds)
            continue;
        float hit;
        const int meet = SegmentsIntersectReal(a.x, a.y, b.x, b.y, startX, y, endX, y);
        if (meet == 1) {
            hit = a.x + float(std::trunc(double(y - a.y) * double(b.x - a.x) / double(b.y - a.y)));
        } else if (meet == 3) {
            if (startX >= std::min(a.x, b.x) && startX <= std::max(a.x, b.x))
                return nullptr;
            hit = std::fabs(a.x - startX) < std::fabs(b.x - startX) ? a.x : b.x;
        } else {
            continue;
        }
        const float distance = std::fabs(hit - startX);
        if (!found || distance < bestDistance) {
            found = true;
            bestDistance = distance;
            bestX = hit;
            bestEdge = i;
        }
    }
    if (!found)
        return nullptr;
    out->tag = bestEdge;
    out->x = bestX;
    out->y = y;
    return out;
}

int CGeocore::PseudoAngle(CPoint u0, CPoint u1, CPoint v0, CPoint v1) {
    const double ux = double(u1.x) - u0.x, uy = double(u1.y) - u0.y;
    const double vx = double(v1.x) - v0.x, vy = double(v1.y) - v0.y;
    const double lengths = std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy);
    if (lengths == 0.0)
        return 0;
    const int s = int(1000.0 * (ux * vy - uy * vx) / lengths);
    const int c = int(1000.0 * (ux * vx + uy * vy) / lengths);
    if (s < 0 && c < 0)
        return -2000 - s;
    if (s >= 0 && c <= 0)
        return 2000 - s;
    return s;
}
