// The needle points of one straight stitch line cut into equal stitches of at most the pitch,
// handed one by one to a sink: the run spacing puts them into a list, a run of short edges lays
// them straight as needle points without a list between.
#pragma once

#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/RunStitchCount.h"
#include "stitch/expander/internal/WalkLimits.h"
#include "stitch/model/internal/PointMath.h"

#include "geometry/EMath.h"
#include "geometry/FPoint.h"

// The points after a toward b, b itself only with bIncludeEnd; a pitch of 0 or less gives none.
template <class Emit>
void EmitStraightRun(const CFPoint& a, const CFPoint& b, float pitch, int bIncludeEnd, Emit emit) {
    if (!(pitch > 0))
        return;
    pitch = WalkLimits::Pitch(pitch);
    // A line clearly no longer than the pitch is one stitch, as its exact length would say: the
    // squares' sum errs by far less than the margin. Most edges of short runs are such lines.
    const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
    int n = 1;
    if (!(dx * dx + dy * dy <= double(pitch) * double(pitch) * (1.0 - 0x1p-40))) {
        n = StraightRunStitches(dx, dy, pitch);
        if (n == 0)
            n = 1;
    }
    for (int i = 1; i <= n; ++i) {
        if (i == n && !bIncludeEnd)
            break;
        emit(InterpolateFPoint(a, b, StraightRunStep(i, n)));
    }
}
