// The smallest window extent the editing view may show, in design units across its client area:
// the lower bound of zooming in (the upper bound is 12000). The window systems the editor runs on
// have no 16-bit device coordinates to keep the extent from, so it is the fixed 100.
#pragma once

inline int GetMinimumZoom() {
    return 100;
}
