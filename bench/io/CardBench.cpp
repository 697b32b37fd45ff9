// A full card: 255 designs built into a 2 MB image, and the image parsed back. The user waits
// on the writer, not on these: each should stay well under 100 ms.
#include "editor/model/io/cards/CardImage.h"

#include <benchmark/benchmark.h>

namespace {

// Generates a full set of card designs and times building them into an image and parsing that
// image back. The designs are made before the timed loop. BuildImage gets plain pointers to them,
// so the owning vector must outlive the pointer list. The parse benchmark builds one image of its
// own first and reads that same image in each run.
std::vector<std::unique_ptr<CMExeEmb>> CardBenchDesigns() {
    std::vector<std::unique_ptr<CMExeEmb>> designs;
    for (int i = 0; i < CCardImage::MaxDesigns; ++i) {
        auto design = std::make_unique<CMExeEmb>();
        // Every third design has one colour and the rest have four, which gives 1806 or 7215 bytes
        // of stitch codes.
        const int colours = i % 3 == 0 ? 1 : 4;
        std::vector<BYTE> codes = {0xF0, 0xB0, 0x04, 0xB0, 0x04};
        for (int c = 0; c < colours; ++c) {
            if (c > 0)
                codes.insert(codes.end(), {0xFE, 0xB0, 0x01});
            // These bytes stay below 40 and 50, so none can equal the 0xB0, 0xF0, 0xFE or 0xFF
            // placed around them.
            for (int s = 0; s < 900; ++s)
                codes.insert(codes.end(), {BYTE(s % 40), BYTE((s * 3) % 50)});
        }
        codes.push_back(0xFF);
        design->SetSew1Data(codes.data(), int(codes.size()));
        std::vector<BYTE> colourCodes(size_t(colours), BYTE(1 + i % 60));
        design->SetColor1Data(colourCodes.data(), colours);
        // One preview more than there are colours. The fill byte wraps past 255: t = 4 of design
        // 254 gives 2.
        for (int t = 0; t <= colours; ++t) {
            std::vector<BYTE> preview(CCardImage::PreviewSize, BYTE(t + i));
            design->AddFonts(preview.data(), int(preview.size()));
        }
        design->m_bDisplayData = TRUE;
        for (int c = 0; c < colours; ++c) {
            design->m_ThreadLCDData.push_back({});
            design->m_RGBValues.Add(DWORD(0x203040));
        }
        designs.push_back(std::move(design));
    }
    return designs;
}

// Serves both as the allocated size and as the limit given to BuildImage, so the two cannot drift
// apart.
constexpr int kCardBenchSize = 0x200000;

void BM_CardBuild255(benchmark::State& state) {
    const auto owned = CardBenchDesigns();
    CardDesigns designs;
    for (const auto& d : owned)
        designs.push_back(d.get());
    int used = 0;
    for (auto _ : state) {
        // A new image for each run, so its allocation is part of the measured time.
        CCardImage image;
        image.AllocImage(kCardBenchSize);
        if (!image.BuildImage(designs, kCardBenchSize, used, 1))
            state.SkipWithError("the designs do not fit");
        benchmark::DoNotOptimize(image.Image().data());
    }
    state.counters["used bytes"] = used;
}
BENCHMARK(BM_CardBuild255)->Unit(benchmark::kMillisecond);

void BM_CardParse255(benchmark::State& state) {
    const auto owned = CardBenchDesigns();
    CardDesigns designs;
    for (const auto& d : owned)
        designs.push_back(d.get());
    CCardImage image;
    int used = 0;
    image.AllocImage(kCardBenchSize);
    if (!image.BuildImage(designs, kCardBenchSize, used, 1))
        state.SkipWithError("the designs do not fit");
    for (auto _ : state) {
        std::vector<std::unique_ptr<CMExeEmb>> parsed;
        // The count catches a parse that succeeds but returns too few designs.
        if (!CCardImage::ParseImage(image.Image(), 3, parsed) || parsed.size() != owned.size())
            state.SkipWithError("the parse failed");
        benchmark::DoNotOptimize(parsed.data());
    }
}
BENCHMARK(BM_CardParse255)->Unit(benchmark::kMillisecond);

} // namespace
