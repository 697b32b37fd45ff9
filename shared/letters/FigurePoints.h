// The edit points of a sewing figure, as the punched object and the font figures number, draw,
// hit-test and set them, and the stitch hit test of a figure. A figure's points are numbered
// across its segments in order, consecutive segments sharing their joint: a feed or run lists its
// side-1 anchors, a block its two rails interleaved (local index 2j side 1, 2j + 1 side 2); a
// joint between two blocks is listed once, under the earlier block.
#pragma once

#include "geometry/AnchorPoints.h"
#include "geometry/Points.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedArrays.h"

#include <vector>

class CAffineTrans;
class CDC;
class CSewFig;
class ILetterView;

// One edit point: the anchor shown and edited (figure coordinates), whether it belongs to a
// block, the segment holding it and its local index there.
struct PointForDraw {
    CAnchorPoint m_Anchor;
    int m_nBlock = 0;
    int m_nSegment = 0;
    int m_nPoint = 0;
};
// Never stored: a scratch list rebuilt from the figure.
using CPointForDrawArray = std::vector<PointForDraw>;

// Rebuilds the edit points of the figure and, parallel to them, the anchors' positions.
void BuildFigureEditPoints(const CSewFig& figure, CPointForDrawArray& points, CPoints& positions);

// The edit points of one figure as last built, and whether the figure's segment or anchor counts
// changed since: an index is only used on a list built from the figure as it is now.
class CFigureEditPoints {
public:
    // The figure's counts changed: the next use of an index rebuilds the list first.
    void MarkStale() { m_bStale = true; }
    bool IsStale() const { return m_bStale; }
    // Rebuilds from the figure, stale or not (the drawing operations do).
    void Rebuild(const CSewFig& figure);
    // The list, rebuilt first when stale.
    const CPointForDrawArray& Current(const CSewFig& figure);
    // Record i of the current list; an index outside it raises the invalid-argument exception.
    const PointForDraw& At(const CSewFig& figure, int i);
    // The list and positions as last built, for the owner's own building.
    CPointForDrawArray& Points() { return m_Points; }
    CPoints& Positions() { return m_Positions; }

private:
    CPointForDrawArray m_Points;
    CPoints m_Positions;
    bool m_bStale = true;
};

// Stores an anchor at the place an edit point names: a run's first anchor also replaces the
// previous segment's last; a block's first and last anchors keep only their outer handle's flag
// and carry the neighbouring segment's copy of the joint along by the same offset. Indexes the
// figure no longer holds raise the invalid-argument exception.
void SetFigureEditAnchor(CSewFig& figure, const PointForDraw& record, const CAnchorPoint& anchor);

// Sorts the positions by x, ascending, permuting the index list alike.
void SortPointsByX(CPoints& positions, CDWordArray& indexes);
// Sorts indexes[first .. last] ascending; the whole list.
void SortIndexes(CDWordArray& indexes, int first, int last);
void SortIndexesBubble(CDWordArray& indexes);
// Whether edit point i at the position is the one marker drawn there: among all edit points at
// exactly that position (found in the positions sorted by x with their indexes), the selected
// one with the lowest index when any is, else the one with the lowest index. selected holds a
// flag per edit point.
bool IsPointMarkerDrawn(int i, const CPoint& position, const CPoints& sortedPositions, const CDWordArray& sortedIndexes,
                        const std::vector<bool>& selected);

// How an edit point's marker is drawn: which control handles show (only while exactly one point
// is selected, and not a block's outer ones: the entry's incoming handle, and the exit's outgoing
// one unless a type-3 block follows) and whether the marker is round (feed and run points, and a
// block's entry that does not continue the block before).
struct EditPointLook {
    bool showFirst = false;
    bool showSecond = false;
    PointShape shape = PointShapeSquare;
};
EditPointLook FigureEditPointLook(const CSewFig& figure, const CPointForDrawArray& points, int i, bool single);

// Draws the figure's edit point markers through the placement, one per position, and for a
// single selected block point its control handles; feed and run points are round.
void DrawFigureEditPoints(CDC* dc, CDC* drawDC, const CAffineTrans& trans, const CSewFig& figure,
                          const CPointForDrawArray& points, const CPoints& positions, const CDWordArray& selection);

// The index of the edit point whose marker (11 by 11 device pixels about its device position)
// holds the device point, the last one first; -1 for none.
int HitTestEditPoints(const ILetterView& view, const CAffineTrans& trans, const CPointForDrawArray& points,
                      const CPoint& devicePoint);
// Appends the index of every edit point whose device position lies in the rectangle (right and
// bottom excluded), in index order.
void SelectEditPointsInRect(const ILetterView& view, const CAffineTrans& trans, const CPointForDrawArray& points,
                            const CRect& deviceRect, CDWordArray& selection);

// The stitch hit tolerance in design units: 5, or 2 while the view is zoomed far out.
int FigureHitTolerance(const ILetterView& view);
// Whether the design point lies on the placed figure within the tolerance: a feed or run along
// its side-1 anchors, a block on its satin bands. blocksOnly skips feeds and runs.
bool HitTestFigure(const CSewFig& figure, const CAffineTrans& trans, const CPoint& point, int tolerance,
                   bool blocksOnly);
// The same for figures shown as outlines: a block on any of its rungs or along either rail's
// needle points.
bool HitTestFigureOutline(const CSewFig& figure, const CAffineTrans& trans, const CPoint& point, int tolerance);
// The figure with both rails of every segment mapped through the placement.
CSewFig PlacedFigure(const CSewFig& figure, const CAffineTrans& trans);
