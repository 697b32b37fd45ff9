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

} // namespace letteredit
