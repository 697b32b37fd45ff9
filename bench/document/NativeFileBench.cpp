// Saving and opening a design in the native file: 500 objects (480 stitch-data objects of about
// 208 stitches each, 100,000 stitches in 60 colour runs, and 20 texts of 50 letters), saved as "0093" with
// its machine data and opened again; the same design on a custom page in four parts. The parts of a save are
// measured apart too: the machine data, the objects alone and the whole save.
//
// Goals, each a ratio in one run (bench/ratios prints them): the save (BM_SaveDesign93) at most 4
// times the DST export of the same stitches through a file (BM_WriteDstSameDesign), the first save
// of a process (BM_SaveDesign93First: each save in a new process of this program, which builds
// the design and saves it once) too; the open (BM_OpenDesign93) at most 4 times the read of that
// DST file (BM_ReadDstSameDesign).
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"
#include "stitch/model/Mask.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The view's stitch clip as a plain cut: the needle points inside the rectangle grown by the
// allowance, each run of them a segment.
class CSaveBenchDocServices : public CWindowlessDocServices {
public:
    BOOL ClipStitchesToRect(CEmbOne* object, const CRect& rect, int allowance, CSew* out) override {
        CRect grown = rect;
        grown.InflateRect(allowance, allowance);
        const CSew* sew = object->GetSew();
        for (int i = 0; i < sew->GetSize(); ++i) {
            const CSewSeg seg = sew->GetAt(i);
            if (seg.GetType() == SewSegFeed)
                continue;
            const CPoints& points = seg.GetPoints();
            CPoints run;
            const auto flush = [&] {
                if (run.GetSize() >= 2)
                    out->InsertAt(out->GetSize(), CSewSeg(SewSegStitch, seg.GetColor(), run, 1));
                run = CPoints();
            };
            for (int k = 0; k < points.GetSize(); ++k) {
                CPoint p;
                points.GetAt(k, &p);
                if (grown.PtInRect(p))
                    run.Add(p);
                else
                    flush();
            }
            flush();
        }
        return out->GetSize() > 0;
    }
};

struct BenchNativeDesign {
    // scale: ten times the stitch-data objects (1,000,000 stitches) with 10, as many texts.
    explicit BenchNativeDesign(bool customPage, int scale = 1) {
        int error = 0;
        colData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        doc.SetDocServices(host);
        doc.SetDesignServices(services.Services());
        doc.DeleteContents();
        if (customPage)
            // Four tiles of the 200 x 300 mm hoop, whose machines take the whole design.
            doc.m_WrkSheet.SetSheet(1, 0, UserHoopInfo(), 0, 300, 400, 6, 10.0f, 7, 19);
        else
            doc.m_WrkSheet.SetSheet(0, 18, UserHoopInfo(), 0, 200, 200, 7, 10.0f, 7, 19);
        const CRect page = doc.m_WrkSheet.GetSheetRect();
        for (int i = 0; i < 480 * scale; ++i) {
            // Runs of 8 objects share a thread: 60 colour runs in all.
            const UINT color = UINT(105 + (i / 8 / scale) % 60);
            const int row = (i / scale) / 24, column = (i / scale) % 24;
            const int x0 = page.left + 40 + column * (page.Width() - 80) / 24 + (i % scale) * 2;
            const int y0 = page.top + 40 + row * (page.Height() - 80) / 20 + (i % scale) * 3;
            CPoints points;
            for (int k = 0; k <= 208; ++k)
                points.Add(CPoint(x0 + (k % 2) * 30, y0 + k / 2));
            CSew sew;
            sew.Add(CSewSeg(SewSegStitch, color, points, 1));
            CRect box;
            sew.GetMinRect(&box, 1);
            CMask mask;
            mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
            auto* one = new CEmbOne(services.Services(), sew, mask, 1);
            doc.m_ObjList.AddTail(one);
            one->AppendSewOrderElements(doc.m_SewOrderList);
        }
        // Letters of three shapes in a font of test letters, 3 mm high, in rows under the stitches.
        const COneLetter shapes[] = {lettertest::ShapeH(), lettertest::ShapeI(), lettertest::ShapeO()};
        for (int code = 'A'; code <= 'Z'; ++code)
            fonts.m_Shapes[{kBenchFont, WORD(code)}] = shapes[code % 3];
        for (int i = 0; i < 20; ++i) {
            CLetterList letters;
            for (int k = 0; k < 50; ++k)
                letters.push_back(lettertest::FontLetter(kBenchFont, WORD('A' + (i + k) % 26), 30.0f,
                                                         shapes[('A' + (i + k) % 26) % 3], UINT(105 + i)));
            auto* text = new CEmbNText(services.Services(), std::move(letters), CLineStarts(), page.left + 60,
                                       page.top + 40 + i * (page.Height() - 80) / 20 + 50, 10, 100, 0, FALSE,
                                       0, 0, FALSE, FALSE, 1, 1);
            text->RecalcLayout();
            doc.m_ObjList.AddTail(text);
            text->AppendSewOrderElements(doc.m_SewOrderList);
        }
        path = (std::filesystem::temp_directory_path() /
                ("native-bench-" + std::to_string(::getpid()) + (customPage ? "-custom" : "") + ".pes"))
                   .string();
    }
    ~BenchNativeDesign() {
        doc.DeleteContents();
        std::filesystem::remove(path);
    }

    static constexpr int kBenchFont = 1;
    CColData colData;
    CSaveBenchDocServices host;
    CHoopdeskDoc doc;
    lettertest::FakeFonts fonts;
    CWindowlessServices services{doc, 1033, colData, &fonts};
    std::string path;
};

void BM_SaveDesign93(benchmark::State& state) {
    BenchNativeDesign design(false);
    for (auto _ : state) {
        design.doc.m_nSaveVersion = 93;
        if (!design.doc.OnSaveDocument(design.path.c_str()))
            state.SkipWithError("the save failed");
    }
    std::error_code error;
    state.counters["bytes"] = double(std::filesystem::file_size(design.path, error));
}
BENCHMARK(BM_SaveDesign93)->Unit(benchmark::kMillisecond);

// The child's side of BM_SaveDesign93First: the design built and its stitches made, as the
// editor holds a design it shows, then saved once, the save's milliseconds printed.
int SaveOnceInThisProcess() {
    BenchNativeDesign design(false);
    for (POSITION pos = design.doc.m_SewOrderList.GetHeadPosition(); pos;)
        design.doc.m_SewOrderList.GetNext(pos).GetSew();
    design.doc.m_nSaveVersion = 93;
    const auto start = std::chrono::steady_clock::now();
    const BOOL saved = design.doc.OnSaveDocument(design.path.c_str());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!saved)
        return 1;
    std::printf("%.6f\n", ms);
    return 0;
}

constexpr const char* kFirstSaveSwitch = "--native-bench-first-save";

// Each save the first of a new process of this program; the time is the save's alone.
void BM_SaveDesign93First(benchmark::State& state) {
    for (auto _ : state) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        char self[] = "/proc/self/exe";
        std::string flag = kFirstSaveSwitch;
        char* argv[] = {self, flag.data(), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        std::string out;
        char buffer[256];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, size_t(n));
        ::close(pipeEnds[0]);
        int status = 0;
        if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            out.empty()) {
            state.SkipWithError("the first save failed");
            return;
        }
        state.SetIterationTime(std::strtod(out.c_str(), nullptr) / 1000.0);
    }
}
BENCHMARK(BM_SaveDesign93First)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The editor's DST export of the same design (every object's stitches in sewing order, the
// design's box as their mask) through a file, as its export command writes one.
void BM_WriteDstSameDesign(benchmark::State& state) {
    BenchNativeDesign design(false);
    const std::string path = design.path + ".dst";
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 8192);
        CDstFilter dst;
        if (!design.doc.ExportWithFilter(ar, &dst))
            state.SkipWithError("the export failed");
        ar.Close();
        file.Close();
    }
    std::error_code error;
    state.counters["bytes"] = double(std::filesystem::file_size(path, error));
    std::filesystem::remove(path, error);
}
BENCHMARK(BM_WriteDstSameDesign)->Unit(benchmark::kMillisecond);

// That DST file read back, as an import reads it: the stitches and their threads.
void BM_ReadDstSameDesign(benchmark::State& state) {
    BenchNativeDesign design(false);
    const std::string path = design.path + ".dst";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 8192);
        CDstFilter dst;
        if (!design.doc.ExportWithFilter(ar, &dst)) {
            state.SkipWithError("the export failed");
            return;
        }
        ar.Close();
        file.Close();
    }
    long stitches = 0;
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load, 8192);
        CMorvSew sew;
        CDstFilter dst;
        if (!dst.Import(ar, &sew))
            state.SkipWithError("the read failed");
        sew.ConvertColorsToSewIDs(design.colData);
        stitches = sew.m_Sew.GetStitchCount();
        ar.Close();
        file.Close();
    }
    state.counters["stitches"] = double(stitches);
    std::error_code error;
    std::filesystem::remove(path, error);
}
BENCHMARK(BM_ReadDstSameDesign)->Unit(benchmark::kMillisecond);

void BM_MachineDataOfTheDesign(benchmark::State& state) {
    BenchNativeDesign design(false);
    for (auto _ : state) {
        std::vector<std::unique_ptr<CMExeEmb>> blocks;
        design.doc.m_nSaveVersion = 93;
        if (!design.doc.BuildMachineData(design.path.c_str(), 101, blocks, nullptr) || blocks.size() != 1)
            state.SkipWithError("no machine data");
        benchmark::DoNotOptimize(blocks);
    }
}
BENCHMARK(BM_MachineDataOfTheDesign)->Unit(benchmark::kMillisecond);

void BM_ObjectsOfTheDesignAlone(benchmark::State& state) {
    BenchNativeDesign design(false);
    for (auto _ : state) {
        design.doc.m_nSaveVersion = 93;
        CFile file(design.path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        CArchive ar(&file, CArchive::store);
        design.doc.Serialize(ar);
        ar.Close();
        file.Close();
    }
}
BENCHMARK(BM_ObjectsOfTheDesignAlone)->Unit(benchmark::kMillisecond);

void BM_OpenDesign93(benchmark::State& state) {
    BenchNativeDesign design(false);
    design.doc.m_nSaveVersion = 93;
    if (!design.doc.OnSaveDocument(design.path.c_str())) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        if (!design.doc.OnOpenDocument(design.path.c_str()) || design.doc.m_ObjList.GetCount() != 500)
            state.SkipWithError("the open failed");
    }
}
BENCHMARK(BM_OpenDesign93)->Unit(benchmark::kMillisecond);

// The question of a save whose design the machine data cannot hold: Yes saves without it.
constexpr UINT kTooLargeQuestion = 647;

// The design of 100,000 stitches (argument 1) and of 1,000,000 (10: ten times the stitch-data
// objects, the texts alike), its stitches made as a shown design has them, saved, opened and
// exported to DST: goal, each at most 10 times its 100,000-stitch figure (bench/ratios). DST takes
// at most a million needle steps, the jumps among them: its export is measured at 900,000 (9).
void BM_SaveDesignOfStitches(benchmark::State& state) {
    BenchNativeDesign design(false, int(state.range(0)));
    // A design too large for the machine data is saved without it, as the user answers.
    design.host.m_Answers[kTooLargeQuestion] = IDYES;
    for (POSITION pos = design.doc.m_SewOrderList.GetHeadPosition(); pos;)
        design.doc.m_SewOrderList.GetNext(pos).GetSew();
    for (auto _ : state) {
        design.doc.m_nSaveVersion = 93;
        if (!design.doc.OnSaveDocument(design.path.c_str())) {
            const auto& said = design.host.m_Messages;
            state.SkipWithError(said.empty() ? "the save failed"
                                             : ("the save failed with message " + std::to_string(said.back().id)).c_str());
            return;
        }
    }
    std::error_code error;
    state.counters["bytes"] = double(std::filesystem::file_size(design.path, error));
}
BENCHMARK(BM_SaveDesignOfStitches)->Arg(1)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenDesignOfStitches(benchmark::State& state) {
    BenchNativeDesign design(false, int(state.range(0)));
    design.host.m_Answers[kTooLargeQuestion] = IDYES;
    const int objects = design.doc.m_ObjList.GetCount();
    design.doc.m_nSaveVersion = 93;
    if (!design.doc.OnSaveDocument(design.path.c_str())) {
        const auto& said = design.host.m_Messages;
        state.SkipWithError(said.empty() ? "the save failed"
                                         : ("the save failed with message " + std::to_string(said.back().id)).c_str());
        return;
    }
    for (auto _ : state) {
        if (!design.doc.OnOpenDocument(design.path.c_str()) || design.doc.m_ObjList.GetCount() != objects)
            state.SkipWithError("the open failed");
    }
}
BENCHMARK(BM_OpenDesignOfStitches)->Arg(1)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportDstOfStitches(benchmark::State& state) {
    BenchNativeDesign design(false, int(state.range(0)));
    for (POSITION pos = design.doc.m_SewOrderList.GetHeadPosition(); pos;)
        design.doc.m_SewOrderList.GetNext(pos).GetSew();
    const std::string path = design.path + ".dst";
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 8192);
        CDstFilter dst;
        if (!design.doc.ExportWithFilter(ar, &dst))
            state.SkipWithError("the export failed");
        ar.Close();
        file.Close();
    }
    std::error_code error;
    std::filesystem::remove(path, error);
}
BENCHMARK(BM_ExportDstOfStitches)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MachineDataOfTheCustomPage(benchmark::State& state) {
    BenchNativeDesign design(true);
    for (auto _ : state) {
        std::vector<std::unique_ptr<CMExeEmb>> blocks;
        design.doc.m_nSaveVersion = 93;
        if (!design.doc.BuildMachineData(design.path.c_str(), 101, blocks, nullptr) || blocks.size() != 4)
            state.SkipWithError("no machine data");
        benchmark::DoNotOptimize(blocks);
    }
}
BENCHMARK(BM_MachineDataOfTheCustomPage)->Unit(benchmark::kMillisecond);

void BM_SaveCustomPageInFourParts(benchmark::State& state) {
    BenchNativeDesign design(true);
    for (auto _ : state) {
        design.doc.m_nSaveVersion = 93;
        if (!design.doc.OnSaveDocument(design.path.c_str()))
            state.SkipWithError("the save failed");
    }
    std::vector<std::unique_ptr<CMExeEmb>> blocks;
    design.doc.BuildMachineData(design.path.c_str(), 101, blocks, nullptr);
    state.counters["parts"] = double(blocks.size());
    std::error_code error;
    state.counters["bytes"] = double(std::filesystem::file_size(design.path, error));
}
BENCHMARK(BM_SaveCustomPageInFourParts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kFirstSaveSwitch) == 0)
        return SaveOnceInThisProcess();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
