// The red alignment marks of the hoop parts of a custom page: running-stitch lines along the
// edges of a part's tile that face a neighbouring part, so that the fabric can be placed for the
// next hooping. Left and top lines lie on the tile's edges and are sewn before the part; bottom
// and right lines lie 10 mm inside the tile, in the overlap the neighbour shares, and are sewn
// after it.
#include "editor/model/document/HoopdeskDoc.h"

#include "platform/core/base/Exceptions.h"

namespace {

constexpr UINT kMarkColor = 104; // red
constexpr int kMarkStep = 70;    // 7.0 mm between the stitches of a line
constexpr int kMarkTick = 20;    // the 2.0 mm back-and-forth tick at the starting corner
constexpr int kMarkTieOff = 3;   // the tie-off at the far end
constexpr int kMarkInset = 100;  // bottom and right lines lie 10.0 mm inside the tile

void AddMarkPoints(CPoints& line, std::initializer_list<CPoint> points) {
    for (const CPoint& p : points)
        line.Add(p);
}

CSewSeg MarkSegment(const CPoints& line) {
    CSewSeg seg;
    seg.SetType(SewSegStitch);
    seg.SetColor(kMarkColor);
    seg.SetPoints(line);
    return seg;
}

} // namespace

int CHoopdeskDoc::HasNeighbourPart(const CPoint& cell, const CTileCellArray& cells, int direction) {
    CPoint neighbour = cell;
    switch (direction) {
    case 0:
        --neighbour.x;
        break;
    case 1:
        --neighbour.y;
        break;
    case 2:
        ++neighbour.x;
        break;
    default:
        ++neighbour.y;
        break;
    }
    for (INT_PTR i = 0; i < cells.GetSize(); ++i)
        if (cells[i] == neighbour)
            return 1;
    return 0;
}

void CHoopdeskDoc::AddAlignmentMarks(CSewArray& parts, const CWordArray& tileIndexes,
                                     const CTileCellArray& tileCells) {
    CSewArray marked;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        const CPoint& cell = tileCells[i];
        const int left = HasNeighbourPart(cell, tileCells, 0);
        const int top = HasNeighbourPart(cell, tileCells, 1);
        const int right = HasNeighbourPart(cell, tileCells, 2);
        const int bottom = HasNeighbourPart(cell, tileCells, 3);
        CSew part = parts[i];
        AddPartMarks(part, tileIndexes[i], left, top, right, bottom);
        marked.Add(part);
    }
    parts.RemoveAll();
    parts.Copy(marked);
}

void CHoopdeskDoc::AddPartMarks(CSew& sew, int tileIndex, int left, int top, int right, int bottom) {
    CArray<CRect, CRect&> tiles;
    int columns = 0, rows = 0;
    m_WrkSheet.GetPartialHoopRects(tiles, &columns, &rows, FALSE);
    if (tileIndex < 0 || tileIndex >= tiles.GetSize())
        AfxThrowInvalidArgException();
    const CRect tile = tiles[tileIndex];
    const int L = tile.left, T = tile.top, R = tile.right, B = tile.bottom;

    CPoints before;
    if (left) {
        for (int y = B; y >= T; y -= kMarkStep) {
            if (y == B)
                AddMarkPoints(before, {{L, B}, {L, B - kMarkTick}, {L, B}, {L, B - kMarkTick}});
            else
                before.Add(L, y);
        }
        AddMarkPoints(before, {{L, T + kMarkTieOff}, {L, T}, {L, T + kMarkTieOff}, {L, T}});
    }
    if (top) {
        for (int x = L; x <= R - kMarkInset; x += kMarkStep) {
            if (x != L)
                before.Add(x, T);
            else if (!left)
                AddMarkPoints(before, {{L, T}, {L + kMarkTick, T}, {L, T}, {L + kMarkTick, T}});
        }
        const int x = R - kMarkInset;
        AddMarkPoints(before, {{x - kMarkTieOff, T}, {x, T}, {x - kMarkTieOff, T}, {x, T}});
    }

    CPoints after;
    if (bottom) {
        const int y = B - kMarkInset;
        for (int x = L; x <= R - kMarkInset; x += kMarkStep) {
            if (x == L)
                AddMarkPoints(after, {{L, y}, {L + kMarkTick, y}, {L, y}, {L + kMarkTick, y}});
            else
                after.Add(x, y);
        }
        AddMarkPoints(after, {{R - kMarkInset - kMarkTieOff, y},
                              {R - kMarkInset, y},
                              {R - kMarkInset - kMarkTieOff, y},
                              {R - kMarkInset, y}});
    }
    if (right) {
        const int x = R - kMarkInset;
        for (int y = B; y >= T; y -= kMarkStep) {
            if (y == B && !bottom)
                AddMarkPoints(after, {{x, B}, {x, B - kMarkTick}, {x, B}, {x, B - kMarkTick}});
            else
                after.Add(x, y);
        }
        AddMarkPoints(after, {{x, T + kMarkTieOff}, {x, T}, {x, T + kMarkTieOff}, {x, T}});
    }

    // The segments follow each other as they are: no feed is put between a mark and the part.
    CSew result;
    if (left || top)
        result.InsertAt(result.GetSize(), MarkSegment(before));
    for (int i = 0; i < sew.GetSize(); ++i)
        result.InsertAt(result.GetSize(), sew.GetAt(i));
    if (bottom || right)
        result.InsertAt(result.GetSize(), MarkSegment(after));
    if (result.GetSize() > 0)
        sew = result;
}
