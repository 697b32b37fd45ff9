/*
 * Builds a GDI+ path in a QPainterPath, with the flag figureOpen recording whether the next line
 * or curve joins the current figure. Lines and curves set the flag; polygons, rectangles, ellipses
 * and the figure calls clear it, so what follows them starts afresh. Point arrays of integers are
 * converted and passed to the REAL versions.
 */
#include "platform/gdi/gdiplus/GdiplusPath.h"

#include "platform/gdi/gdiplus/internal/GdiplusImpl.h"

namespace Gdiplus {
GraphicsPath::GraphicsPath(FillMode fillMode) : m_impl(std::make_unique<PathImpl>()) {
    SetFillMode(fillMode);
}

GraphicsPath::~GraphicsPath() = default;

// In an open figure, the first lineTo draws the connecting edge: adding (0,0)-(10,0) and then
// (10,5)-(0,5) also gives the edge from (10,0) to (10,5).
Status GraphicsPath::AddLine(const PointF& pt1, const PointF& pt2) {
    QPainterPath& path = m_impl->path;
    if (m_impl->figureOpen)
        path.lineTo(Q(pt1));
    else
        path.moveTo(Q(pt1));
    path.lineTo(Q(pt2));
    m_impl->figureOpen = true;
    return Ok;
}

Status GraphicsPath::AddLines(const PointF* points, INT count) {
    // A single point is accepted: it starts a figure, or extends the open one by an edge.
    if (!points || count < 1)
        return m_impl->last = InvalidParameter;
    QPainterPath& path = m_impl->path;
    if (m_impl->figureOpen)
        path.lineTo(Q(points[0]));
    else
        path.moveTo(Q(points[0]));
    for (INT i = 1; i < count; ++i)
        path.lineTo(Q(points[i]));
    m_impl->figureOpen = true;
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count) {
    if (!points || count < 1)
        return m_impl->last = InvalidParameter;
    std::vector<PointF> f(points, points + count);
    return AddLines(f.data(), count);
}

Status GraphicsPath::AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4) {
    QPainterPath& path = m_impl->path;
    if (m_impl->figureOpen)
        path.lineTo(Q(pt1));
    else
        path.moveTo(Q(pt1));
    path.cubicTo(Q(pt2), Q(pt3), Q(pt4));
    m_impl->figureOpen = true;
    return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
    if (!points || count < 3)
        return m_impl->last = InvalidParameter;
    QPainterPath& path = m_impl->path;
    // A polygon is a figure of its own, so it begins with moveTo even when another figure is open,
    // and that figure stays unclosed.
    path.moveTo(Q(points[0]));
    for (INT i = 1; i < count; ++i)
        path.lineTo(Q(points[i]));
    path.closeSubpath();
    m_impl->figureOpen = false;
    return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, INT count) {
    if (!points || count < 3)
        return m_impl->last = InvalidParameter;
    std::vector<PointF> f(points, points + count);
    return AddPolygon(f.data(), count);
}

Status GraphicsPath::AddRectangle(const RectF& rect) {
    m_impl->path.addRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    m_impl->figureOpen = false;
    return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect) {
    m_impl->path.addEllipse(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    m_impl->figureOpen = false;
    return Ok;
}

// Leaves the previous figure unclosed; it just stops the next line or curve from joining it.
Status GraphicsPath::StartFigure() {
    m_impl->figureOpen = false;
    return Ok;
}

Status GraphicsPath::CloseFigure() {
    // Without an open figure there is nothing to close, so calling this after StartFigure does not
    // close the figure before it.
    if (m_impl->figureOpen)
        m_impl->path.closeSubpath();
    m_impl->figureOpen = false;
    return Ok;
}

Status GraphicsPath::CloseAllFigures() {
    // Every figure of the path as closed polygons.
    QPainterPath closed;
    // A new QPainterPath starts with the odd-even rule, so the path's own rule has to be carried
    // over.
    closed.setFillRule(m_impl->path.fillRule());
    // toSubpathPolygons flattens curves into straight segments, so after this call the path holds
    // no curves and its point count may change.
    for (const QPolygonF& polygon : m_impl->path.toSubpathPolygons()) {
        closed.addPolygon(polygon);
        closed.closeSubpath();
    }
    m_impl->path = closed;
    m_impl->figureOpen = false;
    return Ok;
}

// Drops the figures but keeps the fill mode, and leaves the stored status alone.
Status GraphicsPath::Reset() {
    const Qt::FillRule rule = m_impl->path.fillRule();
    m_impl->path = QPainterPath();
    m_impl->path.setFillRule(rule);
    m_impl->figureOpen = false;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode mode) {
    m_impl->path.setFillRule(mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return Ok;
}

FillMode GraphicsPath::GetFillMode() const {
    return m_impl->path.fillRule() == Qt::WindingFill ? FillModeWinding : FillModeAlternate;
}

INT GraphicsPath::GetPointCount() const {
    // Qt counts a move or a line as one element and a cubic curve as three, so one AddBezier on an
    // empty path gives 1 + 3 = 4.
    return INT(m_impl->path.elementCount());
}

Status GraphicsPath::GetLastStatus() const {
    // Reading the status also resets it to Ok.
    const Status s = m_impl->last;
    m_impl->last = Ok;
    return s;
}

} // namespace Gdiplus
