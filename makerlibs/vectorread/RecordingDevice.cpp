/*
 * Turns painting into a stream of vector paths: each outline drawn through a painter on the device
 * goes to a sink function instead of to pixels. The painter reports its state through updateState,
 * which keeps the latest transform, pen, brush and opacity; the draw calls build a path and pass
 * it to Emit, which hands it on with that state. The device supplies the engine and fixed metrics.
 */
#include "makerlibs/vectorread/internal/RecordingDevice.h"

#include "platform/core/base/UnitConversions.h"

#include <QLine>
#include <QPolygonF>
#include <QRectF>

#include <utility>

namespace vectorread_internal {

namespace {

// A device large enough that nothing is ever outside it; the drawing is in design units anyway.
constexpr int kRecordingExtent = 1 << 20;
constexpr int kRecordingDpi = 96;

} // namespace

// Declaring every feature makes QPainter hand over shapes, pens and gradients as they are, instead
// of emulating what an engine lacks.
RecordingEngine::RecordingEngine(PathSink sink)
    : QPaintEngine(QPaintEngine::AllFeatures), m_Sink(std::move(sink)) {}

bool RecordingEngine::begin(QPaintDevice*) {
    setActive(true);
    return true;
}

bool RecordingEngine::end() {
    setActive(false);
    return true;
}

// Only the parts flagged dirty are read; the others keep the value of an earlier call, so the
// members together are the full current state.
void RecordingEngine::updateState(const QPaintEngineState& state) {
    const QPaintEngine::DirtyFlags dirty = state.state();
    if (dirty & QPaintEngine::DirtyTransform)
        m_Transform = state.transform();
    if (dirty & QPaintEngine::DirtyPen)
        m_Pen = state.pen();
    if (dirty & QPaintEngine::DirtyBrush)
        m_Brush = state.brush();
    if (dirty & QPaintEngine::DirtyOpacity)
        m_Opacity = state.opacity();
}

// The path stays in the painter's coordinates, with the transform passed beside it. Open shapes
// come with allowFill false and get no brush, whatever the painter has set.
void RecordingEngine::Emit(const QPainterPath& path, bool allowFill) {
    if (path.isEmpty() || !(m_Opacity > 0.0))
        return;
    m_Sink(path, m_Pen, allowFill ? m_Brush : QBrush(Qt::NoBrush), m_Transform);
}

void RecordingEngine::drawPath(const QPainterPath& path) { Emit(path, true); }

// A polyline stays open and unfilled; the other modes are closed. A single point leaves a path
// with only a move, which Emit drops as empty.
void RecordingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (!points || count < 1)
        return;
    QPainterPath path;
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    if (mode != PolylineMode)
        path.closeSubpath();
    Emit(path, mode != PolylineMode);
}

void RecordingEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) {
    if (!points || count < 1)
        return;
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon.append(QPointF(points[i]));
    drawPolygon(polygon.constData(), count, mode);
}

// Each line is a path of its own, so lines that touch are not joined into one outline.
void RecordingEngine::drawLines(const QLineF* lines, int count) {
    for (int i = 0; lines && i < count; ++i) {
        QPainterPath path;
        path.moveTo(lines[i].p1());
        path.lineTo(lines[i].p2());
        Emit(path, false);
    }
}

void RecordingEngine::drawLines(const QLine* lines, int count) {
    for (int i = 0; lines && i < count; ++i) {
        const QLineF line(lines[i]);
        drawLines(&line, 1);
    }
}

void RecordingEngine::drawRects(const QRectF* rects, int count) {
    for (int i = 0; rects && i < count; ++i) {
        QPainterPath path;
        path.addRect(rects[i]);
        Emit(path, true);
    }
}

void RecordingEngine::drawRects(const QRect* rects, int count) {
    for (int i = 0; rects && i < count; ++i) {
        const QRectF rect(rects[i]);
        drawRects(&rect, 1);
    }
}

void RecordingEngine::drawEllipse(const QRectF& rect) {
    QPainterPath path;
    path.addEllipse(rect);
    Emit(path, true);
}

void RecordingEngine::drawEllipse(const QRect& rect) { drawEllipse(QRectF(rect)); }

RecordingDevice::RecordingDevice(PathSink sink) : m_Engine(std::move(sink)) {}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const { return &m_Engine; }

int RecordingDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return kRecordingExtent;
    case PdmWidthMM:
    case PdmHeightMM:
        // Derived from the same extent and resolution as the other metrics, so they agree: 1048576
        // dots at 96 per inch are about 277436 mm.
        return int(Units::DotsToMmMultipliedFirst(kRecordingExtent, kRecordingDpi));
    case PdmNumColors:
        return 0;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kRecordingDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this metric by the same scale, so returning the scale itself means a ratio of
        // 1.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace vectorread_internal
