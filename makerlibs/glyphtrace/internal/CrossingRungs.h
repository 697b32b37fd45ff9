// Where the outline pinches or a junction pulls a side away, rungs cast from neighbouring centre
// points can cross each other, or a side's hit juts out so that the rail to it crosses a rung; no
// pairing untangles them. The rung with the most crossings goes (a crossed rail counts against
// both its ends; of equal ones the first), until none cross; a column's end rungs stay, for the
// strokes that end on them.
#pragma once

#include "makerlibs/glyphtrace/internal/Shape.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace glyphtrace::detail {

// A column's sample as the clean-up sees it: its rung's two ends (an end not found is kept as
// cast, it still widens the sample's box) and where it lies along the centre line.
struct RungEnds {
    Vec left, right;
    bool leftFound = false, rightFound = false;
    double s = 0;
};

// Which samples stay. A rung goes only where its neighbours stay within `maxGap` along the
// centre line: a long gap's rails would cut across more rungs and take them with them. After
// dropping a rung only what it touched is counted again, so a long column costs about its length
// times the rungs near each one. `work`, when given, receives the boxes and segments tested.
std::vector<bool> KeepUncrossedRungs(const std::vector<RungEnds>& samples, double maxGap,
                                     const std::atomic<bool>* cancel, std::uint64_t* work = nullptr);

} // namespace glyphtrace::detail
