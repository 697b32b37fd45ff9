#include "editor/text/TTFGeometry.h"

#include "geometry/EMath.h"

#include <cmath>
#include <cstddef>
#include <limits>

SewSegType SetExitRail1(SewSegType type) {
    if (type == SewSegSatin12)
        return SewSegSatin11;
    if (type == SewSegSatin22)
        return SewSegSatin21;
    return type;
}

SewSegType SetExitRail2(SewSegType type) {
    if (type == SewSegSatin11)
        return SewSegSatin12;
    if (type == SewSegSatin21)
        return SewSegSatin22;
    return type;
}

namespace {

CFPoint TtfMid(CFPoint a, CFPoint b) {
    return CFPoint((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
}

bool TtfFinite(CFPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void TtfFlatten(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, int depth) {
    const float dx = p3.x - p0.x, dy = p3.y - p0.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float d1, d2;
    if (length == 0.0f) {
        d1 = std::hypot(p1.x - p0.x, p1.y - p0.y);
        d2 = std::hypot(p2.x - p3.x, p2.y - p3.y);
    } else {
        d1 = std::fabs((p1.x - p0.x) * dy - (p1.y - p0.y) * dx) / length;
        d2 = std::fabs((p2.x - p3.x) * dy - (p2.y - p3.y) * dx) / length;
    }
    if ((d1 < 0.5f && d2 < 0.5f) || depth >= CTTFSew::kMaxFlattenDepth || !TtfFinite(p0) || !TtfFinite(p1) ||
        !TtfFinite(p2) || !TtfFinite(p3)) {
        out.push_back(p3);
        return;
    }
    const CFPoint a = TtfMid(p0, p1), b = TtfMid(p1, p2), c = TtfMid(p2, p3);
    const CFPoint ab = TtfMid(a, b), bc = TtfMid(b, c);
    const CFPoint m = TtfMid(ab, bc);
    TtfFlatten(out, p0, a, ab, m, depth + 1);
    TtfFlatten(out, m, bc, c, p3, depth + 1);
}

} // namespace

BOOL CTTFSew::FlattenCubic(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
    TtfFlatten(out, p0, p1, p2, p3, 0);
    return TRUE;
}

void CTTFSew::AddContour(const glyphtrace::Contour& contour, float originX, float originY,
                         CTypeAndPointsArray& elements) {
    if (contour.empty())
        return;
    CTypeAndPoints element;
    element.m_Points.emplace_back(contour.front().x0, contour.front().y0);
    for (const glyphtrace::Quad& q : contour) {
        const CFPoint p0(q.x0, q.y0), p1(q.cx, q.cy), p2(q.x1, q.y1);
        FlattenCubic(element.m_Points, p0, CFPoint((p0.x + 2 * p1.x) / 3, (p0.y + 2 * p1.y) / 3),
                     CFPoint((p2.x + 2 * p1.x) / 3, (p2.y + 2 * p1.y) / 3), p2);
    }
    for (CFPoint& p : element.m_Points) {
        p.x -= originX;
        p.y -= originY;
    }
    elements.push_back(std::move(element));
}

BOOL CTTFSew::IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4) {
    const double a1 = std::atan2(double(p2.y - p1.y), double(p2.x - p1.x));
    const double a2 = std::atan2(double(p4.y - p3.y), double(p4.x - p3.x));
    if (std::fabs(a1 - a2) < 0.01)
        return FALSE;
    const bool vertical1 = std::fabs(p2.x - p1.x) < 0.01f;
    const bool vertical2 = std::fabs(p4.x - p3.x) < 0.01f;
    // Two vertical lines of opposite directions never meet either.
    if (vertical1 && vertical2)
        return FALSE;
    const double m1 = vertical1 ? 0.0 : double(p2.y - p1.y) / double(p2.x - p1.x);
    const double m2 = vertical2 ? 0.0 : double(p4.y - p3.y) / double(p4.x - p3.x);
    const double b1 = double(p1.y) - m1 * p1.x, b2 = double(p3.y) - m2 * p3.x;
    if (!vertical1 && !vertical2) {
        if (std::fabs(m1 - m2) < 0.01)
            return FALSE;
        const double x = (b2 - b1) / (m1 - m2);
        out = CFPoint(float(x), float(m1 * x + b1));
    } else if (vertical1) {
        out = CFPoint(p1.x, float(m2 * p1.x + b2));
    } else {
        out = CFPoint(p3.x, float(m1 * p3.x + b1));
    }
    return TRUE;
}

BOOL CTTFSew::CrossSegment(CFPoint& out, CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
    if (!IntersectLines(out, a, b, c, d)) {
        out = d;
        return TRUE;
    }
    return CEMath::min2(c.x, d.x) <= out.x && out.x <= CEMath::max2(c.x, d.x) && CEMath::min2(c.y, d.y) <= out.y &&
           out.y <= CEMath::max2(c.y, d.y);
}

namespace {

CFPoint TtfOneUnitTowards(CFPoint from, CFPoint to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    return length > 0.0f ? CFPoint(from.x + dx / length, from.y + dy / length) : from;
}

bool TtfSame(CFPoint a, CFPoint b) {
    return a.x == b.x && a.y == b.y;
}

// Casts each interior point of `from` onto `onto`'s segments along the line the caster gives,
// inserting each crossing into `copy` after the segment's start.
template <class Caster>
void TtfCastInterior(const std::vector<CFPoint>& from, const std::vector<CFPoint>& onto, std::vector<CFPoint>& copy,
                     Caster lineThrough) {
    size_t segment = 0;
    size_t inserted = 0;
    for (size_t i = 1; i + 1 < from.size(); ++i) {
        const CFPoint other = lineThrough(from[i]);
        for (size_t j = segment; j + 1 < onto.size(); ++j) {
            CFPoint crossing;
            if (CTTFSew::CrossSegment(crossing, other, from[i], onto[j], onto[j + 1])) {
                copy.insert(copy.begin() + std::ptrdiff_t(j + 1 + inserted), crossing);
                ++inserted;
                segment = j;
                break;
            }
        }
    }
}

size_t TtfNearest(CFPoint p, const std::vector<CFPoint>& points) {
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < points.size(); ++i) {
        const float dx = points[i].x - p.x, dy = points[i].y - p.y;
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

void CTTFSew::PairRails(std::vector<CFPoint>& out, const std::vector<CFPoint>& a, const std::vector<CFPoint>& b) {
    if (a.empty() || b.empty())
        return;
    CFPoint a0 = a.front(), b0 = b.front(), aN = a.back(), bN = b.back();
    if (TtfSame(a0, b0) && a.size() > 1 && b.size() > 1) {
        a0 = TtfOneUnitTowards(a0, a[1]);
        b0 = TtfOneUnitTowards(b0, b[1]);
    }
    if (TtfSame(aN, bN) && a.size() > 1 && b.size() > 1) {
        aN = TtfOneUnitTowards(aN, a[a.size() - 2]);
        bN = TtfOneUnitTowards(bN, b[b.size() - 2]);
    }
    std::vector<CFPoint> aCopy = a, bCopy = b;
    if (a.size() > 2 || b.size() > 2) {
        CFPoint meeting;
        if (IntersectLines(meeting, a0, b0, aN, bN)) {
            TtfCastInterior(b, a, aCopy, [&](CFPoint) { return meeting; });
            TtfCastInterior(a, b, bCopy, [&](CFPoint) { return meeting; });
        } else {
            TtfCastInterior(b, a, aCopy, [&](CFPoint p) { return CFPoint(p.x + (a0.x - b0.x), p.y + (a0.y - b0.y)); });
            TtfCastInterior(a, b, bCopy, [&](CFPoint p) { return CFPoint(p.x + (b0.x - a0.x), p.y + (b0.y - a0.y)); });
        }
    }
    if (aCopy.size() == bCopy.size()) {
        for (size_t i = 0; i < aCopy.size(); ++i) {
            out.push_back(aCopy[i]);
            out.push_back(bCopy[i]);
        }
        return;
    }
    std::vector<int> aCount(a.size(), 0), bCount(b.size(), 0);
    for (const CFPoint& p : a)
        ++bCount[TtfNearest(p, b)];
    for (const CFPoint& p : b)
        ++aCount[TtfNearest(p, a)];
    size_t ia = 0, ib = 0;
    while (ia < a.size() && ib < b.size()) {
        out.push_back(a[ia]);
        out.push_back(b[ib]);
        --aCount[ia];
        --bCount[ib];
        // Every step lowers both counts, so the walk ends.
        const bool nextA = aCount[ia] < 1, nextB = bCount[ib] < 1;
        if (nextA)
            ++ia;
        if (nextB)
            ++ib;
    }
}

CFRect CTTFSew::GetElementsExtent(const CTypeAndPointsArray& elements) {
    CFRect extent;
    extent.left = extent.top = 1e10f;
    extent.right = extent.bottom = -1e10f;
    for (const CTypeAndPoints& element : elements)
        for (const CFPoint& p : element.m_Points) {
            extent.left = CEMath::min2(extent.left, p.x);
            extent.top = CEMath::min2(extent.top, p.y);
            extent.right = CEMath::max2(extent.right, p.x);
            extent.bottom = CEMath::max2(extent.bottom, p.y);
        }
    return extent;
}
