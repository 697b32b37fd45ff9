// The joins between neighbouring runs and blocks before a figure is sewn, so that no line is sewn
// twice and no sliver without width is filled: a run's last piece that is the next block's first
// rung, a block that is only a line, blocks sharing a rung, flat triangles at a joint, and a run
// that starts across the last rung of the block before it.
#include "stitch/expander/internal/EXP2Blocks.h"
#include "stitch/expander/internal/EXP2Runs.h"

#include "geometry/Geocmn.h"

namespace {

// "P lies on A-B": within a unit of the segment.
constexpr float onTolerance = 1.0f;

bool IsBlock(const CEXP2Seg& seg) {
    return seg.GetType() >= 2 && seg.GetType() <= 5;
}

bool On(const CFPoint& p, const CFPoint& a, const CFPoint& b) {
    return CGeocmn::ChkPointOnSeg(p, a, b, onTolerance) != 0;
}

} // namespace

int CEXP2Runs::ConnectNext(CEXP2Seg* next, int* pRemoveThis, int* pRemoveNext) {
    *pRemoveThis = 0;
    *pRemoveNext = 0;
    if (!IsBlock(*next) || m_nLast < 1)
        return 0;
    CEXP2Blocks& b = static_cast<CEXP2Blocks&>(*next);
    if (b.m_nLast < 1)
        return 0;
    const CFPoint last = Points()[m_nLast];
    const CFPoint beforeLast = Points()[m_nLast - 1];
    const CFPoints &s1 = b.m_Side1, &s2 = b.m_Side2;

    // The run's last piece is the block's first rung: the block starts where the piece began.
    const auto dropLastPiece = [&] {
        if (m_nLast == 1) {
            *pRemoveThis = 1;
        } else {
            RemovePoint(m_nLast);
        }
        return 1;
    };
    if (s1[0] == last && s2[0] == beforeLast) {
        b.SetStartSide2();
        return dropLastPiece();
    }
    if (s1[0] == beforeLast && s2[0] == last) {
        b.SetStartSide1();
        return dropLastPiece();
    }
    // A block of one quad that is only a line from the run's end: the run takes its far point.
    if (s1[0] == last && b.m_nLast == 1 && s2[0] == s2[1] && s2[0] == s1[1]) {
        *pRemoveNext = 1;
        AddPoint(s2[0]);
        return 1;
    }
    if (s2[0] == last && b.m_nLast == 1 && s1[0] == s1[1] && s1[0] == s2[1]) {
        *pRemoveNext = 1;
        AddPoint(s1[0]);
        return 1;
    }
    return 0;
}

int CEXP2Blocks::ConnectNext(CEXP2Seg* next, int* pRemoveThis, int* pRemoveNext) {
    *pRemoveThis = 0;
    *pRemoveNext = 0;
    if (m_nLast < 1)
        return 0;
    if (IsBlock(*next))
        return ConnectBlock(static_cast<CEXP2Blocks&>(*next), pRemoveNext);
    if (next->GetType() != 1)
        return 0;

    // A run that starts across this block's last rung: the block ends where the run's first piece
    // ends, and the run loses that piece.
    CEXP2Runs& r = static_cast<CEXP2Runs&>(*next);
    if (r.m_nLast < 1)
        return 0;
    const CFPoint &a = m_Side1[m_nLast], &b = m_Side2[m_nLast];
    const auto dropFirstPiece = [&] {
        if (r.m_nLast == 1) {
            *pRemoveNext = 1;
        } else {
            r.RemovePoint(0);
        }
        return 1;
    };
    const CFPoint* run = r.Points();
    if (a == run[1] && b == run[0]) {
        SetEndSide1();
        return dropFirstPiece();
    }
    if (a == run[0] && b == run[1]) {
        SetEndSide2();
        return dropFirstPiece();
    }
    return 0;
}

int CEXP2Blocks::ConnectBlock(CEXP2Blocks& n, int* pRemoveNext) {
    if (n.m_nLast < 1)
        return 0;
    const int l = m_nLast, m = n.m_nLast;
    const CFPoints &t1 = m_Side1, &t2 = m_Side2, &n1 = n.m_Side1, &n2 = n.m_Side2;

    // Blocks sharing a rung become one, the next block's rails swapped when its rung is crossed.
    if (t1[l] != t2[l]) {
        const bool crossed = t1[l] == n2[0] && t2[l] == n1[0];
        const bool straight = !crossed && t1[l] == n1[0] && t2[l] == n2[0];
        if (crossed || straight) {
            const bool nextEndsOnSide1 = n.EndsOnSide1();
            for (int k = 1; k <= m; ++k) {
                m_Side1.Add(crossed ? n2[k] : n1[k]);
                m_Side2.Add(crossed ? n1[k] : n2[k]);
            }
            m_nLast = l + m;
            if (nextEndsOnSide1 != crossed)
                SetEndSide1();
            else
                SetEndSide2();
            SizeQuadArrays();
            *pRemoveNext = 1;
            return 1;
        }
    }

    // A flat first quad of the next block: its first rung goes, and the joint point is kept.
    struct FlatFirst {
        const CFPoint &tEnd1, &tEnd2;            // this block's last rung must equal these
        const CFPoint &sameA, &sameB;            // points of the next block that coincide
        const CFPoint& onPoint;                  // lies on the next block's rung 1
        bool thisEndsOnSide1, nextStartsOnSide1; // the rails after the join
    };
    const FlatFirst flatFirst[] = {
        {n1[1], n1[0], n2[0], n2[1], n1[0], true, true},
        {n1[0], n1[1], n2[0], n2[1], n1[0], false, true},
        {n2[1], n2[0], n1[0], n1[1], n2[0], true, false},
        {n2[0], n2[1], n1[0], n1[1], n2[0], false, false},
    };
    if (m >= 2) {
        for (const FlatFirst& c : flatFirst) {
            if (t1[l] == c.tEnd1 && t2[l] == c.tEnd2 && c.sameA == c.sameB && On(c.onPoint, n1[1], n2[1])) {
                n.RemoveRung(0);
                c.thisEndsOnSide1 ? SetEndSide1() : SetEndSide2();
                c.nextStartsOnSide1 ? n.SetStartSide1() : n.SetStartSide2();
                return 1;
            }
        }
    }

    // A flat last quad of this block: its last rung goes.
    struct FlatLast {
        const CFPoint &tBefore, &nFirst; // a point of this block's rung l - 1 and the next block's rung 0
        const CFPoint &tLast, &nSecond;  // a point of this block's rung l and the next block's rung 0
        const CFPoint &sameA, &sameB;    // points of this block that coincide
        const CFPoint& onPoint;          // lies on this block's rung l - 1
        bool thisEndsOnSide1, nextStartsOnSide1;
    };
    const FlatLast flatLast[] = {
        {t1[l - 1], n1[0], t1[l], n2[0], t2[l - 1], t2[l], t1[l], true, true},
        {t1[l - 1], n2[0], t1[l], n1[0], t2[l - 1], t2[l], t1[l], true, false},
        {t2[l - 1], n1[0], t2[l], n2[0], t1[l - 1], t1[l], t2[l], false, true},
        {t2[l - 1], n2[0], t2[l], n1[0], t1[l - 1], t1[l], t2[l], false, false},
    };
    if (l >= 2) {
        for (const FlatLast& c : flatLast) {
            if (c.tBefore == c.nFirst && c.tLast == c.nSecond && c.sameA == c.sameB &&
                On(c.onPoint, t1[l - 1], t2[l - 1])) {
                RemoveRung(l);
                c.thisEndsOnSide1 ? SetEndSide1() : SetEndSide2();
                c.nextStartsOnSide1 ? n.SetStartSide1() : n.SetStartSide2();
                return 1;
            }
        }
    }
    return 0;
}
