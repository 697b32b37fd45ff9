// The order a letter that is never branched sews its columns in: one after the other, each
// entered at the end nearest the last one's exit, joined by runs that stay inside the glyph
// (straight where they can, else along the centre lines); a column out of reach of every run is
// jumped to.
#pragma once

#include "makerlibs/glyphtrace/internal/Skeleton.h"
#include "makerlibs/glyphtrace/internal/Strokes.h"

#include <vector>

namespace glyphtrace::detail {

struct SewingStep {
    int column = -1;       // the column to sew next, as it now runs
    std::vector<Vec> run;  // the run to it from the column before; empty for a jump (or the first)
};

// Orders the columns, turning round those entered at their far end; the run from one column's
// exit ends on the next one's first rung (on the rail nearer the exit).
std::vector<SewingStep> OrderForSewing(const Shape& shape, const Skeleton& skeleton, std::vector<Column>& columns);

} // namespace glyphtrace::detail
