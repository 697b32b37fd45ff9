// The floral line: a curve that follows a closed outline while circling round it, so that it
// draws loops along the whole outline. Plain geometry, shared by the floral line dialog's
// previews and its final result.
#pragma once

#include "geometry/PolylineBuf.h"

#include "platform/core/base/Rect.h"

using FloralPolyline = CPolylineBuf<CPoint, int, CRect, CLLine>;

namespace floral {

// The shape value of each of the dialog's eight ready-made shapes, by index.
inline constexpr int kSwatchShapes[8] = {251, 201, 151, 126, 125, 100, 50, 0};
inline constexpr int kMinShape = 0, kMaxShape = 251;
inline constexpr int kMinTurns = 3, kMaxTurns = 10;

// Outlines longer than this, or curves of more points, are refused: a hostile outline must not
// make the generator run away.
inline constexpr double kMaxPerimeter = 1.0e8;
inline constexpr double kMaxPoints = 4.0e6;
inline constexpr double kMaxCoord = 1.0e9;

} // namespace floral

// Appends the floral line of the closed outline (turns round it, shape value 0 to 251, spacing
// of consecutive points in design units) to *pResult and sets *pBounds to the bounds of the
// result. Returns false and appends nothing for an outline of no length (fewer than two distinct
// points), turns or spacing below 1, points beyond a billion units, or an outline so long that the curve would be unbounded.
bool MakeFloralLine(const FloralPolyline& outline, FloralPolyline* pResult, int nTurns, int nShape, int nSpacing,
                    CRect* pBounds);
