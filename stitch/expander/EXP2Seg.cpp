#include "stitch/expander/internal/EXP2Seg.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"

#include "geometry/AnchorPoints.h"
#include "geometry/Points.h"

CEXP2Seg::CEXP2Seg(CExpander2* owner, const CSewFigSeg& seg)
    : m_pExpander(owner), m_nType(seg.GetType()), m_pSettings(&owner->GetSettings()),
      m_pBuffer(&owner->PointBuffer()) {}

int CEXP2Seg::ConnectNext(CEXP2Seg*, int* pRemoveThis, int* pRemoveNext) {
    *pRemoveThis = 0;
    *pRemoveNext = 0;
    return 0;
}

void CEXP2Seg::AddNeedlePoint(const CFPoint& point) {
    AppendNeedlePoint(point, m_pBuffer, m_pSettings->m_bUseForcedDivision);
}

int CEXP2Seg::GetLastNeedlePoint(CFPoint& point) const {
    const CEXP2PointBuffer& buffer = *m_pBuffer;
    if (buffer.IsEmpty())
        return 0;
    point.SetPoint(buffer.GetLast());
    return 1;
}

CFPoints FloatPoints(const CSewFigSeg& seg) {
    CFPoints out;
    if (seg.GetType() == SewFigFeed || seg.GetType() == SewFigRun) {
        // The side-1 anchors as the segment's point list holds them, in 16 bits, without filling it.
        const CAnchorPoints& side = seg.GetPoints1();
        out.SetSize(side.GetSize());
        CFPoint* to = out.GetData();
        for (const CAnchorPoint& a : side) {
            LONG x = 0, y = 0;
            CPoints::Unpack(CPoints::Pack(a.x, a.y), &x, &y);
            *to++ = CFPoint(float(x), float(y));
        }
        return out;
    }
    const CPoints& points = seg.GetPoints();
    out.SetSize(points.GetSize());
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        out[i] = CFPoint(float(p.x), float(p.y));
    }
    return out;
}
