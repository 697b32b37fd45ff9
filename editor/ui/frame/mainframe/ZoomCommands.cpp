// The frame's zoom: the zoom commands of the view category, the zoom slider and the percentage
// pane of the status bar, and the ruler switch.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/mainframe/ZoomRules.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/ribbon/RibbonSlider.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"

namespace {

// Collects the screen's size in millimetres and in pixels, from which a real-world scale can be
// worked out. The device context is released when the function returns.
ZoomRules::CScreenMetrics ScreenOfView(CWnd& view, float calibration) {
    CClientDC dc(&view);
    ZoomRules::CScreenMetrics screen;
    screen.horzSizeMm = dc.GetDeviceCaps(HORZSIZE);
    screen.vertSizeMm = dc.GetDeviceCaps(VERTSIZE);
    screen.horzRes = dc.GetDeviceCaps(HORZRES);
    screen.vertRes = dc.GetDeviceCaps(VERTRES);
    screen.calibration = calibration;
    return screen;
}

CSize ClientSizeOf(CWnd& view) {
    CRect client;
    view.GetClientRect(&client);
    return client.Size();
}

} // namespace

// Works out the percentage from the client size, the fit size and the screen, and returns it, or
// -1 when there is no pane or no view. With update FALSE it only computes, which OnZoomPercent
// uses to get a starting value; with TRUE it also sets the pane and the slider.
int CMainFrame::UpdateZoomDisplay(BOOL update) {
    if (!m_bCreated || !m_pZoomPercentPane)
        return -1;
    IEditingView* view = View();
    CView* window = GetActiveView();
    if (!view || !window) {
        // Without an editing view there is no zoom to tell.
        if (update) {
            m_pZoomPercentPane->SetText("");
            m_wndStatusBar.Invalidate();
        }
        return -1;
    }
    const float calibration = App() ? App()->GetCalibration() : 1.0f;
    const int percentage =
        ZoomRules::Percentage(ClientSizeOf(*window), view->GetFitSize(), ScreenOfView(*window, calibration));
    if (update) {
        m_pZoomPercentPane->SetText(ZoomRules::PercentText(percentage));
        // The slider is looked up on each call and may be absent; the text is shown all the same.
        if (auto* slider = dynamic_cast<CMFCRibbonSlider*>(m_wndStatusBar.FindElement(FrameIds::StatusZoomSlider)))
            slider->SetPos(ZoomRules::SliderPosition(percentage), TRUE);
        m_wndStatusBar.Invalidate();
    }
    return percentage;
}

// The simulated range wins over the view's selection when the simulator has a window and reports
// one. A rectangle of four zeros means nothing to zoom to, and OnUpdateZoomSelection tests for
// exactly that.
CRect CMainFrame::ZoomSelectionRect() const {
    CRect range(0, 0, 0, 0);
    if (auto* simulator = dynamic_cast<ISimulatorPane*>(m_pSimulator.get());
        simulator && m_pSimulator->GetSafeHwnd() && simulator->GetSimulatedRange(range))
        return range;
    if (IEditingView* view = View())
        return view->GetSelectedPartsRect();
    return CRect(0, 0, 0, 0);
}

void CMainFrame::OnZoom(UINT id) {
    IEditingView* view = View();
    CView* window = GetActiveView();
    if (!view || !window)
        return;
    // The smallest extent the view accepts. A smaller extent means a larger zoom, so this caps the
    // magnification.
    const int minimum = view->GetMinimumZoom();
    switch (id) {
    case FrameIds::ZoomActualSize: {
        const float calibration = App() ? App()->GetCalibration() : 1.0f;
        view->SetFitSize(
            ZoomRules::ActualSizeExtent(ClientSizeOf(*window), ScreenOfView(*window, calibration), minimum));
        view->ScrollToCenter(CPoint(1000, 1000));
        break;
    }
    case FrameIds::ZoomSelection: {
        CSize extent;
        CPoint centre;
        // Without a usable selection the command ends here, leaving the view and the zoom display
        // untouched.
        if (!ZoomRules::SelectionExtent(ZoomSelectionRect(), minimum, extent, centre))
            return;
        view->SetFitSize(extent);
        view->ScrollToCenter(centre);
        break;
    }
    case FrameIds::ZoomWholePage: {
        const IEditorDocument* document = App() ? App()->GetEditorDocument() : nullptr;
        const CRect page = document ? document->GetPageRect() : CRect(0, 0, 2000, 2000);
        // The margin of 50 is shared by both sides once the page is centred: the default page of
        // 2000 gives an extent of 2050, with 25 left over at each edge. The centre (1000, 1000) is
        // the middle of that default page.
        view->SetFitSize(CSize(page.Width() + 50, page.Height() + 50));
        view->ScrollToCenter(CPoint(1000, 1000));
        break;
    }
    default:
        return;
    }
    UpdateZoomDisplay(TRUE);
}

void CMainFrame::ZoomToPercentage(double percentage) {
    IEditingView* view = View();
    CView* window = GetActiveView();
    if (!view || !window)
        return;
    const CSize client = ClientSizeOf(*window);
    // Taken before the fit size changes, because the conversion depends on the current zoom.
    // Scrolling back to this point afterwards keeps the middle of the window in place.
    const CPoint centre = view->DeviceToLogicalPoint(CPoint(client.cx / 2, client.cy / 2));
    const float calibration = App() ? App()->GetCalibration() : 1.0f;
    const CSize extent = ZoomRules::ExtentAtPercentage(client, ScreenOfView(*window, calibration), percentage);
    // An unchanged extent needs no scrolling and no new display.
    if (extent == view->GetFitSize())
        return;
    view->SetFitSize(extent);
    view->ScrollToCenter(centre);
    UpdateZoomDisplay(TRUE);
}

void CMainFrame::OnZoomSlider() {
    IEditingView* view = View();
    auto* slider = dynamic_cast<CMFCRibbonSlider*>(m_wndStatusBar.FindElement(FrameIds::StatusZoomSlider));
    if (!view || !slider)
        return;
    const int position = slider->GetPos();
    const CSize visible = view->GetFitSize();
    // The slider's ends cover limits on the extent: the right end goes with the minimum extent,
    // the left end with kLargestExtent. If the view is already there in both directions, moving
    // the slider further does nothing.
    const int minimum = view->GetMinimumZoom();
    // Already at the largest or the smallest zoom.
    if (position >= ZoomRules::kSliderMax && visible.cx <= minimum && visible.cy <= minimum)
        return;
    if (position <= ZoomRules::kSliderMin && visible.cx >= ZoomRules::kLargestExtent &&
        visible.cy >= ZoomRules::kLargestExtent)
        return;
    ZoomToPercentage(ZoomRules::PercentageOfPosition(position));
}

// The zoom dialog behind the percentage pane, with the current percentage; OK zooms to the one
// entered about the client centre, Cancel changes nothing.
void CMainFrame::OnZoomPercent() {
    IEditorApplication* app = App();
    if (!app || !app->GetParts().runZoomDialog || !View())
        return;
    // The variable carries the current percentage into the dialog and the entered one back out.
    int percent = UpdateZoomDisplay(FALSE);
    if (app->GetParts().runZoomDialog(this, percent))
        ZoomToPercentage(double(percent));
}

void CMainFrame::OnUpdateZoom(CCmdUI* cmdUI) {
    cmdUI->Enable(View() != nullptr);
    cmdUI->SetCheck(0);
}

void CMainFrame::OnUpdateZoomSelection(CCmdUI* cmdUI) {
    const CRect rect = ZoomSelectionRect();
    // Only four zeros count as no selection, so a rectangle without width or height elsewhere
    // still enables the command.
    cmdUI->Enable(View() != nullptr && !(rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0));
}

void CMainFrame::OnUpdateZoomControls(CCmdUI* cmdUI) {
    IEditingView* view = View();
    cmdUI->Enable(view && !view->IsTextInputOpen() && !Tools().IsLayoutCopyRunning());
}

void CMainFrame::OnShowRulers() {
    // Each ruler is inverted on its own.
    for (CBasePane* ruler : {m_pHorzRuler.get(), m_pVertRuler.get()})
        if (ruler && ruler->GetSafeHwnd())
            ruler->ShowPane(!ruler->IsVisible(), FALSE, FALSE);
    // The layout is recalculated once, after both rulers have been switched.
    RecalcLayout();
}

void CMainFrame::OnUpdateShowRulers(CCmdUI* cmdUI) {
    IEditingView* view = View();
    if (!view || !m_pHorzRuler) {
        cmdUI->Enable(FALSE);
        return;
    }
    const IEditorTools& tools = Tools();
    // The check mark follows the horizontal ruler alone, although the command switches both.
    cmdUI->SetCheck(m_pHorzRuler->IsVisible() ? 1 : 0);
    cmdUI->Enable(!tools.IsPunchDrawing() && !tools.IsCurveDrawing() && !view->IsSplitMode() &&
                  !view->IsTextInputOpen() && !tools.IsLayoutCopyRunning());
}
