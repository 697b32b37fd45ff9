// Regions of device pixels built from the spans of figures, so that a region holds exactly the
// pixels the same figure fills. Internal to the drawing layer.
#pragma once

#include "platform/gdi/dc/internal/Raster.h"

#include <QPointF>
#include <QRegion>

#include <vector>

namespace Regions {

// Collects spans row by row and makes the region of them.
class SpanRegion {
public:
    void Add(Raster::Coord y, Raster::Coord x0, Raster::Coord x1);
    QRegion Build();

private:
    struct Span {
        Raster::Coord y, x0, x1;
    };
    std::vector<Span> m_spans;
};

QRegion Rect(Raster::Coord l, Raster::Coord t, Raster::Coord r, Raster::Coord b);
QRegion Ellipse(Raster::Coord l, Raster::Coord t, Raster::Coord r, Raster::Coord b);
QRegion RoundRect(Raster::Coord l, Raster::Coord t, Raster::Coord r, Raster::Coord b, Raster::Coord ew,
                  Raster::Coord eh);
QRegion Polygons(const std::vector<std::vector<QPointF>>& polygons, bool winding);
// The region type (NULLREGION, SIMPLEREGION, COMPLEXREGION).
int TypeOf(const QRegion& region);

} // namespace Regions
