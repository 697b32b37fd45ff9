// Drawing steps shared by the parts of the device context: filling and stroking in device
// pixels, figures with the platform's pixel rules, curves flattened, paths recorded.
#include "platform/gdi/dc/internal/Draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using Raster::Coord;

namespace GdiDraw {

bool RasterOps(const DCData& d) {
    return d.image != nullptr && d.kind != DCData::Kind::Printer;
}

void PaintPath(DCData& d, const QPainterPath& path, const QPen& pen, const QBrush& brush, int rop) {
    if (rop == R2_NOP)
        return;
    QPainter* p = d.Painter();
    if (!p)
        return;
    p->save();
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

void DeviceBox(const DCData& d, const RECT& r, Coord& l, Coord& t, Coord& rr, Coord& b) {
    l = Raster::ClampCoord(d.DX(r.left));
    t = Raster::ClampCoord(d.DY(r.top));
    rr = Raster::ClampCoord(d.DX(r.right));
    b = Raster::ClampCoord(d.DY(r.bottom));
    Normalise(l, t, rr, b);
}

namespace {

QRectF BoxF(Coord l, Coord t, Coord r, Coord b) {
    return QRectF(double(l), double(t), double(r - l), double(b - t));
}

// [l, r) x [t, b) copied in one colour into the batch the context holds, cut to the clip's one
// rectangle; false (nothing done) when the context holds none or its clip is not one rectangle.
// A page filled under the lines of a design then shares their bands: each band's rows are filled
// and drawn on while they are in the cache, on the batch's threads.
bool HoldRects(DCData& d, const Coord (*rects)[4], int count, const std::uint32_t* colors) {
    if (d.holding != DCData::Holding::On || !d.Raster() || !d.RasterClip().Simple())
        return false;
    Raster::Batch* batch = d.Holder();
    if (!batch)
        return false;
    const QRect& bounds = d.RasterClip().Bounds();
    const Coord left = bounds.left(), top = bounds.top(), right = Coord(bounds.right()) + 1,
                bottom = Coord(bounds.bottom()) + 1;
    for (int i = 0; i < count; ++i) {
        const Coord l = std::max(rects[i][0], left), t = std::max(rects[i][1], top);
        const Coord r = std::min(rects[i][2], right), b = std::min(rects[i][3], bottom);
        if (l < r && t < b)
            batch->AddFill(l, t, r, b, colors[i]);
    }
    d.Held();
    return true;
}

} // namespace

void FillRect(DCData& d, Coord l, Coord t, Coord r, Coord b, const BrushData* brush, int rop) {
    if (l >= r || t >= b)
        return;
    if (d.Raster()) {
        Raster::Paint paint;
        if (brush && !d.BrushPaint(brush, rop, paint))
            return;
        if (paint.Solid() && paint.rop == R2_COPYPEN) {
            d.WillCover(l, t, r, b);
            const Coord rect[1][4] = {{l, t, r, b}};
            if (HoldRects(d, rect, 1, &paint.color))
                return;
        }
        Raster::FillRect(d.Surface(), d.RasterClip(), l, t, r, b, paint);
        return;
    }
    QPainterPath path;
    path.addRect(BoxF(l, t, r, b));
    PaintPath(d, path, Qt::NoPen, brush ? d.BrushQt(brush) : QBrush(Qt::black), rop);
}

void FillRectColor(DCData& d, Coord l, Coord t, Coord r, Coord b, QRgb color) {
    if (l >= r || t >= b)
        return;
    if (d.Raster()) {
        Raster::Paint paint;
        paint.color = color;
        d.WillCover(l, t, r, b);
        Raster::FillRect(d.Surface(), d.RasterClip(), l, t, r, b, paint);
        return;
    }
    if (QPainter* p = d.Painter()) {
        p->save();
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(BoxF(l, t, r, b), QColor::fromRgb(color));
        p->restore();
    }
}

void InvertRect(DCData& d, Coord l, Coord t, Coord r, Coord b) {
    if (l >= r || t >= b)
        return;
    if (d.Raster()) {
        Raster::Paint paint;
        paint.rop = R2_NOT;
        Raster::FillRect(d.Surface(), d.RasterClip(), l, t, r, b, paint);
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
        for (const QRect& r : region)
            Raster::FillRect(d.Surface(), d.RasterClip(), r.left(), r.top(), Coord(r.right()) + 1,
                             Coord(r.bottom()) + 1, paint);
        return;
    }
    QPainterPath path;
    path.addRegion(region);
    PaintPath(d, path, Qt::NoPen, d.BrushQt(brush), rop);
}

} // namespace GdiDraw

namespace GdiDraw {

namespace {

constexpr double kPi = std::numbers::pi;

} // namespace

QPointF Centre(QPoint p) {
    return QPointF(p.x() + 0.5, p.y() + 0.5);
}

std::vector<QPoint> ToDevice(const DCData& d, const POINT* points, int count) {
    std::vector<QPoint> out;
    out.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        out.push_back(d.D(points[i]));
    return out;
}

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

namespace {

using WideSpan = DCData::WideSpan;

// Where a round stroke is filled: the clip's bounds in the rows and columns of the painter's own
// rule, which on a bottom-up bitmap runs from the bottom row up.
struct WideTarget {
    Coord top = 0, bottom = 0, left = 0, right = 0; // [top, bottom) x [left, right), painter rows
    bool flip = false;
    Coord lastRow = 0; // painter row of device row 0 when flipped
};

bool RoundSolid(const RealPen& pen) {
    const QPen& q = pen.qpen;
    return pen.kind == RealPen::Kind::Wide && q.style() == Qt::SolidLine && q.joinStyle() == Qt::RoundJoin &&
           q.capStyle() == Qt::RoundCap && q.brush().style() == Qt::SolidPattern;
}

bool FindWideTarget(DCData& d, WideTarget& t) {
    if (!d.Raster())
        return false;
    const QTransform base = d.BaseTransform();
    if (!base.isIdentity()) {
        if (base.type() != QTransform::TxScale || base.m11() != 1 || base.m22() != -1 || base.dx() != 0)
            return false;
        t.flip = true;
        t.lastRow = Coord(std::llround(base.dy())) - 1;
    }
    const QRect& b = d.RasterClip().Bounds();
    t.left = b.left();
    t.right = Coord(b.right()) + 1;
    if (t.flip) {
        t.top = t.lastRow - b.bottom();
        t.bottom = t.lastRow - b.top() + 1;
    } else {
        t.top = b.top();
        t.bottom = Coord(b.bottom()) + 1;
    }
    return true;
}

// The pixels whose centres lie in the disc of radius r round a and b and the band between them,
// row by row. In the painter's pixel lattice: a pixel is in when its centre is, rows from the
// shape's top in and its bottom out, columns from each row's left end in and its right end out.
// The disc round b only when asked: along a figure it is the next segment's first.
void AddCapsule(std::vector<WideSpan>& out, const WideTarget& t, double ax, double ay, double bx, double by,
                double r, bool discB) {
    if (std::max(ax, bx) + r < double(t.left) || std::min(ax, bx) - r >= double(t.right))
        return;
    const double top = std::min(ay, by) - r, bottom = std::max(ay, by) + r;
    if (bottom <= double(t.top) || top >= double(t.bottom))
        return;
    const Coord first = std::max<Coord>(t.top, Coord(std::ceil(top)));
    const Coord end = std::min<Coord>(t.bottom, Coord(std::ceil(bottom)));
    const double r2 = r * r;
    const double ex = bx - ax, ey = by - ay;
    const double len = std::hypot(ex, ey);
    const double ux = len > 0 ? ex / len : 0, uy = len > 0 ? ey / len : 0;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    for (Coord y = first; y < end; ++y) {
        const double fy = double(y);
        double lo = kNone, hi = -kNone;
        auto disc = [&](double cx, double cy) {
            const double dy = fy - cy;
            const double h2 = r2 - dy * dy;
            if (h2 < 0)
                return;
            const double h = std::sqrt(h2);
            lo = std::min(lo, cx - h);
            hi = std::max(hi, cx + h);
        };
        disc(ax, ay);
        if (len > 0) {
            if (discB)
                disc(bx, by);
            // Across the segment within r, along it within its length: k (x - ax) + c in [mn, mx].
            double blo = -kNone, bhi = kNone;
            auto slab = [&](double k, double c, double mn, double mx) {
                if (std::abs(k) < 1e-12) {
                    if (c < mn || c > mx)
                        blo = kNone;
                    return;
                }
                double t0 = (mn - c) / k, t1 = (mx - c) / k;
                if (t0 > t1)
                    std::swap(t0, t1);
                blo = std::max(blo, ax + t0);
                bhi = std::min(bhi, ax + t1);
            };
            const double dy = fy - ay;
            slab(-uy, dy * ux, -r, r);
            slab(ux, dy * uy, 0, len);
            if (blo <= bhi) {
                lo = std::min(lo, blo);
                hi = std::max(hi, bhi);
            }
        }
        if (lo > hi)
            continue;
        const Coord x0 = std::max<Coord>(t.left, Coord(std::ceil(lo)));
        const Coord x1 = std::min<Coord>(t.right, Coord(std::ceil(hi)));
        if (x0 < x1)
            out.push_back(WideSpan{y, x0, x1});
    }
}

// A figure's capsules; false for a figure of one repeated point, which the painter draws as it
// does.
template <class P>
bool AddFigure(std::vector<WideSpan>& out, const WideTarget& t, const P* points, size_t n, bool closed, double r) {
    if (n < 2)
        return true;
    auto at = [&](size_t i, double& x, double& y) {
        x = double(points[i].x());
        y = t.flip ? double(t.lastRow) - double(points[i].y()) : double(points[i].y());
    };
    bool moved = false;
    for (size_t i = 1; i < n && !moved; ++i)
        moved = points[i] != points[0];
    if (!moved)
        return false;
    double ax, ay, bx, by;
    at(0, ax, ay);
    for (size_t i = 1; i < n; ++i) {
        at(i, bx, by);
        AddCapsule(out, t, ax, ay, bx, by, r, i + 1 == n && !(closed && n > 2));
        ax = bx;
        ay = by;
    }
    if (closed && n > 2) {
        at(0, bx, by);
        AddCapsule(out, t, ax, ay, bx, by, r, false);
    }
    return true;
}

// Every pixel of the rows once: overlapping runs are merged before they are painted.
void PaintWideSpans(DCData& d, const RealPen& pen, const WideTarget& t, std::vector<WideSpan>& spans) {
    if (spans.empty())
        return;
    // By row (the rows lie within the clip's), then by first pixel within a row: a row holds a
    // handful of runs, in nearly the order of the segments.
    Coord top = spans[0].y, bottom = spans[0].y;
    for (const WideSpan& s : spans) {
        top = std::min(top, s.y);
        bottom = std::max(bottom, s.y);
    }
    std::vector<std::uint32_t>& rows = d.wideRows;
    rows.assign(size_t(bottom - top + 2), 0);
    for (const WideSpan& s : spans)
        ++rows[size_t(s.y - top + 1)];
    for (size_t i = 1; i < rows.size(); ++i)
        rows[i] += rows[i - 1];
    std::vector<WideSpan>& sorted = d.wideSorted;
    sorted.resize(spans.size());
    for (const WideSpan& s : spans)
        sorted[rows[size_t(s.y - top)]++] = s;
    spans.swap(sorted);
    for (size_t i = 1; i < spans.size(); ++i)
        for (size_t k = i; k > 0 && spans[k].y == spans[k - 1].y && spans[k].x0 < spans[k - 1].x0; --k)
            std::swap(spans[k], spans[k - 1]);
    const Raster::Paint paint = d.PenPaint(pen);
    const Raster::Surface& surface = d.Surface();
    const Raster::Clip& clip = d.RasterClip();
    // One rectangle of clip and a plain copy: the rows straight away (runs are within the clip).
    const bool plain = clip.Simple() && paint.Solid() && paint.rop == R2_COPYPEN;
    auto paintRun = [&](const WideSpan& s) {
        const Coord y = t.flip ? t.lastRow - s.y : s.y;
        if (plain)
            Raster::FillRow(surface.Row(int(y)), s.x0, s.x1, paint.color);
        else
            Raster::FillSpan(surface, clip, y, s.x0, s.x1, paint);
    };
    size_t i = 0;
    while (i < spans.size()) {
        WideSpan run = spans[i++];
        while (i < spans.size() && spans[i].y == run.y && spans[i].x0 <= run.x1)
            run.x1 = std::max(run.x1, spans[i++].x1);
        paintRun(run);
    }
    spans.clear();
}

} // namespace

bool StrokeRoundWide(DCData& d, const RealPen& pen, const std::vector<PathFigure>& figures) {
    WideTarget t;
    if (!RoundSolid(pen) || !FindWideTarget(d, t))
        return false;
    std::vector<WideSpan>& spans = d.wideSpans;
    spans.clear();
    for (const PathFigure& f : figures)
        if (!AddFigure(spans, t, f.points.data(), f.points.size(), f.closed, pen.width / 2)) {
            spans.clear();
            return false;
        }
    if (d.s.rop2 != R2_NOP && !d.RasterClip().Empty())
        PaintWideSpans(d, pen, t, spans);
    spans.clear();
    return true;
}

bool StrokeRoundWide(DCData& d, const RealPen& pen, const std::vector<QPoint>& points, bool closed) {
    WideTarget t;
    if (!RoundSolid(pen) || !FindWideTarget(d, t))
        return false;
    std::vector<WideSpan>& spans = d.wideSpans;
    spans.clear();
    if (!AddFigure(spans, t, points.data(), points.size(), closed, pen.width / 2)) {
        spans.clear();
        return false;
    }
    if (d.s.rop2 != R2_NOP && !d.RasterClip().Empty())
        PaintWideSpans(d, pen, t, spans);
    spans.clear();
    return true;
}

void StrokePolyline(DCData& d, const RealPen& pen, const std::vector<QPoint>& points, bool closed,
                    Coord* styleState) {
    const size_t n = points.size();
    if (n < 2 || pen.kind == RealPen::Kind::None || d.s.rop2 == R2_NOP)
        return;
    if (pen.kind == RealPen::Kind::Cosmetic && d.Raster()) {
        const Raster::Paint paint = d.PenPaint(pen);
        const std::optional<Raster::Paint> gap = d.GapPaint(pen);
        Raster::LineStyle style{pen.runs.data(), pen.runCount, pen.runTotal, styleState ? *styleState : 0};
        const Raster::Clip& clip = d.RasterClip();
        for (size_t i = 0; i + 1 < n; ++i)
            Raster::Line(d.Surface(), clip, points[i].x(), points[i].y(), points[i + 1].x(),
                         points[i + 1].y(), paint, gap ? &*gap : nullptr, &style);
        if (closed && n > 2)
            Raster::Line(d.Surface(), clip, points[n - 1].x(), points[n - 1].y(), points[0].x(),
                         points[0].y(), paint, gap ? &*gap : nullptr, &style);
        if (styleState)
            *styleState = style.position;
        return;
    }
    if (pen.kind == RealPen::Kind::Wide && StrokeRoundWide(d, pen, points, closed))
        return;
    QPainterPath path;
    path.moveTo(Centre(points[0]));
    for (size_t i = 1; i < n; ++i)
        path.lineTo(Centre(points[i]));
    if (closed)
        path.closeSubpath();
    if (pen.kind == RealPen::Kind::Cosmetic && pen.runCount > 0 && d.s.bkMode == OPAQUE) {
        QPen gaps = pen.qpen;
        gaps.setStyle(Qt::SolidLine);
        gaps.setColor(QColor::fromRgb(d.Rgb(d.s.bkColor)));
        GdiDraw::PaintPath(d, path, gaps, Qt::NoBrush, d.s.rop2);
    }
    GdiDraw::PaintPath(d, path, pen.qpen, Qt::NoBrush, d.s.rop2);
}

namespace {

// The logical coordinates on one axis that map outside the device's [first, last]: those below
// lo and those above hi (the mapping keeps or turns the order of coordinates, so each lies beyond
// the one it passes). Found from the inverse mapping with a pixel's worth and the rounding to
// spare, and checked; false where that does not hold (a mapping that flattens the axis).
bool OutsideOnAxis(const Mapping& m, bool vertical, Coord first, Coord last, LONG& lo, LONG& hi) {
    const LONG window = vertical ? m.windowExt.cy : m.windowExt.cx;
    const LONG viewport = vertical ? m.viewportExt.cy : m.viewportExt.cx;
    if (window == 0 || viewport == 0)
        return false;
    auto map = [&](Coord v) { return vertical ? m.Y(v) : m.X(v); };
    const Coord a = vertical ? m.InverseY(first) : m.InverseX(first);
    const Coord b = vertical ? m.InverseY(last) : m.InverseX(last);
    const Coord spare = std::abs(Coord(window)) / std::abs(Coord(viewport)) + 2;
    const Coord low = std::min(a, b) - spare, high = std::max(a, b) + spare;
    constexpr Coord limit = Coord(1) << 31;
    if (low <= -limit || high >= limit)
        return false;
    const Coord mappedLow = map(low), mappedHigh = map(high);
    if ((mappedLow >= first && mappedLow <= last) || (mappedHigh >= first && mappedHigh <= last))
        return false;
    lo = LONG(low);
    hi = LONG(high);
    return true;
}

// Where a logical point lies against the box outside which unstyled lines can leave no pixel: a
// line whose two ends share a side draws nothing.
class LogicalSight {
public:
    // Nothing passed over.
    LogicalSight() = default;
    // Kept with the context while its mapping and clip stay (runs of lines come by the thousand).
    LogicalSight(DCData& d, const QRect& bounds) {
        const Mapping& m = d.s.map;
        DCData::LogicalSightBox& box = d.sightBox;
        auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
        auto sameSize = [](SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; };
        if (!box.found || box.bounds != bounds || !same(box.windowOrg, m.windowOrg) ||
            !same(box.viewportOrg, m.viewportOrg) || !sameSize(box.windowExt, m.windowExt) ||
            !sameSize(box.viewportExt, m.viewportExt)) {
            box.windowOrg = m.windowOrg;
            box.viewportOrg = m.viewportOrg;
            box.windowExt = m.windowExt;
            box.viewportExt = m.viewportExt;
            box.bounds = bounds;
            box.on = OutsideOnAxis(m, false, bounds.left(), bounds.right(), box.left, box.right) &&
                     OutsideOnAxis(m, true, bounds.top(), bounds.bottom(), box.top, box.bottom);
            box.found = true;
        }
        m_on = box.on;
        m_left = box.left;
        m_top = box.top;
        m_right = box.right;
        m_bottom = box.bottom;
    }
    bool On() const { return m_on; }
    // Whether a box of points lies wholly on the near side of every edge.
    bool Holds(LONG left, LONG top, LONG right, LONG bottom) const {
        return left >= m_left && right <= m_right && top >= m_top && bottom <= m_bottom;
    }
    unsigned Sides(POINT p) const {
        return unsigned(p.x < m_left) | unsigned(p.x > m_right) << 1 | unsigned(p.y < m_top) << 2 |
               unsigned(p.y > m_bottom) << 3;
    }

private:
    bool m_on = false;
    LONG m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

} // namespace

void CosmeticLines(DCData& d, const RealPen& pen, POINT from, const POINT* points, int count,
                   Coord* styleState) {
    if (count < 1 || d.s.rop2 == R2_NOP)
        return;
    const Raster::Paint paint = d.PenPaint(pen);
    const std::optional<Raster::Paint> gap = d.GapPaint(pen);
    Raster::LineStyle style{pen.runs.data(), pen.runCount, pen.runTotal, styleState ? *styleState : 0};
    const Raster::Clip& clip = d.RasterClip();
    // A styled line moves its pattern on even where nothing shows, for what is drawn after it; a
    // plain one outside the clip, or one that nothing follows, can be left whole.
    const bool carried = styleState && style.count > 0 && style.total > 0;
    if (!carried && clip.Empty())
        return;
    LONG x0 = from.x, x1 = from.x, y0 = from.y, y1 = from.y;
    for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    const PointMapper map(d, x0, y0, x1, y1, size_t(count) + 1);
    bool within = false; // every line inside the clip's bounds
    if (!carried) {
        // The mapping keeps the order of coordinates: the corners of the logical box map to the
        // corners of the device box, which holds every pixel of the lines.
        const QPoint a = map(POINT{x0, y0}), b = map(POINT{x1, y1});
        const QRect& bounds = clip.Bounds();
        if (std::max(a.x(), b.x()) < bounds.left() || std::min(a.x(), b.x()) > bounds.right() ||
            std::max(a.y(), b.y()) < bounds.top() || std::min(a.y(), b.y()) > bounds.bottom())
            return;
        within = bounds.contains(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                       QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    }
    const bool styled = style.count > 0 && style.total > 0;
    // Copied lines of plain pens in one clip rectangle may be held back (CDrawBatch).
    const auto plain = [](const Raster::Paint& p) { return p.Solid() && p.rop == R2_COPYPEN; };
    Raster::Batch* batch =
        plain(paint) && (!styled || !gap || plain(*gap)) && clip.Simple() ? d.Holder() : nullptr;
    if (batch && !styled && batch->MapsLater()) {
        // Lines of many pixels: mapped by the bands' threads as they draw, where the tables
        // reach every point.
        const PointMapper::Table xs = map.XTable(), ys = map.YTable();
        if (xs.Holds(x0, x1) && ys.Holds(y0, y1)) {
            batch->AddLinesToMap(from, points, size_t(count), {xs.values, xs.first, xs.size, xs.stamp},
                                 {ys.values, ys.first, ys.size, ys.stamp}, paint.color);
            d.Held();
            return;
        }
    }
    auto draw = [&](const QPoint* device, int n) {
        if (batch) {
            if (styled)
                batch->AddStyledLines(device, size_t(n), paint, gap ? &*gap : nullptr, &style);
            else
                batch->AddLines(device, size_t(n), paint.color);
            d.Held();
            batch = d.Holder();
        } else {
            Raster::Lines(d.Surface(), clip, device, size_t(n), paint, gap ? &*gap : nullptr, &style);
        }
    };
    // Runs of lines mapped a stretch at a time, the last point of one starting the next.
    constexpr int stretch = 256;
    QPoint device[stretch + 1];
    // Unstyled lines out of sight are passed over by their logical ends, unmapped (a zoomed view
    // shows a few of a design's lines); a styled one's pattern moves on over them, and a few
    // lines are mapped sooner than tested.
    const LogicalSight sight =
        styled || within || count < 32 ? LogicalSight() : LogicalSight(d, clip.Bounds());
    if (!sight.On() || sight.Holds(x0, y0, x1, y1)) {
        device[0] = map(from);
        for (int done = 0; done < count;) {
            const int n = std::min(stretch, count - done);
            for (int i = 0; i < n; ++i)
                device[i + 1] = map(points[done + i]);
            draw(device, n + 1);
            device[0] = device[n];
            done += n;
        }
    } else {
        int mapped = 0;
        POINT last = from;
        unsigned lastSides = sight.Sides(from);
        for (int i = 0; i < count; ++i) {
            const POINT p = points[i];
            const unsigned sides = sight.Sides(p);
            if ((sides & lastSides) != 0) {
                if (mapped > 1)
                    draw(device, mapped);
                mapped = 0;
            } else {
                if (mapped == 0)
                    device[mapped++] = map(last);
                device[mapped++] = map(p);
                if (mapped == stretch + 1) {
                    draw(device, mapped);
                    device[0] = device[stretch];
                    mapped = 1;
                }
            }
            last = p;
            lastSides = sides;
        }
        if (mapped > 1)
            draw(device, mapped);
    }
    if (styleState)
        *styleState = style.position;
}

std::vector<QPointF> ArcPoints(QPointF c, double rx, double ry, double a0, double sweep) {
    const double r = std::max({rx, ry, 0.5});
    const double step = std::max(1e-3, 2 * std::acos(std::max(-1.0, 1 - 0.25 / r)));
    const int n = std::clamp(int(std::ceil(std::abs(sweep) / step)), 2, 4096);
    std::vector<QPointF> points;
    points.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        points.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
    }
    return points;
}

void FlattenBezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3, std::vector<QPointF>& out, int depth) {
    const QPointF chord = p3 - p0;
    const double length = std::hypot(chord.x(), chord.y());
    auto distance = [&](QPointF p) {
        if (length < 1e-9)
            return std::hypot(p.x() - p0.x(), p.y() - p0.y());
        return std::abs(chord.x() * (p.y() - p0.y()) - chord.y() * (p.x() - p0.x())) / length;
    };
    if (depth >= 16 || (distance(p1) <= 0.25 && distance(p2) <= 0.25)) {
        out.push_back(p3);
        return;
    }
    const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, m = (ab + bc) / 2;
    FlattenBezier(p0, a, ab, m, out, depth + 1);
    FlattenBezier(m, bc, c, p3, out, depth + 1);
}

// ---- figures ----

namespace {

bool Row(const Figure& f, Coord y, Coord& x0, Coord& x1) {
    switch (f.kind) {
    case Figure::Kind::Rect:
        if (y < f.t || y >= f.b || f.l >= f.r)
            return false;
        x0 = f.l;
        x1 = f.r;
        return true;
    case Figure::Kind::Ellipse:
        return Raster::EllipseRow(f.l, f.t, f.r, f.b, y, x0, x1);
    case Figure::Kind::RoundRect:
        return Raster::RoundRectRow(f.l, f.t, f.r, f.b, f.ew, f.eh, y, x0, x1);
    default:
        return false;
    }
}

// Closed polygons, each point moved by shift.
template <class Point>
void AddClosed(QPainterPath& path, const std::vector<std::vector<Point>>& polygons, QPointF shift) {
    for (const auto& polygon : polygons) {
        if (polygon.empty())
            continue;
        path.moveTo(QPointF(polygon[0]) + shift);
        for (size_t i = 1; i < polygon.size(); ++i)
            path.lineTo(QPointF(polygon[i]) + shift);
        path.closeSubpath();
    }
}

void AddBox(QPainterPath& path, const Figure& f, const QRectF& box) {
    switch (f.kind) {
    case Figure::Kind::Rect:
        path.addRect(box);
        break;
    case Figure::Kind::Ellipse:
        path.addEllipse(box);
        break;
    case Figure::Kind::RoundRect:
        path.addRoundedRect(box, f.ew / 2.0, f.eh / 2.0);
        break;
    case Figure::Kind::Polygons:
        break;
    }
}

// The outline of a figure through the centres of its edge pixels.
QPainterPath OutlinePath(const Figure& f, double inset) {
    QPainterPath path;
    AddBox(
        path, f,
        QRectF(f.l + 0.5 + inset, f.t + 0.5 + inset, f.r - f.l - 1 - 2 * inset, f.b - f.t - 1 - 2 * inset));
    AddClosed(path, f.outline, QPointF(0.5, 0.5));
    return path;
}

QPainterPath AreaPath(const Figure& f) {
    QPainterPath path;
    path.setFillRule(f.winding ? Qt::WindingFill : Qt::OddEvenFill);
    AddBox(path, f, QRectF(double(f.l), double(f.t), double(f.r - f.l), double(f.b - f.t)));
    AddClosed(path, f.fill, QPointF(0, 0));
    return path;
}

} // namespace

std::vector<QPoint> Perimeter(const Figure& f) {
    if (f.kind == Figure::Kind::Rect)
        return {QPoint(int(f.l), int(f.t)), QPoint(int(f.r - 1), int(f.t)),
                QPoint(int(f.r - 1), int(f.b - 1)), QPoint(int(f.l), int(f.b - 1))};
    const QPointF c((f.l + f.r - 1) / 2.0, (f.t + f.b - 1) / 2.0);
    std::vector<QPoint> points =
        Rounded(ArcPoints(c, (f.r - f.l - 1) / 2.0, (f.b - f.t - 1) / 2.0, 0, 2 * kPi));
    if (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    return points;
}

void DrawFigure(DCData& d, Figure f, bool fill, bool stroke) {
    const RealPen pen = stroke ? d.PenFor() : RealPen();
    const BrushData* brush = fill ? d.s.brush.get() : nullptr;
    const bool box = f.kind != Figure::Kind::Polygons;
    if (box) {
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

    if (!d.Raster()) {
        if (brush && brush->style != BS_NULL)
            GdiDraw::PaintPath(d, AreaPath(f), Qt::NoPen, d.BrushQt(brush), rop);
        if (pen.kind != RealPen::Kind::None) {
            const double inset = pen.insideFrame && pen.kind == RealPen::Kind::Wide ? pen.width / 2 : 0;
            GdiDraw::PaintPath(d, OutlinePath(f, inset), pen.qpen, Qt::NoBrush, rop);
        }
        return;
    }

    const Raster::Clip& clip = d.RasterClip();
    if (clip.Empty())
        return;
    Raster::Paint brushPaint;
    const bool hasBrush = brush && d.BrushPaint(brush, rop, brushPaint);
    const Raster::Paint penPaint = d.PenPaint(pen);
    // A plain brush copied fills every pixel of a rectangle, but for the gaps of a dashed
    // outline's pattern.
    if (box && f.kind == Figure::Kind::Rect && hasBrush && brushPaint.Solid() && brushPaint.rop == R2_COPYPEN &&
        (pen.kind != RealPen::Kind::Cosmetic || pen.runCount == 0))
        d.WillCover(f.l, f.t, f.r, f.b);
    // A rectangle of plain pixels copied, its outline of a solid one-pixel pen: the rectangles of
    // its rows, which FigureOutline gives (the first and last rows the pen's, the others the
    // pen's at both ends and the brush's between), held with the lines that follow.
    if (box && f.kind == Figure::Kind::Rect && (!hasBrush || (brushPaint.Solid() && brushPaint.rop == R2_COPYPEN)) &&
        ((pen.kind == RealPen::Kind::None && hasBrush) ||
         (pen.kind == RealPen::Kind::Cosmetic && pen.runCount == 0 && penPaint.Solid() &&
          penPaint.rop == R2_COPYPEN))) {
        Coord rects[5][4];
        std::uint32_t colors[5];
        int count = 0;
        const auto add = [&](Coord l, Coord t, Coord r, Coord b, std::uint32_t color) {
            rects[count][0] = l;
            rects[count][1] = t;
            rects[count][2] = r;
            rects[count][3] = b;
            colors[count++] = color;
        };
        if (pen.kind == RealPen::Kind::None) {
            add(f.l, f.t, f.r, f.b, brushPaint.color);
        } else {
            add(f.l, f.t, f.r, f.t + 1, penPaint.color);
            if (f.b - f.t >= 2)
                add(f.l, f.b - 1, f.r, f.b, penPaint.color);
            if (f.b - f.t >= 3) {
                if (f.r - f.l <= 2) {
                    add(f.l, f.t + 1, f.r, f.b - 1, penPaint.color);
                } else {
                    add(f.l, f.t + 1, f.l + 1, f.b - 1, penPaint.color);
                    add(f.r - 1, f.t + 1, f.r, f.b - 1, penPaint.color);
                    if (hasBrush)
                        add(f.l + 1, f.t + 1, f.r - 1, f.b - 1, brushPaint.color);
                }
            }
        }
        if (HoldRects(d, rects, count, colors))
            return;
    }
    auto fillSpan = [&](Coord y, Coord x0, Coord x1) {
        Raster::FillSpan(d.Surface(), clip, y, x0, x1, brushPaint);
    };
    auto penSpan = [&](Coord y, Coord x0, Coord x1) {
        Raster::FillSpan(d.Surface(), clip, y, x0, x1, penPaint);
    };
    const Coord clipTop = clip.Bounds().top(), clipEnd = Coord(clip.Bounds().bottom()) + 1;

    if (!box) {
        if (hasBrush) {
            Raster::PolygonScan scan(f.fill, f.winding);
            scan.Spans(std::max(scan.Top(), clipTop), std::min(scan.Bottom(), clipEnd), fillSpan);
        }
        if (pen.kind == RealPen::Kind::Wide)
            GdiDraw::PaintPath(d, OutlinePath(f, 0), pen.qpen, Qt::NoBrush, rop);
        else
            for (const auto& outline : f.outline)
                StrokePolyline(d, pen, outline, true);
        return;
    }

    const Coord yFrom = std::max(f.t, clipTop), yTo = std::min(f.b, clipEnd);
    const Raster::RowFunction row = [&](Coord y, Coord& x0, Coord& x1) { return Row(f, y, x0, x1); };
    if (pen.kind == RealPen::Kind::Cosmetic && pen.runCount == 0) {
        Raster::FigureOutline(row, yFrom, yTo, penSpan,
                              hasBrush ? Raster::SpanSink(fillSpan) : Raster::SpanSink());
        return;
    }
    if (pen.kind == RealPen::Kind::Cosmetic) {
        if (hasBrush)
            Raster::FigureOutline(
                row, yFrom, yTo, [](Coord, Coord, Coord) {}, fillSpan);
        StrokePolyline(d, pen, Perimeter(f), true);
        return;
    }
    if (hasBrush)
        for (Coord y = yFrom; y < yTo; ++y) {
            Coord x0, x1;
            if (Row(f, y, x0, x1))
                fillSpan(y, x0, x1);
        }
    if (pen.kind == RealPen::Kind::Wide)
        GdiDraw::PaintPath(d, OutlinePath(f, pen.insideFrame ? pen.width / 2 : 0), pen.qpen, Qt::NoBrush,
                           rop);
}

Figure BoxFigure(const DCData& d, Figure::Kind kind, int x1, int y1, int x2, int y2) {
    Figure f;
    f.kind = kind;
    DeviceBox(d, RECT{x1, y1, x2, y2}, f.l, f.t, f.r, f.b);
    return f;
}

// ---- paths ----

bool Recording(const DCData& d) {
    return d.path.phase == PathState::Phase::Recording;
}

void PathMoveTo(DCData& d, QPointF p) {
    std::vector<PathFigure>& figures = d.path.figures;
    if (!figures.empty() && !figures.back().closed && figures.back().points.size() == 1)
        figures.back().points[0] = p;
    else
        figures.push_back(PathFigure{{p}, false});
}

void PathLineTo(DCData& d, QPointF p) {
    std::vector<PathFigure>& figures = d.path.figures;
    if (figures.empty() || figures.back().closed)
        figures.push_back(PathFigure{{QPointF(d.D(d.s.current))}, false});
    figures.back().points.push_back(p);
}

void PathAddClosed(DCData& d, std::vector<QPointF> points) {
    if (!points.empty())
        d.path.figures.push_back(PathFigure{std::move(points), true});
}

void PathAddBox(DCData& d, const Figure& f) {
    if (f.kind == Figure::Kind::Rect) {
        PathAddClosed(d, {QPointF(double(f.l), double(f.t)), QPointF(double(f.r - 1), double(f.t)),
                          QPointF(double(f.r - 1), double(f.b - 1)), QPointF(double(f.l), double(f.b - 1))});
        return;
    }
    PathAddClosed(d, ToF(Perimeter(f)));
}

ArcGeometry ArcOf(const DCData& d, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    ArcGeometry a;
    a.box = BoxFigure(d, Figure::Kind::Ellipse, x1, y1, x2, y2);
    const QPointF c((a.box.l + a.box.r) / 2.0, (a.box.t + a.box.b) / 2.0);
    const QPoint s = d.D(POINT{x3, y3}), e = d.D(POINT{x4, y4});
    a.start = std::atan2(-(s.y() - c.y()), s.x() - c.x());
    const double end = std::atan2(-(e.y() - c.y()), e.x() - c.x());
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

std::vector<QPointF> ArcOutline(const ArcGeometry& a) {
    const Figure& f = a.box;
    return ArcPoints(QPointF((f.l + f.r - 1) / 2.0, (f.t + f.b - 1) / 2.0), (f.r - f.l - 1) / 2.0,
                     (f.b - f.t - 1) / 2.0, a.start, a.sweep);
}

std::vector<QPointF> ArcArea(const ArcGeometry& a) {
    const Figure& f = a.box;
    return ArcPoints(QPointF((f.l + f.r) / 2.0 - 0.5, (f.t + f.b) / 2.0 - 0.5), (f.r - f.l) / 2.0,
                     (f.b - f.t) / 2.0, a.start, a.sweep);
}

BOOL ClosedArc(DCData& d, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const ArcGeometry a = ArcOf(d, x1, y1, x2, y2, x3, y3, x4, y4);
    std::vector<QPointF> outline = ArcOutline(a), area = ArcArea(a);
    if (kind == ArcKind::Pie) {
        const Figure& f = a.box;
        outline.emplace_back((f.l + f.r - 1) / 2.0, (f.t + f.b - 1) / 2.0);
        area.emplace_back((f.l + f.r) / 2.0 - 0.5, (f.t + f.b) / 2.0 - 0.5);
    }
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

BOOL UsePath(DCData& d, bool fill, bool stroke) {
    if (d.path.phase != PathState::Phase::Done)
        return FALSE;
    Figure f;
    f.kind = Figure::Kind::Polygons;
    f.winding = d.s.fillMode == WINDING;
    for (const PathFigure& figure : d.path.figures)
        f.fill.push_back(figure.points);
    if (fill)
        DrawFigure(d, f, true, false);
    if (stroke) {
        const RealPen& pen = d.PenFor();
        if (pen.kind == RealPen::Kind::Wide && StrokeRoundWide(d, pen, d.path.figures)) {
            // Filled row by row.
        } else if (pen.kind == RealPen::Kind::Wide) {
            QPainterPath path;
            for (const PathFigure& figure : d.path.figures) {
                if (figure.points.empty())
                    continue;
                path.moveTo(figure.points[0] + QPointF(0.5, 0.5));
                const size_t n = figure.points.size();
                for (size_t i = 1; i < n; ++i) {
                    QPointF p = figure.points[i];
                    // An open figure that ends where it began keeps its two caps: the stroker
                    // would join a subpath whose ends coincide, so its end stops a hair short.
                    if (!figure.closed && i + 1 == n && n > 2 && p == figure.points[0]) {
                        const QPointF back = figure.points[i - 1] - p;
                        const double len = std::hypot(back.x(), back.y());
                        if (len > 0)
                            p += back * (0.001 / len);
                    }
                    path.lineTo(p + QPointF(0.5, 0.5));
                }
                if (figure.closed)
                    path.closeSubpath();
            }
            GdiDraw::PaintPath(d, path, pen.qpen, Qt::NoBrush, d.s.rop2);
        } else {
            for (const PathFigure& figure : d.path.figures) {
                Coord style = 0;
                StrokePolyline(d, pen, Rounded(figure.points), figure.closed, &style);
            }
        }
    }
    d.path = PathState();
    return TRUE;
}

} // namespace GdiDraw
