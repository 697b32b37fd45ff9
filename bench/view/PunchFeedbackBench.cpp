// The punch tool's feedback while a figure is entered: one mouse move (the previews and the rubber
// band erased and drawn again) and one repaint of a figure of 500 blocks, and one move in the
// snapped mode with a 2000 x 2000 picture loaded into the edge snapper (the guide curve of 500
// pixels and its wave line), for the punch and the curve tool. Each should fit in a frame (16.7 ms).
#include "editor/model/document/HoopdeskDoc.h"
#include "shared/image/EmbImage.h"
#include "editor/ui/view/HoopdeskView.h"
#include "editor/ui/view/tools/CurveTool.h"
#include "editor/ui/view/tools/PunchTool.h"
#include "platform/imaging/ImagingControl.h"

#include "geometry/AnchorPoints.h"
#include "makerlibs/snapline/Snapline.h"
#include "makerlibs/snapline/SnaplinePicture.h"
#include "stitch/model/SewFigSeg.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

namespace {

constexpr int kPunchBenchSide = 2000;

// A dark disc of radius 700 on light grain, in the layout of the snapper's picture copy.
// At 127 dots an inch, placed at half its size: one pixel a design unit.
QImage PunchBenchPicture() {
    QImage picture(kPunchBenchSide, kPunchBenchSide, QImage::Format_RGB32);
    std::uint32_t seed = 7;
    for (int y = 0; y < kPunchBenchSide; ++y)
        for (int x = 0; x < kPunchBenchSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int((seed >> 24) % 21) - 10;
            const int grey = (std::hypot(x - 1000.0, y - 1000.0) < 700.0 ? 60 : 200) + grain;
            picture.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return picture;
}

// A frame window with the view over an empty document, one pixel a design unit, the picture
// placed over design units 0 to 2000 and loaded into the view's edge snapper.
class PunchBenchScene {
public:
    PunchBenchScene() {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Punch", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        // The scroll bars that the first centring shows take from the client area; fit again.
        for (int pass = 0; pass < 2; ++pass) {
            CRect client;
            m_pView->GetClientRect(&client);
            m_pView->SetFitSize(client.Size());
            m_pView->ScrollToCenter(CPoint(1000, 1000));
        }
        m_pView->m_Image.EnsureControl();
        m_pView->m_Image.GetControl()->SetPicture(PunchBenchPicture(), 127, 127);
        m_pView->m_Image.NormalizeLoadedPicture(0);
        m_pView->m_Image.SetTransform(CAffineTrans(0.5f, 0, 0, 0.5f, 0, 0));
    }
    ~PunchBenchScene() {
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    PunchBenchScene(const PunchBenchScene&) = delete;
    PunchBenchScene& operator=(const PunchBenchScene&) = delete;

    CHoopdeskView& View() { return *m_pView; }
    CPoint Device(int x, int y) const {
        CPoint point(x, y);
        m_pView->LogicalToDevicePoint(point);
        return point;
    }
    // One pixel a design unit, or the figures do not mean what they say.
    bool OnePixelAUnit() const { return Device(100, 100) - Device(0, 0) == CSize(100, 100); }
    template <class Tool> Tool& Use(int id) {
        if (id == TOOL_PUNCH)
            m_pView->SetToolPunch();
        else
            m_pView->SetToolCurve();
        m_pView->OnToolChanged();
        return *static_cast<Tool*>(m_pView->Tools().Find(id));
    }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
};

CAnchorPoints PunchBenchSide(int x, int y, int count) {
    CAnchorPoints side;
    for (int i = 0; i < count; ++i) {
        CAnchorPoint anchor;
        anchor.x = x + i * 8;
        anchor.y = y + (i % 2) * 3;
        anchor.m_ctrl1.x = anchor.m_ctrl2.x = anchor.x;
        anchor.m_ctrl1.y = anchor.m_ctrl2.y = anchor.y;
        side.Add(anchor);
    }
    return side;
}

// 500 blocks of 6 points a side over the visible part of the design, and a curved block pending
// with three points a side.
void PunchBenchFigure(PunchBenchScene& scene, CPunchTool& tool) {
    for (int block = 0; block < 500; ++block) {
        const int x = 600 + (block % 20) * 40, y = 600 + (block / 20) * 32;
        tool.m_Figure.Add(CSewFigSeg(SewFigBlock12, PunchBenchSide(x, y, 6), PunchBenchSide(x, y + 20, 6), 5));
    }
    tool.SetMode(CPunchModes::kCurved, &scene.View());
    for (const CPoint click : {CPoint(700, 1380), CPoint(700, 1420), CPoint(800, 1360), CPoint(800, 1430),
                               CPoint(900, 1380), CPoint(900, 1420)})
        tool.OnLButtonDown(&scene.View(), 0, scene.Device(click.x, click.y));
}

// One move of the pointer while the curved block is entered: the previews erased and drawn again.
void BM_PunchMoveFeedback(benchmark::State& state) {
    PunchBenchScene scene;
    if (!scene.OnePixelAUnit()) {
        state.SkipWithError("the view is not at one pixel a design unit");
        return;
    }
    CPunchTool& tool = scene.Use<CPunchTool>(TOOL_PUNCH);
    PunchBenchFigure(scene, tool);
    const CPoint at[2] = {scene.Device(1000, 1380), scene.Device(1010, 1390)};
    int turn = 0;
    for (auto _ : state)
        tool.OnMouseMove(&scene.View(), 0, at[turn ^= 1]);
    state.counters["blocks"] = tool.m_Figure.GetSize();
}
BENCHMARK(BM_PunchMoveFeedback)->Unit(benchmark::kMillisecond);

// The repaint's part of the punch feedback: the 500 blocks, the pending block, its rung and the
// previews.
void BM_PunchRepaintFeedback(benchmark::State& state) {
    PunchBenchScene scene;
    if (!scene.OnePixelAUnit()) {
        state.SkipWithError("the view is not at one pixel a design unit");
        return;
    }
    CPunchTool& tool = scene.Use<CPunchTool>(TOOL_PUNCH);
    PunchBenchFigure(scene, tool);
    CHoopdeskView& view = scene.View();
    CClientDC dc(&view);
    view.OnPrepareDC(&dc, nullptr);
    const CRect client(0, 0, 900, 900);
    for (auto _ : state)
        tool.DrawFeedback(&view, &dc, client);
    state.counters["blocks"] = tool.m_Figure.GetSize();
}
BENCHMARK(BM_PunchRepaintFeedback)->Unit(benchmark::kMillisecond);

// One move in the snapped mode: the snapper's guide from the side's last point to the pointer,
// 500 pixels away, and its wave line, erased and drawn again.
void BM_PunchSnapGuideMove(benchmark::State& state) {
    PunchBenchScene scene;
    if (!scene.OnePixelAUnit()) {
        state.SkipWithError("the view is not at one pixel a design unit");
        return;
    }
    CPunchTool& tool = scene.Use<CPunchTool>(TOOL_PUNCH);
    if (!scene.View().m_pSnakes || !scene.View().m_pSnakes->IsLoaded()) {
        state.SkipWithError("no edge snapper");
        return;
    }
    tool.SetMode(CPunchModes::kEdge, &scene.View());
    tool.OnLButtonDown(&scene.View(), 0, scene.Device(1300, 1000));
    tool.OnLButtonDown(&scene.View(), 0, scene.Device(1200, 1000));
    const CPoint at[2] = {scene.Device(900, 700), scene.Device(910, 700)};
    int turn = 0;
    for (auto _ : state)
        tool.OnMouseMove(&scene.View(), 0, at[turn ^= 1]);
    state.counters["wave"] = tool.m_SnapPreview.m_nCount;
}
BENCHMARK(BM_PunchSnapGuideMove)->Unit(benchmark::kMillisecond);

// The same move of the curve tool in its snapped mode.
void BM_CurveSnapGuideMove(benchmark::State& state) {
    PunchBenchScene scene;
    if (!scene.OnePixelAUnit()) {
        state.SkipWithError("the view is not at one pixel a design unit");
        return;
    }
    CCurveTool& tool = scene.Use<CCurveTool>(TOOL_CURVE);
    if (!scene.View().m_pSnakes) {
        state.SkipWithError("no edge snapper");
        return;
    }
    tool.SetMode(CURVE_SNAP);
    tool.OnLButtonDown(&scene.View(), 0, scene.Device(1300, 1000));
    const CPoint at[2] = {scene.Device(900, 700), scene.Device(910, 700)};
    int turn = 0;
    for (auto _ : state)
        tool.OnMouseMove(&scene.View(), 0, at[turn ^= 1]);
    state.counters["wave"] = double(tool.m_SnapPreview.size());
}
BENCHMARK(BM_CurveSnapGuideMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
