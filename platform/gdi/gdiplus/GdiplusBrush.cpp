/*
 * Keeps a ready QBrush behind each solid or gradient brush. The gradient's constructors and
 * setters store points, colours, wrap mode and blend shape, then call Rebuild, which makes the
 * whole gradient anew from those fields; a setter that skipped it would leave the old gradient in
 * use. Rejected arguments change nothing but the status in BrushImpl, which later successful
 * setters leave standing until GetLastStatus reads it.
 */
#include "platform/gdi/gdiplus/GdiplusBrush.h"

#include "platform/gdi/gdiplus/internal/GdiplusImpl.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace Gdiplus {
namespace {

double Phi(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// Stops per side of a shaped blend: enough that the curve between them looks smooth.
constexpr int kStopsPerSide = 48;
// A side of the bell spans two standard deviations.
constexpr double kSigma = 0.5;

// The rise from 0 at u = -1 to 1 at u = 0 of a normal distribution's cumulative curve.
double BellRise(double u) {
    // Subtracting low and dividing by the span brings the ends to 0 and 1, which the raw curve
    // does not do: at u = -1 it is still Phi(-2), about 0.023. Halfway, u = -0.5 gives (0.159 -
    // 0.023) / 0.477, about 0.285.
    const double low = Phi(-1.0 / kSigma), high = Phi(0.0);
    return (Phi(u / kSigma) - low) / (high - low);
}

QColor Mix(const Color& a, const Color& b, double f) {
    auto channel = [f](BYTE x, BYTE y) {
        // A channel may fall as well as rise: 200 to 100 at f = 0.25 gives 175.
        return std::clamp(int(std::lround(x + f * (int(y) - int(x)))), 0, 255);
    };
    return QColor(channel(a.GetR(), b.GetR()), channel(a.GetG(), b.GetG()), channel(a.GetB(), b.GetB()),
                  channel(a.GetA(), b.GetA()));
}

} // namespace

Brush::Brush(BrushType type) : m_impl(std::make_unique<BrushImpl>()), m_type(type) {}
Brush::~Brush() = default;
Status Brush::GetLastStatus() const {
    // Reading clears the status, so a second call in a row returns Ok.
    const Status s = m_impl->last;
    m_impl->last = Ok;
    return s;
}

SolidBrush::SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {
    m_impl->brush = QBrush(ToQt(color));
}

Status SolidBrush::GetColor(Color* color) const {
    if (!color)
        return m_impl->last = InvalidParameter;
    *color = m_color;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
    m_color = color;
    m_impl->brush = QBrush(ToQt(color));
    return Ok;
}

LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                                         const Color& color2)
    : Brush(BrushTypeLinearGradient), m_start(point1), m_end(point2), m_colors{color1, color2} {
    // The status alone tells of it: Rebuild still runs, so the brush is filled in either way.
    if (point1.X == point2.X && point1.Y == point2.Y)
        m_impl->last = OutOfMemory; // the platform's answer to an empty gradient
    Rebuild();
}

LinearGradientBrush::LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1,
                                         const Color& color2)
    : LinearGradientBrush(PointF(point1), PointF(point2), color1, color2) {}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient), m_colors{color1, color2} {
    m_start = PointF(rect.X, rect.Y);
    switch (mode) {
    case LinearGradientModeVertical:
        m_end = PointF(rect.X, rect.Y + rect.Height);
        break;
    case LinearGradientModeForwardDiagonal:
        m_end = PointF(rect.X + rect.Width, rect.Y + rect.Height);
        break;
    case LinearGradientModeBackwardDiagonal:
        m_start = PointF(rect.X + rect.Width, rect.Y);
        m_end = PointF(rect.X, rect.Y + rect.Height);
        break;
    default:
        m_end = PointF(rect.X + rect.Width, rect.Y);
        break;
    }
    Rebuild();
}

Status LinearGradientBrush::SetBlendBellShape(REAL focus, REAL scale) {
    // The condition is negated as a whole so that NaN, which fails these comparisons, is rejected
    // too.
    if (!(focus >= 0 && focus <= 1 && scale >= 0 && scale <= 1))
        return m_impl->last = InvalidParameter;
    m_blend = Blend::Bell;
    m_focus = focus;
    m_scale = scale;
    Rebuild();
    return Ok;
}

Status LinearGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale) {
    if (!(focus >= 0 && focus <= 1 && scale >= 0 && scale <= 1))
        return m_impl->last = InvalidParameter;
    m_blend = Blend::Triangle;
    m_focus = focus;
    m_scale = scale;
    Rebuild();
    return Ok;
}

Status LinearGradientBrush::SetWrapMode(WrapMode mode) {
    m_wrap = mode;
    Rebuild();
    return Ok;
}

Status LinearGradientBrush::SetLinearColors(const Color& color1, const Color& color2) {
    // The blend shape, focus and scale stay as they were and are applied to the new colours.
    m_colors[0] = color1;
    m_colors[1] = color2;
    Rebuild();
    return Ok;
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const {
    if (!colors)
        return m_impl->last = InvalidParameter;
    colors[0] = m_colors[0];
    colors[1] = m_colors[1];
    return Ok;
}

void LinearGradientBrush::Rebuild() {
    QLinearGradient gradient(QPointF(m_start.X, m_start.Y), QPointF(m_end.X, m_end.Y));
    switch (m_wrap) {
    case WrapModeClamp:
        gradient.setSpread(QGradient::PadSpread);
        break;
    case WrapModeTile:
        gradient.setSpread(QGradient::RepeatSpread);
        break;
    default:
        gradient.setSpread(QGradient::ReflectSpread);
        break;
    }
    QGradientStops stops;
    auto add = [&](double position, double blend) {
        // Positions must rise, and the first stop at a place wins. With focus 0 the triangle's
        // second stop repeats position 0 and is dropped; with focus 1 its third repeats position
        // 1.
        if (!stops.isEmpty() && position <= stops.back().first)
            return;
        stops.append({position, Mix(m_colors[0], m_colors[1], blend)});
    };
    const double focus = m_focus, scale = m_scale;
    switch (m_blend) {
    case Blend::Linear:
        add(0, 0);
        add(1, 1);
        break;
    case Blend::Triangle:
        // The scale is the share of the second colour at the peak: focus 0.25 and scale 0.8 give
        // blends of 0, 0.8 and 0 at positions 0, 0.25 and 1.
        add(0, focus > 0 ? 0 : scale);
        add(focus, scale);
        add(1, focus < 1 ? 0 : scale);
        break;
    case Blend::Bell:
        // This test and the one on focus < 1 keep the divisions by focus and by 1 - focus away
        // from zero; a side without width gets no curve.
        if (focus > 0)
            for (int i = 0; i <= kStopsPerSide; ++i) {
                const double x = focus * i / kStopsPerSide;
                add(x, scale * BellRise(x / focus - 1));
            }
        else
            add(0, scale);
        if (focus < 1)
            for (int i = 1; i <= kStopsPerSide; ++i) {
                // Counting starts at 1 because the stop at the focus is already there. The
                // argument of BellRise is negated to mirror the left side: it runs from near 0
                // down to -1 as x reaches 1.
                const double x = focus + (1 - focus) * i / kStopsPerSide;
                add(x, scale * BellRise(-(x - focus) / (1 - focus)));
            }
        break;
    }
    gradient.setStops(stops);
    m_impl->brush = QBrush(gradient);
}

} // namespace Gdiplus
