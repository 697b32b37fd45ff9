/*
 * Turns a glyph's traced strokes and contours into elements, lists of points taken less an origin,
 * and those into stitch segments or whole-number polylines. The Add functions append to an element
 * array and drop empty input. MakeSew and MakeGlyphPolylines take the finished array, since one
 * scale comes from the extent of all its elements together, and both need the black box and origin
 * fields set first. MakeSew may also change the type of the segment already last in m_Sew, so the
 * order of the elements decides the joins.
 */
#include "editor/model/fonts/TTFGeometry.h"

#include "makerlibs/glyphtrace/RailPairing.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

// The second digit is the rail a column leaves by, the first the rail it enters by, as MakeSew
// picks them. Only the second changes, so an entry already chosen survives: SewSegSatin22 becomes
// SewSegSatin21.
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
    element.m_Points = glyphgeom::FlattenContour(contour);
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
    // Doubled, a lone point passes MakeSew's test for more than one point and so can still join
    // its neighbours.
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
        PairRails(zigzag, glyphgeom::FlattenContour(stroke.rail1), glyphgeom::FlattenContour(stroke.rail2));
        TtfLessOrigin(zigzag, originX, originY);
        glyphtrace::JoinPieceZigzag(all, std::move(zigzag));
    }
    if (all.empty())
        return;
    CTypeAndPoints satin;
    // Type 5 marks the points as rail pairs for MakeSew: even indexes on one rail, odd ones on the
    // other.
    satin.m_Type = 5;
    satin.m_Points = std::move(all);
    elements.push_back(std::move(satin));
}

// The scale is the box over the extent: a box 300 wide and an extent 600 wide give sx 0.5. TtfMap
// adds ox but subtracts oy: an origin of 700 over a box 600 high gives oy 100, and an origin
// within the box height gives 0.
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

// Widened to long long before subtracting, so that neither the differences nor their squares
// overflow an int.
long long TtfSquared(CPoint a, CPoint b) {
    const long long dx = (long long)b.x - a.x, dy = (long long)b.y - a.y;
    return dx * dx + dy * dy;
}

// The point t / n of the way from a to b, truncated toward zero.
CPoint TtfBetween(CPoint a, CPoint b, long long t, long long n) {
    // The offset is truncated, not the sum, so the point falls toward a: from 100 to 0, a third of
    // the way is 100 - 33 = 67.
    return CPoint(int(a.x + ((long long)b.x - a.x) * t / n), int(a.y + ((long long)b.y - a.y) * t / n));
}

// The number of equal steps needed to stay within the limit: a distance of 200 (squared 40000)
// over about 70.7 is 2.83, so 3.
long long TtfSteps(long long squared) {
    return (long long)std::ceil(std::sqrt(double(squared)) / std::sqrt(double(CTTFSew::kMaxStepSquared)));
}

bool TtfIsSatin(SewSegType type) {
    return type >= SewSegSatin11 && type <= SewSegSatin22;
}

} // namespace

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
            // The wider of the two rail gaps sets the count, so both rails get equally many points
            // and the even and odd order holds. With gaps of 200 and 100, m is 40000 and k is 2,
            // and pairs go in at one and two thirds. An odd last point has no partner and is added
            // alone.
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
            // After a run, the column is entered at whichever of its first two points the run
            // ended on; with no match it keeps type 5.
            if ((lastType == SewSegStitch || lastType == SewSegFeed) && satin && before.GetSize() > 0) {
                const CPoint end = TtfPointAt(before, before.GetSize() - 1);
                if (end == c)
                    type = SewSegSatin12;
                else if (end == d)
                    type = SewSegSatin22;
            } else if (TtfIsSatin(lastType) && before.GetSize() > 1) {
                // a and b are the previous column's last point on each rail. If they are (0,0) and
                // (0,50) and a run starts at (0,50), c equals b and SewSegSatin11 becomes
                // SewSegSatin12. Between two columns the new one's entry is chosen too.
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
                // previous is a copy, so the new exit rail reaches m_Sew only through SetAt.
                previous.SetType(exit);
                m_Sew.SetAt(last, previous);
            }
        }
        m_Sew.Add(CSewSeg(type, m_RegionColor, points, 1));
    }
}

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
            // first keeps the unset previous out of the measure. A step from 0 to 200 gives k 3
            // and adds points at 66 and 133.
            const long long squared = first ? 0 : TtfSquared(previous, c);
            if (squared > kMaxStepSquared) {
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
