// The order of every chart combo box of the colour user interface: the user charts first, in
// database order (charts sysNum .. sysNum + userNum - 1), then the system charts (0 .. sysNum - 1).
#pragma once

inline int ComboIndexToChart(int index, int sysNum, int userNum) {
    if (index < 0)
        return -1;
    return index < userNum ? sysNum + index : index - userNum;
}

inline int ChartToComboIndex(int chart, int sysNum, int userNum) {
    if (chart < 0)
        return -1;
    return chart < sysNum ? userNum + chart : chart - sysNum;
}
