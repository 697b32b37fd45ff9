// CDC: lines, curves, filled figures, rectangles, regions and paths.
#include "platform/gdi/DC.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/Rgn.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/internal/Draw.h"
#include "platform/gdi/internal/Regions.h"

#include <cmath>
#include <numbers>

using Raster::Coord;

namespace GdiDraw {

// Decides whether a mix mode can be honoured through the painter. PaintPath drops the mode when
// this is false, and InvertRect then draws nothing, because inverting has no meaning without
// reading the destination.
bool RasterOps(const DCData& d) { return d.image != nullptr && d.kind != DCData::Kind::Printer; }

// Common route for whatever is not rasterised directly: wide pens, and all figures on devices
// without a raster surface. The painter belongs to the DC and is shared, so its state is saved and
// restored around the drawing.
void PaintPath(DCData& d, const QPainterPath& path, const QPen& pen, const QBrush& brush, int rop) {
    if (rop == R2_NOP)
        return;
    QPainter* p = d.Painter();
    if (!p)
        return;
    p->save();
    // Without antialiasing a pixel is either painted or left alone, which keeps edges free of
    // blended colours.
    p->setRenderHint(QPainter::Antialiasing, false);
    if (RasterOps(d))
        p->setCompositionMode(CompositionFor(rop));
    p->setPen(pen);
    p->setBrush(brush);
    p->drawPath(path);
    p->restore();
}

void Normalise(Coord& l, Coord& t, Coord& r, Coord& b) {
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
}

// Maps a logical rectangle to a half-open device box with l <= r and t <= b. The corners are
// sorted after the mapping, since an axis may be flipped: if DY turns top 0 and bottom 10 into 0
// and -10, the result is t = -10, b = 0. The fill functions take such a box and treat equal edges
// as empty.
void DeviceBox(const DCData& d, const RECT& r, Coord& l, Coord& t, Coord& rr, Coord& b) {
    l = Raster::ClampCoord(d.DX(r.left));
    t = Raster::ClampCoord(d.DY(r.top));
    rr = Raster::ClampCoord(d.DX(r.right));
    b = Raster::ClampCoord(d.DY(r.bottom));
    Normalise(l, t, rr, b);
}

namespace {

QRectF BoxF(Coord l, Coord t, Coord r, Coord b) { return QRectF(double(l), double(t), double(r - l), double(b - t)); }

} // namespace

// Fills a half-open device box, so column r and row b stay untouched. With a null brush the raster
// branch uses a default-constructed paint and the painter branch uses black. BrushPaint returning
// false means there is nothing to paint.
void FillRect(DCData& d, Coord l, Coord t, Coord r, Coord b, const BrushData* brush, int rop) {
    if (l >= r || t >= b)
        return;
    if (d.Raster()) {
        Raster::Paint paint;
        if (brush && !d.BrushPaint(brush, rop, paint))
            return;
        Raster::FillRect(d.surface, d.RasterClip(), l, t, r, b, paint);
        return;
    }
    QPainterPath path;
    path.addRect(BoxF(l, t, r, b));
    PaintPath(d, path, Qt::NoPen, brush ? d.BrushQt(brush) : QBrush(Qt::black), rop);
}

// Fills with a plain colour and takes no mix mode: rop2 is not consulted, and the painter branch
// sets SourceOver explicitly so that a mode already active on the painter cannot leak in.
void FillRectColor(DCData& d, Coord l, Coord t, Coord r, Coord b, QRgb color) {
    if (l >= r || t >= b)
        return;
    if (d.Raster()) {
        Raster::Paint paint;
        paint.color = color;
        Raster::FillRect(d.surface, d.RasterClip(), l, t, r, b, paint);
        return;
    }
    if (QPainter* p = d.Painter()) {
        p->save();
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(BoxF(l, t, r, b), QColor::fromRgb(color));
        p->restore();
    }
}

// R2_NOT depends on the destination alone, so no colour is set for the raster paint, and the black
// brush in the painter branch merely marks which pixels are covered.
void InvertRect(DCData& d, Coord l, Coord t, Coord r, Coord b) {
    if (l >= r || t >= b)
        return;
    if (d.Raster()) {
        Raster::Paint paint;
        paint.rop = R2_NOT;
        Raster::FillRect(d.surface, d.RasterClip(), l, t, r, b, paint);
    } else if (RasterOps(d)) {
        QPainterPath path;
        path.addRect(BoxF(l, t, r, b));
        PaintPath(d, path, Qt::NoPen, QBrush(Qt::black), R2_NOT);
    }
}

void FillRegion(DCData& d, const QRegion& region, const BrushData* brush, int rop) {
    if (d.Raster()) {
        Raster::Paint paint;
        if (!d.BrushPaint(brush, rop, paint))
            return;
        // QRect::right() and bottom() name the last pixel inside, while Raster::FillRect wants
        // exclusive ends, hence the + 1. The conversion to Coord comes first so that the addition
        // is done in that type.
        for (const QRect& r : region)
            Raster::FillRect(d.surface, d.RasterClip(), r.left(), r.top(), Coord(r.right()) + 1,
                             Coord(r.bottom()) + 1, paint);
        return;
    }
    QPainterPath path;
    path.addRegion(region);
    PaintPath(d, path, Qt::NoPen, d.BrushQt(brush), rop);
}

} // namespace GdiDraw

namespace {

using GdiDraw::DeviceBox;

constexpr double kPi = std::numbers::pi;

// A painter line through integer coordinates runs along the border between pixels. Shifting to the
// middle, (3, 4) to (3.5, 4.5), makes a stroke cover the pixel that was named.
QPointF Centre(QPoint p) { return QPointF(p.x() + 0.5, p.y() + 0.5); }

std::vector<QPoint> ToDevice(const DCData& d, const POINT* points, int count) {
    std::vector<QPoint> out;
    out.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        out.push_back(d.D(points[i]));
    return out;
}

// Rounds to the nearest pixel and drops repeats of the preceding one, so (0.2, 0), (0.4, 0), (1.1,
// 0) becomes (0, 0), (1, 0). Only neighbours are compared: a closed curve can still start and end
// on the same pixel. A curve that shrinks to one pixel yields a single point, which StrokePolyline
// does not draw.
std::vector<QPoint> Rounded(const std::vector<QPointF>& points) {
    std::vector<QPoint> out;
    out.reserve(points.size());
    for (const QPointF& p : points) {
        const QPoint q(int(std::lround(p.x())), int(std::lround(p.y())));
        if (out.empty() || out.back() != q)
            out.push_back(q);
    }
    return out;
}

std::vector<QPointF> ToF(const std::vector<QPoint>& points) {
    return std::vector<QPointF>(points.begin(), points.end());
}

// Strokes a polyline of device pixels with the pen; each segment leaves out its end point, so a
// vertex shared by two segments is drawn once, and so is the start of a closed figure.
void StrokePolyline(DCData& d, const RealPen& pen, const std::vector<QPoint>& points, bool closed,
                    Coord* styleState = nullptr) {
    const size_t n = points.size();
    // A lone point has no segment and draws nothing. Leaving here also means that *styleState
    // keeps its value.
    if (n < 2 || pen.kind == RealPen::Kind::None || d.s.rop2 == R2_NOP)
        return;
    if (pen.kind == RealPen::Kind::Cosmetic && d.Raster()) {
        const Raster::Paint paint = d.PenPaint(pen);
        const std::optional<Raster::Paint> gap = d.GapPaint(pen);
        // The style object is shared by all segments and holds the position in the dash pattern,
        // so a dash that is cut off at a vertex continues on the next segment instead of starting
        // afresh.
        Raster::LineStyle style{pen.runs.data(), pen.runCount, pen.runTotal, styleState ? *styleState : 0};
        const Raster::Clip& clip = d.RasterClip();
        for (size_t i = 0; i + 1 < n; ++i)
            Raster::Line(d.surface, clip, points[i].x(), points[i].y(), points[i + 1].x(), points[i + 1].y(), paint,
                         gap ? &*gap : nullptr, &style);
        // With two points the closing segment would run back over the only one, so it is left out.
        if (closed && n > 2)
            Raster::Line(d.surface, clip, points[n - 1].x(), points[n - 1].y(), points[0].x(), points[0].y(), paint,
                         gap ? &*gap : nullptr, &style);
        // Hands the dash position back, so that a caller such as LineTo can continue the pattern
        // in its next call.
        if (styleState)
            *styleState = style.position;
        return;
    }
    // Wide pens, and any pen on a device without a raster surface, are stroked by the painter
    // through pixel centres.
    QPainterPath path;
    path.moveTo(Centre(points[0]));
    for (size_t i = 1; i < n; ++i)
        path.lineTo(Centre(points[i]));
    if (closed)
        path.closeSubpath();
    // In OPAQUE mode the gaps of a styled line show the background colour. The painter leaves gaps
    // unpainted, so a solid line in that colour goes down first and the dashed one is drawn over
    // it.
    if (pen.kind == RealPen::Kind::Cosmetic && pen.runCount > 0 && d.s.bkMode == OPAQUE) {
        QPen gaps = pen.qpen;
        gaps.setStyle(Qt::SolidLine);
        gaps.setColor(QColor::fromRgb(d.Rgb(d.s.bkColor)));
        GdiDraw::PaintPath(d, path, gaps, Qt::NoBrush, d.s.rop2);
    }
    GdiDraw::PaintPath(d, path, pen.qpen, Qt::NoBrush, d.s.rop2);
}

// Points of an elliptic arc about c with radii rx, ry, from angle a0 (radians, counter-clockwise
// on screen) through sweep; flat enough that no chord strays a quarter pixel.
std::vector<QPointF> ArcPoints(QPointF c, double rx, double ry, double a0, double sweep) {
    const double r = std::max({rx, ry, 0.5});
    // A chord spanning angle s strays r * (1 - cos(s / 2)) from the arc; setting that to 0.25 and
    // solving for s gives this step. For r = 100 it is about 0.1415, so a full circle takes 45
    // chords. The radius is held to at least 0.5 above, which avoids a division by zero for a flat
    // box.
    const double step = std::max(1e-3, 2 * std::acos(std::max(-1.0, 1 - 0.25 / r)));
    // At least two chords means at least three points are returned, so callers may use front() and
    // back() without checking for an empty result.
    const int n = std::clamp(int(std::ceil(std::abs(sweep) / step)), 2, 4096);
    std::vector<QPointF> points;
    points.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // The angle is computed from i instead of being accumulated, so rounding errors do not add
        // up along the arc.
        const double a = a0 + sweep * i / n;
        points.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
    }
    return points;
}

// Appends the curve to out without its start point p0, which the caller must already have placed
// there; this lets consecutive curves share their joints. The curve is halved until both control
// points lie within a quarter pixel of the line through p0 and p3, or until depth 16, which bounds
// the recursion.
void FlattenBezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3, std::vector<QPointF>& out, int depth = 0) {
    const QPointF chord = p3 - p0;
    const double length = std::hypot(chord.x(), chord.y());
    auto distance = [&](QPointF p) {
        // When the end points coincide the chord has no direction and the division below would be
        // by zero, so the distance to p0 is used. A loop that returns to its start is therefore
        // still subdivided.
        if (length < 1e-9)
            return std::hypot(p.x() - p0.x(), p.y() - p0.y());
        return std::abs(chord.x() * (p.y() - p0.y()) - chord.y() * (p.x() - p0.x())) / length;
    };
    if (depth >= 16 || (distance(p1) <= 0.25 && distance(p2) <= 0.25)) {
        out.push_back(p3);
        return;
    }
    // Splits at the middle by repeated averaging; m lies on the curve and becomes the joint of
    // both halves. For (0, 0), (0, 8), (8, 8), (8, 0): a = (0, 4), b = (4, 8), c = (8, 4), ab =
    // (2, 6), bc = (6, 6) and m = (4, 6).
    const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, m = (ab + bc) / 2;
    // The first half must be done first, as points are appended in drawing order.
    FlattenBezier(p0, a, ab, m, out, depth + 1);
    FlattenBezier(m, bc, c, p3, out, depth + 1);
}

// ---- figures ----

struct Figure {
    enum class Kind { Rect, Ellipse, RoundRect, Polygons };
    Kind kind = Kind::Rect;
    // Used by the box kinds: a half-open device box, plus the full width and height of the corner
    // ellipse for RoundRect.
    Coord l = 0, t = 0, r = 0, b = 0, ew = 0, eh = 0;
    std::vector<std::vector<QPointF>> fill;   // Polygons: the areas, device coordinates
    std::vector<std::vector<QPoint>> outline; // Polygons: the closed outlines, device pixels
    // Fill rule across all areas in fill: true for winding, false for alternate, where an area
    // inside another becomes a hole.
    bool winding = false;
};

// Gives the pixels of a box figure in row y as the half-open span x0 to x1. On false the row is
// empty and x0 and x1 may be unset, so they must not be read. Polygons have no row form here;
// DrawFigure scans them with PolygonScan.
bool Row(const Figure& f, Coord y, Coord& x0, Coord& x1) {
    switch (f.kind) {
    case Figure::Kind::Rect:
        if (y < f.t || y >= f.b || f.l >= f.r)
            return false;
        x0 = f.l;
        x1 = f.r;
        return true;
    case Figure::Kind::Ellipse: return Raster::EllipseRow(f.l, f.t, f.r, f.b, y, x0, x1);
    case Figure::Kind::RoundRect: return Raster::RoundRectRow(f.l, f.t, f.r, f.b, f.ew, f.eh, y, x0, x1);
    default: return false;
    }
}

// The outline of a box figure through the centres of its edge pixels.
QPainterPath OutlinePath(const Figure& f, double inset) {
    QPainterPath path;
    // The first and last pixel centres are one less than the width apart: l = 10, r = 20 gives a
    // box from 10.5 to 19.5. A positive inset moves all four sides inwards, which DrawFigure uses
    // to keep a wide inside-frame pen within the box.
    const QRectF box(f.l + 0.5 + inset, f.t + 0.5 + inset, f.r - f.l - 1 - 2 * inset, f.b - f.t - 1 - 2 * inset);
    switch (f.kind) {
    case Figure::Kind::Rect: path.addRect(box); break;
    case Figure::Kind::Ellipse: path.addEllipse(box); break;
    // ew and eh are full diameters, while Qt expects radii.
    case Figure::Kind::RoundRect: path.addRoundedRect(box, f.ew / 2.0, f.eh / 2.0); break;
    case Figure::Kind::Polygons:
        for (const auto& outline : f.outline) {
            if (outline.empty())
                continue;
            path.moveTo(Centre(outline[0]));
            for (size_t i = 1; i < outline.size(); ++i)
                path.lineTo(Centre(outline[i]));
            path.closeSubpath();
        }
        break;
    }
    return path;
}

// Unlike OutlinePath this covers the whole box, edge to edge, because it is filled and not
// stroked. The path is built for devices without a raster surface.
QPainterPath AreaPath(const Figure& f) {
    QPainterPath path;
    const QRectF box(double(f.l), double(f.t), double(f.r - f.l), double(f.b - f.t));
    switch (f.kind) {
    case Figure::Kind::Rect: path.addRect(box); break;
    case Figure::Kind::Ellipse: path.addEllipse(box); break;
    case Figure::Kind::RoundRect: path.addRoundedRect(box, f.ew / 2.0, f.eh / 2.0); break;
    case Figure::Kind::Polygons:
        path.setFillRule(f.winding ? Qt::WindingFill : Qt::OddEvenFill);
        for (const auto& polygon : f.fill) {
            if (polygon.empty())
                continue;
            path.moveTo(polygon[0]);
            for (size_t i = 1; i < polygon.size(); ++i)
                path.lineTo(polygon[i]);
            path.closeSubpath();
        }
        break;
    }
    return path;
}

// The perimeter of a box figure as pixels, for styled outlines.
std::vector<QPoint> Perimeter(const Figure& f) {
    // r and b are exclusive, so the last column and row are r - 1 and b - 1. The corners are
    // listed once, and the caller closes the outline.
    if (f.kind == Figure::Kind::Rect)
        return {QPoint(int(f.l), int(f.t)), QPoint(int(f.r - 1), int(f.t)), QPoint(int(f.r - 1), int(f.b - 1)),
                QPoint(int(f.l), int(f.b - 1))};
    const QPointF c((f.l + f.r - 1) / 2.0, (f.t + f.b - 1) / 2.0);
    // The arc is laid through the first and last pixel: l = 0, r = 11 gives centre 5 and radius 5,
    // hence columns 0 to 10.
    std::vector<QPoint> points = Rounded(ArcPoints(c, (f.r - f.l - 1) / 2.0, (f.b - f.t - 1) / 2.0, 0, 2 * kPi));
    // A full turn ends where it began. The repeated point is removed because the outline gets
    // closed later, and keeping it would add a segment of no length.
    if (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    return points;
}

// Draws a figure as the platform does: the inside with the brush, the outline with the pen, both
// through the mix mode. Without a pen a box figure loses its right and bottom pixel rows.
void DrawFigure(DCData& d, Figure f, bool fill = true, bool stroke = true) {
    const RealPen pen = stroke ? d.PenFor() : RealPen();
    const BrushData* brush = fill ? d.s.brush.get() : nullptr;
    const bool box = f.kind != Figure::Kind::Polygons;
    if (box) {
        // The box shrinks only when an outline was asked for and the DC's pen draws none: 0 to 10
        // then fills columns 0 to 8. The emptiness test has to follow, since a box one pixel wide
        // disappears this way.
        if (pen.kind == RealPen::Kind::None && stroke) {
            f.r -= 1;
            f.b -= 1;
        }
        if (f.l >= f.r || f.t >= f.b)
            return;
    }
    const int rop = d.s.rop2;
    if (rop == R2_NOP)
        return;

    // Without a raster surface both parts become painter paths. The inside goes first so that the
    // outline lies on top of it.
    if (!d.Raster()) {
        if (brush && brush->style != BS_NULL)
            GdiDraw::PaintPath(d, AreaPath(f), Qt::NoPen, d.BrushQt(brush), rop);
        if (pen.kind != RealPen::Kind::None) {
            // A wide pen is centred on its path, so moving the path inwards by half the pen's
            // width puts the outer edge of the stroke on the edge of the box.
            const double inset = pen.insideFrame && pen.kind == RealPen::Kind::Wide ? pen.width / 2 : 0;
            GdiDraw::PaintPath(d, OutlinePath(f, inset), pen.qpen, Qt::NoBrush, rop);
        }
        return;
    }

    const Raster::Clip& clip = d.RasterClip();
    if (clip.Empty())
        return;
    Raster::Paint brushPaint;
    // False for a missing brush and for one that BrushPaint reports as not painting. brushPaint is
    // meaningful only when this is true, and the fills below depend on that.
    const bool hasBrush = brush && d.BrushPaint(brush, rop, brushPaint);
    const Raster::Paint penPaint = d.PenPaint(pen);
    auto fillSpan = [&](Coord y, Coord x0, Coord x1) { Raster::FillSpan(d.surface, clip, y, x0, x1, brushPaint); };
    auto penSpan = [&](Coord y, Coord x0, Coord x1) { Raster::FillSpan(d.surface, clip, y, x0, x1, penPaint); };
    // Bounds() is an inclusive rectangle; clipEnd is the row after its last one. Limiting the
    // loops to these rows spares figures far larger than the surface from being walked in full.
    const Coord clipTop = clip.Bounds().top(), clipEnd = Coord(clip.Bounds().bottom()) + 1;

    if (!box) {
        if (hasBrush) {
            // All areas go into one scan, so the fill rule sees them together and overlaps are
            // resolved before any span is painted.
            Raster::PolygonScan scan(f.fill, f.winding);
            scan.Spans(std::max(scan.Top(), clipTop), std::min(scan.Bottom(), clipEnd), fillSpan);
        }
        // A wide pen is stroked as one path holding all outlines. Thinner pens follow the outlines
        // pixel by pixel, and StrokePolyline returns at once when there is no pen.
        if (pen.kind == RealPen::Kind::Wide)
            GdiDraw::PaintPath(d, OutlinePath(f, 0), pen.qpen, Qt::NoBrush, rop);
        else
            for (const auto& outline : f.outline)
                StrokePolyline(d, pen, outline, true);
        return;
    }

    const Coord yFrom = std::max(f.t, clipTop), yTo = std::min(f.b, clipEnd);
    const Raster::RowFunction row = [&](Coord y, Coord& x0, Coord& x1) { return Row(f, y, x0, x1); };
    // A plain solid pen needs no line drawing: outline and inside both come from the same row
    // function, so they meet without gaps or overlap. An empty sink stands for no brush.
    if (pen.kind == RealPen::Kind::Cosmetic && pen.runCount == 0 && !pen.insideFrame) {
        Raster::FigureOutline(row, yFrom, yTo, penSpan, hasBrush ? Raster::SpanSink(fillSpan) : Raster::SpanSink());
        return;
    }
    // Dashes need an order along the outline, which rows cannot give. The spans for the outline
    // are discarded here so that the brush leaves those pixels alone, and the styled line is then
    // drawn along Perimeter.
    if (pen.kind == RealPen::Kind::Cosmetic) {
        if (hasBrush)
            Raster::FigureOutline(row, yFrom, yTo, [](Coord, Coord, Coord) {}, fillSpan);
        StrokePolyline(d, pen, Perimeter(f), true);
        return;
    }
    // With a wide pen or none, whole rows are filled up to the edge of the box; a wide stroke is
    // then laid over the border.
    if (hasBrush)
        for (Coord y = yFrom; y < yTo; ++y) {
            Coord x0, x1;
            if (Row(f, y, x0, x1))
                fillSpan(y, x0, x1);
        }
    if (pen.kind == RealPen::Kind::Wide)
        GdiDraw::PaintPath(d, OutlinePath(f, pen.insideFrame ? pen.width / 2 : 0), pen.qpen, Qt::NoBrush, rop);
}

Figure BoxFigure(const DCData& d, Figure::Kind kind, int x1, int y1, int x2, int y2) {
    Figure f;
    f.kind = kind;
    DeviceBox(d, RECT{x1, y1, x2, y2}, f.l, f.t, f.r, f.b);
    return f;
}

// ---- paths ----

bool Recording(const DCData& d) { return d.path.phase == PathState::Phase::Recording; }

// A move straight after a move replaces the waiting start point, so repeated MoveTo calls leave no
// one-point figures behind. Otherwise a new open figure begins.
void PathMoveTo(DCData& d, QPointF p) {
    std::vector<PathFigure>& figures = d.path.figures;
    if (!figures.empty() && !figures.back().closed && figures.back().points.size() == 1)
        figures.back().points[0] = p;
    else
        figures.push_back(PathFigure{{p}, false});
}

// When no figure is open, the line starts a new one at the DC's current position. Callers must
// therefore record the line before they update s.current, or the figure would begin at the line's
// end.
void PathLineTo(DCData& d, QPointF p) {
    std::vector<PathFigure>& figures = d.path.figures;
    if (figures.empty() || figures.back().closed)
        figures.push_back(PathFigure{{QPointF(d.D(d.s.current))}, false});
    figures.back().points.push_back(p);
}

// Adds a complete figure of its own and leaves an unfinished open one as it is. Since the new
// figure is closed, a following line starts another at the current position.
void PathAddClosed(DCData& d, std::vector<QPointF> points) {
    if (!points.empty())
        d.path.figures.push_back(PathFigure{std::move(points), true});
}

// Records the positions of the edge pixels, thus r - 1 and b - 1. The stroking code later moves
// them to pixel centres itself.
void PathAddBox(DCData& d, const Figure& f) {
    if (f.kind == Figure::Kind::Rect) {
        PathAddClosed(d, {QPointF(double(f.l), double(f.t)), QPointF(double(f.r - 1), double(f.t)),
                          QPointF(double(f.r - 1), double(f.b - 1)), QPointF(double(f.l), double(f.b - 1))});
        return;
    }
    PathAddClosed(d, ToF(Perimeter(f)));
}

// The arc of a box and two radial points: its centre, radii and angles.
struct ArcGeometry {
    Figure box;
    // Radians, measured counter-clockwise on screen. The sign of sweep carries the direction, so
    // drawing needs no separate flag.
    double start = 0, sweep = 0;
};

ArcGeometry Arc(const DCData& d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ArcGeometry a;
    a.box = BoxFigure(d, Figure::Kind::Ellipse, x1, y1, x2, y2);
    // The angles are taken about the middle of the box in device space. Device y grows downwards,
    // so the y differences are negated to make angles grow counter-clockwise.
    const QPointF c((a.box.l + a.box.r) / 2.0, (a.box.t + a.box.b) / 2.0);
    const QPoint s = d.D(POINT{x3, y3}), e = d.D(POINT{x4, y4});
    a.start = std::atan2(-(s.y() - c.y()), s.x() - c.x());
    const double end = std::atan2(-(e.y() - c.y()), e.x() - c.x());
    // Both angles come from atan2, so their difference is within one turn either way and a single
    // correction is enough. From 90 to 0 degrees the difference is -90: clockwise keeps it,
    // counter-clockwise turns it into 270. Equal angles give a full turn, so coinciding radial
    // points draw the whole ellipse.
    double sweep = end - a.start;
    if (d.s.arcDirection == AD_COUNTERCLOCKWISE) {
        if (sweep <= 0)
            sweep += 2 * kPi;
    } else if (sweep >= 0) {
        sweep -= 2 * kPi;
    }
    a.sweep = sweep;
    return a;
}

// Arc points through the centres of the edge pixels (outlines) or on the area's edge (fills).
std::vector<QPointF> ArcOutline(const ArcGeometry& a) {
    const Figure& f = a.box;
    return ArcPoints(QPointF((f.l + f.r - 1) / 2.0, (f.t + f.b - 1) / 2.0), (f.r - f.l - 1) / 2.0,
                     (f.b - f.t - 1) / 2.0, a.start, a.sweep);
}

std::vector<QPointF> ArcArea(const ArcGeometry& a) {
    const Figure& f = a.box;
    // Has the same centre as ArcOutline but radii half a pixel larger. With l = 0 and r = 10 the
    // outline spans 0 to 9 and the area -0.5 to 9.5, which reaches the outer edges of the border
    // pixels when whole numbers stand for pixel centres.
    return ArcPoints(QPointF((f.l + f.r) / 2.0 - 0.5, (f.t + f.b) / 2.0 - 0.5), (f.r - f.l) / 2.0, (f.b - f.t) / 2.0,
                     a.start, a.sweep);
}

enum class ArcKind { Chord, Pie };

// Builds the shape twice, once for the pen and once for the brush. A chord needs nothing more,
// because closing the figure joins the ends of the arc; a pie gets the centre as its last point,
// so that the closing runs through it.
BOOL ClosedArc(DCData& d, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const ArcGeometry a = Arc(d, x1, y1, x2, y2, x3, y3, x4, y4);
    std::vector<QPointF> outline = ArcOutline(a), area = ArcArea(a);
    if (kind == ArcKind::Pie) {
        const Figure& f = a.box;
        outline.emplace_back((f.l + f.r - 1) / 2.0, (f.t + f.b - 1) / 2.0);
        area.emplace_back((f.l + f.r) / 2.0 - 0.5, (f.t + f.b) / 2.0 - 0.5);
    }
    // A path keeps one set of points for both stroking and filling, so just the outline is
    // recorded, still unrounded.
    if (Recording(d)) {
        PathAddClosed(d, outline);
        return TRUE;
    }
    Figure f;
    f.kind = Figure::Kind::Polygons;
    f.fill.push_back(std::move(area));
    f.outline.push_back(Rounded(outline));
    DrawFigure(d, std::move(f));
    return TRUE;
}

// Draws the figures of a path, or fills them, and ends the path.
BOOL UsePath(DCData& d, bool fill, bool stroke) {
    // Requires EndPath to have been called. On failure the path is left as it was; on success it
    // is used up below, so a path can be drawn once.
    if (d.path.phase != PathState::Phase::Done)
        return FALSE;
    Figure f;
    f.kind = Figure::Kind::Polygons;
    f.winding = d.s.fillMode == WINDING;
    for (const PathFigure& figure : d.path.figures)
        f.fill.push_back(figure.points);
    // The figure carries areas but no outlines, and stroking is switched off, so this call paints
    // the inside alone. The pen follows separately because open figures must stay open when
    // stroked, though filling treats them as closed.
    if (fill)
        DrawFigure(d, f, true, false);
    if (stroke) {
        const RealPen& pen = d.PenFor();
        // Path points may be fractional, so they are shifted by half a pixel here instead of going
        // through Centre, which takes whole pixels. The figures are gathered into one path and
        // stroked in a single call.
        if (pen.kind == RealPen::Kind::Wide) {
            QPainterPath path;
            for (const PathFigure& figure : d.path.figures) {
                if (figure.points.empty())
                    continue;
                path.moveTo(figure.points[0] + QPointF(0.5, 0.5));
                for (size_t i = 1; i < figure.points.size(); ++i)
                    path.lineTo(figure.points[i] + QPointF(0.5, 0.5));
                if (figure.closed)
                    path.closeSubpath();
            }
            GdiDraw::PaintPath(d, path, pen.qpen, Qt::NoBrush, d.s.rop2);
        } else {
            for (const PathFigure& figure : d.path.figures) {
                // Declared inside the loop so that the dash pattern starts anew with each figure.
                Coord style = 0;
                StrokePolyline(d, pen, Rounded(figure.points), figure.closed, &style);
            }
        }
    }
    d.path = PathState();
    return TRUE;
}

} // namespace

// ---- lines ----

CPoint CDC::GetCurrentPosition() const { return m_pAttr ? CPoint(m_pAttr->s.current) : CPoint(); }

// Output goes through m_pOut, while GetCurrentPosition reads m_pAttr. The two may be different
// objects, so the functions here that move the position write it to both.
CPoint CDC::MoveTo(int x, int y) {
    if (!m_pOut)
        return CPoint();
    const CPoint old(m_pOut->s.current);
    m_pOut->s.current = POINT{x, y};
    // The dash pattern restarts after a move; consecutive LineTo calls continue it through
    // styleStart.
    m_pOut->styleStart = 0;
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = POINT{x, y};
    if (Recording(*m_pOut))
        PathMoveTo(*m_pOut, QPointF(m_pOut->D(POINT{x, y})));
    return old;
}

// Whether the line is recorded, drawn or suppressed by R2_NOP, the position moves to its end. The
// old position is needed as the start, so it is replaced last.
BOOL CDC::LineTo(int x, int y) {
    if (!m_pOut)
        return FALSE;
    DCData& d = *m_pOut;
    const POINT to{x, y};
    if (Recording(d)) {
        PathLineTo(d, QPointF(d.D(to)));
    } else {
        const RealPen& pen = d.PenFor();
        const QPoint a = d.D(d.s.current), b = d.D(to);
        // The frequent case of a thin line on a raster surface is drawn directly, with the same
        // style handling as StrokePolyline but without building a point list.
        if (pen.kind == RealPen::Kind::Cosmetic && d.Raster()) {
            if (d.s.rop2 != R2_NOP) {
                const std::optional<Raster::Paint> gap = d.GapPaint(pen);
                Raster::LineStyle style{pen.runs.data(), pen.runCount, pen.runTotal, d.styleStart};
                Raster::Line(d.surface, d.RasterClip(), a.x(), a.y(), b.x(), b.y(), d.PenPaint(pen),
                             gap ? &*gap : nullptr, &style);
                d.styleStart = style.position;
            }
        } else {
            StrokePolyline(d, pen, {a, b}, false, &d.styleStart);
        }
    }
    d.s.current = to;
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = to;
    return TRUE;
}

// Neither uses nor changes the current position, and its dash pattern starts at zero independently
// of styleStart.
BOOL CDC::Polyline(const POINT* points, int count) {
    if (!m_pOut || !points || count < 2)
        return FALSE;
    DCData& d = *m_pOut;
    if (Recording(d)) {
        PathMoveTo(d, QPointF(d.D(points[0])));
        for (int i = 1; i < count; ++i)
            PathLineTo(d, QPointF(d.D(points[i])));
        return TRUE;
    }
    Coord style = 0;
    StrokePolyline(d, d.PenFor(), ToDevice(d, points, count), false, &style);
    return TRUE;
}

// Goes through LineTo, so the current position advances and the dash pattern runs on across the
// points and into later LineTo calls.
BOOL CDC::PolylineTo(const POINT* points, int count) {
    if (!m_pOut || !points || count < 1)
        return FALSE;
    for (int i = 0; i < count; ++i)
        LineTo(points[i].x, points[i].y);
    return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polylineCount) {
    if (!points || !counts || polylineCount <= 0)
        return FALSE;
    for (int i = 0; i < polylineCount; ++i) {
        // A polyline with fewer than two points ends the call with FALSE; those before it have
        // already been drawn or recorded.
        if (!Polyline(points, int(counts[i])))
            return FALSE;
        points += counts[i];
    }
    return TRUE;
}

namespace {

// The device points of cubic curves from p0 through the (control, control, end) triples.
std::vector<QPointF> Beziers(const DCData& d, QPoint start, const POINT* triples, int count) {
    // The start point is put in first because FlattenBezier appends only what follows it. Each
    // curve then starts at the end of the one before, and the joints appear once.
    std::vector<QPointF> out{QPointF(start)};
    QPointF p0(start);
    for (int i = 0; i + 2 < count; i += 3) {
        const QPointF p1(d.D(triples[i])), p2(d.D(triples[i + 1])), p3(d.D(triples[i + 2]));
        FlattenBezier(p0, p1, p2, p3, out);
        p0 = p3;
    }
    return out;
}

void StrokeCurve(DCData& d, const std::vector<QPointF>& points) {
    if (Recording(d)) {
        // Recording skips points[0]: either the path was already moved there, as in PolyBezier, or
        // it is the current position, which PathLineTo inserts when it opens a figure.
        for (size_t i = 1; i < points.size(); ++i)
            PathLineTo(d, points[i]);
        return;
    }
    Coord style = 0;
    StrokePolyline(d, d.PenFor(), Rounded(points), false, &style);
}

} // namespace

BOOL CDC::PolyBezier(const POINT* points, int count) {
    // One start point and three more for each curve, so 4, 7, 10 and so on are valid counts. The
    // current position is not changed.
    if (!m_pOut || !points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    DCData& d = *m_pOut;
    if (Recording(d))
        PathMoveTo(d, QPointF(d.D(points[0])));
    StrokeCurve(d, Beziers(d, d.D(points[0]), points + 1, count - 1));
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count) {
    if (!m_pOut || !points || count < 3 || count % 3 != 0)
        return FALSE;
    DCData& d = *m_pOut;
    // The curve starts at the current position, so it must be built and recorded before that
    // position is overwritten.
    StrokeCurve(d, Beziers(d, d.D(d.s.current), points, count));
    d.s.current = points[count - 1];
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = points[count - 1];
    return TRUE;
}

BOOL CDC::PolyDraw(const POINT* points, const BYTE* types, int count) {
    if (!m_pOut || !points || !types || count < 0)
        return FALSE;
    // Checked first: a Bezier needs three points.
    for (int i = 0; i < count; ++i) {
        // The close flag may be combined with a line or curve type, so it is masked off before
        // comparing. A bad array is rejected by this pass before anything is drawn or the position
        // moves.
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_BEZIERTO) {
            if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            i += 2;
        } else if (kind != PT_MOVETO && kind != PT_LINETO) {
            return FALSE;
        }
    }
    DCData& d = *m_pOut;
    const bool recording = Recording(d);
    // Collects the figure being drawn in device coordinates, beginning at the current position.
    // figureStart remembers the same point in logical units, for returning there after a close.
    std::vector<QPointF> figure{QPointF(d.D(d.s.current))};
    POINT figureStart = d.s.current;
    // Draws what has been collected, unless it is a lone start point or a path is being recorded,
    // in which case the points went to the path as they came. It does not empty figure; the code
    // after a call does that where drawing goes on.
    auto flush = [&](bool closed) {
        if (!recording && figure.size() > 1) {
            Coord style = 0;
            StrokePolyline(d, d.PenFor(), Rounded(figure), closed, &style);
        }
    };
    for (int i = 0; i < count; ++i) {
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            flush(false);
            figure = {QPointF(d.D(points[i]))};
            figureStart = points[i];
            if (recording)
                PathMoveTo(d, figure[0]);
            d.s.current = points[i];
        } else if (kind == PT_LINETO) {
            figure.push_back(QPointF(d.D(points[i])));
            if (recording)
                PathLineTo(d, figure.back());
            d.s.current = points[i];
        } else {
            std::vector<QPointF> curve;
            FlattenBezier(figure.back(), QPointF(d.D(points[i])), QPointF(d.D(points[i + 1])),
                          QPointF(d.D(points[i + 2])), curve);
            for (const QPointF& p : curve) {
                figure.push_back(p);
                if (recording)
                    PathLineTo(d, p);
            }
            // Moves i to the end point of the curve, so the close flag tested below is the one on
            // the third point.
            i += 2;
            d.s.current = points[i];
        }
        if (types[i] & PT_CLOSEFIGURE) {
            if (recording) {
                if (!d.path.figures.empty())
                    d.path.figures.back().closed = true;
            } else {
                flush(true);
            }
            // A close returns to the start of the figure, from where a following line continues.
            // Resetting to one point also keeps the final flush from drawing the closed figure
            // again.
            figure = {QPointF(d.D(figureStart))};
            d.s.current = figureStart;
        }
    }
    flush(false);
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = d.s.current;
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!m_pOut)
        return FALSE;
    DCData& d = *m_pOut;
    // The :: is required: inside the class, Arc would name the member functions. The arc does not
    // touch the current position, unlike ArcTo.
    const ArcGeometry a = ::Arc(d, x1, y1, x2, y2, x3, y3, x4, y4);
    const std::vector<QPointF> points = ArcOutline(a);
    if (Recording(d)) {
        PathMoveTo(d, points.front());
        for (size_t i = 1; i < points.size(); ++i)
            PathLineTo(d, points[i]);
        return TRUE;
    }
    Coord style = 0;
    StrokePolyline(d, d.PenFor(), Rounded(points), false, &style);
    return TRUE;
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end) {
    return rect ? Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!m_pOut)
        return FALSE;
    DCData& d = *m_pOut;
    const ArcGeometry a = ::Arc(d, x1, y1, x2, y2, x3, y3, x4, y4);
    std::vector<QPointF> points = ArcOutline(a);
    // Putting the current position in front produces the line that joins it to the arc. When
    // recording, StrokeCurve skips this point and PathLineTo supplies it if needed.
    points.insert(points.begin(), QPointF(d.D(d.s.current)));
    StrokeCurve(d, points);
    // The position becomes the arc's last pixel, converted back to logical units, so that the next
    // LineTo joins the arc. The radial end point would be wrong here, as it need not lie on the
    // ellipse.
    const QPoint end = Rounded({points.back()}).front();
    CPoint logical(end.x(), end.y());
    DPtoLP(&logical);
    d.s.current = logical;
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = logical;
    return TRUE;
}

// ---- filled figures ----

namespace {

BOOL Box(DCData* d, Figure::Kind kind, int x1, int y1, int x2, int y2, int ew = 0, int eh = 0) {
    if (!d)
        return FALSE;
    Figure f = BoxFigure(*d, kind, x1, y1, x2, y2);
    if (kind == Figure::Kind::RoundRect) {
        // The corner size is a length and not a position, so only the ratio of the extents
        // applies, without the origins. An ew of 20 with viewport 1 and window 2 gives 10; a
        // flipped axis gives a negative result, hence abs.
        f.ew = std::abs(Coord(MulDiv(ew, d->s.map.viewportExt.cx, d->s.map.windowExt.cx)));
        f.eh = std::abs(Coord(MulDiv(eh, d->s.map.viewportExt.cy, d->s.map.windowExt.cy)));
    }
    if (Recording(*d))
        PathAddBox(*d, f);
    else
        DrawFigure(*d, std::move(f));
    return TRUE;
}

} // namespace

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return Box(m_pOut, Figure::Kind::Rect, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return r ? Rectangle(r->left, r->top, r->right, r->bottom) : FALSE; }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return Box(m_pOut, Figure::Kind::Ellipse, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return r ? Ellipse(r->left, r->top, r->right, r->bottom) : FALSE; }

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int width, int height) {
    return Box(m_pOut, Figure::Kind::RoundRect, x1, y1, x2, y2, width, height);
}

BOOL CDC::RoundRect(LPCRECT r, POINT e) { return r ? RoundRect(r->left, r->top, r->right, r->bottom, e.x, e.y) : FALSE; }

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return m_pOut ? ClosedArc(*m_pOut, ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4) : FALSE;
}

BOOL CDC::Chord(LPCRECT r, POINT s, POINT e) {
    return r ? Chord(r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y) : FALSE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return m_pOut ? ClosedArc(*m_pOut, ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4) : FALSE;
}

BOOL CDC::Pie(LPCRECT r, POINT s, POINT e) {
    return r ? Pie(r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y) : FALSE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    const INT counts[] = {count};
    return PolyPolygon(points, counts, 1);
}

// When drawing, all polygons are gathered into one figure first: the fill rule then works across
// them, and a count below 2 fails the call before anything is painted. When recording, they become
// separate closed figures of the path.
BOOL CDC::PolyPolygon(const POINT* points, const INT* counts, int polygonCount) {
    if (!m_pOut || !points || !counts || polygonCount <= 0)
        return FALSE;
    DCData& d = *m_pOut;
    Figure f;
    f.kind = Figure::Kind::Polygons;
    f.winding = d.s.fillMode == WINDING;
    for (int i = 0; i < polygonCount; ++i) {
        if (counts[i] < 2)
            return FALSE;
        std::vector<QPoint> outline = ToDevice(d, points, counts[i]);
        points += counts[i];
        if (Recording(d)) {
            PathAddClosed(d, ToF(outline));
            continue;
        }
        f.fill.push_back(ToF(outline));
        f.outline.push_back(std::move(outline));
    }
    if (!Recording(d))
        DrawFigure(d, std::move(f));
    return TRUE;
}

// ---- rectangles without the pen ----

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (!m_pOut || !rect || !brush)
        return;
    // Holding the shared pointer keeps the brush data alive during the fill. R2_COPYPEN is passed
    // below, so the DC's mix mode has no influence.
    std::shared_ptr<GdiData> data = brush->Data();
    if (!data || data->type != OBJ_BRUSH)
        return;
    Coord l, t, r, b;
    DeviceBox(*m_pOut, *rect, l, t, r, b);
    GdiDraw::FillRect(*m_pOut, l, t, r, b, static_cast<const BrushData*>(data.get()), R2_COPYPEN);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    if (!m_pOut || !rect || !brush)
        return;
    std::shared_ptr<GdiData> data = brush->Data();
    if (!data || data->type != OBJ_BRUSH || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    DCData& d = *m_pOut;
    Coord l, t, r, b;
    DeviceBox(d, *rect, l, t, r, b);
    // The border is one logical unit wide.
    const Coord wx = std::max<Coord>(1, std::llround(std::abs(d.s.map.ScaleX())));
    const Coord wy = std::max<Coord>(1, std::llround(std::abs(d.s.map.ScaleY())));
    const auto* brushData = static_cast<const BrushData*>(data.get());
    // Top and bottom strips take the full width and the sides fit between them, so corners are
    // painted once. The min and max keep opposite strips from overlapping in a thin rectangle:
    // with t = 0, b = 1, wy = 1 the bottom strip and the sides come out empty and FillRect skips
    // them.
    GdiDraw::FillRect(d, l, t, r, std::min(b, t + wy), brushData, R2_COPYPEN);
    GdiDraw::FillRect(d, l, std::max(t + wy, b - wy), r, b, brushData, R2_COPYPEN);
    GdiDraw::FillRect(d, l, t + wy, std::min(r, l + wx), b - wy, brushData, R2_COPYPEN);
    GdiDraw::FillRect(d, std::max(l + wx, r - wx), t + wy, r, b - wy, brushData, R2_COPYPEN);
}

void CDC::InvertRect(LPCRECT rect) {
    if (!m_pOut || !rect)
        return;
    Coord l, t, r, b;
    DeviceBox(*m_pOut, *rect, l, t, r, b);
    GdiDraw::InvertRect(*m_pOut, l, t, r, b);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    if (!m_pOut || !rect)
        return;
    // The background colour of the DC stays changed after the call, so text drawn later in OPAQUE
    // mode uses it.
    SetBkColor(color);
    Coord l, t, r, b;
    DeviceBox(*m_pOut, *rect, l, t, r, b);
    GdiDraw::FillRectColor(*m_pOut, l, t, r, b, m_pOut->Rgb(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The negative width counts on DeviceBox sorting the edges: with x = 0 and cx = 10 the strip
    // runs from 10 to 9, which is column 9. The top and left lines stop one short, leaving the top
    // right and bottom left corners to bottomRight.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) {
    if (!m_pOut || !rect)
        return FALSE;
    DCData& d = *m_pOut;
    Coord l, t, r, b;
    DeviceBox(d, *rect, l, t, r, b);
    struct Pair {
        int topLeft, bottomRight;
    };
    // Colours of the outer and the inner line, raised and sunken.
    constexpr Pair kRaisedOuter{COLOR_3DLIGHT, COLOR_3DDKSHADOW}, kSunkenOuter{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    constexpr Pair kRaisedInner{COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}, kSunkenInner{COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    // Draws one ring, one device pixel thick, and then moves the captured edges inwards on the
    // sides that were requested. The second call thus draws inside the first, and what remains is
    // the interior. The outer ring has to come first.
    auto line = [&](const Pair& colours, bool present) {
        if (!present)
            return;
        QRgb tl = d.Rgb(GetSysColor(colours.topLeft)), br = d.Rgb(GetSysColor(colours.bottomRight));
        // Mono takes precedence over flat when both flags are set.
        if (flags & BF_MONO)
            tl = br = d.Rgb(GetSysColor(COLOR_WINDOWFRAME));
        else if (flags & BF_FLAT)
            tl = br = d.Rgb(GetSysColor(COLOR_BTNSHADOW));
        // The top and left lines end a pixel early, and the bottom and right lines drawn
        // afterwards cover their full length, so the shared corners get the bottom right colour.
        if (flags & BF_TOP)
            GdiDraw::FillRectColor(d, l, t, r - 1, t + 1, tl);
        if (flags & BF_LEFT)
            GdiDraw::FillRectColor(d, l, t, l + 1, b - 1, tl);
        if (flags & BF_BOTTOM)
            GdiDraw::FillRectColor(d, l, b - 1, r, b, br);
        if (flags & BF_RIGHT)
            GdiDraw::FillRectColor(d, r - 1, t, r, b, br);
        if (flags & BF_LEFT)
            ++l;
        if (flags & BF_TOP)
            ++t;
        if (flags & BF_RIGHT)
            --r;
        if (flags & BF_BOTTOM)
            --b;
    };
    line(edge & BDR_RAISEDOUTER ? kRaisedOuter : kSunkenOuter, (edge & BDR_OUTER) != 0);
    line(edge & BDR_RAISEDINNER ? kRaisedInner : kSunkenInner, (edge & BDR_INNER) != 0);
    if (flags & BF_MIDDLE)
        GdiDraw::FillRectColor(d, l, t, r, b, d.Rgb(GetSysColor(flags & BF_MONO ? COLOR_WINDOW : COLOR_BTNFACE)));
    // Hands back the interior left inside the rings, in logical units. Without this flag the
    // caller's rectangle is unchanged.
    if (flags & BF_ADJUST) {
        POINT corners[2] = {{LONG(l), LONG(t)}, {LONG(r), LONG(b)}};
        DPtoLP(corners, 2);
        *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT rect) {
    if (!m_pOut || !rect || !m_pOut->Raster())
        return;
    DCData& d = *m_pOut;
    Coord l, t, r, b;
    DeviceBox(d, *rect, l, t, r, b);
    if (l >= r || t >= b)
        return;
    const Raster::Clip& clip = d.RasterClip();
    auto invert = [&](Coord x, Coord y) {
        // The parity is taken from device coordinates and not from the rectangle's corner, so
        // frames at different places use the same dot grid. The clip test comes before the row is
        // accessed, because it keeps the index within what may be drawn.
        if (((x + y) & 1) == 0 && clip.Contains(x, y)) {
            std::uint32_t& p = d.surface.Row(int(y))[x];
            // Flips the colour bits and sets alpha to opaque: 0xff123456 becomes 0xffedcba9, and a
            // second pass restores it.
            p = (p ^ 0x00ffffffu) | 0xff000000u;
        }
    };
    // Every frame pixel once, so that the frame drawn again is gone.
    for (Coord x = l; x < r; ++x) {
        invert(x, t);
        // In a frame one pixel high, top and bottom are the same row; inverting it twice would
        // leave nothing visible. The test for the right column below does the same for a width of
        // one.
        if (b - 1 > t)
            invert(x, b - 1);
    }
    // The corner rows were finished by the loop above, so they are excluded here.
    for (Coord y = t + 1; y < b - 1; ++y) {
        invert(l, y);
        if (r - 1 > l)
            invert(r - 1, y);
    }
}

CBrush* CDC::GetHalftoneBrush() {
    // Created on the first call and then shared by all callers. It is never deleted here, so a
    // caller must not delete it or change it.
    static CBrush* brush = [] {
        const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        CBitmap pattern;
        // Bitmap rows are aligned to a WORD, so one WORD holds the eight one-bit pixels of a row.
        pattern.CreateBitmap(8, 8, 1, 1, rows);
        auto* b = new CBrush;
        b->CreatePatternBrush(&pattern);
        return b;
    }();
    return brush;
}

void CDC::DrawDragRect(LPCRECT rect, SIZE size, LPCRECT lastRect, SIZE lastSize, CBrush* brush, CBrush* lastBrush) {
    if (!m_pOut || !rect)
        return;
    DCData& d = *m_pOut;
    auto frame = [&](const RECT& r, SIZE s) {
        Coord l, t, rr, b;
        DeviceBox(d, r, l, t, rr, b);
        const QRegion outer = Regions::Rect(l, t, rr, b);
        const QRegion inner = Regions::Rect(l + s.cx, t + s.cy, rr - s.cx, b - s.cy);
        // Border thickness is in device pixels. If the borders meet or cross, the frame is the
        // full rectangle: in a width of 10 with cx = 5 the test is 5 < 5, which fails.
        return (l + s.cx < rr - s.cx && t + s.cy < b - s.cy) ? outer.subtracted(inner) : outer;
    };
    CBrush* halftone = GetHalftoneBrush();
    if (!brush)
        brush = halftone;
    // The old frame falls back to the new brush, which may itself be the halftone brush, so
    // passing neither brush takes the one-pass branch below.
    if (!lastBrush)
        lastBrush = brush;
    auto brushData = [](CBrush* b) {
        std::shared_ptr<GdiData> data = b->Data();
        return data && data->type == OBJ_BRUSH ? std::static_pointer_cast<BrushData>(data) : nullptr;
    };
    const auto newBrush = brushData(brush), oldBrush = brushData(lastBrush);
    const QRegion current = frame(*rect, size);
    auto invert = [&](const QRegion& region, const BrushData* b) {
        if (!b)
            return;
        if (d.Raster()) {
            Raster::Paint paint;
            if (!d.BrushPaint(b, R2_XORPEN, paint))
                return;
            // PATINVERT: the pattern exclusive-or the destination.
            for (const QRect& r : region)
                Raster::FillRect(d.surface, d.RasterClip(), r.left(), r.top(), Coord(r.right()) + 1,
                                 Coord(r.bottom()) + 1, paint);
        }
    };
    // With the same brush, pixels in both frames would be inverted twice and end unchanged. Taking
    // the regions' exclusive-or leaves them out, so one pass erases the old frame and draws the
    // new one without flicker in the shared part.
    if (lastRect && newBrush == oldBrush) {
        invert(current.xored(frame(*lastRect, lastSize)), newBrush.get());
        return;
    }
    // Different patterns do not cancel, so the old frame is removed with the brush that drew it
    // before the new one is drawn.
    if (lastRect)
        invert(frame(*lastRect, lastSize), oldBrush.get());
    invert(current, newBrush.get());
}

// ---- regions ----

namespace {

// Returns null for a missing object, one without data, or one of another type, so callers need a
// single test. The shared pointer keeps the region data alive while it is drawn.
std::shared_ptr<RgnData> RegionOf(CRgn* region) {
    if (!region)
        return nullptr;
    std::shared_ptr<GdiData> data = region->Data();
    return data && data->type == OBJ_REGION ? std::static_pointer_cast<RgnData>(data) : nullptr;
}

std::shared_ptr<BrushData> BrushOf(CBrush* brush) {
    if (!brush)
        return nullptr;
    std::shared_ptr<GdiData> data = brush->Data();
    return data && data->type == OBJ_BRUSH ? std::static_pointer_cast<BrushData>(data) : nullptr;
}

} // namespace

BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
    auto r = RegionOf(region);
    auto b = BrushOf(brush);
    if (!m_pOut || !r || !b)
        return FALSE;
    GdiDraw::FillRegion(*m_pOut, r->region, b.get(), R2_COPYPEN);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
    auto r = RegionOf(region);
    auto b = BrushOf(brush);
    if (!m_pOut || !r || !b || width < 0 || height < 0)
        return FALSE;
    const QRegion& area = r->region;
    // A pixel is inside when those width to the left and right and height above and below all
    // belong to the region too; the rest is the frame. A 10 by 10 square with width 2 and height 1
    // keeps an inside of 6 by 8. Zero for both leaves no frame, and the call still succeeds.
    const QRegion inner = area.intersected(area.translated(width, 0))
                              .intersected(area.translated(-width, 0))
                              .intersected(area.translated(0, height))
                              .intersected(area.translated(0, -height));
    GdiDraw::FillRegion(*m_pOut, area.subtracted(inner), b.get(), R2_COPYPEN);
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* region) {
    auto r = RegionOf(region);
    if (!m_pOut || !r)
        return FALSE;
    // The rectangles of a QRegion do not overlap, so each pixel is inverted once; an overlap would
    // turn it back.
    for (const QRect& rect : r->region)
        GdiDraw::InvertRect(*m_pOut, rect.left(), rect.top(), Coord(rect.right()) + 1, Coord(rect.bottom()) + 1);
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region) {
    auto r = RegionOf(region);
    if (!m_pOut || !r)
        return FALSE;
    // Unlike FillRgn, this uses the DC's selected brush and its mix mode.
    GdiDraw::FillRegion(*m_pOut, r->region, m_pOut->s.brush.get(), m_pOut->s.rop2);
    return TRUE;
}

// ---- paths ----

BOOL CDC::BeginPath() {
    if (!m_pOut)
        return FALSE;
    // Starting a path discards an earlier one, whether finished or not. From here until EndPath
    // the line and figure functions add to the path instead of drawing.
    m_pOut->path = PathState();
    m_pOut->path.phase = PathState::Phase::Recording;
    return TRUE;
}

BOOL CDC::EndPath() {
    if (!m_pOut || !Recording(*m_pOut))
        return FALSE;
    m_pOut->path.phase = PathState::Phase::Done;
    return TRUE;
}

BOOL CDC::AbortPath() {
    if (!m_pOut)
        return FALSE;
    m_pOut->path = PathState();
    return TRUE;
}

BOOL CDC::CloseFigure() {
    if (!m_pOut || !Recording(*m_pOut) || m_pOut->path.figures.empty())
        return FALSE;
    // Marks the figure and leaves the current position where it is. The next line finds no open
    // figure and starts a new one there.
    m_pOut->path.figures.back().closed = true;
    return TRUE;
}

BOOL CDC::StrokePath() { return m_pOut ? UsePath(*m_pOut, false, true) : FALSE; }
BOOL CDC::FillPath() { return m_pOut ? UsePath(*m_pOut, true, false) : FALSE; }
BOOL CDC::StrokeAndFillPath() { return m_pOut ? UsePath(*m_pOut, true, true) : FALSE; }
// Curves are turned into lines while they are recorded, so nothing is left to convert and the
// result merely tells whether a finished path exists.
BOOL CDC::FlattenPath() { return m_pOut && m_pOut->path.phase == PathState::Phase::Done; }

int CDC::GetPath(LPPOINT points, LPBYTE types, int count) const {
    if (!m_pOut || m_pOut->path.phase != PathState::Phase::Done)
        return -1;
    int total = 0;
    for (const PathFigure& figure : m_pOut->path.figures)
        total += int(figure.points.size());
    // A count of 0 asks for the number of points, and neither array is touched. Callers can query
    // the size first and then call again with arrays large enough; too small a count gives -1. The
    // path is kept.
    if (count == 0)
        return total;
    if (!points || !types || count < total)
        return -1;
    const Mapping& m = m_pOut->s.map;
    int i = 0;
    for (const PathFigure& figure : m_pOut->path.figures)
        for (size_t k = 0; k < figure.points.size(); ++k, ++i) {
            // The path is stored in device coordinates, so points are rounded to pixels and mapped
            // back with the mapping in force now, not the one used while recording.
            points[i] = POINT{LONG(m.InverseX(std::llround(figure.points[k].x()))),
                              LONG(m.InverseY(std::llround(figure.points[k].y())))};
            types[i] = k == 0 ? PT_MOVETO : PT_LINETO;
            // The close flag goes on a figure's last point, the form in which PolyDraw accepts it.
            // Curve types do not occur, since the path holds straight lines only.
            if (figure.closed && k + 1 == figure.points.size())
                types[i] |= PT_CLOSEFIGURE;
        }
    return total;
}

BOOL CDC::SelectClipPath(int mode) {
    if (!m_pOut || m_pOut->path.phase != PathState::Phase::Done)
        return FALSE;
    CRgn region;
    // The region is a local object built from the finished path, and mode then decides how
    // SelectClipRgn combines it with the present clip.
    if (!region.CreateFromPath(this))
        return FALSE;
    return SelectClipRgn(&region, mode) != ERROR;
}
