// The multi-position sewing order at the bounds of its search, on hoop 13's three positions:
// six mutually overlapping parts with two or three positions each among 500 independent parts,
// six overlapping in pairs (90 orders to search), seven overlapping parts (the grouped order
// alone), the kept-order mode over 10,000 parts and the optimised mode over 10,000 independent
// or chained parts. Each reports the peak of the memory allocated while
// one run of the generator lasts.
#include "editor/model/document/JHoopSewingOrderGenerator.h"
#include "editor/model/document/WrkSheet.h"

#include "editor/model/objects/base/EmbObj.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// A sanitizer build keeps its own allocator, and the peak reads 0 there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SEWING_ORDER_BENCH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SEWING_ORDER_BENCH_SANITIZED 1
#endif

namespace {

std::atomic<long long> g_Live{0};
std::atomic<long long> g_Peak{0};

#ifndef SEWING_ORDER_BENCH_SANITIZED
void CountAllocation(void* p) {
    const long long live = g_Live += (long long)malloc_usable_size(p);
    long long peak = g_Peak.load();
    while (live > peak && !g_Peak.compare_exchange_weak(peak, live)) {
    }
}
#endif

class CBenchBox : public CEmbObj {
public:
    explicit CBenchBox(const CRect& rect) : m_Rect(rect) {}
    CRect GetPartRect(int) override { return m_Rect; }

private:
    CRect m_Rect;
};

struct OrderDesign {
    OrderDesign() {
        CWrkSheet page;
        page.SetSheet(0, 13, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19);
        page.GetHoopPositionRects(&first, &second, &third);
    }
    void Add(const CRect& rect) {
        boxes.push_back(std::make_unique<CBenchBox>(rect));
        order.AddTail(CSewOrderElement(boxes.back().get(), 0));
    }
    // Mutually overlapping parts about the middle of the hoop: the even ones in the first and
    // second positions, the odd ones in all three.
    void AddOverlapping(int count) {
        const int middle = (first.left + first.right) / 2;
        for (int i = 0; i < count; ++i) {
            const int top = i % 2 ? third.top + 10 + i : third.top - 90 + i;
            const CRect rect(middle - 300 + 10 * i, top, middle + 100 + 10 * i, first.bottom - 50);
            Add(rect);
            overlapping.UnionRect(overlapping, rect);
        }
    }
    // Parts overlapping in pairs about the middle of the hoop, each pair apart from the others,
    // in the first and second positions.
    void AddOverlappingPairs(int pairs) {
        for (int i = 0; i < pairs; ++i) {
            const int left = first.left + 100 + 300 * i, top = third.top - 200;
            const CRect a(left, top, left + 200, top + 100), b(left + 100, top + 50, left + 250, top + 150);
            Add(a);
            Add(b);
            overlapping.UnionRect(overlapping, a);
            overlapping.UnionRect(overlapping, b);
        }
    }
    // Small parts on a grid over the whole hoop, overlapping nothing (or, with overlap, each its
    // neighbour below).
    void AddIndependent(int count, bool overlap = false) {
        const int columns = 20;
        const int rows = count / columns + 12;
        const int stepX = (first.Width() - 40) / columns, stepY = (third.bottom - first.top - 40) / rows;
        const int side = overlap ? stepY + 2 : std::min(stepX, stepY) - 1;
        for (int i = 0, added = 0; added < count; ++i) {
            const int x = first.left + 20 + stepX * (i % columns), y = first.top + 20 + stepY * (i / columns);
            const CRect rect(x, y, x + side, y + side);
            CRect common;
            if (common.IntersectRect(rect, overlapping))
                continue;
            Add(rect);
            ++added;
        }
    }

    CRect first, second, third;
    CRect overlapping;
    std::vector<std::unique_ptr<CBenchBox>> boxes;
    CSewOrderList order;
};

void RunGenerator(benchmark::State& state, const OrderDesign& design, int optimise) {
    long long peak = 0;
    INT_PTR hoopings = 0;
    for (auto _ : state) {
        const long long before = g_Live.load();
        g_Peak = before;
        CSewOrderListArray lists;
        CAreaTypeArray positions;
        {
            CJHoopSewingOrderGenerator generator(&design.order, optimise, design.first, design.second,
                                                 design.third);
            if (!generator.Generate(lists, positions))
                state.SkipWithError("no sewing order");
        }
        hoopings = lists.GetSize();
        peak = std::max(peak, g_Peak.load() - before);
    }
    state.counters["peak_kB"] = double(peak) / 1024.0;
    state.counters["hoopings"] = double(hoopings);
    state.counters["parts"] = double(design.order.GetCount());
}

void BM_SixOverlappingAmong500(benchmark::State& state) {
    OrderDesign design;
    design.AddOverlapping(6);
    design.AddIndependent(500);
    RunGenerator(state, design, 1);
}
BENCHMARK(BM_SixOverlappingAmong500)->Unit(benchmark::kMillisecond);

void BM_SevenOverlappingAmong500(benchmark::State& state) {
    OrderDesign design;
    design.AddOverlapping(7);
    design.AddIndependent(500);
    RunGenerator(state, design, 1);
}
BENCHMARK(BM_SevenOverlappingAmong500)->Unit(benchmark::kMillisecond);

void BM_SixInPairsAmong500(benchmark::State& state) {
    OrderDesign design;
    design.AddOverlappingPairs(3);
    design.AddIndependent(500);
    RunGenerator(state, design, 1);
}
BENCHMARK(BM_SixInPairsAmong500)->Unit(benchmark::kMillisecond);

void BM_KeptOrder10000(benchmark::State& state) {
    OrderDesign design;
    design.AddIndependent(10'000);
    RunGenerator(state, design, 0);
}
BENCHMARK(BM_KeptOrder10000)->Unit(benchmark::kMillisecond);

void BM_Optimised10000(benchmark::State& state) {
    OrderDesign design;
    design.AddIndependent(10'000);
    RunGenerator(state, design, 1);
}
BENCHMARK(BM_Optimised10000)->Unit(benchmark::kMillisecond);

// 10,000 parts each overlapping its neighbours: the grouped order and its 1000 paths.
void BM_Optimised10000Overlapping(benchmark::State& state) {
    OrderDesign design;
    design.AddIndependent(10'000, true);
    RunGenerator(state, design, 1);
}
BENCHMARK(BM_Optimised10000Overlapping)->Unit(benchmark::kMillisecond);

} // namespace

// Every allocation of the process is counted with its usable size, so that a run's peak is the
// most memory it held at once.
#ifndef SEWING_ORDER_BENCH_SANITIZED
[[gnu::noinline]] void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    CountAllocation(p);
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (p)
        g_Live -= (long long)malloc_usable_size(p);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
#endif
