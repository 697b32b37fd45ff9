// The sharp-corner type 1 treatments of a wide zigzag joint: the very sharp corner, which splits a
// narrow column at a spike and reaches into it with a run, and the corner cut, which fills the
// outer corner with a fan of short stitches. For under-sewing each keeps to one point pair.
#include "stitch/divider/internal/Chidori.h"

#include "stitch/divider/internal/ZigzagGeometry.h"

#include "geometry/Geocmn.h"

using namespace zigzag;

namespace {

// Where the corner lies: the inner crossing A (on the side the line turns to), the outer one B and
// the rails on either side.
struct Corner {
    bool aIsX1 = true;
    CPoint a, b;
    CFPoint fa, fb;
    CFLine prevInner, newInner, prevOuter, newOuter;
    bool behind = false; // A lies behind the previous segment's start

    // A pair in rail-1 order: the inner point first when A is rail 1's crossing.
    void Pair(CPoints& list, const CPoint& inner, const CPoint& outer) const {
        list.Add(aIsX1 ? inner : outer);
        list.Add(aIsX1 ? outer : inner);
    }
};

Corner MakeCorner(const CChidori::Joint& j) {
    Corner c;
    const float angle = CGeocmn::Angle(j.vertex, j.prevStart, j.x1);
    c.aIsX1 = angle < 90 || angle > 270;
    c.a = c.aIsX1 ? j.x1 : j.x2;
    c.b = c.aIsX1 ? j.x2 : j.x1;
    c.fa = ToFloat(c.a);
    c.fb = ToFloat(c.b);
    c.prevInner = c.aIsX1 ? j.p1 : j.p2;
    c.newInner = c.aIsX1 ? j.n1 : j.n2;
    c.prevOuter = c.aIsX1 ? j.p2 : j.p1;
    c.newOuter = c.aIsX1 ? j.n2 : j.n1;
    const CFLine across = Perpendicular(j.prevSeg);
    c.behind = RightOf(across, c.fa) != RightOf(across, ToFloat(j.vertex));
    return c;
}

bool LongEnough(const CFLine& l) {
    return l.GetLength() >= 2.0f;
}

// The crossing of a line with a rail, unless they are parallel or either is shorter than 2.
bool CrossIfLong(const CFLine& l, const CFLine& rail, CFPoint* out) {
    return LongEnough(l) && LongEnough(rail) && Cross(l, rail, out);
}

// The crossing of the rail with the line through p at right angles to p->toward; fallback when
// they are parallel.
CFPoint CrossAcross(const CFPoint& p, const CFPoint& toward, const CFLine& rail, const CFPoint& fallback) {
    CFPoint c;
    return Cross(Perpendicular(CFLine(p, toward)), rail, &c) ? c : fallback;
}

// Of the two points at distance d from p on the line through p at right angles to p->toward, the
// first for which keep says yes, else the second.
template <class Keep> CFPoint PointAcross(const CFPoint& p, const CFPoint& toward, double d, Keep keep) {
    CFPoint plus, minus;
    PointsAtDistance(Perpendicular(CFLine(p, toward)), d, &plus, &minus);
    return keep(plus) ? plus : minus;
}

} // namespace

void CChidori::VerySharpCorner(const Joint& j) {
    const Corner c = MakeCorner(j);
    CPoint q1, q2, o1, o2;
    if (!c.behind) {
        q1 = Round(Extend(CFLine(c.prevInner.m_ptStart, c.fa), 30.0));
        q2 = Round(Extend(CFLine(c.newInner.m_ptEnd, c.fa), 30.0));
        const CFPoint f1 = ToFloat(q1), f2 = ToFloat(q2);
        const CFLine tip(f1, f2);
        CFPoint cross;
        o1 = Round(CrossIfLong(tip, c.prevOuter, &cross)
                       ? cross
                       : CrossAcross(f1, c.prevInner.m_ptStart, c.prevOuter, c.fb));
        o2 = Round(CrossIfLong(tip, c.newOuter, &cross)
                       ? cross
                       : CrossAcross(f2, c.newInner.m_ptEnd, c.newOuter, c.fb));
        const CFLine acrossA = Perpendicular(CFLine(c.fa, f1));
        if (RightOf(acrossA, f1) != RightOf(acrossA, f2)) {
            // The tip folds over itself: each rail ends where it meets the other side's new rail.
            const CPoint outerMeetsInner = Cross(c.prevOuter, c.newInner, &cross) ? Round(cross) : c.b;
            const CPoint innerMeetsOuter = Cross(c.prevInner, c.newOuter, &cross) ? Round(cross) : c.b;
            o1 = q2 = outerMeetsInner;
            o2 = q1 = innerMeetsOuter;
        }
    } else {
        q1 = Round(c.prevInner.m_ptEnd);
        q2 = Round(c.newInner.m_ptStart);
        o1 = Round(c.prevOuter.m_ptEnd);
        o2 = Round(c.newOuter.m_ptStart);
    }
    const double gap = std::hypot(double(o2.x) - o1.x, double(o2.y) - o1.y);
    // The two outer points drawn 6 units short of B; when they coincide, B itself.
    const auto shortOfB = [&](const CPoint& o) {
        if (gap == 0)
            return c.b;
        const double f = (gap - 6) / gap;
        return CPoint(CEMath::round(o.x + (double(c.b.x) - o.x) * f),
                      CEMath::round(o.y + (double(c.b.y) - o.y) * f));
    };
    const CPoint m1 = shortOfB(o1), m2 = shortOfB(o2);

    if (m_OutputType != ZigzagForSatin) {
        const CPoint mid(CEMath::round((m1.x + m2.x) / 2.0), CEMath::round((m1.y + m2.y) / 2.0));
        c.Pair(m_Current, c.behind ? q1 : c.a, mid);
        return;
    }
    c.Pair(m_Current, q1, o1);
    CloseBlock(c.aIsX1 ? SewFigBlock11 : SewFigBlock12);
    CPoints run;
    run.Add(q1);
    run.Add(c.aIsX1 ? m1 : m2);
    m_Produced.push_back({SewFigRun, run});
    const CPoint restart[2][6] = {{m2, m1, o2, o1, o2, q2}, {m1, m2, o1, o2, q2, o2}};
    for (const CPoint& p : restart[c.aIsX1])
        AddPoint(p);
}

void CChidori::CornerCut(const Joint& j) {
    const Corner c = MakeCorner(j);
    const bool satin = m_OutputType == ZigzagForSatin;
    if (c.behind) {
        // The previous segment is shorter than the inset: the corner is cut at the vertex.
        if (!satin) {
            c.Pair(m_Current, Round(c.newInner.m_ptStart), c.b);
            return;
        }
        const CFPoint vertex = ToFloat(j.vertex), prevStart = ToFloat(j.prevStart);
        const CFPoint outer = c.prevOuter.m_ptEnd;
        const CFLine back(vertex, prevStart);
        const CFPoint pa = PointAcross(vertex, prevStart, 5.0, [&](const CFPoint& p) {
            return RightOf(back, p) != RightOf(back, outer);
        });
        const CPoint cp = Round(outer), pai = Round(pa), f = Round(c.newOuter.m_ptStart);
        const CPoint innerStart = Round(c.newInner.m_ptStart);
        const CPoint order[2][8] = {{cp, j.vertex, cp, pai, c.b, c.b, f, innerStart},
                                    {j.vertex, cp, pai, cp, c.b, c.b, innerStart, f}};
        for (const CPoint& p : order[c.aIsX1])
            AddPoint(p);
        return;
    }

    // The cut across the previous column at A.
    const CFPoint innerStart = c.prevInner.m_ptStart;
    CFPoint cut;
    if (!CrossIfLong(Perpendicular(CFLine(c.fa, innerStart)), c.prevOuter, &cut))
        cut = c.prevOuter.m_ptStart;
    const double fanStep = double(CEMath::round(CEMath::min2(m_nWidth / 3.0, 15.0)));
    CFPoint pa = PointAcross(c.fa, innerStart, fanStep, [&](const CFPoint& p) {
        return RightOf(c.prevInner, p) != RightOf(c.prevInner, cut);
    });
    CFPoint k = c.fa;
    const bool onNewInner = CGeocmn::ChkPointOnSeg(c.fa, c.newInner.m_ptStart, c.newInner.m_ptEnd, 1.0f) != 0;
    if (!onNewInner) {
        // A lies off the new column: the cut moves to the new segment's end, keeping its slant.
        const CFPoint end = j.newSeg.m_ptEnd;
        const CFLine moved(end, CFPoint(end.x + (c.fa.x - cut.x), end.y + (c.fa.y - cut.y)));
        CFPoint p;
        if (Cross(moved, c.prevInner, &p))
            pa = p;
        if (Cross(moved, c.prevOuter, &p))
            cut = p;
        k = pa;
    }
    if (!satin) {
        c.Pair(m_Current, Round(k), c.b);
        return;
    }

    const double edgeStep = double(CEMath::round(m_nWidth / 9.0));
    CFPoint d1, d2;
    PointsAtDistance(CFLine(c.fb, cut), edgeStep, &d1, &d2);
    const CFPoint d = CGeocmn::ChkPointOnSeg(d1, c.fb, cut, 1.0f) ? d1 : d2;
    const CFPoint e = CrossAcross(d, cut, c.newOuter, c.fb);
    const CFPoint g = onNewInner ? c.fa : c.newInner.m_ptEnd;
    const CFLine inner =
        onNewInner ? CFLine(c.fa, c.newInner.m_ptEnd) : CFLine(c.newInner.m_ptEnd, c.newInner.m_ptStart);
    CFPoint f;
    if (!CrossIfLong(Perpendicular(inner), c.newOuter, &f))
        f = c.newOuter.m_ptEnd;

    const CPoint ki = Round(k), ci = Round(cut), pai = Round(pa), di = Round(d), ei = Round(e);
    const CPoint order[2][8] = {{ci, ki, ci, pai, di, ei, c.b, c.b}, {ki, ci, pai, ci, ei, di, c.b, c.b}};
    for (const CPoint& p : order[c.aIsX1])
        AddPoint(p);

    const CFLine acrossEnd = Perpendicular(CFLine(j.newSeg.m_ptEnd, j.newSeg.m_ptStart));
    if (RightOf(acrossEnd, c.fa) == RightOf(acrossEnd, j.newSeg.m_ptStart)) {
        // A does not reach past the new segment: one more pair squares the fan off at A.
        const CFPoint newInnerStart = c.newInner.m_ptStart;
        const CFPoint h = CrossAcross(c.fa, newInnerStart, c.newOuter, c.newOuter.m_ptEnd);
        const CFLine towardInner(c.fa, newInnerStart);
        const bool hSide = RightOf(c.newInner, h);
        const CFPoint i = PointAcross(c.fa, newInnerStart, edgeStep,
                                      [&](const CFPoint& p) { return RightOf(towardInner, p) == hSide; });
        c.Pair(m_Current, Round(i), Round(h));
    }
    c.Pair(m_Current, Round(g), Round(f));
}
