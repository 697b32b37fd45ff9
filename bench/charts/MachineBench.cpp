// Machine stitch codes: writing and reading a million stitches (about 2.2 MB of codes), code by
// code and in batches, and the whole machine-class check of a block of about 900 KB of codes.
#include "charts/MExeEmb.h"
#include "charts/StitchCodes.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kStitches = 1000000;

// Mostly short stitches as fills make them, one in eight long as satin edges make them, the pen
// kept inside w x h. Which stitch is long is left to chance, so that no reader can learn the
// pattern as it could a fixed one.
std::vector<StitchCode> Stitches(int count, int w, int h) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> shortStep(-60, 60), longStep(-900, 900);
    std::bernoulli_distribution oneInEight(1.0 / 8);
    std::vector<StitchCode> codes;
    codes.reserve(size_t(count));
    int x = w / 2, y = h / 2;
    for (int i = 0; i < count; ++i) {
        const bool isLong = oneInEight(random);
        int dx = isLong ? longStep(random) : shortStep(random);
        int dy = isLong ? longStep(random) : shortStep(random);
        if (x + dx < 0 || x + dx > w)
            dx = -dx;
        if (y + dy < 0 || y + dy > h)
            dy = -dy;
        x += dx;
        y += dy;
        codes.push_back({StitchCodeKind::Stitch, dx, dy, FALSE});
    }
    return codes;
}

// The codes of a design of w x h: header, the stitches in `colors` runs separated by colour
// changes, the end. With a byte budget the stitches stop once the codes reach it.
std::vector<BYTE> Encoded(const std::vector<StitchCode>& stitches, int w, int h, int colors, size_t budget = 0) {
    CStitchCodeBuffer out;
    out.Reserve(stitches.size() * 4 + 256);
    WriteStitchHeader(out, {w, h});
    WriteStitchCode(out, {StitchCodeKind::Move, w / 2, h / 2, FALSE});
    const size_t limit = budget ? budget - 4 * size_t(colors) - 8 : SIZE_MAX;
    size_t used = 0;
    for (int color = 1; color <= colors; ++color) {
        const size_t runEnd = budget ? limit / size_t(colors) * size_t(color) : stitches.size() / size_t(colors) * size_t(color);
        while (used < stitches.size() && (budget ? size_t(out.GetSize()) < runEnd : used < runEnd))
            WriteStitchCode(out, stitches[used++]);
        WriteStitchCode(out, {StitchCodeKind::ColorMark});
        WriteStitchCode(out, {StitchCodeKind::ColorChange, color % 2 ? 1 : 2});
    }
    WriteStitchCode(out, {StitchCodeKind::End});
    return out.Detach();
}

// The figures are in MB/s (10^6 bytes) of code bytes, the unit of the goal: a 1 MB machine block
// in 1 ms each way.
void ReportMegabytes(benchmark::State& state, size_t bytes) {
    state.counters["MB/s"] =
        benchmark::Counter(double(bytes) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// The codes of the encoding benchmarks, as a stitch list's points would give them.
const std::vector<StitchCode>& StitchesToEncode() {
    static const std::vector<StitchCode> stitches = Stitches(kStitches, 3000, 2000);
    return stitches;
}

// One code at a time, for comparison with the batch writer.
void EncodeStitchesPerCode(benchmark::State& state) {
    const std::vector<StitchCode>& stitches = StitchesToEncode();
    CStitchCodeBuffer out;
    for (auto _ : state) {
        out.Clear();
        out.Reserve(stitches.size() * 4 + 256);
        for (const StitchCode& code : stitches)
            WriteStitchCode(out, code);
        benchmark::DoNotOptimize(out.GetData());
    }
    ReportMegabytes(state, size_t(out.GetSize()));
}
BENCHMARK(EncodeStitchesPerCode)->Unit(benchmark::kMillisecond);

// The batch writer into a buffer kept from one block to the next.
void EncodeStitches(benchmark::State& state) {
    const std::vector<StitchCode>& stitches = StitchesToEncode();
    CStitchCodeBuffer out;
    for (auto _ : state) {
        out.Clear();
        WriteStitchCodes(out, stitches);
        benchmark::DoNotOptimize(out.GetData());
    }
    ReportMegabytes(state, size_t(out.GetSize()));
}
BENCHMARK(EncodeStitches)->Unit(benchmark::kMillisecond);

// The batch writer from needle points, as a stitch list's segments hand them over.
void EncodeStitchesFromPoints(benchmark::State& state) {
    const std::vector<StitchCode>& stitches = StitchesToEncode();
    std::vector<CPoint> points;
    points.reserve(stitches.size());
    CPoint at(1500, 1000);
    for (const StitchCode& code : stitches) {
        at.Offset(code.a, code.b);
        points.push_back(at);
    }
    CStitchCodeBuffer out;
    for (auto _ : state) {
        out.Clear();
        CPoint from(1500, 1000);
        WriteStitchesTo(out, StitchCodeKind::Stitch, FALSE, points.data(), points.size(), from);
        benchmark::DoNotOptimize(out.GetData());
    }
    ReportMegabytes(state, size_t(out.GetSize()));
}
BENCHMARK(EncodeStitchesFromPoints)->Unit(benchmark::kMillisecond);

// The decoding benchmarks read a block of the mix above: seven short stitches to one long one,
// a jump, and colour changes, and sum what they read, so that nothing read goes unused.
const std::vector<BYTE>& BlockToDecode() {
    static const std::vector<BYTE> bytes = Encoded(Stitches(kStitches, 3000, 2000), 3000, 2000, 10);
    return bytes;
}

void DecodeStitchesPerCode(benchmark::State& state) {
    const std::vector<BYTE>& bytes = BlockToDecode();
    const CStitchCodeView view(bytes);
    for (auto _ : state) {
        int pos = 0, sum = 0;
        StitchHeader header;
        ReadStitchHeader(view, pos, header);
        for (StitchCode code; ReadStitchCode(view, pos, code) && code.kind != StitchCodeKind::End;)
            sum += code.a;
        benchmark::DoNotOptimize(sum);
    }
    ReportMegabytes(state, bytes.size());
}
BENCHMARK(DecodeStitchesPerCode)->Unit(benchmark::kMillisecond);

// The batch decoder into a block kept from one decode to the next, as a reader of many blocks
// would keep it.
void DecodeStitches(benchmark::State& state) {
    const std::vector<BYTE>& bytes = BlockToDecode();
    const CStitchCodeView view(bytes);
    StitchCodeBlock block;
    for (auto _ : state) {
        int pos = 0, sum = 0;
        StitchHeader header;
        ReadStitchHeader(view, pos, header);
        DecodeStitchCodes(view, pos, block);
        for (const StitchStep& step : block.stitches)
            sum += step.dx;
        for (const StitchCodeBlock::Mark& mark : block.marks)
            sum += mark.code.kind == StitchCodeKind::End ? 0 : mark.code.a;
        benchmark::DoNotOptimize(sum);
    }
    ReportMegabytes(state, bytes.size());
}
BENCHMARK(DecodeStitches)->Unit(benchmark::kMillisecond);

// The same with a fresh block each time, as a reader of one file has it.
void DecodeStitchesFresh(benchmark::State& state) {
    const std::vector<BYTE>& bytes = BlockToDecode();
    const CStitchCodeView view(bytes);
    for (auto _ : state) {
        StitchCodeBlock block;
        int pos = 0, sum = 0;
        StitchHeader header;
        ReadStitchHeader(view, pos, header);
        DecodeStitchCodes(view, pos, block);
        for (const StitchStep& step : block.stitches)
            sum += step.dx;
        benchmark::DoNotOptimize(sum);
    }
    ReportMegabytes(state, bytes.size());
}
BENCHMARK(DecodeStitchesFresh)->Unit(benchmark::kMillisecond);

// The Quillmere class takes a block this large (over the one-block size, within its upper
// limit), so the check runs to the end of the codes.
void CheckBlockOf900KB(benchmark::State& state) {
    constexpr int kColors = 10;
    const std::vector<BYTE> codes = Encoded(Stitches(kStitches, 3000, 2000), 3000, 2000, kColors, 900000);
    CMExeEmb block;
    block.SetSewData(0, codes);
    block.SetColorData(0, std::vector<BYTE>(kColors, 5));
    const BYTE empty[1] = {};
    for (int i = 0; i <= kColors; ++i)
        block.AddFonts(empty, 0);
    int passed = 0;
    for (auto _ : state) {
        LONG total = 0;
        CSize area;
        passed += block.ChkPesFormat(3, &total, area);
    }
    state.counters["passed"] = double(passed) / double(state.iterations());
    ReportMegabytes(state, codes.size());
}
BENCHMARK(CheckBlockOf900KB)->Unit(benchmark::kMillisecond);

} // namespace
