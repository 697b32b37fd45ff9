/*
 * Draws GDI+ shapes through the QPainter of a device context. A shape call checks its arguments,
 * turns points into Qt types and hands a lambda to Paint, which builds the transform from the
 * world matrix, the page settings and the mapping taken at construction, then runs the lambda
 * between save and restore. Clear bypasses Paint, because it fills the surface whatever the
 * transforms are. An argument that a Graphics call refuses is reported twice: as the return value
 * and in the stored status, which stays until GetLastStatus reads it, even if later calls succeed.
 */
#include "platform/gdi/gdiplus/GdiplusGraphics.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/internal/GdiplusImpl.h"

#include <atomic>

namespace Gdiplus {
namespace {

// Atomic, so two threads starting up at once get different tokens; the first token handed out is
// 1.
std::atomic<ULONG_PTR> g_nextToken{1};

// Device pixels per page unit.
double UnitFactor(Unit unit, const DeviceCaps& caps, bool x) {
    // The two axes may differ in resolution, so the factor is worked out per axis. At 96 dpi, 1
    // inch, 72 points and 300 document units all come to 96 pixels.
    const double dpi = x ? caps.dpiX : caps.dpiY;
    switch (unit) {
    case UnitDisplay:
        // On a raster printer a display unit is a hundredth of an inch, so at 600 dpi it covers 6
        // device pixels. On other devices it is one pixel.
        return caps.technology == DT_RASPRINTER ? dpi / 100.0 : 1.0;
    case UnitPoint:
        return dpi / 72.0;
    case UnitInch:
        return dpi;
    case UnitDocument:
        return dpi / 300.0;
    case UnitMillimeter:
        return Units::PerInchToPerMm(dpi);
    // UnitPixel ends here, with one unit to a device pixel.
    default:
        return 1.0;
    }
}

} // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    if (!token || !input)
        return InvalidParameter;
    // Both checks come before anything is written, so a refused start leaves the caller's token
    // and output as they were.
    if (input->GdiplusVersion < 1 || input->GdiplusVersion > 3)
        return UnsupportedGdiplusVersion;
    *token = g_nextToken++;
    if (output)
        *output = GdiplusStartupOutput();
    return Ok;
}

// Startup keeps nothing but its counter, so there is nothing to release and the token is ignored.
void GdiplusShutdown(ULONG_PTR) {}

// A handle that Find cannot resolve still gives an object, with InvalidParameter stored and later
// drawing calls failing the same way. The mapping is read once, so changing it on the context
// afterwards does not affect this object.
Graphics::Graphics(HDC dc) : m_impl(std::make_unique<GraphicsImpl>()) {
    m_impl->dc = DCHandles::Find(dc);
    if (m_impl->dc)
        m_impl->mapping = m_impl->dc->s.map.Transform();
    else
        m_impl->last = InvalidParameter;
}

// Defined here because deleting through the unique_ptr needs the complete GraphicsImpl, which the
// header only declares.
Graphics::~Graphics() = default;

Status Graphics::SetPageUnit(Unit unit) {
    if (unit < UnitWorld || unit > UnitMillimeter || unit == UnitWorld)
        return m_impl->last = InvalidParameter;
    m_unit = unit;
    return Ok;
}

Status Graphics::SetPageScale(REAL scale) {
    // The negated test also refuses NaN, for which every comparison is false.
    if (!(scale > 0))
        return m_impl->last = InvalidParameter;
    m_scale = scale;
    return Ok;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8)
        return m_impl->last = InvalidParameter;
    m_smoothing = mode;
    return Ok;
}

// The new matrix goes on the left, so it acts on points before the transforms already set. After
// TranslateTransform(10, 0) and then ScaleTransform(2, 2), the point (1, 1) is first scaled to (2,
// 2) and then moved to (12, 2).
Status Graphics::TranslateTransform(REAL dx, REAL dy) {
    m_impl->world = QTransform::fromTranslate(dx, dy) * m_impl->world;
    return Ok;
}

Status Graphics::ScaleTransform(REAL sx, REAL sy) {
    m_impl->world = QTransform::fromScale(sx, sy) * m_impl->world;
    return Ok;
}

// The angle is in degrees; with y pointing down, a positive angle turns clockwise.
Status Graphics::RotateTransform(REAL angle) {
    QTransform rotation;
    rotation.rotate(angle);
    m_impl->world = rotation * m_impl->world;
    return Ok;
}

Status Graphics::ResetTransform() {
    m_impl->world = QTransform();
    return Ok;
}

namespace {

// Runs draw on the context's painter with the whole transform: world, page, the context's
// mapping, and half a pixel so that integer points fall on pixel centres as on the platform.
template <class Draw>
Status Paint(GraphicsImpl& g, Unit unit, REAL scale, SmoothingMode smoothing, Draw draw) {
    if (!g.dc)
        return g.last = InvalidParameter;
    QPainter* p = g.dc->Painter();
    // A context without a painter has nothing to draw on, which counts as success, unlike a
    // missing context.
    if (!p)
        return Ok;
    const DeviceCaps& caps = g.dc->caps;
    const QTransform page =
        QTransform::fromScale(UnitFactor(unit, caps, true) * scale, UnitFactor(unit, caps, false) * scale);
    // The painter belongs to the context, so everything set below, including the pen and brush
    // chosen by the lambda, must be undone by restore.
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const bool smooth = smoothing == SmoothingModeHighQuality || smoothing == SmoothingModeAntiAlias ||
                        smoothing == SmoothingModeAntiAlias8x8;
    p->setRenderHint(QPainter::Antialiasing, smooth && !g.dc->mono);
    // QTransform products apply from left to right. The half pixel comes after page and mapping,
    // so neither of them scales it.
    p->setTransform(g.world * page * g.mapping * QTransform::fromTranslate(0.5, 0.5) * g.dc->BaseTransform());
    draw(*p);
    p->restore();
    return Ok;
}

} // namespace

// The commas in a body must sit inside parentheses, or the preprocessor takes them as further
// macro arguments. Capturing by reference works because Paint runs the lambda before it returns.
#define SUITE_GRAPHICS_PAINT(body) Paint(*m_impl, m_unit, m_scale, m_smoothing, [&](QPainter& p) { body; })

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
    return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    if (!pen)
        return m_impl->last = InvalidParameter;
    return SUITE_GRAPHICS_PAINT(p.setPen(pen->Impl().pen); p.drawLine(QPointF(x1, y1), QPointF(x2, y2)));
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
    if (!pen || !points || count < 2)
        return m_impl->last = InvalidParameter;
    QPolygonF polyline;
    for (INT i = 0; i < count; ++i)
        polyline << Q(points[i]);
    return SUITE_GRAPHICS_PAINT(p.setPen(pen->Impl().pen); p.setBrush(Qt::NoBrush); p.drawPolyline(polyline));
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count) {
    if (!points || count < 2)
        return m_impl->last = InvalidParameter;
    // The range constructor uses PointF's implicit conversion from Point. A null pen is left for
    // the PointF overload to refuse.
    std::vector<PointF> f(points, points + count);
    return DrawLines(pen, f.data(), count);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!pen || !path)
        return m_impl->last = InvalidParameter;
    return SUITE_GRAPHICS_PAINT(p.strokePath(path->Impl().path, pen->Impl().pen));
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (!brush || !path)
        return m_impl->last = InvalidParameter;
    // The fill rule comes from the path itself, as set by GraphicsPath::SetFillMode.
    return SUITE_GRAPHICS_PAINT(p.fillPath(path->Impl().path, brush->Impl().brush));
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count) {
    if (!pen || !points || count < 2)
        return m_impl->last = InvalidParameter;
    QPolygonF polygon;
    for (INT i = 0; i < count; ++i)
        polygon << QPointF(points[i].X, points[i].Y);
    // drawPolygon joins the last point to the first and fills with the painter's current brush, so
    // NoBrush is needed to get just the outline.
    return SUITE_GRAPHICS_PAINT(p.setPen(pen->Impl().pen); p.setBrush(Qt::NoBrush); p.drawPolygon(polygon));
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode) {
    if (!brush || !points || count < 3)
        return m_impl->last = InvalidParameter;
    QPolygonF polygon;
    for (INT i = 0; i < count; ++i)
        polygon << Q(points[i]);
    // The rule matters where the outline crosses itself: the middle of a five-pointed star drawn
    // in one stroke is filled with winding and left empty with alternate.
    const Qt::FillRule rule = mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
    return SUITE_GRAPHICS_PAINT(p.setPen(Qt::NoPen); p.setBrush(brush->Impl().brush);
                                p.drawPolygon(polygon, rule));
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode) {
    if (!points || count < 3)
        return m_impl->last = InvalidParameter;
    std::vector<PointF> f(points, points + count);
    return FillPolygon(brush, f.data(), count, mode);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    if (!pen)
        return m_impl->last = InvalidParameter;
    return SUITE_GRAPHICS_PAINT(p.setPen(pen->Impl().pen); p.setBrush(Qt::NoBrush);
                                p.drawEllipse(QRectF(x, y, width, height)));
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    if (!brush)
        return m_impl->last = InvalidParameter;
    return SUITE_GRAPHICS_PAINT(p.setPen(Qt::NoPen); p.setBrush(brush->Impl().brush);
                                p.drawEllipse(QRectF(x, y, width, height)));
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    if (!pen)
        return m_impl->last = InvalidParameter;
    return SUITE_GRAPHICS_PAINT(p.setPen(pen->Impl().pen); p.setBrush(Qt::NoBrush);
                                p.drawRect(QRectF(x, y, width, height)));
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    if (!brush)
        return m_impl->last = InvalidParameter;
    return SUITE_GRAPHICS_PAINT(p.fillRect(QRectF(x, y, width, height), brush->Impl().brush));
}

Status Graphics::Clear(const Color& color) {
    if (!m_impl->dc)
        return m_impl->last = InvalidParameter;
    QPainter* p = m_impl->dc->Painter();
    if (!p)
        return Ok;
    p->save();
    // Only the base transform is set, because surfaceRect must not be moved or scaled by the
    // world, page or mapping.
    p->setTransform(m_impl->dc->BaseTransform());
    // Source mode replaces the pixels, alpha included; with SourceOver a transparent colour would
    // leave the old picture showing.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(m_impl->dc->surfaceRect, ToQt(color));
    p->restore();
    return Ok;
}

#undef SUITE_GRAPHICS_PAINT

// Reading resets the status, so a second call in a row returns Ok. The method can be const because
// a unique_ptr does not pass its constness on to the object it points to.
Status Graphics::GetLastStatus() const {
    const Status s = m_impl->last;
    m_impl->last = Ok;
    return s;
}

} // namespace Gdiplus
