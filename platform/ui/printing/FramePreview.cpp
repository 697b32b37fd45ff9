// CFrameWnd and CFrameWndEx: what a print preview takes over and gives back.
#include "platform/ui/windows/FrameWnd.h"

#include "platform/ui/docking/BasePane.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <algorithm>

// The state carries what was hidden from the call that starts the preview to the one that ends it,
// so both must get the same object.
void CFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) {
    if (!state)
        return;
    if (preview) {
        m_printPreviewState = state;
        // The status bar stays: the preview tells the page numbers there. So does a pane that
        // says it stays.
        state->hiddenBars.clear();
        // Only visible bars are noted, so a bar the user had hidden before stays hidden
        // afterwards.
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
            if (!child->IsKindOf(RUNTIME_CLASS(CControlBar)) ||
                child->GetDlgCtrlID() == int(AFX_IDW_STATUS_BAR) || !child->IsWindowVisible())
                continue;
            if (child->IsKindOf(RUNTIME_CLASS(CBasePane)) &&
                !static_cast<CBasePane*>(child)->HideInPrintPreviewMode())
                continue;
            state->hiddenBars.push_back(child->m_hWnd);
        }
        for (HWND bar : state->hiddenBars)
            ::ShowWindow(bar, SW_HIDE);
        if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST))) {
            state->nIDMainPane = AFX_IDW_PANE_FIRST;
            pane->ShowWindow(SW_HIDE);
            // Besides being hidden, the main pane gives up its id, which leaves AFX_IDW_PANE_FIRST
            // free during the preview. The saved id is also how the pane is found again at the
            // end.
            pane->SetDlgCtrlID(int(AFX_IDW_PANE_SAVE));
        }
        return;
    }
    if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_SAVE))) {
        pane->SetDlgCtrlID(int(state->nIDMainPane ? state->nIDMainPane : AFX_IDW_PANE_FIRST));
        pane->ShowWindow(SW_SHOW);
    }
    // A bar may have been destroyed during the preview, so its handle is tested first.
    for (HWND bar : state->hiddenBars)
        if (::IsWindow(bar))
            ::ShowWindow(bar, SW_SHOW);
    state->hiddenBars.clear();
    if (m_printPreviewState == state)
        m_printPreviewState = nullptr;
}

void CFrameWndEx::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) {
    if (!state)
        return;
    if (preview) {
        state->hiddenPanes.clear();
        // The docking manager's panes get a list of their own because they are hidden and shown
        // through ShowPane, while the base class uses plain ShowWindow for its bars.
        for (CBasePane* pane : m_dockManager->GetPanes())
            if (::IsWindow(pane->m_hWnd) && pane->IsVisible() && pane->HideInPrintPreviewMode() &&
                pane->GetDlgCtrlID() != int(AFX_IDW_STATUS_BAR)) {
                state->hiddenPanes.push_back(pane->m_hWnd);
                pane->ShowPane(FALSE, TRUE, FALSE);
            }
        CFrameWnd::OnSetPreviewMode(TRUE, state);
        return;
    }
    CFrameWnd::OnSetPreviewMode(FALSE, state);
    // Each handle is looked up among the panes the manager has now, so one that went away during
    // the preview is passed over.
    for (HWND handle : state->hiddenPanes)
        for (CBasePane* pane : m_dockManager->GetPanes())
            if (pane->m_hWnd == handle)
                pane->ShowPane(TRUE, TRUE, FALSE);
    state->hiddenPanes.clear();
}
