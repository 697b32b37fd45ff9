// CPutOrder: the order in which the small areas of an interior division are filled and how the
// needle travels between them. The areas form a tree through their divide lines; the search walks
// it depth first from the area of the start point, keeping the child that leads to the end point
// for last, and writes blocks and the runs between them into the figure. The first order sews each
// area in two sweeps that meet at its exit point; the second sews it end to end in one sweep and
// runs back to the exit point.
#pragma once

#include "stitch/divider/DividerEnums.h"

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CDivideLineTbl;
class CSewFig;
class CSmallAreaTbl;

class CPutOrder {
public:
    // The tables are not owned; the areas must carry their rails.
    CPutOrder(const CFPoint& start, const CFPoint& end, CSmallAreaTbl* areas, CDivideLineTbl* lines,
              UnderRunRouteType route, int bSecondOrder)
        : m_ptStart(start), m_ptEnd(end), m_pAreaTbl(areas), m_pLineTbl(lines), m_UnderRunRouteType(route),
          m_bSecondOrder(bSecondOrder) {}
    virtual ~CPutOrder() = default;

    // Writes every area and every connecting run into fig: 1, or 0 when the areas nest deeper than
    // the search follows (fig then holds what was written).
    int MakeOrder(CSewFig* fig);

    // Areas nested deeper than this are refused rather than let the search run out of stack.
    static constexpr int maxDepth = 4000;

private:
    struct Search;
    struct Visit;
    struct Sweep;

    void SewArea(Search& s, int area);
    void SewAreaFirstOrder(Search& s, Visit& v);
    void SewAreaSecondOrder(Search& s, Visit& v);
    // The needle moves in the area to the hand-over point of one of its divide lines, and the
    // area on the line's other side is sewn from there.
    void HandOver(Search& s, const Visit& v, Sweep& sweep, int line, const CFPoint& cp, bool bFirstOrder);
    // Where the needle cannot be placed on the area's rails, its children not yet handed over are
    // still sewn, each from its divide line.
    void HandOverRest(Search& s, const Visit& v, const std::vector<char>& swept);

    void BuildTree(int root);
    // The divide line between areas a and b in either order; -1 when there is none.
    int FindLineBetween(int a, int b) const;
    void SortLinesByX(std::vector<int>& lines) const;
    // With bFromStart the last index of the run of points at the rail's start that share its first
    // point's x; otherwise the first index of the run at its end that share the last point's x.
    static int GetRailEndIndex(const CPolylineBufF& rail, int bFromStart);

    CFPoint m_ptStart;
    CFPoint m_ptEnd;
    CSmallAreaTbl* m_pAreaTbl;
    CDivideLineTbl* m_pLineTbl;
    UnderRunRouteType m_UnderRunRouteType;
    int m_bSecondOrder;
    // The divide lines of each area, ascending.
    std::vector<std::vector<int>> m_LinesOfArea;
    // The first divide line between two areas, by the pair (the smaller area in the high half):
    // an area with many children would otherwise walk its lines for each.
    std::unordered_map<std::uint64_t, int> m_LineBetween;
    // The needle position after the last segment written; the blocker and the runner move it too.
    // Each search keeps its own, so that divisions can run one after another or side by side.
    CFPoint m_ptCurrent;
};
