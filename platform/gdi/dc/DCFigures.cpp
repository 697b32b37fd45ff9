// CDC: filled figures, rectangles drawn without the pen, and regions.
#include "platform/gdi/dc/DC.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/dc/internal/Draw.h"
#include "platform/gdi/objects/internal/Regions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

using Raster::Coord;
using namespace GdiDraw;

namespace {

// Common end of Rectangle, Ellipse and RoundRect. A null context is turned away here, so those
// methods pass m_pOut on without a test of their own. The figure goes either into the open path or
// to the device, not to both.
BOOL Box(DCData* d, Figure::Kind kind, int x1, int y1, int x2, int y2, int ew = 0, int eh = 0) {
    if (!d)
        return FALSE;
    Figure f = BoxFigure(*d, kind, x1, y1, x2, y2);
    if (kind == Figure::Kind::RoundRect) {
        // The corner ellipse is a size, so it is scaled by the extents without the origins, and
        // its sign is dropped for turned axes: ew = 10 with extents 3 to 2 gives 15, and so does
        // -3 to 2.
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

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    return Box(m_pOut, Figure::Kind::Rect, x1, y1, x2, y2);
}
BOOL CDC::Rectangle(LPCRECT r) {
    return r ? Rectangle(r->left, r->top, r->right, r->bottom) : FALSE;
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    return Box(m_pOut, Figure::Kind::Ellipse, x1, y1, x2, y2);
}
BOOL CDC::Ellipse(LPCRECT r) {
    return r ? Ellipse(r->left, r->top, r->right, r->bottom) : FALSE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int width, int height) {
    return Box(m_pOut, Figure::Kind::RoundRect, x1, y1, x2, y2, width, height);
}

BOOL CDC::RoundRect(LPCRECT r, POINT e) {
    return r ? RoundRect(r->left, r->top, r->right, r->bottom, e.x, e.y) : FALSE;
}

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

// As a PolyPolygon of one outline it shares the checks there: null points or fewer than two of
// them give FALSE.
BOOL CDC::Polygon(const POINT* points, int count) {
    const INT counts[] = {count};
    return PolyPolygon(points, counts, 1);
}

// The points of all outlines lie one after another and counts cuts them up: counts of 3 and 4 take
// points 0 to 2 and then 3 to 6. Outside a path the outlines are gathered into one Figure with one
// fill mode, and nothing is drawn until every count has been accepted.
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
        // The fill copy is made first, because the next line moves the outline away.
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
    std::shared_ptr<GdiData> data = brush->Data();
    // The type is tested before the static_cast below, which checks nothing itself. The shared
    // pointer keeps the brush data alive until the fill is done.
    if (!data || data->type != OBJ_BRUSH)
        return;
    Coord l, t, r, b;
    DeviceBox(*m_pOut, *rect, l, t, r, b);
    GdiDraw::FillRect(*m_pOut, l, t, r, b, static_cast<const BrushData*>(data.get()), R2_COPYPEN);
}

namespace {

// Where rectangles of one clip rectangle and a plain colour go: small ones by the hundred
// thousand (needle marks) are filled here, with what they need kept in registers.
class PlainFill {
public:
    // Rows are reached as origin + y * step, whichever way up the surface is stored. Flipped, with
    // a height of 4 and a stride of 10, the origin is bits + 30 and the step -10, so row 1 is at
    // bits + 20. Writes are checked against the bounds alone, so these must lie within the
    // surface. Their inclusive right and bottom become exclusive here.
    PlainFill(const Raster::Surface& s, const QRect& bounds, std::uint32_t color)
        : m_origin(s.flip ? s.bits + qsizetype(s.height - 1) * s.stride : s.bits),
          m_down(s.flip ? -s.stride : s.stride), m_color(color), m_left(bounds.left()), m_top(bounds.top()),
          m_right(Coord(bounds.right()) + 1), m_bottom(Coord(bounds.bottom()) + 1) {}

    // [l, r) x [t, b), l <= r and t <= b. Kept in the caller's loop.
    [[gnu::always_inline]] void operator()(Coord l, Coord t, Coord r, Coord b) const {
        l = std::max(l, m_left);
        r = std::min(r, m_right);
        t = std::max(t, m_top);
        b = std::min(b, m_bottom);
        // Clipping can turn the sides round when the rectangle lies wholly outside, so this test
        // has to come before a row address is formed.
        if (l >= r || t >= b)
            return;
        std::uint32_t* row = m_origin + t * m_down;
        if (r - l <= 2 && b - t <= 2) {
            // A needle mark of one or two pixels each way: its corners are all its pixels,
            // written without loops (a corner met twice is copied twice, to no effect).
            std::uint32_t* last = row + (b - t - 1) * m_down;
            // With l = 5, r = 7 and a height of one, last equals row and the writes go to pixels
            // 5, 6, 5 and 6.
            row[l] = m_color;
            row[r - 1] = m_color;
            last[l] = m_color;
            last[r - 1] = m_color;
            return;
        }
        for (Coord y = t; y < b; ++y, row += m_down)
            std::fill(row + l, row + r, m_color);
    }

private:
    std::uint32_t* m_origin;
    qsizetype m_down;
    std::uint32_t m_color;
    Coord m_left, m_top, m_right, m_bottom;
};

// PlainFill's rectangles held back (CDrawBatch) while the context holds them; the rest go at
// once when it stops.
class HeldFill {
public:
    // The batch must not be null at the start: m_direct is filled only when the holder is found
    // gone, and operator() goes through it whenever m_batch is null.
    HeldFill(DCData& d, Raster::Batch* batch, const QRect& bounds, std::uint32_t color)
        : m_d(d), m_batch(batch), m_bounds(bounds), m_color(color), m_left(bounds.left()),
          m_top(bounds.top()), m_right(Coord(bounds.right()) + 1), m_bottom(Coord(bounds.bottom()) + 1) {}
    ~HeldFill() {
        // Accounts for the rectangles added since the last look in operator(). After the change to
        // direct filling there is nothing held to tell of.
        if (m_batch)
            m_d.Held();
    }
    // Not copyable, as a copy would call Held once more at its own end.
    HeldFill(const HeldFill&) = delete;
    HeldFill& operator=(const HeldFill&) = delete;

    void operator()(Coord l, Coord t, Coord r, Coord b) {
        if (!m_batch) {
            (*m_direct)(l, t, r, b);
            return;
        }
        // Clipped here because the batch is handed just the corners and the colour, without the
        // bounds.
        l = std::max(l, m_left);
        r = std::min(r, m_right);
        t = std::max(t, m_top);
        b = std::min(b, m_bottom);
        if (l >= r || t >= b)
            return;
        m_batch->AddRect(l, t, r, b, m_color);
        // Looked at now and then, as after each stretch of a run of lines.
        if (++m_added % 256 == 0) {
            // After Held the batch may no longer be the one in force, so the holder is asked for
            // again and the old pointer dropped. If there is none, the surface is fetched at that
            // moment and the remaining rectangles are written straight to it.
            m_d.Held();
            m_batch = m_d.Holder();
            if (!m_batch)
                m_direct.emplace(m_d.Surface(), m_bounds, m_color);
        }
    }

private:
    DCData& m_d;
    Raster::Batch* m_batch;
    QRect m_bounds;
    std::uint32_t m_color;
    Coord m_left, m_top, m_right, m_bottom;
    // Wrapping round does no harm, since 256 divides the range of unsigned and the looks stay
    // evenly spaced.
    unsigned m_added = 0;
    // Empty as long as m_batch is set; exactly one of the two serves a call.
    std::optional<PlainFill> m_direct;
};

// FillRect of count rectangles in turn, the brush looked up once: corners(i, l, t, r, b) gives
// the device corners of rectangle i (unordered); plain(fill) gives them all, ordered, to a
// PlainFill or a HeldFill where one serves.
template <class Corners, class Plain>
void FillEachRect(DCData& d, CBrush* brush, int count, Corners corners, Plain plain) {
    std::shared_ptr<GdiData> data = brush->Data();
    if (!data || data->type != OBJ_BRUSH)
        return;
    const auto* brushData = static_cast<const BrushData*>(data.get());
    Raster::Paint paint;
    // A brush that yields no paint on a raster device ends the whole run, before any rectangle is
    // filled.
    if (d.Raster() && !d.BrushPaint(brushData, R2_COPYPEN, paint))
        return;
    const bool raster = d.Raster();
    // Null for other devices; the uses below are guarded by raster.
    const Raster::Clip* clip = raster ? &d.RasterClip() : nullptr;
    // One clip rectangle and one colour allow the short way, where plain runs the loop itself with
    // the fill inlined into it. A patterned brush, a clip of several rectangles or a device that
    // is not raster takes the general loop below.
    if (raster && clip->Simple() && paint.Solid()) {
        if (Raster::Batch* batch = d.Holder()) {
            HeldFill fill(d, batch, clip->Bounds(), paint.color);
            plain(fill);
        } else {
            PlainFill fill(d.Surface(), clip->Bounds(), paint.color);
            plain(fill);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        Coord l, t, r, b;
        corners(i, l, t, r, b);
        // Here corners come as mapped, so they are ordered first; without that a turned axis would
        // make the rectangle look empty to the test below.
        if (l > r)
            std::swap(l, r);
        if (t > b)
            std::swap(t, b);
        if (l >= r || t >= b)
            continue;
        if (raster)
            Raster::FillRect(d.Surface(), *clip, l, t, r, b, paint);
        else
            GdiDraw::FillRect(d, l, t, r, b, brushData, R2_COPYPEN);
    }
}

// One axis of rectangles moved by points: the sides of the rectangle at coordinate v are
// low[v - first] and high[v - first], in that order on the device, for v - first below span;
// others are mapped one by one.
struct SideTables {
    // As initialised, with a span of 0, no index is below span and so every coordinate is mapped
    // one by one.
    const int* low = nullptr;
    const int* high = nullptr;
    std::int64_t first = 0;
    std::uint64_t span = 0;
};

// Both sides are read from one table at two starting points. With a = -2, b = 3 and a table of 20
// values from coordinate 100, the width is 5, first is 102 and span 15. For v = 102 the index 0
// finds the values for 100 and 105; the last v, 116, has index 14 and its upper side is the
// table's last value, for 119.
SideTables SidesOf(const PointMapper::Table& table, LONG a, LONG b, LONG viewportExt, LONG windowExt) {
    const std::int64_t lo = std::min(a, b), width = std::int64_t(std::max(a, b)) - lo;
    SideTables sides;
    // A table no longer than the rectangle is wide holds no pair of sides, and the unsigned
    // subtraction for span would wrap. The empty result sends the caller to the one by one
    // mapping.
    if (!table.values || table.size <= std::uint64_t(width))
        return sides;
    sides.first = table.first - lo;
    sides.span = table.size - std::uint64_t(width);
    sides.low = table.values;
    sides.high = table.values + width;
    // The mapping keeps or turns the order of coordinates on the axis as a whole.
    if ((std::int64_t(viewportExt) < 0) != (std::int64_t(windowExt) < 0))
        std::swap(sides.low, sides.high);
    return sides;
}

} // namespace

void CDC::FillRects(const RECT* rects, int count, CBrush* brush) {
    if (!m_pOut || !rects || count <= 0 || !brush)
        return;
    // Built once for the whole run and shared by both ways through FillEachRect.
    const PointMapper map(*m_pOut);
    auto corners = [&map, rects](int i, Coord& l, Coord& t, Coord& r, Coord& b) {
        const RECT& rect = rects[i];
        l = map.X(rect.left);
        t = map.Y(rect.top);
        r = map.X(rect.right);
        b = map.Y(rect.bottom);
    };
    FillEachRect(*m_pOut, brush, count, corners, [&](auto& fill) {
        for (int i = 0; i < count; ++i) {
            Coord l, t, r, b;
            corners(i, l, t, r, b);
            // PlainFill and HeldFill need ordered sides, and take a reversed rectangle for an
            // empty one.
            fill(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
        }
    });
}

void CDC::FillRectsAround(const POINT* points, int count, const RECT& around, CBrush* brush) {
    if (!m_pOut || !points || count <= 0 || !brush)
        return;
    DCData& d = *m_pOut;
    const RECT a = around;
    // The mapping's tables made to cover every side: two look-ups a point and axis.
    LONG left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    // The range runs from the smallest point plus the smaller side to the largest point plus the
    // larger side: points from 10 to 50 with sides -3 and 4 need 7 to 54. The last argument is the
    // number of look-ups on an axis, two for a point.
    const PointMapper map(d, left + std::min(a.left, a.right), top + std::min(a.top, a.bottom),
                          right + std::max(a.left, a.right), bottom + std::max(a.top, a.bottom), 2 * size_t(count));
    auto corners = [&map, points, a](int i, Coord& l, Coord& t, Coord& r, Coord& b) {
        const POINT p = points[i];
        l = map.X(p.x + a.left);
        t = map.Y(p.y + a.top);
        r = map.X(p.x + a.right);
        b = map.Y(p.y + a.bottom);
    };
    FillEachRect(d, brush, count, corners, [&](auto& fill) {
        const Mapping& m = d.s.map;
        const SideTables xs = SidesOf(map.XTable(), a.left, a.right, m.viewportExt.cx, m.windowExt.cx);
        const SideTables ys = SidesOf(map.YTable(), a.top, a.bottom, m.viewportExt.cy, m.windowExt.cy);
        for (int i = 0; i < count; ++i) {
            // A coordinate below first wraps to a huge unsigned value, so the one comparison with
            // span tests both ends: with first = 102, x = 100 gives -2, which is far above any
            // table's span.
            const std::uint64_t ix = std::uint64_t(points[i].x - xs.first), iy = std::uint64_t(points[i].y - ys.first);
            if (ix < xs.span && iy < ys.span) {
                // No ordering needed: SidesOf has already swapped the tables where an axis is
                // turned.
                fill(xs.low[ix], ys.low[iy], xs.high[ix], ys.high[iy]);
                continue;
            }
            // Reached when either axis falls outside its table or has none.
            Coord l, t, r, b;
            corners(i, l, t, r, b);
            fill(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
        }
    });
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    if (!m_pOut || !rect || !brush)
        return;
    std::shared_ptr<GdiData> data = brush->Data();
    // Tested on the logical rectangle, so one with its sides reversed or equal draws nothing,
    // whatever the mapping.
    if (!data || data->type != OBJ_BRUSH || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    DCData& d = *m_pOut;
    Coord l, t, r, b;
    DeviceBox(d, *rect, l, t, r, b);
    // The border is one logical unit wide.
    const Coord wx = std::max<Coord>(1, std::llround(std::abs(d.s.map.ScaleX())));
    // Rounded to whole device pixels but at least one, like wx: a scale of 0.3 rounds to 0 and is
    // raised to 1, while 2.6 gives 3.
    const Coord wy = std::max<Coord>(1, std::llround(std::abs(d.s.map.ScaleY())));
    const auto* brushData = static_cast<const BrushData*>(data.get());
    // Top and bottom strips take the full width, and the side strips run between them, so the
    // corners are filled once. For a height of 10 and a border of 1 the strips are rows 0 and 9,
    // and the sides cover rows 1 to 8.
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
    // The colour stays behind as the context's background colour, also when the rectangle covers
    // nothing.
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
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
                   bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left lines stop one unit short, which leaves the top right and bottom left
    // corners to the second colour. For x = 10 and cx = 20 the negative width passes the sides 30
    // and 29, the two edges of the last column. Because each call sets the background colour,
    // bottomRight is the one that remains.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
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
    constexpr Pair kRaisedOuter{COLOR_3DLIGHT, COLOR_3DDKSHADOW},
        kSunkenOuter{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    constexpr Pair kRaisedInner{COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        kSunkenInner{COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    // Draws one ring, one device pixel thick, and then moves l, t, r and b inwards. The outer line
    // therefore has to be drawn before the inner one, and the middle after both. An absent line
    // returns early and takes no room.
    auto line = [&](const Pair& colours, bool present) {
        if (!present)
            return;
        QRgb tl = d.Rgb(GetSysColor(colours.topLeft)), br = d.Rgb(GetSysColor(colours.bottomRight));
        // BF_MONO wins over BF_FLAT when both are set.
        if (flags & BF_MONO)
            tl = br = d.Rgb(GetSysColor(COLOR_WINDOWFRAME));
        else if (flags & BF_FLAT)
            tl = br = d.Rgb(GetSysColor(COLOR_BTNSHADOW));
        // Top and left leave out their last pixel, which the bottom and right lines own.
        if (flags & BF_TOP)
            GdiDraw::FillRectColor(d, l, t, r - 1, t + 1, tl);
        if (flags & BF_LEFT)
            GdiDraw::FillRectColor(d, l, t, l + 1, b - 1, tl);
        if (flags & BF_BOTTOM)
            GdiDraw::FillRectColor(d, l, b - 1, r, b, br);
        if (flags & BF_RIGHT)
            GdiDraw::FillRectColor(d, r - 1, t, r, b, br);
        // A side that was not asked for does not move, so the next line or the middle reaches
        // right up to it. With all four sides and both lines, 0 to 20 shrinks to 2 to 18.
        if (flags & BF_LEFT)
            ++l;
        if (flags & BF_TOP)
            ++t;
        if (flags & BF_RIGHT)
            --r;
        if (flags & BF_BOTTOM)
            --b;
    };
    // If the raised and the sunken bit are both set, the raised colours are taken.
    line(edge & BDR_RAISEDOUTER ? kRaisedOuter : kSunkenOuter, (edge & BDR_OUTER) != 0);
    line(edge & BDR_RAISEDINNER ? kRaisedInner : kSunkenInner, (edge & BDR_INNER) != 0);
    if (flags & BF_MIDDLE)
        GdiDraw::FillRectColor(d, l, t, r, b,
                               d.Rgb(GetSysColor(flags & BF_MONO ? COLOR_WINDOW : COLOR_BTNFACE)));
    // Hands back what is left inside the edge, turned from device to logical units.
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
    if (clip.Empty())
        return;
    auto invert = [&](Coord x, Coord y) {
        // The dots follow the parity of device coordinates, not the distance from the corner, so
        // the same frame drawn again meets the same pixels. The clip is asked before the pixel is
        // addressed.
        if (((x + y) & 1) == 0 && clip.Contains(x, y)) {
            std::uint32_t& p = d.Surface().Row(int(y))[x];
            // Flips the colour bits and sets the top byte: 0xff102030 becomes 0xffefdfcf, and a
            // second time 0xff102030 again.
            p = (p ^ 0x00ffffffu) | 0xff000000u;
        }
    };
    // Every frame pixel once, so that the frame drawn again is gone; only the visible stretch
    // of each side is walked.
    const QRect& visible = clip.Bounds();
    const Coord x0 = std::max<Coord>(l, visible.left()), x1 = std::min<Coord>(r, Coord(visible.right()) + 1);
    // The rows of the top and bottom sides are left out here, as their corners were inverted in
    // the loop over x; a second inversion would bring them back.
    const Coord y0 = std::max<Coord>(t + 1, visible.top()),
                y1 = std::min<Coord>(b - 1, Coord(visible.bottom()) + 1);
    for (Coord x = x0; x < x1; ++x) {
        invert(x, t);
        // In a frame one pixel high both sides are the same row, and inverting it twice would
        // leave nothing to see. The test on r below does the same for one pixel of width.
        if (b - 1 > t)
            invert(x, b - 1);
    }
    for (Coord y = y0; y < y1; ++y) {
        invert(l, y);
        if (r - 1 > l)
            invert(r - 1, y);
    }
}

CBrush* CDC::GetHalftoneBrush() {
    // Made at the first call and shared by all later ones, so a caller must not delete it or
    // change it.
    static CBrush* brush = [] {
        const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        CBitmap pattern;
        pattern.CreateBitmap(8, 8, 1, 1, rows);
        auto* b = new CBrush;
        b->CreatePatternBrush(&pattern);
        return b;
    }();
    return brush;
}

void CDC::DrawDragRect(LPCRECT rect, SIZE size, LPCRECT lastRect, SIZE lastSize, CBrush* brush,
                       CBrush* lastBrush) {
    if (!m_pOut || !rect)
        return;
    DCData& d = *m_pOut;
    // The frame is the outer rectangle less the inner one: 100 by 50 with a size of 2 each way has
    // an inner part of 96 by 46. If the borders meet, no inner part is left and the whole
    // rectangle counts as frame.
    auto frame = [&](const RECT& r, SIZE s) {
        Coord l, t, rr, b;
        DeviceBox(d, r, l, t, rr, b);
        const QRegion outer = Regions::Rect(l, t, rr, b);
        const QRegion inner = Regions::Rect(l + s.cx, t + s.cy, rr - s.cx, b - s.cy);
        return (l + s.cx < rr - s.cx && t + s.cy < b - s.cy) ? outer.subtracted(inner) : outer;
    };
    CBrush* halftone = GetHalftoneBrush();
    if (!brush)
        brush = halftone;
    // Comes after the default for brush, so with both null the two frames share the halftone
    // brush.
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
                Raster::FillRect(d.Surface(), d.RasterClip(), r.left(), r.top(), Coord(r.right()) + 1,
                                 Coord(r.bottom()) + 1, paint);
        }
    };
    // With one brush, pixels in both frames would be changed twice and end as they were, so only
    // the difference is drawn. A rectangle that has not moved gives an empty region and does not
    // flicker.
    if (lastRect && newBrush == oldBrush) {
        invert(current.xored(frame(*lastRect, lastSize)), newBrush.get());
        return;
    }
    // Drawing the old frame again with its own brush takes it away, which works only if the caller
    // passes the rectangle, size and brush it was drawn with. The new frame follows with the other
    // brush.
    if (lastRect)
        invert(frame(*lastRect, lastSize), oldBrush.get());
    invert(current, newBrush.get());
}

// ---- regions ----

namespace {

// Gives null for a null object, one without data and one of another type, so callers need a single
// test. The shared pointer holds the region for as long as they draw.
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
    // A pixel is inside if the region also covers the pixels width to its left and right and
    // height above and below. For columns 0 to 9 and a width of 2, the moved copies leave 2 to 7,
    // and the frame is 0, 1, 8 and 9. With both sizes 0 the inner part is the whole region and
    // nothing is painted.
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
    // The rectangles of a QRegion do not overlap, so each pixel is inverted once. Right and bottom
    // are inclusive and get one added.
    for (const QRect& rect : r->region)
        GdiDraw::InvertRect(*m_pOut, rect.left(), rect.top(), Coord(rect.right()) + 1,
                            Coord(rect.bottom()) + 1);
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region) {
    auto r = RegionOf(region);
    if (!m_pOut || !r)
        return FALSE;
    // Takes the selected brush and the current raster operation, where FillRgn takes the brush it
    // is given and R2_COPYPEN.
    GdiDraw::FillRegion(*m_pOut, r->region, m_pOut->s.brush.get(), m_pOut->s.rop2);
    return TRUE;
}
