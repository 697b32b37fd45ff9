/*
 * Turns figures into regions by collecting half-open spans [x0, x1) of filled pixels row by row
 * and joining them into bands of rectangles. Ellipses, rounded rectangles and polygons take their
 * spans from Raster and go through SpanRegion::Add, then Build; Rect makes its region directly.
 * Coordinates stay wide until a rectangle is made, where Clamp brings them into int range.
 */
#include "platform/gdi/objects/internal/Regions.h"

#include <algorithm>

namespace Regions {

using Raster::Coord;

namespace {

constexpr Coord kLimit = Coord(1) << 30;
int Clamp(Coord v) {
    return int(std::clamp(v, -kLimit, kLimit));
}

// Rows a region is built for: far beyond any device, and small enough that a figure of absurd
// size cannot exhaust memory.
constexpr Coord kRowWindow = Coord(1) << 17;
// Together with EndRow this limits the rows walked: a figure from -1000000 to 1000000 is scanned
// from row -131072 to 131071, 262144 rows at most.
Coord FirstRow(Coord t) {
    return std::max(t, -kRowWindow);
}
Coord EndRow(Coord b) {
    return std::min(b, kRowWindow);
}

} // namespace

void SpanRegion::Add(Coord y, Coord x0, Coord x1) {
    if (x0 < x1)
        m_spans.push_back({y, x0, x1});
}

QRegion SpanRegion::Build() {
    // Add takes spans in any order; once sorted by row and left edge, each needs comparing only
    // with the last span kept.
    std::sort(m_spans.begin(), m_spans.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    // Rows with their merged spans.
    struct Row {
        Coord y;
        std::vector<std::pair<Coord, Coord>> spans;
    };
    std::vector<Row> rows;
    for (const Span& s : m_spans) {
        if (rows.empty() || rows.back().y != s.y)
            rows.push_back({s.y, {}});
        auto& spans = rows.back().spans;
        // Touching spans join too: [2, 5) and [5, 8) give [2, 8). The maximum matters when one
        // lies inside the other, as [4, 6) in [2, 9).
        if (!spans.empty() && s.x0 <= spans.back().second)
            spans.back().second = std::max(spans.back().second, s.x1);
        else
            spans.emplace_back(s.x0, s.x1);
    }
    // Consecutive rows with the same spans make one band, as the region's own form wants.
    std::vector<QRect> rects;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i + 1;
        while (j < rows.size() && rows[j].y == rows[j - 1].y + 1 && rows[j].spans == rows[i].spans)
            ++j;
        const Coord top = rows[i].y, bottom = rows[j - 1].y + 1;
        // QRect's corner points are inclusive, hence the - 1: rows 3 to 5 with span [2, 5) get the
        // corners (2, 3) and (4, 5).
        for (const auto& [a, b] : rows[i].spans)
            rects.push_back(QRect(QPoint(Clamp(a), Clamp(top)), QPoint(Clamp(b) - 1, Clamp(bottom) - 1)));
        i = j;
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    m_spans.clear();
    return region;
}

QRegion Rect(Coord l, Coord t, Coord r, Coord b) {
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    if (l == r || t == b)
        return QRegion();
    return QRegion(QRect(QPoint(Clamp(l), Clamp(t)), QPoint(Clamp(r) - 1, Clamp(b) - 1)));
}

namespace {

// The region of a figure given row by row within the box [l, r) x [t, b).
template <class RowOf> QRegion FromRows(Coord l, Coord t, Coord r, Coord b, RowOf row) {
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    SpanRegion spans;
    for (Coord y = FirstRow(t); y < EndRow(b); ++y) {
        Coord x0, x1;
        if (row(l, t, r, b, y, x0, x1))
            spans.Add(y, x0, x1);
    }
    return spans.Build();
}

} // namespace

QRegion Ellipse(Coord l, Coord t, Coord r, Coord b) {
    return FromRows(l, t, r, b, Raster::EllipseRow);
}

QRegion RoundRect(Coord l, Coord t, Coord r, Coord b, Coord ew, Coord eh) {
    // FromRows passes the box with its edges already ordered, so these parameters are used and not
    // the outer l, t, r, b.
    return FromRows(l, t, r, b, [&](Coord l2, Coord t2, Coord r2, Coord b2, Coord y, Coord& x0, Coord& x1) {
        return Raster::RoundRectRow(l2, t2, r2, b2, ew, eh, y, x0, x1);
    });
}

QRegion Polygons(const std::vector<std::vector<QPointF>>& polygons, bool winding) {
    Raster::PolygonScan scan(polygons, winding);
    SpanRegion spans;
    scan.Spans(FirstRow(scan.Top()), EndRow(scan.Bottom()),
               [&](Coord y, Coord x0, Coord x1) { spans.Add(y, x0, x1); });
    return spans.Build();
}

int TypeOf(const QRegion& region) {
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace Regions
