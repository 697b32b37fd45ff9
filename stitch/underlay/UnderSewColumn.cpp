// Preparing a satin column for its underlay.
#include "stitch/underlay/internal/UnderSewColumn.h"

#include "geometry/Geocmn.h"
#include "geometry/Points.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>

namespace {

// The column's ends are cut back by this much, and its sides moved in by it.
constexpr double trimLength = 5.0;
// Half of narrowMin, so the two sides of a pair just over 10 wide do not pass each other when both
// move in.
constexpr double narrowBy = 5.0;
// Pairs this wide or narrower collapse to their middle.
constexpr double narrowMin = 10.0;
// A fold is set back from by at most this much.
constexpr double foldSetBack = 5.0;

double Distance(const CPoint& a, const CPoint& b) {
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// p moved toward q by d, the offset truncated.
CPoint Toward(const CPoint& p, const CPoint& q, double d) {
    // Callers keep d within the distance to q; a larger d would carry the point past it. From (0,
    // 0) toward (30, 40) by 4 gives (2, 3), and coinciding points have no direction, so p stays.
    const double length = Distance(p, q);
    if (length == 0)
        return p;
    return CPoint(p.x + int((double(q.x) - p.x) / length * d), p.y + int((double(q.y) - p.y) / length * d));
}

// An angle of a rung against a rail that is neither nearly straight nor nearly folded.
bool Open(float angle) {
    return (angle > 1 && angle < 179) || (angle > 181 && angle < 359);
}

// Whatever result is not SEG_NO_CROSS counts here, while PinchCrossings accepts SEG_CROSS alone.
bool Crosses(const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& d) {
    return CGeocmn::ChkSegSegCross(a, b, c, d) != SEG_NO_CROSS;
}

// The corners must come in ring order, across one rung and back along the next.
bool Inside(const CPoint& p, const CPoint& q0, const CPoint& q1, const CPoint& q2, const CPoint& q3) {
    const CPoint quad[] = {q0, q1, q2, q3};
    return CGeocmn::ChkPointInPoly(p, quad, 4) != 0;
}

// Looks at the quad before the middle pair and the quad after it. Points coinciding with the
// middle pair, or rungs lying nearly along a rail, rule a fold out before the overlap tests.
bool IsFold(const ColumnPair& p0, const ColumnPair& p1, const ColumnPair& p2) {
    const CPoint &a0 = p0.a, &b0 = p0.b, &a1 = p1.a, &b1 = p1.b, &a2 = p2.a, &b2 = p2.b;
    if (a0 == a1 || a0 == b1 || b0 == b1 || b0 == a1 || a2 == a1 || a2 == b1 || b2 == b1 || b2 == a1)
        return false;
    if (!Open(CGeocmn::Angle(a1, a0, b1)) || !Open(CGeocmn::Angle(b1, b0, a1)) ||
        !Open(CGeocmn::Angle(a1, a2, b1)) || !Open(CGeocmn::Angle(b1, b2, a1)))
        return false;
    // Either the column returns exactly onto its earlier rung, or a corner or rail step of one
    // quad enters the other. Sides that share a corner of the middle pair are not tested against
    // each other, since they always touch there.
    return (a0 == a2 && b0 == b2) ||
           Inside(a0, a1, b1, b2, a2) || Crosses(a0, a1, a2, b2) || Crosses(a0, a1, b1, b2) ||
           Inside(b0, a1, b1, b2, a2) || Crosses(b0, b1, a1, a2) || Crosses(b0, b1, a2, b2) ||
           Inside(a2, a0, b0, b1, a1) || Crosses(a2, a1, a0, b0) || Crosses(a2, a1, b0, b1) ||
           Inside(b2, a0, b0, b1, a1) || Crosses(b2, b1, a1, a0) || Crosses(b2, b1, a0, b0);
}

} // namespace

Column ColumnFromPoints(const CPoints& points) {
    Column column;
    for (int i = 0; i + 1 < points.GetSize(); i += 2) {
        ColumnPair pair;
        points.GetAt(i, &pair.a);
        points.GetAt(i + 1, &pair.b);
        column.push_back(pair);
    }
    return column;
}

void PinchCrossings(Column& column) {
    for (size_t i = 0; i + 1 < column.size(); ++i) {
        // Points are copied because the insertion below can move the vector's storage.
        const CPoint a0 = column[i].a, b0 = column[i].b, a1 = column[i + 1].a, b1 = column[i + 1].b;
        if (a0 == b0 || a1 == b1 || a0 == a1 || a0 == b1 || b0 == a1 || b0 == b1)
            return;
        if (!Open(CGeocmn::Angle(b0, a0, b1)) || !Open(CGeocmn::Angle(a0, b0, a1)))
            return;
        if (CGeocmn::ChkSegSegCross(a0, a1, b0, b1) != SEG_CROSS)
            continue;
        int x = 0, y = 0;
        CGeocmn::GetSegSegCrossPoint(int(a0.x), int(a0.y), int(a1.x), int(a1.y), int(b0.x), int(b0.y), int(b1.x),
                                     int(b1.y), &x, &y);
        column.insert(column.begin() + std::ptrdiff_t(i) + 1, ColumnPair{CPoint(x, y), CPoint(x, y)});
        // Together with the loop's own step this lands on the pair after the pinch. Starting from
        // the pinch would meet a0 == b0 and end the walk.
        ++i; // on after the pinch
    }
}

void ChamferFolds(Column& column) {
    for (size_t i = 0; i + 2 < column.size(); ++i) {
        const ColumnPair p0 = column[i], p1 = column[i + 1], p2 = column[i + 2];
        if (!IsFold(p0, p1, p2))
            continue;
        // Limited by the shorter of the two rail steps, so a set-back pair cannot pass its
        // neighbour: steps of 3 and 12 give a set-back of 3.
        const double m = std::fmin(std::fmin(Distance(p0.a, p1.a), Distance(p0.b, p1.b)), foldSetBack);
        const double n = std::fmin(std::fmin(Distance(p1.a, p2.a), Distance(p1.b, p2.b)), foldSetBack);
        column[i + 1] = ColumnPair{Toward(p1.a, p0.a, m), Toward(p1.b, p0.b, m)};
        column.insert(column.begin() + std::ptrdiff_t(i) + 2,
                      ColumnPair{Toward(p1.a, p2.a, n), Toward(p1.b, p2.b, n)});
        // The next triple starts at the old p2, so the two new pairs are not themselves tested as
        // folds.
        i += 2; // on after the inserted pair
    }
}

namespace {

// Cuts the column back from its first or its last pair.
bool TrimEnd(Column& column, bool atStart) {
    // With first steps of 3 and 8, the shorter is less than the 5 wanted: the end pair is dropped,
    // 3 is counted, and the next pair moves by the remaining 2. The longer rail can thus lose more
    // than 5.
    double removed = 0;
    while (column.size() >= 2) {
        ColumnPair& end = atStart ? column.front() : column.back();
        const ColumnPair& next = atStart ? column[1] : column[column.size() - 2];
        const double l1 = Distance(end.a, next.a), l2 = Distance(end.b, next.b);
        const double r = trimLength - removed;
        // The strict test keeps the moved pair short of its neighbour; pairs with a zero-length
        // step are dropped.
        if (r < l1 && r < l2) {
            end.a = Toward(end.a, next.a, r);
            end.b = Toward(end.b, next.b, r);
            return true;
        }
        removed += std::fmin(l1, l2);
        column.erase(atStart ? column.begin() : column.end() - 1);
    }
    // The column has been used up by now, so callers must give up on it rather than go on.
    return false;
}

} // namespace

bool TrimColumnStart(Column& column) {
    return TrimEnd(column, true);
}

bool TrimColumnEnd(Column& column) {
    return TrimEnd(column, false);
}

void NarrowColumn(Column& column) {
    for (ColumnPair& pair : column) {
        if (Distance(pair.a, pair.b) > narrowMin) {
            // The old a is kept so that b moves along the original rung. A pair from 0 to 30
            // becomes 5 to 25.
            const CPoint a = pair.a;
            pair.a = Toward(a, pair.b, narrowBy);
            pair.b = Toward(pair.b, a, narrowBy);
        } else {
            pair.a = pair.b = Middle(pair.a, pair.b);
        }
    }
}
