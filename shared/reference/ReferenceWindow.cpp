/*
 * Makes the modeless dialog, places it on the screen and lays out its panes for a host. Create
 * runs OnCreate, which makes the toolbar, and then OnInitDialog, which makes the panes and places
 * the window, all before the constructor returns. Calls from the program go through this class to
 * the panes, whose pointers are null before OnInitDialog and again after OnDestroy, so they are
 * tested before use. Position and display mode come from the host's profile section and go back
 * there in OnDestroy.
 */
#include "shared/reference/ReferenceWindow.h"

#include "shared/reference/ReferenceHost.h"
#include "shared/reference/ReferencePicturePane.h"
#include "shared/reference/ReferenceRules.h"
#include "shared/reference/ReferenceView.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/PromptAndTip.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

namespace {

// The window's outer rectangle as given, also before the window system has added its frame
// (which a plain move would add to it once the window shows).
void PlaceOuterRect(CWnd& window, const CRect& rect) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // Setting a placement also sets the show state, so the present one is passed along: a hidden
    // window stays hidden and a visible one is not activated.
    placement.showCmd = window.IsWindowVisible() ? SW_SHOWNA : SW_HIDE;
    placement.rcNormalPosition = rect;
    window.SetWindowPlacement(&placement);
}

} // namespace

// ---- the toolbar ----

BEGIN_MESSAGE_MAP(CDlgToolBar, CToolBar)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CDlgToolBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CDlgToolBar::~CDlgToolBar() = default;

// The parent is the target of the update, so the dialog's own update handler sets the button's
// check. wParam is passed on as the flag that disables buttons without a handler. A hidden bar is
// skipped.
LRESULT CDlgToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (IsWindowVisible())
        if (CWnd* parent = GetParent())
            UpdateButtons(parent, BOOL(wParam));
    return 0;
}

// ---- the window ----

BEGIN_MESSAGE_MAP(CReferenceWindow, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND(ReferenceIds::ObjectViewCommand, &CReferenceWindow::OnToggleObjectView)
    ON_UPDATE_COMMAND_UI(ReferenceIds::ObjectViewCommand, &CReferenceWindow::OnUpdateToggleObjectView)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CReferenceWindow::OnToolTipText)
    ON_NOTIFY(TCN_SELCHANGE, ReferenceIds::Tabs, &CReferenceWindow::OnTabChange)
END_MESSAGE_MAP()

CReferenceWindow::CReferenceWindow(CWnd* parent, IReferenceHost& host) : m_host(host) {
    // WM_CREATE and WM_INITDIALOG are handled inside this call, so m_host must be bound before it,
    // as the initialiser list does.
    Create(ReferenceIds::Dialog, parent);
}

// The window has to go here, while the object is still a CReferenceWindow: from a base destructor
// OnDestroy would no longer be reached and nothing would be stored.
CReferenceWindow::~CReferenceWindow() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Returning -1 at any step makes the creation of the whole dialog fail.
int CReferenceWindow::OnCreate(LPCREATESTRUCT cs) {
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    // Control style 2 keeps the bar where it is put; it lies along the top, without borders.
    constexpr DWORD kBarControlStyle = 2;
    if (!m_wndToolBar.CreateEx(this, kBarControlStyle, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS,
                               CRect(0, 0, 0, 0), ReferenceIds::ToolBarId))
        return -1;
    if (!m_wndToolBar.LoadBitmap(ReferenceIds::ToolBarBitmap))
        return -1;
    const UINT buttons[] = {ReferenceIds::ObjectViewCommand};
    if (!m_wndToolBar.SetButtons(buttons, 1))
        return -1;
    return 0;
}

BOOL CReferenceWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    // The layout has neither a minimise nor a maximise box: there is nothing to take from the
    // window's menu.
    m_sizeToolBar = m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
    // The enlarged size is kept, as OnSize uses it to start the tabs below the bar or to cut the
    // bar's corner out of the view.
    m_sizeToolBar.cx += 2;
    m_sizeToolBar.cy += 2;
    m_wndToolBar.SetWindowPos(nullptr, 1, 1, m_sizeToolBar.cx, m_sizeToolBar.cy,
                              SWP_NOZORDER | SWP_NOACTIVATE);

    if (CWinApp* app = AfxGetApp())
        m_bObjectView = app->GetProfileInt(m_host.ProfileSection(), "RefWndObjectView", 0) ? TRUE : FALSE;

    // With the host's second pane, the tabs lie under both panes.
    if (m_host.HasPicturePane() &&
        m_wndTabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 100, 100), this, ReferenceIds::Tabs)) {
        // The tab indexes are the pane numbers: OnTabChange hands the selected index straight to
        // ShowPane.
        m_wndTabs.InsertItem(0, m_host.GetPaneTitle(0));
        m_wndTabs.InsertItem(1, m_host.GetPaneTitle(1));
    }
    // The view is made through its runtime class because its constructor is protected.
    m_pView = static_cast<CReferenceView*>(RUNTIME_CLASS(CReferenceView)->CreateObject());
    if (m_pView && !m_pView->Create(nullptr, "ReferenceView", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100),
                                    this, ReferenceIds::View, nullptr))
        m_pView = nullptr; // a view that could not be made has deleted itself
    // The second pane needs the tabs' window, so it is not made when the tabs failed. It starts
    // without WS_VISIBLE, which leaves the design in front.
    if (m_wndTabs.GetSafeHwnd()) {
        m_pPicturePane = static_cast<CReferencePicturePane*>(RUNTIME_CLASS(CReferencePicturePane)->CreateObject());
        if (m_pPicturePane && !m_pPicturePane->Create(nullptr, "ReferencePicture", WS_CHILD, CRect(0, 0, 100, 100),
                                                      this, ReferenceIds::PicturePane, nullptr))
            m_pPicturePane = nullptr;
    }

    // Growing by a pixel on each side changes the size and so brings a WM_SIZE now that the panes
    // exist. Those that came earlier found no view and laid out nothing.
    CRect window;
    GetWindowRect(&window);
    window.InflateRect(1, 1);
    MoveWindow(&window);
    PlaceFromProfile();

    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(m_host.ProfileSection(), "RefWndShow", 1);
    return TRUE;
}

// An empty or unreadable stored rectangle leads to the first-time place.
void CReferenceWindow::PlaceFromProfile() {
    CWinApp* app = AfxGetApp();
    const CString stored = app ? app->GetProfileString(m_host.ProfileSection(), "RefWndRect", "") : CString();
    if (const std::optional<CRect> rect = ReferenceRules::ParseStoredRect(stored)) {
        // The full screen is the fallback should the work area not be had. SPI_GETWORKAREA gives
        // that of the primary monitor.
        CRect work(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        PlaceOuterRect(*this, ReferenceRules::KeepOnWorkArea(*rect, work));
        return;
    }
    // The first time: at the main window's top right corner, 30 pixels in and 50 down.
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    if (!main || !main->GetSafeHwnd())
        return;
    CRect frame, own;
    main->GetWindowRect(&frame);
    GetWindowRect(&own);
    // For a main window with its right edge at 1200 and top at 100, and an own size of 200 by 150,
    // right is 1170 and the window lands at (970, 150) to (1170, 300).
    const int right = frame.right - 30;
    PlaceOuterRect(*this, CRect(right - own.Width(), frame.top + 50, right, frame.top + 50 + own.Height()));
}

// The outer rectangle is read while the window still exists, and it is the same kind that
// PlaceOuterRect takes at the next start. The host is still asked for its section here, so it must
// be alive.
void CReferenceWindow::OnDestroy() {
    if (CWinApp* app = AfxGetApp()) {
        CRect window;
        GetWindowRect(&window);
        app->WriteProfileString(m_host.ProfileSection(), "RefWndRect", RectText::Format(window));
        app->WriteProfileInt(m_host.ProfileSection(), "RefWndObjectView", m_bObjectView);
    }
    m_pView = nullptr; // the views go with their windows
    m_pPicturePane = nullptr;
    CDialog::OnDestroy();
}

void CReferenceWindow::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (!m_pView || !m_pView->GetSafeHwnd())
        return;
    if (m_wndTabs.GetSafeHwnd()) {
        // The toolbar's row, then the tabs with both panes in their page area.
        const CRect tabs(0, m_sizeToolBar.cy, cx, std::max(int(m_sizeToolBar.cy), cy));
        m_wndTabs.MoveWindow(&tabs);
        // AdjustRect works in the tab control's own coordinates, so the page is moved by the tabs'
        // corner to get the dialog's. Both panes get it, the hidden one too, so switching needs no
        // new layout.
        CRect page(0, 0, tabs.Width(), tabs.Height());
        m_wndTabs.AdjustRect(FALSE, &page);
        page.OffsetRect(tabs.TopLeft());
        m_pView->MoveWindow(&page);
        if (m_pPicturePane)
            m_pPicturePane->MoveWindow(&page);
        m_pView->RedrawDesign();
        return;
    }
    m_pView->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The view covers the client area but for the toolbar's corner.
    const int tbW = m_sizeToolBar.cx, tbH = m_sizeToolBar.cy;
    // With a bar of 25 by 24 in a client area of 200 by 150 the corners are (0,24), (25,24),
    // (25,0), (200,0), (200,150) and (0,150): the whole area without its top left corner.
    const POINT outline[] = {{0, tbH}, {tbW, tbH}, {tbW, 0}, {cx, 0}, {cx, cy}, {0, cy}};
    CRgn region;
    // The system owns the region once it is set on the window, hence Detach: the CRgn would
    // otherwise delete it at the end of this method.
    if (region.CreatePolygonRgn(outline, 6, ALTERNATE))
        m_pView->SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);
    m_pView->RedrawDesign();
}

// This message can arrive before OnCreate, so the minimum must be valid from construction on, as
// the member's initialiser makes it.
void CReferenceWindow::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = m_sizeMinTrack.cx;
    info->ptMinTrackSize.y = m_sizeMinTrack.cy;
}

BOOL CReferenceWindow::PreTranslateMessage(MSG* msg) {
    // Enter never closes the window.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// The base is not called: its EndDialog would only hide a modeless dialog.
void CReferenceWindow::OnCancel() {
    // The frame ends the window: its handler must not delete the window it runs in.
    m_host.RequestClose();
}

void CReferenceWindow::UpdateVisibleArea() {
    if (m_pView)
        m_pView->UpdateVisibleArea();
}

void CReferenceWindow::RedrawDesign() {
    if (m_pView)
        m_pView->RedrawDesign();
}

// ShowPane(0) ends in RedrawDesign, so the design's picture, just freed, is also asked for again.
void CReferenceWindow::ClearPanes() {
    if (m_pView)
        m_pView->ClearPicture();
    if (m_pPicturePane)
        m_pPicturePane->ClearPicture();
    ShowPane(0);
}

// Without a picture pane every number becomes 0. Setting the selection from code sends no
// TCN_SELCHANGE, so this does not come back through OnTabChange.
void CReferenceWindow::ShowPane(int pane) {
    if (!m_pPicturePane)
        pane = 0;
    m_nShownPane = pane;
    if (m_wndTabs.GetSafeHwnd() && m_wndTabs.GetCurSel() != pane)
        m_wndTabs.SetCurSel(pane);
    if (m_pView)
        m_pView->ShowWindow(pane == 0 ? SW_SHOW : SW_HIDE);
    if (m_pPicturePane)
        m_pPicturePane->ShowWindow(pane == 1 ? SW_SHOW : SW_HIDE);
    if (pane == 0)
        RedrawDesign();
}

void CReferenceWindow::OnTabChange(NMHDR*, LRESULT* result) {
    // The control has already changed its selection when it sends TCN_SELCHANGE, so this is the
    // new tab.
    ShowPane(m_wndTabs.GetCurSel());
    if (result)
        *result = 0;
}

// The new mode reaches the profile only in OnDestroy; the button's check follows at the next idle
// update.
void CReferenceWindow::OnToggleObjectView() {
    m_bObjectView = !m_bObjectView;
    RedrawDesign();
}

void CReferenceWindow::OnUpdateToggleObjectView(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_bObjectView);
}

// The button's command id is also the id of its string, whose prompt goes to the host's status bar
// and whose tip goes to the tooltip. FALSE for id 0 lets other handlers have the notification.
BOOL CReferenceWindow::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    const UINT id = header ? UINT(header->idFrom) : 0;
    if (id == 0)
        return FALSE;
    const PromptAndTip text = SplitPromptAndTip(AfxLoadString(id));
    m_host.SetStatusText(text.prompt);
    SetToolTipText(*reinterpret_cast<NMTTDISPINFO*>(header), text.tip);
    if (result)
        *result = 0;
    return TRUE;
}
