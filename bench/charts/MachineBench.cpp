// Machine stitch codes: writing and reading a million stitches, and the whole machine-class check
// of a block of about 900 KB of codes.
#include "charts/MExeEmb.h"
#include "charts/StitchCodes.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kStitches = 1000000;

// Mostly short stitches as fills make them, one in eight long as satin edges make them, the pen
// kept inside w x h.
std::vector<StitchCode> Stitches(int count, int w, int h) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> shortStep(-60, 60), longStep(-900, 900);
    std::vector<StitchCode> codes;
    codes.reserve(size_t(count));
    int x = w / 2, y = h / 2;
    for (int i = 0; i < count; ++i) {
        const bool isLong = i % 8 == 0;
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

void EncodeStitches(benchmark::State& state) {
    const std::vector<StitchCode> stitches = Stitches(kStitches, 3000, 2000);
    for (auto _ : state) {
        CStitchCodeBuffer out;
        out.Reserve(stitches.size() * 4 + 256);
        for (const StitchCode& code : stitches)
            WriteStitchCode(out, code);
        benchmark::DoNotOptimize(out.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(EncodeStitches)->Unit(benchmark::kMillisecond);

void DecodeStitches(benchmark::State& state) {
    const std::vector<BYTE> bytes = Encoded(Stitches(kStitches, 3000, 2000), 3000, 2000, 10);
    const CStitchCodeView view(bytes);
    for (auto _ : state) {
        int pos = 0, sum = 0;
        StitchHeader header;
        ReadStitchHeader(view, pos, header);
        for (StitchCode code; ReadStitchCode(view, pos, code) && code.kind != StitchCodeKind::End;)
            sum += code.a;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(DecodeStitches)->Unit(benchmark::kMillisecond);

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
    state.SetBytesProcessed(state.iterations() * int64_t(codes.size()));
}
BENCHMARK(CheckBlockOf900KB)->Unit(benchmark::kMillisecond);

} // namespace
