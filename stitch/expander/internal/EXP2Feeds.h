// CEXP2Feeds: a feed (jump) of a sewing figure. Its points go into the buffer as they are: a feed
// is not sewn, so its moves are never divided and it has no fasten stitches.
#pragma once

#include "stitch/expander/internal/EXP2Seg.h"

class CEXP2Feeds : public CEXP2Seg {
public:
    // The figure segment must have a point.
    CEXP2Feeds(CExpander2* owner, const CSewFigSeg& seg);

    void Expand() override;
    void AddFirstFastenStitch(int) override {}
    void AddLastFastenStitch(int) override {}
    CFPoint GetEndPoint() const override { return m_Points[m_nLast]; }
    CFPoint GetStartPoint() const override { return m_Points[0]; }

private:
    int m_nLast;
    CFPoints m_Points;
};
