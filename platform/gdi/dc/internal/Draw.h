// Drawing steps shared by the parts of the device context. Internal to the drawing layer.
#pragma once

#include "platform/gdi/dc/internal/DCData.h"

#include <QPainterPath>

#include <vector>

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

std::vector<QPoint> ToDevice(const DCData& d, const POINT* points, int count);
// Points rounded to pixels, repeats dropped.
std::vector<QPoint> Rounded(const std::vector<QPointF>& points);
std::vector<QPointF> ToF(const std::vector<QPoint>& points);

// A solid wide pen with round joins and caps on a raster target, whose stroke is the union of
// one disc of the pen's width per point and one band per segment: filled here row by row, every
// pixel once whatever the raster operation, its centre inside by the painter's own rule (left
// and top edges in, right and bottom out). False when the pen or target is not of that kind;
// the caller strokes through the painter then.
bool StrokeRoundWide(DCData& d, const RealPen& pen, const std::vector<PathFigure>& figures);
bool StrokeRoundWide(DCData& d, const RealPen& pen, const std::vector<QPoint>& points, bool closed);

// Strokes a polyline of device pixels with the pen; each segment leaves out its end point, so a
// vertex shared by two segments is drawn once, and so is the start of a closed figure.
// styleState carries a dash pattern's position from call to call.
void StrokePolyline(DCData& d, const RealPen& pen, const std::vector<QPoint>& points, bool closed,
                    Raster::Coord* styleState = nullptr);
// One-pixel lines with a cosmetic pen on a raster target, from `from` through the logical
// points, each leaving out its end: the pixels of LineTo after LineTo, each point mapped once.
// Runs that lie wholly outside the clip cost one pass over their points. styleState carries a
// dash pattern's position (null: the run starts its own and nothing follows it).
void CosmeticLines(DCData& d, const RealPen& pen, POINT from, const POINT* points, int count,
                   Raster::Coord* styleState);
// Points of an elliptic arc about c with radii rx, ry, from angle a0 (radians, counter-clockwise
// on screen) through sweep; flat enough that no chord strays a quarter pixel.
std::vector<QPointF> ArcPoints(QPointF c, double rx, double ry, double a0, double sweep);
// Appends the points of a cubic curve after p0, ending on p3.
void FlattenBezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3, std::vector<QPointF>& out, int depth = 0);

// A figure in device pixels: a box ([l, r) x [t, b)) with its kind, or polygons.
struct Figure {
    enum class Kind { Rect, Ellipse, RoundRect, Polygons };
    Kind kind = Kind::Rect;
    Raster::Coord l = 0, t = 0, r = 0, b = 0, ew = 0, eh = 0;
    std::vector<std::vector<QPointF>> fill;   // Polygons: the areas, device coordinates
    std::vector<std::vector<QPoint>> outline; // Polygons: the closed outlines, device pixels
    bool winding = false;
};

// Draws a figure as the platform does: the inside with the brush, the outline with the pen, both
// through the mix mode. Without a pen a box figure loses its right and bottom pixel rows.
void DrawFigure(DCData& d, Figure f, bool fill = true, bool stroke = true);
// A box figure of a logical rectangle.
Figure BoxFigure(const DCData& d, Figure::Kind kind, int x1, int y1, int x2, int y2);
// The perimeter of a box figure as pixels, for styled outlines and paths.
std::vector<QPoint> Perimeter(const Figure& f);

// Paths record figures in device coordinates while a path is open.
bool Recording(const DCData& d);
void PathMoveTo(DCData& d, QPointF p);
void PathLineTo(DCData& d, QPointF p);
void PathAddClosed(DCData& d, std::vector<QPointF> points);
void PathAddBox(DCData& d, const Figure& f);
// Draws the figures of an ended path, or fills them, and ends the path; FALSE when no path has
// ended.
BOOL UsePath(DCData& d, bool fill, bool stroke);

// The arc of a box and two radial points: the box, the start angle and the sweep.
struct ArcGeometry {
    Figure box;
    double start = 0, sweep = 0;
};

ArcGeometry ArcOf(const DCData& d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// Arc points through the centres of the edge pixels (outlines) or on the area's edge (fills).
std::vector<QPointF> ArcOutline(const ArcGeometry& a);
std::vector<QPointF> ArcArea(const ArcGeometry& a);
enum class ArcKind { Chord, Pie };
BOOL ClosedArc(DCData& d, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

} // namespace GdiDraw
