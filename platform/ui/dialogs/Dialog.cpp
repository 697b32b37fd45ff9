/*
 * Runs dialogs made from resource layouts, from creation to the result. Keys reach IsDialogMessage
 * through PreTranslateMessage; Enter and Escape become WM_COMMAND messages and Tab becomes
 * WM_NEXTDLGCTL. ControlProcs::Dialog answers the dialog messages, keeping the default button's id
 * in the window's dialog state, and turns a close into the cancel command. The message map leads
 * IDOK and IDCANCEL to OnOK and OnCancel, which finish through EndDialog. CDialogEx adds a
 * background brush on top of this.
 */
#include "platform/ui/dialogs/Dialog.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/DialogEx.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/dialogs/internal/DialogState.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

// IDOK and IDCANCEL arrive here whether they come from a click, from a key or from closing the
// window, so overriding OnOK or OnCancel covers all of these ways.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::OnInitDialogMessage)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    // By now the derived part of the object is gone, so messages sent during this destruction
    // reach only CDialog's own overrides. A derived class that must react to the destruction has
    // to destroy the window earlier.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    m_lpszTemplateName = MAKEINTRESOURCE(templateId);
    // A null parent keeps the one given to the constructor.
    if (parent)
        m_pParentWnd = parent;
    const Res::Dialog* layout = DialogBuilder::Find(templateId);
    if (!layout)
        return FALSE;
    CWnd* owner = m_pParentWnd;
    // A top-level dialog without a parent is owned by the main window. A child layout gets no such
    // substitute.
    if (!owner && !(layout->style & WS_CHILD))
        owner = AfxGetMainWnd();
    return DialogBuilder::CreateDialog(this, *layout, owner) ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    // The layout is found by m_nIDHelp, not by m_lpszTemplateName, so changing m_nIDHelp before
    // the call changes which dialog is shown.
    const Res::Dialog* layout = DialogBuilder::Find(m_nIDHelp);
    if (!layout)
        return -1;
    return DialogBuilder::RunModal(this, *layout, m_pParentWnd);
}

void CDialog::EndDialog(int result) {
    if (!m_hWnd)
        return;
    // Stored for modal and modeless dialogs alike, before the loop is told to end.
    WindowAccess::ModalResult(this) = result;
    if (m_bInModalLoop)
        EndModalLoop(result);
    else
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    // Members into the controls; a failure here leaves the dialog as it is.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A value that fails its check leaves the dialog open, with the focus already on the control
    // at fault.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Passes the message to the virtual function, so a derived class only overrides OnInitDialog and
// needs no map entry.
LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM) {
    return OnInitDialog();
}

void CDialog::NextDlgCtrl() const {
    // With lParam 0, wParam is a direction: 0 goes to the next tab stop, nonzero to the previous
    // one.
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}

void CDialog::SetDefID(UINT id) {
    SendMessage(DM_SETDEFID, id);
}

// The low word holds the id and the high word DC_HASDEFID, so callers take LOWORD before comparing
// ids.
DWORD CDialog::GetDefID() const {
    return DWORD(SendMessage(DM_GETDEFID));
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    // Keys for other windows are left alone; the dialog's own window and its descendants at any
    // depth count as its own.
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, msg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Only command ids (0x8000 up to the system's) go on to the application: a control's own id
    // below them (a common dialog's button) never reaches a command of the same number.
    if ((nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) || nID < 0x8000 || nID >= 0xF000)
        return FALSE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    CWnd* window = CWnd::FromHandle(dialog);
    if (!window || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_CHAR))
        return FALSE;
    CWnd* focus = CWnd::FromHandle(msg->hwnd);
    const UINT code = focus ? UINT(focus->SendMessage(WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg))) : 0;
    // A control that claims this very message gets it before Enter, Escape or Tab is considered.
    if (code & DLGC_WANTMESSAGE)
        return FALSE;
    if (msg->message == WM_CHAR)
        return FALSE;
    switch (msg->wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return FALSE;
        // GetKeyState sets the top bit of its short result while the key is down, which makes the
        // value negative.
        const bool back = GetKeyState(VK_SHIFT) < 0;
        // When the dialog itself has the focus the search starts from null, that is, at the
        // beginning. The key is consumed even if there is no control to move to.
        if (CWnd* next = window->GetNextDlgTabItem(focus && focus != window ? focus : nullptr, back))
            window->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next->m_hWnd), 1);
        return TRUE;
    }
    case VK_RETURN: {
        // A focused push button is pressed (its command goes to its own parent, which may be a
        // page inside the dialog); otherwise the default button.
        UINT id = LOWORD(window->SendMessage(DM_GETDEFID));
        CWnd* target = window;
        if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            id = UINT(focus->GetDlgCtrlID());
            if (CWnd* parent = focus->GetParent())
                target = parent;
        }
        CWnd* button = target->GetDlgItem(int(id));
        // A disabled button swallows Enter with a beep. With no button of that id the command is
        // still sent, with a null handle, so Enter reaches OnOK in a dialog that has no OK button.
        if (button && !button->IsWindowEnabled()) {
            MessageBeep(0);
            return TRUE;
        }
        target->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED),
                            reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
        return TRUE;
    }
    case VK_ESCAPE: {
        CWnd* cancel = window->GetDlgItem(IDCANCEL);
        // A disabled cancel button blocks Escape silently; a missing one does not, and IDCANCEL is
        // sent all the same.
        if (cancel && !cancel->IsWindowEnabled())
            return TRUE;
        window->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                            reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// ---- the dialog class ----

LRESULT ControlProcs::Dialog(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Assumed true for the cases below; the default case takes it back so that the message gets
    // its usual treatment.
    handled = true;
    switch (message) {
    case WM_CLOSE: {
        // Closing a dialog cancels it.
        CWnd* cancel = state.wnd ? state.wnd->GetDlgItem(IDCANCEL) : nullptr;
        // Disabling the cancel button also disables closing the window, in line with Escape.
        if (cancel && !cancel->IsWindowEnabled())
            return 0;
        Dispatch::Post(state.hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        return 0;
    }
    case DM_GETDEFID:
        // Without dialog state the default is IDOK.
        return MAKELRESULT(WORD(state.dialog ? state.dialog->defaultId : IDOK), DC_HASDEFID);
    case DM_SETDEFID: {
        if (!state.dialog)
            return FALSE;
        const UINT old = state.dialog->defaultId;
        state.dialog->defaultId = UINT(wParam);
        if (CWnd* wnd = state.wnd) {
            // The old button is made plain before the new one is made default, so setting the same
            // id again still ends with a default button. The WM_GETDLGCODE tests keep BM_SETSTYLE
            // away from controls that are not push buttons, such as a check box, which the style
            // would turn into one.
            if (CWnd* before = wnd->GetDlgItem(int(old)))
                if (before->SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON)
                    before->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            if (CWnd* now = wnd->GetDlgItem(int(wParam)))
                if (now->SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON)
                    now->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        CWnd* wnd = state.wnd;
        if (!wnd)
            return 0;
        CWnd* target = nullptr;
        // lParam decides how wParam is read: nonzero means a control's handle, zero means a
        // direction counted from the focused control.
        if (lParam)
            target = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
        else
            target = wnd->GetNextDlgTabItem(CWnd::GetFocus(), wParam != 0);
        if (target) {
            target->SetFocus();
            // An edit that gets the focus this way has all its text selected.
            if (target->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
                target->SendMessage(EM_SETSEL, 0, -1);
        }
        return 0;
    }
    case WM_SETFOCUS: {
        // The dialog hands the focus on to its first control.
        if (CWnd* wnd = state.wnd)
            if (CWnd* first = wnd->GetNextDlgTabItem(nullptr))
                first->SetFocus();
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

// ---- CDialogEx ----

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL repaint) {
    // The old brush is released first, because m_brBack can hold only one GDI object at a time.
    m_brBack.DeleteObject();
    m_brBack.CreateSolidBrush(color);
    if (repaint && m_hWnd)
        RedrawWindow(nullptr, nullptr, 0x0585);
}

BOOL CDialogEx::OnEraseBkgnd(CDC* dc) {
    // Until a colour is set there is no brush, and the dialog paints as a plain CDialog. TRUE
    // below reports the background as erased.
    if (!m_brBack.m_hObject)
        return CDialog::OnEraseBkgnd(dc);
    CRect client;
    GetClientRect(&client);
    dc->FillRect(&client, &m_brBack);
    return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    // Edits, list boxes and scroll bars are left to the base class and keep their usual colours.
    // The transparent mode lets the brush show behind the text. The returned handle still belongs
    // to m_brBack, so the receiver must not delete it.
    if (m_brBack.m_hObject && (kind == CTLCOLOR_STATIC || kind == CTLCOLOR_DLG || kind == CTLCOLOR_BTN)) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(m_brBack.m_hObject);
    }
    return CDialog::OnCtlColor(dc, window, kind);
}
