// Run types 2 and 3 (the nearly straight runs): their needle points handed one by one to a sink,
// so that the run spacing puts them into a list and a run segment lays them straight as needle
// points, without a list between.
#pragma once

#include "stitch/expander/internal/ChordBound.h"
#include "stitch/expander/internal/StraightRun.h"
#include "stitch/model/internal/PointMath.h"

#include "geometry/FPoint.h"

namespace NearlyStraightRun {

// A vertex within this of the chord does not stop a merged run.
inline constexpr float chordTolerance = 1.0f;
// The distances that end a merged run of run type 3.
inline constexpr double mergeLimit = 15.0;

} // namespace NearlyStraightRun

// The points strictly between p[from] and p[to] (from < to): a straight run from vertex i grows
// while every vertex it skips stays within the chord tolerance (and, with limitLength, while the
// distances to its vertices stay below 15), each run cut into equal stitches of at most the pitch
// (already held to its least).
template <class Emit>
void EmitNearlyStraightRun(const CFPoint* p, int from, int to, float pitch, bool limitLength, Emit emit) {
    int i = from;
    for (;;) {
        double sum = 0;
        const auto tooLong = [&](int j) {
            if (!limitLength)
                return false;
            sum += Distance(p[i], p[j - 1]);
            return sum >= NearlyStraightRun::mergeLimit;
        };
        const int stop = ChordRunEnd(p, i, to, NearlyStraightRun::chordTolerance, tooLong);
        if (stop < 0) {
            EmitStraightRun(p[i], p[to], pitch, 0, emit);
            return;
        }
        EmitStraightRun(p[i], p[stop], pitch, 1, emit);
        i = stop;
    }
}
