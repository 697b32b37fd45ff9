// The design browser's work on files: 500 designs converted to DST on one core and on all the
// process may use (run under `taskset` for a given count), and 500 designs copied into a folder.
#include "browser/convert/ConvertDesigns.h"
#include "browser/files/FileOperations.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

CMorvSew Zigzag(int n) {
    CMorvSew design;
    CPoints points;
    for (int i = 0; i < n; ++i)
        points.Add(CPoint((i * 37) % 900, (i % 2) * 300 + (i * 11) % 400));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, 20, points, 1));
    CMask mask;
    mask.SetMask(0, 0, 900, 700, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    return design;
}

void BM_Convert500ToDst(benchmark::State& state) {
    QTemporaryDir folder;
    const CString path = CString(folder.path().toLocal8Bit().constData()) + "/";
    std::vector<std::unique_ptr<DesignListItem>> items;
    std::vector<Convert::Planned> plan;
    for (int i = 0; i < 500; ++i) {
        auto item = std::make_unique<DesignListItem>();
        item->m_strFolder = path;
        item->m_strFileName.Format("design%03d.exp", i);
        item->m_strExt = "EXP";
        item->m_pSew = new CMorvSew(Zigzag(8000));
        Convert::Planned planned;
        planned.item = item.get();
        planned.format = "DST";
        planned.target = Convert::TargetPath(*item, path, "DST");
        planned.action = Convert::Action::Write;
        plan.push_back(planned);
        items.push_back(std::move(item));
    }
    const int cores = int(state.range(0));
    for (auto _ : state) {
        std::vector<Convert::Encoded> results;
        std::vector<char> done;
        std::atomic<bool> cancel{false};
        Convert::EncodeAll(plan, {}, results, done, cancel, {}, cores);
        benchmark::DoNotOptimize(results.data());
    }
    for (auto& item : items)
        delete item->m_pSew;
}
BENCHMARK(BM_Convert500ToDst)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_Copy500Designs(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string root = folder.path().toLocal8Bit().constData();
    std::vector<CString> sources;
    const std::string bytes(20000, 'x');
    for (int i = 0; i < 500; ++i) {
        const std::string name = root + "/design" + std::to_string(i) + ".dst";
        std::ofstream(name, std::ios::binary) << bytes;
        sources.emplace_back(name.c_str());
    }
    int round = 0;
    for (auto _ : state) {
        const std::string target = root + "/copy" + std::to_string(round++);
        std::filesystem::create_directories(target);
        const VaultFiles::Result result =
            VaultFiles::TransferFiles(sources, CString((target + "/").c_str()), VaultFiles::Transfer::Copy, {});
        if (result.written.size() != sources.size())
            state.SkipWithError("not every design was copied");
    }
}
BENCHMARK(BM_Copy500Designs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
