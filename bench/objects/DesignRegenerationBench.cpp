// A design of 1,000 outline objects regenerated after a change of every object's attributes:
// each object a wavy 20 mm ring sewn in one of the region kinds the workers take, a third of them
// with a hole. range(0) is the number of workers (1: as one thread; 0: one per hardware thread).
// The figure is wall-clock time per whole regeneration; "speedup" is CPU time over wall time of
// the process, which is near the number of workers when they are all busy.
#include "BenchHost.h"

#include "editor/model/objects/sewing/DesignRegeneration.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "shared/generation/GenerationPool.h"

#include "stitch/expander/Expander2Enums.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

CPoints Ring(std::mt19937& random, int cx, int cy, int radius, int corners) {
    std::uniform_int_distribution<int> waver(-radius / 5, radius / 5);
    CPoints points;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * std::numbers::pi * i / corners;
        const int r = radius + waver(random);
        points.Add(CPoint(cx + int(std::lround(r * std::cos(a))), cy + int(std::lround(r * std::sin(a)))));
    }
    return points;
}

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void RegenerateDesign(benchmark::State& state) {
    constexpr RegionSewKind kKinds[] = {REGION_FILL, REGION_SATIN,  REGION_CROSS, REGION_CCS,
                                        REGION_RADIAL, REGION_SPIRAL, REGION_PROG,  REGION_NETFILL};
    BenchHost host;
    host.m_Sewing.m_Attr.Get<PathAttr::RegionDensity>() = 4;
    std::mt19937 random(1);
    std::vector<std::unique_ptr<CEmbLine>> shapes, holes;
    std::vector<CEmbPath*> order;
    for (int i = 0; i < 1000; ++i) {
        const int cx = 150 + 250 * (i % 40), cy = 150 + 250 * (i / 40);
        auto shape = std::make_unique<CEmbLine>(host.Services(), CRect(0, 0, 1, 1), Ring(random, cx, cy, 100, 24),
                                                FALSE);
        shape->SetRegionSew(TRUE, TRUE);
        shape->SetRegionKind(kKinds[size_t(i) % std::size(kKinds)]);
        shape->SetRegionEntryPos(0, 0.25f);
        shape->SetRegionExitPos(12, 0.5f);
        if (i % 3 == 0) {
            auto hole = std::make_unique<CEmbLine>(host.Services(), CRect(0, 0, 1, 1),
                                                   Ring(random, cx, cy, 30, 12), FALSE);
            CObList list;
            list.AddTail(hole.get());
            shape->SetDoughnut(list);
            holes.push_back(std::move(hole));
        }
        order.push_back(shape.get());
        shapes.push_back(std::move(shape));
    }
    CGenerationPool pool(unsigned(state.range(0)));
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (CEmbPath* path : order)
            path->SetRegionColor(path->GetRegionColor() ^ 1);
        state.ResumeTiming();
        const double cpuFrom = ProcessSeconds();
        const auto wallFrom = std::chrono::steady_clock::now();
        if (state.range(0) == 1) {
            for (CEmbPath* path : order) {
                path->GetRegionStitches(StopNone);
                path->GetLineStitches(StopNone);
            }
        } else {
            CDesignRegeneration::Regenerate(order, &pool);
        }
        cpu += ProcessSeconds() - cpuFrom;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallFrom).count();
    }
    state.counters["workers"] = double(pool.Size());
    state.counters["speedup"] = wall > 0 ? cpu / wall : 0;
}

} // namespace

BENCHMARK(RegenerateDesign)->Arg(1)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
