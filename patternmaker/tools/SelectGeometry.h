// The select tool's arithmetic without windows: the rectangle a handle drag gives, the smallest
// rectangle a motif may be scaled to, the factors and fixed point of a finished scale, the rotate
// reference angle and whether a rotation keeps every point on the tile, and the place of the
// template picture in the tile.
#pragma once

#include "patternmaker/model/PatternElements.h"

#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedLists.h"

namespace selectgeometry {

// Handle codes of the selection (0 none, 1 on the selection, 2-9 corners and sides clockwise from
// the top-left corner, 10 the rotate handle).
constexpr int kHandleNone = 0;
constexpr int kHandleMove = 1;
constexpr int kHandleRotate = 10;
inline bool IsCornerHandle(int h) {
    return h == 2 || h == 4 || h == 6 || h == 8;
}

struct ScaleInput {
    CRect selection; // the old selection rectangle, tile units
    CRect tile;
    int gridStep = 1;
    CRect motifMinimum; // all zero: none
    bool motif = false;
};

// The new selection rectangle for a drag of handle h to the point; *dragged is the point held
// inside the tile.
CRect CalcScaledRect(const ScaleInput& in, int handle, CPoint drag, bool shift, CPoint* dragged = nullptr);

// The smallest rectangle of a motif's scale by the handle, with its factor 256 / (last x - first x).
CRect MotifMinimumRect(const CRect& selection, int handle, double factor);

struct ScaleResult {
    float sx = 1, sy = 1;
    float fx = 0, fy = 0; // the fixed point
};
// The factors and fixed point of a scale that ends at N (the last CalcScaledRect), dragged to the
// clamped point.
ScaleResult ScaleFactors(const CRect& old, const CRect& scaled, int handle, CPoint dragged, bool shift, bool motif,
                         double motifMinScale);

// The angle of the point about the selection's centre from its top middle, degrees; with Shift
// in steps of 15.
float RotateAngle(const CRect& selection, CPoint point, bool shift);
// Every point of the lines rotated about the centre by CLine::Rotate's formula stays on the tile.
bool RotationFits(const CObList& lines, float angle, CPoint centre, const CRect& tile);
// A device point turned about the centre by the same formula.
CPoint RotatePoint(CPoint p, float angle, CPoint centre);

// The template picture of that size fitted into the tile keeping its aspect ratio, centred.
CRect FitPictureIntoTile(const CRect& tile, int width, int height);

} // namespace selectgeometry
