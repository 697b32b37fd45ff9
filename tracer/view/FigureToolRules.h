// The figure tools' arithmetic without windows: the axis a Shift drag keeps, the thresholds of the
// zoom-in drag and of the node tool's band, the context menu's positions by tool, and the sizing
// cursors of the stamp tool turned with the stamp.
#pragma once

#include "platform/core/base/Point.h"

#include <cstdlib>
#include <vector>

namespace FigureToolRules {

// The engine's modes the rules look at: a frame round the selection, node editing.
inline constexpr int kFrameMode = 9;
inline constexpr int kNodeMode = 10;

// The point forced onto the horizontal or vertical line through the anchor, along which it moved
// further (vertical on a tie).
inline CPoint OnAxis(CPoint anchor, CPoint point) {
    if (std::abs(anchor.y - point.y) < std::abs(anchor.x - point.x))
        point.y = anchor.y;
    else
        point.x = anchor.x;
    return point;
}

// A zoom-in drag shorter than 8 pixels in both directions is a click.
inline bool ZoomDragIsClick(CPoint press, CPoint release) {
    return std::abs(release.x - press.x) < 8 && std::abs(release.y - press.y) < 8;
}

// A press on a segment that moves 3 pixels or more in either direction starts a rubber band.
inline bool NodeDragStartsBand(CPoint press, CPoint point) {
    return std::abs(point.x - press.x) >= 3 || std::abs(point.y - press.y) >= 3;
}

// The positions taken out of the context menu (as loaded, highest first), or none shown: the
// select tool with a frame keeps 0, 1, 2 and 4, without one 3, 5, 6, 7 and 8; the node tool
// keeps 4, 5 and 9 while a node of the edited line is selected and shows no menu otherwise.
inline bool ContextMenuRemovals(int tool, int engineMode, bool nodeSelected, std::vector<int>& removed) {
    removed.clear();
    if (tool == 21 && engineMode == kFrameMode)
        removed = {9, 8, 7, 6, 5, 3};
    else if (tool == 21)
        removed = {9, 4, 2, 1, 0};
    else if (tool == 22 && engineMode == kNodeMode && nodeSelected)
        removed = {8, 7, 6, 3, 2, 1, 0};
    else
        return false;
    return true;
}

// The quarter turns of the stamp tool's sizing cursors: ((angle + 23) / 45) mod 4, 0 without a
// current stamp.
inline int StampTurn(bool current, int angle) {
    return current ? ((angle + 23) / 45) % 4 : 0;
}

// The sizing cursor of a stamp handle at a turn: 0 north-west/south-east, 1 west-east, 2
// north-east/south-west, 3 north-south; -1 for no sizing handle.
inline int TurnedSizing(int handle, int turn) {
    const int t = ((turn % 4) + 4) % 4;
    switch (handle) {
    case 1: case 8: return t;
    case 2: case 7: return (t + 3) % 4;
    case 3: case 6: return (t + 2) % 4;
    case 4: case 5: return (t + 1) % 4;
    default: return -1;
    }
}

} // namespace FigureToolRules
