// A GDI+ path: figures of lines, curves, polygons, rectangles and ellipses in world units.
#pragma once

#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <memory>

namespace Gdiplus {

struct PathImpl;

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    ~GraphicsPath();
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    // A line joins the current figure's last point to its start, unless a figure was just started.
    Status AddLine(const PointF& pt1, const PointF& pt2);
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2) { return AddLine(PointF(x1, y1), PointF(x2, y2)); }
    Status AddLine(INT x1, INT y1, INT x2, INT y2) {
        return AddLine(PointF(REAL(x1), REAL(y1)), PointF(REAL(x2), REAL(y2)));
    }
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);
    Status AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4);
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    Status AddRectangle(const RectF& rect);
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height) {
        return AddEllipse(RectF(x, y, width, height));
    }
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status Reset();
    Status SetFillMode(FillMode mode);
    FillMode GetFillMode() const;
    INT GetPointCount() const;
    Status GetLastStatus() const;

    const PathImpl& Impl() const { return *m_impl; }

private:
    std::unique_ptr<PathImpl> m_impl;
};

} // namespace Gdiplus
