#include "stitch/motiffill/internal/MotifFillGeometry.h"

#include "stitch/expander/RunSpacing.h"
#include "stitch/model/internal/DrawTools.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEqual = 0.0001;
constexpr double kSame = 1e-7;
constexpr double kParam = 1e-5;

bool Near(double a, double b, double tol) {
    return std::fabs(a - b) < tol;
}

double SquaredDistance(const CDPoint& a, const CDPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

double Distance(const CDPoint& a, const CDPoint& b) {
    return std::sqrt(SquaredDistance(a, b));
}

int Round(double v) {
    return v >= 0 ? int(v + 0.5) : int(v - 0.5);
}

// A parameter within the segment, its ends a little widened.
bool WithinSegment(double u) {
    return u >= -kParam && u <= 1.0 + kParam;
}

bool StrictlyWithin(double u) {
    return kParam < u && u < 1.0 - kParam;
}

template <class Path, class PointOf>
void RotateAll(const CDPoint& c, double degrees, Path* path, PointOf pointOf) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    double cs = 0, sn = 0;
    if (std::fabs(a) < kParam) {
        cs = 1;
    } else if (std::fabs(a - 90) < kParam) {
        sn = 1;
    } else if (std::fabs(a - 180) < kParam) {
        cs = -1;
    } else if (std::fabs(a - 270) < kParam) {
        sn = -1;
    } else {
        const double r = a * 3.14159265 / 180.0;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    for (auto& element : *path) {
        CDPoint& p = pointOf(element);
        const double dx = p.x - c.x, dy = p.y - c.y;
        p = CDPoint(dx * cs - dy * sn + c.x, dx * sn + dy * cs + c.y);
    }
}

// Each point compared with the last one kept.
template <class Path, class PointOf> void RemoveRepeats(Path* path, PointOf pointOf) {
    INT_PTR kept = 0;
    for (INT_PTR i = 0; i < path->GetSize(); ++i)
        if (kept == 0 || !pointOf((*path)[i]).IsEqual(pointOf((*path)[kept - 1])))
            (*path)[kept++] = (*path)[i];
    path->SetSize(kept);
}

} // namespace

bool CDPoint::IsEqual(const CDPoint& o) const {
    return Near(x, o.x, kEqual) && Near(y, o.y, kEqual);
}

bool CCrossingPoint3::operator==(const CCrossingPoint3& o) const {
    return m_Point.IsEqual(o.m_Point) && m_nEdge == o.m_nEdge && m_nMotifSeg == o.m_nMotifSeg &&
           m_nRing == o.m_nRing;
}

void COpenPath::Draw(CDC* dc, double dx, double dy) const {
    if (GetSize() == 0)
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, m_nPenWidth, COLORREF(m_nPenColor));
    DrawTools::CSelection selection(dc);
    selection.Select(&pen);
    const auto at = [&](INT_PTR i) { return CPoint(Round((*this)[i].x + dx), Round((*this)[i].y + dy)); };
    dc->MoveTo(at(0));
    for (INT_PTR i = 1; i < GetSize(); ++i)
        dc->LineTo(at(i));
    if (m_bClosed)
        dc->LineTo(at(0));
}

namespace motiffill {

int PointVsSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, vx = p.x - a.x, vy = p.y - a.y;
    const double cross = dx * vy - dy * vx;
    if (cross > 0)
        return SideLeft;
    if (cross < 0)
        return SideRight;
    if (dx * vx < 0 || dy * vy < 0)
        return SideBehind;
    if (vx * vx + vy * vy > dx * dx + dy * dy)
        return SideBeyond;
    if (std::fabs(a.x - p.x) < kSame && std::fabs(a.y - p.y) < kSame)
        return SideAtStart;
    if (std::fabs(b.x - p.x) >= kSame || std::fabs(b.y - p.y) >= kSame)
        return SideBetween;
    return SideAtEnd;
}

int PointInPolygon(const CDPoint& p, const COpenPath& outline) {
    const INT_PTR n = outline.GetSize();
    int crossings = 0;
    for (INT_PTR i = 0; i < n; ++i) {
        const CDPoint& a = outline[i];
        const CDPoint& b = outline[i + 1 < n ? i + 1 : 0];
        const int side = PointVsSegment(p, a, b);
        if (side == SideBetween || side == SideAtStart || side == SideAtEnd)
            return PlaceOnBoundary;
        // Half-open in y, so that a horizontal edge never counts and a vertex counts once.
        if ((side == SideLeft && a.y < p.y && p.y <= b.y) || (side == SideRight && b.y < p.y && p.y <= a.y))
            ++crossings;
    }
    return crossings % 2 ? PlaceInside : PlaceOutside;
}

int PointInRegion(const CDPoint& p, const CFillRegion& region) {
    const int place = PointInPolygon(p, region.outline);
    if (place != PlaceInside)
        return place;
    for (const COpenPath& hole : region.holes) {
        const int inHole = PointInPolygon(p, hole);
        if (inHole == PlaceInside)
            return PlaceOutside;
        if (inHole == PlaceOnBoundary)
            return PlaceOnBoundary;
    }
    return PlaceInside;
}

int SegmentIntersection(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2,
                        CDPoint* out) {
    if ((p1.IsEqual(q1) && p2.IsEqual(q2)) || (p1.IsEqual(q2) && p2.IsEqual(q1))) {
        *out = p1;
        return CrossSame;
    }
    const double denominator = (p2.y - p1.y) * (q2.x - q1.x) - (p2.x - p1.x) * (q2.y - q1.y);
    if (std::fabs(denominator) > kParam) {
        const double s = ((q2.y - q1.y) * (p1.x - q1.x) - (p1.y - q1.y) * (q2.x - q1.x)) / denominator;
        if (!WithinSegment(s))
            return CrossNone;
        const CDPoint at(p1.x + s * (p2.x - p1.x), p1.y + s * (p2.y - p1.y));
        const double t = q1.x != q2.x ? (at.x - q1.x) / (q2.x - q1.x) : (at.y - q1.y) / (q2.y - q1.y);
        if (!WithinSegment(t))
            return CrossNone;
        if (std::fabs(s) < kParam)
            *out = p1;
        else if (std::fabs(s - 1) < kParam)
            *out = p2;
        else if (std::fabs(t) < kParam)
            *out = q1;
        else if (std::fabs(t - 1) < kParam)
            *out = q2;
        else {
            *out = at;
            return CrossProper;
        }
        return CrossTouch;
    }
    const double collinear = (p2.y - p1.y) * (p2.x - q1.x) - (p2.y - q1.y) * (p2.x - p1.x);
    // A segment of one point has no direction to measure along.
    if (std::fabs(collinear) > kParam || (p1.x == p2.x && p1.y == p2.y))
        return CrossNone;
    const auto param = [&](const CDPoint& q) {
        return p1.x != p2.x ? (q.x - p1.x) / (p2.x - p1.x) : (q.y - p1.y) / (p2.y - p1.y);
    };
    const double u1 = param(q1), u2 = param(q2);
    if (!WithinSegment(u1) && StrictlyWithin(u2)) {
        *out = q2;
        return CrossProper;
    }
    if (StrictlyWithin(u1) && !WithinSegment(u2)) {
        *out = q1;
        return CrossProper;
    }
    if (std::fabs(u1) < kParam)
        *out = q1;
    else if (std::fabs(u1 - 1) < kParam)
        *out = p2;
    else if (std::fabs(u2) < kParam)
        *out = p1;
    else if (std::fabs(u2 - 1) < kParam)
        *out = q2;
    else
        return CrossNone;
    return CrossTouch;
}

bool SegmentCrossesRegion(const CDPoint& p, const CDPoint& q, const CFillRegion& region) {
    for (int r = 0; r < region.RingCount(); ++r) {
        const COpenPath& ring = region.Ring(r);
        const INT_PTR n = ring.GetSize();
        for (INT_PTR e = 0; e < n; ++e) {
            CDPoint at;
            if (SegmentIntersection(p, q, ring[e], ring[e + 1 < n ? e + 1 : 0], &at) == CrossProper)
                return true;
        }
    }
    return false;
}

bool SegmentPassesHole(const CDPoint& p, const CDPoint& q, const CFillRegion& region) {
    if (region.holes.empty())
        return false;
    CCrossPt3Array touches;
    SegmentCrossings(p, q, region, &touches);
    // Between two consecutive meetings with the boundary the segment is on one side of it.
    CDPoint from = p;
    for (INT_PTR k = 0; k <= touches.GetSize(); ++k) {
        const CDPoint to = k < touches.GetSize() ? touches[k].m_Point : q;
        if (std::fabs(to.x - from.x) >= kSame || std::fabs(to.y - from.y) >= kSame) {
            const CDPoint mid((from.x + to.x) / 2, (from.y + to.y) / 2);
            for (const COpenPath& hole : region.holes)
                if (PointInPolygon(mid, hole) == PlaceInside)
                    return true;
        }
        from = to;
    }
    return false;
}

void SegmentCrossings(const CDPoint& p, const CDPoint& q, const CFillRegion& region, CCrossPt3Array* out) {
    for (int r = 0; r < region.RingCount(); ++r) {
        const COpenPath& ring = region.Ring(r);
        const INT_PTR n = ring.GetSize();
        for (INT_PTR e = 0; e < n; ++e) {
            CDPoint at;
            const int kind = SegmentIntersection(p, q, ring[e], ring[e + 1 < n ? e + 1 : 0], &at);
            if (kind != CrossProper && kind != CrossTouch)
                continue;
            const double d = SquaredDistance(p, at);
            INT_PTR k = 0;
            while (k < out->GetSize() && !(SquaredDistance(p, (*out)[k].m_Point) > d))
                ++k;
            out->InsertAt(k, CCrossingPoint3(at, int(e), -1, r));
        }
    }
}

bool BoundaryRun(const CCrossingPoint3& a, const CCrossingPoint3& b, const CFillRegion& region,
                 CCrossPt3Array* out, double pitch) {
    if (a.m_nRing < 0 || a.m_nRing != b.m_nRing || a.m_nRing >= region.RingCount() || a.m_nEdge < 0 ||
        b.m_nEdge < 0)
        return false;
    const COpenPath& ring = region.Ring(a.m_nRing);
    const int n = int(ring.GetSize());
    const int ea = a.m_nEdge, eb = b.m_nEdge;
    if (ea >= n || eb >= n)
        return false;
    std::vector<int> way;
    if (ea != eb) {
        std::vector<int> way1, way2;
        if (ea < eb) {
            for (int v = ea + 1; v <= eb; ++v)
                way1.push_back(v);
            for (int v = ea; v >= 0; --v)
                way2.push_back(v);
            for (int v = n - 1; v > eb; --v)
                way2.push_back(v);
        } else {
            for (int v = ea; v > eb; --v)
                way1.push_back(v);
            for (int v = ea + 1; v < n; ++v)
                way2.push_back(v);
            for (int v = 0; v <= eb; ++v)
                way2.push_back(v);
        }
        const auto length = [&](const std::vector<int>& vertices) {
            double sum = 0;
            CDPoint at = a.m_Point;
            for (int v : vertices) {
                sum += Distance(at, ring[v]);
                at = ring[v];
            }
            return sum + Distance(at, b.m_Point);
        };
        way = length(way2) <= length(way1) ? way2 : way1;
    }
    CFPoints line;
    line.Add(CFPoint(float(a.m_Point.x), float(a.m_Point.y)));
    for (int v : way)
        line.Add(CFPoint(float(ring[v].x), float(ring[v].y)));
    line.Add(CFPoint(float(b.m_Point.x), float(b.m_Point.y)));
    CFPoints inner;
    ExpandLinePartToRun_PreferVertex(line, 0, int(line.GetUpperBound()), float(pitch), &inner);
    out->Add(CCrossingPoint3(a.m_Point, -1, -1, -1));
    for (const CFPoint& p : inner)
        out->Add(CCrossingPoint3(CDPoint(double(p.x), double(p.y)), -1, -1, -1));
    out->Add(CCrossingPoint3(b.m_Point, -1, -1, -1));
    return true;
}

void ClipPathToRegion(const COpenPath& path, const CFillRegion& region, double connectPitch,
                      std::vector<CCrossPt3Array>* pieces) {
    const INT_PTR n = path.GetSize();
    if (n == 0)
        return;
    CDPoint lo = path[0], hi = path[0];
    for (const CDPoint& p : path) {
        lo = CDPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = CDPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }

    std::vector<CCrossingPoint3> work;
    for (INT_PTR i = 0; i < n; ++i) {
        if (PointInRegion(path[i], region) == PlaceInside)
            work.emplace_back(path[i], -1, int(i), -1);
        if (i + 1 < n) {
            CCrossPt3Array crossings;
            SegmentCrossings(path[i], path[i + 1], region, &crossings);
            for (CCrossingPoint3 c : crossings) {
                c.m_nMotifSeg = int(i);
                work.push_back(c);
            }
        }
    }

    // Split where the path leaves the region between two points, or runs inside from one
    // crossing to a crossing of another motif segment.
    std::vector<CCrossPt3Array> split(1);
    for (size_t k = 0; k < work.size(); ++k) {
        split.back().Add(work[k]);
        if (k + 1 == work.size())
            break;
        const CCrossingPoint3& p = work[k];
        const CCrossingPoint3& q = work[k + 1];
        if (std::fabs(p.m_Point.x - q.m_Point.x) < kSame && std::fabs(p.m_Point.y - q.m_Point.y) < kSame)
            continue;
        const CDPoint mid((p.m_Point.x + q.m_Point.x) / 2, (p.m_Point.y + q.m_Point.y) / 2);
        const int place = PointInRegion(mid, region);
        if (place == PlaceOutside ||
            (place == PlaceInside && p.IsCrossing() && q.IsCrossing() && p.m_nMotifSeg != q.m_nMotifSeg))
            split.emplace_back();
    }
    if (split.back().GetSize() == 0)
        split.pop_back();

    // Join pieces that meet one ring, along it, where the run keeps to the motif's box.
    const auto inBox = [&](const CCrossPt3Array& run) {
        return std::all_of(run.begin(), run.end(), [&](const CCrossingPoint3& c) {
            return lo.x <= c.m_Point.x && c.m_Point.x <= hi.x && lo.y <= c.m_Point.y && c.m_Point.y <= hi.y;
        });
    };
    for (size_t i = 0; i < split.size(); ++i) {
        size_t j = i + 1;
        while (j < split.size()) {
            const CCrossingPoint3 last = split[i][split[i].GetUpperBound()];
            const CCrossingPoint3& first = split[j][0];
            CCrossPt3Array run;
            if (BoundaryRun(last, first, region, &run, connectPitch) && inBox(run)) {
                split[i].Append(run);
            } else if (last.IsCrossing() && last.m_nRing == first.m_nRing && last.m_nEdge == first.m_nEdge) {
                // Both on one edge: joined straight.
            } else {
                ++j;
                continue;
            }
            split[i].Append(split[j]);
            split.erase(split.begin() + long(j));
        }
    }
    for (CCrossPt3Array& piece : split)
        pieces->push_back(std::move(piece));
}

void RotatePoints(const CDPoint& centre, double degrees, COpenPath* path) {
    RotateAll(centre, degrees, path, [](CDPoint& p) -> CDPoint& { return p; });
}

void RotatePoints(const CDPoint& centre, double degrees, CCrossPt3Array* path) {
    RotateAll(centre, degrees, path, [](CCrossingPoint3& c) -> CDPoint& { return c.m_Point; });
}

void RemoveDuplicates(COpenPath* path) {
    RemoveRepeats(path, [](const CDPoint& p) -> const CDPoint& { return p; });
}

void RemoveDuplicates(CCrossPt3Array* path) {
    RemoveRepeats(path, [](const CCrossingPoint3& c) -> const CDPoint& { return c.m_Point; });
}

} // namespace motiffill
