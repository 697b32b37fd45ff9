// The design browser's work on files: 500 designs converted to DST on one core and on all the
// process may use (run under `taskset` for a given count), 500 designs copied into a folder, and a
// search through 5,000 designs in 50 folders into the list in its window.
#include "browser/convert/ConvertDesigns.h"
#include "browser/files/FileOperations.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/search/ui/SearchCommands.h"
#include "browser/tree/LeftView.h"

#include "editor/model/io/stitchfiles/DstFilter.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// One block only, with x below 900 and y below 700, so the points fit the mask.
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
        // Each item gets a design of its own, 8,000 stitches long, so the plan covers four million
        // stitches.
        item->m_pSew = std::make_shared<CMorvSew>(Zigzag(8000));
        Convert::Planned planned;
        // The plan borrows the item. Moving the unique_ptr into the vector below leaves the item
        // where it is, so this pointer stays good even when the vector grows.
        planned.item = item.get();
        planned.format = "DST";
        planned.target = Convert::TargetPath(*item, path, "DST");
        planned.action = Convert::Action::Write;
        plan.push_back(planned);
        items.push_back(std::move(item));
    }
    const int cores = int(state.range(0));
    for (auto _ : state) {
        // The results, flags and cancel switch are new for each pass, so no pass finds the output
        // of the one before. Nothing here sets cancel.
        std::vector<Convert::Encoded> results;
        std::vector<char> done;
        std::atomic<bool> cancel{false};
        Convert::EncodeAll(plan, {}, results, done, cancel, {}, cores);
        benchmark::DoNotOptimize(results.data());
    }
    // The plan still holds pointers to these items, so it must not be read after this.
    items.clear();
}
// Arg(1) is the one-core run and Arg(0) the run on all cores. Wall time is used because the
// library's CPU time covers only the main thread by default, and would miss work done on others.
BENCHMARK(BM_Convert500ToDst)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_Copy500Designs(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string root = folder.path().toLocal8Bit().constData();
    std::vector<CString> sources;
    // Filler rather than stitch data; 500 files of 20,000 bytes make 10 MB to copy in each pass.
    const std::string bytes(20000, 'x');
    for (int i = 0; i < 500; ++i) {
        const std::string name = root + "/design" + std::to_string(i) + ".dst";
        // The temporary stream closes at the end of the statement, so each file is complete before
        // any copying starts.
        std::ofstream(name, std::ios::binary) << bytes;
        sources.emplace_back(name.c_str());
    }
    int round = 0;
    for (auto _ : state) {
        // A new folder for each pass (copy0, copy1, copy2) keeps the names from clashing with
        // earlier copies. They pile up until the temporary folder is removed.
        const std::string target = root + "/copy" + std::to_string(round++);
        std::filesystem::create_directories(target);
        const VaultFiles::Result result =
            VaultFiles::TransferFiles(sources, CString((target + "/").c_str()), VaultFiles::Transfer::Copy, {});
        if (result.written.size() != sources.size())
            state.SkipWithError("not every design was copied");
    }
}
BENCHMARK(BM_Copy500Designs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 5,000 small DST designs in 50 folders, one name in ten a rose; the search for "rose" reads only
// the roses and lists them.
void BM_Search5000DesignsIn50Folders(benchmark::State& state) {
    QTemporaryDir root;
    CMemFile memory;
    {
        // The archive lives in its own scope and is closed before the memory file is read. One
        // encoded design serves as the content of all 5,000 files.
        CArchive ar(&memory, CArchive::store);
        CDstFilter dst;
        const CMorvSew design = Zigzag(400);
        dst.Export(ar, &design);
        ar.Close();
    }
    std::string bytes(std::size_t(memory.GetLength()), '\0');
    // Writing left the position at the end, so it is moved back before the bytes are read.
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    for (int f = 0; f < 50; ++f) {
        const std::string folder = root.path().toStdString() + "/folder" + std::to_string(f);
        std::filesystem::create_directories(folder);
        // Names are rose0, tulip1 and so on up to tulip99, with ten roses in each folder.
        for (int i = 0; i < 100; ++i)
            std::ofstream(folder + "/" + (i % 10 == 0 ? "rose" : "tulip") + std::to_string(i) + ".dst",
                          std::ios::binary) << bytes;
    }
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, "search bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 820));
    {
        // The search is given the tree and the list, so they are declared first and destroyed
        // after it. The scope ends before the frame's window is destroyed.
        CLeftView tree(TreeSources{});
        CDesignListView list(nullptr);
        list.Create(frame, 1);
        CSearchCommands search(*frame, tree, list);
        SearchCriteria criteria = SearchCriteria::Defaults();
        criteria.byName = 1;
        criteria.name = "rose";
        for (auto _ : state) {
            // The previous pass's finds are cleared before the list is filled again, so the roses
            // do not add up from pass to pass.
            list.SearchResults().clear();
            list.FillFromFolder(MarkerSearch);
            // Fifty folders with ten roses each make the 500 expected; any other count marks the
            // run as failed.
            if (search.SearchFrom(CString((root.path().toStdString() + "/").c_str()), criteria) != 500)
                state.SkipWithError("not every rose was found");
        }
        list.DestroyWindow();
    }
    frame->DestroyWindow();
}
BENCHMARK(BM_Search5000DesignsIn50Folders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    // The session is set up before any benchmark runs, as the search one creates windows, and
    // lasts until main returns.
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
