// Photo stitch on a 1000 x 1000 picture over 200 x 200 mm at scale position 4 (4.5 pixels per
// millimetre) in ten thread colours, as its dialogs compute: a refresh with every step stale
// (resample, directions, colours), a refresh after a tone change only (the picture toned,
// resampled and coloured again), OK to the stitches in each line mode (joining the lines and
// dividing them into stitches), and the six tone candidates. Each refresh and OK is to stay
// within 2 s, the tone-only refresh within 0.5 s, the candidates within 2 s.
#include "editor/ui/image/photo/PhotoThreads.h"
#include "editor/ui/image/photo/PhotoWizard.h"
#include "editor/ui/image/photo/SketchCandidatesDlg.h"

#include "charts/ChartData.h"
#include "charts/ColData.h"
#include "stitch/model/Sew.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times the photo stitch steps from a toned picture to finished stitches, calling the wizard and
// its generator directly. One fixture is built on first use, before any timed loop, and shared, so
// its generator and parameters carry over from one benchmark to the next. Its Compute resamples,
// optionally finds directions, then colours the lines. The directions stay in arrays the caller
// holds, which is how a tone-only refresh reuses them. As param.useFlags points into flags, that
// vector must not be resized after construction.
struct PhotoBenchSetup {
    CColData colours;
    CBitmapEx picture;
    std::unique_ptr<CPhotoWizard> wizard;
    RotateLineParam param;
    std::vector<int> flags;

    PhotoBenchSetup() {
        CChartData chart("Bench", "", 0, 0);
        for (int i = 0; i < 40; ++i) {
            const int r = (i * 53) % 256, g = (i * 97) % 256, b = (i * 151) % 256;
            chart.AddData(CThreadCol(CString(std::to_string(i).c_str()), RGB(r, g, b), "T", 0, "", UINT(300 + i)));
        }
        colours.SetDefaultColorNames();
        colours.AddChart(0, &chart);
        colours.SetCurrentChart(0);
        picture.AllocTrueBMP(1000, 1000, 255);
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1000; ++x) {
                const double d = std::hypot(x - 500.0, y - 500.0);
                // The sine keeps the value between 28 and 228, so the rings have soft edges and
                // the mask changes nothing.
                const BYTE v = BYTE(int(128 + 100 * std::sin(d / 40.0)) & 255);
                picture.SetColorDot(x, y, RGBQUAD{BYTE(x / 4), v, BYTE(y / 4), 0});
            }
        wizard = std::make_unique<CPhotoWizard>(&colours, 0, RGB(255, 255, 255));
        wizard->m_rcWork = CRect(0, 0, 1000, 1000);
        // One flag for each thread and one more at the end, which is also set below. Threads 0, 4
        // and so on up to 36 are in use, ten in all.
        flags.assign(size_t(wizard->ThreadTotal()) + 1, 0);
        for (int i = 0; i < 10; ++i)
            flags[size_t(i * 4)] = 1;
        flags.back() = 1;
        param.useFlags = flags.data();
        param.outputWidth = 200, param.outputHeight = 200;
        param.outputScale = 4.5;
        param.pitch = 30;
        // The same 30 as the pitch, taken as tenths of a millimetre: 3 mm at 4.5 pixels per
        // millimetre is 13.5 pixels before rounding.
        param.lineLength = PhotoStitch::Round(30 * 4.5 / 10);
        param.useBackground = 0;
        CRotateLine& generator = wizard->Generator();
        generator.SetBMPOrg(&picture);
        generator.SetBMPOrgRect(wizard->m_rcWork);
        CRect rect(-1, 0, 0, 0);
        wizard->PrepareFeatureImage(rect, &param);
    }
    // Every step, as a refresh with all dirty bits runs them.
    void Compute(CBitmapEx& toned, bool directions, std::unique_ptr<double[]>& d, std::unique_ptr<int[]>& s) {
        CRotateLine& generator = wizard->Generator();
        // Has to come first: the width and height read next are those of the picture resampled
        // here, and the later steps take them as their size.
        generator.MakeRSP(200, 200, param.outputScale, &toned);
        const int w = generator.GetRSPWidth(), h = generator.GetRSPHight();
        // When this is skipped, d and s must still hold the arrays of an earlier run at the same
        // output size, since the colouring below is given them.
        if (directions) {
            double* dd = nullptr;
            int* ss = nullptr;
            generator.CreateRotateLines(&param, w, h, &dd, &ss);
            // The two arrays now belong to the caller's pointers, which free those of the previous
            // run.
            d.reset(dd), s.reset(ss);
        }
        generator.DecideColorForRotateLine(&param, w, h, d.get(), s.get());
    }
};

PhotoBenchSetup& Setup() {
    static PhotoBenchSetup setup;
    return setup;
}

void RefreshEveryStep(benchmark::State& state) {
    PhotoBenchSetup& s = Setup();
    std::unique_ptr<double[]> d;
    std::unique_ptr<int[]> f;
    for (auto _ : state) {
        CBitmapEx toned;
        PhotoStitch::AdjustPicture(s.picture, toned, 6, 5);
        s.Compute(toned, true, d, f);
    }
}
BENCHMARK(RefreshEveryStep)->Unit(benchmark::kMillisecond);

void RefreshToneOnly(benchmark::State& state) {
    PhotoBenchSetup& s = Setup();
    std::unique_ptr<double[]> d;
    std::unique_ptr<int[]> f;
    CBitmapEx first;
    PhotoStitch::AdjustPicture(s.picture, first, 5, 5);
    // Fills d and f before the timing starts, since the loop below does not ask for directions.
    s.Compute(first, true, d, f);
    int tone = 4;
    for (auto _ : state) {
        CBitmapEx toned;
        PhotoStitch::AdjustPicture(s.picture, toned, tone, 5);
        // Alternates between 4 and 6, so no run gets the same toned picture as the one before it.
        tone = tone == 4 ? 6 : 4;
        s.Compute(toned, false, d, f);
    }
}
BENCHMARK(RefreshToneOnly)->Unit(benchmark::kMillisecond);

void OkToStitches(benchmark::State& state) {
    PhotoBenchSetup& s = Setup();
    s.param.reduceJumps = int(state.range(0));
    std::unique_ptr<double[]> d;
    std::unique_ptr<int[]> f;
    long stitches = 0;
    for (auto _ : state) {
        // ConnectRotateLines is passed no lines and works on what the wizard holds, so each run
        // computes them afresh outside the measured time.
        state.PauseTiming();
        s.Compute(s.picture, true, d, f);
        state.ResumeTiming();
        s.wizard->ConnectRotateLines(&s.param);
        CSew sew;
        s.wizard->MakeSewFromLines(s.picture, 2, sew, 2000, 2000, 30, nullptr);
        stitches = sew.GetStitchCount();
    }
    // The parameters are shared, so the line mode must not carry over into benchmarks that run
    // later.
    s.param.reduceJumps = 0;
    state.counters["stitches"] = double(stitches);
}
BENCHMARK(OkToStitches)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SixCandidates(benchmark::State& state) {
    PhotoBenchSetup& s = Setup();
    CBitmapEx pictures[6];
    for (auto _ : state) {
        CSketchCandidatesDlg candidates;
        candidates.m_bColour = 1;
        candidates.m_pSource = &s.picture;
        candidates.m_pCandidates = pictures;
        candidates.m_pGenerator = &s.wizard->Generator();
        candidates.m_pParam = &s.param;
        candidates.m_nThreadTotal = s.wizard->ThreadTotal();
        candidates.m_pWorkRect = &s.wizard->m_rcWork;
        candidates.m_pColorTable = s.wizard->ColorTable();
        candidates.MakeCandidates();
        benchmark::DoNotOptimize(pictures[5].GetWidth());
    }
}
BENCHMARK(SixCandidates)->Unit(benchmark::kMillisecond);

} // namespace
