/*
 * Runs a frame window: it places bars and view, routes commands and keys, composes the title and
 * decides what closing means. Create leads to OnCreate, which makes the view through
 * OnCreateClient; InitialUpdateFrame then activates, updates and shows it. The active view is
 * shared state: commands, focus, painting and the title all go by it. Layout and title changes can
 * be put off with flags that the idle handler works through. The frame deletes itself after its
 * window is gone, so it must be made with new.
 */
#include "platform/ui/windows/FrameWnd.h"

#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowClasses.h"
#include "platform/ui/windows/internal/WindowState.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    // The frame owns the menu it loaded in Create and frees it here.
    if (m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCTSTR menuName, DWORD exStyle, CCreateContext* context) {
    // The menu is there before the window, for the menu bar its creation makes.
    if (menuName && IS_INTRESOURCE(menuName) && !m_hMenuDefault) {
        // Detach takes the handle out of the local CMenu, whose destructor would otherwise destroy
        // the menu at the end of this block.
        CMenu menu;
        if (menu.LoadMenu(UINT(reinterpret_cast<UINT_PTR>(menuName))))
            m_hMenuDefault = menu.Detach();
    }
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
    // rectDefault holds CW_USEDEFAULT in left and top but zero in right and bottom, so no width
    // can be worked out from it and all four defaults stand. A rectangle of (10, 20, 110, 70)
    // gives 100 x 50 at (10, 20).
    if (rect.left != CW_USEDEFAULT) {
        x = rect.left;
        y = rect.top;
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    return CreateEx(exStyle, className, windowName, style, x, y, cx, cy, parent ? parent->m_hWnd : nullptr, 0,
                    context);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context) {
    m_nIDHelp = resourceId;
    const CString text = AfxLoadString(resourceId);
    const int newline = text.Find('\n');
    m_strTitle = newline >= 0 ? text.Left(newline) : text;
    LoadAccelTable(MAKEINTRESOURCE(resourceId));
    // A frame that cannot be made is deleted with its window.
    if (!Create(nullptr, m_strTitle, defaultStyle, rectDefault, parent, MAKEINTRESOURCE(resourceId), 0, context))
        return FALSE;
    if (CWinApp* app = AfxGetApp())
        if (HICON icon = app->LoadIcon(resourceId)) {
            SetIcon(icon, TRUE);
            SetIcon(icon, FALSE);
        }
    // With a context the views are left waiting, and InitialUpdateFrame sends them this message.
    if (!context)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = m_pViewActive;
    if (view == old)
        return;
    // No view is active while the old one is told, so code that asks the frame during that call
    // does not find the view that is leaving.
    m_pViewActive = nullptr;
    if (notify && old)
        old->OnActivateView(FALSE, view, old);
    m_pViewActive = view;
    if (notify && view)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL) {
    // Cleared before the work, so a DelayRecalcLayout made during the layout is kept for the next
    // idle.
    m_layoutDue = false;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::DelayRecalcLayout(BOOL) {
    m_layoutDue = true;
}

void CFrameWnd::RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags, LPRECT param, LPCRECT client,
                               BOOL stretch) {
    WindowState* state = StateOf(this);
    if (!state)
        return;
    AFX_SIZEPARENTPARAMS layout{};
    if (client)
        layout.rect = *client;
    else
        GetClientRect(&layout.rect);
    layout.bStretch = stretch;
    layout.bQuery = (flags & reposQuery) != 0;
    CWnd* rest = nullptr;
    // The order of the children decides who gets the corners, as each bar takes its strip from
    // what the earlier ones left. In an 800 x 600 client area a top bar 30 high spans all 800; a
    // left bar after it is only 570 high.
    for (WindowState* child : Lifecycle::Children(*state)) {
        CWnd* wnd = child->wnd;
        if (!wnd)
            continue;
        const UINT id = child->id;
        // The pane is only remembered here, because its area is known once the last bar has taken
        // its strip.
        if (id == leftOver)
            rest = wnd;
        else if (id >= first && id <= last)
            wnd->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // A query answers through param and moves nothing, the pane included.
    if (layout.bQuery) {
        if (param)
            *param = layout.rect;
        return;
    }
    CRect area(layout.rect);
    // Here param holds margins, not a rectangle: a left of 5 and a right of 5 make the pane 10
    // narrower.
    if ((flags & reposExtra) && param) {
        area.left += param->left;
        area.top += param->top;
        area.right -= param->right;
        area.bottom -= param->bottom;
    }
    if (rest)
        rest->MoveWindow(&area);
}

void CFrameWnd::ActivateFrame(int cmdShow) {
    // -1 leaves the choice to the frame: a hidden one is shown, a minimized one restored. One
    // already open keeps -1, so its size and its place among the windows stay untouched.
    if (cmdShow == -1) {
        if (!IsWindowVisible())
            cmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            cmdShow = SW_RESTORE;
    }
    if (cmdShow != -1) {
        ShowWindow(cmdShow);
        if (cmdShow != SW_HIDE)
            BringWindowToTop();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
    CView* view = nullptr;
    if (!GetActiveView()) {
        CWnd* pane = GetDescendantWindow(int(AFX_IDW_PANE_FIRST), TRUE);
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            // Activated without notice for now; the view hears of it below, after its initial
            // update and once the frame is shown.
            SetActiveView(view, FALSE);
        }
    }
    if (makeVisible) {
        // The views are updated before the frame appears, so their first painting already has its
        // content.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        int cmdShow = -1;
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd == this) {
            // The program's start-up show command is used once, for the main window; later calls
            // find -1 and go by the frame's present state.
            cmdShow = app->m_nCmdShow;
            app->m_nCmdShow = -1;
        }
        ActivateFrame(cmdShow);
        if (view)
            view->OnActivateView(TRUE, view, view);
    }
    if (document)
        document->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    m_titleDue = false;
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* document = GetActiveDocument();
    UpdateFrameTitleForDocument(addToTitle && document ? document->GetTitle().GetString() : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR documentName) {
    CString title;
    // For a document "Report" in window 2 of "App" this gives "Report:2 - App" with the prefix
    // style and "App - Report:2" without. A window number of zero adds nothing, and without a
    // document only the frame's title remains.
    if (GetStyle() & FWS_PREFIXTITLE) {
        if (documentName) {
            title = documentName;
            if (m_nWindow > 0)
                title.AppendFormat(":%d", m_nWindow);
            title += " - ";
        }
        title += m_strTitle;
    } else {
        title = m_strTitle;
        if (documentName) {
            title += " - ";
            title += documentName;
            if (m_nWindow > 0)
                title.AppendFormat(":%d", m_nWindow);
        }
    }
    // An unchanged title is not set again, which spares the caption a needless repaint.
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::DelayUpdateFrameTitle() {
    m_titleDue = true;
}

void CFrameWnd::SetMessageText(LPCTSTR text) {
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

void CFrameWnd::SetMessageText(UINT id) {
    SendMessage(WM_SETMESSAGESTRING, id, 0);
}

void CFrameWnd::GetMessageString(UINT id, CString& message) const {
    const CString text = AfxLoadString(id);
    const int newline = text.Find('\n');
    message = newline >= 0 ? text.Left(newline) : text;
}

CString CFrameWnd::GetMenuItemTip(UINT) const {
    return CString();
}

CWnd* CFrameWnd::GetMessageBar() {
    return GetDescendantWindow(int(AFX_IDW_STATUS_BAR), TRUE);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR resourceName) {
    // A table already loaded is kept, so FALSE means either that one is there or that none was
    // found.
    if (m_hAccelTable)
        return FALSE;
    m_hAccelTable = LoadAccelerators(AfxFindResourceHandle(resourceName, nullptr), resourceName);
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = WindowClasses::kFrameOrView;
    // The title's order follows from this style, so it has to be in place before the window is
    // made.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return CWnd::PreCreateWindow(cs);
}

namespace {

// The window is the frame or lies inside it, also in a pane that floats as a window of its own;
// a dialog or another window the frame owns is not inside it.
bool InsideFrame(HWND frame, HWND window) {
    if (window == frame)
        return true;
    WindowState* state = WindowTable::Find(window);
    if (!state || !state->widget)
        return false;
    // A floating pane leads back to this frame as its top window, while a dialog is its own, so
    // the handles differ.
    QWidget* top = WindowTable::TopWindowOf(state->widget);
    WindowState* topState = top ? WindowTable::OfWidgetExactly(top) : nullptr;
    return topState && topState->hwnd == frame;
}

// The keys a text box has for its text: what types, deletes and moves in it, with Ctrl its
// undo, clipboard, select-all and word keys, and Alt+Backspace, its other undo. The function keys,
// Enter, Escape, Tab and every other Ctrl or Alt key are left to the frame's table.
bool TextBoxKey(UINT key) {
    // Alt is tested before Ctrl, so a key pressed with both, such as Ctrl+Alt+Z, goes to the
    // accelerators and not to the text box. A negative key state means the key is down.
    if (GetKeyState(VK_MENU) < 0)
        return key == VK_BACK && GetKeyState(VK_CONTROL) >= 0;
    if (GetKeyState(VK_CONTROL) < 0) {
        switch (key) {
        case 'Z': case 'Y': case 'X': case 'C': case 'V': case 'A':
        case VK_INSERT: case VK_BACK: case VK_DELETE:
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
            return true;
        default:
            return false;
        }
    }
    // Without Ctrl or Alt the rule turns round: every key belongs to the text except those named,
    // so Delete and the arrows stay in the box while F5 reaches the accelerators.
    return !(key >= VK_F1 && key <= VK_F24) && key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB;
}

bool IsTextBox(HWND window) {
    // Edit controls answer this query with DLGC_HASSETSEL, so no window class has to be known
    // here.
    return (::SendMessage(window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

} // namespace

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    if (CWnd::PreTranslateMessage(msg))
        return TRUE;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !m_hAccelTable)
        return FALSE;
    if (!InsideFrame(m_hWnd, msg->hwnd))
        return FALSE;
    // A text box that has the focus keeps the keys it edits its text with: Ctrl+Z undoes its
    // typing and Delete deletes its characters, not the document's.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->hwnd != m_hWnd &&
        TextBoxKey(UINT(msg->wParam)) && IsTextBox(msg->hwnd))
        return FALSE;
    // The command goes to the frame, whichever window inside it had the key, and so takes the
    // route of OnCmdMsg.
    return TranslateAccelerator(m_hWnd, m_hAccelTable, msg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active view (and with it its document) first, then the frame, then the application.
    if (CView* view = GetActiveView())
        if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::PostNcDestroy() {
    // Nothing may touch the frame after its window is destroyed, and it must not live on the stack
    // or inside another object.
    delete this;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    // Without a view class the frame is still made, with its client area left empty for a derived
    // frame to fill.
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// The context must not be null; OnCreateClient checks it before calling.
CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    CObject* object = context->m_pNewViewClass ? context->m_pNewViewClass->CreateObject() : nullptr;
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        // An object that is not a window has no window whose end could delete it, so it is deleted
        // here.
        delete object;
        return nullptr;
    }
    // A view that cannot be made deletes itself.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    return view;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The create parameter is the context that Create passed on; a failed view ends the creation
    // of the whole frame.
    if (!OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)))
        return -1;
    // The status bar (made after this, by the derived frame) starts with the idle message.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // Bars made after this are not in this layout; they get their place with the next RecalcLayout
    // or change of size.
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnDestroy() {
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose() {
    // Closing the frame while it previews ends the preview (the preview view may do more).
    if (IsPrintPreview()) {
        SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        return;
    }
    CDocument* document = GetActiveDocument();
    // The document can refuse, and then nothing has been closed yet.
    if (document && !document->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // A frame without a document has skipped the question above, so the modified documents are
        // asked about here.
        if (!document && !app->SaveAllModified())
            return;
        // Closing the documents closes their frames, this one with them.
        app->CloseAllDocuments(FALSE);
        // No main window means this frame went with the documents and may already be deleted, so
        // no member can be used past this point.
        if (!app->m_pMainWnd)
            return;
    }
    if (document && document->m_bAutoDelete) {
        bool otherFrame = false;
        // Several views in this frame do not count; only one with another parent frame keeps the
        // document open.
        for (POSITION pos = document->GetFirstViewPosition(); pos;) {
            CView* view = document->GetNextView(pos);
            if (view->GetParentFrame() != this)
                otherFrame = true;
        }
        if (!otherFrame) {
            // With no other frame showing it, the document does the closing, so DestroyWindow is
            // not called here as well.
            document->OnCloseDocument();
            return;
        }
        document->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A minimized frame has no client area worth dividing; the layout follows when it is restored.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* oldWindow) {
    // The frame passes the focus on, so typing goes to the view after the frame itself is given
    // the focus.
    if (m_pViewActive)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWindow);
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CWnd::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE && !minimized && m_pViewActive)
        m_pViewActive->OnActivateFrame(state, this);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc) {
    // The active view paints what it covers.
    if (m_pViewActive)
        return TRUE;
    return CWnd::OnEraseBkgnd(dc);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu) {
    if (systemMenu || !popup)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = UINT(popup->GetMenuItemCount());
    // Index and count are read from the state on each round, so an update handler that adds or
    // removes items can adjust both and the loop follows.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == 0xFFFFFFFF)
            continue; // separators and popups
        // The last argument lets an item without any handler for its command be disabled.
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // However many times a layout was put off since the last idle, it is done once here.
    if (m_layoutDue)
        RecalcLayout();
    if (m_titleDue)
        OnUpdateFrameTitle(TRUE);
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM text) {
    CString message;
    // A text wins over an id; with neither, the message stays empty and clears the bar.
    if (text)
        message = reinterpret_cast<LPCTSTR>(text);
    else if (id)
        GetMessageString(UINT(id), message);
    if (CWnd* bar = GetMessageBar())
        bar->SetWindowText(message);
    return 0;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI) {
    CWnd* bar = GetDescendantWindow(int(cmdUI->m_nID), TRUE);
    if (!bar) {
        // Without such a bar another handler may still answer for this item.
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck(bar->IsWindowVisible() ? 1 : 0);
}

BOOL CFrameWnd::OnBarCheck(UINT id) {
    CWnd* bar = GetDescendantWindow(int(id), TRUE);
    // FALSE leaves the command unhandled, so it can go on to others.
    if (!bar)
        return FALSE;
    // SW_SHOWNA shows the bar without activating it, so the user's place in the view is kept.
    bar->ShowWindow(bar->IsWindowVisible() ? SW_HIDE : SW_SHOWNA);
    // A hidden control bar takes no strip, so the layout must run again to give its space to the
    // view, or to take it back.
    RecalcLayout();
    return TRUE;
}
