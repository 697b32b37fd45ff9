// The design browser's figures: a folder of 2,500 generated designs listed (read on the cores the
// process may use; run under `taskset -c 0,1` for two), the first paint of 40 thumbnails, and a
// paint of the rendered grid scrolled by a row, which must fit in one frame of a 60 Hz screen.
//
// A folder of 10,000 designs, copies of a dozen varied ones (DST and EXP by our own writers, a
// few hundred to 20,000 stitches, one to eight threads): listed into the list in its window
// within a second (BM_List10000Designs), the thumbnails of the page in sight within 0.3 s
// (BM_VisibleThumbnailsOf10000), every thumbnail, page after page, within 5 s on all cores
// (BM_AllThumbnailsOf10000), in at most 500 MB (each one's peak_mb counter: the process's
// largest resident size so far).
#include "browser/formats/DesignReading.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/tests/VariedFolder.h"

#include "editor/model/io/stitchfiles/DstFilter.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

// A zigzag of n stitches in one colour, as the DST writer writes it.
std::vector<BYTE> BenchDst(int n, UINT colour) {
    CMorvSew design;
    CPoints points;
    for (int i = 0; i < n; ++i)
        points.Add(CPoint((i * 37) % 900, (i % 2) * 300 + (i * 11) % 400));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, colour, points, 1));
    CMask mask;
    mask.SetMask(0, 0, 900, 700, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        CDstFilter dst;
        dst.Export(ar, &design);
        ar.Close();
    }
    std::vector<BYTE> bytes(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// A folder of count designs of 400 to 2,000 stitches each.
struct BenchFolder {
    explicit BenchFolder(int count) {
        for (int i = 0; i < count; ++i) {
            const std::vector<BYTE> bytes = BenchDst(400 + (i * 97) % 1600, UINT(1 + i % 8));
            std::ofstream(dir.path().toStdString() + "/design" + std::to_string(i) + ".dst", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        path = CString((dir.path().toStdString() + "/").c_str());
    }
    QTemporaryDir dir;
    CString path;
};

// count designs, copies of twelve varied ones in turn.
struct VariedFolder {
    explicit VariedFolder(int count) {
        variedfolder::WriteVariedFolder(dir.path().toStdString(), count);
        path = CString((dir.path().toStdString() + "/").c_str());
    }
    QTemporaryDir dir;
    CString path;
};

VariedFolder& TenThousand() {
    static VariedFolder folder(10000);
    return folder;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The list in a full-HD window, its grid of small thumbnails shown or not.
struct TenThousandWindow {
    explicit TenThousandWindow(bool thumbnails) : list(nullptr) {
        frame = new CFrameWnd;
        frame->Create(nullptr, "ten thousand", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1920, 1080));
        list.Create(frame, 1);
        list.MoveWindow(0, 0, 1900, 1000);
        if (thumbnails) {
            list.SetThumbnailSize(FALSE);
            list.ShowThumbnails(TRUE);
        }
        frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
    }
    ~TenThousandWindow() {
        list.DestroyWindow();
        frame->DestroyWindow();
    }
    CDesignListView list;
    CFrameWnd* frame;
};

void BM_List10000Designs(benchmark::State& state) {
    VariedFolder& folder = TenThousand();
    TenThousandWindow window(false);
    for (auto _ : state) {
        window.list.FillFromFolder(folder.path);
        if (window.list.RowCount() != 10000)
            state.SkipWithError("not every design was listed");
    }
    state.counters["peak_mb"] = PeakMegabytes();
    state.SetLabel("goal: 1 s");
}
BENCHMARK(BM_List10000Designs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_VisibleThumbnailsOf10000(benchmark::State& state) {
    VariedFolder& folder = TenThousand();
    TenThousandWindow window(true);
    window.list.FillFromFolder(folder.path);
    int pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < window.list.RowCount(); ++i)
            window.list.Row(i)->m_pThumbnail.reset();
        const int before = window.list.Thumbs().RenderedCount();
        state.ResumeTiming();
        benchmark::DoNotOptimize(window.list.Thumbs().PaintImage());
        pictures = window.list.Thumbs().RenderedCount() - before;
    }
    state.counters["pictures"] = double(pictures);
    state.counters["peak_mb"] = PeakMegabytes();
    state.SetLabel("goal: 0.3 s");
}
BENCHMARK(BM_VisibleThumbnailsOf10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_AllThumbnailsOf10000(benchmark::State& state) {
    VariedFolder& folder = TenThousand();
    TenThousandWindow window(true);
    window.list.FillFromFolder(folder.path);
    CThumbView& thumbs = window.list.Thumbs();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < window.list.RowCount(); ++i)
            window.list.Row(i)->m_pThumbnail.reset();
        thumbs.SendMessage(WM_VSCROLL, SB_TOP);
        const int before = thumbs.RenderedCount();
        state.ResumeTiming();
        // Page after page to the end, each page painted as it comes into sight.
        while (thumbs.RenderedCount() - before < window.list.RowCount()) {
            const int had = thumbs.RenderedCount();
            benchmark::DoNotOptimize(thumbs.PaintImage());
            thumbs.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
            if (thumbs.RenderedCount() == had && had - before > 0) {
                benchmark::DoNotOptimize(thumbs.PaintImage());
                if (thumbs.RenderedCount() == had)
                    break;
            }
        }
        if (thumbs.RenderedCount() - before != window.list.RowCount())
            state.SkipWithError("not every thumbnail was made");
    }
    state.counters["peak_mb"] = PeakMegabytes();
    state.counters["cores"] = ReadingCores();
    state.SetLabel("goal: 5 s");
}
BENCHMARK(BM_AllThumbnailsOf10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ListFolderOf2500Designs(benchmark::State& state) {
    static BenchFolder folder(2500);
    for (auto _ : state) {
        std::vector<DesignListItem*> items;
        for (const FolderDesign& design : ListFolderDesigns(folder.path)) {
            auto* item = new DesignListItem;
            item->m_strFolder = folder.path;
            item->m_strFileName = design.name;
            item->m_strExt = design.ext;
            items.push_back(item);
        }
        std::vector<char> read;
        const int count = ReadDesignFiles(items, DesignReadSettings{}, read);
        if (count != 2500)
            state.SkipWithError("not every design was read");
        for (DesignListItem* item : items)
            FreeDesignListItem(item);
    }
    state.counters["cores"] = ReadingCores();
}
BENCHMARK(BM_ListFolderOf2500Designs)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list in a window, with the grid over it, filled from a folder.
struct BenchGrid {
    BenchGrid(int designs, BOOL large) : folder(designs), list(nullptr) {
        frame = new CFrameWnd;
        frame->Create(nullptr, "grid bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 820));
        list.Create(frame, 1);
        list.MoveWindow(0, 0, 960, 780);
        list.FillFromFolder(folder.path);
        list.SetThumbnailSize(large);
        list.ShowThumbnails(TRUE);
        frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
    }
    ~BenchGrid() {
        list.DestroyWindow();
        frame->DestroyWindow();
    }
    BenchFolder folder;
    CDesignListView list;
    CFrameWnd* frame;
};

// The same folder into the list in its window: the files read, the rows added and sorted.
void BM_FillTheListWith2500Designs(benchmark::State& state) {
    static BenchFolder folder(2500);
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, "list bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 820));
    {
        CDesignListView list(nullptr);
        list.Create(frame, 1);
        list.MoveWindow(0, 0, 960, 780);
        frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        for (auto _ : state) {
            list.FillFromFolder(folder.path);
            if (list.RowCount() != 2500)
                state.SkipWithError("not every design was listed");
        }
        list.DestroyWindow();
    }
    frame->DestroyWindow();
}
BENCHMARK(BM_FillTheListWith2500Designs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstPaintOf40Thumbnails(benchmark::State& state) {
    BenchGrid grid(40, FALSE);
    // 960 x 780 pixels hold nine columns and six rows of small cells: all 40 are in sight.
    grid.list.Thumbs().PaintImage();
    if (grid.list.Thumbs().RenderedCount() != 40)
        state.SkipWithError("not every thumbnail is in sight");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < grid.list.RowCount(); ++i)
            grid.list.Row(i)->m_pThumbnail.reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(grid.list.Thumbs().PaintImage());
    }
    state.counters["pictures"] = double(grid.list.Thumbs().RenderedCount() - 40) / double(state.iterations());
}
BENCHMARK(BM_FirstPaintOf40Thumbnails)->Unit(benchmark::kMillisecond);

void BM_ScrollTheRenderedGrid(benchmark::State& state) {
    BenchGrid grid(200, TRUE);
    CThumbView& thumbs = grid.list.Thumbs();
    // Every picture made first: the scroll paints what is rendered.
    for (int row = 0; row < grid.list.RowCount(); row += 6) {
        thumbs.PaintImage();
        thumbs.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    }
    thumbs.SendMessage(WM_VSCROLL, SB_TOP);
    thumbs.PaintImage();
    int down = 1;
    for (auto _ : state) {
        thumbs.SendMessage(WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP);
        down = !down;
        benchmark::DoNotOptimize(thumbs.PaintImage());
    }
}
BENCHMARK(BM_ScrollTheRenderedGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
