// The letter view's arithmetic without windows: the page and band, the grid's lines and snapping,
// the zoom steps and limits, the scroll sizes, and the stitch preview's centring.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"

#include <vector>

namespace GlyphView {

constexpr int kPageSize = 900;
constexpr int kTopLine = 300;
constexpr int kBaseLine = 600;
constexpr int kCentreX = 450;
constexpr int kWorld = 4500;       // the largest zoom extent, the whole scrollable square
constexpr int kWorldOrigin = -1800; // its top-left corner in letter units
constexpr int kMinExtent = 100;

// 10, 30 or 60 units for the indices 0, 1 and 2 (anything else 60).
int GridSpacing(int index);
// A stored index below 0 or above 2 reads as 1.
int ValidGridIndex(int stored);
// The grid's x and y positions (lines or crosses), anchored at (450, 600).
std::vector<int> GridXs(int index);
std::vector<int> GridYs(int index);
// The nearest grid point, rounded half away from zero in single precision.
CPoint SnapToGrid(CPoint point, int index);

// Where an arrow key takes the selection's top-left corner: 5 units, with snapping half the grid
// spacing plus one (6, 16 or 31) and then onto the grid, so that the corner lands on the next
// line. dx and dy are the key's direction (-1, 0 or 1).
CPoint KeyMovedCorner(CPoint corner, int dx, int dy, bool snap, int index);

// Zoom steps: the new extent, or the same when at the limit (the caller beeps).
int ZoomOutExtent(int extent);
int ZoomInExtent(int extent, int minimum);
// The zoom rectangle's size on one axis gives the new extent.
int ZoomRectExtent(int size, int extent, int minimum);
// The total scroll size in pixels (both ways): the smaller of 4500 * client / extent per axis,
// 4500 on an overflow.
int ScrollTotal(int clientWidth, int clientHeight, int extentX, int extentY);

// The window origin that centres the 900-unit square in a child of w x h pixels.
CPoint PreviewOrigin(int w, int h);

} // namespace GlyphView
