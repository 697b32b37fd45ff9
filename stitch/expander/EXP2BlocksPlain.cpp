// The plain fill of blocks: rows interpolated between the block's own rungs, quad by quad, one
// pitch apart across the quads. The radial fill walks the quads the same way.
#include "stitch/expander/internal/EXP2Blocks.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/internal/BlockRows.h"
#include "stitch/expander/internal/LineSeg.h"

#include "geometry/Geocmn.h"

#include <algorithm>

namespace {

// A rung point this near the way into a row is passed anyway.
constexpr float leadInNear = 2.0f;
// Room made for the rows of a block at most, ahead of laying them.
constexpr int maxReservedRows = 1 << 16;

// a + (b - a) f.
CFPoint Along(const CFPoint& a, const CFPoint& b, double f) {
    return CFPoint(float(a.x + (double(b.x) - a.x) * f), float(a.y + (double(b.y) - a.y) * f));
}

} // namespace

void LeadInOutsideRungs(const CFPoint* rail1, const CFPoint* rail2, INT_PTR count, const CFPoint& a,
                        const CFPoint& b, CFPoints& leadIn) {
    for (INT_PTR k = 0; k < count; ++k) {
        const CFPoint &k1 = rail1[k], &k2 = rail2[k];
        if (k1 == k2) {
            leadIn.Add(k1);
            continue;
        }
        float t = 0, u = 0;
        if (!CGeocmn::GetSegSegCrossParam(k1, k2, a, b, &t, &u))
            continue;
        if (t > 1 && !CGeocmn::ChkPointOnSeg(k2, a, b, leadInNear))
            leadIn.Add(k2);
        else if (t < 0 && !CGeocmn::ChkPointOnSeg(k1, a, b, leadInNear))
            leadIn.Add(k1);
    }
}

void CEXP2Blocks::FillPlain(CLineSegArray& rows) {
    FillQuads(rows, false);
}

void CEXP2Blocks::BackOffRung(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, float s,
                              float r, CFPoint& e, CFPoint& f) {
    if (r == 0) {
        e = a;
        f = b;
        return;
    }
    e = Along(a, c, -double(s) / r);
    f = Along(b, d, -double(s) / r);
}

void CEXP2Blocks::GetRowEnds(const CFPoint& e, const CFPoint& f, const CFPoint& c, const CFPoint& d, int startSide,
                             float n, int halfClass, int j, int m, bool last, CFPoint& start, CFPoint& finish,
                             int& startPercent, int& finishPercent) const {
    // Class 0, every quad without half stitches, reaches 100 at both ends.
    if (halfClass == 0) {
        startPercent = 100;
        finishPercent = 100;
    } else {
        HalfStitchPercents(startSide, halfClass, j, m, startPercent, finishPercent);
    }
    // Rows that no share and no carry place lie on the rung they start from.
    const double t = n != 0 ? double(j) / n : 0.0;
    const CFPoint on1 = Along(e, c, t), on2 = Along(f, d, t);
    const bool fromRail1 = (j % 2 != 0) == (startSide == 1);
    start = fromRail1 ? on1 : on2;
    finish = fromRail1 ? on2 : on1;
    if (last) {
        start = EndsOnSide1() ? d : c;
        finish = EndsOnSide1() ? c : d;
    }
}

void CEXP2Blocks::FillQuads(CLineSegArray& rows, bool radial) {
    PlanRows();
    if (m_nLast < 1)
        return; // no quad to lay rows in
    // One row per planned row; a wild plan only grows the array as it goes.
    rows.reserve(rows.size() + size_t(std::clamp(m_nRows, 0, maxReservedRows)));
    const CExpander2Settings& st = Settings();
    const bool turning = st.m_TurningPattern == TurningConstDir;
    float s = turning ? 1.0f : 0.0f;
    int startSide = StartsOnSide1() ? 1 : 2;
    int rowsDone = 0;
    CFPoint needle = GetStartPoint(), previousNeedle = needle;
    int previousEndMoved = 0;
    CEXP2RowScratch& scratch = m_pExpander->RowScratch();
    CRowPoints &crossed1 = scratch.crossed1, &crossed2 = scratch.crossed2;
    CFPoints& leadIn = scratch.leadIn;
    crossed1.clear();
    crossed2.clear();
    leadIn.RemoveAll();
    const CFPoints leadOut; // this fill passes nothing on the way out
    CFPoint a, b;
    GetRungPoints(0, a, b, 1);
    FanQuad fan; // the radial fill's fan of the quad being laid
    for (int i = 0; i < m_nLast; ++i) {
        CFPoint c, d;
        GetRungPoints(i + 1, c, d, 1);
        const float r = m_RowShare[size_t(i)];
        // The rung set back is where the plain fill's rows start; the radial fill lays its own.
        CFPoint e, f;
        if (!radial)
            BackOffRung(a, b, c, d, s, r, e, f);
        const int m = i == m_nLast - 1 ? m_nRows - rowsDone : int(s + r);
        if (radial && m > 0) // a quad without rows needs no fan; FanGeometry sets it anew
            FanGeometry(a, b, c, d, s, fan);
        for (int j = 1; j <= m; ++j) {
            const int row = rowsDone + j;
            const bool last = row == m_nRows;
            CFPoint start, finish;
            int startPercent = 100, finishPercent = 100;
            if (radial)
                GetFanRowEnds(a, b, c, d, fan, startSide, m_RowNatural[size_t(i)], r, s, m_HalfClass[size_t(i)], j,
                              m, last, start, finish, startPercent, finishPercent);
            else
                GetRowEnds(e, f, c, d, startSide, s + r, m_HalfClass[size_t(i)], j, m, last, start, finish,
                           startPercent, finishPercent);
            int startMoved = 0, finishMoved = 0;
            ShapeRowEnds(start, finish, row, startPercent, finishPercent, startMoved, finishMoved);

            bool built = false;
            if (!turning) {
                if (j == 1) {
                    LeadInOutsideRungs(crossed1.data(), crossed2.data(), crossed1.GetSize(), needle, finish,
                                       leadIn);
                    if (leadIn.GetSize() > 0)
                        needle = leadIn[leadIn.GetSize() - 1];
                    built = true;
                }
            } else if (!st.m_bUseTatami) {
                if (j == 1) {
                    for (const CFPoint& p : startSide == 1 ? crossed1 : crossed2)
                        leadIn.Add(p);
                    built = true;
                }
            } else if ((j == 1 || j == 2) && rowsDone > 0 && row % 2 != 0) {
                LeadInOutsideRungs(crossed1.data(), crossed2.data(), crossed1.GetSize(), previousNeedle,
                                   start, leadIn);
                built = true;
            }

            MakeRow(needle, start, finish, previousEndMoved, startMoved, row, m_nRows, row, leadIn, leadOut, rows);
            if (built) {
                leadIn.RemoveAll();
                crossed1.clear();
                crossed2.clear();
            }
            previousNeedle = needle;
            needle = finish;
            previousEndMoved = finishMoved;
        }
        if (m % 2 != 0)
            startSide = 3 - startSide;
        s = s + r - float(m);
        crossed1.Add(c);
        crossed2.Add(d);
        a = c;
        b = d;
        rowsDone += m;
    }
}
