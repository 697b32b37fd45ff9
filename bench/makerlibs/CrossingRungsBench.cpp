// The glyph tracer's clean-up of crossing rungs on one long column of 1000 to 16000 rungs, a
// slanted rung every 20 crossing its neighbours: each of them goes. The time should grow with the
// rungs, not with their square (nor with the rungs times the rungs dropped). "work" counts the
// boxes and segments tested.
#include "makerlibs/glyphtrace/internal/CrossingRungs.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using glyphtrace::detail::RungEnds;
using glyphtrace::detail::Vec;

void LongColumn(benchmark::State& state) {
    const size_t count = size_t(state.range(0));
    std::vector<RungEnds> samples;
    for (size_t i = 0; i < count; ++i) {
        const double x = 2.0 * double(i), slant = i % 20 == 10 ? 5 : 0;
        samples.push_back(RungEnds{Vec(x - slant, -10), Vec(x + slant, 10), true, true, x});
    }
    std::uint64_t work = 0;
    size_t dropped = 0;
    for (auto _ : state) {
        const std::vector<bool> keep = glyphtrace::detail::KeepUncrossedRungs(samples, 4, nullptr, &work);
        dropped = 0;
        for (const bool k : keep)
            dropped += k ? 0 : 1;
        benchmark::DoNotOptimize(dropped);
    }
    state.counters["work"] = double(work);
    state.counters["dropped"] = double(dropped);
}
BENCHMARK(LongColumn)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace
