// Which panels the line and region roots show for a pane code, in beginner and expert mode. The
// panels are numbered by their place in the root's order of creation (1-based), which is also the
// order in which visible panels are stacked.
#pragma once

#include <cstdint>
#include <vector>

namespace SewAttrArrangement {

inline constexpr int kLinePanelCount = 23;
inline constexpr int kRegionPanelCount = 34;
inline constexpr int kLastLineCode = 16;
inline constexpr int kLastRegionCode = 19;
// The line root's connection-point panel, shown for texts in expert mode.
inline constexpr int kLineConnectionPoint = 21;
inline constexpr int kRegionConnectionPoint = 13;

struct Row {
    uint64_t always; // bit n: panel n
    uint64_t expert;
};

// The row of a code; none (both empty) for a code the root does not arrange.
Row LineRow(int lineCode);
Row RegionRow(int regionCode);
// The panels shown, ascending.
std::vector<int> LinePanels(int lineCode, bool expert);
std::vector<int> RegionPanels(int regionCode, bool expert);

} // namespace SewAttrArrangement
