// GDI+ drawing on a device context. Coordinates go through the world transform, the page unit
// and scale (page units as device pixels of the context), then the context's own mapping, so
// drawing in the context's logical units needs no page settings; its clip applies.
#pragma once

#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <memory>

namespace Gdiplus {

class Brush;
class Pen;
class GraphicsPath;
// Declared but not defined here, which keeps the Qt types out of code that includes this header.
struct GraphicsImpl;

// Holds the page settings and smoothing itself, and the context and matrices in the impl. Settings
// are read at the moment of drawing, so a change affects later shapes and not those already drawn.
class Graphics {
public:
    // The constructor has no return value, so a bad handle shows up through GetLastStatus.
    explicit Graphics(HDC dc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    // The caller owns the result and must delete it. A bad handle does not give null here; check
    // GetLastStatus instead.
    static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }

    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return m_unit; }
    // The scale multiplies the unit factor: with UnitInch at 96 dpi, a scale of 2 makes one unit
    // 192 pixels.
    Status SetPageScale(REAL scale);
    REAL GetPageScale() const { return m_scale; }
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return m_smoothing; }
    Status TranslateTransform(REAL dx, REAL dy);
    Status ScaleTransform(REAL sx, REAL sy);
    Status RotateTransform(REAL angle);
    Status ResetTransform();

    // The INT and REAL overloads make a call that mixes INT and REAL coordinates ambiguous, so
    // callers must pass one kind throughout.
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const Point& pt1, const Point& pt2) {
        return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
    }
    Status DrawLine(const Pen* pen, const PointF& pt1, const PointF& pt2) {
        return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
    }
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    // This overload and the next need at least three points; the mode decides how overlapping
    // areas are filled.
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count,
                       FillMode mode = FillModeAlternate);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
        // The casts select the REAL overload; without them this would call itself endlessly.
        return DrawEllipse(pen, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
        return FillEllipse(brush, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status FillEllipse(const Brush* brush, const Rect& rect) {
        // The INT fields select the INT overload, which converts them and passes them on to the
        // REAL one.
        return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
    }
    Status FillEllipse(const Brush* brush, const RectF& rect) {
        return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
    }
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
        return DrawRectangle(pen, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
        return FillRectangle(brush, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status Clear(const Color& color);
    Status GetLastStatus() const;

private:
    std::unique_ptr<GraphicsImpl> m_impl;
    // With the defaults, a unit is one device pixel on a screen and a hundredth of an inch on a
    // raster printer, before the context's mapping.
    Unit m_unit = UnitDisplay;
    REAL m_scale = 1.0f;
    SmoothingMode m_smoothing = SmoothingModeNone;
};

} // namespace Gdiplus
