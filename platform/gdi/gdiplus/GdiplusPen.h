// A GDI+ pen: width in world units (0: one pixel), a colour or a brush, joins, caps and dashes.
#pragma once

#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <memory>

namespace Gdiplus {

class Brush;
struct PenImpl;

class Pen {
public:
    explicit Pen(const Color& color, REAL width = 1.0f);
    explicit Pen(const Brush* brush, REAL width = 1.0f);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Status SetWidth(REAL width);
    REAL GetWidth() const;
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    // Takes a copy of the brush.
    Status SetBrush(const Brush* brush);
    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const { return m_join; }
    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const { return m_dash; }
    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetDashCap(DashCap cap);
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status GetLastStatus() const;

    const PenImpl& Impl() const { return *m_impl; }

private:
    void Apply();

    std::unique_ptr<PenImpl> m_impl;
    LineJoin m_join = LineJoinMiter;
    DashStyle m_dash = DashStyleSolid;
    LineCap m_startCap = LineCapFlat;
    LineCap m_endCap = LineCapFlat;
    DashCap m_dashCap = DashCapFlat;
};

} // namespace Gdiplus
