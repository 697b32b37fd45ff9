// The turning fill of blocks: rows on the expander's division positions, straight lines in the
// constant sewing direction that continue across neighbouring blocks, each from its crossing with
// one rail to its crossing with the other; the needle travels along the rails between rows.
#include "stitch/expander/internal/EXP2Blocks.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/internal/LineSeg.h"
#include "stitch/expander/internal/RowCrossing.h"
#include "stitch/patterns/internal/TransStamp.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include <cmath>

namespace {

// A rail segment along the row line counts as crossed at its start when this near it.
constexpr float onRowLine = 0.1f;

bool InUnit(float v) {
    return v >= 0 && v <= 1;
}

} // namespace

// After turning by the sewing direction less 90 degrees, each row line stands at a constant x, so
// a row's position can be compared with x alone. FillTurning keeps the transform to turn crossings
// back.
void CEXP2Blocks::RotatedRails(CAffineTrans& turn, CFPoints& rail1, CFPoints& rail2) const {
    turn.Rotate(float(Settings().m_nConstSewDir) - 90.0f);
    rail1.SetSize(m_nLast + 1);
    rail2.SetSize(m_nLast + 1);
    for (int i = 0; i <= m_nLast; ++i) {
        CFPoint p1, p2;
        GetRungPoints(i, p1, p2, 1);
        turn.Transform(p1.x, p1.y, &rail1[i].x, &rail1[i].y);
        turn.Transform(p2.x, p2.y, &rail2[i].x, &rail2[i].y);
    }
}

void CEXP2Blocks::FillTurning(CLineSegArray& rows) {
    const CPositionArray& positions = m_pExpander->DivPositions();
    const int count = int(positions.GetSize());
    if (count == 0 || m_nLast < 1)
        return;
    // Both bounds are inclusive. Positions 10, 20, 30, 40 with a range of 15 to 35 give first 1
    // and last 2; a range of 21 to 29 gives first 2 and last 1, so none fits.
    int first = count, last = -1;
    for (int k = 0; k < count; ++k) {
        if (positions[k] >= m_fAcrossMin) {
            first = k;
            break;
        }
    }
    for (int k = count - 1; k >= 0; --k) {
        if (positions[k] <= m_fAcrossMax) {
            last = k;
            break;
        }
    }
    if (first > last)
        first = last = -1; // one row through the start point
    const int firstK = m_bEntryAtMin ? first : last, lastK = m_bEntryAtMin ? last : first;
    const int step = m_bEntryAtMin ? 1 : -1;
    const int n = last - first + 1;
    const bool sameRail = m_nType == 2 || m_nType == 5;
    // Each row changes rails, so the row total must be even for types 2 and 5 and odd for the
    // others. Four rows of another type get an extra one, making five.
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
    const auto railPoint = [&](int rail, int i) {
        CFPoint p1, p2;
        GetRungPoints(i, p1, p2, 1);
        return rail == 1 ? p1 : p2;
    };
    float startAcross = 0, unused = 0;
    turn.Transform(GetStartPoint().x, GetStartPoint().y, &startAcross, &unused);

    CFPoint needle = GetStartPoint();
    int resume1 = 1, resume2 = 1;
    CFPoints leadIn, leadOut;
    const CFPoints none;
    int k = firstK;
    for (int j = 1; j <= n; ++j, k += step) {
        const float p = k == -1 ? startAcross : positions[k];
        const CFPoint l0(p, 0), l1(p, 100);
        // Only the place on the rail segment counts: t is dropped, so l0 and l1 merely fix the
        // line x = p, whatever its length. The -1 fails InUnit and means no crossing.
        const auto param = [&](const CFPoint& a, const CFPoint& b) {
            float t = 0, u = 0;
            if (CGeocmn::GetSegSegCrossParam(l0, l1, a, b, &t, &u))
                return u;
            return std::fabs(a.x - p) <= onRowLine ? 0.0f : -1.0f;
        };
        const bool firstRow = k == firstK, lastRow = k == lastK;

        // The crossing with both rails.
        const auto crosses = [&](RowCrossing& pair) {
            pair.u1 = param(pair.s1, r1[pair.i]);
            pair.u2 = param(pair.s2, r2[pair.j2]);
            const bool in1 = InUnit(pair.u1), in2 = InUnit(pair.u2);
            if (in1 && in2)
                return true;
            // With one rail crossed, the row still counts at the block's very ends: the last row
            // on segments ending at the last rung, or the first row on segments starting at rung
            // 0.
            if (in1 != in2)
                return (lastRow && r1[pair.i] == r1[m_nLast] && r2[pair.j2] == r2[m_nLast]) ||
                       (firstRow && pair.s1 == r1[0] && pair.s2 == r2[0]);
            return false;
        };
        RowCrossing c;
        // A skipped row leaves needle, resume indices and extraPending alone, so the next row
        // found takes up the travel and the extra row.
        if (!FindRowCrossing(r1, r2, m_nLast, crosses, c))
            continue;
        const CFPoint x1 = toDesign(c.OnRail1(r1));
        const CFPoint x2 = toDesign(c.OnRail2(r2));

        const bool odd = (n - j) % 2 != 0;
        // Sides are counted back from the last row, where n - j is 0, so that it finishes on the
        // rail where the block ends.
        const bool fromRail1 = (odd && EndsOnSide1()) || (!odd && EndsOnSide2());
        const CFPoint& start = fromRail1 ? x1 : x2;
        const CFPoint& finish = fromRail1 ? x2 : x1;

        // The rail the needle travels on before the row: the extra row crosses first.
        leadIn.RemoveAll();
        leadOut.RemoveAll();
        const int travelRail = fromRail1 != extraPending ? 1 : 2;
        // The crossing lies before point c.i, so that point is left out: resuming at 1 with c.i at
        // 3 adds points 1 and 2. A further row on the same segment adds nothing.
        if (travelRail == 1)
            for (int r = resume1; r < c.i; ++r)
                leadIn.Add(railPoint(1, r));
        else
            for (int r = resume2; r < c.j2; ++r)
                leadIn.Add(railPoint(2, r));
        if (lastRow) {
            // After the last row the needle follows the finishing rail, stopping short of the last
            // rung's point.
            if (fromRail1)
                for (int r = c.j2; r < m_nLast; ++r)
                    leadOut.Add(railPoint(2, r));
            else
                for (int r = c.i; r < m_nLast; ++r)
                    leadOut.Add(railPoint(1, r));
        }

        // The extra row is the first row found, sewn backwards from finish to start. It uses up
        // the lead-in, which must not be travelled again.
        if (extraPending) {
            MakeRow(needle, finish, start, 0, 0, extra, n + extra, k + 1, leadIn, none, rows);
            needle = start;
            extraPending = false;
            leadIn.RemoveAll();
        }
        MakeRow(needle, start, finish, 0, 0, j + extra, n + extra, k + 1, leadIn, leadOut, rows);
        needle = finish;
        resume1 = c.i;
        resume2 = c.j2;
    }
}
