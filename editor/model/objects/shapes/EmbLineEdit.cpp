// The point edits of the line object: moving, inserting and deleting anchors with the entry and
// exit positions kept in place, the point-type and section edits, the handle hit test, and the
// trial of an edit on a member of a doughnut.
#include "editor/model/objects/shapes/EmbLine.h"

#include "geometry/EMath.h"

#include <cmath>

namespace {

double Length(const CPoint& d) {
    return std::hypot(double(d.x), double(d.y));
}

CPoint Scaled(const CPoint& d, double f) {
    return CPoint(CEMath::round(f * d.x), CEMath::round(f * d.y));
}

CPoint Mirror(const CPoint& p, const CPoint& through) {
    return CPoint(2 * through.x - p.x, 2 * through.y - p.y);
}

} // namespace

CEmbPath::AnchorPos* CEmbLine::Positions(int i) {
    AnchorPos* all[] = {&m_LineEntry, &m_LineExit, &m_RegionEntry, &m_RegionExit};
    return all[i];
}

// ---- Moving

void CEmbLine::MoveAnchors(const CDWordArray& indexes, int dx, int dy) {
    for (DWORD i : indexes)
        m_Anchors.GetAt(INT_PTR(i)).Move(dx, dy);
    m_bOutlineDirty = TRUE;
}

void CEmbLine::MovePoints(const CDWordArray& indexes, int dx, int dy) {
    MoveAnchors(indexes, dx, dy);
    OnOutlineChanged();
}

// ---- Inserting

void CEmbLine::InsertPoint(int index, const CAnchorPoint& anchor) {
    float before[4];
    for (int p = 0; p < 4; ++p)
        before[p] = GetAnchorSegmentLength(Positions(p)->seg);
    m_bOutlineDirty = TRUE;
    CAnchorPoint copy = anchor;
    m_Anchors.InsertAt(index, copy);
    OnOutlineChanged();

    const int last = GetLastAnchorSegment();
    for (int p = 0; p < 4; ++p) {
        AnchorPos& pos = *Positions(p);
        const float l0 = before[p];
        // The new anchor splits the position's segment in two: the position goes into the piece
        // that holds it, measured in that piece.
        auto split = [&](int firstPiece, int secondPiece) {
            const float l1 = GetAnchorSegmentLength(firstPiece);
            if (l0 - l1 <= 0.0f)
                return;
            if (l1 <= l0 * pos.frac) {
                pos.seg = secondPiece;
                pos.frac = (l0 * pos.frac - l1) / (l0 - l1);
            } else {
                pos.seg = firstPiece;
                pos.frac = l0 * pos.frac / l1;
            }
        };
        if (index != 0) {
            if (index <= pos.seg)
                ++pos.seg;
            else if (index == pos.seg + 1)
                split(pos.seg, pos.seg + 1);
        } else {
            ++pos.seg;
            if (!m_bOpen && pos.seg == last)
                split(last, 0);
        }
    }
}

// ---- Deleting

void CEmbLine::RemoveAnchorsKeepingPositions(const CDWordArray& indexes) {
    const int count = int(m_Anchors.GetSize());
    if (count - int(indexes.GetSize()) < 2)
        return;
    for (INT_PTR k = indexes.GetSize() - 1; k >= 0; --k) {
        const int r = int(indexes.GetAt(k));
        const int lastBefore = GetLastAnchorSegment();
        struct Measure {
            float l, lp, ln;
        } m[4];
        auto lengthOf = [&](int seg) {
            if (m_bOpen)
                return seg < 0 || seg > lastBefore ? 0.0f : GetAnchorSegmentLength(seg);
            return GetAnchorSegmentLength((seg + lastBefore + 1) % (lastBefore + 1));
        };
        for (int p = 0; p < 4; ++p) {
            const int s = Positions(p)->seg;
            m[p] = Measure{lengthOf(s), lengthOf(s - 1), lengthOf(s + 1)};
        }
        m_Anchors.RemoveAt(r);
        m_bOutlineDirty = TRUE;
        const int last = GetLastAnchorSegment();

        for (int p = 0; p < 4; ++p) {
            AnchorPos& pos = *Positions(p);
            const float l = m[p].l, lp = m[p].lp, ln = m[p].ln;
            const int s = pos.seg;
            // The removed anchor's two segments become one: a position on the second is placed
            // behind the first, one on the first before the second.
            auto behind = [&]() { return lp + l > 0.0f ? (l * pos.frac + lp) / (lp + l) : 0.0f; };
            auto before = [&]() { return l + ln > 0.0f ? l * pos.frac / (l + ln) : 0.0f; };
            if (m_bOpen) {
                if (r < s) {
                    pos.seg = s - 1;
                } else if (r == s) {
                    if (r != 0) {
                        pos.seg = s - 1;
                        pos.frac = behind();
                    } else {
                        pos.frac = 0.0f;
                    }
                } else if (r == s + 1) {
                    if (s == last + 1) {
                        pos.seg = last;
                        pos.frac = 1.0f;
                    } else {
                        pos.frac = before();
                    }
                }
            } else {
                if (r == s) {
                    pos.seg = r == 0 ? last : s - 1;
                    pos.frac = behind();
                } else if (r == s + 1) {
                    pos.frac = before();
                } else if (r < s) {
                    pos.seg = s - 1;
                    if (r == 0 && s == last + 1)
                        pos.frac = before();
                }
            }
        }
    }
}

void CEmbLine::DeletePoints(const CDWordArray& indexes) {
    if (int(m_Anchors.GetSize()) - int(indexes.GetSize()) < 2)
        return;
    RemoveAnchorsKeepingPositions(indexes);
    OnOutlineChanged();
}

// ---- Point types and sections

int CEmbLine::SetPointType(int index, int type) {
    CAnchorPoint a = m_Anchors.GetAt(index);
    const int old = a.m_nFlags & TypeMask;
    if (old == type)
        return 0;
    if (type != TypeCusp && (type == TypeSymmetric || old == TypeCusp)) {
        const CPoint p = a;
        const bool h1 = (a.m_nFlags & FlagHandle1) != 0;
        const bool h2 = (a.m_nFlags & FlagHandle2) != 0;
        if (h1 && h2) {
            const CPoint d(a.m_ctrl2.x - a.m_ctrl1.x, a.m_ctrl2.y - a.m_ctrl1.y);
            const double len = Length(d);
            const double l2 = Length(CPoint(a.m_ctrl2.x - p.x, a.m_ctrl2.y - p.y));
            const double l1 = Length(CPoint(a.m_ctrl1.x - p.x, a.m_ctrl1.y - p.y));
            const double mean = (l1 + l2) / 2.0;
            const double out = type == TypeSymmetric ? mean : l2;
            const double in = type == TypeSymmetric ? mean : l1;
            if (len > 0.1) {
                const CPoint o = Scaled(d, out / len), i = Scaled(d, in / len);
                a.m_ctrl2.SetPoint(p.x + o.x, p.y + o.y);
                a.m_ctrl1.SetPoint(p.x - i.x, p.y - i.y);
            } else {
                a.m_ctrl2.SetPoint(Mirror(a.m_ctrl1, p).x, Mirror(a.m_ctrl1, p).y);
            }
        } else if (h1) {
            const CPoint m = Mirror(a.m_ctrl1, p);
            a.m_ctrl2.SetPoint(m.x, m.y);
        } else if (h2) {
            const CPoint m = Mirror(a.m_ctrl2, p);
            a.m_ctrl1.SetPoint(m.x, m.y);
        }
    }
    a.m_nFlags = (a.m_nFlags & ~TypeMask) | type;
    m_Anchors.SetAt(index, a);
    m_bOutlineDirty = TRUE;
    return 1;
}

int CEmbLine::ToCuspPoint(int index) {
    const int changed = SetPointType(index, TypeCusp);
    if (changed)
        OnOutlineChanged();
    return changed;
}

int CEmbLine::ToSmoothPoint(int index) {
    const int changed = SetPointType(index, TypeSmooth);
    if (changed)
        OnOutlineChanged();
    return changed;
}

int CEmbLine::ToSymmetryPoint(int index) {
    const int changed = SetPointType(index, TypeSymmetric);
    if (changed)
        OnOutlineChanged();
    return changed;
}

void CEmbLine::MakeStraight(int index) {
    m_bOutlineDirty = TRUE;
    CAnchorPoint a = m_Anchors.GetAt(index);
    a.m_nFlags = 0;
    m_Anchors.SetAt(index, a);
}

void CEmbLine::MakeCurved(int index) {
    m_bOutlineDirty = TRUE;
    const int n = int(m_Anchors.GetSize());
    CAnchorPoint a = m_Anchors.GetAt(index);
    const CPoint p = a;
    const bool hasPrev = index > 0 || !m_bOpen;
    const bool hasNext = index < n - 1 || !m_bOpen;
    const CPoint prev =
        hasPrev ? static_cast<const CPoint&>(m_Anchors.GetAt(index > 0 ? index - 1 : n - 1)) : p;
    const CPoint next =
        hasNext ? static_cast<const CPoint&>(m_Anchors.GetAt(index < n - 1 ? index + 1 : 0)) : p;
    CPoint d;
    if (hasPrev && hasNext) {
        d = CPoint((next.x - prev.x) / 4, (next.y - prev.y) / 4);
    } else if (hasPrev) {
        d = CPoint((prev.x - p.x) / 4, (prev.y - p.y) / 4);
        d = CPoint(-d.x, -d.y);
    } else {
        d = CPoint((next.x - p.x) / 4, (next.y - p.y) / 4);
    }
    a.m_ctrl1.SetPoint(p.x - d.x, p.y - d.y);
    a.m_ctrl2.SetPoint(p.x + d.x, p.y + d.y);
    a.m_nFlags = FlagHandle1 | FlagHandle2;
    m_Anchors.SetAt(index, a);
}

void CEmbLine::ToStraightLine(int index) {
    MakeStraight(index);
    OnOutlineChanged();
}

void CEmbLine::ToCurvedLine(int index) {
    MakeCurved(index);
    OnOutlineChanged();
}

// ---- Handles

int CEmbLine::HitTestHandle(int index, CPoint designPoint, int& first, CPoint& handle) {
    const CAnchorPoint& a = m_Anchors.GetAt(index);
    const int n = int(m_Anchors.GetSize());
    const IDesignView& view = View();
    auto hit = [&](const CCtrlPnt& ctrl, CPoint& at) {
        at = ctrl;
        m_Trans.Transform(&at.x, &at.y);
        CPoint d = at;
        view.LogicalToDevicePoint(d);
        CPoint lt(d.x - 4, d.y - 4), rb(d.x + 4, d.y + 4);
        view.DeviceToLogicalPoint(lt);
        view.DeviceToLogicalPoint(rb);
        CRect box(lt, rb);
        box.NormalizeRect();
        // Zoomed far in, four pixels are too few design units to catch.
        if (box.Width() < 3 || box.Height() < 3)
            box.SetRect(at.x - 1, at.y - 1, at.x + 2, at.y + 2);
        return box.PtInRect(designPoint) != FALSE;
    };
    CPoint at;
    if ((a.m_nFlags & FlagHandle1) && !(m_bOpen && index == 0) && hit(a.m_ctrl1, at)) {
        first = 1;
        handle = at;
        return 1;
    }
    if ((a.m_nFlags & FlagHandle2) && !(m_bOpen && index == n - 1) && hit(a.m_ctrl2, at)) {
        first = 0;
        handle = at;
        return 1;
    }
    return 0;
}

// ---- Trials

int CEmbLine::TestPointEdit(PointEditKind kind, const PointEditArgs& args) {
    if (!IsInDoughnut())
        return 1;
    // The anchors go back however the trial ends; a trial deletion moves the positions with the
    // anchors, and they go back with them.
    struct Restore {
        CEmbLine& line;
        const CAnchorPoints anchors;
        AnchorPos positions[4];
        explicit Restore(CEmbLine& l)
            : line(l), anchors(l.m_Anchors), positions{*l.Positions(0), *l.Positions(1), *l.Positions(2),
                                                       *l.Positions(3)} {}
        ~Restore() {
            line.m_Anchors = anchors;
            for (int p = 0; p < 4; ++p)
                *line.Positions(p) = positions[p];
            line.m_bOutlineDirty = TRUE;
        }
        Restore(const Restore&) = delete;
        Restore& operator=(const Restore&) = delete;
    } restore(*this);

    switch (kind) {
    case PointEditMove:
        MoveAnchors(args.indexes, args.dx, args.dy);
        break;
    case PointEditStraight:
        for (DWORD i : args.indexes)
            MakeStraight(int(i));
        break;
    case PointEditCurved:
        for (DWORD i : args.indexes)
            MakeCurved(int(i));
        break;
    case PointEditSetAnchor: {
        CAnchorPoint a = args.anchor;
        m_Anchors.SetAt(args.index, a);
        break;
    }
    case PointEditDelete:
        RemoveAnchorsKeepingPositions(args.indexes);
        break;
    case PointEditAdd: {
        const int n = int(m_Anchors.GetSize());
        CAnchorPoint prev = args.prev, next = args.next, added = args.anchor;
        m_Anchors.SetAt(args.index == 0 ? n - 1 : args.index - 1, prev);
        m_Anchors.SetAt(args.index, next);
        m_Anchors.InsertAt(args.index, added);
        break;
    }
    case PointEditSmooth:
        for (DWORD i : args.indexes)
            SetPointType(int(i), TypeSmooth);
        break;
    case PointEditSymmetric:
        for (DWORD i : args.indexes)
            SetPointType(int(i), TypeSymmetric);
        break;
    case PointEditCusp:
        for (DWORD i : args.indexes)
            SetPointType(int(i), TypeCusp);
        break;
    }
    m_bOutlineDirty = TRUE;
    return IsDoughnutConsistent() && !IsRegionInvalid() ? 1 : 0;
}
