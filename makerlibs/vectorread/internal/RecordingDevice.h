// A paint device that draws nothing: its engine hands every path it is asked to fill or stroke,
// with the painter's pen, brush and transform at that moment, to a sink. Shapes other than paths
// (rectangles, ellipses, polygons, lines, glyphs) reach the sink as paths too; pictures and
// points are ignored, and so is anything painted fully transparent (the painter's opacity 0).
#pragma once

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <functional>

namespace vectorread_internal {

using PathSink = std::function<void(const QPainterPath& path, const QPen& pen, const QBrush& brush,
                                    const QTransform& transform)>;

class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(PathSink sink);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawLines(const QLine* lines, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawRects(const QRect* rects, int count) override;
    void drawEllipse(const QRectF& rect) override;
    void drawEllipse(const QRect& rect) override;
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    void Emit(const QPainterPath& path, bool allowFill);

    PathSink m_Sink;
    QPen m_Pen;
    QBrush m_Brush;
    QTransform m_Transform;
    qreal m_Opacity = 1.0;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(PathSink sink);
    ~RecordingDevice() override;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    mutable RecordingEngine m_Engine;
};

} // namespace vectorread_internal
