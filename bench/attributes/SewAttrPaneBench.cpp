// The sewing-attribute pane's work that follows the user's clicks: a selection change through
// UpdateFromSelection (within 16 ms at 1,000 outlines, as it follows every click), a commit of
// one attribute building one edit over 1,000 and 10,000 outlines (their commands run, no stitches
// made), storing and deleting a set in a file of 100 sets (within 50 ms), and opening the pattern
// browser on a folder of 500 pattern files.
#include "editor/ui/attributes/pane/TileBrowse.h"
#include "editor/ui/attributes/panels/SewAttrView.h"
#include "editor/model/attrrules/sewing/SewAttrPaneCore.h"
#include "editor/model/attrrules/sewing/TilePatReader.h"
#include "editor/model/attrrules/sewing/UserSetFile.h"
#include "editor/model/commands/SewAttrCmds.h"
#include "editor/model/objects/path/EmbPath.h"

#include "platform/core/collections/List.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

CTilePat BenchMotif(int variant) {
    CPoints line;
    // Nine points from x = 0 to 1024, with y stepping through 312, 512 and 712. The variant shifts
    // the start: variant 0 begins 312, 512, 712 and variant 1 begins 512, 712, 312, so the two
    // differ at every point.
    for (int i = 0; i <= 8; ++i)
        line.Add(CPoint(i * 128, 512 + ((i + variant) % 3 - 1) * 200));
    CTilePat pattern;
    pattern.m_wSize = 500;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

// N selected outlines with a motif line and a motif fill; the queries combine their attributes
// as the view's do, and an apply builds and runs one command per outline.
class BenchSelection : public ISewAttrSelection {
public:
    // Each outline gets one entry in each of the three vectors, at the same index: its attributes
    // for the queries, its kinds, and a real path for the commands.
    explicit BenchSelection(int count) {
        for (int i = 0; i < count; ++i) {
            CPathAttributes attributes;
            attributes.GetPattern(PathAttr::LineMotifPat) = BenchMotif(0);
            // The line motif above is the same for all outlines, while this one alternates and the
            // width below cycles through 50, 51 and 52. From two outlines on, the queries thus
            // meet both common and mixed values; with a single outline everything agrees.
            attributes.GetPattern(PathAttr::RegionMotif1Pat) = BenchMotif(i % 2);
            attributes.SetInt(PathAttr::LineMotifWidth, 50 + i % 3);
            records.push_back(attributes);
            objects.push_back({SewAttrObjectClass::Shape, TRUE, 2, TRUE, 3, TRUE, TRUE});
            // Held by pointer, so a path keeps its address when the vector grows; the commands are
            // given that address.
            paths.push_back(std::make_unique<CEmbPath>());
            paths.back()->SetSewAttributes(attributes, CPathAttrSet::All());
        }
    }
    BOOL HasSelection() override { return !records.empty(); }
    void GetSelectedObjects(std::vector<SewAttrObjectKinds>& out) override { out = objects; }
    BOOL IsLayoutCopyShown() override { return FALSE; }
    int GetSelectedPartMask() override { return 0; }
    BOOL GetCommonSewKind(BOOL, int*) override { return FALSE; }
    BOOL GetSelectionPathRegionColor(int* color) override {
        *color = 103;
        return TRUE;
    }
    void GetSelectionPathSewAttrs(SewAttrPathCommon& common) override {
        // Goes through all records at every query and keeps no result, so the cost grows with the
        // number of outlines. The last argument is true for the first record, which has nothing
        // before it to be combined with.
        for (size_t i = 0; i < records.size(); ++i)
            AddToCommon(common, records[i], i == 0);
    }
    void GetSelectionPunchSewAttrs(SewAttrPunchCommon&) override {}
    void GetSelectionTextSewAttrs(SewAttrTextCommon&) override {}
    BOOL HasDirectionPointLimitOutline() override { return FALSE; }
    // Changes the paths and leaves the records alone, so a query after an apply still gives the
    // values set in the constructor. The commands are kept until all have run and are freed on
    // return, which makes building, running and freeing them part of a commit's time.
    void ApplySewAttrsToPaths(const SewAttrPathPairs& pairs) override {
        std::vector<std::unique_ptr<CSewAttrCmd>> step;
        CObList list;
        for (const auto& path : paths) {
            step.push_back(std::make_unique<CSewAttrCmd>(path.get(), pairs.values, pairs.apply));
            step.back()->Do(list);
        }
        benchmark::DoNotOptimize(step.data());
    }
    void ApplySewAttrsToPunch(const SewAttrPunchPairs&) override {}
    void ApplySewAttrsToTexts(const SewAttrTextPairs&) override {}
    CRect GetSelectionDeviceRect() override { return {}; }
    void AfterApply() override {}

    std::vector<CPathAttributes> records;
    std::vector<SewAttrObjectKinds> objects;
    std::vector<std::unique_ptr<CEmbPath>> paths;
};

// Defaults at the table's values.
class BenchDefaults : public ISewAttrDefaults {
public:
    int GetNumber(const AttrSetKey& key) const override {
        // The map goes by the key's address, not its contents: a value is found again only through
        // the same key object, and a copy of the key would get the document default. SetNumber
        // stores under the same address.
        const auto it = numbers.find(&key);
        return it == numbers.end() ? key.documentDefault : it->second;
    }
    void SetNumber(const AttrSetKey& key, int value) override { numbers[&key] = value; }
    CTilePat GetPattern(const AttrSetKey&) const override { return {}; }
    void SetPattern(const AttrSetKey&, const CTilePat&) override {}
    CGradPat GetGradation() const override { return {}; }
    void SetGradation(const CGradPat&) override {}
    CFeatherPat GetWordList(const AttrSetKey&) const override { return CFeatherPat(); }
    void SetWordList(const AttrSetKey&, const CFeatherPat&) override {}
    int GetRegionColor(BOOL) const override { return 103; }
    void SetRegionColor(BOOL, int) override {}
    SewAttrDefaultKinds GetKinds() const override { return {}; }
    void LoadSet(int) override {}
    std::map<const AttrSetKey*, int> numbers;
};

class BenchHost : public ISewAttrPaneHost {
public:
    ISewAttrDefaults* GetDefaults() override { return &defaults; }
    // Null until a benchmark sets view, which each one that measures a selection does before its
    // first update.
    ISewAttrSelection* GetViewSelection() override { return view; }
    ISewAttrSelection* GetWindowSelection() override { return nullptr; }
    SewAttrContextFlags GetContextFlags() override { return {}; }
    int GetViewUnit() override { return 0; }
    int GetLanguageID() override { return 1033; }
    void SetViewSharpCornerType(int) override {}
    void InvalidateView(BOOL, const RECT*) override {}
    void UpdateRegionSewControlsFromSelection(BOOL) override {}
    void SetFocusToView() override {}
    void ClearSelectionAndRefresh() override {}
    COLORREF GetPaneBackColor() override { return 0; }
    void ShowMessage(UINT) override {}
    CString LoadString(UINT id) override { return id == 1764 ? "Default settings" : ""; }
    // Numbers are not remembered: the caller gets its own fallback back and writes are dropped.
    // The strings below are kept.
    int GetProfileInt(LPCTSTR, LPCTSTR, int value) override { return value; }
    void WriteProfileInt(LPCTSTR, LPCTSTR, int) override {}
    // The section name is ignored, so equal entry names in two sections share one value. Reading
    // an unknown entry adds an empty string under that name.
    CString GetProfileString(LPCTSTR, LPCTSTR entry) override { return profile[entry]; }
    void WriteProfileString(LPCTSTR, LPCTSTR entry, LPCTSTR value) override { profile[entry] = value; }
    CString GetInstallFolder() override { return folder; }
    CString GetUserDataFolder() override { return folder; }

    BenchDefaults defaults;
    ISewAttrSelection* view = nullptr;
    std::map<std::string, CString> profile;
    CString folder;
};

class BenchWindow : public ISewAttrPaneWindow {
public:
    // Reports the timer as started by returning its id, but nothing ever fires. Work the pane
    // leaves to a timer stays out of the measured times.
    UINT_PTR StartTimer(UINT_PTR id, UINT) override { return id; }
    void StopTimer(UINT_PTR) override {}
    void RepaintNow() override {}
    void InvalidatePane() override {}
    BOOL HasFocusInside() override { return FALSE; }
};

void BM_SelectionChange(benchmark::State& state) {
    BenchSelection selection(int(state.range(0)));
    BenchHost host;
    host.view = &selection;
    BenchWindow window;
    // Declared after the selection, host and window it works with, so it is destroyed before them.
    CSewAttrPaneCore pane(host, window);
    for (auto _ : state) {
        pane.UpdateFromSelection(TRUE, TRUE);
        benchmark::DoNotOptimize(pane.SewAttrDefined[SewAttrField::RegionMotif1Pat]);
    }
    // Counts outlines, not updates: 10 iterations at 1,000 outlines make 10,000 items. The rates
    // of different sizes can then be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectionChange)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same with the attribute view: every value pushed into its panel, both roots arranged for
// the kinds and the view laid out, in expert mode.
void BM_SelectionChangeWithPanels(benchmark::State& state) {
    BenchSelection selection(int(state.range(0)));
    BenchHost host;
    host.view = &selection;
    BenchWindow window;
    CSewAttrPaneCore pane(host, window);
    CWnd top;
    top.CreateEx(0, nullptr, "pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 700), nullptr, 0);
    auto* view = new CSewAttrView(&top);
    view->MoveWindow(0, 0, 300, 600);
    // The view is attached before the first update, so the timed updates have panels to fill.
    pane.View = view;
    view->SetExpertMode(TRUE);
    for (auto _ : state) {
        pane.UpdateFromSelection(TRUE, TRUE);
        benchmark::DoNotOptimize(view->GetTotalSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    top.DestroyWindow();
}
BENCHMARK(BM_SelectionChangeWithPanels)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CommitOneAttribute(benchmark::State& state) {
    BenchSelection selection(int(state.range(0)));
    BenchHost host;
    host.view = &selection;
    BenchWindow window;
    CSewAttrPaneCore pane(host, window);
    // Fills the pane from the selection first; the flags are cleared and set after it, so that
    // they are what the commits find.
    pane.UpdateFromSelection(TRUE, TRUE);
    // One attribute changed by the user: every other value mixed or as it is.
    pane.SetAllDefinedFlags(FALSE);
    pane.SewAttrDefined[SewAttrField::LineMotifRunPitch] = 1;
    float pitch = 2.0f;
    for (auto _ : state) {
        pane.SewAttrValues.Measure(SewAttrField::LineMotifRunPitch).display = pitch;
        // Alternates between 2 and 3, so each commit brings a value other than the one before.
        // Both are exact as floats, which makes the comparison reliable.
        pitch = pitch == 2.0f ? 3.0f : 2.0f;
        pane.CommitValues(FALSE);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CommitOneAttribute)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

struct BenchFolder {
    // The path member is set before this body runs. Its name holds the process id, which keeps
    // runs side by side apart, but two of these objects in one process share a folder: they must
    // not live at the same time, since the first to go removes the files of both.
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("hoopdesk-sewattr-bench-" + std::to_string(::getpid()));
};

// A file of 100 full sets, as the set dialog changes it: read whole, one set stored over (set 50)
// or deleted (set 100), written whole.
void BM_SetFileOf100Sets(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = (folder.path / "sastu.txt").string();
    const CSewAttrSet set;
    const std::vector<std::string> lines = SetSectionLines(set, CAttrSetKeySet::All());
    CUserSetFile file;
    // All 100 sets carry the same lines and differ in name alone, "Set 1" to "Set 100".
    for (int i = 1; i <= 100; ++i)
        file.Store(CString(("Set " + std::to_string(i)).c_str()), lines);
    const bool deleting = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The timed part changes the file, so it is written anew with the clock stopped. Without
        // this, a second delete would start from 99 sets.
        file.Write(path.c_str());
        state.ResumeTiming();
        CUserSetFile model;
        model.Read(path.c_str());
        // The store names its set in capitals, while the file has "Set 50", so the lookup meets a
        // name that differs in case.
        if (deleting)
            model.Delete(100);
        else
            model.Store("SET 50", lines);
        model.Write(path.c_str());
    }
    state.SetLabel(deleting ? "delete" : "store");
}
BENCHMARK(BM_SetFileOf100Sets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The browser's opening over 500 fill patterns of 40 pieces each, until its first painting.
void BM_OpenPatternBrowserOn500Files(benchmark::State& state) {
    BenchFolder folder;
    for (int i = 0; i < 500; ++i) {
        CTilePat pattern;
        pattern.m_wSize = 750;
        for (int p = 0; p < 40; ++p) {
            // Piece p runs from x = 25p at one edge to 25p + i at the other, wrapped at 1024: in
            // file 100, piece 39 goes from 975 to 51. As i stays below 1024, each file has its own
            // slant and no two patterns are alike.
            CPoints line;
            line.Add(CPoint((p * 25) % 1024, 0));
            line.Add(CPoint((p * 25 + i) % 1024, 1024));
            CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
            pattern.Add(piece);
        }
        const std::string name = (folder.path / ("p" + std::to_string(i) + ".vfp")).string();
        WritePatternFile(pattern, name.c_str());
    }
    BenchHost host;
    // The browser's folder comes from this profile entry, so it is set before any browser is made.
    host.profile["TilePatDirectory"] = CString(folder.path.string());
    for (auto _ : state) {
        // A new browser for each pass, so the folder is read again every time.
        CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
        // Queued before DoModal, which does not return until the dialog closes; the callback runs
        // inside its message loop. It refers to the local browser, which outlives the call.
        UiTest::After(0, [&] {
            UiTest::WaitFor([&] { return browser.GetSafeHwnd() && browser.IsWindowVisible(); }, 10000);
            // Has the pending paint done at once, so the first painting falls within the measured
            // time before the dialog is ended.
            browser.UpdateWindow();
            browser.EndDialog(IDCANCEL);
        });
        browser.DoModal();
        // Turns a pass that read too few files into an error, where it would otherwise show up as
        // a good time.
        if (browser.m_patterns.GetSize() != 500)
            state.SkipWithError("the folder's patterns were not all read");
    }
}
BENCHMARK(BM_OpenPatternBrowserOn500Files)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Made first and destroyed last, so it spans all the windows and message loops of the run.
    UiTest::Session session(argc, argv);
    HINSTANCE resources = LoadLibrary("deskres.dll");
    AfxSetResourceHandle(resources);
    // Takes the library's own flags out of argc and argv, so it has to come before the run they
    // control.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    return 0;
}
