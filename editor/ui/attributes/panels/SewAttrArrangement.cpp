#include "editor/ui/attributes/panels/SewAttrArrangement.h"

#include <initializer_list>

namespace SewAttrArrangement {

namespace {

constexpr uint64_t Set(std::initializer_list<int> panels) {
    uint64_t bits = 0;
    for (int n : panels)
        bits |= uint64_t(1) << n;
    return bits;
}

// Line codes 1 to 9; the text codes 10 to 16 take the row of the code minus 9.
constexpr Row kLineRows[] = {
    {Set({1, 2, 3}), Set({4, 8})},      // 1 zigzag
    {Set({5, 6}), 0},                   // 2 run
    {Set({7}), 0},                      // 3 triple run
    {Set({9}), Set({10})},              // 4 motif
    {Set({11}), 0},                     // 5 E/V
    {Set({12, 15}), Set({13, 14, 16})}, // 6 stem
    {Set({18, 19}), Set({17, 20})},     // 7 candlewicking
    {Set({22, 23}), 0},                 // 8 cutwork
    {Set({5}), 0},                      // 9 punched run
};

constexpr Row kRegionRows[] = {
    {Set({1, 3, 5}), Set({8, 9, 12})},            // 1 satin
    {Set({1, 3, 5}), Set({7, 8, 9, 10, 11, 12})}, // 2 fill
    {Set({1, 3, 5, 14}), Set({8, 9, 12})},        // 3 programmable fill
    {Set({6, 25, 26, 31}), Set({27})},            // 4 piping
    {Set({15}), 0},                               // 5 motif
    {Set({16, 17}), 0},                           // 6 cross
    {Set({19, 20}), 0},                           // 7 concentric circles
    {Set({21, 22}), 0},                           // 8 radial
    {Set({23, 24}), 0},                           // 9 spiral
    {Set({28, 29, 30}), 0},                       // 10 stippling
    {Set({32, 33, 34}), 0},                       // 11 net fill
    {Set({2, 4}), Set({8, 12, 13})},              // 12 text satin
    {Set({2, 4}), Set({7, 8, 10, 11, 12, 13})},   // 13 text fill
    {Set({2, 4, 14}), Set({8, 12, 13})},          // 14 text programmable fill
    {Set({2, 3}), Set({8, 12, 18})},              // 15 punched satin
    {Set({2, 3}), Set({7, 8, 10, 11, 12, 18})},   // 16 punched fill
    {Set({2, 3, 14}), Set({8, 12, 18})},          // 17 punched programmable fill
    {Set({25, 26, 31}), Set({27})},               // 18 punched piping
    {Set({15}), 0},                               // 19 punched motif
};

std::vector<int> Panels(const Row& row, bool expert, int count) {
    const uint64_t shown = row.always | (expert ? row.expert : 0);
    std::vector<int> panels;
    for (int n = 1; n <= count; ++n)
        if (shown >> n & 1)
            panels.push_back(n);
    return panels;
}

} // namespace

Row LineRow(int lineCode) {
    if (lineCode >= 1 && lineCode <= 9)
        return kLineRows[lineCode - 1];
    if (lineCode >= 10 && lineCode <= kLastLineCode) {
        Row row = kLineRows[lineCode - 10];
        row.expert |= Set({kLineConnectionPoint});
        return row;
    }
    return {0, 0};
}

Row RegionRow(int regionCode) {
    if (regionCode >= 1 && regionCode <= kLastRegionCode)
        return kRegionRows[regionCode - 1];
    return {0, 0};
}

std::vector<int> LinePanels(int lineCode, bool expert) {
    return Panels(LineRow(lineCode), expert, kLinePanelCount);
}

std::vector<int> RegionPanels(int regionCode, bool expert) {
    return Panels(RegionRow(regionCode), expert, kRegionPanelCount);
}

} // namespace SewAttrArrangement
