// The timed loop of the expander benchmarks: one figure expanded again and again, with the stitch
// count and the stitches per second as counters.
#pragma once

#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include <benchmark/benchmark.h>

inline void Run(benchmark::State& state, CExpander2& expander, CSewFig& fig) {
    CSew result;
    long stitches = 0;
    for (auto _ : state) {
        expander.Expand(fig, &result);
        stitches += result.GetStitchCount();
    }
    state.counters["stitches"] = double(result.GetStitchCount());
    state.counters["stitches/s"] = benchmark::Counter(double(stitches), benchmark::Counter::kIsRate);
}
