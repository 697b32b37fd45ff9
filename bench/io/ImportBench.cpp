// The import dialog's scan of a folder of 2,500 designs (each read from its file and drawn as a
// 64 x 64 thumbnail, as the dialog lists a folder), and the image-list switch while scrolling
// through them (the link chosen for the first visible item and the items it covers given their
// image indices). The designs are DST files of 3,000 stitches in five colours.
//
// Counters (wall-clock time): designs/s, and for the switch the items re-indexed per switch.
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/ui/io/ImportRules.h"
#include "editor/ui/io/PreviewArea.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/testing/UiTest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kDesigns = 2500;

CMorvSew ImportBenchWalk(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(-40, 40);
    CSew sew;
    CPoint at(0, 0);
    for (int c = 0; c < 5; ++c) {
        CPoints points;
        for (int i = 0; i < 600; ++i) {
            at.x = std::clamp(int(at.x) + step(random), -800, 800);
            at.y = std::clamp(int(at.y) + step(random), -800, 800);
            points.Add(at);
        }
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(c + 1), points, 1));
    }
    CMorvSew design;
    design.SetSewAndMask(sew, CMask(-800, 800, 1600, 1600, 0, 0, 0, 0));
    return design;
}

// The folder of designs, written once for the process and removed at its end.
class ImportBenchFolder {
public:
    ImportBenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "import-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
        for (int i = 0; i < kDesigns; ++i) {
            const CMorvSew design = ImportBenchWalk(unsigned(i % 50));
            CFile file((m_path + "/design" + std::to_string(i) + ".dst").c_str(),
                       CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            CDstFilter().Export(ar, &design);
            ar.Close();
            file.Close();
        }
    }
    ~ImportBenchFolder() { std::filesystem::remove_all(m_path); }
    CString Folder() const { return CString((m_path + "/").c_str()); }

private:
    std::string m_path;
};

const ImportBenchFolder& BenchFolder() {
    static const ImportBenchFolder folder;
    return folder;
}

void BM_ImportScan(benchmark::State& state) {
    const CString folder = BenchFolder().Folder();
    CWindowDC screen(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap thumbnail;
    thumbnail.CreateCompatibleBitmap(&screen, 64, 64);
    CBitmap* old = memory.SelectObject(&thumbnail);
    int listed = 0;
    for (auto _ : state) {
        CStringArray names;
        ListDesignFiles(folder, "*.dst", names);
        listed = 0;
        CImageListChain chain;
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            CMorvSew design;
            if (!ReadDesignFile(folder + names[i], design))
                continue;
            DrawStitchPreview(&memory, CRect(0, 0, 64, 64), design, nullptr, 0, FALSE);
            chain.AddThumbnail(listed++);
        }
        benchmark::DoNotOptimize(listed);
    }
    memory.SelectObject(old);
    state.counters["designs"] = listed;
    state.counters["designs/s"] =
        benchmark::Counter(double(listed) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ImageListSwitch(benchmark::State& state) {
    CImageListChain chain;
    for (int item = 0; item < kDesigns; ++item)
        chain.AddThumbnail(item);
    const std::vector<CImageListChain::Link>& links = chain.Links();
    if (links.size() < 2) {
        state.SkipWithError("the chain has a single link: there is no switch to measure");
        return;
    }
    std::vector<int> imageOf(kDesigns, 0);
    int current = 0;
    long long reindexed = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        // A jump of the scroll bar into the middle of the next link, so that every iteration
        // chooses another link and gives its items their image indices.
        next = (next + 1) % links.size();
        const int end = links[next].last < 0 ? kDesigns - 1 : links[next].last;
        const int firstVisible = (links[next].first + end) / 2;
        const int link = chain.LinkFor(firstVisible);
        if (link == current) {
            state.SkipWithError("a jump into another link did not switch");
            break;
        }
        const CImageListChain::Link& chosen = links[std::size_t(link)];
        const int last = chosen.last < 0 ? kDesigns - 1 : chosen.last;
        for (int item = chosen.first; item <= last; ++item)
            imageOf[std::size_t(item)] = CImageListChain::ImageIndex(chosen, item);
        reindexed += last - chosen.first + 1;
        current = link;
        benchmark::DoNotOptimize(imageOf.data());
    }
    state.counters["links"] = double(links.size());
    state.counters["items/switch"] =
        state.iterations() ? double(reindexed) / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_ImageListSwitch);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
