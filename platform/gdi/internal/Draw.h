// Drawing steps shared by the parts of the device context. Internal to the drawing layer.
#pragma once

#include "platform/gdi/internal/DCData.h"

#include <QPainterPath>

namespace GdiDraw {

// Strokes and fills a path in device coordinates through the painter, with the binary raster
// operation on raster targets.
void PaintPath(DCData& d, const QPainterPath& path, const QPen& pen, const QBrush& brush, int rop);
// Fills the device pixels [l, r) x [t, b) with a brush (or a plain paint when brush is null)
// combined by rop; an operation-free fill (R2_COPYPEN) of a brush on a painter target.
void FillRect(DCData& d, Raster::Coord l, Raster::Coord t, Raster::Coord r, Raster::Coord b,
              const BrushData* brush, int rop);
void FillRectColor(DCData& d, Raster::Coord l, Raster::Coord t, Raster::Coord r, Raster::Coord b, QRgb color);
void InvertRect(DCData& d, Raster::Coord l, Raster::Coord t, Raster::Coord r, Raster::Coord b);
void FillRegion(DCData& d, const QRegion& region, const BrushData* brush, int rop);
// Puts each pair of corners in order: left <= right, top <= bottom.
void Normalise(Raster::Coord& l, Raster::Coord& t, Raster::Coord& r, Raster::Coord& b);
// The device rectangle of a logical one, normalised, right and bottom exclusive.
void DeviceBox(const DCData& d, const RECT& r, Raster::Coord& l, Raster::Coord& t, Raster::Coord& rr,
               Raster::Coord& b);
// Whether QPainter composition modes reach the target (raster images only).
bool RasterOps(const DCData& d);

} // namespace GdiDraw
