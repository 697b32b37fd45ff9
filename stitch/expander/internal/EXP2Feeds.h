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
    CFPoint GetEndPoint() const override { return Points()[m_nLast]; }
    CFPoint GetStartPoint() const override { return Points()[0]; }

private:
    // Most feeds are a jump from one point to another: their points are kept here, without a heap
    // block, and only longer ones in a list.
    static constexpr int fewPoints = 4;
    const CFPoint* Points() const { return m_nLast < fewPoints ? m_Few : m_Many.GetData(); }

    int m_nLast;
    CFPoint m_Few[fewPoints];
    CFPoints m_Many;
};
