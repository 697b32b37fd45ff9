// The tracing view's stitch simulator: the design built at the natural scale, cut into one list
// per thread colour and played by the suite's simulator into the view's back buffer, with the
// stitch preview's mapping, while its window runs modally over the last stage.
#include "tracer/view/TraceforgeView.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/SettingDlg.h"
#include "tracer/dialogs/SimulatorDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/stitches/DesignStitches.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <new>

namespace {

constexpr UINT kMsgSimNoMemory = 641;
constexpr UINT kMsgSimObjectFailed = 642;
constexpr UINT kMsgSimNoStitches = 2257;

} // namespace

// What the simulator reaches of the view: its back buffer with the stitch mapping, the mapping's
// arithmetic, the scrolling and the program's profile. The tracing program has no tools, status
// text or sewing-order pane for it to switch.
class CTraceforgeView::CSimulatorHost : public ISimulatorHost {
public:
    explicit CSimulatorHost(CTraceforgeView& view) : m_view(view) {}

    BOOL HasView() override { return TRUE; }
    // The view keeps ownership. The pointer is null when there is no buffer and must not be used
    // after FreeBackBuffer.
    CDC* GetPictureDC() override { return m_view.m_pBackDC.get(); }
    std::unique_ptr<CDC> GetClientDC() override { return std::make_unique<CClientDC>(&m_view); }
    void PrepareDC(CDC* dc) override { m_view.PrepareStitchDC(dc); }
    CRect GetClientRect() override {
        CRect client;
        m_view.GetClientRect(&client);
        return client;
    }
    void LogicalToDeviceRect(CRect& rect) override {
        CPoint a = rect.TopLeft(), b = rect.BottomRight();
        LogicalToDevicePoint(a);
        LogicalToDevicePoint(b);
        rect.SetRect(a.x, a.y, b.x, b.y);
    }
    // Uses the same scale and origin as PrepareStitchDC, so computed points agree with what is
    // drawn. At zoom 100 the factor is 0.2: x = 500 becomes 100, and with a scroll of 30 the
    // result is 70.
    void LogicalToDevicePoint(CPoint& point) override {
        const CPoint scroll = m_view.GetDeviceScrollPosition();
        const double k = 2.0 * m_view.m_geometry.zoom / 1000.0;
        point = CPoint(int(std::lround(point.x * k)) - scroll.x, int(std::lround(point.y * k)) - scroll.y);
    }
    // The reverse of the method above: at zoom 100 and scroll 30, device x 70 gives (70 + 30) /
    // 0.2 = 500. A zoom of zero or less leaves the point unchanged instead of dividing by it.
    void DeviceToLogicalPoint(CPoint& point) override {
        const CPoint scroll = m_view.GetDeviceScrollPosition();
        const double k = 2.0 * m_view.m_geometry.zoom / 1000.0;
        if (k <= 0)
            return;
        point = CPoint(int(std::lround((point.x + scroll.x) / k)), int(std::lround((point.y + scroll.y) / k)));
    }
    void ScrollToCenter(CPoint designPoint) override {
        CPoint device = designPoint;
        LogicalToDevicePoint(device);
        const CRect client = GetClientRect();
        const CPoint scroll = m_view.GetDeviceScrollPosition();
        // The device point already has the scroll taken off, so it is added back before half the
        // window is subtracted. With scroll 30, device x 70 and a client width of 80, the target
        // is 60. Points near the top or left edge would give a negative target, which is raised to
        // 0.
        CPoint target(scroll.x + device.x - client.Width() / 2, scroll.y + device.y - client.Height() / 2);
        target.x = std::max(0, target.x);
        target.y = std::max(0, target.y);
        m_view.ScrollToPosition(target);
        // The buffer's viewport origin contains the scroll position, so it has to be set again
        // after scrolling, or later steps would be drawn displaced.
        if (CDC* back = GetPictureDC())
            m_view.PrepareStitchDC(back);
    }
    void InvalidateView(BOOL erase) override { m_view.InvalidateView(erase ? 1 : 0); }
    void MarkPictureStale() override {}
    int GetDisplayMode() override { return 0; }
    BOOL IsViewBusy() override { return FALSE; }
    // The play list is handed over before the window opens.
    BOOL SetUpSimulation(BOOL) override { return TRUE; }
    void RestoreSelection(const CObList&) override {}
    void FocusView() override {}
    BOOL IsSheetRotated() override { return FALSE; }
    CColData* GetColData() override {
        CForgeContext* c = m_view.Context();
        return c ? &c->ColData() : nullptr;
    }
    void GetRealisticValues(int& lineWidth, int& contrast, int& brightness) override {
        // The 5s stand when there is no context.
        lineWidth = contrast = brightness = 5;
        if (CForgeContext* c = m_view.Context())
            c->Application().GetRealisticValues(lineWidth, contrast, brightness);
    }
    void SwitchToPanTool() override {}
    void SwitchToSelectTool() override {}
    void RefreshSewingOrder() override {}
    void SetStatusText(const CString&) override {}
    // The speed comes from the program's own section; the tracing build has no auto-scroll and
    // always shows its step row. The view writes the speed back itself after the run.
    int GetProfileInt(LPCTSTR key, int defaultValue) override {
        if (std::strcmp(key, "SimuMode") == 0)
            return 1;
        if (std::strcmp(key, "SimuAutoScroll") == 0)
            return 0;
        CForgeContext* c = m_view.Context();
        // Only the speed is read from the profile. Any other key gets the caller's default.
        return c && std::strcmp(key, "SimuSpeed") == 0 ? c->ProfileInt(key, defaultValue) : defaultValue;
    }
    void WriteProfileInt(LPCTSTR, int) override {}
    void Wait(int) override {}

private:
    CTraceforgeView& m_view;
};

void CTraceforgeView::PrepareStitchDC(CDC* dc) const {
    // Stitches are in tenths of a millimetre, half the model's units.
    const CPoint scroll = GetDeviceScrollPosition();
    // The mode comes first, because Windows ignores extents set in a fixed mode such as MM_TEXT.
    // With the extents below, 1000 stitch units cover twice the zoom in pixels: 200 at zoom 100.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    dc->SetWindowExt(1000, 1000);
    dc->SetViewportExt(2 * m_geometry.zoom, 2 * m_geometry.zoom);
    dc->SetViewportOrg(-scroll.x, -scroll.y);
}

// A new list starts at each colour change, not once per distinct colour: red, red, blue, red gives
// three lists, which keeps the sewing order. An empty design gives no lists.
std::vector<CSew> CTraceforgeView::SplitByColour(const CSew& design) {
    std::vector<CSew> lists;
    for (int i = 0; i < design.GetSize(); ++i) {
        const CSewSeg& seg = design.GetAt(i);
        // The last list is never empty here, since each new one receives a segment at once, so
        // reading its final segment is valid.
        if (lists.empty() || lists.back().GetAt(lists.back().GetSize() - 1).GetColor() != seg.GetColor())
            lists.emplace_back();
        lists.back().Append(seg);
    }
    return lists;
}

bool CTraceforgeView::CreateBackBuffer() {
    // The old buffer goes first, so after a failure the members are null and the half-made objects
    // are released with the locals.
    FreeBackBuffer();
    CRect client;
    GetClientRect(&client);
    CClientDC screen(this);
    auto dc = std::make_unique<CDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (client.IsRectEmpty() || !dc->CreateCompatibleDC(&screen) ||
        !bitmap->CreateCompatibleBitmap(&screen, client.Width(), client.Height()))
        return false;
    // The DC's original bitmap is remembered so that FreeBackBuffer can put it back.
    m_pBackOld = dc->SelectObject(bitmap.get());
    m_pBackDC = std::move(dc);
    m_pBackBitmap = std::move(bitmap);
    PrepareStitchDC(m_pBackDC.get());
    return true;
}

// The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
// original goes back first. Calling this without a buffer does nothing.
void CTraceforgeView::FreeBackBuffer() {
    if (m_pBackDC && m_pBackOld)
        m_pBackDC->SelectObject(m_pBackOld);
    m_pBackOld = nullptr;
    m_pBackDC.reset();
    m_pBackBitmap.reset();
}

void CTraceforgeView::DrawSimulatorStage(CDC* dc) {
    CDC* back = m_pBackDC.get();
    CForgeContext* c = Context();
    CDesignStitches* stitches = Stitches();
    // m_pSimulator is set only around the modal run in OnSimulator, so outside it nothing is drawn
    // here.
    if (!back || !c || !stitches || !m_pSimulator)
        return;
    CRect client;
    GetClientRect(&client);
    // The page and the part sewn so far into the back buffer, which the simulator's steps go
    // on drawing into; then the buffer onto the window.
    const int saved = back->SaveDC();
    // Text mode with zero origins makes the client rectangle mean pixels, so the fill covers the
    // whole buffer whatever mapping it had.
    back->SetMapMode(MM_TEXT);
    back->SetWindowOrg(0, 0);
    back->SetViewportOrg(0, 0);
    back->FillSolidRect(&client, RGB(160, 160, 160));
    back->RestoreDC(saved);
    const int page = back->SaveDC();
    // The page is drawn with the view's own mapping, inside a save and restore so that it does not
    // leak into the stitch drawing.
    OnPrepareDC(back);
    DrawFigureStage(back, false, false);
    back->RestoreDC(page);
    // Set outside any save, so the stitch mapping stays on the buffer for the steps the simulator
    // draws later.
    PrepareStitchDC(back);
    CStitchSimulatorDlg& sim = m_pSimulator->Simulator();
    // An active simulator draws its own progress. Otherwise the whole design is shown, or no
    // stitches at all if none could be built.
    if (sim.IsActive()) {
        sim.DrawIntoView(back);
    } else if (CSew* sew = stitches->BuildDesignSew(CDesignStitches::kNaturalScale, nullptr)) {
        sew->Draw(back, 1, 1, 0, &c->ColData(), 0, 0.0f, 0, 0, 0, 0);
    }
    const int screen = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    // Both DCs need pixel coordinates for a one-to-one copy. The buffer's state is saved so that
    // its stitch mapping returns afterwards.
    const int blit = back->SaveDC();
    back->SetMapMode(MM_TEXT);
    back->SetWindowOrg(0, 0);
    back->SetViewportOrg(0, 0);
    dc->BitBlt(0, 0, client.Width(), client.Height(), back, 0, 0, SRCCOPY);
    back->RestoreDC(blit);
    dc->RestoreDC(screen);
    if (sim.IsActive()) {
        // The marker goes onto the window only. In the buffer it would remain in the picture when
        // the needle moves on.
        const int marker = dc->SaveDC();
        PrepareStitchDC(dc);
        sim.DrawNeedleMarker(dc);
        dc->RestoreDC(marker);
    }
}

void CTraceforgeView::OnSimulator() {
    CForgeContext* c = Context();
    CDesignStitches* stitches = Stitches();
    // The same conditions as in OnUpdateSimulator are tested again, along with the context and the
    // stitches, before any state is changed.
    if (m_bRealistic || !c || !stitches || Stage() != 6 || Busy() != BUSY_IDLE || !HasSewnDesign())
        return;
    CTraceProgramValues& v = c->Values();
    StopAntsTimer();
    // The scroll position is kept and applied again after each change of stage, so the user
    // returns to the same spot.
    const CPoint scroll = GetScrollPosition();
    v.busyState = BUSY_PREVIEW;
    v.designStage = 7;
    ScrollToPosition(scroll);
    // Each return below goes through this after the stage and busy state have been changed.
    // Skipping it would leave the view in stage 7 and busy, with its commands disabled.
    auto backToAttributes = [&] {
        FreeBackBuffer();
        v.designStage = 6;
        ScrollToPosition(scroll);
        v.busyState = BUSY_IDLE;
        InvalidateView(1);
    };
    // Asked before the build, which may itself fill the cache. Failed objects are reported only
    // when the design was not cached already, and the run still goes on with what was built.
    const bool cached = stitches->HasCache();
    int failed = 0;
    CSew* sew = nullptr;
    try {
        sew = stitches->BuildDesignSew(CDesignStitches::kNaturalScale, &failed);
    } catch (const std::bad_alloc&) {
        stitches->DiscardCache();
        backToAttributes();
        AfxMessageBox(kMsgSimNoMemory, MB_ICONSTOP);
        return;
    }
    if (failed && !cached)
        AfxMessageBox(kMsgSimObjectFailed, MB_ICONEXCLAMATION);
    InvalidateView(1);
    if (!sew || sew->GetStitchCount() == 0) {
        backToAttributes();
        AfxMessageBox(kMsgSimNoStitches, MB_ICONINFORMATION);
        return;
    }
    if (!CreateBackBuffer()) {
        stitches->DiscardCache();
        backToAttributes();
        AfxMessageBox(kMsgSimNoMemory, MB_ICONSTOP);
        return;
    }
    // Speed and step are remembered so that only values changed during the run are written back.
    const int speed = c->ProfileInt("SimuSpeed", 3);
    const int step = c->ProfileInt("SSStepStitch", 1);
    CTraceSimulatorDlg dialog(std::make_unique<CSimulatorHost>(*this), GetParentFrame());
    dialog.Simulator().SetPlayList(SplitByColour(*sew), {0});
    dialog.Simulator().SetCanPlay(TRUE);
    dialog.Simulator().SetStepStitch(step);
    // The pointer leads to a local object, so it is set just before the modal run and cleared
    // before this method returns. The repaint requested next needs it for DrawSimulatorStage.
    m_pSimulator = &dialog;
    InvalidateView(1);
    dialog.DoModal();
    const int newSpeed = dialog.Simulator().GetSpeed();
    const int newStep = dialog.Simulator().GetStepStitch();
    m_pSimulator = nullptr;
    // The design must not be used past this point. The play list was split from it beforehand.
    stitches->DiscardCache();
    backToAttributes();
    if (m_pSetting) {
        // The pending edit is applied while the records are still attached. The pages are then
        // refreshed without defaults, until PointAttributesAtCopies attaches records again.
        m_pSetting->ApplyPendingEdit();
        m_pLineAttr = nullptr;
        m_pRegionAttr = nullptr;
        m_pSetting->RefreshPages(FALSE);
    }
    if (newSpeed != speed)
        c->WriteProfileInt("SimuSpeed", newSpeed);
    // Only steps from 1 to 10000 are stored: 0 or 10001 leaves the earlier setting in place.
    if (newStep != step && newStep >= 1 && newStep <= 10000)
        c->WriteProfileInt("SSStepStitch", newStep);
    InvalidateView(1);
}

void CTraceforgeView::OnUpdateSimulator(CCmdUI* ui) {
    ui->Enable(!m_bRealistic && Busy() == BUSY_IDLE && Stage() == 6 && HasSewnDesign());
}
