// Copies of selected objects inside the design, without the clipboard: the duplicate's and the
// layout copy's. The copies keep their links among themselves (a text on its path, doughnut
// holes, groups) and get sewing-order elements like their sources'.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedLists.h"

// Copies of the selected objects moved by (dx, dy), appended to copies in the selection's order,
// and of the selected groups over them, appended to groupCopies; newOrder becomes the design's
// order followed by an element for each of its elements whose object is selected, naming the
// copy. The caller owns the copies. Nothing is added when a copy cannot be made (the exception
// passes on).
void CopyObjectsWithOffset(const CObList& selection, CObList& copies, const CObList& selectedGroups,
                           CObList& groupCopies, const CSewOrderList& order, CSewOrderList& newOrder, int dx, int dy);

// The same for one layout point: moved by (dx, dy), mirrored and turned by angle degrees about
// (px, py); newElements gets only the copies' elements.
void CopyObjectsForLayout(const CObList& selection, CObList& copies, const CObList& selectedGroups,
                          CObList& groupCopies, const CSewOrderList& order, CSewOrderList& newElements, int dx,
                          int dy, int px, int py, float angle, BOOL vMirror, BOOL hMirror);
