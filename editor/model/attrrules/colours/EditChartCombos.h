// The two chart combo boxes of the user chart editor, without windows. The target box lists the
// user charts (full positions 0..u-1), the source box the user charts then the system charts
// (full position u + c for system chart c); each leaves out the chart the other shows, so the same
// user chart is never on both sides. An excluded position of u or more (a system chart) excludes
// nothing.
#pragma once

#include <vector>

class CEditChartCombos {
public:
    // s system charts, u user charts; the state of a fresh opening: the first user chart as the
    // target, the first system chart as the source.
    CEditChartCombos(int systemCharts, int userCharts);

    // Full position of a combo index with an excluded position; -1 for no selection.
    static int FullPosition(int comboIndex, int excluded);
    // The combo index of a full position (-1 when it is the excluded one or none).
    static int ComboIndex(int fullPosition, int excluded);

    int TargetChart() const; // chart number, -1 none
    int SourceChart() const;
    // The full positions each box lists, in order.
    std::vector<int> TargetEntries() const;
    std::vector<int> SourceEntries() const;

    void ChooseTarget(int comboIndex);
    void ChooseSource(int comboIndex);
    // A new chart became user chart 0.
    void ChartAdded();
    // The target chart was deleted.
    void TargetDeleted();

    int systemCharts;
    int userCharts;
    int targetExcluded = -1; // the target's full position, left out of the source box
    int sourceExcluded = -1; // the source's full position, left out of the target box
    int targetIndex = -1;    // combo indexes
    int sourceIndex = -1;

private:
    int TargetFull() const { return FullPosition(targetIndex, sourceExcluded); }
    int SourceFull() const { return FullPosition(sourceIndex, targetExcluded); }
};
