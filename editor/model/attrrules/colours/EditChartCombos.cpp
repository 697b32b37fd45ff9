/*
 * Keeps two combo selections consistent by translating between combo indexes and full positions.
 * Each change follows one order: read the old full positions with the old exclusions, set the new
 * exclusions, then store the indexes they imply. Reading a full position after its exclusion has
 * changed would yield a different chart.
 */
#include "editor/model/attrrules/colours/EditChartCombos.h"

CEditChartCombos::CEditChartCombos(int systemCharts_, int userCharts_)
    : systemCharts(systemCharts_), userCharts(userCharts_) {
    // sourceExcluded stays -1, because a source that is a system chart hides nothing in the target
    // box. With 3 system and 2 user charts the source index is ComboIndex(2, 0) = 1.
    if (userCharts > 0) {
        targetIndex = 0;
        targetExcluded = 0;
    }
    // The first system chart, behind the user charts the source box lists.
    if (systemCharts > 0)
        sourceIndex = ComboIndex(userCharts, targetExcluded);
}

int CEditChartCombos::FullPosition(int comboIndex, int excluded) {
    if (comboIndex < 0)
        return -1;
    // Entries from the excluded position on sit one place lower in the box: with 2 excluded, index
    // 1 is position 1 and index 2 is position 3.
    return comboIndex + (excluded >= 0 && excluded <= comboIndex ? 1 : 0);
}

int CEditChartCombos::ComboIndex(int fullPosition, int excluded) {
    if (fullPosition < 0 || fullPosition == excluded)
        return -1;
    return fullPosition - (excluded >= 0 && excluded < fullPosition ? 1 : 0);
}

int CEditChartCombos::TargetChart() const {
    const int full = TargetFull();
    return full < 0 || full >= userCharts ? -1 : systemCharts + full;
}

int CEditChartCombos::SourceChart() const {
    const int full = SourceFull();
    if (full < 0 || full >= userCharts + systemCharts)
        return -1;
    // The source box puts user charts first while chart numbers put system charts first, so the
    // two ranges swap. With 3 system and 2 user charts, position 1 is chart 4 and position 2 is
    // chart 0.
    return full < userCharts ? systemCharts + full : full - userCharts;
}

std::vector<int> CEditChartCombos::TargetEntries() const {
    std::vector<int> entries;
    for (int f = 0; f < userCharts; ++f)
        if (f != sourceExcluded)
            entries.push_back(f);
    return entries;
}

std::vector<int> CEditChartCombos::SourceEntries() const {
    std::vector<int> entries;
    for (int f = 0; f < userCharts + systemCharts; ++f)
        if (f != targetExcluded || f >= userCharts)
            entries.push_back(f);
    return entries;
}

// The source keeps its chart; its index alone moves, since the box now omits t instead of the
// former target.
void CEditChartCombos::ChooseTarget(int comboIndex) {
    const int t = FullPosition(comboIndex, sourceExcluded);
    int p = SourceFull();
    targetExcluded = t;
    if (t >= 0 && t <= p)
        --p;
    targetIndex = comboIndex;
    sourceIndex = p;
}

void CEditChartCombos::ChooseSource(int comboIndex) {
    int t = TargetFull();
    const int p = FullPosition(comboIndex, targetExcluded);
    sourceExcluded = p;
    if (p >= 0 && p <= t)
        --t;
    sourceIndex = comboIndex;
    targetIndex = t;
}

void CEditChartCombos::ChartAdded() {
    const int p = SourceFull();
    ++userCharts;
    // The new chart 0 pushes every later full position up by one, a system chart's included.
    if (sourceExcluded >= 0)
        ++sourceExcluded;
    targetIndex = 0;
    targetExcluded = 0;
    // The source box now leaves out the new chart 0, so the same index shows the same chart.
    sourceIndex = p;
}

void CEditChartCombos::TargetDeleted() {
    const int t = TargetFull();
    int p = SourceFull();
    --userCharts;
    if (t < p)
        --p;
    if (userCharts > 0 && p == 0)
        p = 1; // the source moves off the chart that becomes the target
    // Both exclusions are rebuilt from scratch, as the deletion has shifted the positions they
    // referred to.
    targetExcluded = sourceExcluded = -1;
    if (p < userCharts)
        sourceExcluded = p;
    if (userCharts > 0) {
        targetExcluded = 0;
        // Position 0 is the new target and missing from the source box, so position p there has
        // index p - 1.
        --p;
    }
    targetIndex = userCharts > 0 ? 0 : -1;
    sourceIndex = p;
}
