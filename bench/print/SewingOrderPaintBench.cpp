// The sewing-order pane painting one screen of frames, headless: the strip's numbers and markers
// and the thumbnails of the frames it shows (each frame's stitches drawn at the design's scale),
// over a design of 500 parts and 100,000 stitches, the pane 1,000 pixels high.
//
// Goal: a screen (PaintScreen, the Time column, in ms) within one 60 Hz frame, 16 ms; the
// frames counter gives how many frames it held.
#include "editor/ui/print/sewingorder/FilmDialog.h"
#include "editor/ui/print/sewingorder/FilmSubWnd.h"
#include "editor/ui/print/sewingorder/FilmWindow.h"

#include "charts/ColData.h"
#include "editor/model/commands/Age.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/WindowlessServices.h"
#include "stitch/model/Sew.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Styles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Builds a design of synthetic parts, shows it in a real sewing-order pane inside a frame window,
// and times synchronous repaints of what the pane has in view. CPaintPart hands out ready-made
// stitches, so no stitch generation enters the figures, and CPaintHost answers the pane's
// questions in place of an editor. Scene ties these together and owns the parts, while the
// document's lists only point to them. main creates the UI session first, then one Scene, and
// passes it to the benchmark through g_scene.
class CPaintPart : public CEmbPath {
public:
    CPaintPart(const CDesignServices& services, const CSew& sew, UINT color)
        : CEmbPath(services, CRect(0, 0, 100, 100), FALSE), m_Sew(sew), m_nColor(color) {}
    // The same stitches are returned for any index, as a pointer into this part, valid only while
    // the part lives.
    CSew* GetRegionStitches(int) override { return &m_Sew; }
    CSew* GetLineStitches(int) override { return &m_NoLine; }
    // Only part 0 counts as sewn, matching the single order element, with part number 0, that
    // Scene adds for each object.
    BOOL IsPartSewn(int part) override { return part == 0; }
    UINT GetPartColor(int) override { return m_nColor; }

private:
    CSew m_Sew;
    CSew m_NoLine;
    UINT m_nColor;
};

// The pane's editor, as far as painting asks it: the design, the stitch display, no view.
class CPaintHost : public IFilmHost {
public:
    // Keeps a reference, so the document must outlive the pane that owns this host.
    explicit CPaintHost(CHoopdeskDoc& doc) : m_Doc(doc) {}
    CHoopdeskDoc* Document() override { return &m_Doc; }
    BOOL IsBusy() override { return FALSE; }
    BOOL HasMainWindow() override { return TRUE; }
    int GetDisplayMode() override { return 1; }
    BOOL IsDrawingInProgress() override { return FALSE; }
    BOOL ExcludesStrip() override { return FALSE; }
    void ClearViewSelection() override {}
    void AddToViewSelection(const std::vector<CEmbObj*>&) override {}
    void FinishViewSelection() override {}
    void StartPartHighlight(const std::vector<const CObject*>&) override {}
    void InvalidateHighlightedParts(const std::vector<const CObject*>&) override {}
    BOOL IsHighlightTimerRunning() override { return FALSE; }
    BOOL StartHighlightTimer(int) override { return FALSE; }
    void StopHighlightTimer() override {}
    int GetHighlightInterval() override { return 1000; }
    void InvalidateView(BOOL) override {}
    void InvalidateDesignRects(const std::vector<CRect>&) override {}
    void SetOrderOverride(CSewOrderList*) override {}
    void OptimizeEntryExitPoints(CAge&) override {}
    // There is no undo history here: the step arrives with its ownership, its entries are deleted
    // one by one, and a null step is accepted.
    void PushStep(std::unique_ptr<CAge> step, BOOL, BOOL) override {
        while (step && !step->IsEmpty())
            delete step->RemoveHead();
    }
    void FocusView() override {}
    void OnSelectionChanged() override {}
    void SetStatusText(const CString&) override {}
    void ShowColorPane() override {}
    const CColData* GetColData() override { return &m_ColData; }
    // Returning the default keeps settings stored on the machine from changing what is painted.
    int GetProfileInt(LPCTSTR, int defaultValue) override { return defaultValue; }
    void WriteProfileInt(LPCTSTR, int) override {}
    void WriteProfileString(LPCTSTR, const CString&) override {}

private:
    CHoopdeskDoc& m_Doc;
    CColData m_ColData;
};

class Scene {
public:
    Scene(int stitches, int parts) {
        // Must come before the parts are made, since each is constructed with the services fetched
        // from the document.
        m_doc.SetDesignServices(m_services.Services());
        // 100,000 stitches over 500 parts give 200 each; a remainder of the division would be
        // dropped.
        const int perPart = stitches / parts;
        for (int p = 0; p < parts; ++p) {
            CSew sew;
            // Rows hold up to 50 stitches, so 200 make four segments, each 15 above the last in y.
            for (int left = perPart, r = 0; left > 0; ++r) {
                CPoints points;
                const int count = std::min(50, left);
                // A row of 50 stitches needs 51 points, hence the inclusive bound.
                for (int k = 0; k <= count; ++k)
                    points.Add(30 * k + (p % 20) * 100, 15 * r + (p / 20) * 100);
                // The segment colour changes every ten parts and wraps after 400: part 399 gets
                // 59, part 400 gets 20.
                sew.Add(CSewSeg(SewSegStitch, UINT(20 + p / 10 % 40), points, 1));
                left -= count;
            }
            auto part = std::make_unique<CPaintPart>(m_doc.GetDesignServices(), sew, UINT(20 + p % 40));
            m_doc.m_ObjList.AddTail(part.get());
            m_doc.m_SewOrderList.AddTail(CSewOrderElement(part.get(), 0));
            m_parts.push_back(std::move(part));
        }
        // Set before any window is created, so that resources the windows load are looked up in
        // this module.
        AfxSetResourceHandle(LoadLibrary("deskres.dll"));
        m_frame = new CFrameWndEx;
        m_frame->Create(nullptr, "Sewing order bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 1100));
        m_frame->EnableDocking(CBRS_ALIGN_ANY);
        m_pane = std::make_unique<CFilmDialog>(std::make_unique<CPaintHost>(m_doc));
        m_pane->Create("Sewing Order", m_frame, CRect(0, 0, 160, 1000), TRUE, FilmIds::Pane, WS_CHILD | WS_VISIBLE | CBRS_LEFT);
        m_pane->EnableDocking(CBRS_ALIGN_LEFT);
        m_frame->DockPane(m_pane.get());
        m_frame->ShowWindow(SW_SHOW);
        m_frame->RecalcLayout();
        // Handles the events raised by showing and docking before the pane is initialized; the
        // second call below clears those from showing the pane, so they do not fall into the first
        // measurement.
        UiTest::ProcessEvents();
        m_pane->InitializePane();
        m_pane->ShowPane(TRUE, FALSE, TRUE);
        UiTest::ProcessEvents();
    }
    ~Scene() {
        // The pane goes first, while the frame around it and the document its host refers to still
        // exist.
        m_pane->DestroyWindow();
        m_pane.reset();
        m_frame->DestroyWindow();
        // The lists hold plain pointers and m_parts is destroyed before m_doc, so they are emptied
        // here to leave the document no pointers to deleted parts.
        m_doc.m_SewOrderList.RemoveAll();
        m_doc.m_ObjList.RemoveAll();
    }

    // The strip and the frames within its client area, painted now.
    int PaintScreen() {
        CFilmWindow& strip = *m_pane->Strip();
        CRect client;
        strip.GetClientRect(&client);
        strip.Invalidate(TRUE);
        // UpdateWindow paints at once instead of leaving the paint to the event loop, which puts
        // the work inside the timed call.
        strip.UpdateWindow();
        int painted = 0;
        for (int i = 0; i < strip.FrameCount(); ++i) {
            const CRect r = strip.StripToClient(strip.Frame(i)->m_rcFrame);
            // Skips frames wholly above or below the client area; one partly visible, say from -20
            // to 60, is painted and counted in full.
            if (r.bottom < 0 || r.top > client.bottom)
                continue;
            strip.Frame(i)->Invalidate(TRUE);
            strip.Frame(i)->UpdateWindow();
            ++painted;
        }
        return painted;
    }

private:
    CColData m_colData;
    CHoopdeskDoc m_doc;
    // Initialized from m_doc and m_colData, so it has to be declared after both.
    CWindowlessServices m_services{m_doc, 1033, m_colData};
    std::vector<std::unique_ptr<CPaintPart>> m_parts;
    CFrameWndEx* m_frame = nullptr;
    std::unique_ptr<CFilmDialog> m_pane;
};

// Registered benchmark functions receive only the state, so the scene reaches them through this
// pointer, which is set only while main runs the benchmarks.
Scene* g_scene = nullptr;

void BM_PaintScreen(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state)
        frames = g_scene->PaintScreen();
    state.counters["frames"] = frames;
}
BENCHMARK(BM_PaintScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        // The inner block destroys the scene, and with it the windows, while the UI session is
        // still alive.
        Scene scene(100000, 500);
        g_scene = &scene;
        benchmark::RunSpecifiedBenchmarks();
        g_scene = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
