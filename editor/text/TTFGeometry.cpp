/*
 * Turns glyph contours and traced strokes into flattened float points, then into integer sewing
 * segments and polylines. The Add functions collect elements with the glyph origin already taken
 * off; a satin element holds its points as alternating rail 1, rail 2 pairs, an order PairRails
 * sets up and MakeSew depends on. MakeSew and MakeGlyphPolylines scale all elements by one common
 * fit, so the elements must be complete and the black box and origin members set before either
 * runs. MakeSew appends to m_Sew and may retype the segment that was last in it.
 */
#include "editor/text/TTFGeometry.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

// The first digit of a satin type tells the rail it is entered on, the second the rail it is left
// on. This changes just the second: Satin12 becomes Satin11, Satin22 becomes Satin21, and other
// types pass through.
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

// Splits the cubic in half until both control points lie within half a unit of the chord. It adds
// p3 but not p0, so the caller must have put the start point in already; that also keeps the
// midpoint shared by two halves from appearing twice.
void TtfFlatten(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, int depth) {
    const float dx = p3.x - p0.x, dy = p3.y - p0.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float d1, d2;
    // A closed piece has no chord to measure from, and dividing by its length would fail, so the
    // control points' distances to the ends are used.
    if (length == 0.0f) {
        d1 = std::hypot(p1.x - p0.x, p1.y - p0.y);
        d2 = std::hypot(p2.x - p3.x, p2.y - p3.y);
    } else {
        d1 = std::fabs((p1.x - p0.x) * dy - (p1.y - p0.y) * dx) / length;
        d2 = std::fabs((p2.x - p3.x) * dy - (p2.y - p3.y) * dx) / length;
    }
    // The flatness test is false for NaN, so without the finite checks a bad point would split all
    // the way down to the depth limit and double the output at each level.
    if ((d1 < 0.5f && d2 < 0.5f) || depth >= CTTFSew::kMaxFlattenDepth || !TtfFinite(p0) || !TtfFinite(p1) ||
        !TtfFinite(p2) || !TtfFinite(p3)) {
        out.push_back(p3);
        return;
    }
    const CFPoint a = TtfMid(p0, p1), b = TtfMid(p1, p2), c = TtfMid(p2, p3);
    const CFPoint ab = TtfMid(a, b), bc = TtfMid(b, c);
    const CFPoint m = TtfMid(ab, bc);
    // First half before second, so the points come out in curve order.
    TtfFlatten(out, p0, a, ab, m, depth + 1);
    TtfFlatten(out, m, bc, c, p3, depth + 1);
}

} // namespace

BOOL CTTFSew::FlattenCubic(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
    TtfFlatten(out, p0, p1, p2, p3, 0);
    return TRUE;
}

namespace {

// A contour's quadratics as cubics, flattened from the first point on.
std::vector<CFPoint> TtfFlattenContour(const glyphtrace::Contour& contour) {
    std::vector<CFPoint> points;
    if (contour.empty())
        return points;
    // The quads after the first add no start point, so each is taken to begin where the one before
    // it ended.
    points.emplace_back(contour.front().x0, contour.front().y0);
    for (const glyphtrace::Quad& q : contour) {
        const CFPoint p0(q.x0, q.y0), p1(q.cx, q.cy), p2(q.x1, q.y1);
        // Raising the degree this way keeps the curve exactly the same. On one axis, a quad 0, 3,
        // 6 gets the cubic controls (0 + 6) / 3 = 2 and (6 + 6) / 3 = 4.
        CTTFSew::FlattenCubic(points, p0, CFPoint((p0.x + 2 * p1.x) / 3, (p0.y + 2 * p1.y) / 3),
                              CFPoint((p2.x + 2 * p1.x) / 3, (p2.y + 2 * p1.y) / 3), p2);
    }
    return points;
}

void TtfLessOrigin(std::vector<CFPoint>& points, float originX, float originY) {
    for (CFPoint& p : points) {
        p.x -= originX;
        p.y -= originY;
    }
}

} // namespace

void CTTFSew::AddContour(const glyphtrace::Contour& contour, float originX, float originY,
                         CTypeAndPointsArray& elements) {
    if (contour.empty())
        return;
    CTypeAndPoints element;
    element.m_Points = TtfFlattenContour(contour);
    TtfLessOrigin(element.m_Points, originX, originY);
    elements.push_back(std::move(element));
}

void CTTFSew::AddRunElement(const glyphtrace::StrokeElement& element, float originX, float originY,
                            CTypeAndPointsArray& elements) {
    if (element.run.empty())
        return;
    CTypeAndPoints run;
    for (const glyphtrace::Point& p : element.run)
        run.m_Points.emplace_back(p.x - originX, p.y - originY);
    // A lone point is doubled because MakeSew looks for a join with the previous segment only when
    // an element has at least two points.
    if (run.m_Points.size() == 1)
        run.m_Points.push_back(run.m_Points.front());
    elements.push_back(std::move(run));
}

void CTTFSew::AddSatinElement(const glyphtrace::StrokeElement& element, float originX, float originY,
                              CTypeAndPointsArray& elements) {
    std::vector<CFPoint> all;
    for (const glyphtrace::Stroke& stroke : element.strokes) {
        if (stroke.rail1.empty() || stroke.rail2.empty())
            continue;
        std::vector<CFPoint> zigzag;
        PairRails(zigzag, TtfFlattenContour(stroke.rail1), TtfFlattenContour(stroke.rail2));
        TtfLessOrigin(zigzag, originX, originY);
        // More than one pair is required in the new stroke, so that dropping its first pair still
        // leaves something to add.
        if (all.size() >= 2 && zigzag.size() > 2) {
            const CFPoint& a = all[all.size() - 2];
            const CFPoint& b = all.back();
            const bool continues = std::fabs(a.x - zigzag[0].x) < 0.01f && std::fabs(a.y - zigzag[0].y) < 0.01f &&
                                   std::fabs(b.x - zigzag[1].x) < 0.01f && std::fabs(b.y - zigzag[1].y) < 0.01f;
            // The stroke starts on the pair the last one ended with, within 0.01 on each axis; its
            // first pair is removed so that pair isn't sewn twice.
            if (continues) {
                zigzag.erase(zigzag.begin(), zigzag.begin() + 2);
            } else if (zigzag.size() > 3) {
                zigzag.resize(zigzag.size() - 2);
                std::reverse(zigzag.begin(), zigzag.end());
            }
        }
        all.insert(all.end(), zigzag.begin(), zigzag.end());
    }
    if (all.empty())
        return;
    CTypeAndPoints satin;
    // MakeSew recognises satin by this value, and it is also the segment type that stays when no
    // join is found.
    satin.m_Type = 5;
    satin.m_Points = std::move(all);
    elements.push_back(std::move(satin));
}

// Treats both lines as endless. For (0,0)-(2,2) and (0,4)-(2,2) the slopes are 1 and -1, the
// offsets 0 and 4, so x = 4 / 2 = 2 and y = 2. On FALSE, out is left unwritten.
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
    // Zero stands in for a vertical line's slope to avoid dividing by nearly nothing; the branches
    // below never use the slope of a vertical line.
    const double m1 = vertical1 ? 0.0 : double(p2.y - p1.y) / double(p2.x - p1.x);
    const double m2 = vertical2 ? 0.0 : double(p4.y - p3.y) / double(p4.x - p3.x);
    const double b1 = double(p1.y) - m1 * p1.x, b2 = double(p3.y) - m2 * p3.x;
    if (!vertical1 && !vertical2) {
        // Lines running in opposite directions get past the angle test, since their angles differ
        // by about pi, so the slopes are compared as well.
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

// Line a-b is endless, while c-d counts as a segment. Parallel lines are reported as crossing at
// d, so a caster always gets a point in that case.
BOOL CTTFSew::CrossSegment(CFPoint& out, CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
    if (!IntersectLines(out, a, b, c, d)) {
        out = d;
        return TRUE;
    }
    // The point already lies on the line through c and d, so a bounding box test with inclusive
    // ends is enough to place it on the segment.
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
    // The search resumes at the segment of the last hit, so crossings keep the order of the rail
    // and never step back.
    size_t segment = 0;
    size_t inserted = 0;
    for (size_t i = 1; i + 1 < from.size(); ++i) {
        const CFPoint other = lineThrough(from[i]);
        for (size_t j = segment; j + 1 < onto.size(); ++j) {
            CFPoint crossing;
            if (CTTFSew::CrossSegment(crossing, other, from[i], onto[j], onto[j + 1])) {
                // Earlier insertions all lie before this place, so the index shifts by their
                // number. A first hit on segment 0 goes to index 1, a second on segment 1 to 1 + 1
                // + 1 = 3, between the original points 1 and 2.
                copy.insert(copy.begin() + std::ptrdiff_t(j + 1 + inserted), crossing);
                ++inserted;
                segment = j;
                break;
            }
        }
    }
}

// On a tie the lower index wins. An empty list would give 0, which is no valid index; PairRails
// returns early for empty rails.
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
    // Rails that meet in a point give no direction for the line across them, so each end is moved
    // one unit along its own rail. The moved ends serve the casting alone; the output keeps the
    // real points.
    if (TtfSame(a0, b0) && a.size() > 1 && b.size() > 1) {
        a0 = TtfOneUnitTowards(a0, a[1]);
        b0 = TtfOneUnitTowards(b0, b[1]);
    }
    if (TtfSame(aN, bN) && a.size() > 1 && b.size() > 1) {
        aN = TtfOneUnitTowards(aN, a[a.size() - 2]);
        bN = TtfOneUnitTowards(bN, b[b.size() - 2]);
    }
    std::vector<CFPoint> aCopy = a, bCopy = b;
    // Two rails of two points each have no interior points to cast and pair up directly.
    if (a.size() > 2 || b.size() > 2) {
        CFPoint meeting;
        // The lines across the two ends meet at the centre of a fan, and each interior point is
        // cast along its ray from there. When they are parallel, points are cast along the
        // direction across the start instead.
        if (IntersectLines(meeting, a0, b0, aN, bN)) {
            TtfCastInterior(b, a, aCopy, [&](CFPoint) { return meeting; });
            TtfCastInterior(a, b, bCopy, [&](CFPoint) { return meeting; });
        } else {
            TtfCastInterior(b, a, aCopy, [&](CFPoint p) { return CFPoint(p.x + (a0.x - b0.x), p.y + (a0.y - b0.y)); });
            TtfCastInterior(a, b, bCopy, [&](CFPoint p) { return CFPoint(p.x + (b0.x - a0.x), p.y + (b0.y - a0.y)); });
        }
    }
    // When every interior point found a crossing, both copies have the same size: rails of 3 and 4
    // points each grow to 5. Points with the same index then belong together.
    if (aCopy.size() == bCopy.size()) {
        for (size_t i = 0; i < aCopy.size(); ++i) {
            out.push_back(aCopy[i]);
            out.push_back(bCopy[i]);
        }
        return;
    }
    // Some cast missed, so the original points are paired by nearness. Each count says how many
    // points of the other rail are closest to this one, and so how long the walk stays on it.
    // Counts 2, 1 on a and 1, 0, 1 on b give the pairs a0 b0, a0 b1, a1 b2.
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
    // Starts inside out so that the first point replaces all four sides. With no points it stays
    // so, the width and height are negative, and FitToBlackBox leaves the scale alone.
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

CTTFSew::Fit CTTFSew::FitToBlackBox(const CTypeAndPointsArray& elements) const {
    const CFRect extent = GetElementsExtent(elements);
    Fit fit;
    const float width = extent.right - extent.left, height = extent.bottom - extent.top;
    // An extent of no width or height has no scale to fit; the points keep their size.
    if (width > 0.0f)
        fit.sx = float(m_BlackBoxX) / width;
    if (height > 0.0f)
        fit.sy = float(m_BlackBoxY) / height;
    // The offsets apply after scaling, and oy is subtracted by TtfMap: an origin of 30 over a
    // black box of 20 moves the points by -10 in y. Origins that give no positive offset count as
    // 0.
    fit.ox = m_OriginX > 0 ? float(m_OriginX) : 0.0f;
    fit.oy = m_OriginY > m_BlackBoxY ? float(m_OriginY - m_BlackBoxY) : 0.0f;
    return fit;
}

namespace {

CPoint TtfPointAt(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

CPoint TtfMap(CFPoint p, float sx, float sy, float ox, float oy) {
    return CPoint(CEMath::round(p.x * sx + ox), CEMath::round(p.y * sy - oy));
}

// Widened before subtracting, so that far apart points can't overflow int.
long long TtfSquared(CPoint a, CPoint b) {
    const long long dx = (long long)b.x - a.x, dy = (long long)b.y - a.y;
    return dx * dx + dy * dy;
}

// The point t / n of the way from a to b, truncated toward zero.
CPoint TtfBetween(CPoint a, CPoint b, long long t, long long n) {
    return CPoint(int(a.x + ((long long)b.x - a.x) * t / n), int(a.y + ((long long)b.y - a.y) * t / n));
}

long long TtfSteps(long long squared) {
    return (long long)std::ceil(std::sqrt(double(squared)) / std::sqrt(double(CTTFSew::kMaxStepSquared)));
}

bool TtfIsSatin(SewSegType type) {
    // A range test, so the four satin types must stay next to each other in the enumeration.
    return type >= SewSegSatin11 && type <= SewSegSatin22;
}

} // namespace

void CTTFSew::MakeSew(const CTypeAndPointsArray& elements) {
    // One fit for all elements keeps them in place relative to each other.
    const Fit fit = FitToBlackBox(elements);
    for (const CTypeAndPoints& element : elements) {
        const bool satin = element.m_Type == 5;
        std::vector<CPoint> mapped;
        mapped.reserve(element.m_Points.size());
        for (const CFPoint& p : element.m_Points)
            mapped.push_back(TtfMap(p, fit.sx, fit.sy, fit.ox, fit.oy));
        CPoints points;
        for (size_t j = 0; j < mapped.size(); ++j) {
            // An even index starts a new pair. If either rail moves too far from the previous
            // pair, whole pairs are added between them, counted by the longer rail, which keeps
            // the points alternating. At 2.5 maximum steps k is 2, giving pairs at 1/3 and 2/3 of
            // the way.
            if (satin && j >= 2 && j % 2 == 0 && j + 1 < mapped.size()) {
                const CPoint pe = mapped[j - 2], po = mapped[j - 1], c = mapped[j], n = mapped[j + 1];
                const long long m = std::max(TtfSquared(pe, c), TtfSquared(po, n));
                if (m > kMaxStepSquared) {
                    const long long k = TtfSteps(m) - 1;
                    for (long long t = 1; t <= k; ++t) {
                        points.Add(TtfBetween(pe, c, t, k + 1));
                        points.Add(TtfBetween(po, n, t, k + 1));
                    }
                }
            }
            points.Add(mapped[j]);
        }

        SewSegType type = SewSegType(element.m_Type);
        // Segments from an earlier call count too, so the first element can join onto them.
        const int last = m_Sew.GetSize() - 1;
        if (last >= 0 && points.GetSize() > 1) {
            CSewSeg previous = m_Sew.GetAt(last);
            const CPoints before = previous.GetPoints();
            const SewSegType lastType = previous.GetType();
            // The points are rounded by now, so ends that land on the same integer position
            // compare as equal. For satin, c is the start of rail 1 and d the start of rail 2.
            const CPoint c = TtfPointAt(points, 0), d = TtfPointAt(points, 1);
            if ((lastType == SewSegStitch || lastType == SewSegFeed) && satin && before.GetSize() > 0) {
                const CPoint end = TtfPointAt(before, before.GetSize() - 1);
                // The run ends on one of the two rails, and that rail becomes the satin's entry:
                // 12 for rail 1, 22 for rail 2.
                if (end == c)
                    type = SewSegSatin12;
                else if (end == d)
                    type = SewSegSatin22;
            } else if (TtfIsSatin(lastType) && before.GetSize() > 1) {
                // The previous satin's last pair, a on rail 1 and b on rail 2. The point that is
                // shared sets both sides: if d equals a, the new satin becomes Satin22 and a
                // previous Satin12 becomes Satin11. Without a match both types stay as they are.
                const CPoint a = TtfPointAt(before, before.GetSize() - 2), b = TtfPointAt(before, before.GetSize() - 1);
                SewSegType exit = lastType;
                if (!satin) {
                    if (c == a)
                        exit = SetExitRail1(lastType);
                    else if (c == b)
                        exit = SetExitRail2(lastType);
                } else if (c == a) {
                    type = SewSegSatin12;
                    exit = SetExitRail1(lastType);
                } else if (c == b) {
                    type = SewSegSatin12;
                    exit = SetExitRail2(lastType);
                } else if (d == a) {
                    type = SewSegSatin22;
                    exit = SetExitRail1(lastType);
                } else if (d == b) {
                    type = SewSegSatin22;
                    exit = SetExitRail2(lastType);
                }
                previous.SetType(exit);
                // The change was made on a local copy, so it has to be written back.
                m_Sew.SetAt(last, previous);
            }
        }
        m_Sew.Add(CSewSeg(type, m_RegionColor, points, 1));
    }
}

// Appends one line per element to each array, in the same order, using the same fit as MakeSew so
// that the two agree. The densified lines split long gaps between any neighbouring points, which
// for satin includes the steps across from rail to rail.
void CTTFSew::MakeGlyphPolylines(const CTypeAndPointsArray& elements, std::vector<CPolylineBufI>& exact,
                                 std::vector<CPolylineBufI>& densified) const {
    const Fit fit = FitToBlackBox(elements);
    for (const CTypeAndPoints& element : elements) {
        CPolylineBufI line;
        for (const CFPoint& p : element.m_Points)
            line.AddPoint(TtfMap(p, fit.sx, fit.sy, fit.ox, fit.oy));
        exact.push_back(line);
    }
    for (const CTypeAndPoints& element : elements) {
        CPolylineBufI line;
        CPoint previous;
        bool first = true;
        for (const CFPoint& p : element.m_Points) {
            const CPoint c = TtfMap(p, fit.sx, fit.sy, fit.ox, fit.oy);
            // The first point has no predecessor, so its distance is set to 0 and nothing is
            // inserted before it.
            const long long squared = first ? 0 : TtfSquared(previous, c);
            if (squared > kMaxStepSquared) {
                const long long k = TtfSteps(squared);
                // Stops short of k because the end point itself is added below.
                for (long long t = 1; t < k; ++t)
                    line.AddPoint(TtfBetween(previous, c, t, k));
            }
            line.AddPoint(c);
            previous = c;
            first = false;
        }
        densified.push_back(line);
    }
}
