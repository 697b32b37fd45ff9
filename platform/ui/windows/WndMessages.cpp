#include "platform/ui/windows/Wnd.h"

#include "platform/ui/messages/CmdUI.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

namespace {

// A top-level window passes pre-translation on to its owner, a child to its parent. An owner that
// is disabled (a modal window is up over it) hears none of its owned windows' input: a dialog
// takes all of its own input before the window behind it could.
HWND ParentOrOwner(HWND window) {
    WindowState* state = WindowTable::Find(window);
    if (!state || !state->widget)
        return nullptr;
    if (!state->widget->isWindow()) {
        WindowState* parent = WindowTable::OfWidget(state->widget->parentWidget());
        return parent ? parent->hwnd : nullptr;
    }
    return state->owner && ::IsWindowEnabled(state->owner) ? state->owner : nullptr;
}

} // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowState* state = StateOf(this);
    if (!state)
        return 0;
    if (Dispatch::Current* current = Dispatch::Matching(m_hWnd, message, wParam, lParam))
        current->defaulted = true;
    return DefaultProc::Run(*state, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result))
            return FALSE;
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    UINT lookup = message;
    void* extra = nullptr;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        lookup = WM_CTLCOLOR;
        extra = reinterpret_cast<void*>(UINT_PTR(message - WM_CTLCOLORMSGBOX));
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), lookup, 0, 0);
    if (!entry)
        return FALSE;
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    call.pExtra = extra;
    if (!entry->pfn(this, call))
        return FALSE;
    if (pResult)
        *pResult = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        // A menu or accelerator command: one that became disabled is not carried out.
        if (id == 0)
            return FALSE;
        if (!IsCommandEnabled(this, id, FALSE))
            return TRUE;
        code = CN_COMMAND;
    } else {
        // While the window exchanges its dialog data, the notifications that the exchange
        // itself causes are not for the program.
        if (Dispatch::NotifyLockout() == m_hWnd)
            return TRUE;
        // The control sees its own notification first.
        if (CWnd* child = FromHandle(control)) {
            LRESULT result = 0;
            if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
                return TRUE;
        }
        if (id == 0)
            return FALSE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (CWnd* child = FromHandle(header->hwndFrom))
        if (child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
            return TRUE;
    AFX_NOTIFY notify{pResult, header};
    const UINT id = header->hwndFrom ? UINT(::GetDlgCtrlID(header->hwndFrom)) : UINT(header->idFrom);
    return OnCmdMsg(id, int(MAKELONG(WORD(header->code), WORD(WM_NOTIFY))), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        const int code = int(MAKELONG(HIWORD(wParam), WORD(WM_REFLECT_BASE + WM_COMMAND)));
        if (!OnCmdMsg(0, code, nullptr, nullptr))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT ignored = 0;
        AFX_NOTIFY notify{pResult ? pResult : &ignored, header};
        return OnCmdMsg(0, int(MAKELONG(WORD(header->code), WORD(WM_REFLECT_BASE + WM_NOTIFY))), &notify, nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            LRESULT brush = 0;
            if (!OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, LPARAM(message - WM_CTLCOLORMSGBOX), &brush) ||
                !brush)
                return FALSE;
            if (pResult)
                *pResult = brush;
            return TRUE;
        }
        return FALSE;
    }
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
    CWnd* wnd = FromHandle(child);
    const MSG* msg = GetCurrentMessage();
    if (!wnd || !msg)
        return FALSE;
    return wnd->OnChildNotify(msg->message, msg->wParam, msg->lParam, result);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    for (HWND window = msg->hwnd; window; window = ParentOrOwner(window)) {
        if (CWnd* wnd = FromHandle(window))
            if (wnd->PreTranslateMessage(msg))
                return TRUE;
        if (window == stop)
            break;
    }
    return FALSE;
}

LRESULT CWnd::Default() {
    const MSG* msg = GetCurrentMessage();
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

const MSG* CWnd::GetCurrentMessage() {
    Dispatch::Current* current = Dispatch::Top();
    return current ? &current->msg : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL) const {
    WindowState* state = StateOf(this);
    if (!state)
        return;
    std::vector<HWND> children;
    for (WindowState* child : Lifecycle::Children(*state))
        children.push_back(child->hwnd);
    for (HWND child : children) {
        ::SendMessage(child, message, wParam, lParam);
        if (deep)
            if (CWnd* wnd = FromHandle(child))
                wnd->SendMessageToDescendants(message, wParam, lParam, TRUE, FALSE);
    }
}
