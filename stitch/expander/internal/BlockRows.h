// What the row fills of blocks share beyond the block itself: the half-stitch percentages that
// shorten rows at the narrow rail of a wedge, and the fan measures of the radial fill.
#pragma once

#include "geometry/FPoint.h"

// The percentages of row j (from 1) of the m rows of a quad whose first row starts on rail
// startSide (1 or 2): how far the row reaches from the wide rail at its start and finish end.
// Class 0 gives 100 at both ends.
void HalfStitchPercents(int startSide, int halfClass, int j, int m, int& startPercent, int& finishPercent);

// The half-stitch class (1 to 5) of a quad whose wide rail is ratio times its narrow one; 0 below
// 2.6. A narrow rail of 0 gives 5.
int HalfStitchGrade(double wide, double narrow);

// The crossing of the line (x0, y0)-(x1, y1) with the line (x2, y2)-(x3, y3): t on the first, u on
// the second. 0, with t = u = 0, when they count as parallel.
int LineCrossParams(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                    double& t, double& u);

// The rail from a to b measured in row pitches (step units each) around the fan centre (cx, cy).
double FanArcLength(const CFPoint& a, const CFPoint& b, double cx, double cy, double step);

// The lead-in points of a row for the rungs (rail-1 point, rail-2 point) that the needle crosses
// on its way from a to b: a collapsed rung's point, and the end of a rung whose line the way
// crosses beyond it, unless that end lies near the way anyway.
// The rungs are the count points of rail1 and rail2 in turn.
void LeadInOutsideRungs(const CFPoint* rail1, const CFPoint* rail2, INT_PTR count, const CFPoint& a,
                        const CFPoint& b, CFPoints& leadIn);
