// The satin column the underlays are built on: pairs of a rail-1 and a rail-2 point, and the
// preparation steps that make it safe to sew under (pinches where the rails cross, chamfered
// folds, trimmed ends, narrowed sides). Each works in place; computed points are truncated toward
// zero, and a point moved by a computed offset gets the offset truncated.
#pragma once

#include "platform/core/base/Point.h"

#include <vector>

class CPoints;

struct ColumnPair {
    CPoint a; // on rail 1
    CPoint b; // on rail 2
};
using Column = std::vector<ColumnPair>;

// The pairs of a block's alternating rail points; a lone last point is left out.
Column ColumnFromPoints(const CPoints& points);
// Where the rails cross between two pairs, a pinch pair (the crossing twice) goes between them.
// The walk stops at the first place where points coincide or a rung nearly lies along a rail.
void PinchCrossings(Column& column);
// A pair where the column folds back over itself is replaced by two pairs set back from it
// toward its neighbours by up to 5 units.
void ChamferFolds(Column& column);
// The column's start (end) cut back by 5 units along the rails; false when fewer than two pairs
// remain.
bool TrimColumnStart(Column& column);
bool TrimColumnEnd(Column& column);
// Each pair moved in by 5 units from both rails; a pair 10 units wide or less becomes its middle.
void NarrowColumn(Column& column);

// The number of parallel runs over a column whose narrowest pair is width wide: even, at least 2.
int ParallelRunCount(double width, int density);
