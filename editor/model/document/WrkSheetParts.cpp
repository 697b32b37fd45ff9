// The rectangles of hoopings and tiles, and the division of a design into hoop parts.
#include "editor/model/document/WrkSheet.h"

#include "stitch/model/Sew.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "shared/HoopTable.h"

#include <vector>

// Lays out three equal rectangles on the page: the first in its top left corner, the second around
// its centre, the third in its bottom right corner. For a hoop without several positions it
// returns FALSE and leaves the outputs untouched.
BOOL CWrkSheet::GetHoopPositionRects(CRect* first, CRect* second, CRect* third) const {
    if (!IsMultiPositionHoop())
        return FALSE;
    // These sizes count in tens of sheet units, so CSize(180, 130) gives w = 1800 and h = 1300
    // below. The rotation is ignored for hoop 12, whose position is square.
    const CSize position = IsHoop12() ? CSize(100, 100) : m_nRotate ? CSize(180, 130) : CSize(130, 180);
    const CRect& page = m_SheetRect;
    const int w = 10 * position.cx, h = 10 * position.cy;
    const int cx = (page.left + page.right) / 2, cy = (page.top + page.bottom) / 2;
    *first = CRect(page.left, page.top, page.left + w, page.top + h);
    *second = CRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    *third = CRect(page.right - w, page.bottom - h, page.right, page.bottom);
    return TRUE;
}

// On a page 3500 units high the two rectangles share a band of 1900 + 1900 - 3500 = 300 units,
// which is the overlap TileGrid assumes for this hoop with half = 150.
BOOL CWrkSheet::GetTwoPositionRects(CRect* first, CRect* second) const {
    if (!IsHoop19())
        return FALSE;
    const CRect& page = m_SheetRect;
    *first = CRect(page.left, page.top, page.left + 3500, page.top + 1900);
    *second = CRect(page.right - 3500, page.bottom - 1900, page.right, page.bottom);
    return TRUE;
}

// A step is the distance between the starts of adjacent tiles, and half is half of their overlap.
// The hoop 19 branch leaves out the tile sizes, because GetPartialHoopRects answers for that hoop
// before it would read them.
CWrkSheet::Grid CWrkSheet::TileGrid() const {
    Grid g;
    if (IsHoop19()) {
        g.columns = 1;
        g.rows = 2;
        g.stepX = 3200;
        g.stepY = 1600;
        g.half = 150;
        return g;
    }
    const HoopRecord& hoop = HoopTable::Hoops[size_t(m_nPartialHoopID)];
    const int ov = CEMath::round(double(m_fOverlap) * 10.0);
    g.tileWidth = 10 * hoop.width - 100;
    g.tileHeight = 10 * hoop.height - 100;
    g.stepX = g.tileWidth - ov;
    g.stepY = g.tileHeight - ov;
    g.half = ov / 2;
    // Tiles until they cover the page: the least n with step * n + overlap >= the page's side.
    auto count = [ov](int step, int side) {
        // With a step of 800, an overlap of 100 and a side of 200, uncovered is 1900 and (1900 +
        // 799) / 800 gives 3 tiles; two would reach only 1700 of the 2000 units. A side no longer
        // than the overlap gives 0 tiles.
        const long long uncovered = 10LL * side - ov;
        return uncovered <= 0 ? 0 : int((uncovered + step - 1) / step);
    };
    g.columns = count(g.stepX, m_nCustomWidth);
    g.rows = count(g.stepY, m_nCustomHeight);
    return g;
}

// Adjacent parts meet in the middle of their tiles' overlap and share 10 units there: one ends at
// half + 5 past the step, the next starts at half - 5. The outer parts have no neighbour to share
// with, so they start at the page's edge and end 2 * half past the last step.
CRect CWrkSheet::DivisionRect(const Grid& g, int c, int r) const {
    const int left = m_SheetRect.left, top = m_SheetRect.top;
    CRect d;
    d.left = c == 0 ? left : left + c * g.stepX + g.half - 5;
    d.right = left + (c + 1) * g.stepX + g.half + 5 + (c == g.columns - 1 ? g.half - 5 : 0);
    d.top = r == 0 ? top : top + r * g.stepY + g.half - 5;
    d.bottom = top + (r + 1) * g.stepY + g.half + 5 + (r == g.rows - 1 ? g.half - 5 : 0);
    return d;
}

BOOL CWrkSheet::GetPartialHoopRects(CArray<CRect, CRect&>& rects, int* columns, int* rows,
                                    BOOL division) const {
    if (IsHoop19()) {
        rects.RemoveAll();
        // Whole positions share the band from 850 to 1150, division parts only 995 to 1005. The
        // division values equal what DivisionRect gives for a page corner at -750: -750 + 1600 +
        // 150 + 5 = 1005.
        CRect parts[2] = {division ? CRect(-750, -750, 2750, 1005) : CRect(-750, -750, 2750, 1150),
                          division ? CRect(-750, 995, 2750, 2750) : CRect(-750, 850, 2750, 2750)};
        rects.Add(parts[0]);
        rects.Add(parts[1]);
        *columns = 1;
        *rows = 2;
        return TRUE;
    }
    if (!m_nCustom)
        return FALSE;
    const Grid g = TileGrid();
    // Only the division replaces the list here; whole tiles are appended to what the caller's list
    // already holds.
    if (division)
        rects.RemoveAll();
    // Row by row, so that a part's index is r * columns + c, the numbering GetNeighbourPart relies
    // on.
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.columns; ++c) {
            CRect tile;
            if (division) {
                tile = DivisionRect(g, c, r);
            } else {
                tile.left = m_SheetRect.left + c * g.stepX;
                tile.top = m_SheetRect.top + r * g.stepY;
                tile.right = tile.left + g.tileWidth;
                tile.bottom = tile.top + g.tileHeight;
            }
            rects.Add(tile);
        }
    }
    *columns = g.columns;
    *rows = g.rows;
    return TRUE;
}

// Directions run row by row around the part, in the order of the Direction values below. In a 3 by
// 3 grid, index 4 is column 1, row 1, and direction 2 leads to column 2, row 0, index 2. A step
// off the grid gives -1, so an index never wraps into the next row.
int CWrkSheet::GetNeighbourPart(int index, int direction, int columns, int rows) {
    static constexpr int kSteps[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                         {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    if (columns <= 0 || direction < 0 || direction > 7)
        return -1;
    const int c = index % columns + kSteps[direction][0], r = index / columns + kSteps[direction][1];
    return c < 0 || c >= columns || r < 0 || r >= rows ? -1 : r * columns + c;
}

BOOL CWrkSheet::RectTouchesStitches(const CRect& rect, const CSew& sew) {
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        const CPoints& points = seg.GetRep()->m_Points;
        if (seg.GetType() == SewSegFeed || points.GetSize() < 2)
            continue;
        CPoint previous;
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            // The crossing test catches a long stitch that passes through the rectangle with both
            // ends outside it. The first point has no previous one and is tested alone.
            if (rect.PtInRect(p) || (k > 0 && CGeocmn::ChkSegRectCross(previous, p, rect)))
                return TRUE;
            previous = p;
        }
    }
    return FALSE;
}

namespace {

enum Direction {
    UpLeft = 0,
    Up = 1,
    UpRight = 2,
    Left = 3,
    Right = 4,
    DownLeft = 5,
    Down = 6,
    DownRight = 7
};

// The caller passes the box around the whole design, so a seam through an empty gap inside that
// box also counts as meeting stitches.
bool SeamMeetsStitches(const CPoint& a, const CPoint& b, const CRect& stitches) {
    return CGeocmn::ChkSegRectCross(a, b, stitches) != 0;
}

} // namespace

// Starts from the plain division and then moves seams, so that stitches lying in an overlap stay
// with one part where a neighbour can give way. The parts come out row by row; a grid without
// tiles gives an empty list and TRUE.
BOOL CWrkSheet::DivideIntoHoopParts(CArray<CRect, CRect&>& parts, int* columns, int* rows,
                                    const CSew& sew) const {
    if (!m_nCustom && !IsHoop19())
        return FALSE;
    const Grid g = TileGrid();
    const int count = g.columns * g.rows;
    std::vector<CRect> division(static_cast<size_t>(count)), core(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int c = i % g.columns, r = i / g.columns;
        division[size_t(i)] = DivisionRect(g, c, r);
        // The part of the tile that no neighbouring tile overlaps.
        CRect& k = core[size_t(i)] = division[size_t(i)];
        // For hoop 19, in is 155: the upper core ends at 1005 - 155 = 850 and the lower one starts
        // at 995 + 155 = 1150, just where the other whole position begins or ends.
        const int in = g.half + 5;
        if (r > 0)
            k.top += in;
        if (r < g.rows - 1)
            k.bottom -= in;
        if (c > 0)
            k.left += in;
        if (c < g.columns - 1)
            k.right -= in;
    }
    CRect box;
    sew.GetMinRect(&box, 1);
    // Judged once from the cores, which never change, so seams moved later do not affect which
    // parts may give way.
    std::vector<bool> occupied(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        occupied[size_t(i)] = RectTouchesStitches(core[size_t(i)], sew) != FALSE;

    // A part with stitches takes the whole overlap from a neighbour that has none of its own, as
    // long as the new seam stays clear of the design's box.
    auto neighbour = [&](int i, int direction) { return GetNeighbourPart(i, direction, g.columns, g.rows); };
    for (int i = 0; i < count; ++i) {
        // This reads the current rectangle, so earlier moves count. If all stitches of a hoop 19
        // design lie between 900 and 1100, the upper part moves the seam to 1150 and the lower
        // part, now without stitches, is skipped.
        if (!RectTouchesStitches(division[size_t(i)], sew))
            continue;
        for (int direction : {Up, Left, Right, Down}) {
            const int n = neighbour(i, direction);
            if (n < 0 || occupied[size_t(n)])
                continue;
            CRect& d = division[size_t(i)];
            CRect& dn = division[size_t(n)];
            const CRect& cn = core[size_t(n)];
            const bool horizontal = direction == Up || direction == Down;
            // The near edge of the neighbour's core is the far edge of the shared overlap, so a
            // seam there gives this part the whole overlap.
            const int at = direction == Up     ? cn.bottom
                           : direction == Down ? cn.top
                           : direction == Left ? cn.right
                                               : cn.left;
            auto seam = [&](const CRect& span) {
                return horizontal ? SeamMeetsStitches(CPoint(span.left, at), CPoint(span.right, at), box)
                                  : SeamMeetsStitches(CPoint(at, span.top), CPoint(at, span.bottom), box);
            };
            if (seam(d))
                continue;
            std::pair<int, int> diagonals;
            switch (direction) {
            case Up:
                // Both sides get the same edge, which removes the 10 units they shared.
                d.top = dn.bottom = at;
                diagonals = {UpLeft, UpRight};
                break;
            case Down:
                d.bottom = dn.top = at;
                diagonals = {DownLeft, DownRight};
                break;
            case Left:
                d.left = dn.right = at;
                diagonals = {UpLeft, DownLeft};
                break;
            default:
                d.right = dn.left = at;
                diagonals = {UpRight, DownRight};
                break;
            }
            // The diagonal parts lie in the same row or column as the neighbour that gave way, so
            // their edges follow it to the new line. Each one is tested over its own core's span
            // and stays as it was if the line would meet the box there.
            for (int diagonal : {diagonals.first, diagonals.second}) {
                const int m = neighbour(i, diagonal);
                if (m < 0 || seam(core[size_t(m)]))
                    continue;
                CRect& dm = division[size_t(m)];
                switch (direction) {
                case Up:
                    dm.bottom = at;
                    break;
                case Down:
                    dm.top = at;
                    break;
                case Left:
                    dm.right = at;
                    break;
                default:
                    dm.left = at;
                    break;
                }
            }
        }
    }

    parts.RemoveAll();
    for (CRect& d : division)
        parts.Add(d);
    *columns = g.columns;
    *rows = g.rows;
    return TRUE;
}
