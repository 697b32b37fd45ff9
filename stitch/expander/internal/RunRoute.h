// Routes of a line stitch along an outline between two positions, for the expander's single
// lines: the outline rotated to start at the first position and cut into sections at both, the
// sequence of sections to sew with their directions, and the stitches of each section.
#pragma once

#include "stitch/expander/Expander2Enums.h"

#include "geometry/FPoint.h"

#include "platform/core/base/Point.h"

class CPoints;

// The position at the fraction of the way from a to b.
CFPoint InterpolatePoint(const CPoint& a, const CPoint& b, float fraction);

// The route path from the first position (point index, fraction of the way to the next point, the
// last point's next being point 0) to the second, which is not before it: section A 0..a from the
// first to the second, section B a..b on to the outline's last point, section C c..last from its
// first point back to the first position. bClosing is 1 when the outline's first point repeats
// its last; c is then b, else b + 1.
void BuildRoutePath(const CPoints& outline, int first, float firstFraction, int second, float secondFraction,
                    CFPoints& path, int& a, int& b, int& bClosing);

// Appends the running stitches of the route from the start position to the end position, every
// part of the outline covered and the stretch between the positions sewn the number of passes.
// Nothing unless the outline has two points and both positions lie on it (fractions 0 to 1).
void BuildRunRoute(const CPoints& outline, int open, int startIndex, float startFraction, int endIndex,
                   float endFraction, RUN_TYPE runType, float pitch, int passes, CFPoints* out);
// The same with every part sewn as a triple run.
void BuildTripleRoute(const CPoints& outline, int open, int startIndex, float startFraction, int endIndex,
                      float endFraction, RUN_TYPE runType, float pitch, CFPoints* out);
