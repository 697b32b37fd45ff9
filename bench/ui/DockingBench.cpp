// The relayout of a feature-pack frame when the user resizes it: a bar along the top in the
// ribbon's place, a status bar, five docking panes (three of them tabs of one group) and the
// view, laid out and painted again. It must fit in one frame of a 60 Hz screen (16.7 ms).
#include "platform/os/SettingsStore.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/docking/Pane.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A bar of a fixed height, as the ribbon and the status bar are.
class DockBenchBar : public CPane {
public:
    explicit DockBenchBar(int height) : m_height(height) {}
    CSize CalcFixedLayout(BOOL stretch, BOOL) override { return CSize(stretch ? 32767 : 0, m_height); }

private:
    int m_height;
};

class DockBenchView : public CWnd {};

class DockBenchFrame : public CFrameWndEx {
public:
    DockBenchBar m_ribbon{120};
    DockBenchBar m_status{24};
    CDockablePane m_panes[5];
    DockBenchView m_view;

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWndEx::OnCreate(cs) == -1)
            return -1;
        if (!m_ribbon.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), this, 59398, 0) ||
            !m_status.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(), this, 59393, 0))
            return -1;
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
                return -1;
            pane.EnableDocking(panes[i].edge & CBRS_ALIGN_ANY);
            DockPane(&pane);
        }
        m_panes[1].AttachToTabWnd(&m_panes[0], DM_SHOW, FALSE);
        m_panes[2].AttachToTabWnd(&m_panes[0], DM_SHOW, FALSE);
        return m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DockBenchFrame, CFrameWndEx)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void BM_DockRelayoutOnResize(benchmark::State& state) {
    QTemporaryDir settings;
    SettingsStore::SetFolder(settings.path().toStdString());
    CWinApp app("DockBench");
    auto* frame = new DockBenchFrame;
    if (!frame->Create(nullptr, "Docks")) {
        state.SkipWithError("the frame was not made");
        return;
    }
    app.m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 1280, 800);
    frame->ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    bool wide = false;
    for (auto _ : state) {
        // A resize step of a user's drag, laid out and painted.
        wide = !wide;
        frame->MoveWindow(0, 0, wide ? 1300 : 1280, wide ? 820 : 800);
        UiTest::ProcessEvents();
    }
    const CRect view = frame->GetDockingManager()->GetClientAreaBounds();
    if (view.IsRectEmpty())
        state.SkipWithError("the view has no room");
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    UiTest::ProcessEvents();
}
BENCHMARK(BM_DockRelayoutOnResize)->Unit(benchmark::kMillisecond);

} // namespace
