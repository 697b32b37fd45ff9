// A window's dialog services: its controls by id, the tab order, dialog units, data exchange,
// the idle update of its controls and modal loops.
#include "platform/ui/windows/Wnd.h"

#include "platform/core/strings/Numbers.h"

#include "platform/ui/messages/CmdUI.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QEventLoop>

#include <cstdio>
#include <cstdlib>

namespace {

// Enables, checks and labels one control by its command.
class ControlCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        if (!m_pOther || bool(m_pOther->IsWindowEnabled()) == bool(on))
            return;
        // A control that is about to be disabled hands the focus on first.
        if (!on && CWnd::GetFocus() == m_pOther)
            if (CWnd* parent = m_pOther->GetParent())
                parent->SendMessage(WM_NEXTDLGCTL, 0, 0);
        m_pOther->EnableWindow(on);
    }
    void SetCheck(int check) override {
        if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
            m_pOther->SendMessage(BM_SETCHECK, WPARAM(check));
    }
    void SetText(LPCTSTR text) override {
        if (!m_pOther)
            return;
        CString current;
        m_pOther->GetWindowText(current);
        if (current != (text ? text : ""))
            m_pOther->SetWindowText(text);
    }
};

bool TakesTab(const WindowState& child) {
    return child.widget && !child.widget->isHidden() && !child.widget->testAttribute(Qt::WA_ForceDisabled) &&
           (child.style & WS_TABSTOP);
}

// The controls in tab order; a child window that holds controls of its own (a property page,
// the program's part of a common dialog) gives its controls in its place.
void CollectTabStops(WindowState& parent, std::vector<WindowState*>& order) {
    for (WindowState* child : Lifecycle::Children(parent)) {
        if ((child->exStyle & WS_EX_CONTROLPARENT) && child->widget && !child->widget->isHidden() &&
            !child->widget->testAttribute(Qt::WA_ForceDisabled))
            CollectTabStops(*child, order);
        else if (TakesTab(*child))
            order.push_back(child);
    }
}

} // namespace

void CWnd::CheckDlgButton(int id, UINT check) {
    SendDlgItemMessage(id, BM_SETCHECK, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    return UINT(SendDlgItemMessage(id, BM_GETCHECK));
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        SendDlgItemMessage(id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) {
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, LPTSTR buffer, int maxCount) const {
    CWnd* item = GetDlgItem(id);
    if (!item) {
        if (buffer && maxCount > 0)
            *buffer = '\0';
        return 0;
    }
    return item->GetWindowText(buffer, maxCount);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    char buffer[16];
    if (isSigned)
        std::snprintf(buffer, sizeof buffer, "%d", int(value));
    else
        std::snprintf(buffer, sizeof buffer, "%u", value);
    SetDlgItemText(id, buffer);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    if (translated)
        *translated = FALSE;
    CString text;
    if (!GetDlgItem(id))
        return 0;
    GetDlgItemText(id, text);
    text.Trim();
    const std::optional<long long> v =
        isSigned ? ParseInteger(text.Std(), INT32_MIN, INT32_MAX) : ParseInteger(text.Std(), 0, UINT32_MAX);
    if (!v || (!isSigned && text.GetString()[0] == '-'))
        return 0;
    if (translated)
        *translated = TRUE;
    return isSigned ? UINT(int(*v)) : UINT(*v);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    CWnd* item = GetDlgItem(id);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
    WindowState* state = StateOf(this);
    if (!state)
        return nullptr;
    std::vector<WindowState*> order;
    CollectTabStops(*state, order);
    if (order.empty())
        return nullptr;
    WindowState* current = StateOf(control);
    auto it = std::find(order.begin(), order.end(), current);
    if (it == order.end())
        return (previous ? order.back() : order.front())->wnd;
    const size_t i = size_t(it - order.begin());
    const size_t n = order.size();
    return order[previous ? (i + n - 1) % n : (i + 1) % n]->wnd;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
    WindowState* state = StateOf(this);
    WindowState* current = StateOf(control);
    if (!state || !current)
        return nullptr;
    const std::vector<WindowState*> children = Lifecycle::Children(*state);
    auto it = std::find(children.begin(), children.end(), current);
    if (it == children.end())
        return nullptr;
    // The group: from the control with WS_GROUP at or before this one to the next WS_GROUP.
    auto first = it;
    while (first != children.begin() && !((*first)->style & WS_GROUP))
        --first;
    auto last = it + 1;
    while (last != children.end() && !((*last)->style & WS_GROUP))
        ++last;
    std::vector<WindowState*> group(first, last);
    const size_t i = size_t(it - first), n = group.size();
    for (size_t step = 1; step < n; ++step) {
        WindowState* candidate = group[previous ? (i + n - step) % n : (i + step) % n];
        if (candidate->widget && !candidate->widget->isHidden() && !candidate->widget->testAttribute(Qt::WA_ForceDisabled))
            return candidate->wnd;
    }
    return control;
}

void CWnd::MapDialogRect(LPRECT rect) const {
    WindowState* state = StateOf(this);
    if (state && rect)
        *rect = DialogBuilder::MapDialogRect(*state, *rect);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    HWND& lockout = Dispatch::NotifyLockout();
    const HWND before = lockout;
    lockout = m_hWnd;
    CDataExchange exchange(this, saveAndValidate);
    BOOL ok = FALSE;
    try {
        DoDataExchange(&exchange);
        ok = TRUE;
    } catch (const CUserException&) {
        // the user has been told; the focus is on the control at fault
    }
    lockout = before;
    return ok;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
    WindowState* state = StateOf(this);
    if (!state || !target)
        return;
    ControlCmdUI ui;
    for (WindowState* child : Lifecycle::Children(*state)) {
        CWnd* control = child->wnd;
        if (!control)
            continue;
        ui.m_nID = child->id;
        ui.m_pOther = control;
        // A control that handles its own command does not follow the target's handlers.
        if (control->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr))
            continue;
        // Only push buttons are disabled for want of a handler: lists, edits, sliders and the
        // other controls, check boxes, radio buttons and group boxes keep their state, and so do
        // buttons that would send their command to this window.
        BOOL disable = disableIfNoHandler;
        if (disable) {
            const bool button = (control->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) != 0;
            const DWORD kind = control->GetStyle() & BS_TYPEMASK;
            if (!button || kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_GROUPBOX ||
                kind == BS_AUTORADIOBUTTON) {
                disable = FALSE;
            } else {
                AFX_CMDHANDLERINFO info{};
                if (OnCmdMsg(ui.m_nID, CN_COMMAND, &ui, &info))
                    disable = FALSE;
            }
        }
        ui.DoUpdate(target, disable);
    }
}

BOOL CWnd::ContinueModal() {
    return m_bInModalLoop;
}

void CWnd::EndModalLoop(int result) {
    m_nModalResult = result;
    m_bInModalLoop = FALSE;
    if (WindowState* state = StateOf(this))
        if (state->modalLoop)
            state->modalLoop->quit();
}

int CWnd::RunModalLoop(DWORD) {
    WindowState* state = StateOf(this);
    if (!state)
        return -1;
    if (!ContinueModal())
        return m_nModalResult;
    // The mouse belongs to the modal window now, not to a window that captured it before.
    if (::GetCapture() && ::GetCapture() != m_hWnd)
        ::ReleaseCapture();
    const Dispatch::Bypass::Suspend routed;
    QEventLoop loop;
    state->modalLoop = &loop;
    const HWND handle = m_hWnd;
    Dispatch::ModalStack().push_back(handle);
    Dispatch::NoteActivity();
    loop.exec(QEventLoop::DialogExec);
    auto& stack = Dispatch::ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), handle), stack.end());
    if (WindowState* still = WindowTable::Find(handle))
        still->modalLoop = nullptr;
    return m_nModalResult;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    return ::MessageBox(m_hWnd, text, caption, type);
}
