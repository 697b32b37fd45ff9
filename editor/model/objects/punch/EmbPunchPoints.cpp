// The punched figure edited point by point: the figure-point numbers (base(k) of segment k, its
// local indexes base(k) + l, joints shared), the edit points over them, the primitives the point
// tool and the punch-point commands call, the point-kind conversions and the markers.
#include "editor/model/objects/punch/EmbPunch.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The kind sits in two bits of the flags. Smooth is zero, so an anchor whose flags are cleared
// counts as smooth, and a kind must be compared under the mask, not tested as a bit.
constexpr int kAnchorKindMask = 0x0C;
constexpr int kAnchorSmooth = 0x00;
constexpr int kAnchorSymmetric = 0x04;
constexpr int kAnchorCusp = 0x08;
// Half the side of a handle's hit box, in device pixels.
constexpr int kHandleReach = 4;

// A handle keeps a stored position even while its flag is off. The flag decides whether it can be
// hit and whether a conversion treats it as a source or a target.
bool PunchCtrl1Active(const CAnchorPoint& a) { return (a.m_nFlags & CAnchorPoint::FlagCtrl1) != 0; }
bool PunchCtrl2Active(const CAnchorPoint& a) { return (a.m_nFlags & CAnchorPoint::FlagCtrl2) != 0; }

// The index is checked here so that the callers need not do it; a bad one throws. The reference
// points into the rail and must not be used after the rail is resized.
CAnchorPoint& RailAnchor(CAnchorPoints& rail, int index) {
    if (index < 0 || index >= rail.GetSize())
        AfxThrowInvalidArgException();
    return rail.ElementAt(index);
}

double PunchHandleLength(const CPoint& a, const CPoint& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The point at P + f * v (or P - f * v), each coordinate rounded halves away from zero.
CPoint PunchAlongFrom(const CPoint& p, double f, double vx, double vy, int sign) {
    // The offset is rounded, not the sum, so the same f with signs +1 and -1 gives handles exactly
    // opposite each other about P.
    return CPoint(p.x + sign * CEMath::round(f * vx), p.y + sign * CEMath::round(f * vy));
}

// The handles of a point brought into line through it: C2 = P + d2 / L (C2 - C1) and
// C1 = P - d1 / L (C2 - C1); when they (nearly) coincide, C2 mirrors C1.
void AlignPunchHandles(CAnchorPoint& a, double d1, double d2) {
    // For P (0,0), C1 (-10,0), C2 (0,20) and lengths 10 and 20, the vector is (10,20) and its
    // length about 22.36. C2 becomes (9,18) and C1 (-4,-9): the direction is shared, the lengths
    // are kept up to rounding. Both new points are computed before either is stored.
    const double vx = double(a.m_ctrl2.x) - a.m_ctrl1.x, vy = double(a.m_ctrl2.y) - a.m_ctrl1.y;
    const double length = std::hypot(vx, vy);
    const CPoint p(a.x, a.y);
    if (length > 0.1) {
        const CPoint c2 = PunchAlongFrom(p, d2 / length, vx, vy, +1);
        const CPoint c1 = PunchAlongFrom(p, d1 / length, vx, vy, -1);
        a.m_ctrl2.SetPoint(c2.x, c2.y);
        a.m_ctrl1.SetPoint(c1.x, c1.y);
    } else {
        // There is no usable direction here and the division would fail at zero, so d1 and d2 are
        // ignored and C1 stays where it is.
        a.m_ctrl2.SetPoint(2 * a.x - a.m_ctrl1.x, 2 * a.y - a.m_ctrl1.y);
    }
}

// One active handle mirrored through the point onto the other.
void MirrorSinglePunchHandle(CAnchorPoint& a) {
    // With both handles active, or neither, nothing moves. The mirrored handle gets a position but
    // its flag stays off.
    if (PunchCtrl1Active(a) && !PunchCtrl2Active(a))
        a.m_ctrl2.SetPoint(2 * a.x - a.m_ctrl1.x, 2 * a.y - a.m_ctrl1.y);
    else if (PunchCtrl2Active(a) && !PunchCtrl1Active(a))
        a.m_ctrl1.SetPoint(2 * a.x - a.m_ctrl2.x, 2 * a.y - a.m_ctrl2.y);
}

// The flags outside the mask survive, so a change of kind does not switch handles on or off.
void SetAnchorKind(CAnchorPoint& a, int kind) { a.m_nFlags = (a.m_nFlags & ~kAnchorKindMask) | kind; }

// The end anchor of a segment as the reconnection after a deletion sees it.
CAnchorPoint SegmentEndAnchor(const CSewFigSeg& seg) {
    // A block's last figure point is taken from side 2, any other segment's from side 1. That side
    // must hold at least one anchor.
    const CAnchorPoints& side = CSewFigSeg::IsBlock(seg.GetType()) ? seg.GetPoints2() : seg.GetPoints1();
    return side.GetAt(side.GetSize() - 1);
}

} // namespace

// ---- Anchor-level conversions

void MakeCurvedAnchor(CAnchorPoints& rail, int index) {
    // An end anchor gets only the handle that faces its neighbour switched on, though both
    // positions are set, mirrored through the point. A lone anchor is left as it is, and the kind
    // bits are not touched in any case.
    CAnchorPoint& p = RailAnchor(rail, index);
    const bool hasPrevious = index > 0;
    const bool hasNext = index < rail.GetSize() - 1;
    if (hasPrevious)
        p.m_nFlags |= CAnchorPoint::FlagCtrl1;
    if (hasNext)
        p.m_nFlags |= CAnchorPoint::FlagCtrl2;
    // Integer quarters, truncated toward zero.
    if (hasPrevious && hasNext) {
        const CAnchorPoint& a = rail.GetAt(index - 1);
        const CAnchorPoint& b = rail.GetAt(index + 1);
        // With neighbours (0,0) and (40,10) around (20,20), dx is 10 and dy is 10 / 4 = 2, so the
        // handles land on (10,18) and (30,22), parallel to the line between the neighbours.
        const int dx = (b.x - a.x) / 4, dy = (b.y - a.y) / 4;
        p.m_ctrl1.SetPoint(p.x - dx, p.y - dy);
        p.m_ctrl2.SetPoint(p.x + dx, p.y + dy);
    } else if (hasPrevious) {
        const CAnchorPoint& a = rail.GetAt(index - 1);
        const int dx = (a.x - p.x) / 4, dy = (a.y - p.y) / 4;
        p.m_ctrl1.SetPoint(p.x + dx, p.y + dy);
        p.m_ctrl2.SetPoint(p.x - dx, p.y - dy);
    } else if (hasNext) {
        const CAnchorPoint& b = rail.GetAt(index + 1);
        const int dx = (b.x - p.x) / 4, dy = (b.y - p.y) / 4;
        p.m_ctrl2.SetPoint(p.x + dx, p.y + dy);
        p.m_ctrl1.SetPoint(p.x - dx, p.y - dy);
    }
}

// A cusp allows independent handles, so they stay in place and only the kind changes.
void MakeCuspAnchor(CAnchorPoints& rail, int index) {
    CAnchorPoint& a = RailAnchor(rail, index);
    if ((a.m_nFlags & kAnchorKindMask) != kAnchorCusp)
        SetAnchorKind(a, kAnchorCusp);
}

void MakeSmoothAnchor(CAnchorPoints& rail, int index) {
    CAnchorPoint& a = RailAnchor(rail, index);
    const int kind = a.m_nFlags & kAnchorKindMask;
    if (kind == kAnchorSmooth)
        return;
    // Only a cusp needs its handles moved; a symmetric point just changes kind. Two active handles
    // are turned into one line, each with its own length, while a single one is mirrored.
    if (kind == kAnchorCusp) {
        const CPoint p(a.x, a.y);
        if (PunchCtrl1Active(a) && PunchCtrl2Active(a))
            AlignPunchHandles(a, PunchHandleLength(a.m_ctrl1, p), PunchHandleLength(a.m_ctrl2, p));
        else
            MirrorSinglePunchHandle(a);
    }
    SetAnchorKind(a, kAnchorSmooth);
}

void MakeSymmetryAnchor(CAnchorPoints& rail, int index) {
    CAnchorPoint& a = RailAnchor(rail, index);
    const int kind = a.m_nFlags & kAnchorKindMask;
    if (kind == kAnchorSymmetric)
        return;
    if (kind == kAnchorSmooth || kind == kAnchorCusp) {
        const CPoint p(a.x, a.y);
        if (PunchCtrl1Active(a) && PunchCtrl2Active(a)) {
            // Both handles take the mean length: 10 and 20 become 15 each. Smooth points go
            // through this too, since their handles may be in line but unequal.
            const double d = (PunchHandleLength(a.m_ctrl1, p) + PunchHandleLength(a.m_ctrl2, p)) / 2;
            AlignPunchHandles(a, d, d);
        } else {
            MirrorSinglePunchHandle(a);
        }
    }
    SetAnchorKind(a, kAnchorSymmetric);
}

// ---- Figure-point numbers

int CEmbPunch::SegmentReaching(int n, int* base) const {
    // Neighbouring segments share one number, so each base advances by count - 1. With counts 4
    // and 5 the bases are 0 and 3: number 3, the joint, is found in the first segment, 4 in the
    // second, and 8 gives -1 with base unset. A negative n lands in segment 0, so callers that
    // must refuse it test for it themselves.
    int b = 0;
    for (int k = 0; k < m_SewFig.GetSize(); ++k) {
        const int count = m_SewFig.GetAt(k).GetPointsCount();
        if (b + count - 1 >= n) {
            if (base)
                *base = b;
            return k;
        }
        b += count - 1;
    }
    return -1;
}

// A block's points alternate between the rails: local 4 is side 1's anchor 2, local 5 is side 2's
// anchor 2. The callers pass copies of the rails, so a change made through the result takes effect
// only after SetPoints.
CAnchorPoint& CEmbPunch::LocalAnchor(CAnchorPoints& side1, CAnchorPoints& side2, bool block, int l) {
    if (!block)
        return RailAnchor(side1, l);
    return l % 2 != 0 ? RailAnchor(side2, l / 2) : RailAnchor(side1, l / 2);
}

// ---- Edit points

void CEmbPunch::BuildEditPoints(CPointForDrawArray& points, CPoints& positions) const {
    BuildFigureEditPoints(m_SewFig, points, positions);
}

int CEmbPunch::FigurePointCount() const {
    int sum = 0;
    for (int k = 0; k < m_SewFig.GetSize(); ++k)
        sum += m_SewFig.GetAt(k).GetPointsCount();
    // Each joint is counted in two segments and has one number: counts 4 and 5 give 9 + 1 - 2 = 8
    // points, numbered 0 to 7.
    return sum + 1 - m_SewFig.GetSize();
}

int CEmbPunch::GetPointCount() {
    // The edit points' own count: the same as the figure's point count for every figure the
    // editor makes, and for a degenerate one read from a file it still names only indexes the
    // list holds.
    return int(m_EditPoints.Current(m_SewFig).size());
}

CAnchorPoint CEmbPunch::GetAnchorPoint(int i) { return m_EditPoints.At(m_SewFig, i).m_Anchor; }

// Gives the placed position, through the object's transform, while GetAnchorPoint returns the
// anchor in the figure's own coordinates.
void CEmbPunch::GetPointPos(int i, CPoint& point) {
    const CAnchorPoint& a = m_EditPoints.At(m_SewFig, i).m_Anchor;
    int x = 0, y = 0;
    m_Trans.Transform(int(a.x), int(a.y), &x, &y);
    point = CPoint(x, y);
}

// On FALSE none of the outputs is written. Each output may be null when the caller does not need
// it.
BOOL CEmbPunch::GetPointInfo(int i, CSewFigSeg* segment, int* pointIndex, CAnchorPoint* anchor) {
    const PointForDraw& record = m_EditPoints.At(m_SewFig, i);
    if (!record.m_nBlock)
        return FALSE;
    if (segment)
        *segment = m_SewFig.GetAt(record.m_nSegment);
    if (pointIndex)
        *pointIndex = record.m_nPoint;
    if (anchor)
        *anchor = record.m_Anchor;
    return TRUE;
}

BOOL CEmbPunch::GetNextSegment(int i, CSewFigSeg* next) {
    const PointForDraw& record = m_EditPoints.At(m_SewFig, i);
    const CSewFigSeg& seg = m_SewFig.GetAt(record.m_nSegment);
    // A block's local indexes run over both rails, those of other segments over side 1 alone. Only
    // the segment's last point, with another segment after it, has a next segment to report.
    const int last = CSewFigSeg::IsBlock(seg.GetType()) ? seg.GetPointsCount() - 1 : int(seg.GetPoints1().GetSize()) - 1;
    if (record.m_nPoint != last || record.m_nSegment + 1 >= m_SewFig.GetSize())
        return FALSE;
    if (next)
        *next = m_SewFig.GetAt(record.m_nSegment + 1);
    return TRUE;
}

// Returns how many anchors the number stands for: 0 when it is outside the figure, 1 for an
// ordinary point, 2 at a joint, where the earlier segment's end goes to first and the next one's
// start to second. At 1, second is not written.
int CEmbPunch::FindSegmentOfPoint(int n, CAnchorPoint* first, CAnchorPoint* second) {
    int base = 0;
    const int k = SegmentReaching(n, &base);
    if (k < 0 || n < 0)
        return 0;
    CSewFigSeg& seg = m_SewFig.GetAt(k);
    CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
    const int l = n - base;
    if (first)
        *first = LocalAnchor(side1, side2, CSewFigSeg::IsBlock(seg.GetType()), l);
    const bool shared = l == seg.GetPointsCount() - 1 && k + 1 < m_SewFig.GetSize();
    if (!shared)
        return 1;
    if (second)
        *second = RailAnchor(m_SewFig.GetAt(k + 1).GetPoints1(), 0);
    return 2;
}

BOOL CEmbPunch::GetPairedBlockPoint(int n, int* partner) {
    int base = 0;
    const int k = SegmentReaching(n, &base);
    if (k < 0 || n < 0 || m_SewFig.GetAt(k).GetType() != SewFigBlock12)
        return FALSE;
    // Partners are the local pairs 0-1, 2-3 and so on. In a later segment local 0 is the joint,
    // whose number belongs to the segment before and pairs there. With base 3, point 4 would name
    // 3 as its partner while 3 pairs with 2, so point 4 gets none.
    const int l = n - base;
    if (l == 1 && k > 0)
        return FALSE;
    if (partner)
        *partner = l % 2 == 0 ? n + 1 : n - 1;
    return TRUE;
}

void CEmbPunch::AddPairedBlockPoints(CDWordArray& selection) {
    // The count is fixed before the loop, so partners added on the way are not looked up in turn.
    // They are appended at the end, hence the sort afterwards.
    const INT_PTR count = selection.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        int partner = 0;
        if (!GetPairedBlockPoint(int(selection.GetAt(i)), &partner) || partner < 0)
            continue;
        if (std::find(selection.begin(), selection.end(), DWORD(partner)) == selection.end())
            selection.Add(DWORD(partner));
    }
    SortIndexesBubble(selection);
}

void CEmbPunch::GetBlockJoint(int n, CAnchorPoint* a, CAnchorPoint* b, CAnchorPoint* c, CAnchorPoint* d) {
    int base = 0;
    const int k = SegmentReaching(n, &base);
    if (k < 0)
        AfxThrowInvalidArgException();
    // n must be the joint that ends a block, with another segment after it. For a block of four
    // points at base 0, n = 3 gives m = 1: a is side 2's last anchor, c the one before it, b and d
    // the first two of the next segment's side 1.
    const int m = (n - base) / 2;
    CAnchorPoints& side2 = m_SewFig.GetAt(k).GetPoints2();
    CAnchorPoints& next1 = m_SewFig.GetAt(k + 1).GetPoints1();
    if (a)
        *a = RailAnchor(side2, m);
    if (c)
        *c = RailAnchor(side2, m - 1);
    if (b)
        *b = RailAnchor(next1, 0);
    if (d)
        *d = RailAnchor(next1, 1);
}

void CEmbPunch::SetBlockJoint(int n, const CAnchorPoint* a, const CAnchorPoint* b, const CAnchorPoint* c,
                              const CAnchorPoint* d) {
    int base = 0;
    const int k = SegmentReaching(n, &base);
    if (k < 0)
        AfxThrowInvalidArgException();
    const int m = (n - base) / 2;
    CSewFigSeg& seg = m_SewFig.GetAt(k);
    CSewFigSeg& next = m_SewFig.GetAt(k + 1);
    // The rails are edited as copies and handed back through SetPoints. A null argument leaves its
    // anchor as it was.
    CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
    if (a)
        RailAnchor(side2, m) = *a;
    if (c)
        RailAnchor(side2, m - 1) = *c;
    seg.SetPoints(side1, side2);
    CAnchorPoints next1 = next.GetPoints1(), next2 = next.GetPoints2();
    if (b)
        RailAnchor(next1, 0) = *b;
    if (d)
        RailAnchor(next1, 1) = *d;
    next.SetPoints(next1, next2);
    FigureChanged(false);
}

// ---- Point editing

void CEmbPunch::SetAnchorPoint(int i, const CAnchorPoint& anchor) {
    // The record is copied because the figure behind the edit points changes in the next call.
    // FigureChanged gets false here, as in the other edits that keep the number of points, and
    // true where points are added or removed.
    const PointForDraw record = m_EditPoints.At(m_SewFig, i);
    SetFigureEditAnchor(m_SewFig, record, anchor);
    FigureChanged(false);
}

void CEmbPunch::AddFigurePoint(int n, const CAnchorPoint& anchor) {
    if (m_SewFig.GetSize() == 0)
        AfxThrowInvalidArgException();
    // The new anchor goes in before the one that now has number n; at a joint that is the earlier
    // segment's end. A block grows on one rail per call, so a pair takes two: with two anchors on
    // each side, inserting at 2 and then at 3 puts one at index 1 of both rails.
    int base = 0;
    int k = SegmentReaching(n, &base);
    bool toSide2 = false;
    int at = 0;
    CAnchorPoint copy = anchor;
    if (k >= 0) {
        const CSewFigSeg& seg = m_SewFig.GetAt(k);
        // A negative n is found in segment 0 and clamped, so it inserts at the figure's very
        // start.
        const int l = std::max(0, n - base);
        if (CSewFigSeg::IsBlock(seg.GetType())) {
            toSide2 = l % 2 != 0;
            at = l / 2;
        } else {
            at = l;
        }
    } else {
        // Past the end: appended to the last segment, a block's rail by the parity of the step.
        k = m_SewFig.GetSize() - 1;
        const CSewFigSeg& seg = m_SewFig.GetAt(k);
        const int lastNumber = FigurePointCount() - 1;
        toSide2 = CSewFigSeg::IsBlock(seg.GetType()) && (n - lastNumber) % 2 != 0;
        at = int((toSide2 ? seg.GetPoints2() : seg.GetPoints1()).GetSize());
    }
    CSewFigSeg& seg = m_SewFig.GetAt(k);
    CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
    CAnchorPoints& rail = toSide2 ? side2 : side1;
    // An index equal to the rail's size is allowed and appends.
    if (at > rail.GetSize())
        AfxThrowInvalidArgException();
    rail.InsertAt(at, copy, 1);
    seg.SetPoints(side1, side2);
    FigureChanged(true);
}

// Both sides of a joint are stored here because they can carry different handles. The caller must
// give them the same position, as nothing compares them. When n is not a joint no anchor changes.
void CEmbPunch::SetSharedPoint(int n, const CAnchorPoint& endAnchor, const CAnchorPoint& startAnchor) {
    int base = 0;
    for (int k = 0; k + 1 < m_SewFig.GetSize(); ++k) {
        CSewFigSeg& seg = m_SewFig.GetAt(k);
        const int last = base + seg.GetPointsCount() - 1;
        if (last == n) {
            CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
            LocalAnchor(side1, side2, CSewFigSeg::IsBlock(seg.GetType()), n - base) = endAnchor;
            seg.SetPoints(side1, side2);
            CSewFigSeg& next = m_SewFig.GetAt(k + 1);
            CAnchorPoints next1 = next.GetPoints1(), next2 = next.GetPoints2();
            RailAnchor(next1, 0) = startAnchor;
            next.SetPoints(next1, next2);
            break;
        }
        base = last;
    }
    FigureChanged(false);
}

// The offset is in the figure's own coordinates, before placement. Moving keeps the number of
// points, so the indexes stay valid through the loop; an index listed twice would be moved twice.
void CEmbPunch::MovePoints(const CDWordArray& indexes, int dx, int dy) {
    for (DWORD index : indexes) {
        CAnchorPoint a = GetAnchorPoint(int(index));
        a.Move(dx, dy);
        SetAnchorPoint(int(index), a);
    }
    UpdateShapeRect();
    FigureChanged(false);
}

void CEmbPunch::MoveControlPoint(int n, const CAnchorPoint& anchor, BOOL both) {
    CAnchorPoint ending;
    // The lookup comes first since it also fills ending. At a joint without both, the earlier
    // segment gets its own end anchor back unchanged and only the next one's start takes the new
    // one.
    if (FindSegmentOfPoint(n, &ending, nullptr) == 2 && !both)
        SetSharedPoint(n, ending, anchor);
    else
        SetAnchorPoint(n, anchor);
    UpdateShapeRect();
    FigureChanged(false);
}

void CEmbPunch::DeletePoints(const CDWordArray& sortedNumbers) {
    // The list is matched in one pass against the running number c, so it must be ascending; an
    // entry that c has already passed blocks those after it. A joint's number comes up in two
    // segments, but one entry is used up at the first: the earlier segment loses its end, and the
    // next keeps its start for the rejoining below.
    const INT_PTR listSize = sortedNumbers.GetSize();
    INT_PTR next = 0;
    int c = 0;
    // Whether figure point c is the list's current entry; the entry is used up when it is.
    auto takeIfListed = [&](int number) {
        if (next < listSize && sortedNumbers.GetAt(next) == DWORD(number)) {
            ++next;
            return true;
        }
        return false;
    };

    std::vector<CSewFigSeg> kept;
    for (int k = 0; k < m_SewFig.GetSize(); ++k) {
        const CSewFigSeg& seg = m_SewFig.GetAt(k);
        if (!CSewFigSeg::IsBlock(seg.GetType())) {
            CAnchorPoints left;
            for (const CAnchorPoint& a : seg.GetPoints1()) {
                if (!takeIfListed(c)) {
                    CAnchorPoint copy = a;
                    left.Add(copy);
                }
                ++c;
            }
            // A feed or run needs two points to be a line; with fewer left the whole segment goes.
            if (left.GetSize() >= 2)
                kept.emplace_back(seg.GetType(), left, seg.GetColor());
        } else {
            // Deleting a block's second point takes its first along, so that the rails stay
            // paired; the first block's own start is left to the list.
            const bool dropFirst = k > 0 && next < listSize && sortedNumbers.GetAt(next) == DWORD(c + 1);
            std::vector<CAnchorPoint> left;
            const CAnchorPoints& side1 = seg.GetPoints1();
            const CAnchorPoints& side2 = seg.GetPoints2();
            const INT_PTR pairs = std::max(side1.GetSize(), side2.GetSize());
            int local = 0;
            // The rails are walked alternately, the order in which figure points are numbered. A
            // rail that has run out is skipped without advancing c, so the numbers stay
            // consecutive.
            for (INT_PTR j = 0; j < pairs; ++j) {
                for (const CAnchorPoints* side : {&side1, &side2}) {
                    if (j >= side->GetSize())
                        continue;
                    const bool listed = takeIfListed(c);
                    // With a later block starting at 3 and the list at 4, point 3 is dropped as
                    // local 0 and point 4 as listed.
                    if (!listed && !(local == 0 && dropFirst))
                        left.push_back(side->GetAt(j));
                    ++local;
                    ++c;
                }
            }
            // Four points are the least that give each rail two. The survivors are dealt out again
            // by position, so the anchors keep their rails only when whole pairs were removed:
            // deleting point 2 of 0 to 5 leaves 0, 3, 5 on side 1 and 1, 4 on side 2.
            if (left.size() >= 4) {
                CAnchorPoints rail1, rail2;
                for (size_t i = 0; i < left.size(); ++i)
                    (i % 2 == 0 ? rail1 : rail2).Add(left[i]);
                kept.emplace_back(seg.GetType(), rail1, rail2, seg.GetColor());
            }
        }
        // A shared point has the same number in both segments.
        --c;
    }
    // Nothing has been written to the figure yet, so a deletion that would empty it is refused
    // with a beep and leaves it as it was.
    if (kept.empty()) {
        Application().Beep();
        return;
    }

    CSewFig figure;
    for (size_t i = 0; i < kept.size(); ++i) {
        CSewFigSeg& seg = kept[i];
        if (i > 0) {
            // Joined again where a deletion opened a gap.
            const CAnchorPoint end = SegmentEndAnchor(kept[i - 1]);
            CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
            CAnchorPoint& start = side1.ElementAt(0);
            // The earlier end replaces the whole start anchor, handles and flags included. Where
            // the positions still agree, the start keeps its own handles. Only side 1 is adjusted,
            // since a block's side 2 start is not the joint.
            if (start.x != end.x || start.y != end.y) {
                start = end;
                seg.SetPoints(side1, side2);
            }
        }
        figure.Add(seg);
    }
    m_SewFig = figure;
    UpdateShapeRect();
    FigureChanged(true);
}

// The change is called with a copied rail and an index into it, and the rails are stored
// afterwards. For a feed or run, n must be its last point and another segment must follow: with
// base 0 and count 4, n = 3 gives l = 3 - (0 + 4 - 1) = 0, the next segment's first anchor.
template <class Change> void CEmbPunch::ConvertPoint(int n, Change change, bool alsoNext) {
    int base = 0;
    const int k = SegmentReaching(n, &base);
    if (k < 0)
        AfxThrowInvalidArgException();
    int s = k, l = n - base;
    if (!CSewFigSeg::IsBlock(m_SewFig.GetAt(k).GetType())) {
        // The point that ends a feed or run is converted as the next segment's first.
        s = k + 1;
        l = n - (base + m_SewFig.GetAt(k).GetPointsCount() - 1);
    }
    CSewFigSeg& seg = m_SewFig.GetAt(s);
    CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
    if (l % 2 != 0)
        change(side2, l / 2);
    else
        change(side1, l / 2);
    seg.SetPoints(side1, side2);
    // At the joint of two blocks each has an anchor of its own. Without this step only the earlier
    // block's end would change.
    if (alsoNext) {
        CSewFigSeg& next = m_SewFig.GetAt(s + 1);
        CAnchorPoints next1 = next.GetPoints1(), next2 = next.GetPoints2();
        change(next1, 0);
        next.SetPoints(next1, next2);
    }
    UpdateShapeRect();
    FigureChanged(false);
}

void CEmbPunch::ToStraightPoint(int n, BOOL alsoNext) {
    // Clearing all flags switches both handles off and also resets the kind to smooth. The handle
    // positions stay stored.
    ConvertPoint(n, [](CAnchorPoints& rail, int i) { RailAnchor(rail, i).m_nFlags = 0; }, alsoNext != FALSE);
}

// At a joint of blocks with alsoNext, each anchor is an end of its rail: the earlier one gets just
// its first handle switched on, the next one just its second.
void CEmbPunch::ToCurvedPoint(int n, BOOL alsoNext) { ConvertPoint(n, MakeCurvedAnchor, alsoNext != FALSE); }

void CEmbPunch::ToCuspPoint(int n) { ConvertPoint(n, MakeCuspAnchor, false); }

void CEmbPunch::ToSmoothPoint(int n) { ConvertPoint(n, MakeSmoothAnchor, false); }

void CEmbPunch::ToSymmetryPoint(int n) { ConvertPoint(n, MakeSymmetryAnchor, false); }

// ---- Point hit tests and drawing

int CEmbPunch::HitTestPoint(CPoint devicePoint) {
    return HitTestEditPoints(View(), m_Trans, m_EditPoints.Current(m_SewFig), devicePoint);
}

void CEmbPunch::SelectPointsInRect(CRect deviceRect, CDWordArray& selection) {
    SelectEditPointsInRect(View(), m_Trans, m_EditPoints.Current(m_SewFig), deviceRect, selection);
}

// The numbers are appended without clearing the selection, so the caller passes an empty one to
// avoid duplicates. The result is the number of points, not the selection's size.
int CEmbPunch::SelectAllPoints(CDWordArray& selection) {
    const int count = GetPointCount();
    for (int i = 0; i < count; ++i)
        selection.Add(DWORD(i));
    return count;
}

BOOL CEmbPunch::HitTestControlPoint(int n, CPoint devicePoint, BOOL* isFirst, CPoint* position) {
    CAnchorPoint first, second;
    const int found = FindSegmentOfPoint(n, &first, &second);
    if (found == 0)
        return FALSE;
    // At a joint the earlier segment's handles are tried first and win where they overlap the next
    // segment's.
    if (HitTestAnchorHandles(first, devicePoint, isFirst, position))
        return TRUE;
    return found == 2 && HitTestAnchorHandles(second, devicePoint, isFirst, position);
}

BOOL CEmbPunch::HitTestAnchorHandles(const CAnchorPoint& anchor, CPoint devicePoint, BOOL* isFirst,
                                     CPoint* position) {
    const IDesignView& view = View();
    auto hit = [&](const CPoint& handle, BOOL first) {
        int x = 0, y = 0;
        // A handle goes through the placement and then the view, and the box is built in device
        // pixels, so its size on screen does not depend on the zoom.
        m_Trans.Transform(int(handle.x), int(handle.y), &x, &y);
        CPoint device(x, y);
        view.LogicalToDevicePoint(device);
        const CRect box(device.x - kHandleReach, device.y - kHandleReach, device.x + kHandleReach,
                        device.y + kHandleReach);
        if (!box.PtInRect(devicePoint))
            return false;
        if (isFirst)
            *isFirst = first;
        // The position reported is the placed one in logical coordinates, not the device point
        // used for the test.
        if (position)
            *position = CPoint(x, y);
        return true;
    };
    // The first handle wins where both lie under the point. Inactive handles cannot be hit,
    // whatever position they hold.
    if (PunchCtrl1Active(anchor) && hit(anchor.m_ctrl1, TRUE))
        return TRUE;
    return PunchCtrl2Active(anchor) && hit(anchor.m_ctrl2, FALSE);
}

void CEmbPunch::DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selection) {
    // The list is rebuilt before Points and Positions are read, so that both describe the figure
    // as it is now.
    m_EditPoints.Rebuild(m_SewFig);
    DrawFigureEditPoints(dc, drawDC, m_Trans, m_SewFig, m_EditPoints.Points(), m_EditPoints.Positions(), selection);
}
