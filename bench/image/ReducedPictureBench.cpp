// A picture far larger than the program holds, as a user opens one: a 20000 x 20000 colour PNG
// read reduced (by 5, to 4000 x 4000), row by row, on one core. Reports the process's peak
// resident memory (max_rss_kb) with the file's bytes already in memory.
#include "platform/imaging/PictureFiles.h"
#include "testsupport/PngRows.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QImage>

#include <sys/resource.h>

#include <vector>

namespace {

// Boxes of 5 x 5 pixels of colours of their own, each row of a box's band the one above: a
// photo-sized file that deflates to a few megabytes.
QByteArray LargeColourPng() {
    const int side = 20000;
    PngRows png(side, side, 2);
    std::vector<unsigned char> row(size_t(side) * 3), same(size_t(side) * 3, 0);
    for (int y = 0; y < side; ++y) {
        if (y % 5 != 0) {
            png.Row(2, same.data(), same.size());
            continue;
        }
        for (int x = 0; x < side; ++x) {
            const int bx = x / 5, by = y / 5;
            row[size_t(x) * 3] = static_cast<unsigned char>((bx * 7 + by * 13) % 251);
            row[size_t(x) * 3 + 1] = static_cast<unsigned char>((bx * 3 + by * 5) % 241);
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>((bx + by * 11) % 239);
        }
        png.Row(0, row.data(), row.size());
    }
    const std::string& bytes = png.Finish();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

void ReadReduced(benchmark::State& state) {
    static const QByteArray file = LargeColourPng();
    int factor = 0;
    for (auto _ : state) {
        QImage image;
        const PictureFiles::Fault fault =
            PictureFiles::ReadWithin(file, qsizetype(1) << 26, PictureFiles::kReducedPixels, image, factor);
        if (fault != PictureFiles::Fault::None || image.width() != 4000) {
            state.SkipWithError("the picture was not read reduced");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_kb"] = double(usage.ru_maxrss);
    state.counters["file_kb"] = double(file.size()) / 1024;
    state.counters["factor"] = factor;
}
BENCHMARK(ReadReduced)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
