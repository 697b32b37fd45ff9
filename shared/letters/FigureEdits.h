// Point editing of a letter figure's sewing figure by edit-point index (numbered across the
// segments, consecutive segments sharing their joint, a block's rails interleaved): the rung
// partners of block points and the deletion of points, rungs whole.
#pragma once

#include "stitch/model/SewFig.h"

#include "platform/core/collections/TypedArrays.h"

namespace letteredit {

// The other point of the rung of a block point: index - 1 for an odd local index, + 1 for an
// even one. FALSE for a run or feed point and for local point 1 of a block after the first
// segment (its partner is the joint, listed under the earlier segment).
BOOL GetRungPartner(const CSewFig& figure, int index, int& partner);
// Adds the partners missing from the selection, then sorts it ascending.
void AddRungPartners(const CSewFig& figure, CDWordArray& selection);
// Deletes the points (ascending, closed under rung partners): a block keeps its rest when more
// than three points remain, a run or feed when more than one; a later block whose first rung's
// second point goes loses its first point too; each segment left then starts on the end of the
// one before. FALSE, the figure unchanged, when nothing would remain.
BOOL DeleteFigurePoints(CSewFig& figure, const CDWordArray& indices);

// The anchor of edit point index (side by the numbering) into anchor: 1; or 2 when it is the last
// point of its segment and a segment follows, whose first side-1 anchor then goes into next. 0
// when no segment holds the index.
int LocateEditPoint(const CSewFig& figure, int index, CAnchorPoint& anchor, CAnchorPoint& next);

// Where a conversion acts: in a block the point itself (segment, local index), elsewhere the
// following segment's local point (0 at the joint). A point inside a run or feed, or the figure's
// last point when its last segment is not a block, raises the invalid-argument exception.
struct FigurePointPlace {
    int segment = 0;
    int local = 0;
};
FigurePointPlace LocateConvertiblePoint(const CSewFig& figure, int index);
// The anchor a local index names: side 1 for even, side 2 for odd in a block; side 1 otherwise.
CAnchorPoint& AnchorAt(CSewFig& figure, const FigurePointPlace& place);
// TRUE when the point is the last of its segment and a segment follows; an index outside the
// edit points raises the invalid-argument exception. nextSegment receives the following one.
BOOL IsJoinPoint(const CSewFig& figure, int index, int* nextSegment = nullptr);
// The side-2 anchor of the point's segment and the following segment's first side-1 anchor.
void GetJoinPoints(const CSewFig& figure, int index, CAnchorPoint& end, CAnchorPoint& nextFirst);
void SetJoinPoints(CSewFig& figure, int index, const CAnchorPoint& end, const CAnchorPoint& nextFirst);
// At a joint: the end anchor into the point's place in its segment and the next anchor into the
// following segment's first side-1 anchor; elsewhere nothing.
void SetJoinedEndPoint(CSewFig& figure, int index, const CAnchorPoint& end, const CAnchorPoint& nextFirst);
// Straight: no control active (and the following segment's first anchor with join). Curved:
// controls from the neighbours on the point's side (and on the following segment's first anchor).
void MakeStraight(CSewFig& figure, int index, BOOL join);
void MakeCurved(CSewFig& figure, int index, BOOL join);
// Inserts the anchor so that it becomes edit point index; beyond the last point it is appended
// to the last segment.
void InsertEditPoint(CSewFig& figure, int index, const CAnchorPoint& anchor);

} // namespace letteredit
