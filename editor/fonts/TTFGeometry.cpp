/*
 * Turns traced glyph shapes into sewing segments. Contours, runs and satin strokes are first
 * collected as elements, lists of float points relative to one origin, with curves flattened and
 * satin rails paired into a zigzag. MakeSew and MakeGlyphPolylines then scale them to the glyph's
 * black box, round them to integers and split long steps. The scale comes from the extent of all
 * elements together, so the list must be complete before either is called, and every element must
 * have been added with the same origin.
 */
#include "editor/fonts/TTFGeometry.h"

#include "makerlibs/glyphtrace/RailPairing.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

// Of the two digits in a satin type only the second, the exit rail, changes; the first, the entry
// rail, is kept. Satin22 becomes Satin21, and types other than satin come back unchanged.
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

// Halves the curve until both control points lie less than 0.5 from the chord, then adds the end
// point alone. The start point is left to the caller, so neighbouring pieces do not repeat their
// common point.
void TtfFlatten(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, int depth) {
    const float dx = p3.x - p0.x, dy = p3.y - p0.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float d1, d2;
    // A curve that ends where it starts has no chord to measure from and would divide by zero, so
    // the control points' distances to the end points are used.
    if (length == 0.0f) {
        d1 = std::hypot(p1.x - p0.x, p1.y - p0.y);
        d2 = std::hypot(p2.x - p3.x, p2.y - p3.y);
    } else {
        d1 = std::fabs((p1.x - p0.x) * dy - (p1.y - p0.y) * dx) / length;
        d2 = std::fabs((p2.x - p3.x) * dy - (p2.y - p3.y) * dx) / length;
    }
    // The depth bounds the recursion. Comparisons with NaN are false, so without the finite checks
    // a broken coordinate would be split all the way down to that depth in every branch.
    if ((d1 < 0.5f && d2 < 0.5f) || depth >= CTTFSew::kMaxFlattenDepth || !TtfFinite(p0) || !TtfFinite(p1) ||
        !TtfFinite(p2) || !TtfFinite(p3)) {
        out.push_back(p3);
        return;
    }
    const CFPoint a = TtfMid(p0, p1), b = TtfMid(p1, p2), c = TtfMid(p2, p3);
    const CFPoint ab = TtfMid(a, b), bc = TtfMid(b, c);
    const CFPoint m = TtfMid(ab, bc);
    // The first half goes before the second, which keeps the points in curve order.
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
    points.emplace_back(contour.front().x0, contour.front().y0);
    for (const glyphtrace::Quad& q : contour) {
        const CFPoint p0(q.x0, q.y0), p1(q.cx, q.cy), p2(q.x1, q.y1);
        // A quadratic is the same curve as a cubic whose control points lie two thirds of the way
        // from each end to the quadratic's own. With x values 0, 3 and 6 they are at 2 and 4.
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
    // A run of a single point is doubled, because MakeSew joins an element to its neighbour only
    // when it has at least two points.
    if (run.m_Points.size() == 1)
        run.m_Points.push_back(run.m_Points.front());
    elements.push_back(std::move(run));
}

void CTTFSew::AddSatinElement(const glyphtrace::StrokeElement& element, float originX, float originY,
                              CTypeAndPointsArray& elements) {
    std::vector<CFPoint> all;
    for (const glyphtrace::Stroke& stroke : element.strokes) {
        // A stroke needs both rails to make a zigzag; one without is passed over and the others
        // are still used.
        if (stroke.rail1.empty() || stroke.rail2.empty())
            continue;
        std::vector<CFPoint> zigzag;
        PairRails(zigzag, TtfFlattenContour(stroke.rail1), TtfFlattenContour(stroke.rail2));
        TtfLessOrigin(zigzag, originX, originY);
        glyphtrace::JoinPieceZigzag(all, std::move(zigzag));
    }
    if (all.empty())
        return;
    CTypeAndPoints satin;
    // 5 is the type by which MakeSew knows a satin element. Its points must alternate between the
    // rails: even indexes on one, odd on the other.
    satin.m_Type = 5;
    satin.m_Points = std::move(all);
    elements.push_back(std::move(satin));
}

// The pairing is the tracer's own, which shapes its pieces by it.
namespace {

glyphtrace::Point TtfToPoint(CFPoint p) { return glyphtrace::Point{p.x, p.y}; }

} // namespace

BOOL CTTFSew::IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4) {
    // Starts from the caller's value, so out keeps it if the tracer finds no crossing and writes
    // nothing.
    glyphtrace::Point crossing{out.x, out.y};
    const bool met = glyphtrace::IntersectLines(crossing, TtfToPoint(p1), TtfToPoint(p2), TtfToPoint(p3), TtfToPoint(p4));
    out = CFPoint(crossing.x, crossing.y);
    return met ? TRUE : FALSE;
}

BOOL CTTFSew::CrossSegment(CFPoint& out, CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
    glyphtrace::Point crossing{out.x, out.y};
    const bool on = glyphtrace::CrossSegment(crossing, TtfToPoint(a), TtfToPoint(b), TtfToPoint(c), TtfToPoint(d));
    out = CFPoint(crossing.x, crossing.y);
    return on ? TRUE : FALSE;
}

// Appends to out and leaves what is already there.
void CTTFSew::PairRails(std::vector<CFPoint>& out, const std::vector<CFPoint>& a, const std::vector<CFPoint>& b) {
    std::vector<glyphtrace::Point> ga, gb, zigzag;
    ga.reserve(a.size());
    gb.reserve(b.size());
    for (const CFPoint& p : a)
        ga.push_back(TtfToPoint(p));
    for (const CFPoint& p : b)
        gb.push_back(TtfToPoint(p));
    glyphtrace::PairRails(zigzag, ga, gb);
    for (const glyphtrace::Point& p : zigzag)
        out.emplace_back(p.x, p.y);
}

// Without any points the extent stays inside out, with left above right. Its width and height are
// then negative, and FitToBlackBox leaves the scale alone.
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

// Uses only the size of the extent, not its position: an extent 50 wide in a box of 100 gives a
// scale of 2, wherever it lies. The points must therefore already be relative to the glyph's
// origin.
CTTFSew::Fit CTTFSew::FitToBlackBox(const CTypeAndPointsArray& elements) const {
    const CFRect extent = GetElementsExtent(elements);
    Fit fit;
    const float width = extent.right - extent.left, height = extent.bottom - extent.top;
    // An extent of no width or height has no scale to fit; the points keep their size.
    if (width > 0.0f)
        fit.sx = float(m_BlackBoxX) / width;
    if (height > 0.0f)
        fit.sy = float(m_BlackBoxY) / height;
    fit.ox = m_OriginX > 0 ? float(m_OriginX) : 0.0f;
    // TtfMap adds ox but subtracts oy. With an origin of 30 and a box height of 20, all points
    // move by -10 in y; when the origin is not above the box height, they stay.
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

// Computed in 64 bits, as the squares of large coordinate differences overflow an int.
long long TtfSquared(CPoint a, CPoint b) {
    const long long dx = (long long)b.x - a.x, dy = (long long)b.y - a.y;
    return dx * dx + dy * dy;
}

// The point t / n of the way from a to b, truncated toward zero.
CPoint TtfBetween(CPoint a, CPoint b, long long t, long long n) {
    return CPoint(int(a.x + ((long long)b.x - a.x) * t / n), int(a.y + ((long long)b.y - a.y) * t / n));
}

// The smallest number of equal steps that are none of them too long: if the square limit were 100,
// a distance of 25 would take 3.
long long TtfSteps(long long squared) {
    return (long long)std::ceil(std::sqrt(double(squared)) / std::sqrt(double(CTTFSew::kMaxStepSquared)));
}

// Relies on the satin types being neighbours in the enumeration: a type inserted between them
// would count as satin here.
bool TtfIsSatin(SewSegType type) {
    return type >= SewSegSatin11 && type <= SewSegSatin22;
}

} // namespace

// Adds one segment per element to m_Sew, which is not cleared first, so the first element can also
// join a segment left by an earlier call. Where an element starts on an end point of the segment
// before it, the types of both are set so that the thread leaves and enters on that shared point.
void CTTFSew::MakeSew(const CTypeAndPointsArray& elements) {
    const Fit fit = FitToBlackBox(elements);
    for (const CTypeAndPoints& element : elements) {
        const bool satin = element.m_Type == 5;
        std::vector<CPoint> mapped;
        mapped.reserve(element.m_Points.size());
        for (const CFPoint& p : element.m_Points)
            mapped.push_back(TtfMap(p, fit.sx, fit.sy, fit.ox, fit.oy));
        CPoints points;
        for (size_t j = 0; j < mapped.size(); ++j) {
            // A satin's step is measured along the rails, from one pair of points to the next, and
            // the longer rail decides. New points go in as pairs, one on each rail, or the zigzag
            // would lose its alternation. Three steps give k = 2, with pairs at one third and two
            // thirds. A last point without a partner is added as it is.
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
        const int last = m_Sew.GetSize() - 1;
        if (last >= 0 && points.GetSize() > 1) {
            CSewSeg previous = m_Sew.GetAt(last);
            const CPoints before = previous.GetPoints();
            const SewSegType lastType = previous.GetType();
            const CPoint c = TtfPointAt(points, 0), d = TtfPointAt(points, 1);
            // After a running line or a feed only its last point matters. If it is the satin's
            // first point, the satin enters on rail 1, if the second, on rail 2; otherwise the
            // type stays as the element gave it.
            if ((lastType == SewSegStitch || lastType == SewSegFeed) && satin && before.GetSize() > 0) {
                const CPoint end = TtfPointAt(before, before.GetSize() - 1);
                if (end == c)
                    type = SewSegSatin12;
                else if (end == d)
                    type = SewSegSatin22;
            } else if (TtfIsSatin(lastType) && before.GetSize() > 1) {
                // The last two points of a satin lie one on each rail, so the one that the next
                // element touches tells on which rail the satin must end.
                const CPoint a = TtfPointAt(before, before.GetSize() - 2), b = TtfPointAt(before, before.GetSize() - 1);
                SewSegType exit = lastType;
                // A line starts at its first point, so only c is compared; a satin can also be
                // entered at d. The tests run in order, and when several points coincide the first
                // match wins.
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
                // previous is a local copy, so the new exit rail takes effect only once it is
                // written back.
                m_Sew.SetAt(last, previous);
            }
        }
        m_Sew.Add(CSewSeg(type, m_RegionColor, points, 1));
    }
}

// Appends one line per element to each list, in the same order, so a glyph's exact and densified
// lines correspond by position.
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
            // The first point has no predecessor, so no step is measured for it.
            const long long squared = first ? 0 : TtfSquared(previous, c);
            if (squared > kMaxStepSquared) {
                // Unlike MakeSew, this splits each step between consecutive points, so in a satin
                // the crossings from rail to rail are split too. The loop stops before k because
                // the end point itself is added below.
                const long long k = TtfSteps(squared);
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
