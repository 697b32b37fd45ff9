/*
 * Keeps a QPen in step with GDI+ pen settings. The setters for colour, brush, joins, caps and
 * dashes store their value and call Apply, which writes the stored choices into the QPen that
 * Graphics draws with. Width is the exception: it lives in the QPen alone.
 */
#include "platform/gdi/gdiplus/GdiplusPen.h"

#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/internal/GdiplusImpl.h"

namespace Gdiplus {
namespace {

// Dash patterns in pen widths, dash first.
struct DashPattern {
    DashStyle style;
    // Dashes and gaps alternate, and only the first count entries are used. As the unit is the pen
    // width, {3, 1} on a pen 2 wide draws 6 and skips 2.
    qreal runs[6];
    int count;
};
// DashStyleSolid and DashStyleCustom have no row, so Apply leaves them as a solid line.
constexpr DashPattern kDashPatterns[] = {
    {DashStyleDash, {3, 1}, 2},
    {DashStyleDot, {1, 1}, 2},
    {DashStyleDashDot, {3, 1, 1, 1}, 4},
    {DashStyleDashDotDot, {3, 1, 1, 1, 1, 1}, 6},
};

// Takes an int so that it serves both LineCap and DashCap, whose flat, round and triangle values
// agree. Shapes with no case here, such as triangles and arrows, become flat.
Qt::PenCapStyle CapOf(int cap) {
    switch (cap) {
    case LineCapRound:
    case LineCapRoundAnchor:
        return Qt::RoundCap;
    case LineCapSquare:
    case LineCapSquareAnchor:
        return Qt::SquareCap;
    default:
        return Qt::FlatCap;
    }
}

} // namespace

Pen::Pen(const Color& color, REAL width) : m_impl(std::make_unique<PenImpl>()) {
    m_impl->brush = QBrush(ToQt(color));
    m_impl->pen.setWidthF(width);
    Apply();
}

Pen::Pen(const Brush* brush, REAL width) : m_impl(std::make_unique<PenImpl>()) {
    // With a null brush the pen keeps a default QBrush, which paints nothing, and the error waits
    // in GetLastStatus.
    if (brush)
        m_impl->brush = brush->Impl().brush;
    else
        m_impl->last = InvalidParameter;
    m_impl->pen.setWidthF(width);
    Apply();
}

Pen::~Pen() = default;

// Must run after any change to the brush, join, cap or dash members, or the QPen goes on drawing
// with the old ones.
void Pen::Apply() {
    QPen& pen = m_impl->pen;
    pen.setBrush(m_impl->brush);
    switch (m_join) {
    case LineJoinBevel:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case LineJoinRound:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    case LineJoinMiterClipped:
        pen.setJoinStyle(Qt::SvgMiterJoin);
        break;
    default:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    }
    // One cap style covers ends and dashes here: a dashed pen takes its dash cap.
    pen.setCapStyle(m_dash == DashStyleSolid ? CapOf(m_startCap) : CapOf(m_dashCap));
    // Clears the pattern of an earlier dash style first; setDashPattern then switches the pen to a
    // custom dash if a row matches.
    pen.setStyle(Qt::SolidLine);
    for (const DashPattern& d : kDashPatterns)
        if (d.style == m_dash)
            pen.setDashPattern(QList<qreal>(d.runs, d.runs + d.count));
}

Status Pen::SetWidth(REAL width) {
    if (width < 0)
        return m_impl->last = InvalidParameter;
    // Apply is not needed, since no stored member changes and Qt scales the dash pattern with the
    // width.
    m_impl->pen.setWidthF(width);
    return Ok;
}

REAL Pen::GetWidth() const {
    return REAL(m_impl->pen.widthF());
}

Status Pen::SetColor(const Color& color) {
    m_impl->brush = QBrush(ToQt(color));
    Apply();
    return Ok;
}

Status Pen::GetColor(Color* color) const {
    // A pen made from a gradient has no single colour to return, so it is refused just like a null
    // pointer.
    if (!color || m_impl->brush.style() != Qt::SolidPattern)
        return m_impl->last = InvalidParameter;
    const QColor c = m_impl->brush.color();
    *color = Color(BYTE(c.alpha()), BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
    return Ok;
}

Status Pen::SetBrush(const Brush* brush) {
    if (!brush)
        return m_impl->last = InvalidParameter;
    // Copies the QBrush, so later changes to the Brush object do not reach this pen.
    m_impl->brush = brush->Impl().brush;
    Apply();
    return Ok;
}

Status Pen::SetLineJoin(LineJoin join) {
    m_join = join;
    Apply();
    return Ok;
}

Status Pen::SetDashStyle(DashStyle style) {
    m_dash = style;
    Apply();
    return Ok;
}

Status Pen::SetStartCap(LineCap cap) {
    m_startCap = cap;
    Apply();
    return Ok;
}

Status Pen::SetEndCap(LineCap cap) {
    m_endCap = cap;
    Apply();
    return Ok;
}

Status Pen::SetDashCap(DashCap cap) {
    m_dashCap = cap;
    Apply();
    return Ok;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap) {
    m_startCap = startCap;
    m_endCap = endCap;
    m_dashCap = dashCap;
    Apply();
    return Ok;
}

Status Pen::GetLastStatus() const {
    const Status s = m_impl->last;
    m_impl->last = Ok;
    return s;
}

} // namespace Gdiplus
