// The outline with the entry and exit points put in, which the line generators and the region's
// joined outline start from, and the removal of repeated points.
#include "editor/model/objects/path/EmbPath.h"

#include "editor/model/objects/path/PolylineSelfCross.h"

#include <vector>

namespace {

// Before: position a lies strictly before position b.
bool StrictlyBefore(int sa, float ta, int sb, float tb) {
    // Equal positions are not before one another, so an entry and an exit at the same place are
    // taken entry first.
    return sa < sb || (sa == sb && ta < tb);
}

} // namespace

// Compacts the points in place; kept is the next place to write. Only neighbours are compared, so
// a closing point equal to the first survives when other points lie between them. With A A B and
// an index of 2, dropping the second A moves the index to 1, where B lands.
void RemoveRepeatedPoints(CPolylineBufI& polyline, int* first, int* second) {
    const int n = polyline.m_nCount;
    if (n < 2)
        return;
    int kept = 1;
    for (int i = 1; i < n; ++i) {
        if (polyline.m_pBuf[size_t(i)] == polyline.m_pBuf[size_t(kept - 1)]) {
            // The dropped point's place counts among the points kept so far, as the indexes do.
            for (int* index : {first, second})
                if (index && kept <= *index && *index > 0)
                    --*index;
            continue;
        }
        polyline.m_pBuf[size_t(kept++)] = polyline.m_pBuf[size_t(i)];
    }
    polyline.m_nCount = kept;
}

// Appends the outline to polyline, adding entry and exit behind the outline points that
// GetOutlineIndexAt gives for them. It answers 0 when a region's outline crosses itself; the
// stored positions may have moved by then, so another try has to start from an empty polyline.
int CEmbPath::MakeEntryExitPolyline(CPolylineBufI& polyline, int& entry, int& exit, int& entryInserted,
                                    int& exitInserted, int line) {
    UpdateOutline();
    const AnchorPos& en = line ? m_LineEntry : m_RegionEntry;
    const AnchorPos& ex = line ? m_LineExit : m_RegionExit;
    // These are copies, so moving a position to the start below leaves the stored one as it is.
    int se = en.seg, sx = ex.seg;
    float te = en.frac, tx = ex.frac;
    CPoint E = line ? GetLineEntryPoint() : GetRegionEntryPoint();
    CPoint X = line ? GetLineExitPoint() : GetRegionExitPoint();
    const int n = m_Outline.m_nCount;
    const CPoint* p = m_Outline.m_pBuf.get();

    if (!line && n > 0) {
        // A region position at the very end of a closed outline is its start.
        const int last = GetLastAnchorSegment();
        if (sx == last && X == p[n - 1]) {
            X = p[0];
            sx = 0;
            tx = 0.0f;
        }
        if (se == last && E == p[n - 1]) {
            E = p[0];
            se = 0;
            te = 0.0f;
        }
    }
    int ie = 0, ix = 0;
    GetOutlineIndexAt(se, te, ie);
    GetOutlineIndexAt(sx, tx, ix);

    entryInserted = 0;
    exitInserted = 0;
    auto put = [&](int i, const CPoint& q, int& index, int& inserted) {
        // The rounded point is compared with the outline point itself, so a position on a corner
        // reuses that corner and leaves the inserted flag at 0.
        if (q != p[i]) {
            polyline.AddPoint(q);
            inserted = 1;
        }
        index = polyline.m_nCount - 1;
    };
    // Both positions can fall behind the same outline point; the earlier one must then be added
    // first, or the polyline would run back on itself.
    const bool exitFirst = StrictlyBefore(sx, tx, se, te);
    for (int i = 0; i < n; ++i) {
        polyline.AddPoint(p[i]);
        if (exitFirst) {
            if (i == ix)
                put(i, X, exit, exitInserted);
            if (i == ie)
                put(i, E, entry, entryInserted);
        } else {
            if (i == ie)
                put(i, E, entry, entryInserted);
            if (i == ix)
                put(i, X, exit, exitInserted);
        }
    }
    if (line)
        return 1;

    // A clean outline resets the state, so that the next crossing begins again with the entry.
    if (!ChkPolylineSelfCross(polyline)) {
        m_nDoughnutState = 0;
        return 1;
    }
    // Each retry moves one more position to the nearer end of its segment.
    auto snapEntry = [&]() { SetRegionEntryPos(m_RegionEntry.seg, m_RegionEntry.frac < 0.5f ? 0.0f : 1.0f); };
    auto snapExit = [&]() { SetRegionExitPos(m_RegionExit.seg, m_RegionExit.frac < 0.5f ? 0.0f : 1.0f); };
    // The state lives on between calls: the first failure snaps the entry, the second the exit,
    // the third both. From state 3 on nothing moves and the answer stays 0 while the outline
    // crosses, so a caller's retries need their own end.
    switch (m_nDoughnutState) {
    case 0:
        snapEntry();
        m_nDoughnutState = 1;
        break;
    case 1:
        snapExit();
        m_nDoughnutState = 2;
        break;
    case 2:
        snapEntry();
        snapExit();
        m_nDoughnutState = 3;
        break;
    default:
        break;
    }
    return 0;
}

void CEmbPath::MakeEntryExitPolylineF(CPolylineBufF& polyline, int& entry, int& exit, int& entryInserted,
                                      int& exitInserted) {
    UpdateOutline();
    const int n = m_OutlineF.m_nCount;
    // A position at the very end keeps this 0. With 4 segments, segment 3 at t 1 becomes segment 4
    // at t 0, which the loop over 0 to 3 does not meet.
    entry = 0;
    exit = 0;
    entryInserted = 0;
    exitInserted = 0;
    if (n == 0)
        return;
    const CFPoint* p = m_OutlineF.m_pBuf.get();
    const int segments = n - 1;

    struct Place {
        int seg = 0;
        float t = 0.0f;
        CFPoint at;
    };
    auto place = [&](const AnchorPos& pos) {
        Place pl;
        GetOutlineSegmentAtF(pos.seg, pos.frac, pl.seg, pl.t);
        if (pl.t == 1.0f) {
            ++pl.seg;
            pl.t = 0.0f;
        }
        if (segments > 0) {
            const CFPoint& a = p[pl.seg % segments];
            const CFPoint& b = p[(pl.seg + 1) % segments];
            pl.at = CFPoint((1.0f - pl.t) * a.x + pl.t * b.x, (1.0f - pl.t) * a.y + pl.t * b.y);
        } else {
            pl.at = p[0];
        }
        return pl;
    };
    const Place en = place(m_RegionEntry), ex = place(m_RegionExit);
    const bool exitFirst = StrictlyBefore(ex.seg, ex.t, en.seg, en.t);

    polyline.AddPoint(p[0]);
    auto put = [&](const Place& pl, int& index, int& inserted) {
        // Here the comparison is with the last point written, so an entry and exit at one place
        // share a single point and index, and just the first sets its inserted flag.
        if (!(pl.at == polyline.m_pBuf[size_t(polyline.m_nCount - 1)])) {
            polyline.AddPoint(pl.at);
            inserted = 1;
        }
        index = polyline.m_nCount - 1;
    };
    for (int i = 0; i < segments; ++i) {
        if (exitFirst) {
            if (ex.seg == i)
                put(ex, exit, exitInserted);
            if (en.seg == i)
                put(en, entry, entryInserted);
        } else {
            if (en.seg == i)
                put(en, entry, entryInserted);
            if (ex.seg == i)
                put(ex, exit, exitInserted);
        }
        if (!(p[i + 1] == polyline.m_pBuf[size_t(polyline.m_nCount - 1)]))
            polyline.AddPoint(p[i + 1]);
    }
}
