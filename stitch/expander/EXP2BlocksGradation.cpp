// The gradation fill of blocks: rows on the gradation pattern's division positions, straight lines
// in the constant sewing direction whose spacing varies across the figure. One fill serves both
// colours; the expander computed the positions of the colour it sews.
#include "stitch/expander/internal/EXP2Blocks.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/internal/BlockRows.h"
#include "stitch/expander/internal/LineSeg.h"
#include "stitch/expander/internal/RowCrossing.h"
#include "stitch/patterns/internal/TransStamp.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include <utility>

namespace {

bool InUnit(float v) {
    return v >= 0 && v <= 1;
}

} // namespace

void CEXP2Blocks::FillGradation(CLineSegArray& rows) {
    const CPositionArray& positions = m_pExpander->DivPositions();
    const int count = int(positions.GetSize());
    if (count == 0 || m_nLast < 1)
        return;
    int first = 0, last = count - 1;
    for (int k = 0; k < count; ++k) {
        if (positions[k] >= m_fAcrossMin) {
            first = k;
            break;
        }
    }
    for (int k = count - 1; k >= 0; --k) {
        if (positions[k] < m_fAcrossMax) {
            last = k;
            break;
        }
    }
    // The row after the block's range is included, the figure's outermost position skipped.
    int k0 = 0, k1 = 0;
    if (m_bEntryAtMin) {
        k0 = first == 0 && count > 1 ? 1 : first;
        k1 = CEMath::min2(last + 1, count - 1);
    } else {
        k0 = last == count - 1 && count > 1 ? count - 2 : last;
        k1 = CEMath::max2(first - 1, 0);
    }
    const int step = k1 >= k0 ? 1 : -1;
    const int n = (k1 - k0) * step + 1;
    const bool sameRail = m_nType == 2 || m_nType == 5;
    const int extra = (n % 2 == 0) != sameRail ? 1 : 0;
    bool extraPending = extra != 0;

    CAffineTrans turn;
    CFPoints r1, r2;
    RotatedRails(turn, r1, r2);
    const auto toDesign = [&](const CFPoint& p) {
        CFPoint q;
        turn.InverseTransform(p.x, p.y, &q.x, &q.y);
        return q;
    };
    CFPoint needle, other;
    GetRungPoints(0, needle, other, 1);
    if (StartsOnSide2())
        std::swap(needle, other);

    const bool leadIns = Settings().m_TurningPattern == TurningOff;
    int resume1 = 1; // the rail-1 segment of the previous row's crossing
    CFPoints leadIn, crossed1, crossed2;
    const CFPoints none;
    int k = k0;
    for (int j = 1; j <= n; ++j, k += step) {
        const float p = positions[k];
        const CFPoint l0(p, 0), l1(p, 100);
        const bool lastRow = k == k1;

        const auto crosses = [&](RowCrossing& pair) {
            float t = 0;
            const int cross1 = CGeocmn::GetSegSegCrossParam(l0, l1, pair.s1, r1[pair.i], &t, &pair.u1);
            const int cross2 = CGeocmn::GetSegSegCrossParam(l0, l1, pair.s2, r2[pair.j2], &t, &pair.u2);
            bool usable = cross1 && cross2;
            // A rail segment along the row line counts only as a point of the block's first or
            // last quad.
            const bool endQuad = (pair.i == 1 && pair.j2 == 1) || (pair.i == m_nLast && pair.j2 == m_nLast);
            if (!cross1 && cross2) {
                usable = endQuad && pair.s1 == r1[pair.i] && InUnit(pair.u2);
                pair.u1 = 0;
            } else if (cross1 && !cross2) {
                usable = endQuad && pair.s2 == r2[pair.j2] && InUnit(pair.u1);
                pair.u2 = 0;
            }
            if (!usable)
                return false;
            const bool in1 = InUnit(pair.u1), in2 = InUnit(pair.u2);
            return (in1 && in2) || ((in1 || in2) && pair.i == m_nLast && pair.j2 == m_nLast) || lastRow;
        };
        RowCrossing c;
        if (!FindRowCrossing(r1, r2, m_nLast, crosses, c))
            continue;
        const CFPoint x1 = toDesign(c.OnRail1(r1));
        const CFPoint x2 = toDesign(c.OnRail2(r2));

        const bool odd = (n - j) % 2 != 0;
        const bool fromRail1 = (odd && EndsOnSide1()) || (!odd && EndsOnSide2());
        const CFPoint start = fromRail1 ? x1 : x2;
        const CFPoint finish = lastRow ? GetEndPoint() : fromRail1 ? x2 : x1;

        if (extraPending) {
            // One stitch across rung 0 fits the row count to the block's kind.
            MakeRow(needle, needle, other, 0, 0, extra, n + extra, k + 1, none, none, rows);
            needle = other;
            extraPending = false;
        }

        leadIn.RemoveAll();
        if (lastRow)
            c.i = c.j2 = m_nLast;
        if (leadIns && resume1 != c.i) {
            crossed1.RemoveAll();
            crossed2.RemoveAll();
            for (int r = resume1; r < c.i; ++r) {
                CFPoint q1, q2;
                GetRungPoints(r, q1, q2, 1);
                crossed1.Add(q1);
                crossed2.Add(q2);
            }
            LeadInOutsideRungs(crossed1.GetData(), crossed2.GetData(), crossed1.GetSize(), needle, finish,
                               leadIn);
            if (leadIn.GetSize() > 0)
                needle = leadIn[leadIn.GetSize() - 1];
        }
        MakeRow(needle, start, finish, 0, 0, j + extra, n + extra, k + 1, leadIn, none, rows);
        needle = finish;
        resume1 = c.i;
    }
}
