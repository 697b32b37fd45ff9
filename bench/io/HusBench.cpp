// Expanding and compressing the blocks of a HUS file: 1 MiB of stitch record bytes (the command,
// x and y blocks of 349,525 records of fills and satin columns), through the block expander and
// the block compressor. Counters (wall-clock time): MB/s of stitch bytes, and ratio: the
// compressed size over the stitch bytes.
#include "platform/compress/HusBlock.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

constexpr size_t kStitchBytes = size_t(1) << 20;

// Records as the writer makes them: rows of a fill with a little wobble, satin columns, and now
// and then a colour change reached by jumps.
std::vector<Bytes> StitchBlocks() {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> wobble(-2, 2), length(34, 40);
    std::vector<Bytes> blocks(3);
    auto record = [&](BYTE command, int x, int y) {
        blocks[0].push_back(command);
        blocks[1].push_back(BYTE(x));
        blocks[2].push_back(BYTE(y));
    };
    const size_t records = kStitchBytes / 3;
    bool satin = false;
    int row = 0;
    while (blocks[0].size() < records) {
        if (++row % 400 == 0) {
            record(0x84, 0, 0);
            for (int j = 0; j < 5; ++j)
                record(0x81, 80, int(random() % 60) - 30);
            record(0x80, 0, 0);
            satin = !satin;
        }
        const int direction = row % 2 ? 1 : -1;
        for (int i = 0; i < 20; ++i) {
            if (satin)
                record(0x80, (i % 2 ? 30 : -30) + wobble(random), 2);
            else
                record(0x80, direction * length(random), wobble(random) / 2);
        }
        record(0x80, wobble(random), 4);
    }
    for (Bytes& b : blocks)
        b.resize(records);
    return blocks;
}

void Report(benchmark::State& state, size_t packed) {
    state.counters["MB/s"] = benchmark::Counter(double(kStitchBytes) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
    state.counters["ratio"] = double(packed) / double(kStitchBytes);
}

void Compress(benchmark::State& state) {
    const std::vector<Bytes> blocks = StitchBlocks();
    size_t packed = 0;
    for (auto _ : state) {
        packed = 0;
        for (const Bytes& b : blocks) {
            const Bytes stream = HusBlock::Compress(b);
            packed += stream.size();
            benchmark::DoNotOptimize(stream.data());
        }
    }
    Report(state, packed);
}

void Expand(benchmark::State& state) {
    const std::vector<Bytes> blocks = StitchBlocks();
    std::vector<Bytes> streams;
    size_t packed = 0;
    for (const Bytes& b : blocks) {
        streams.push_back(HusBlock::Compress(b));
        packed += streams.back().size();
    }
    for (auto _ : state) {
        for (size_t i = 0; i < streams.size(); ++i) {
            const auto out = HusBlock::Expand(streams[i], blocks[i].size());
            if (!out || out->size() != blocks[i].size()) {
                state.SkipWithError("the stream did not expand to its bytes");
                return;
            }
            benchmark::DoNotOptimize(out->data());
        }
    }
    Report(state, packed);
}

BENCHMARK(Compress)->Name("HusBlock/Compress/1MiB")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Expand)->Name("HusBlock/Expand/1MiB")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
