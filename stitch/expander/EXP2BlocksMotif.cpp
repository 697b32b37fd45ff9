// The motif fill of a block: developed into a strip, covered with motif cells, mapped back.
#include "stitch/expander/internal/EXP2Blocks.h"

#include "stitch/motiffill/internal/MotifBlock.h"

void CEXP2Blocks::ExpandMotif() {
    CFPoints rung1, rung2;
    for (int i = 0; i <= m_nLast; ++i) {
        CFPoint p1, p2;
        GetRungPoints(i, p1, p2, 1);
        rung1.Add(p1);
        rung2.Add(p2);
    }
    ExpandMotifBlock(Settings(), SewFigSegType(m_nType), m_Side1, m_Side2, rung1, rung2,
                     [this](const CFPoint& p) { AddNeedlePoint(p); });
}
