// The motif spacing rule: how close the copies of a motif may come. The pane's commit raises motif
// intervals and offsets to it, and the motif panels show it. Values in tenths of a millimetre.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/core/collections/TypedArrays.h"

#include <cstdint>
#include <vector>

struct MotifPointF {
    float x = 0.0f;
    float y = 0.0f;
};

// The line a motif is measured along: the points of the first polyline of a pattern of exactly one
// piece; otherwise (or when that has no points) the straight line from (0, 512) to (1024, 512).
// Each point scaled from the 1024 x 1024 design box to width x height.
std::vector<MotifPointF> GetMotifCentreLine(const CTilePat* pattern, int width, int height);
// 10 minus the distance between the first and last point of the centre line, rounded half away
// from zero: copies may overlap by the motif's own reach less 1 mm.
int GetMotifMinSpacing(const CTilePat* pattern, int width, int height);
// The smallest vertical interval and offset of the region motifs: with one motif used 10 minus its
// size (motif 1's when use1 is set, else motif 2's), with both 10 minus the truncated mean.
int GetTwoMotifMinSpacing(BOOL use1, BOOL use2, int size1, int size2);
// x reduced into one period p: the remainder with the sign of x, plus p once when that is
// negative. A period of 0 leaves x as it is.
int ReduceIntoPeriod(int x, int64_t period);
