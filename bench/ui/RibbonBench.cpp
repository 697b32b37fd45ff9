// The ribbon's costs that a user feels, on a ribbon of the editor's size (300 elements in 11
// categories, six of them contextual): building it when the frame is made, the update pass the
// editor runs whenever its queue empties (well under 2 ms with trivial handlers, every copy
// included), its share of the relayout when the user resizes the frame, and that relayout of the
// whole frame with the status bar and the docking panes (within a 60 Hz frame, 16.7 ms, with the
// painting).
#include "platform/os/SettingsStore.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr UINT kFirstCommand = 42000;
constexpr int kCategories = 11;
constexpr int kContextual = 6;
constexpr int kElements = 300;
constexpr UINT kSmallStrip = 200;
constexpr UINT kLargeStrip = 201;
constexpr UINT kGalleryBitmap = 202;

int g_ribbonUpdates = 0;

// 300 elements over 11 categories of four panels: large buttons, small buttons, galleries,
// combo boxes and menu buttons in the editor's proportions; every tenth command twice.
void BuildRibbon(CMFCRibbonBar& bar) {
    int made = 0;
    for (int c = 0; c < kCategories; ++c) {
        CString name;
        name.Format("Category %d", c + 1);
        CMFCRibbonCategory* category =
            c < kCategories - kContextual
                ? bar.AddCategory(name, kSmallStrip, kLargeStrip)
                : bar.AddContextCategory(name, "Tools", 9000 + UINT(c), AFX_RibbonCategoryColor(1 + c % 7), kSmallStrip,
                                         kLargeStrip);
        const int share = (kElements - made) / (kCategories - c);
        for (int p = 0, inCategory = 0; p < 4; ++p) {
            CString panelName;
            panelName.Format("Panel %d", p + 1);
            CMFCRibbonPanel* panel = category->AddPanel(panelName);
            const int inPanel = (share - inCategory) / (4 - p);
            for (int e = 0; e < inPanel; ++e, ++made, ++inCategory) {
                const UINT id = kFirstCommand + UINT(made % 10 == 9 ? made - 1 : made);
                switch (made % 8) {
                case 0:
                    panel->Add(new CMFCRibbonButton(id, "Large command", made % 8, made % 8));
                    break;
                case 3: {
                    auto* gallery = new CMFCRibbonGallery(id, "Gallery", 1, 1);
                    gallery->AddGroup("Items", kGalleryBitmap, 32);
                    gallery->SetButtonMode();
                    panel->Add(gallery);
                    break;
                }
                case 5: {
                    auto* combo = new CMFCRibbonComboBox(id, FALSE, 90);
                    combo->AddItem("One");
                    combo->AddItem("Two");
                    panel->Add(combo);
                    break;
                }
                case 7: {
                    auto* menu = new CMFCRibbonButton(id, "Menu", 2, 2);
                    menu->AddSubItem(new CMFCRibbonButton(id + 20000, "Item"));
                    menu->SetDefaultCommand(FALSE);
                    panel->Add(menu);
                    break;
                }
                default:
                    panel->Add(new CMFCRibbonButton(id, "Command", made % 8));
                    break;
                }
            }
        }
    }
    CList<UINT, UINT> quickAccess;
    for (UINT i = 0; i < 9; ++i)
        quickAccess.AddTail(kFirstCommand + i);
    bar.SetQuickAccessCommands(quickAccess);
}

class RibbonBenchFrame : public CFrameWndEx {
public:
    // withPanes: the editor's frame in full, with the ribbon status bar and five docking panes
    // (three of them tabs of one group).
    explicit RibbonBenchFrame(bool withPanes) : m_withPanes(withPanes) {}
    CMFCRibbonBar m_bar;
    CMFCRibbonStatusBar m_status;
    CDockablePane m_panes[5];

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWndEx::OnCreate(cs) == -1 || !m_bar.Create(this))
            return -1;
        BuildRibbon(m_bar);
        if (m_withPanes && !AddPanes())
            return -1;
        return 0;
    }
    bool AddPanes() {
        if (!m_status.Create(this))
            return false;
        m_status.AddElement(new CMFCRibbonStatusBarPane(120, "", TRUE), "Information");
        m_status.AddExtendedElement(new CMFCRibbonStatusBarPane(8201, "0000%", FALSE, nullptr, "0000%"), "Zoom");
        EnableDocking(CBRS_ALIGN_ANY);
        EnableAutoHidePanes(CBRS_ALIGN_ANY);
        const struct {
            UINT id;
            DWORD edge;
            CRect size;
        } panes[] = {{59401, CBRS_RIGHT, CRect(0, 0, 297, 400)}, {59403, CBRS_RIGHT, CRect(0, 0, 297, 400)},
                     {59404, CBRS_RIGHT, CRect(0, 0, 297, 400)}, {1930, CBRS_LEFT, CRect(0, 0, 140, 400)},
                     {59405, CBRS_BOTTOM, CRect(0, 0, 600, 50)}};
        for (int i = 0; i < 5; ++i) {
            CDockablePane& pane = m_panes[i];
            if (!pane.Create("Pane", this, panes[i].size, TRUE, panes[i].id, WS_CHILD | WS_VISIBLE | panes[i].edge))
                return false;
            pane.EnableDocking(panes[i].edge & CBRS_ALIGN_ANY);
            DockPane(&pane);
        }
        m_panes[1].AttachToTabWnd(&m_panes[0], DM_SHOW, FALSE);
        m_panes[2].AttachToTabWnd(&m_panes[0], DM_SHOW, FALSE);
        return true;
    }
    bool m_withPanes;
    // A trivial handler for every command of the ribbon.
    void OnUpdateAny(CCmdUI* cmdUI) {
        ++g_ribbonUpdates;
        cmdUI->Enable(TRUE);
    }
    void OnAny(UINT) {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RibbonBenchFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(kFirstCommand, kFirstCommand + 30000, &RibbonBenchFrame::OnAny)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstCommand, kFirstCommand + 30000, &RibbonBenchFrame::OnUpdateAny)
END_MESSAGE_MAP()

// The application with its settings in a folder of its own, the pictures of the ribbon tests and
// a frame with the ribbon, for the time of a benchmark.
class RibbonBenchApp {
public:
    explicit RibbonBenchApp(bool withPanes = false) {
        SettingsStore::SetFolder(m_settings.path().toStdString());
        m_resources = LoadLibrary("ribbontestres");
        AfxSetResourceHandle(m_resources);
        m_app.SetRegistryBase("RibbonBench");
        m_frame = new RibbonBenchFrame(withPanes);
        if (!m_frame->Create(nullptr, "Ribbon", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1280, 800))) {
            m_frame = nullptr;
            return;
        }
        m_app.m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
        m_frame->RecalcLayout();
        UiTest::ProcessEvents();
    }
    ~RibbonBenchApp() {
        if (m_frame)
            m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        UiTest::ProcessEvents();
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_resources);
    }
    RibbonBenchFrame* Frame() const { return m_frame; }

private:
    QTemporaryDir m_settings;
    CWinAppEx m_app;
    HINSTANCE m_resources = nullptr;
    RibbonBenchFrame* m_frame = nullptr;
};

// Making the bar and building its 300 elements, up to its first layout.
void BM_BuildRibbonOf300Elements(benchmark::State& state) {
    RibbonBenchApp app;
    if (!app.Frame()) {
        state.SkipWithError("the frame was not made");
        return;
    }
    for (auto _ : state) {
        auto bar = std::make_unique<CMFCRibbonBar>();
        bar->Create(app.Frame(), WS_CHILD | WS_VISIBLE | CBRS_TOP, 59000);
        BuildRibbon(*bar);
        bar->MoveWindow(0, 0, 1280, 140);
        bar->RecalcLayout();
        state.PauseTiming();
        bar->DestroyWindow();
        bar.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildRibbonOf300Elements)->Unit(benchmark::kMillisecond);

// The update pass as the idle time runs it: the shown category, the quick-access copies and the
// copies in an open pop-up (a folded panel dropped down).
void BM_IdleUpdatePass(benchmark::State& state) {
    RibbonBenchApp app;
    if (!app.Frame()) {
        state.SkipWithError("the frame was not made");
        return;
    }
    CMFCRibbonBar& bar = app.Frame()->m_bar;
    bar.ShowPanelPopup(*bar.GetActiveCategory()->GetPanel(3), bar.GetActiveCategory()->GetPanel(3)->GetDefaultButton());
    g_ribbonUpdates = 0;
    for (auto _ : state)
        bar.OnUpdateCmdUI(app.Frame(), TRUE);
    state.counters["updates"] = benchmark::Counter(double(g_ribbonUpdates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleUpdatePass)->Unit(benchmark::kMicrosecond);

// The worst case of a pass: every element of every category (contextual ones included) and
// every copy, as if all were shown at once.
void BM_UpdatePassOverEveryElement(benchmark::State& state) {
    RibbonBenchApp app;
    if (!app.Frame()) {
        state.SkipWithError("the frame was not made");
        return;
    }
    CMFCRibbonBar& bar = app.Frame()->m_bar;
    CMFCRibbonElementArray all;
    for (int c = 0; c < bar.GetCategoryCount(); ++c)
        for (int p = 0; p < bar.GetCategory(c)->GetPanelCount(); ++p) {
            CMFCRibbonPanel* panel = bar.GetCategory(c)->GetPanel(p);
            for (int e = 0; e < panel->GetCount(); ++e)
                all.Add(panel->GetElement(e));
        }
    all.Add(&bar.GetQuickAccessToolbar());
    g_ribbonUpdates = 0;
    for (auto _ : state) {
        CMFCRibbonCmdUI cmdUI;
        for (INT_PTR i = 0; i < all.GetSize(); ++i)
            all[i]->OnUpdateCmdUI(&cmdUI, app.Frame(), TRUE);
    }
    state.counters["updates"] = benchmark::Counter(double(g_ribbonUpdates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpdatePassOverEveryElement)->Unit(benchmark::kMicrosecond);

// The ribbon's share of a resize step: its new layout (panels folding and unfolding at the
// narrow width) and its painting.
void BM_RibbonRelayoutOnResize(benchmark::State& state) {
    RibbonBenchApp app;
    if (!app.Frame()) {
        state.SkipWithError("the frame was not made");
        return;
    }
    CMFCRibbonBar& bar = app.Frame()->m_bar;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        bar.MoveWindow(0, 0, wide ? 1280 : 700, 140);
        bar.UpdateWindow();
    }
}
BENCHMARK(BM_RibbonRelayoutOnResize)->Unit(benchmark::kMillisecond);

// A resize step of the whole frame as the user drags its corner: the ribbon (folding and
// unfolding panels between the two widths), the status bar, the docking panes and the view laid
// out and painted again. Within one 60 Hz frame (16.7 ms).
void BM_FrameRelayoutWithRibbonAndDocks(benchmark::State& state) {
    RibbonBenchApp app(true);
    if (!app.Frame()) {
        state.SkipWithError("the frame was not made");
        return;
    }
    RibbonBenchFrame* frame = app.Frame();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        frame->MoveWindow(0, 0, wide ? 1280 : 1000, wide ? 800 : 760);
        UiTest::ProcessEvents();
    }
    if (frame->GetDockingManager()->GetClientAreaBounds().IsRectEmpty())
        state.SkipWithError("the view has no room");
}
BENCHMARK(BM_FrameRelayoutWithRibbonAndDocks)->Unit(benchmark::kMillisecond);

} // namespace
