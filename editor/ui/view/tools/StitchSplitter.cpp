/*
 * Cuts the stitches of an object along a closed polygon into an inside and an outside set, or
 * keeps the inside alone when clipping. Both ways end in Walk, which follows the stitches point by
 * point, keeps track of the side it is on, and asks FindCrossing where a stitch meets the polygon.
 * The pieces go into one Collector per side; at the end tie stitches are added at the cuts and the
 * runs are written out with the first segment and id of each part. The polygon, its bounds and its
 * edge boxes are set up once in the constructor, and m_bClipping is on only while ClipSew walks.
 */
#include "editor/ui/view/tools/StitchSplitter.h"

#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/parts/ViewFrame.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/model/SewSeg.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double SplitterDistance(double ax, double ay, double bx, double by) {
    return std::hypot(bx - ax, by - ay);
}

double SplitterDistance(const CPoint& a, const CPoint& b) {
    return SplitterDistance(a.x, a.y, b.x, b.y);
}

// The point moved the distance toward the target, rounded per axis; the point itself when the
// two coincide.
CPoint SplitterToward(const CPoint& from, const CPoint& to, double distance) {
    const double length = SplitterDistance(from, to);
    // Coinciding points have no direction and would divide by zero. Otherwise 10 units from (0, 0)
    // toward (30, 40) give (6, 8).
    if (length == 0)
        return from;
    const double k = distance / length;
    return CPoint(CEMath::round(from.x + (double(to.x) - from.x) * k),
                  CEMath::round(from.y + (double(to.y) - from.y) * k));
}

struct SplitterHit {
    double x = 0, y = 0;
};

// Two computations of one crossing (the two edges at a vertex) differ in the last bits.
bool SplitterSameHit(const SplitterHit& a, const SplitterHit& b) {
    return std::fabs(a.x - b.x) <= 0.01 && std::fabs(a.y - b.y) <= 0.01;
}

// Exact, unlike SplitterSameHit: a hit just beside the end of a stitch does not count as lying on
// it.
bool SplitterHitIs(const SplitterHit& h, const CPoint& p) {
    return h.x == p.x && h.y == p.y;
}

} // namespace

// A chain of stitches of one type and colour, written as one segment. The two cut flags mark ends
// where the thread is interrupted and a tie stitch may be needed. Runs of type SewSegFeed only
// record a jump and are not written.
struct CStitchSplitter::Run {
    std::vector<CPoint> points;
    SewSegType type = SewSegStitch;
    UINT color = 0;
    bool cutStart = false;
    bool cutEnd = false;
};

// The pieces of one side: runs of points, and where each of the object's parts begins among them.
struct CStitchSplitter::Collector {
    std::vector<Run> runs;
    // Both flags are raised by Walk, after each segment and each part, and cleared together by the
    // next point. A raised newPart therefore comes with a raised newRun.
    bool newRun = true;
    bool newPart = true;
    std::vector<size_t> partFirstRun;
    std::vector<int> partSource;

    void BeginPart(size_t run, int part) {
        partFirstRun.push_back(run);
        partSource.push_back(part);
    }

    void Append(const CPoint& p, SewSegType type, UINT color, int part, bool asCut) {
        if (runs.empty()) {
            runs.push_back(Run{{p}, type, color, false, false});
            BeginPart(0, part);
            newRun = newPart = false;
            return;
        }
        const CPoint q = runs.back().points.back();
        // A repeated point would give a stitch of no length, but as the first point of a new run
        // or part it has to be kept.
        if (p == q && !newRun && !newPart)
            return;
        // Computed in 64 bits so that the squares of large distances do not overflow. The distance
        // is taken from the last point on this same side, which can be far back if the thread
        // spent a while on the other side; beyond the join distance the gap becomes a jump with a
        // cut at both ends.
        const LONGLONG dx = LONGLONG(p.x) - q.x, dy = LONGLONG(p.y) - q.y;
        if (asCut && dx * dx + dy * dy > kJoinDistanceSquared) {
            runs.back().cutEnd = true;
            if (newPart)
                BeginPart(runs.size(), part);
            runs.push_back(Run{{q, p}, SewSegFeed, color, false, false});
            runs.push_back(Run{{p}, type, color, true, false});
        } else if (newRun) {
            runs.back().cutEnd = true;
            runs.push_back(Run{{p}, type, color, true, false});
            if (newPart)
                BeginPart(runs.size() - 1, part);
        } else {
            // A gap of up to the join distance is bridged by one stitch along the cut.
            runs.back().points.push_back(p);
        }
        newRun = newPart = false;
    }
};

CStitchSplitter::CStitchSplitter(const CPolylineBufI& polygon, int tolerance, CEmbOne* object, BOOL report,
                                 IViewFrame* frame)
    : m_nTolerance(tolerance), m_pObject(object), m_bReport(report), m_pFrame(frame) {
    // The corners are copied, and a negative count gives an empty polygon instead of a bad range.
    m_Polygon.assign(polygon.m_pBuf.get(), polygon.m_pBuf.get() + std::max(0, polygon.m_nCount));
    m_rcPolygon.SetRectEmpty();
    if (!m_Polygon.empty()) {
        m_rcPolygon.SetRect(m_Polygon[0].x, m_Polygon[0].y, m_Polygon[0].x, m_Polygon[0].y);
        for (const CPoint& v : m_Polygon) {
            m_rcPolygon.left = std::min(m_rcPolygon.left, v.x);
            m_rcPolygon.top = std::min(m_rcPolygon.top, v.y);
            m_rcPolygon.right = std::max(m_rcPolygon.right, v.x);
            m_rcPolygon.bottom = std::max(m_rcPolygon.bottom, v.y);
        }
    }
    // Box k belongs to the edge from corner k to the next one, and the last edge closes the
    // polygon. FindCrossing relies on this order.
    for (size_t k = 0; k < m_Polygon.size(); ++k) {
        const CPoint& e0 = m_Polygon[k];
        const CPoint& e1 = m_Polygon[(k + 1) % m_Polygon.size()];
        m_EdgeBoxes.emplace_back(std::min(e0.x, e1.x), std::min(e0.y, e1.y), std::max(e0.x, e1.x),
                                 std::max(e0.y, e1.y));
    }
}

CStitchSplitter::~CStitchSplitter() = default;

// ---- inside test ----

BOOL CStitchSplitter::PointInPolygon(double px, double py) const {
    // Counts the edges met on the way from the point toward larger x; an odd count means inside. A
    // point within 0.001 of a corner, or on an edge that is not level, tests as outside, so
    // callers that want the boundary included use PointInOrOnPolygon.
    const size_t n = m_Polygon.size();
    if (n < 3)
        return FALSE;
    // No edge reaches a point above, below or right of every corner: the count stays 0.
    if (py < m_rcPolygon.top || py > m_rcPolygon.bottom || px > m_rcPolygon.right)
        return FALSE;
    // The walk has to start at a corner off the point's horizontal, so that b holds a real height
    // to come from. If there is none the polygon is flat at that height.
    size_t start = n;
    for (size_t k = 0; k < n; ++k) {
        const CPoint& v = m_Polygon[k];
        if (std::fabs(v.x - px) <= 0.001 && std::fabs(v.y - py) <= 0.001)
            return FALSE;
        if (start == n && v.y != py)
            start = k;
    }
    if (start == n)
        return FALSE;
    int counter = 0;
    double b = m_Polygon[start].y;
    for (size_t k = 0; k < n; ++k) {
        const CPoint& vi = m_Polygon[(start + k) % n];
        const CPoint& vj = m_Polygon[(start + k + 1) % n];
        // An edge that does not reach the point's horizontal adds nothing.
        if (vi.y == vj.y || py < std::min(vi.y, vj.y) || py > std::max(vi.y, vj.y))
            continue;
        // b remembers the height from which the walk came down or up to the horizontal. Level
        // edges are skipped above and leave b alone, so a stretch along the horizontal is judged
        // by the edges before and after it.
        if (vj.y == py && vj.x >= px)
            b = vi.y;
        // A corner on the point's horizontal is met by both its edges: once when the polygon
        // crosses there, not at all when it only touches.
        if (vi.y == py && vi.x >= px && ((py < b) != (vj.y > py)))
            --counter;
        const double t = (py - vi.y) / (double(vj.y) - vi.y);
        if (t < 0 || t > 1)
            continue;
        const double offset = t * (double(vj.x) - vi.x);
        const double wanted = px - vi.x;
        if (std::fabs(offset - wanted) <= 0.001)
            return FALSE;
        if (offset >= wanted)
            ++counter;
    }
    return (counter & 1) != 0;
}

BOOL CStitchSplitter::PointInOrOnPolygon(const CPoint& p) const {
    if (PointInPolygon(p))
        return TRUE;
    if (m_Polygon.size() < 2)
        return FALSE;
    return CGeocmn::ChkPointOnPoly(p, m_Polygon.data(), UINT(m_Polygon.size()), 0) != GEO_NOT_FOUND;
}

// ---- crossing search ----

CPoint CStitchSplitter::AdjustHit(double hx, double hy, const CPoint& a, const CPoint& b) const {
    // Moves the hit on by the tolerance in the direction of the stitch, or snaps it to the nearer
    // end when an end is closer than the tolerance. With a tolerance of 5 on a stitch from 0 to
    // 100, a hit at 40 goes to 45 and one at 97 to 100. The result stays on the stitch apart from
    // rounding.
    const double da = SplitterDistance(hx, hy, a.x, a.y);
    const double db = SplitterDistance(hx, hy, b.x, b.y);
    const double t = m_nTolerance;
    if (da >= t && db >= t) {
        const double length = SplitterDistance(a, b);
        const double ux = (double(b.x) - a.x) / length, uy = (double(b.y) - a.y) / length;
        return CPoint(CEMath::round(hx + ux * t), CEMath::round(hy + uy * t));
    }
    return db < da ? b : a;
}

CStitchSplitter::Crossing CStitchSplitter::FindCrossing(const CPoint& a, const CPoint& b, int aInside,
                                                        int bInside) const {
    // A negative side means that the caller does not know it, and it is tested only where a case
    // needs it. In the result, kind 0 is a stitch that stays outside, 2 one that stays inside, and
    // 1 one that changes side or passes through.
    auto insideA = [&] { return aInside >= 0 ? aInside != 0 : PointInPolygon(a) != 0; };
    auto insideB = [&] { return bInside >= 0 ? bInside != 0 : PointInPolygon(b) != 0; };
    Crossing result;
    const size_t n = m_Polygon.size();
    const int minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const int minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    // Corners 0 and 2 are taken as opposite corners of the clip area, which holds for a rectangle
    // given in order round its sides.
    if (m_bClipping && n >= 3) {
        CRect clip(m_Polygon[0], m_Polygon[2]);
        clip.NormalizeRect();
        if (maxX < clip.left || minX > clip.right || maxY < clip.top || minY > clip.bottom)
            return result;
    }

    std::vector<SplitterHit> hits;
    auto addHit = [&hits](double x, double y) {
        // Each crossing must be listed once, because the number of hits selects the case below; a
        // crossing at a corner is found by both of its edges.
        const SplitterHit h{x, y};
        for (const SplitterHit& known : hits)
            if (SplitterSameHit(known, h))
                return;
        hits.push_back(h);
    };
    // A stitch whose box misses the polygon's meets no edge.
    const bool apart = n < 2 || maxX < m_rcPolygon.left || minX > m_rcPolygon.right ||
                       maxY < m_rcPolygon.top || minY > m_rcPolygon.bottom;
    for (size_t k = 0; !apart && k < n; ++k) {
        const CRect& box = m_EdgeBoxes[k];
        if (maxX < box.left || minX > box.right || maxY < box.top || minY > box.bottom)
            continue;
        const CPoint& e0 = m_Polygon[k];
        const CPoint& e1 = m_Polygon[(k + 1) % n];
        const int cross = CGeocmn::ChkSegSegCross(a, b, e0, e1);
        if (cross == SEG_CROSS) {
            double x = 0, y = 0;
            if (CGeocmn::GetSegSegCrossPoint(double(a.x), double(a.y), double(b.x), double(b.y), double(e0.x),
                                             double(e0.y), double(e1.x), double(e1.y), &x, &y))
                addHit(x, y);
        } else if (cross == SEG_COLLINEAR) {
            // The stitch and the edge overlap, and the ends of the shared stretch become the hits.
            // A stitch from 0 to 10 on an edge from 4 to 20 gives 4, the edge's end, and 10, the
            // stitch's own end.
            const bool e0On = CGeocmn::ChkPointOnSeg(e0, a, b, 0) != 0;
            const bool e1On = CGeocmn::ChkPointOnSeg(e1, a, b, 0) != 0;
            if (e0On && e1On) {
                addHit(e0.x, e0.y);
                addHit(e1.x, e1.y);
            } else if (e0On || e1On) {
                const CPoint& on = e0On ? e0 : e1;
                addHit(on.x, on.y);
                const CPoint& end = CGeocmn::ChkPointOnSeg(a, e0, e1, 0) ? a : b;
                addHit(end.x, end.y);
            } else {
                addHit(a.x, a.y);
                addHit(b.x, b.y);
            }
        }
    }

    if (hits.empty()) {
        result.kind = insideA() ? 2 : 0;
        return result;
    }
    if (hits.size() == 1) {
        const SplitterHit& h = hits[0];
        result.found = TRUE;
        result.c1 = AdjustHit(h.x, h.y, a, b);
        // The test uses the raw hit, since c1 may have been snapped to an end. At an end the side
        // of the opposite end decides.
        if (SplitterHitIs(h, a)) {
            result.atStart = TRUE;
            result.kind = insideB() ? 2 : 0;
        } else if (SplitterHitIs(h, b)) {
            result.atEnd = TRUE;
            result.kind = insideA() ? 2 : 0;
        } else {
            const int inside = (insideA() ? 1 : 0) + (insideB() ? 1 : 0);
            result.kind = inside == 2 ? 2 : inside == 1 ? 1 : 0;
        }
        return result;
    }
    if (hits.size() == 2) {
        SplitterHit h1 = hits[0], h2 = hits[1];
        CPoint c1 = AdjustHit(h1.x, h1.y, a, b);
        CPoint c2 = AdjustHit(h2.x, h2.y, a, b);
        // Crossings that fall on one point after the adjustment enclose no stitch, so the result
        // stays without a crossing.
        if (c1 == c2)
            return result;
        // The caller needs the crossings in sewing order. The raw hits are swapped along, because
        // the end tests below pair the first hit with a.
        if (SplitterDistance(c2, a) < SplitterDistance(c1, a)) {
            std::swap(c1, c2);
            std::swap(h1, h2);
        }
        result.found = TRUE;
        result.two = TRUE;
        result.c1 = c1;
        result.c2 = c2;
        result.atStart = SplitterHitIs(h1, a);
        result.atEnd = SplitterHitIs(h2, b);
        // With both ends on the boundary neither end tells the side, so the middle of the stitch
        // is tested.
        if (result.atStart && result.atEnd)
            result.kind = PointInOrOnPolygon(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2)) ? 2 : 0;
        else
            result.kind = 1;
        return result;
    }

    // Three hits or more: the stitch passes a concave polygon several times. In order along the
    // stitch, the side of each piece between hits decides where the side changes.
    std::sort(hits.begin(), hits.end(), [&a](const SplitterHit& l, const SplitterHit& r) {
        return SplitterDistance(l.x, l.y, a.x, a.y) < SplitterDistance(r.x, r.y, a.x, a.y);
    });
    std::vector<SplitterHit> stops;
    stops.push_back(SplitterHit{double(a.x), double(a.y)});
    stops.insert(stops.end(), hits.begin(), hits.end());
    stops.push_back(SplitterHit{double(b.x), double(b.y)});
    int side = -1;
    for (size_t k = 0; k + 1 < stops.size(); ++k) {
        const SplitterHit& s0 = stops[k];
        const SplitterHit& s1 = stops[k + 1];
        // A hit on an end of the stitch, which is itself a stop, would leave a piece of no length
        // whose side means nothing.
        if (SplitterSameHit(s0, s1))
            continue;
        const CPoint middle(CEMath::round((s0.x + s1.x) / 2), CEMath::round((s0.y + s1.y) / 2));
        const int pieceSide = PointInOrOnPolygon(middle) ? 1 : 0;
        // Pieces that are outside, inside, inside and outside give two passes, one entering and
        // one leaving; the hit between the equal pieces is only a touch.
        if (side >= 0 && pieceSide != side) {
            result.passes.push_back(AdjustHit(s0.x, s0.y, a, b));
            result.entering.push_back(pieceSide == 1);
        }
        side = pieceSide;
    }
    if (result.passes.empty()) {
        result.kind = insideA() ? 2 : 0;
        return result;
    }
    result.found = TRUE;
    result.kind = 1;
    // Walk compares c1 with that of the neighbouring stitches, so it is set here as well.
    result.c1 = result.passes.front();
    return result;
}

// ---- the walk ----

void CStitchSplitter::GatherParts(CSew& all, CColorList& parts, CWordArray& partIds) const {
    if (m_pObject)
        m_pObject->GetPartStitchesInSewOrder(all, parts, partIds);
}

BOOL CStitchSplitter::Split(CSew& outside, CSew& inside, CDWordArray& outsideFirstSegs,
                            CDWordArray& insideFirstSegs, CDWordArray& outsidePartIds,
                            CDWordArray& insidePartIds) {
    CSew all;
    CColorList parts;
    CWordArray partIds;
    GatherParts(all, parts, partIds);
    return SplitSew(all, parts, partIds, outside, inside, outsideFirstSegs, insideFirstSegs, outsidePartIds,
                    insidePartIds);
}

BOOL CStitchSplitter::Clip(CSew& inside) {
    CSew all;
    CColorList parts;
    CWordArray partIds;
    GatherParts(all, parts, partIds);
    return ClipSew(all, parts, partIds, inside);
}

BOOL CStitchSplitter::SplitSew(const CSew& all, const CColorList& parts, const CWordArray& partIds,
                               CSew& outside, CSew& inside, CDWordArray& outsideFirstSegs,
                               CDWordArray& insideFirstSegs, CDWordArray& outsidePartIds,
                               CDWordArray& insidePartIds) {
    m_bClipping = FALSE;
    // Both outputs are filled even when the answer is FALSE; the message appears only with
    // reporting on and a frame to show it.
    const BOOL both = Walk(all, parts, partIds, &outside, inside, &outsideFirstSegs, insideFirstSegs,
                           &outsidePartIds, insidePartIds);
    if (!both && m_bReport && m_pFrame)
        m_pFrame->ShowMessage(kOneSideEmptyMessage);
    return both;
}

BOOL CStitchSplitter::ClipSew(const CSew& all, const CColorList& parts, const CWordArray& partIds,
                              CSew& inside) {
    m_bClipping = TRUE;
    CDWordArray firstSegs, ids;
    // Walk appends, and inside may already hold segments, so only growth counts as success. Walk's
    // own answer is no use here, being FALSE without an outside set.
    const int before = inside.GetSize();
    Walk(all, parts, partIds, nullptr, inside, nullptr, firstSegs, nullptr, ids);
    m_bClipping = FALSE;
    return inside.GetSize() > before;
}

BOOL CStitchSplitter::Walk(const CSew& all, const CColorList& parts, const CWordArray& partIds, CSew* outside,
                           CSew& inside, CDWordArray* outsideFirstSegs, CDWordArray& insideFirstSegs,
                           CDWordArray* outsidePartIds, CDWordArray& insidePartIds) {
    Collector out, in;
    BOOL haveFirst = FALSE, haveLast = FALSE;
    CPoint firstCross, lastCross;
    auto recordCrossing = [&](const CPoint& c) {
        if (!haveFirst)
            firstCross = c;
        haveFirst = haveLast = TRUE;
        lastCross = c;
    };

    const int segCount = all.GetSize();
    const int partCount = int(parts.size());
    std::vector<CPoint> pts;
    std::vector<int> inFlags;
    for (int p = 0; p < partCount; ++p) {
        // The part records come from the object; a record outside the stitches gives an empty part.
        const int begin = std::clamp(parts[size_t(p)].m_nFirst, 0, segCount);
        // Not below begin, so part records that run backwards give an empty part.
        const int end =
            p + 1 < partCount ? std::clamp(parts[size_t(p) + 1].m_nFirst, begin, segCount) : segCount;
        for (int s = begin; s < end; ++s) {
            const CSewSeg seg = all.GetAt(s);
            const SewSegType type = seg.GetType();
            const UINT color = seg.GetColor();
            const CPoints& source = seg.GetRep()->m_Points;
            const int m = source.GetSize();
            pts.resize(size_t(m));
            inFlags.resize(size_t(m));
            for (int i = 0; i < m; ++i) {
                source.GetAt(i, &pts[size_t(i)]);
                // Tested once per point, because a crossing may be asked for again from the stitch
                // before and the stitch after.
                inFlags[size_t(i)] = PointInPolygon(pts[size_t(i)]) ? 1 : 0;
            }
            // The stitch from point i0 to the next, the sides of its ends known.
            auto crossingOf = [&](int i0) {
                const size_t k = size_t(i0);
                return FindCrossing(pts[k], pts[k + 1], inFlags[k], inFlags[k + 1]);
            };
            auto give = [&](Collector& c, const CPoint& point, bool asCut = false) {
                c.Append(point, type, color, p, asCut);
            };
            if (m > 0) {
                // The side the walk is on now. It can differ from the flag of the current point
                // when a stitch only touches the polygon, and the branches below bring the two
                // together again.
                bool isInside = inFlags[0] != 0;
                give(isInside ? in : out, pts[0]);
                bool touch = false;
                for (int i = 1; i < m; ++i) {
                    const CPoint& prev = pts[size_t(i - 1)];
                    const CPoint& cur = pts[size_t(i)];
                    Crossing r = crossingOf(i - 1);
                    if (r.found && !r.passes.empty()) {
                        for (size_t k = 0; k < r.passes.size(); ++k) {
                            const bool entering = r.entering[k] != 0;
                            // A pass toward the side the walk is already on changes nothing;
                            // cutting there would swap the two sides.
                            if (entering == isInside)
                                continue;
                            // The crossing ends the piece on the old side and begins one on the
                            // new side. Only the second is marked as a cut, since only that
                            // collector may be far from its last point.
                            give(isInside ? in : out, r.passes[k]);
                            give(isInside ? out : in, r.passes[k], true);
                            recordCrossing(r.passes[k]);
                            isInside = entering;
                        }
                        touch = false;
                    } else if (r.found) {
                        bool ok = true;
                        // The stitch meets the polygon but stays on its side. Nothing is cut yet;
                        // touch leaves the decision to the next stitch.
                        if ((!isInside && r.kind == 0) || (isInside && r.kind == 2)) {
                            ok = false;
                            touch = true;
                        }
                        // A crossing on the shared point of two stitches belongs to one of them.
                        auto belongsElsewhere = [&](const Crossing& other, const CPoint& shared,
                                                    BOOL atShared) {
                            // True when the neighbour yields the same shared point and this stitch
                            // did not hit it exactly but was snapped or rounded to it. Cutting in
                            // both stitches would change sides twice at one point.
                            return other.found && other.c1 == r.c1 && r.c1 == shared && !atShared;
                        };
                        if (ok && i < m - 1 && belongsElsewhere(crossingOf(i), cur, r.atEnd)) {
                            if (r.two) {
                                r.c1 = r.c2;
                                r.two = FALSE;
                            } else {
                                ok = false;
                            }
                        }
                        if (ok && i >= 2 && belongsElsewhere(crossingOf(i - 2), prev, r.atStart)) {
                            if (r.two) {
                                r.c1 = r.c2;
                                r.two = FALSE;
                            } else {
                                ok = false;
                            }
                        }
                        if (ok) {
                            touch = false;
                            give(isInside ? in : out, r.c1);
                            give(isInside ? out : in, r.c1, true);
                            recordCrossing(r.c1);
                            if (!r.two) {
                                isInside = !isInside;
                            } else if (r.kind == 1) {
                                // The stitch passes through, so both sides receive the second
                                // crossing, and the side of its end point decides where the walk
                                // goes on.
                                give(out, r.c2);
                                give(in, r.c2);
                                haveLast = TRUE;
                                lastCross = r.c2;
                                isInside = inFlags[size_t(i)] != 0;
                            } else if (!isInside && PointInOrOnPolygon(r.c2)) {
                                give(in, r.c2);
                                haveLast = TRUE;
                                lastCross = r.c2;
                                isInside = true;
                            } else if (isInside && !PointInOrOnPolygon(r.c2)) {
                                give(out, r.c2);
                                haveLast = TRUE;
                                lastCross = r.c2;
                                isInside = false;
                            }
                        }
                    } else if (touch) {
                        // After a touch the change of side shows only now, so the stitch is handed
                        // over whole from its start. The current point is given again below, where
                        // Append drops the repeat.
                        if (!isInside && PointInOrOnPolygon(cur)) {
                            give(in, prev);
                            give(in, cur);
                            haveLast = TRUE;
                            lastCross = cur;
                            isInside = true;
                        } else if (isInside && !PointInOrOnPolygon(cur)) {
                            give(out, prev);
                            give(out, cur);
                            haveLast = TRUE;
                            lastCross = cur;
                            isInside = false;
                        }
                        touch = false;
                    } else {
                        const bool prevIn = inFlags[size_t(i - 1)] != 0;
                        const bool curIn = inFlags[size_t(i)] != 0;
                        // Neither a crossing nor a touch was seen, yet both ends lie on the other
                        // side, so the walk switches and starts there from the previous point.
                        if ((prevIn && curIn && !isInside) || (!prevIn && !curIn && isInside)) {
                            isInside = !isInside;
                            give(isInside ? in : out, prev);
                        }
                    }
                    give(isInside ? in : out, cur);
                }
            }
            out.newRun = in.newRun = true;
        }
        out.newPart = in.newPart = true;
    }

    auto finish = [&](Collector& c, CSew& sew, CDWordArray& firstSegs, CDWordArray& ids) {
        if (!c.runs.empty()) {
            // Append opens the very first run without a cut flag, so a run that begins exactly at
            // the first crossing gets it here. The last run is treated likewise at its end.
            if (haveFirst && c.runs.front().points.front() == firstCross)
                c.runs.front().cutStart = true;
            if (haveLast && c.runs.back().points.back() == lastCross)
                c.runs.back().cutEnd = true;
        }
        for (Run& run : c.runs) {
            std::vector<CPoint>& v = run.points;
            const size_t n = v.size();
            if (n < 2)
                continue;
            auto shortStitch = [&v](size_t i) { return SplitterDistance(v[i], v[i + 1]) < kShortStitch; };
            // An end whose two nearest stitches are both short gets no tie. A run of two points
            // has a single stitch, so only that one is tested.
            const bool tieStart =
                run.cutStart && !(n == 2 ? shortStitch(0) : shortStitch(0) && shortStitch(1));
            const bool tieEnd =
                run.cutEnd && !(n == 2 ? shortStitch(0) : shortStitch(n - 2) && shortStitch(n - 3));
            // Copied, and both tie points computed, before anything is inserted, because the
            // insertion shifts the points that they depend on.
            const CPoint first = v[0], last = v[n - 1];
            const CPoint startTie =
                SplitterToward(first, v[1], std::min(kTieLength, SplitterDistance(first, v[1])));
            const CPoint endTie = SplitterToward(last, v[n - 2], kTieLength);
            if (tieStart) {
                // The run then goes from its first point to the tie point, back to the first, and
                // on as before.
                const CPoint tie[2] = {startTie, first};
                v.insert(v.begin() + 1, tie, tie + 2);
            }
            if (tieEnd) {
                v.push_back(endTie);
                v.push_back(last);
            }
        }
        for (size_t e = 0; e < c.partFirstRun.size(); ++e) {
            const size_t runEnd = e + 1 < c.partFirstRun.size() ? c.partFirstRun[e + 1] : c.runs.size();
            // Taken before the runs are added, so the index also holds when sew already contained
            // segments.
            const int firstSeg = sew.GetSize();
            bool any = false;
            for (size_t r = c.partFirstRun[e]; r < runEnd; ++r) {
                const Run& run = c.runs[r];
                if (run.type == SewSegFeed || run.points.size() < 2)
                    continue;
                CPoints points;
                points.SetPoints(run.points.data(), int(run.points.size()));
                sew.InsertAt(sew.GetSize(), CSewSeg(run.type, run.color, points, 1));
                any = true;
            }
            // A part that left nothing on this side gets no entry, which keeps firstSegs and ids
            // in step.
            if (!any)
                continue;
            firstSegs.Add(DWORD(firstSeg));
            const int source = c.partSource[e];
            // A part without an id of its own is given its index instead.
            ids.Add(source < partIds.GetSize() ? DWORD(partIds[source]) : DWORD(source));
        }
    };
    finish(in, inside, insideFirstSegs, insidePartIds);
    if (outside && outsideFirstSegs && outsidePartIds)
        finish(out, *outside, *outsideFirstSegs, *outsidePartIds);
    return inside.GetSize() > 0 && outside && outside->GetSize() > 0;
}
