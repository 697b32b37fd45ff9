#include "stitch/expander/internal/EXP2Runs.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/FastenStitch.h"
#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/LineSeg.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>
#include <cstdlib>

namespace {

// A run pitch up to this gets short fasten stitches at the start, and up to the second at the end.
constexpr int shortStartFastenPitch = 25;
constexpr int shortEndFastenPitch = 50;
// A single stitch this short after other stitches is sewn back and forth instead of locked.
constexpr double tinyStitch = 3.0;
// A line already ending in a turn-back: its third-last point within this of the last.
constexpr float turnBackReach = 1.0f;

} // namespace

CEXP2Runs::CEXP2Runs(CExpander2* owner, const CSewFigSeg& seg)
    : CEXP2Seg(owner, seg), m_Points(FloatPoints(seg)) {
    m_nLast = int(m_Points.GetSize()) - 1;
}

void CEXP2Runs::GetSubSegment(int i, CFPoint& first, CFPoint& second) const {
    first = m_Points[i];
    second = m_Points[i + 1];
}

void CEXP2Runs::AppendWithEnd(const CFPoints& inner) {
    for (const CFPoint& p : inner)
        AddNeedlePoint(p);
    AddNeedlePoint(GetEndPoint());
}

void CEXP2Runs::Expand() {
    CFPoints& inner = m_pExpander->RunScratch();
    inner.RemoveAll();
    ExpandPathPartToRun(m_Points, m_nLast, m_nLast, m_nLast, Settings().m_RunType, 2,
                        float(Settings().m_nRunPitch), 0, 0, &inner);
    AppendWithEnd(inner);
}

void CEXP2Triples::Expand() {
    CFPoints inner;
    ExpandPathPartToTriple(m_Points, m_nLast, m_nLast, m_nLast, RunEqualIntervalWide, 7,
                           float(Settings().m_nRunPitch), 0, 0, &inner);
    AppendWithEnd(inner);
}

void CEXP2RunBlocks::Expand() {
    CLineSegArray rows;
    const CFPoints none; // no lead candidates
    CFPoint previous = m_Points[0];
    for (int i = 0; i < m_nLast; ++i) {
        MakeRow(previous, m_Points[i], m_Points[i + 1], 0, 0, i + 1, m_nLast, i + 1, none, none, rows);
        previous = m_Points[i + 1];
    }
    SewRows(rows, 0);
}

void CEXP2Runs::AddFirstFastenStitch(int) {
    const int n = m_nLast < 4 ? m_nLast + 1 : 5;
    const FASTEN_TYPE type = Settings().m_nRunPitch <= shortStartFastenPitch ? FastenShort : FastenFull;
    FastenPoints fasten;
    GetFirstFastenPoints(m_Points.GetData(), n, type, fasten);
    for (int i = 0; i < fasten.count; ++i)
        AddNeedlePoint(fasten.p[i]);
}

void CEXP2Runs::AddLastFastenStitch(int bNoStitchBefore) {
    const int last = m_nLast;
    if (last == 1 && Distance(m_Points[0], m_Points[1]) <= tinyStitch && !bNoStitchBefore) {
        AddNeedlePoint(m_Points[0]);
        AddNeedlePoint(m_Points[1]);
        return;
    }
    if (last >= 2 && std::fabs(m_Points[last - 2].x - m_Points[last].x) <= turnBackReach &&
        std::fabs(m_Points[last - 2].y - m_Points[last].y) <= turnBackReach &&
        Distance(m_Points[last - 1], m_Points[last]) <= tinyStitch)
        return;
    const int n = last < 2 ? last + 1 : 3;
    const FASTEN_TYPE type = Settings().m_nRunPitch <= shortEndFastenPitch ? FastenShort : FastenFull;
    FastenPoints fasten;
    GetLastFastenPoints(m_Points.GetData() + (last + 1 - n), n, type, fasten);
    for (int i = 0; i < fasten.count; ++i)
        AddNeedlePoint(fasten.p[i]);
}
