// The piping fill's pieces that do not need the block: how many lines a width takes, how far each
// line is shifted along, the spacing of one line, and the clean-up of dense piping's corners.
#pragma once

#include "geometry/FPoint.h"

// The odd number of lines (at least 1) for a block whose widest quad is width units wide.
int PipingLineCount(int density, float width);
// How far line j (from 1) is shifted along its length: its share of the pitch grows by the
// deviation (percent) from line to line, coming back after 100 percent.
float PipingShift(int line, int deviation, float pitch);
// The line's needle points: its first point, the points at shift + k pitch along it that keep 3
// units from both ends, its last point. 0, out unchanged, for fewer than 2 points.
int SpacePipingLine(const CFPoints& line, float pitch, float shift, CFPoints* out);

// Points nearer than this to a corner or to another point of a dense piping fill are thinned.
float PipingNearDistance(float pitch, int density);
// Thins and smooths the points of a dense piping fill (in sewing order) near the corners F0, F1
// (the first sewn line at the first and the last rung) and G0, G1 (the last sewn line's) and at
// its sharp turns.
void CleanPipingCorners(CFPoints& points, const CFPoint& f0, const CFPoint& f1, const CFPoint& g0,
                        const CFPoint& g1, float pitch, int density);
