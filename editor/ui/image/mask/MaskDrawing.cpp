/*
 * Draws overlay shapes by breaking them into single lines or squares and cutting each to the clip
 * rectangle before it reaches the device context. Rectangles and polygons go through ClippedLine,
 * handles through InvertedSquare.
 */
#include "editor/ui/image/mask/MaskDrawing.h"

#include "editor/model/image/ImageWizardArea.h"
#include "editor/ui/image/mask/MaskGeometry.h"

#include "platform/gdi/dc/DC.h"

namespace MaskDrawing {

void ClippedLine(CDC* dc, const CRect& clip, CPoint a, CPoint b) {
    if (!ImageWizard::ClipLine(clip, a, b))
        return;
    dc->MoveTo(a);
    dc->LineTo(b);
}

void ClippedRect(CDC* dc, const CRect& clip, const CRect& r) {
    ClippedLine(dc, clip, CPoint(r.left, r.top), CPoint(r.right, r.top));
    ClippedLine(dc, clip, CPoint(r.right, r.top), CPoint(r.right, r.bottom));
    ClippedLine(dc, clip, CPoint(r.right, r.bottom), CPoint(r.left, r.bottom));
    ClippedLine(dc, clip, CPoint(r.left, r.bottom), CPoint(r.left, r.top));
}

// The modulo joins the last point back to the first; a count of 0 draws nothing.
void ClippedPolygon(CDC* dc, const CRect& clip, const CPoint* points, int count) {
    for (int i = 0; i < count; ++i)
        ClippedLine(dc, clip, points[i], points[(i + 1) % count]);
}

// DSTINVERT needs no brush, and inverting the same square a second time restores the pixels
// beneath it.
void InvertedSquare(CDC* dc, const CRect& clip, const CRect& square) {
    CRect cut;
    if (!cut.IntersectRect(clip, square))
        return;
    dc->PatBlt(cut.left, cut.top, cut.Width(), cut.Height(), DSTINVERT);
}

void Handles(CDC* dc, const CRect& clip, const CRect& box) {
    CRect squares[8];
    MaskGeometry::HandleSquares(box, squares);
    for (const CRect& square : squares)
        InvertedSquare(dc, clip, square);
}

} // namespace MaskDrawing
