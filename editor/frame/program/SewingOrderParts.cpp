#include "editor/frame/program/SewingOrderParts.h"

#include "editor/commands/Age.h"
#include "editor/commands/UndoManager.h"
#include "editor/document/HoopdeskDoc.h"
#include "editor/frame/app/HoopdeskApp.h"
#include "editor/frame/mainframe/MainFrame.h"
#include "editor/frame/program/SimulatorPaneParts.h"
#include "editor/objects/base/EmbObj.h"
#include "editor/print/sewingorder/ui/FilmDialog.h"
#include "editor/print/simulator/StitchSimulatorDlg.h"
#include "editor/view/HoopdeskView.h"

#include "platform/framework/Messages.h"
#include "platform/ui/docking/PaneDialog.h"

namespace {

// The command that ends a stamp mode.
constexpr UINT kEndStampMode = 32914;

class CFrameFilmHost : public IFilmHost {
public:
    CHoopdeskDoc* Document() override {
        CHoopdeskView* view = View();
        return view ? view->GetHoopdeskDoc() : nullptr;
    }
    BOOL IsBusy() override {
        CHoopdeskView* view = View();
        return view && view->IsDrawingInProgress();
    }
    BOOL HasMainWindow() override { return Frame() != nullptr; }
    int GetDisplayMode() override {
        CHoopdeskView* view = View();
        return view ? view->GetDisplayMode() : 1;
    }
    BOOL IsDrawingInProgress() override {
        CHoopdeskView* view = View();
        return view && view->IsDrawingInProgress();
    }
    BOOL ExcludesStrip() override {
        CHoopdeskView* view = View();
        CStitchSimulatorDlg* simulator = FrameSimulatorPane();
        return (simulator && simulator->IsActive()) || (view && view->IsTextInputOpen());
    }
    void ClearViewSelection() override {
        CHoopdeskView* view = View();
        if (!view)
            return;
        view->ClearSelection();
        if (CMainFrame* frame = Frame())
            frame->SendMessage(WM_COMMAND, kEndStampMode);
        view->InvalidateViewRect(FALSE, nullptr);
    }
    void AddToViewSelection(const std::vector<CEmbObj*>& objects) override {
        CHoopdeskView* view = View();
        if (!view)
            return;
        for (CEmbObj* object : objects)
            view->AddToSelection(object, FALSE);
        view->SelectLinkedObjects(TRUE);
    }
    void FinishViewSelection() override {
        if (CMainFrame* frame = Frame())
            frame->OnBackToSelect();
        CHoopdeskView* view = View();
        if (!view)
            return;
        view->ExpandSelectionToGroups();
        view->SetFocus();
        view->InvalidateViewRect(FALSE, nullptr);
        if (CMainFrame* frame = Frame())
            frame->OnSelectionChanged();
    }
    void StartPartHighlight(const std::vector<const CObject*>& items) override {
        if (CHoopdeskView* view = View())
            view->StartPartHighlight(ListOf(items));
    }
    void InvalidateHighlightedParts(const std::vector<const CObject*>& items) override {
        if (CHoopdeskView* view = View())
            view->InvalidateHighlightedParts(ListOf(items));
    }
    BOOL IsHighlightTimerRunning() override {
        CHoopdeskView* view = View();
        return view && view->IsHighlightTimerRunning();
    }
    BOOL StartHighlightTimer(int interval) override {
        CHoopdeskView* view = View();
        if (!view || !view->GetSafeHwnd() || view->SetTimer(1, UINT(interval)) != 1)
            return FALSE;
        view->DrawPartHighlight();
        view->m_bHighlightTimer = TRUE;
        return TRUE;
    }
    void StopHighlightTimer() override {
        if (CHoopdeskView* view = View())
            view->StopHighlightTimer();
    }
    int GetHighlightInterval() override {
        CHoopdeskView* view = View();
        return view ? view->GetHighlightInterval() : 1000;
    }
    void InvalidateView(BOOL referenceWindow) override {
        if (CHoopdeskView* view = View())
            view->InvalidateViewRect(referenceWindow, nullptr);
    }
    void InvalidateDesignRects(const std::vector<CRect>& rects) override {
        CHoopdeskView* view = View();
        if (!view)
            return;
        for (CRect rect : rects) {
            view->LogicalToDeviceRect(rect);
            view->InvalidateViewRect(TRUE, &rect);
        }
        view->MarkPictureStale();
    }
    void SetOrderOverride(CSewOrderList* order) override {
        if (CHoopdeskView* view = View()) {
            view->m_bUseFilmOrder = order != nullptr;
            view->m_pFilmOrderList = order;
        }
    }
    void OptimizeEntryExitPoints(CAge& step) override {
        if (CHoopdeskView* view = View())
            view->OptimizeEntryExitPoints(&step);
    }
    void PushStep(std::unique_ptr<CAge> step, BOOL optimise, BOOL rebuild) override {
        CHoopdeskView* view = View();
        CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
        if (!view || !document || !step || step->IsEmpty())
            return;
        if (rebuild) {
            view->PushEditStep(std::move(step), optimise, FALSE, TRUE);
        } else {
            // The window already shows the step's result: no rebuild.
            if (optimise)
                view->OptimizeEntryExitPoints(step.get());
            CUndoManager::ClearMovedMarks(*step);
            document->m_UndoManager.PushAction(std::move(step), *document, TRUE, TRUE);
        }
        view->MarkPictureStale();
        view->InvalidateViewRect(FALSE, nullptr);
    }
    void FocusView() override {
        if (CHoopdeskView* view = View())
            view->SetFocus();
    }
    void OnSelectionChanged() override {
        if (CMainFrame* frame = Frame())
            frame->OnSelectionChanged();
    }
    void SetStatusText(const CString& text) override {
        if (CMainFrame* frame = Frame())
            frame->SetStatusText(text.GetString());
    }
    void ShowColorPane() override {
        CMainFrame* frame = Frame();
        CPaneDialog* pane = frame ? frame->GetColorPane() : nullptr;
        if (!pane || !pane->GetSafeHwnd())
            return;
        pane->ShowPane(TRUE, FALSE, TRUE);
        pane->SetFocus();
    }
    const CColData* GetColData() override {
        CHoopdeskApp* app = App();
        return app ? &app->GetColData() : nullptr;
    }
    int GetProfileInt(LPCTSTR key, int defaultValue) override {
        CWinApp* app = AfxGetApp();
        return app ? int(app->GetProfileInt("Hoopdesk", key, defaultValue)) : defaultValue;
    }
    void WriteProfileInt(LPCTSTR key, int value) override {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt("Hoopdesk", key, value);
    }
    void WriteProfileString(LPCTSTR key, const CString& value) override {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString("Hoopdesk", key, value);
    }

private:
    static CObList ListOf(const std::vector<const CObject*>& items) {
        CObList list;
        for (const CObject* item : items)
            list.AddTail(const_cast<CObject*>(item));
        return list;
    }
    static CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    static CHoopdeskApp* App() { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); }
    static CHoopdeskView* View() {
        CMainFrame* frame = Frame();
        return frame ? dynamic_cast<CHoopdeskView*>(frame->GetActiveView()) : nullptr;
    }
};

} // namespace

std::unique_ptr<CDockablePane> MakeProgramSewingOrderPane() {
    return std::make_unique<CFilmDialog>(std::make_unique<CFrameFilmHost>());
}

CFilmDialog* FrameSewingOrderPane() {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CDockablePane* pane = frame ? frame->GetSewingOrderWindow() : nullptr;
    return pane && pane->GetSafeHwnd() ? dynamic_cast<CFilmDialog*>(pane) : nullptr;
}
