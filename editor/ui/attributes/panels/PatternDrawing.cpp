/*
 * Scales pattern pieces from the 1024-unit design box to a rectangle and fills the area pieces
 * there. PreviewPolygon turns a polygon into device points through PreviewPoint, and
 * DrawPatternAreas makes GDI regions of them, so that holes can be cut out before the fill.
 */
#include "editor/ui/attributes/panels/PatternDrawing.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Rgn.h"

#include <vector>

namespace PatternPanels {

CPoint PreviewPoint(CPoint pattern, int width, int height) {
    // Width and height scale separately: with a width of 100, x 512 lands at 50, and a box that is
    // not square stretches the pattern.
    const double sx = double(width) / 1024.0, sy = double(height) / 1024.0;
    return CPoint(CEMath::round(double(pattern.x) * sx), CEMath::round(double(pattern.y) * sy));
}

namespace {

std::vector<POINT> PreviewPolygon(const CPoints& points, CRect box) {
    std::vector<POINT> out;
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        const CPoint q = PreviewPoint(p, box.Width(), box.Height());
        out.push_back(POINT{box.left + q.x, box.top + q.y});
    }
    return out;
}

} // namespace

void DrawPatternAreas(CDC* dc, const CTilePat& pattern, CRect box) {
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPatData& piece = pattern.GetAt(p);
        if (piece.GetType() == PolyTypeLine || piece.GetPolyNum() == 0)
            continue;
        const std::vector<POINT> outer = PreviewPolygon(piece.GetPolyAt(0), box);
        CRgn area;
        if (outer.size() < 3 || !area.CreatePolygonRgn(outer.data(), int(outer.size()), ALTERNATE))
            continue;
        // Holes come off one by one; a hole with fewer than three points encloses nothing and
        // leaves the area whole.
        for (int h = 1; h < piece.GetPolyNum(); ++h) {
            const std::vector<POINT> hole = PreviewPolygon(piece.GetPolyAt(h), box);
            CRgn holeRegion;
            if (hole.size() >= 3 && holeRegion.CreatePolygonRgn(hole.data(), int(hole.size()), ALTERNATE))
                area.CombineRgn(&area, &holeRegion, RGN_DIFF);
        }
        CBrush colour(piece.GetType() == PolyTypeArea ? RGB(100, 100, 255) : RGB(255, 100, 100));
        dc->FillRgn(&area, &colour);
    }
}

} // namespace PatternPanels
