/*
 * Changes the handles and kind bits of rail anchors in place, leaving the anchor positions alone.
 * Smooth and symmetric conversions first bring the handles into line where the old kind calls for
 * it, then write the new kind. Corner and straight conversions touch flags only. Automatic handles
 * are the one operation that needs the whole rail, since they are worked out from the neighbouring
 * anchors.
 */
#include "shared/letters/AnchorEdits.h"

#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"

#include <cmath>

namespace letteredit {

namespace {

bool HasFirst(const CAnchorPoint& a) { return (a.m_nFlags & CAnchorPoint::FlagCtrl1) != 0; }
bool HasSecond(const CAnchorPoint& a) { return (a.m_nFlags & CAnchorPoint::FlagCtrl2) != 0; }

double Distance(const CPoint& a, const CPoint& b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); }

// Replaces both kind bits and keeps the others, so the active-handle flags survive a change of
// kind.
void SetKind(CAnchorPoint& a, int kind) { a.m_nFlags = (a.m_nFlags & ~kKindMask) | kind; }

// Both controls put on the line through them, each at its own length (keepLengths) or both at the
// mean; a single active control mirrored through the anchor.
void AlignControls(CAnchorPoint& a, bool keepLengths) {
    // With the anchor at (0,0) and handles at (-10,0) and (30,0), the line is 40 long. Kept
    // lengths give factors 0.25 and 0.75 and the same points; the mean gives 0.5 twice, so (-20,0)
    // and (20,0).
    if (HasFirst(a) && HasSecond(a)) {
        const double length = Distance(a.m_ctrl1, a.m_ctrl2);
        // Handles that coincide give no direction and would divide by zero, so the second is
        // mirrored from the first instead.
        if (length > 0.1) {
            const double dx = double(a.m_ctrl2.x - a.m_ctrl1.x), dy = double(a.m_ctrl2.y - a.m_ctrl1.y);
            const double l1 = Distance(a, a.m_ctrl1), l2 = Distance(a, a.m_ctrl2);
            const double second = keepLengths ? l2 / length : (l1 + l2) / 2.0 / length;
            const double first = keepLengths ? l1 / length : second;
            a.m_ctrl2 = CCtrlPnt(a.x + CEMath::round(second * dx), a.y + CEMath::round(second * dy));
            a.m_ctrl1 = CCtrlPnt(a.x - CEMath::round(first * dx), a.y - CEMath::round(first * dy));
        } else {
            a.m_ctrl2 = CCtrlPnt(2 * a.x - a.m_ctrl1.x, 2 * a.y - a.m_ctrl1.y);
        }
    } else if (HasFirst(a)) {
        a.m_ctrl2 = CCtrlPnt(2 * a.x - a.m_ctrl1.x, 2 * a.y - a.m_ctrl1.y);
    } else if (HasSecond(a)) {
        a.m_ctrl1 = CCtrlPnt(2 * a.x - a.m_ctrl2.x, 2 * a.y - a.m_ctrl2.y);
    }
}

} // namespace

void SetAutoControls(CAnchorPoints& rail, int j) {
    if (j < 0 || j >= rail.GetSize())
        AfxThrowInvalidArgException();
    CAnchorPoint& p = rail[j];
    const bool previous = j > 0, next = j + 1 < rail.GetSize();
    if (previous)
        p.m_nFlags |= CAnchorPoint::FlagCtrl1;
    if (next)
        p.m_nFlags |= CAnchorPoint::FlagCtrl2;
    if (previous && next) {
        // Neighbours at (0,0) and (40,20) give the offset (10,5), so an anchor at (15,15) gets
        // handles at (5,10) and (25,20).
        const int dx = (rail[j + 1].x - rail[j - 1].x) / 4, dy = (rail[j + 1].y - rail[j - 1].y) / 4;
        p.m_ctrl1 = CCtrlPnt(p.x - dx, p.y - dy);
        p.m_ctrl2 = CCtrlPnt(p.x + dx, p.y + dy);
    } else if (previous) {
        const int dx = (rail[j - 1].x - p.x) / 4, dy = (rail[j - 1].y - p.y) / 4;
        p.m_ctrl1 = CCtrlPnt(p.x + dx, p.y + dy);
        p.m_ctrl2 = CCtrlPnt(p.x - dx, p.y - dy);
    } else if (next) {
        const int dx = (rail[j + 1].x - p.x) / 4, dy = (rail[j + 1].y - p.y) / 4;
        p.m_ctrl2 = CCtrlPnt(p.x + dx, p.y + dy);
        p.m_ctrl1 = CCtrlPnt(p.x - dx, p.y - dy);
    }
}

void MakeAnchorStraight(CAnchorPoint& anchor) { anchor.m_nFlags = 0; }

void MakeAnchorSmooth(CAnchorPoint& anchor) {
    const int kind = anchor.m_nFlags & kKindMask;
    if (kind == kKindSmooth)
        return;
    // Only a corner can need lining up here; a symmetric anchor just loses its kind bit.
    if (kind == kKindCorner)
        AlignControls(anchor, true);
    SetKind(anchor, kKindSmooth);
}

void MakeAnchorSymmetric(CAnchorPoint& anchor) {
    const int kind = anchor.m_nFlags & kKindMask;
    if (kind == kKindSymmetric)
        return;
    if (kind != kKindMask)
        AlignControls(anchor, false);
    SetKind(anchor, kKindSymmetric);
}

void MakeAnchorCusp(CAnchorPoint& anchor) { SetKind(anchor, kKindCorner); }

} // namespace letteredit
