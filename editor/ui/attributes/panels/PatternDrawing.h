// The pattern pictures of the panels and the stamp dialog: a pattern's area pieces drawn into a
// rectangle.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Rect.h"

class CDC;

namespace PatternPanels {
// A pattern point in the preview: 0 to 1024 scaled to the drawing rectangle, rounded half away
// from zero.
CPoint PreviewPoint(CPoint pattern, int width, int height);
// Draws the area pieces of a pattern (the first polygon of a piece its outline, the others holes)
// scaled from the 1024 design box into the rectangle: areas of the first kind blue, of the
// second red. Line pieces are left out.
void DrawPatternAreas(CDC* dc, const CTilePat& pattern, CRect box);
} // namespace PatternPanels
