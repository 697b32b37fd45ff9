/*
 * Ties a segment to its expander's settings and needle buffer, and turns a figure segment's points
 * into floats, where FloatPointCount and FillFloatPoints must pick the same source for a type,
 * since FloatPoints sizes its array by one and fills it by the other.
 */
#include "stitch/expander/internal/EXP2Seg.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"

#include "geometry/AnchorPoints.h"
#include "geometry/Points.h"

// Keeps pointers into the owner, not copies, so the owner must outlive the segment.
CEXP2Seg::CEXP2Seg(CExpander2* owner, const CSewFigSeg& seg)
    : m_pExpander(owner), m_nType(seg.GetType()), m_pSettings(&owner->GetSettings()),
      m_pBuffer(&owner->PointBuffer()), m_pForced(&owner->GetSettings().m_bUseForcedDivision) {}

int CEXP2Seg::ConnectNext(CEXP2Seg*, int* pRemoveThis, int* pRemoveNext) {
    *pRemoveThis = 0;
    *pRemoveNext = 0;
    return 0;
}

// Returns 0 and leaves point untouched while the buffer is empty; the buffer is the expander's, so
// the point may come from an earlier segment.
int CEXP2Seg::GetLastNeedlePoint(CFPoint& point) const {
    const CEXP2PointBuffer& buffer = *m_pBuffer;
    if (buffer.IsEmpty())
        return 0;
    point.SetPoint(buffer.GetLast());
    return 1;
}

int FloatPointCount(const CSewFigSeg& seg) {
    // A feed's or run's points are its side-1 anchors: counted without filling the segment's list.
    if (seg.GetType() == SewFigFeed || seg.GetType() == SewFigRun)
        return seg.GetSide1Size();
    return seg.GetPoints().GetSize();
}

// The caller provides room for FloatPointCount(seg) points; nothing here checks it.
void FillFloatPoints(const CSewFigSeg& seg, CFPoint* to) {
    if (seg.GetType() == SewFigFeed || seg.GetType() == SewFigRun) {
        // The side-1 anchors as the segment's point list holds them, in 16 bits, without filling it.
        seg.ForEachSide1Position([&to](LONG ax, LONG ay) {
            // The pointer is captured by reference, so it moves on from one anchor to the next.
            LONG x = 0, y = 0;
            CPoints::Unpack(CPoints::Pack(ax, ay), &x, &y);
            *to++ = CFPoint(float(x), float(y));
        });
        return;
    }
    const CPoints& points = seg.GetPoints();
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        to[i] = CFPoint(float(p.x), float(p.y));
    }
}

CFPoints FloatPoints(const CSewFigSeg& seg) {
    CFPoints out;
    out.SetSize(FloatPointCount(seg));
    FillFloatPoints(seg, out.GetData());
    return out;
}
