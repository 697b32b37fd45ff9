// The design thumbnails as the editor's dialogs make and show them: one thumbnail of a design of
// 10,000 stitches (under 1 ms), the browse dialog filled from a folder of 2,000 designs (a user
// waits for it: a few seconds at most), and the switch to the image list of the rows scrolled to
// in that dialog (under 100 ms).
#include "editor/ui/dialogs/BrowseDlg.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/ui/io/DesignThumbnails.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A zigzag of n stitches in one colour over 90 x 70 mm.
CMorvSew ThumbnailBenchDesign(int n, UINT colour) {
    CPoints points;
    for (int i = 0; i < n; ++i)
        points.Add(CPoint((i * 37) % 1800, (i % 2) * 600 + (i * 11) % 800));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, colour, points, 1));
    CMask mask;
    mask.SetMask(0, 0, 1800, 1400, 0, 0, 0, 0);
    CMorvSew design;
    design.SetSewAndMask(sew, mask);
    return design;
}

// A folder of count DST designs of 400 to 2,000 stitches.
struct ThumbnailBenchFolder {
    explicit ThumbnailBenchFolder(int count) {
        for (int i = 0; i < count; ++i) {
            CMorvSew design = ThumbnailBenchDesign(400 + (i * 97) % 1600, UINT(1 + i % 8));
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
            std::ofstream(dir.path().toStdString() + "/design" + std::to_string(10000 + i) + ".dst", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            names.push_back(CString(("design" + std::to_string(10000 + i) + ".dst").c_str()));
        }
        path = CString((dir.path().toStdString() + "/").c_str());
    }
    QTemporaryDir dir;
    CString path;
    // As the Open dialog hands them over.
    std::vector<CString> names;
};

ThumbnailBenchFolder& Folder2000() {
    static ThumbnailBenchFolder folder(2000);
    return folder;
}

void BM_AddDesignThumbnail(benchmark::State& state) {
    const CMorvSew design = ThumbnailBenchDesign(10000, 3);
    CImageList list;
    list.Create(DesignThumbnailSide, DesignThumbnailSide, ILC_COLOR24 | ILC_MASK, 0, 1);
    for (auto _ : state) {
        if (!AddDesignThumbnail(nullptr, DesignThumbnailSide, design, nullptr, list)) {
            list.SetImageCount(0);
            AddDesignThumbnail(nullptr, DesignThumbnailSide, design, nullptr, list);
        }
    }
}
BENCHMARK(BM_AddDesignThumbnail)->Unit(benchmark::kMicrosecond);

// Runs the dialog over the folder; shown is called once it shows, with the time it took.
void RunBrowseDialog(const std::function<void(CBrowseDlg&, double seconds)>& shown) {
    // Any OK text but the Open dialog's own lists every kind of design, DST among them.
    CBrowseDlg dialog("Choose");
    dialog.m_strFolder = Folder2000().path;
    dialog.m_FileNames = Folder2000().names;
    const auto start = std::chrono::steady_clock::now();
    UiTest::After(1, [&] {
        UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
        shown(dialog, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}

void BM_BrowseDialogFillOf2000Designs(benchmark::State& state) {
    Folder2000();
    for (auto _ : state) {
        RunBrowseDialog([&](CBrowseDlg& dialog, double seconds) {
            if (dialog.List().GetItemCount() != 2000)
                state.SkipWithError("not every design was listed");
            state.SetIterationTime(seconds);
        });
    }
}
BENCHMARK(BM_BrowseDialogFillOf2000Designs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Scrolled to the end and back: each paint after the scroll attaches the other image list.
void BM_BrowseDialogListSwitch(benchmark::State& state) {
    RunBrowseDialog([&](CBrowseDlg& dialog, double) {
        int item = 1999;
        for (auto _ : state) {
            state.PauseTiming();
            dialog.List().EnsureVisible(item, FALSE);
            UiTest::ProcessEvents();
            state.ResumeTiming();
            dialog.OnListPainted();
            item = item ? 0 : 1999;
        }
        if (dialog.Thumbnails().Chain().Links().size() != 3)
            state.SkipWithError("2,000 designs are not three image lists");
    });
}
// Each scroll repaints the list first (not timed), so a fixed count of switches.
BENCHMARK(BM_BrowseDialogListSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    CWinApp app("ThumbnailBench");
    app.SetRegistryKey("Suite Bench");
    HINSTANCE library = LoadLibrary("deskres.dll");
    if (!library)
        return 1;
    AfxSetResourceHandle(library);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
