/*
 * Gives the stitch simulator pane its access to the program: drawing contexts, coordinate
 * conversion, selection, tools, status text and profile values. CFrameSimulatorHost forwards each
 * request to the main frame's active view, to the frame or to the application, and falls back to a
 * neutral answer when the target is missing. The pane owns its host, and FrameSimulatorPane lets
 * other code find the pane once it has a window.
 */
#include "editor/ui/frame/program/SimulatorPaneParts.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/gdi/dc/DC.h"

#include <thread>

namespace {

// The simulator's host over the frame's active view: every call finds the view anew, so a view
// that closes leaves nothing dangling.
class CFrameSimulatorHost : public ISimulatorHost {
public:
    BOOL HasView() override { return View() != nullptr; }
    // This context belongs to the view, so the caller borrows it and must not delete it.
    // GetClientDC differs: its unique_ptr makes the caller the owner.
    CDC* GetPictureDC() override {
        CHoopdeskView* view = View();
        return view ? view->m_pMemDC : nullptr;
    }
    std::unique_ptr<CDC> GetClientDC() override {
        CHoopdeskView* view = View();
        return view ? view->GetClientDC() : nullptr;
    }
    void PrepareDC(CDC* dc) override {
        if (CHoopdeskView* view = View())
            view->OnPrepareDC(dc, nullptr);
    }
    // Without a view the result is the empty rectangle 0, 0, 0, 0, so a caller that divides by its
    // width or height has to check first.
    CRect GetClientRect() override {
        CRect client(0, 0, 0, 0);
        if (CHoopdeskView* view = View())
            view->GetClientRect(&client);
        return client;
    }
    // Converts in place. Without a view the values stay in design coordinates and nothing reports
    // it; HasView tells the two cases apart. The two point conversions below behave the same way.
    void LogicalToDeviceRect(CRect& rect) override {
        if (CHoopdeskView* view = View())
            view->LogicalToDeviceRect(rect);
    }
    void LogicalToDevicePoint(CPoint& point) override {
        if (CHoopdeskView* view = View())
            view->LogicalToDevicePoint(point);
    }
    void DeviceToLogicalPoint(CPoint& point) override {
        if (CHoopdeskView* view = View())
            view->MapDeviceToLogical(point);
    }
    void ScrollToCenter(CPoint designPoint) override {
        if (CHoopdeskView* view = View())
            view->ScrollToCenter(designPoint);
    }
    void InvalidateView(BOOL erase) override {
        if (CHoopdeskView* view = View())
            view->Invalidate(erase);
    }
    void MarkPictureStale() override {
        if (CHoopdeskView* view = View())
            view->MarkPictureStale();
    }
    int GetDisplayMode() override {
        CHoopdeskView* view = View();
        return view ? view->GetDisplayMode() : 1;
    }
    // An open text input counts as busy just as a drawing in progress does.
    BOOL IsViewBusy() override {
        CHoopdeskView* view = View();
        return view && (view->IsDrawingInProgress() || view->IsTextInputOpen());
    }
    BOOL SetUpSimulation(BOOL interactive) override {
        CHoopdeskView* view = View();
        return view ? view->SetUpStitchSimulation(interactive) : FALSE;
    }
    // Replaces the selection list directly, without telling the frame. The list passed in must not
    // be the view's own m_SelectList, since that is emptied before the copying starts. The objects
    // are borrowed and keep their order.
    void RestoreSelection(const CObList& objects) override {
        CHoopdeskView* view = View();
        if (!view)
            return;
        view->m_SelectList.RemoveAll();
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            view->m_SelectList.AddTail(objects.GetNext(pos));
    }
    void FocusView() override {
        if (CHoopdeskView* view = View())
            view->SetFocus();
    }
    BOOL IsSheetRotated() override {
        CHoopdeskView* view = View();
        CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
        if (!document)
            return FALSE;
        int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
        UserHoopInfo hoop{};
        CSize size;
        float overlap = 0.0f;
        // GetSheet fills all these values in one call, but only custom and rotate are used here.
        document->m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
        // Three conditions must hold together: the sheet is not custom, it can be turned by 90
        // degrees, and its rotate value is set. A custom sheet with rotate 1 therefore still gives
        // FALSE.
        return !custom && document->m_WrkSheet.CanRotate90() && rotate;
    }
    CColData* GetColData() override {
        CHoopdeskApp* app = App();
        // The const_cast hands out the application's own data and not a copy, so a change made
        // through the pointer is seen by the whole program.
        return app ? const_cast<CColData*>(&app->GetColData()) : nullptr;
    }
    // The arguments are left alone when there is no application, so callers should set them to
    // usable defaults first. These are the RS values; the print options dialog edits the separate
    // RP set.
    void GetRealisticValues(int& lineWidth, int& contrast, int& brightness) override {
        if (CHoopdeskApp* app = App()) {
            lineWidth = app->m_nRSLineWidth;
            contrast = app->m_nRSContrast;
            brightness = app->m_nRSBrightness;
        }
    }
    void SwitchToPanTool() override {
        if (CMainFrame* frame = Frame())
            frame->OnPanTool();
    }
    void SwitchToSelectTool() override {
        if (CMainFrame* frame = Frame())
            frame->OnSelectTool();
    }
    void RefreshSewingOrder() override {
        if (CMainFrame* frame = Frame())
            frame->RefreshSewingOrderDialog();
    }
    void SetStatusText(const CString& text) override {
        if (CMainFrame* frame = Frame())
            frame->SetStatusText(text.GetString());
    }
    int GetProfileInt(LPCTSTR key, int defaultValue) override {
        CWinApp* app = AfxGetApp();
        return app ? int(app->GetProfileInt("Hoopdesk", key, defaultValue)) : defaultValue;
    }
    void WriteProfileInt(LPCTSTR key, int value) override {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt("Hoopdesk", key, value);
    }
    // Blocks the calling thread for the whole time, so no window messages are handled on that
    // thread until it returns.
    void Wait(int milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

private:
    static CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    static CHoopdeskApp* App() { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); }
    static CHoopdeskView* View() {
        CMainFrame* frame = Frame();
        return frame ? dynamic_cast<CHoopdeskView*>(frame->GetActiveView()) : nullptr;
    }
};

} // namespace

// The host moves into the pane, which keeps it for as long as it needs it.
std::unique_ptr<CPaneDialog> MakeProgramSimulatorPane() {
    return std::make_unique<CStitchSimulatorDlg>(std::make_unique<CFrameSimulatorHost>());
}

// A pane object without a window is reported as null, so callers can use the result without
// testing the handle again.
CStitchSimulatorDlg* FrameSimulatorPane() {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CPaneDialog* pane = frame ? frame->GetSimulatorPane() : nullptr;
    return pane && pane->GetSafeHwnd() ? dynamic_cast<CStitchSimulatorDlg*>(pane) : nullptr;
}
