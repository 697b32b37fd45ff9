// The free outline of the mask page: the hit tests of its points and edges, the limit of a drag
// to the picture, the deletion of selected points, and the joining of several traced outlines
// into one path that visits each once out and once back over bridges between nearest points.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"

#include <vector>

class CPSelIndex;

namespace FreeOutline {

// The lowest-index point whose 10 x 10 box (its position +- 5) holds the mouse, or -1.
int HitPoint(const std::vector<CPoint>& points, CPoint mouse);
// Where a click on an edge inserts a point: i for the edge from point i - 1 to point i, 0 for the
// closing edge; -1 when no edge is near.
int HitEdge(const std::vector<CPoint>& points, CPoint mouse);
// The offset cut so that every selected point stays inside (0, 0, width, height).
CPoint LimitOffset(const std::vector<CPoint>& points, const CPSelIndex& selected, CPoint offset, CSize size);
// Removes the selected points (highest index first) when at least three stay; false otherwise.
template <class Array> bool DeleteSelected(Array& outline, CPSelIndex& selected);
// The outlines, each a closed ring, joined into one path.
std::vector<CPoint> Join(const std::vector<std::vector<CPoint>>& outlines);

} // namespace FreeOutline

#include "shared/PSelIndex.h"

template <class Array> bool FreeOutline::DeleteSelected(Array& outline, CPSelIndex& selected) {
    const INT_PTR count = outline.GetSize();
    if (selected.GetSize() == 0 || count - selected.GetSize() < 3)
        return false;
    std::vector<INT_PTR> indices;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (INT_PTR(selected[i]) < count)
            indices.push_back(INT_PTR(selected[i]));
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        outline.RemoveAt(*it);
    selected.RemoveAll();
    return true;
}
