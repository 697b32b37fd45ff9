// Local frames: the mapping between an item's points and design coordinates, the conversions of
// whole point arrays, the renormalisation after an edit, the drawn widths and the hit tests.
#include "tracer/engine/model/Geocore.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// A negative scale mirrors the axis by measuring from the high edge. With lo 100, hi 200 and s -2,
// local 10 lands at 200 - 20 = 180, while s 2 puts it at 120. The sum is done in double and
// narrowed once, so large coordinates lose no more than the final float step.
float MapAxis(float lo, float hi, float s, float p) {
    const double base = s >= 0.0f ? lo : hi;
    return float(base + double(s) * double(p));
}

// Inverse of MapAxis, which must pick the same edge for the sign of s: with lo 100, hi 200 and s
// -2, design 180 gives (180 - 200) / -2 = 10. Zero gets its own exit so that nothing is divided by
// it.
float UnmapAxis(float lo, float hi, float s, float x) {
    if (s > 0.0f)
        return float((double(x) - lo) / s);
    if (s < 0.0f)
        return float((double(x) - hi) / s);
    return x;
}

// Takes the unrounded design value, so the coordinate is rounded once, after scaling: 14 at user
// scale 100 is 1.4 and becomes 1.
int UserCoordinate(float design, int userScale) { return CGeocore::Round(double(design) * userScale / 1000.0); }

// Returns a reference into the item itself, or to a static record for other kinds, so the result
// stays valid after the call as long as the item does.
const LineSewRecord& OutlineSew(const TraceItem* item) {
    static const LineSewRecord kNone{};
    if (const AreaItem* area = AsArea(item))
        return area->lineSew;
    if (const LineItem* line = AsLine(item))
        return line->lineSew;
    return kNone;
}

// The local point box of an item's points; false when it has none.
bool LocalBox(const TraceItem* item, float& minX, float& minY, float& maxX, float& maxY) {
    if (!item->points || item->points->empty())
        return false;
    const ItemPoints& pts = *item->points;
    // Starting from the first point rather than from 0 keeps the box right when all coordinates
    // are negative or all lie above 0. On a false return the outputs are not written, so callers
    // must test the result before reading them.
    minX = maxX = pts[0].x;
    minY = maxY = pts[0].y;
    for (const CFPoint& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return true;
}

} // namespace

// x and y arrive by value, so out may be the very point being converted.
void CGeocore::FrameToWorld(const CFRect& frame, CFPoint& out, float x, float y, float sx, float sy) {
    out.x = MapAxis(frame.left, frame.right, sx, x);
    out.y = MapAxis(frame.top, frame.bottom, sy, y);
}

void CGeocore::WorldToFrame(const CFRect& frame, CFPoint& out, float x, float y, float sx, float sy) {
    out.x = UnmapAxis(frame.left, frame.right, sx, x);
    out.y = UnmapAxis(frame.top, frame.bottom, sy, y);
}

void CGeocore::ItemToWorld(const TraceItem* item, CFPoint& out, float x, float y) {
    FrameToWorld(item->frame, out, x, y, item->scaleX, item->scaleY);
}

void CGeocore::WorldToItem(const TraceItem* item, CFPoint& out, float x, float y) {
    WorldToFrame(item->frame, out, x, y, item->scaleX, item->scaleY);
}

// Goes through design coordinates because the two items may differ in both frame and scale; no
// rounding to integers happens on the way.
void CGeocore::ItemToItem(const TraceItem* target, const TraceItem* source, CFPoint& out, float x, float y) {
    CFPoint world;
    ItemToWorld(source, world, x, y);
    WorldToItem(target, out, world.x, world.y);
}

CPoint CGeocore::ItemToWorldOffset(const TraceItem* item, float x, float y, int ox, int oy) {
    CFPoint world;
    ItemToWorld(item, world, x, y);
    // The offset is taken off before rounding, which matters at halves: 2.5 with offset 10 gives
    // -7.5 and so -8, whereas rounding first would give 3 - 10 = -7.
    return CPoint(Round(double(world.x) - ox), Round(double(world.y) - oy));
}

void CGeocore::ItemPointsToWorld(const ItemPoints& points, CPoint* out, const CFRect& frame, float sx, float sy) {
    for (size_t i = 0; i < points.size(); ++i) {
        CFPoint world;
        FrameToWorld(frame, world, points[i].x, points[i].y, sx, sy);
        out[i] = CPoint(Round(world.x), Round(world.y));
    }
}

std::vector<CPoint> CGeocore::NewWorldPoints(const ItemPoints* points, const CFRect& frame, float sx, float sy) {
    std::vector<CPoint> out;
    if (!points || points->empty())
        return out;
    try {
        // Reserving one extra place first lets a caller append a closing point without a
        // reallocation. The resize must follow, since ItemPointsToWorld writes by index and does
        // not grow the array.
        out.reserve(points->size() + 1);
        out.resize(points->size());
    } catch (const std::bad_alloc&) {
        return {};
    }
    ItemPointsToWorld(*points, out.data(), frame, sx, sy);
    return out;
}

int CGeocore::ItemPointsToUser(const CFRect& frame, std::vector<CPoint>& out, const ItemPoints& points, float sx,
                               float sy, int userScale, bool keepDuplicates) {
    out.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        CFPoint world;
        FrameToWorld(frame, world, points[i].x, points[i].y, sx, sy);
        const CPoint p(UserCoordinate(world.x, userScale), UserCoordinate(world.y, userScale));
        // Equality is tested after rounding and against the last point written, so design points
        // 12 and 14 at user scale 100 both become 1 and merge. Only neighbours merge: a closed
        // outline keeps a last point equal to its first. The test on i also keeps back() from
        // being called on an empty array.
        if (i == 0 || keepDuplicates || p != out.back())
            out.push_back(p);
    }
    return int(out.size());
}

std::vector<CPoint> CGeocore::NewUserPoints(const ItemPoints* points, const CFRect& frame, float sx, float sy,
                                            int userScale, int& n) {
    std::vector<CPoint> out;
    n = 0;
    if (!points || points->empty())
        return out;
    try {
        out.reserve(points->size() + 1);
        n = ItemPointsToUser(frame, out, *points, sx, sy, userScale, false);
    } catch (const std::bad_alloc&) {
        // The conversion may fail part way, so the count is reset to match the empty array
        // returned.
        n = 0;
        return {};
    }
    return out;
}

std::vector<CPoint> CGeocore::NewUserPointsKeepAll(const ItemPoints* points, const CFRect& frame, float sx,
                                                   float sy, int userScale, int& n) {
    std::vector<CPoint> out;
    n = 0;
    if (!points || points->empty())
        return out;
    try {
        out.reserve(points->size() + 1);
        n = ItemPointsToUser(frame, out, *points, sx, sy, userScale, true);
    } catch (const std::bad_alloc&) {
        n = 0;
        return {};
    }
    return out;
}

// Works on a copy, so the item's own points stay unchanged. startSegment is both input (the
// segment holding the start) and output (the index of the start point in the result).
std::vector<CPoint> CGeocore::NewUserPointsWithStart(const ItemPoints* points, const CFRect& frame, float sx,
                                                     float sy, int userScale, int& n, int& startSegment, bool split,
                                                     float fraction) {
    std::vector<CPoint> out;
    n = 0;
    if (!points || points->empty())
        return out;
    try {
        ItemPoints copy(*points);
        const int i = startSegment;
        if (split && fraction > 0.0f && fraction < 1.0f && i >= 0 && i < int(copy.size()) - 1) {
            const CFPoint a = copy[size_t(i)], b = copy[size_t(i) + 1];
            // Interpolating in local units is enough, because the frame mapping is linear and
            // keeps the fraction. With startSegment 1 and fraction 0.5 the midpoint of points 1
            // and 2 goes in at index 2, and startSegment then becomes 2.
            copy.insert(copy.begin() + i + 1, CFPoint(a.x + fraction * (b.x - a.x), a.y + fraction * (b.y - a.y)));
        }
        // A fraction of exactly 1 inserts nothing, as the start is then the segment's existing end
        // point, and only the index moves on. A fraction of 0 leaves the index on the segment's
        // first point.
        if (split && fraction > 0.0f && fraction <= 1.0f)
            ++startSegment;
        out.reserve(copy.size() + 1);
        // Repeats have to be kept here: dropping a point before the start would shift the array
        // under startSegment.
        n = ItemPointsToUser(frame, out, copy, sx, sy, userScale, true);
    } catch (const std::bad_alloc&) {
        n = 0;
        return {};
    }
    return out;
}

// Unlike the integer conversion nothing is rounded, so only exactly equal neighbours are dropped.
// A failed allocation is not caught here and reaches the caller.
int CGeocore::ItemPointsToFLPoints(const CFRect& frame, std::vector<CFLPoint>& out, const ItemPoints& points,
                                   float sx, float sy, int userScale, bool keepDuplicates) {
    out.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        CFPoint world;
        FrameToWorld(frame, world, points[i].x, points[i].y, sx, sy);
        CFLPoint p;
        p.x = float(double(userScale) * world.x / 1000.0);
        p.y = float(double(userScale) * world.y / 1000.0);
        if (i == 0 || keepDuplicates || p.x != out.back().x || p.y != out.back().y)
            out.push_back(p);
    }
    return int(out.size());
}

// The else branches rely on left <= right and top <= bottom on entry; then no point can lie beyond
// both sides of an axis, and one test per axis is enough.
void CGeocore::BoundsOfPoints(CFRect& rect, const ItemPoints& points) {
    for (const CFPoint& p : points) {
        if (p.x < rect.left)
            rect.left = p.x;
        else if (p.x >= rect.right)
            rect.right = p.x;
        if (p.y < rect.top)
            rect.top = p.y;
        else if (p.y >= rect.bottom)
            rect.bottom = p.y;
    }
}

// The offsets are subtracted: passing the box minimum brings the smallest coordinates to 0.
void CGeocore::ShiftPoints(ItemPoints& points, float dx, float dy) {
    for (CFPoint& p : points) {
        p.x -= dx;
        p.y -= dy;
    }
}

void CGeocore::PointsSize(const TraceItem* line, float& width, float& height) {
    if (!AsLine(line))
        return;
    float minX, minY, maxX, maxY;
    if (!LocalBox(line, minX, minY, maxX, maxY)) {
        width = height = 0.0f;
        return;
    }
    width = maxX - minX;
    height = maxY - minY;
}

void CGeocore::AreaPointsSize(const TraceItem* area, float& width, float& height) {
    if (!AsArea(area))
        return;
    float minX, minY, maxX, maxY;
    if (!LocalBox(area, minX, minY, maxX, maxY)) {
        width = height = 0.0f;
        return;
    }
    width = maxX - minX;
    height = maxY - minY;
}

void CGeocore::NormaliseFrame(TraceItem* item) {
    if (!AsLine(item) && !AsArea(item))
        return;
    CFRect& f = item->frame;
    CFRect& e = item->extent;
    // The margins are signed offsets from frame to extent, negative at left and top, and must be
    // read before the frame is changed below.
    float ml = e.left - f.left, mt = e.top - f.top, mr = e.right - f.right, mb = e.bottom - f.bottom;
    const float w = float(LineDrawWidth(OutlineSew(item), 1000)) * 0.5f + 1.0f;
    // Margins are reset in pairs: if either the left or the top one has collapsed, both take the
    // default. For a run line that is 8 * 0.5 + 1 = 5.
    if (ml >= 0.0f || mt >= 0.0f)
        ml = mt = -w;
    if (mr <= 0.0f || mb <= 0.0f)
        mr = mb = w;
    float minX, minY, maxX, maxY;
    if (LocalBox(item, minX, minY, maxX, maxY)) {
        // Moving the points alone would displace the item; the axis step below moves the frame
        // edges by the same amount times the scale, using the minimum read before the shift.
        if (minX != 0.0f || minY != 0.0f)
            ShiftPoints(*item->points, minX, minY);
        // The edge that serves as base moves first, and the opposite edge is then derived from its
        // new value, so the order matters. With lo 100, s 2 and points from -5 to 20, lo becomes
        // 90 and hi 90 + 50 = 140; the point at -5 was at 90 and, now local 0, still is. With hi
        // 200, s -2 and points from 5 to 20, hi becomes 190 and lo 190 - 30 = 160. A scale of 0
        // leaves both edges alone.
        auto axis = [](float& lo, float& hi, float s, float min, float max) {
            if (s > 0.0f) {
                lo = float(double(lo) + double(min) * s);
                hi = float(double(lo) + double(s) * (double(max) - min));
            } else if (s < 0.0f) {
                hi = float(double(hi) + double(min) * s);
                lo = float(double(hi) + double(s) * (double(max) - min));
            }
        };
        axis(f.left, f.right, item->scaleX, minX, maxX);
        axis(f.top, f.bottom, item->scaleY, minY, maxY);
    }
    // Also runs for an item without points: its frame stays, and its extent is rebuilt from the
    // margins.
    e = MakeFrame(f.left + ml, f.top + mt, f.right + mr, f.bottom + mb);
}

void CGeocore::NormaliseLineFrame(LineItem* line) {
    if (line)
        NormaliseFrame(line);
}

void CGeocore::NormaliseAreaFrame(AreaItem* area) {
    if (area)
        NormaliseFrame(area);
}

int CGeocore::LineDrawWidth(const LineSewRecord& lineSew, int scale) {
    std::int64_t k;
    switch (lineSew.kind) {
    case TRACE_LINE_RUN: k = 80; break;
    case TRACE_LINE_ZIGZAG: k = 20 * std::int64_t(lineSew.secondValue); break;
    case TRACE_LINE_TRIPLE: k = 120; break;
    default: return 1;
    }
    // The product is formed in 64 bits so that a large scale or width cannot overflow before the
    // division. Both divisions truncate: a run line at scale 100 gives 8 / 10 = 0, which the clamp
    // lifts to 1.
    const std::int64_t w = std::int64_t(scale) * k / 1000 / 10;
    return int(std::clamp<std::int64_t>(w, 1, INT32_MAX));
}

int CGeocore::PenWidth(const LineSewRecord& lineSew, int zoom) {
    std::int64_t w;
    switch (lineSew.kind) {
    case TRACE_LINE_RUN: w = 8; break;
    case TRACE_LINE_ZIGZAG: w = std::int64_t(lineSew.secondValue) * 20 / 10; break;
    case TRACE_LINE_TRIPLE: w = 12; break;
    default: w = 1; break;
    }
    // A positive zoom sets a minimum that grows as the zoom falls: 15 at zoom 1000, 42 at zoom
    // 100. A run line's 8 is raised to it. With zoom 0 or below the plain width is used, which
    // also avoids the division.
    if (zoom > 0)
        w = std::max<std::int64_t>(w, 3000 / zoom + 12);
    return int(std::clamp<std::int64_t>(w, 1, INT32_MAX));
}

void CGeocore::WidenedBounds(const LineSewRecord& lineSew, RECT& out, int zoom, const CFRect& rect) {
    // The halving is an integer division, so a pen of 15 widens each side by 7.
    const float half = float(PenWidth(lineSew, zoom) / 2);
    out.left = Round(double(rect.left) - half);
    out.top = Round(double(rect.top) - half);
    out.right = Round(double(rect.right) + half);
    out.bottom = Round(double(rect.bottom) + half);
}

void CGeocore::EnsureExtentMargin(CFRect& extent, const CFRect& frame, const LineSewRecord& lineSew) {
    // m is the widest of the four margins, so the extent is replaced only when none of them
    // reaches d. For a run line d is 5: margins of 2 all round become 5, while a single margin of
    // 5 leaves the extent as it is.
    const float m = std::max({frame.left - extent.left, frame.top - extent.top, extent.right - frame.right,
                              extent.bottom - frame.bottom});
    const float d = float(LineDrawWidth(lineSew, 1000)) * 0.5f + 1.0f;
    if (d > m)
        extent = MakeFrame(frame.left - d, frame.top - d, frame.right + d, frame.bottom + d);
}

int CGeocore::AreaContainsPoint(const AreaItem* area, int x, int y) {
    if (!area || !area->points || area->points->empty())
        return 0;
    const CFRect& f = area->frame;
    // A cheap rejection before the point array is allocated. It depends on the frame being the box
    // of the points, so NormaliseFrame must have run after any edit. The right and bottom edges
    // count as outside.
    if (!(float(x) >= f.left && float(x) < f.right && float(y) >= f.top && float(y) < f.bottom))
        return 0;
    const std::vector<CPoint> world = NewWorldPoints(area->points.get(), f, area->scaleX, area->scaleY);
    if (world.empty())
        return 0;
    return PointInPolygon(world.data(), int(world.size()), x, y);
}

// There is no early frame test as for areas, because a position within tolerance of a segment can
// lie outside the frame. Failed memory gives -1, just like a miss.
int CGeocore::HitItemSegment(const TraceItem* item, int x, int y, int tolerance) {
    if (!item || !item->points || item->points->empty())
        return -1;
    const std::vector<CPoint> world = NewWorldPoints(item->points.get(), item->frame, item->scaleX, item->scaleY);
    if (world.empty())
        return -1;
    return FindNearSegment(world.data(), int(world.size()), tolerance, x, y);
}
