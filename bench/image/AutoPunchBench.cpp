// Auto punch: the first analysis of a picture (smoothing, colour reduction, regions, colour lists,
// outlines), what OK does with it (both outline forms and their conversion into sorted records),
// and the conversion of many regions.
#include "editor/ui/image/autopunch/FullAuto.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Blobs of n colours with soft edges and some noise, as a photographed drawing gives them.
std::vector<BYTE> BlobPicture(int size, int colours) {
    // Rows of a DIB are padded to a multiple of four bytes: a width of 2501 takes 7503 bytes of
    // pixels and a stride of 7504.
    const int stride = (size * 3 + 3) & ~3;
    // Header and pixels share one block. At 24 bits there is no colour table, so the pixels begin
    // right at byte 40.
    std::vector<BYTE> dib(40 + std::size_t(stride) * std::size_t(size), 255);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = size;
    // A positive height means that the rows are stored from the bottom up, so y = 0 below is the
    // lowest row.
    header.biHeight = size;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(dib.data(), &header, 40);
    unsigned seed = 12345;
    // A small generator of its own, so the picture is the same with every standard library.
    // Unsigned overflow wraps by definition; the shift keeps the upper 16 bits, 0 to 65535. The
    // seed is held by reference, so the blobs and the noise draw on one sequence.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const int blobs = colours * 4;
    std::vector<int> cx(blobs), cy(blobs), r(blobs), c(blobs);
    for (int b = 0; b < blobs; ++b) {
        cx[b] = int(next() % unsigned(size));
        cy[b] = int(next() % unsigned(size));
        // For a size of 1000 the radius lies between 50 and 150.
        r[b] = size / 20 + int(next() % unsigned(size / 10 + 1));
        // Index 0 is kept for the background, so blobs take 1 to colours - 1. There must be at
        // least two colours, or this divides by zero.
        c[b] = 1 + b % (colours - 1);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int colour = 0;
            // There is no early exit: where blobs overlap, the last one wins. At 2500 pixels and
            // 50 colours this makes 1.25 billion tests, which is why the picture is built outside
            // the timed loops.
            for (int b = 0; b < blobs; ++b)
                if ((x - cx[b]) * (x - cx[b]) + (y - cy[b]) * (y - cy[b]) < r[b] * r[b])
                    colour = c[b];
            BYTE* p = dib.data() + 40 + std::size_t(stride) * std::size_t(y) + std::size_t(x) * 3;
            const int noise = int(next() % 9) - 4;
            // Bytes are in the order blue, green, red. Index 5 gives 109, 243 and 227 before the
            // noise. Without the clamp, a background byte of 0 with noise -4 would wrap to 252.
            p[0] = BYTE(std::clamp((colour * 73) % 256 + noise, 0, 255));
            p[1] = BYTE(std::clamp((colour * 151) % 256 + noise, 0, 255));
            p[2] = BYTE(std::clamp((colour * 199) % 256 + noise, 0, 255));
        }
    return dib;
}

// Timed as a whole in one benchmark and used as untimed preparation in the next, where the engine
// it leaves behind supplies the regions.
void FirstAnalysis(CSegmentor& engine, const std::vector<BYTE>& dib, int colours) {
    engine.SetImageRealRect(0, 0, 1000, 1000);
    engine.SetDIBData(dib.data(), dib.size());
    engine.CopyBMPData_DataToOriginal();
    engine.SetSegmentationSensitivity(65);
    engine.DoSegmentation(colours, CDWordArray(), 1.5, 0, nullptr);
    // The caller owns the returned array. Its contents are not used here; the call is made for its
    // share of the work.
    short count = 0;
    COLORREF* list = nullptr;
    engine.GetColorList(&count, &list, 0);
    delete[] list;
    engine.MarkBackground();
    engine.SetNearestThreadColorList(CSegmentor::kListLab);
    engine.CopyOutlines();
}

void BM_AutoPunchFirstAnalysis(benchmark::State& state) {
    const int size = int(state.range(0)), colours = int(state.range(1));
    const std::vector<BYTE> dib = BlobPicture(size, colours);
    for (auto _ : state) {
        // A new engine for each pass, so no result of an earlier analysis is reused; making and
        // destroying it is part of the time.
        CSegmentor engine;
        FirstAnalysis(engine, dib, colours);
        benchmark::DoNotOptimize(engine.RegionCount());
    }
}
BENCHMARK(BM_AutoPunchFirstAnalysis)->Args({1000, 10})->Args({2500, 50})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AutoPunchOkToRecords(benchmark::State& state) {
    const int size = int(state.range(0)), colours = int(state.range(1));
    const std::vector<BYTE> dib = BlobPicture(size, colours);
    CSegmentor engine;
    FirstAnalysis(engine, dib, colours);
    for (auto _ : state) {
        CGTRegions curved, straight;
        // The regions are fetched twice, with 1 for the curved form and 0 for the straight one,
        // because the conversion below takes both.
        engine.GetRegions(&curved, 1);
        engine.GetRegions(&straight, 0);
        APElementList records;
        ConvertRegionsToOutlines(curved, records, 1, &straight);
        SortRegionOutlines(records);
        state.counters["regions"] = double(records.size());
    }
}
BENCHMARK(BM_AutoPunchOkToRecords)->Args({1000, 10})->Args({2500, 50})->Unit(benchmark::kMillisecond)->Iterations(1);

// 500 regions of 1,000 straight points each: rings of a wobbly circle side by side.
void BM_AutoPunchConvert500Regions(benchmark::State& state) {
    CGTRegions list;
    for (int r = 0; r < 500; ++r) {
        CGTRegion region;
        region.m_nColor = 1 + r % 10;
        CGTPolygon polygon;
        // A grid of 25 columns and 20 rows, 400 apart. No radius exceeds 160, so neighbouring
        // rings stay at least 80 apart. Region 26 is centred on (400, 400).
        const double cx = (r % 25) * 400.0, cy = (r / 25) * 400.0;
        for (int k = 0; k < 1000; ++k) {
            // The end angle of one line is the start angle of the next, so the 1000 lines join up,
            // and the last returns to the first point apart from rounding.
            const double a0 = k * 2 * 3.14159265358979 / 1000, a1 = (k + 1) * 2 * 3.14159265358979 / 1000;
            const double r0 = 150 + 10 * std::sin(7 * a0), r1 = 150 + 10 * std::sin(7 * a1);
            CGTLine l;
            // Each control point sits on its own end of the line, which makes the curve a straight
            // one.
            l.m_fStartX = l.m_fCtrl1X = float(cx + r0 * std::cos(a0));
            l.m_fStartY = l.m_fCtrl1Y = float(cy + r0 * std::sin(a0));
            l.m_fEndX = l.m_fCtrl2X = float(cx + r1 * std::cos(a1));
            l.m_fEndY = l.m_fCtrl2Y = float(cy + r1 * std::sin(a1));
            polygon.m_lines.push_back(l);
        }
        // The count is a separate field that adding lines does not change, so it is set by hand to
        // match them.
        polygon.m_nCount = 1000;
        region.m_polygons.push_back(polygon);
        list.m_regions.push_back(region);
    }
    for (auto _ : state) {
        APElementList records;
        // With 0 and no second list, only the straight form is converted.
        ConvertRegionsToOutlines(list, records, 0, nullptr);
        SortRegionOutlines(records);
        benchmark::DoNotOptimize(records.size());
    }
}
BENCHMARK(BM_AutoPunchConvert500Regions)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
