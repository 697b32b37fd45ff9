// The Qt side of the GDI+ subset. Internal to the drawing layer.
#pragma once

#include "platform/gdi/gdiplus/GdiplusTypes.h"
#include "platform/gdi/dc/internal/DCData.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <memory>

namespace Gdiplus {

struct BrushImpl {
    QBrush brush;
    mutable Status last = Ok;
};

struct PenImpl {
    QPen pen;
    QBrush brush; // the colour or the copied brush
    mutable Status last = Ok;
};

struct PathImpl {
    QPainterPath path;
    bool figureOpen = false; // a figure that a new line continues
    mutable Status last = Ok;
};

struct GraphicsImpl {
    std::shared_ptr<DCData> dc;
    QTransform mapping; // the context's mapping when the object was made
    QTransform world;
    mutable Status last = Ok;
};

inline QPointF Q(const PointF& p) {
    return QPointF(p.X, p.Y);
}

inline QColor ToQt(const Color& c) {
    return QColor(c.GetR(), c.GetG(), c.GetB(), c.GetA());
}

} // namespace Gdiplus
