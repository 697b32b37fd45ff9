// GDI+ brushes: a solid colour, and a linear gradient whose blend may follow a bell curve.
#pragma once

#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <memory>

namespace Gdiplus {

struct BrushImpl;

class Brush {
public:
    virtual ~Brush();
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    BrushType GetType() const { return m_type; }
    Status GetLastStatus() const;
    // For the layer: the brush as drawn.
    const BrushImpl& Impl() const { return *m_impl; }

protected:
    explicit Brush(BrushType type);
    std::unique_ptr<BrushImpl> m_impl;
    BrushType m_type;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color);
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);

private:
    Color m_color;
};

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode);

    // The blend rises from color1 at both ends to color1 + scale (color2 - color1) at focus
    // (0 to 1 along the gradient), following a normal distribution's fall-off on each side.
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    // The same with straight ramps.
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return m_wrap; }
    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;

private:
    void Rebuild();

    PointF m_start, m_end;
    Color m_colors[2];
    WrapMode m_wrap = WrapModeTile;
    enum class Blend { Linear, Bell, Triangle } m_blend = Blend::Linear;
    REAL m_focus = 1.0f;
    REAL m_scale = 1.0f;
};

} // namespace Gdiplus
