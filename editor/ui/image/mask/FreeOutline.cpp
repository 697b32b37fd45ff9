/*
 * Hit-tests a closed outline, limits the drag of its selected points, and links several rings into
 * one path. The hit tests return the first match in index order, with the closing edge tried last.
 * Join first stores where neighbouring rings connect, then walks out and back by those indices.
 */
#include "editor/ui/image/mask/FreeOutline.h"

#include <algorithm>
#include <cmath>

namespace FreeOutline {

namespace {

// PtInRect leaves out the right and bottom sides, so each axis accepts offsets from -5 to +4.
bool FoInBox(CPoint centre, CPoint mouse) {
    return CRect(centre.x - 5, centre.y - 5, centre.x + 5, centre.y + 5).PtInRect(mouse) != FALSE;
}

bool FoOnEdge(CPoint a, CPoint b, CPoint mouse) {
    CRect box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    // Without the inflation a horizontal or vertical edge would have an empty box and could not be
    // hit.
    box.InflateRect(5, 5);
    if (!box.PtInRect(mouse))
        return false;
    const int dx = b.x - a.x, dy = b.y - a.y;
    CPoint on = a;
    // Following the longer axis keeps the divisor from being 0. For the edge (0,0)-(100,50) and
    // the mouse at (40,23), the edge point is (40,20), a hit.
    if (dx == 0 && dy == 0)
        on = CPoint(a.x, a.y);
    else if (std::abs(dx) > std::abs(dy))
        on = CPoint(mouse.x, int(std::lround(a.y + double(dy) * (mouse.x - a.x) / dx)));
    else
        on = CPoint(int(std::lround(a.x + double(dx) * (mouse.y - a.y) / dy)), mouse.y);
    return FoInBox(on, mouse);
}

} // namespace

int HitPoint(const std::vector<CPoint>& points, CPoint mouse) {
    for (std::size_t i = 0; i < points.size(); ++i)
        if (FoInBox(points[i], mouse))
            return int(i);
    return -1;
}

int HitEdge(const std::vector<CPoint>& points, CPoint mouse) {
    const std::size_t n = points.size();
    if (n < 2)
        return -1;
    for (std::size_t i = 1; i < n; ++i)
        if (FoOnEdge(points[i - 1], points[i], mouse))
            return int(i);
    return FoOnEdge(points[n - 1], points[0], mouse) ? 0 : -1;
}

CPoint LimitOffset(const std::vector<CPoint>& points, const CPSelIndex& selected, CPoint offset, CSize size) {
    for (INT_PTR k = 0; k < selected.GetSize(); ++k) {
        const std::size_t i = std::size_t(selected[k]);
        if (i >= points.size())
            continue;
        const CPoint moved(points[i].x + offset.x, points[i].y + offset.y);
        const CPoint cut(std::clamp(moved.x, 0, int(size.cx)), std::clamp(moved.y, 0, int(size.cy)));
        // Later points are tested with the offset already cut. A point at x = 3 dragged by -10
        // would land at -7, so the offset becomes -3.
        if (cut != moved)
            offset = CPoint(cut.x - points[i].x, cut.y - points[i].y);
    }
    return offset;
}

std::vector<CPoint> Join(const std::vector<std::vector<CPoint>>& outlines) {
    const std::size_t n = outlines.size();
    std::vector<int> entry(n, 0), exit(n, 0);
    for (std::size_t k = 1; k < n; ++k) {
        const auto& a = outlines[k - 1];
        const auto& b = outlines[k];
        double best = 1e7;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = 0; j < b.size(); ++j) {
                const double d = std::hypot(double(a[i].x - b[j].x), double(a[i].y - b[j].y));
                if (d < best) {
                    best = d;
                    exit[k - 1] = int(i);
                    entry[k] = int(j);
                }
            }
    }
    if (n > 0) {
        // The last ring has no onward bridge and the first no incoming one. Equal entry and exit
        // make the forward walk take the full ring.
        exit[n - 1] = entry[n - 1];
        if (n > 1)
            entry[0] = exit[0];
    }
    std::vector<CPoint> path;
    for (std::size_t k = 0; k < n; ++k) {
        const auto& ring = outlines[k];
        if (ring.empty())
            continue;
        const int m = int(ring.size());
        // From the entry onward to the exit, a full ring when they are the same point.
        int i = entry[k];
        do {
            path.push_back(ring[std::size_t(i)]);
            i = (i + 1) % m;
        } while (i != exit[k]);
        if (k + 1 < n)
            path.push_back(ring[std::size_t(exit[k])]);
    }
    // The way back covers the rest of each ring. A middle ring of 6 points with entry 1 and exit 4
    // gives 1, 2, 3, 4 going out and 4, 5, 0, 1 returning.
    for (std::size_t back = n; back-- > 0;) {
        const auto& ring = outlines[back];
        if (ring.empty())
            continue;
        const int m = int(ring.size());
        for (int i = exit[back]; i != entry[back]; i = (i + 1) % m)
            path.push_back(ring[std::size_t(i)]);
        if (back > 0)
            path.push_back(ring[std::size_t(entry[back])]);
    }
    return path;
}

} // namespace FreeOutline
