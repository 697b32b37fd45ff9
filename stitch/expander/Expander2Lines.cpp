// The expander's single lines: a run or a triple run along an outline between two positions.
#include "stitch/expander/Expander2.h"

#include "stitch/expander/FastenStitch.h"
#include "stitch/model/Sew.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/RunRoute.h"

namespace {

// The fasten decision looks at no more than the first four stitches of the end.
constexpr int fastenLookAhead = 5;

} // namespace

// Unlike Expand, this leaves result's existing contents in place, and the colour it stores stays
// in the settings after the call.
void CExpander2::ExpandRun(const CPoints& outline, int open, int startIndex, float startFraction,
                           int endIndex, float endFraction, RUN_TYPE runType, float pitch, int passes,
                           STOP_PATTERN stop, UINT color, CSew* result) {
    m_Settings.m_nSewColor = color;
    // SewRoute only appends to this buffer, so points left from an earlier call would lead the new
    // segment.
    m_pPointBuffer->RemoveAll();
    CFPoints route;
    BuildRunRoute(outline, open, startIndex, startFraction, endIndex, endFraction, runType, pitch, passes,
                  &route);
    // The two equal points measure zero length, so neither end gets fasten stitches.
    if (route.GetSize() == 1)
        route.Add(CFPoint(route[0])); // a route of one point is sewn as a stitch of no length
    SewRoute(route, stop, result);
}

void CExpander2::ExpandTriple(const CPoints& outline, int open, int startIndex, float startFraction,
                              int endIndex, float endFraction, RUN_TYPE runType, float pitch,
                              STOP_PATTERN stop, UINT color, CSew* result) {
    // This one value keeps the colour already set; ExpandRun stores whatever it is given.
    if (color != 0xFFFFFFFFu)
        m_Settings.m_nSewColor = color;
    m_pPointBuffer->RemoveAll();
    CFPoints route;
    BuildTripleRoute(outline, open, startIndex, startFraction, endIndex, endFraction, runType, pitch, &route);
    SewRoute(route, stop, result);
}

// The stop argument decides the fasten stitches here, not the settings' own stop pattern.
void CExpander2::SewRoute(CFPoints& route, STOP_PATTERN stop, CSew* result) {
    const int forced = m_Settings.m_bUseForcedDivision;
    CFPoints fasten;
    if (stop == StopBothEnds || stop == StopStartOnly) {
        // With a straight first stitch of 20 units the type is short: the start twice, then 3
        // units along, before the route begins again at its start.
        GetFirstFastenPoints(route, DecideFirstFastenStitcType(route), fasten);
        for (const CFPoint& p : fasten)
            AppendNeedlePoint(p, m_pPointBuffer.get(), forced);
    }
    for (const CFPoint& p : route)
        AppendNeedlePoint(p, m_pPointBuffer.get(), forced);
    if (stop == StopBothEnds || stop == StopEndOnly) {
        CFPoints reversedEnd;
        // The decision measures from the end inward, so the points are handed over last first.
        for (INT_PTR i = route.GetSize() - 1; i >= 0 && reversedEnd.GetSize() < fastenLookAhead; --i)
            reversedEnd.Add(route[i]);
        // The route itself goes in forward order, as this call does its own walk back from the
        // end. It also empties fasten first, so the start's points are not sewn again.
        GetLastFastenPoints(route, DecideLastFastenStitcType(reversedEnd), fasten);
        for (const CFPoint& p : fasten)
            AppendNeedlePoint(p, m_pPointBuffer.get(), forced);
    }
    AddSewSeg(SewSegStitch, result);
}
