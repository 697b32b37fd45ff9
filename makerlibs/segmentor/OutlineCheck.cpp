/*
 * Turns a polygon of straight lines and curves into a ring of whole-unit points, then finds the
 * lines whose flattened segments collide. Flattening shortens crossing handles before it rounds,
 * makes one anchor per kept line and flattens neighbouring anchors pair by pair. The conflict
 * search takes the rings together, tests neighbouring segments for folding back and other pairs
 * through a grid, and maps each hit to its line through source. So points and source must keep
 * equal length, index for index.
 */
#include "makerlibs/segmentor/OutlineCheck.h"

#include "geometry/AnchorPoints.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "geometry/PolylineBuf.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace segmentor {

namespace {

CPoint RoundPoint(float x, float y) {
    return CPoint(CEMath::round(x), CEMath::round(y));
}

// Handles that cross inside their section end at the crossing, so the curve cannot loop.
void ClipCrossingHandles(CGTLine& line) {
    if (line.m_nKind != 1)
        return;
    double t1 = 0, t2 = 0;
    const int found = CGeocmn::GetSegSegCrossParam(line.m_fStartX, line.m_fStartY, line.m_fCtrl1X, line.m_fCtrl1Y,
                                                   line.m_fEndX, line.m_fEndY, line.m_fCtrl2X, line.m_fCtrl2Y, &t1, &t2);
    if (found != 1 || t1 < 0 || t1 > 1 || t2 < 0 || t2 > 1)
        return;
    // Both controls land on the crossing, each still on its own handle, so the end directions
    // stay. A start at 0 with its control at 10 and t1 = 0.5 puts the control at 5.
    line.m_fCtrl1X = float((1 - t1) * line.m_fStartX + t1 * line.m_fCtrl1X);
    line.m_fCtrl1Y = float((1 - t1) * line.m_fStartY + t1 * line.m_fCtrl1Y);
    line.m_fCtrl2X = float((1 - t2) * line.m_fEndX + t2 * line.m_fCtrl2X);
    line.m_fCtrl2Y = float((1 - t2) * line.m_fEndY + t2 * line.m_fCtrl2Y);
}

// Collinear steps conflict only when the second does not continue the first: from 0 to 10 and back
// to 4 gives 10 * -6 = -60, while going on to 15 gives 50. The products are taken in 64 bits
// because large coordinates would overflow int.
bool FoldsBack(const CPoint& a, const CPoint& b, const CPoint& d) {
    return CGeocmn::ChkSegSegCross(a, b, b, d) == SEG_COLLINEAR &&
           (LONGLONG(b.x) - a.x) * (LONGLONG(d.x) - b.x) + (LONGLONG(b.y) - a.y) * (LONGLONG(d.y) - b.y) <= 0;
}

} // namespace

FlatRing FlattenAsConsumer(const CGTPolygon& polygon) {
    FlatRing ring;
    const int count = std::min(polygon.m_nCount, int(polygon.m_lines.size()));
    if (count <= 0)
        return ring;
    CAnchorPoints path;
    std::vector<int> lineOf;
    // The ring is closed, so the first anchor takes its incoming handle from the last line.
    CGTLine previous = polygon.m_lines[std::size_t(count - 1)];
    ClipCrossingHandles(previous);
    for (int j = 0; j < count; ++j) {
        CGTLine segment = polygon.m_lines[std::size_t(j)];
        ClipCrossingHandles(segment);
        const CPoint start = RoundPoint(segment.m_fStartX, segment.m_fStartY);
        // A straight line that rounds to one point adds no anchor and leaves previous as it was,
        // so the handle held there goes to the next anchor added.
        if (segment.m_nKind == 0 && start == RoundPoint(segment.m_fEndX, segment.m_fEndY))
            continue;
        CAnchorPoint anchor;
        anchor.x = start.x;
        anchor.y = start.y;
        anchor.m_ctrl1 = CCtrlPnt(start.x, start.y);
        anchor.m_ctrl2 = CCtrlPnt(start.x, start.y);
        const CPoint c1 = RoundPoint(segment.m_fCtrl1X, segment.m_fCtrl1Y);
        if (segment.m_nKind == 1 && c1 != start) {
            anchor.m_ctrl2 = CCtrlPnt(c1.x, c1.y);
            anchor.m_nFlags |= CAnchorPoint::FlagCtrl2;
        }
        const CPoint c2 = RoundPoint(previous.m_fCtrl2X, previous.m_fCtrl2Y);
        if (previous.m_nKind == 1 && c2 != RoundPoint(previous.m_fEndX, previous.m_fEndY)) {
            anchor.m_ctrl1 = CCtrlPnt(c2.x, c2.y);
            anchor.m_nFlags |= CAnchorPoint::FlagCtrl1;
        }
        anchor.CheckControlPointFlag();
        anchor.SetControlPointTypeByTheirPosition();
        path.Add(anchor);
        lineOf.push_back(j);
        previous = segment;
    }
    const INT_PTR n = path.GetSize();
    if (n < 2) {
        for (INT_PTR k = 0; k < n; ++k) {
            // A lone anchor is kept so that FindOutlineConflicts can report its line.
            ring.points.push_back(CPoint(path[k].x, path[k].y));
            ring.source.push_back(lineOf[std::size_t(k)]);
        }
        return ring;
    }
    // Piece by piece, as the closed flattening lays them one after the other.
    for (INT_PTR k = 0; k < n; ++k) {
        CAnchorPoints piece;
        piece.Add(path[k]);
        piece.Add(path[(k + 1) % n]);
        CPolylineBufI flat;
        if (!piece.MakePolyline(1, &flat))
            continue;
        // The piece's last point is left out because the next piece begins with it; 5 points give
        // 4 segments.
        for (int i = 0; i + 1 < flat.m_nCount; ++i) {
            ring.points.push_back(flat.m_pBuf[std::size_t(i)]);
            ring.source.push_back(lineOf[std::size_t(k)]);
        }
    }
    return ring;
}

std::vector<std::pair<int, int>> FindOutlineConflicts(const std::vector<FlatRing>& rings) {
    std::vector<std::pair<int, int>> conflicts;
    struct Segment {
        int ring, index;
        CPoint a, b;
    };
    std::vector<Segment> segments;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const std::vector<CPoint>& p = rings[r].points;
        const std::size_t n = p.size();
        // Such a ring encloses nothing: its lines are all reported and it adds no segments to the
        // grid.
        if (n < 3) {
            for (std::size_t i = 0; i < n; ++i)
                conflicts.emplace_back(int(r), rings[r].source[i]);
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            segments.push_back({int(r), int(i), p[i], p[(i + 1) % n]});
            // Neighbouring segments fold back (a point met twice in a row counts too).
            if (FoldsBack(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) {
                conflicts.emplace_back(int(r), rings[r].source[(i + n - 1) % n]);
                conflicts.emplace_back(int(r), rings[r].source[i]);
            }
        }
    }
    // Every other pair of segments whose boxes share a cell of the grid.
    constexpr int kCell = 16;
    // Rounds down for negatives too: -1 and -16 give cell -1, -17 gives -2. Plain division would
    // merge -15..15 into cell 0.
    auto cellOf = [](int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); };
    // The inner cast keeps a negative cy from sign-extending over the half that holds cx.
    auto key = [](int cx, int cy) { return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy); };
    std::unordered_map<std::uint64_t, std::vector<int>> grid;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const Segment& g = segments[s];
        // Listed in every cell its box covers, so two segments whose boxes overlap share at least
        // one cell.
        for (int cx = cellOf(std::min(g.a.x, g.b.x)); cx <= cellOf(std::max(g.a.x, g.b.x)); ++cx)
            for (int cy = cellOf(std::min(g.a.y, g.b.y)); cy <= cellOf(std::max(g.a.y, g.b.y)); ++cy)
                grid[key(cx, cy)].push_back(int(s));
    }
    // Neighbours always share an end point, which is no conflict in itself; the fold test above
    // has judged them. The modulo pairs the last segment with the first.
    auto adjacent = [&](const Segment& u, const Segment& v) {
        if (u.ring != v.ring)
            return false;
        const int n = int(rings[std::size_t(u.ring)].points.size());
        return (u.index + 1) % n == v.index || (v.index + 1) % n == u.index;
    };
    for (const auto& [cell, members] : grid)
        for (std::size_t i = 0; i < members.size(); ++i)
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                const Segment& u = segments[std::size_t(members[i])];
                const Segment& v = segments[std::size_t(members[j])];
                if (adjacent(u, v))
                    continue;
                const int code = CGeocmn::ChkSegSegCross(u.a, u.b, v.a, v.b);
                if (code != SEG_CROSS && code != SEG_COLLINEAR)
                    continue;
                conflicts.emplace_back(u.ring, rings[std::size_t(u.ring)].source[std::size_t(u.index)]);
                conflicts.emplace_back(v.ring, rings[std::size_t(v.ring)].source[std::size_t(v.index)]);
            }
    // Pairs sharing several cells are found repeatedly, and the map's order is unspecified;
    // sorting fixes the order and brings duplicates together for unique.
    std::sort(conflicts.begin(), conflicts.end());
    conflicts.erase(std::unique(conflicts.begin(), conflicts.end()), conflicts.end());
    return conflicts;
}

} // namespace segmentor
