// The mask pages' overlay drawing, clipped to the preview by the one line routine: lines and
// rectangles cut to the clip rectangle, handle squares inverted inside it.
#pragma once

#include "platform/core/base/Rect.h"

class CDC;

namespace MaskDrawing {

// The line a-b cut to the clip rectangle, drawn with the context's pen; nothing when none of it
// lies inside.
void ClippedLine(CDC* dc, const CRect& clip, CPoint a, CPoint b);
// The rectangle's four sides, each clipped.
void ClippedRect(CDC* dc, const CRect& clip, const CRect& rect);
// A closed outline, each side clipped.
void ClippedPolygon(CDC* dc, const CRect& clip, const CPoint* points, int count);
// The square inverted, cut to the clip rectangle (nothing when it lies wholly outside).
void InvertedSquare(CDC* dc, const CRect& clip, const CRect& square);
// The eight handle squares of the box, inverted.
void Handles(CDC* dc, const CRect& clip, const CRect& box);

} // namespace MaskDrawing
