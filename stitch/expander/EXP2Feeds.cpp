/*
 * Copies the segment's float points into m_Few or, when there are more than fewPoints, into
 * m_Many, then on expansion adds all but the first to the owner's point buffer.
 */
#include "stitch/expander/internal/EXP2Feeds.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"

CEXP2Feeds::CEXP2Feeds(CExpander2* owner, const CSewFigSeg& seg)
    : CEXP2Seg(owner, seg), m_nLast(FloatPointCount(seg) - 1) {
    if (m_nLast < fewPoints) {
        FillFloatPoints(seg, m_Few);
    } else {
        m_Many.SetSize(m_nLast + 1);
        FillFloatPoints(seg, m_Many.GetData());
    }
}

void CEXP2Feeds::Expand() {
    CEXP2PointBuffer& buffer = m_pExpander->PointBuffer();
    const CFPoint* points = Points();
    for (int i = 1; i <= m_nLast; ++i)
        buffer.Add(points[i]);
}
