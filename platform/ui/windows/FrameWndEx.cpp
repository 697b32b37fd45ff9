/*
 * Puts a docking manager behind a frame window: adding, docking, finding and laying out panes are
 * handed to the manager, which the constructor makes and ties to this frame. LoadFrame creates the
 * frame first and then asks the manager for the stored layout; OnDestroy stores the layout again
 * while the panes still exist. RecalcLayout is overridden, so the layout requests of the base
 * frame end in the manager too. The pane commands look a pane up by its id and fall back to the
 * base frame's bar handling when there is none.
 */
#include "platform/ui/windows/FrameWndEx.h"

#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/docking/BasePane.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/messages/MessageMap.h"

IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWndEx, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWndEx::OnUpdatePaneMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWndEx::OnPaneCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWndEx::OnUpdatePaneMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWndEx::OnPaneCheck)
END_MESSAGE_MAP()

CFrameWndEx::CFrameWndEx() : m_dockManager(std::make_unique<CDockingManager>(this)) {}

// Defined here, where CDockingManager is a complete type: the unique_ptr has to delete it, and the
// header only declares it.
CFrameWndEx::~CFrameWndEx() = default;

BOOL CFrameWndEx::EnableDocking(DWORD alignment) {
    return m_dockManager->EnableDocking(alignment);
}

BOOL CFrameWndEx::EnableAutoHidePanes(DWORD alignment) {
    return m_dockManager->EnableAutoHidePanes(alignment);
}

BOOL CFrameWndEx::AddPane(CBasePane* pane, BOOL tail) {
    return m_dockManager->AddPane(pane, tail);
}

BOOL CFrameWndEx::InsertPane(CBasePane* pane, CBasePane* target, BOOL after) {
    return m_dockManager->InsertPane(pane, target, after);
}

void CFrameWndEx::RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout, BOOL autoHide,
                                            CBasePane* replacement) {
    m_dockManager->RemovePaneFromDockManager(pane, destroy, adjustLayout, autoHide, replacement);
}

// Turns a dock bar id into the matching edge, so AFX_IDW_DOCKBAR_LEFT gives CBRS_ALIGN_LEFT. Any
// other id, 0 included, passes edge 0, which leaves the choice to the pane's own style. The
// rectangle is ignored, and the frame is laid out at once.
void CFrameWndEx::DockPane(CBasePane* pane, UINT dockBarId, LPCRECT) {
    DWORD edge = 0;
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP:
        edge = CBRS_ALIGN_TOP;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        edge = CBRS_ALIGN_LEFT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        edge = CBRS_ALIGN_RIGHT;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        edge = CBRS_ALIGN_BOTTOM;
        break;
    default:
        break;
    }
    m_dockManager->DockPane(pane, edge);
    m_dockManager->AdjustDockingLayout();
}

void CFrameWndEx::ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate) {
    if (pane)
        pane->ShowPane(show, delay, activate);
}

CBasePane* CFrameWndEx::GetPane(UINT id) {
    return m_dockManager->FindPaneByID(id, TRUE);
}

void CFrameWndEx::AdjustDockingLayout(HDWP) {
    m_dockManager->AdjustDockingLayout();
}

void CFrameWndEx::RecalcLayout(BOOL) {
    // Cleared before the layout, so a request made while the panes are being moved stays pending.
    m_layoutDue = false;
    m_dockManager->AdjustDockingLayout();
}

BOOL CFrameWndEx::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context) {
    if (!CFrameWnd::LoadFrame(resourceId, defaultStyle, parent, context))
        return FALSE;
    // With no stored layout the panes stay as the creation of the frame left them.
    if (m_dockManager->LoadState(nullptr, resourceId))
        m_dockManager->AdjustDockingLayout();
    return TRUE;
}

BOOL CFrameWndEx::PreTranslateMessage(MSG* msg) {
    // The first pane that takes the message ends the search; panes without a live window are
    // passed over.
    for (CBasePane* pane : m_dockManager->GetPanes())
        if (::IsWindow(pane->m_hWnd) && pane->PreTranslateFrameMessage(msg))
            return TRUE;
    return CFrameWnd::PreTranslateMessage(msg);
}

BOOL CFrameWndEx::PreCreateWindow(CREATESTRUCT& cs) {
    return CFrameWnd::PreCreateWindow(cs);
}

int CFrameWndEx::OnCreate(LPCREATESTRUCT cs) {
    return CFrameWnd::OnCreate(cs);
}

void CFrameWndEx::OnDestroy() {
    // The main frame keeps its layout for the next start; its panes are still there now.
    CWinApp* app = AfxGetApp();
    // Other frames must not store their layout here, and only a CWinAppEx program keeps one.
    if (app && app->m_pMainWnd == this && dynamic_cast<CWinAppEx*>(app))
        m_dockManager->SaveState(nullptr, m_nIDHelp);
    CFrameWnd::OnDestroy();
}

void CFrameWndEx::OnClose() {
    CFrameWnd::OnClose();
}

void CFrameWndEx::OnSize(UINT type, int cx, int cy) {
    CFrameWnd::OnSize(type, cx, cy);
}

void CFrameWndEx::OnUpdatePaneMenu(CCmdUI* cmdUI) {
    if (CBasePane* pane = GetPane(cmdUI->m_nID)) {
        cmdUI->SetCheck(pane->IsVisible() ? 1 : 0);
        return;
    }
    OnUpdateControlBarMenu(cmdUI);
}

// Toggles the pane from its present visibility, without delay or activation. TRUE ends the routing
// of the command.
BOOL CFrameWndEx::OnPaneCheck(UINT id) {
    if (CBasePane* pane = GetPane(id)) {
        pane->ShowPane(!pane->IsVisible(), FALSE, FALSE);
        return TRUE;
    }
    return OnBarCheck(id);
}
