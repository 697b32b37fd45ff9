// The turning fill of blocks: rows on the expander's division positions, straight lines in the
// constant sewing direction that continue across neighbouring blocks, each from its crossing with
// one rail to its crossing with the other; the needle travels along the rails between rows.
#include "stitch/internal/EXP2Blocks.h"

#include "stitch/Expander2.h"
#include "stitch/internal/LineSeg.h"
#include "stitch/internal/TransStamp.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include <cmath>

namespace {

// A rail segment along the row line counts as crossed at its start when this near it.
constexpr float onRowLine = 0.1f;
// Rail 2 is searched this many rungs either side of the rail-1 segment's end.
constexpr int railWindow = 4;

// False for the -1 that stands for no crossing, and for crossings beyond either end of a segment.
bool InUnit(float v) {
    return v >= 0 && v <= 1;
}

float Clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

} // namespace

// Turns both rails so that the rows become vertical lines, each at one x: a sewing direction of 90
// needs no turn. Each rail gets one point per rung, 0 to m_nLast, so an index means the same rung
// on both. The caller keeps the transform to bring crossings back.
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

// Picks the division positions that fall within the block, finds where each row line meets the two
// rails and hands the rows to MakeRow in sewing order, with the rail points to travel along
// between them. Without positions or with fewer than two rungs it adds nothing.
void CEXP2Blocks::FillTurning(CLineSegArray& rows) {
    const CPositionArray& positions = m_pExpander->DivPositions();
    const int count = int(positions.GetSize());
    if (count == 0 || m_nLast < 1)
        return;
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
    // Positions 0, 10, 20, 30 with a block from 5 to 25 give first 1 and last 2. A block from 12
    // to 18 lies between two positions and gives first 2 and last 1; index -1 then stands for the
    // start point's own position.
    if (first > last)
        first = last = -1; // one row through the start point
    const int firstK = m_bEntryAtMin ? first : last, lastK = m_bEntryAtMin ? last : first;
    const int step = m_bEntryAtMin ? 1 : -1;
    const int n = last - first + 1;
    const bool sameRail = m_nType == 2 || m_nType == 5;
    // Each row crosses to the other rail, so an odd number of rows changes rails and an even
    // number does not. Types 2 and 5 need an even total, the others an odd one: four rows of
    // another type get an extra one, five in all.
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
    // Taken straight from the rungs, so travel points are already in design coordinates and need
    // no turning back.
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
        // Where the row line meets the rail segment, as a fraction from a to b: 0 at a, 1 at b. A
        // segment without a crossing that starts within onRowLine of the line counts as met at a;
        // otherwise the result is -1.
        const auto param = [&](const CFPoint& a, const CFPoint& b) {
            float t = 0, u = 0;
            if (CGeocmn::GetSegSegCrossParam(l0, l1, a, b, &t, &u))
                return u;
            return std::fabs(a.x - p) <= onRowLine ? 0.0f : -1.0f;
        };
        const bool firstRow = k == firstK, lastRow = k == lastK;

        // The crossing with both rails.
        bool found = false;
        int i = 1, j2 = 0;
        float u1 = 0, u2 = 0;
        CFPoint s1 = r1[0], s2;
        for (i = 1; i <= m_nLast; ++i) {
            // With m_nLast 20 and i 10, rail 2 is searched from rung 6 to rung 14. The bounds keep
            // the window on the rail near its ends.
            const int lo = CEMath::max2(i - railWindow, 0), hi = CEMath::min2(i + railWindow, m_nLast);
            s2 = r2[lo];
            for (j2 = lo + 1; j2 <= hi; ++j2) {
                u1 = param(s1, r1[i]);
                u2 = param(s2, r2[j2]);
                const bool in1 = InUnit(u1), in2 = InUnit(u2);
                if (in1 && in2) {
                    found = true;
                } else if (in1 != in2) {
                    // At the block's two ends the line may meet one rail and pass the other by.
                    // The last row accepts this on the closing segments and the first row on the
                    // opening ones; elsewhere both rails must be met.
                    found = (lastRow && r1[i] == r1[m_nLast] && r2[j2] == r2[m_nLast]) ||
                            (firstRow && s1 == r1[0] && s2 == r2[0]);
                }
                if (found)
                    break;
                s2 = r2[j2];
            }
            if (found)
                break;
            s1 = r1[i];
        }
        // A row without crossings is left out. The needle and the resume rungs stay where they
        // were, so the next row found travels the whole distance, and a pending extra row waits
        // for it.
        if (!found)
            continue;
        // Only a one-sided match at an end changes here: 1.3 becomes 1, which puts the row's end
        // on the rail's last point.
        u1 = Clamp01(u1);
        u2 = Clamp01(u2);
        const CFPoint x1 = toDesign(CFPoint(s1.x + (r1[i].x - s1.x) * u1, s1.y + (r1[i].y - s1.y) * u1));
        const CFPoint x2 = toDesign(CFPoint(s2.x + (r2[j2].x - s2.x) * u2, s2.y + (r2[j2].y - s2.y) * u2));

        // Sides alternate counting back from the last row, so that it finishes on the side where
        // the block ends. With three rows ending on side 2, the rows start on rails 1, 2 and 1.
        const bool odd = (n - j) % 2 != 0;
        const bool fromRail1 = (odd && EndsOnSide1()) || (!odd && EndsOnSide2());
        const CFPoint& start = fromRail1 ? x1 : x2;
        const CFPoint& finish = fromRail1 ? x2 : x1;

        // The rail the needle travels on before the row: the extra row crosses first.
        leadIn.RemoveAll();
        leadOut.RemoveAll();
        // A pending extra row runs from finish to start, so the needle must first travel on the
        // opposite rail. Rungs from the resume index up to the one before the crossing are passed:
        // resume 4 and a crossing in segment 6 to 7 give rungs 4, 5 and 6.
        const int travelRail = fromRail1 != extraPending ? 1 : 2;
        if (travelRail == 1)
            for (int r = resume1; r < i; ++r)
                leadIn.Add(railPoint(1, r));
        else
            for (int r = resume2; r < j2; ++r)
                leadIn.Add(railPoint(2, r));
        if (lastRow) {
            if (fromRail1)
                for (int r = j2; r < m_nLast; ++r)
                    leadOut.Add(railPoint(2, r));
            else
                for (int r = i; r < m_nLast; ++r)
                    leadOut.Add(railPoint(1, r));
        }

        if (extraPending) {
            // Sewn backwards over the same crossings, which leaves the needle at the row's start.
            // It uses up the lead-in, cleared below so that the travel is not sewn twice.
            MakeRow(needle, finish, start, 0, 0, extra, n + extra, k + 1, leadIn, none, rows);
            needle = start;
            extraPending = false;
            leadIn.RemoveAll();
        }
        MakeRow(needle, start, finish, 0, 0, j + extra, n + extra, k + 1, leadIn, leadOut, rows);
        needle = finish;
        // Both rails resume at the end rung of the crossed segment, the first one not yet passed,
        // whichever rail the next row travels on.
        resume1 = i;
        resume2 = j2;
    }
}
