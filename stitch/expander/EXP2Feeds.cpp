#include "stitch/expander/internal/EXP2Feeds.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"

CEXP2Feeds::CEXP2Feeds(CExpander2* owner, const CSewFigSeg& seg)
    : CEXP2Seg(owner, seg), m_Points(FloatPoints(seg)) {
    m_nLast = int(m_Points.GetSize()) - 1;
}

void CEXP2Feeds::Expand() {
    CEXP2PointBuffer& buffer = m_pExpander->PointBuffer();
    for (int i = 1; i <= m_nLast; ++i)
        buffer.Add(m_Points[i]);
}
