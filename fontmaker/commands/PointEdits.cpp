#include "fontmaker/commands/PointEdits.h"

#include "shared/letters/CurvePieces.h"
#include "shared/letters/SectionArcs.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/model/SewFigSeg.h"

#include <algorithm>
#include <cmath>

namespace pointedit {

void ChoosePoints(CLetterSelection& sel, const std::vector<int>& indices, bool ctrl, bool shift) {
    if (ctrl && shift)
        return;
    if (!ctrl && !shift) {
        sel.ClearPoints();
        for (int i : indices)
            sel.SelectPoint(i, true);
        return;
    }
    if (ctrl) {
        for (int i : indices)
            sel.SelectPoint(i, true);
        return;
    }
    if (indices.size() != 1)
        return;
    const int i = indices.front();
    const CDWordArray& points = sel.Points();
    if (points.GetSize() == 0) {
        sel.SelectPoint(i, true);
        return;
    }
    const int d = int(points[0]), j = int(points[points.GetSize() - 1]);
    if (i < d) {
        for (int k = i; k < d; ++k)
            sel.SelectPoint(k, true);
    } else if (i > j) {
        for (int k = j + 1; k <= i; ++k)
            sel.SelectPoint(k, true);
    } else if (i > d && i < j) {
        for (int k = i; k >= 0 && !sel.IsPointSelected(k); --k)
            sel.SelectPoint(k, true);
    }
}

CAnchorPoint MovedAnchor(const CAnchorPoint& anchor, bool firstHandle, CPoint c) {
    CAnchorPoint moved = anchor;
    CCtrlPnt& dragged = firstHandle ? moved.m_ctrl1 : moved.m_ctrl2;
    CCtrlPnt& other = firstHandle ? moved.m_ctrl2 : moved.m_ctrl1;
    const int otherFlag = firstHandle ? CAnchorPoint::FlagCtrl2 : CAnchorPoint::FlagCtrl1;
    dragged.x = c.x;
    dragged.y = c.y;
    if (!(moved.m_nFlags & otherFlag))
        return moved;
    const int kind = moved.m_nFlags & 0x0C;
    int rx = other.x, ry = other.y;
    if (kind == 0)
        MirrorSmoothHandle(moved.x, moved.y, c.x, c.y, other.x, other.y, rx, ry);
    else if (kind == 0x04)
        MirrorSymmetricHandle(moved.x, moved.y, c.x, c.y, rx, ry);
    other.x = rx;
    other.y = ry;
    return moved;
}

namespace {

CAnchorPoint PlacedAnchor(const CAffineTrans& t, const CAnchorPoint& a) {
    CAnchorPoint p = a;
    t.Transform(a.x, a.y, &p.x, &p.y);
    t.Transform(a.m_ctrl1.x, a.m_ctrl1.y, &p.m_ctrl1.x, &p.m_ctrl1.y);
    t.Transform(a.m_ctrl2.x, a.m_ctrl2.y, &p.m_ctrl2.x, &p.m_ctrl2.y);
    return p;
}

CPoint PlainAt(const CAffineTrans& t, double x, double y) {
    float fx = float(x), fy = float(y);
    t.InverseTransform(&fx, &fy);
    return CPoint(CEMath::round(fx), CEMath::round(fy));
}

bool PieceCurved(const CAnchorPoint& a, const CAnchorPoint& b) {
    return (a.m_nFlags & CAnchorPoint::FlagCtrl2) || (b.m_nFlags & CAnchorPoint::FlagCtrl1);
}

// The fraction of the projection of p along the piece a-b when p lies within the tolerance of it.
bool StraightHit(CPoint a, CPoint b, CPoint p, int tolerance, double& t) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return false;
    if (!CGeocmn::ChkPointOnSeg(p, a, b, tolerance))
        return false;
    const double u = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    if (u < 0 || u > 1)
        return false;
    const double fx = a.x + u * dx, fy = a.y + u * dy;
    t = std::fabs(dx) >= std::fabs(dy) ? (fx - a.x) / dx : (fy - a.y) / dy;
    return true;
}

CAnchorPoint UnplacedAnchor(const CAffineTrans& t, const CAnchorPoint& a) {
    CAnchorPoint p = a;
    t.InverseTransform(a.x, a.y, &p.x, &p.y);
    t.InverseTransform(a.m_ctrl1.x, a.m_ctrl1.y, &p.m_ctrl1.x, &p.m_ctrl1.y);
    t.InverseTransform(a.m_ctrl2.x, a.m_ctrl2.y, &p.m_ctrl2.x, &p.m_ctrl2.y);
    return p;
}

// Piece a-b of a rail split at t: previous, new and next anchor (placed coordinates).
void SplitPiece(const CAnchorPoint& a, const CAnchorPoint& b, double t, CAddPunchPointCmd::Group& group) {
    group[0] = a;
    group[2] = b;
    if (PieceCurved(a, b)) {
        CPoint p[4];
        curvepiece::Controls(b, a, p);
        curvepiece::Split(p, group.data(), t);
        return;
    }
    CAnchorPoint made;
    made.x = made.m_ctrl1.x = made.m_ctrl2.x = CEMath::round(a.x + t * (b.x - a.x));
    made.y = made.m_ctrl1.y = made.m_ctrl2.y = CEMath::round(a.y + t * (b.y - a.y));
    group[1] = made;
}

CAnchorPoint PlainAnchor(CPoint p) {
    CAnchorPoint a;
    a.x = a.m_ctrl1.x = a.m_ctrl2.x = p.x;
    a.y = a.m_ctrl1.y = a.m_ctrl2.y = p.y;
    return a;
}

} // namespace

bool FindInsertion(const CSewFig& figure, const CAffineTrans& placement, CPoint p, int ex, int ey, Insertion& out) {
    const int tolerance = (ex + ey + 1) / 2;
    int k = 0;
    for (int s = 0; s < figure.GetSize(); ++s) {
        const CSewFigSeg& segment = figure.GetAt(s);
        const CAnchorPoints& side1 = segment.GetPoints1();
        if (CSewFigSeg::IsBlock(segment.GetType())) {
            const CAnchorPoints& side2 = segment.GetPoints2();
            const INT_PTR n = std::min(side1.GetSize(), side2.GetSize());
            for (int side = 0; side < 2; ++side) {
                const CAnchorPoints& rail = side == 0 ? side1 : side2;
                for (INT_PTR j = 0; j + 1 < n; ++j) {
                    const CAnchorPoint a = PlacedAnchor(placement, rail[j]), b = PlacedAnchor(placement, rail[j + 1]);
                    double t = 0;
                    if (PieceCurved(a, b)) {
                        CPoint cubic[4];
                        CPoint foot;
                        curvepiece::Controls(b, a, cubic);
                        if (!curvepiece::HitTest(p.x, p.y, cubic, ex, ey, foot, t) || t <= 0 || t >= 1)
                            continue;
                    } else if (!StraightHit(a, b, p, tolerance, t)) {
                        continue;
                    }
                    // Both rails split at the same t: the new points are one rung.
                    out.indices = {k + 2 * int(j) + 2, k + 2 * int(j) + 3};
                    for (int r = 0; r < 2; ++r) {
                        const CAnchorPoints& own = r == 0 ? side1 : side2;
                        CAddPunchPointCmd::Group& g = r == 0 ? out.rail1 : out.rail2;
                        SplitPiece(PlacedAnchor(placement, own[j]), PlacedAnchor(placement, own[j + 1]), t, g);
                        for (CAnchorPoint& anchor : g)
                            anchor = UnplacedAnchor(placement, anchor);
                    }
                    out.selected = out.indices[size_t(side)];
                    return true;
                }
            }
            k += int(segment.GetPointsCount()) - 1;
        } else {
            for (INT_PTR j = 0; j + 1 < side1.GetSize(); ++j) {
                const CAnchorPoint a = PlacedAnchor(placement, side1[j]), b = PlacedAnchor(placement, side1[j + 1]);
                double t = 0;
                if (!StraightHit(a, b, p, tolerance, t))
                    continue;
                out.indices = {k + int(j) + 1};
                const double dx = b.x - a.x, dy = b.y - a.y;
                const double u = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
                out.rail1[0] = PlainAnchor(PlainAt(placement, a.x + u * dx, a.y + u * dy));
                out.selected = out.indices[0];
                return true;
            }
            k += int(side1.GetSize()) - 1;
        }
    }
    return false;
}

} // namespace pointedit
