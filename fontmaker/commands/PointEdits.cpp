#include "fontmaker/commands/PointEdits.h"

#include "shared/letters/CurvePieces.h"
#include "shared/letters/FigureEdits.h"
#include "shared/letters/FigurePoints.h"
#include "shared/letters/SectionArcs.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "geometry/PolylineBuf.h"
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
bool StraightHit(const CPoint& a, const CPoint& b, CPoint p, int tolerance, double& t) {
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

CSewFig MovedPointsFigure(const CSewFig& figure, const std::vector<int>& indices, int dx, int dy) {
    CPointForDrawArray points;
    CPoints positions;
    BuildFigureEditPoints(figure, points, positions);
    CSewFig moved = figure;
    for (int i : indices) {
        if (i < 0 || i >= int(points.size()))
            continue;
        CAnchorPoint anchor = points[size_t(i)].m_Anchor;
        anchor.Move(dx, dy);
        SetFigureEditAnchor(moved, points[size_t(i)], anchor);
    }
    return moved;
}

CSewFig MovedHandleFigure(const CSewFig& figure, int index, int which, const CAnchorPoint& moved) {
    CPointForDrawArray points;
    CPoints positions;
    BuildFigureEditPoints(figure, points, positions);
    CSewFig out = figure;
    if (index < 0 || index >= int(points.size()))
        return out;
    if (which == 0 && letteredit::IsJoinPoint(out, index))
        letteredit::SetJoinedEndPoint(out, index, points[size_t(index)].m_Anchor, moved);
    else
        SetFigureEditAnchor(out, points[size_t(index)], moved);
    return out;
}

std::vector<PreviewPiece> TouchingPieces(const CSewFig& figure, const std::vector<int>& indices, bool rungs) {
    CPointForDrawArray points;
    CPoints positions;
    BuildFigureEditPoints(figure, points, positions);
    std::vector<PreviewPiece> pieces;
    const auto add = [&](int segment, int side, int j) {
        const PreviewPiece piece{segment, side, j};
        if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
            pieces.push_back(piece);
    };
    const auto lastPieceBefore = [&](int segment) {
        if (segment <= 0)
            return;
        const int n = int(figure.GetAt(segment - 1).GetPoints1().GetSize());
        if (n >= 2)
            add(segment - 1, 1, n - 2);
    };
    for (int i : indices) {
        if (i < 0 || i >= int(points.size()))
            continue;
        const PointForDraw& record = points[size_t(i)];
        const int s = record.m_nSegment;
        const CSewFigSeg& seg = figure.GetAt(s);
        const bool block = record.m_nBlock != 0;
        const int side = block ? 1 + (record.m_nPoint & 1) : 1;
        const int j = block ? record.m_nPoint / 2 : record.m_nPoint;
        const int n = int((side == 1 ? seg.GetPoints1() : seg.GetPoints2()).GetSize());
        if (j > 0)
            add(s, side, j - 1);
        if (j + 1 < n)
            add(s, side, j);
        if (block && rungs && j < int((side == 1 ? seg.GetPoints2() : seg.GetPoints1()).GetSize()))
            add(s, 0, j);
        if (record.m_nPoint == 0)
            lastPieceBefore(s);
        int next = -1;
        if (letteredit::IsJoinPoint(figure, i, &next) && next >= 0) {
            const CSewFigSeg& following = figure.GetAt(next);
            if (following.GetPoints1().GetSize() >= 2)
                add(next, 1, 0);
            if (rungs && CSewFigSeg::IsBlock(following.GetType()) && following.GetPoints2().GetSize() > 0)
                add(next, 0, 0);
        }
    }
    return pieces;
}

std::vector<CPoint> PiecePolyline(const CSewFig& figure, const CAffineTrans& placement, const PreviewPiece& piece) {
    const CSewFigSeg& seg = figure.GetAt(piece.segment);
    if (piece.side == 0) {
        const CAnchorPoint a = PlacedAnchor(placement, seg.GetPoints1()[piece.j]);
        const CAnchorPoint b = PlacedAnchor(placement, seg.GetPoints2()[piece.j]);
        return {CPoint(a.x, a.y), CPoint(b.x, b.y)};
    }
    const CAnchorPoints& rail = piece.side == 1 ? seg.GetPoints1() : seg.GetPoints2();
    const CAnchorPoint a = PlacedAnchor(placement, rail[piece.j]), b = PlacedAnchor(placement, rail[piece.j + 1]);
    const bool curved = (a.m_nFlags & CAnchorPoint::FlagCtrl2) || (b.m_nFlags & CAnchorPoint::FlagCtrl1);
    if (!curved)
        return {CPoint(a.x, a.y), CPoint(b.x, b.y)};
    CPoint p[4];
    curvepiece::Controls(b, a, p);
    CPolylineBufI line;
    line.MoveTo(p[0].x, p[0].y);
    line.BezierTo(p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
    return std::vector<CPoint>(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
}

} // namespace pointedit
