/*
 * Reads and changes a window's styles, visibility, enabled state, text, font and icons. Visibility
 * and disabling live in the Qt widget rather than in state->style: GetStyle merges the two bits
 * in, and ModifyStyle hands changes of them to ShowWindow and EnableWindow. Text and font calls
 * travel as messages, so a window's own handlers can take part. A handler may also destroy the
 * window, so ModifyStyle and ShowWindow fetch the state again after sending a message and before
 * using it.
 */
#include "platform/ui/windows/Wnd.h"

#include "platform/gdi/objects/Font.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/dragdrop/internal/DropSites.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Icons.h"
#include "platform/ui/windows/internal/WindowState.h"
#include "platform/ui/windows/internal/WndWidget.h"

#include <QApplication>

#include <cstring>

DWORD CWnd::GetStyle() const {
    WindowState* state = StateOf(this);
    if (!state)
        return 0;
    // The two bits are rebuilt from the widget. isHidden and WA_ForceDisabled describe the widget
    // itself, so a child of a hidden or disabled parent still reports its own setting, whereas
    // IsWindowVisible needs the ancestors shown as well.
    DWORD style = state->style & ~(WS_VISIBLE | WS_DISABLED);
    if (state->widget && !state->widget->isHidden())
        style |= WS_VISIBLE;
    if (state->widget && state->widget->testAttribute(Qt::WA_ForceDisabled))
        style |= WS_DISABLED;
    return style;
}

DWORD CWnd::GetExStyle() const {
    WindowState* state = StateOf(this);
    return state ? state->exStyle : 0;
}

namespace {

// A change of styles is told to the window before, when it may amend the new styles, and after,
// as the window system tells it (WM_STYLECHANGING, WM_STYLECHANGED; which: GWL_STYLE or
// GWL_EXSTYLE). The styles to take.
DWORD AskStyleChange(CWnd& wnd, int which, DWORD before, DWORD after) {
    STYLESTRUCT change{before, after};
    // The handler amends the new style through this pointer, so styleNew is read back only after
    // the send. The struct lives on the stack and must not be kept by a handler.
    wnd.SendMessage(WM_STYLECHANGING, WPARAM(which), reinterpret_cast<LPARAM>(&change));
    return change.styleNew;
}

void TellStyleChanged(CWnd& wnd, int which, DWORD before, DWORD after) {
    STYLESTRUCT change{before, after};
    wnd.SendMessage(WM_STYLECHANGED, WPARAM(which), reinterpret_cast<LPARAM>(&change));
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    if (!StateOf(this))
        return FALSE;
    const DWORD before = GetStyle();
    // Bits are removed before others are added, so a bit named in both ends up set: 0110 with
    // remove 0010 and add 0011 gives 0111.
    DWORD after = (before & ~remove) | add;
    // FALSE stands for "nothing to change" as well as for a missing window, and no message is
    // sent.
    if (after == before)
        return FALSE;
    after = AskStyleChange(*this, GWL_STYLE, before, after);
    // The WM_STYLECHANGING handler may have destroyed the window, so the state is looked up anew.
    WindowState* state = StateOf(this);
    if (!state)
        return FALSE;
    state->style = after & ~(WS_VISIBLE | WS_DISABLED);
    // The exclusive or picks out a bit that really flipped. SW_SHOWNA shows the window without
    // activating it.
    if ((before ^ after) & WS_VISIBLE)
        ShowWindow((after & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    if ((before ^ after) & WS_DISABLED)
        EnableWindow(!(after & WS_DISABLED));
    // Showing or enabling sends messages too and may end the window. The style had been taken by
    // then, hence TRUE.
    if (!StateOf(this))
        return TRUE;
    TellStyleChanged(*this, GWL_STYLE, before, after);
    // Size, position, order and activation are all held fixed, so just the caller's own flags take
    // effect.
    if (flags && StateOf(this))
        SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    WindowState* state = StateOf(this);
    if (!state)
        return FALSE;
    const DWORD before = state->exStyle;
    const DWORD wanted = (before & ~remove) | add;
    if (wanted == before)
        return FALSE;
    const DWORD after = AskStyleChange(*this, GWL_EXSTYLE, before, wanted);
    if (!(state = StateOf(this)))
        return FALSE;
    state->exStyle = after;
    // Update gets only the handle, so the new style is stored before the call.
    if ((before ^ after) & WS_EX_ACCEPTFILES)
        DropSites::Update(m_hWnd);
    TellStyleChanged(*this, GWL_EXSTYLE, before, after);
    if (flags && StateOf(this))
        SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// The result is the earlier visibility, not success: showing a hidden window returns FALSE.
BOOL CWnd::ShowWindow(int command) {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return FALSE;
    QWidget* widget = state->widget;
    const BOOL wasVisible = !widget->isHidden();
    const bool show = command != SW_HIDE;
    // Sent only when visibility really changes, and before the widget is touched, so a handler
    // still sees the old state.
    if (show != bool(wasVisible))
        Dispatch::Call(*state, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!(state = StateOf(this)) || !(widget = state->widget))
        return wasVisible;
    switch (command) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        // Only a top-level widget is maximized, and likewise minimized or restored below. A child
        // is merely shown.
        widget->isWindow() ? widget->showMaximized() : widget->show();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        widget->isWindow() ? widget->showMinimized() : widget->show();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        // Set just around this one show, so that later shows activate the window again.
        widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        widget->show();
        widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        widget->isWindow() ? widget->showNormal() : widget->show();
        break;
    default:
        widget->show();
        break;
    }
    // Showing a top-level window activates it at once (its focus window has the focus when the
    // call returns), unless the command says not to.
    const bool activates = command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED ||
                           command == SW_RESTORE || command == SW_SHOWDEFAULT;
    // activateWindow is a request that the window system may answer later, while setActiveWindow
    // changes Qt's own record at once.
    if (activates && widget->isWindow() && widget->isVisible() && QApplication::activeWindow() != widget) {
        widget->activateWindow();
        QApplication::setActiveWindow(widget);
    }
    // Owned windows stay in front of their owner, also where no window manager keeps them so.
    if (show && widget->isWindow()) {
        const HWND self = state->hwnd;
        for (WindowState* other : WindowTable::All())
            if (other->owner == self && other->widget && other->widget->isVisible() && other->widget->isWindow())
                other->widget->raise();
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    WindowState* state = StateOf(this);
    return state && state->widget && state->widget->isVisible();
}

// Returns whether the window was disabled before. If it already is as asked, nothing is sent: for
// an enabled window with enable TRUE, both sides of the comparison are false.
BOOL CWnd::EnableWindow(BOOL enable) {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return FALSE;
    const BOOL wasDisabled = state->widget->testAttribute(Qt::WA_ForceDisabled);
    if (bool(wasDisabled) == !enable)
        return wasDisabled;
    // The window that loses its input loses the focus too.
    if (!enable) {
        QWidget* focus = QApplication::focusWidget();
        // Done before setEnabled, since Qt may otherwise pass the focus of a disabled widget on to
        // the next one. Focus on a descendant counts as well.
        if (focus && (focus == state->widget || state->widget->isAncestorOf(focus)) && !state->widget->isWindow())
            focus->clearFocus();
    }
    state->widget->setEnabled(enable != FALSE);
    Dispatch::Call(*state, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    WindowState* state = StateOf(this);
    return state && state->widget && !state->widget->testAttribute(Qt::WA_ForceDisabled);
}

BOOL CWnd::IsIconic() const {
    WindowState* state = StateOf(this);
    return state && state->widget && state->widget->isWindow() && state->widget->isMinimized();
}

BOOL CWnd::IsZoomed() const {
    WindowState* state = StateOf(this);
    return state && state->widget && state->widget->isWindow() && state->widget->isMaximized();
}

void CWnd::SetWindowText(LPCTSTR text) {
    // Null is sent as an empty string, so handlers get a pointer to text.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
    if (!buffer || maxCount <= 0)
        return 0;
    return int(SendMessage(WM_GETTEXT, WPARAM(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

void CWnd::GetWindowText(CString& text) const {
    const int length = GetWindowTextLength();
    // One byte more than the length, for the terminator: "abc" has length 3 and asks for maxCount
    // 4. The count really copied sets the final length, as a handler may give less than it
    // announced.
    std::string buffer(size_t(length) + 1, '\0');
    const int got = GetWindowText(buffer.data(), length + 1);
    text = CString(buffer.data(), got);
}

int CWnd::GetWindowTextLength() const {
    return int(SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    auto handle = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return handle ? CFont::FromHandle(handle) : nullptr;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
    WindowState* state = StateOf(this);
    // Reads the state directly, without sending WM_GETICON. Slot 1 is the big icon and slot 0 the
    // small one.
    return state ? state->icons[bigIcon ? 1 : 0] : nullptr;
}

void CWnd::DragAcceptFiles(BOOL accept) {
    if (WindowState* state = StateOf(this)) {
        // Changes the bit without the style messages that ModifyStyleEx sends.
        state->exStyle = accept ? (state->exStyle | WS_EX_ACCEPTFILES) : (state->exStyle & ~WS_EX_ACCEPTFILES);
        DropSites::Update(m_hWnd);
    }
}
