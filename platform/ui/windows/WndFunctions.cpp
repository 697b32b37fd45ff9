// The window functions on handles.
#include "platform/ui/windows/Wnd.h"

#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/messages/internal/RegisteredMessages.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/system/internal/ProgramTalk.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstring>

// Handles come in two kinds: those of other programs, which ProgramTalk answers for, and those in
// this program's WindowTable. The kind has to be settled first, as a program handle is not looked
// up in the table.
BOOL IsWindow(HWND window) {
    if (ProgramTalk::IsProgramHandle(window))
        return ProgramTalk::IsAlive(window) ? TRUE : FALSE;
    return WindowTable::Find(window) != nullptr;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ProgramTalk::IsProgramHandle(window))
        return ProgramTalk::Send(window, message, wParam, lParam, nullptr, kProgramReplyTimeout);
    return Dispatch::Send(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ProgramTalk::IsProgramHandle(window))
        return ProgramTalk::Post(window, message, wParam, lParam, nullptr) ? TRUE : FALSE;
    return Dispatch::Post(window, message, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
    Dispatch::PostQuit(exitCode);
}

UINT RegisterWindowMessage(LPCTSTR name) {
    return RegisteredMessages::Register(name);
}

// Null has two meanings here: the window has no parent, or the handle has no CWnd object.
HWND GetParent(HWND window) {
    CWnd* wnd = CWnd::FromHandle(window);
    CWnd* parent = wnd ? wnd->GetParent() : nullptr;
    return parent ? parent->m_hWnd : nullptr;
}

HWND GetFocus() {
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->m_hWnd : nullptr;
}

HWND SetFocus(HWND window) {
    // Read before the focus moves, since afterwards it would name the new window. A handle without
    // an object leaves the focus alone, and the current holder is still returned.
    const HWND previous = ::GetFocus();
    if (CWnd* wnd = CWnd::FromHandle(window))
        wnd->SetFocus();
    return previous;
}

BOOL IsWindowVisible(HWND window) {
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->IsWindowVisible() : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->IsWindowEnabled() : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->EnableWindow(enable) : FALSE;
}

BOOL ShowWindow(HWND window, int command) {
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->ShowWindow(command) : FALSE;
}

BOOL DestroyWindow(HWND window) {
    WindowState* state = WindowTable::Find(window);
    if (!state)
        return FALSE;
    // A window with a CWnd is destroyed through that object; only one without an object goes to
    // Lifecycle directly. Both need the state, so an unknown handle ends with FALSE above.
    if (state->wnd)
        return state->wnd->DestroyWindow();
    return Lifecycle::Destroy(*state) ? TRUE : FALSE;
}

int GetDlgCtrlID(HWND window) {
    WindowState* state = WindowTable::Find(window);
    // 0 stands for an unknown handle as well as for a window whose id is 0.
    return state ? int(state->id) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    CWnd* wnd = CWnd::FromHandle(dialog);
    CWnd* item = wnd ? wnd->GetDlgItem(id) : nullptr;
    return item ? item->m_hWnd : nullptr;
}

// TRUE says that the window was found, not that anything was painted. UpdateWindow, GetClientRect
// and GetWindowRect report in the same way, and the last two leave rect untouched when they return
// FALSE.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    CWnd* wnd = CWnd::FromHandle(window);
    if (!wnd)
        return FALSE;
    wnd->InvalidateRect(rect, erase);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    CWnd* wnd = CWnd::FromHandle(window);
    if (!wnd)
        return FALSE;
    wnd->UpdateWindow();
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    CWnd* wnd = CWnd::FromHandle(window);
    if (!wnd)
        return FALSE;
    wnd->GetClientRect(rect);
    return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    CWnd* wnd = CWnd::FromHandle(window);
    if (!wnd)
        return FALSE;
    wnd->GetWindowRect(rect);
    return TRUE;
}

HWND FindWindow(LPCTSTR className, LPCTSTR windowName) {
    // This program's own windows come first, so a class name found here never reaches ProgramTalk.
    if (CWnd* wnd = CWnd::FindWindow(className, windowName))
        return wnd->m_hWnd;
    // Another program is found by its class alone: a title is anyone's to show.
    return windowName ? nullptr : ProgramTalk::FindProgram(className);
}

BOOL IsIconic(HWND window) {
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->IsIconic() : FALSE;
}

HWND GetLastActivePopup(HWND window) {
    // The innermost modal window that belongs to the window stands for it.
    const std::vector<HWND>& modal = Dispatch::ModalStack();
    // CWnd::RunModalLoop adds each window at the back of the stack, so the walk goes from the back
    // to meet the innermost first. With a dialog and then a message box open, both owned by this
    // window, the message box is returned. When nothing matches, the window stands for itself,
    // even if its handle is unknown.
    if (CWnd* wnd = CWnd::FromHandle(window))
        for (auto it = modal.rbegin(); it != modal.rend(); ++it)
            if (CWnd* popup = CWnd::FromHandle(*it); popup && popup->GetTopLevelOwner() == wnd)
                return popup->m_hWnd;
    return window;
}

BOOL SetForegroundWindow(HWND window) {
    // Another program brings its own window forward, restored when it was minimised.
    if (ProgramTalk::IsProgramHandle(window))
        return ProgramTalk::AskToComeForward(window) ? TRUE : FALSE;
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->SetForegroundWindow() : FALSE;
}

int GetClassName(HWND window, LPTSTR buffer, int maxCount) {
    WindowState* state = WindowTable::Find(window);
    if (!state || !buffer || maxCount <= 0)
        return 0;
    // maxCount includes the closing zero, so a longer name is cut: with maxCount 5, "Button"
    // becomes "Butt" and 4 is returned.
    const int n = std::min(maxCount - 1, state->cls.name.GetLength());
    std::memcpy(buffer, state->cls.name.GetString(), size_t(n));
    buffer[n] = '\0';
    return n;
}

BOOL GetCursorPos(LPPOINT point) {
    // These are Qt's global screen coordinates, the same that SetCursorPos takes, so a position
    // read here can be handed back there.
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    QCursor::setPos(x, y);
    return TRUE;
}

DWORD GetMessageTime() {
    return Dispatch::MessageTime();
}

POINT GetMessagePos() {
    return Dispatch::MessagePos();
}

BOOL IsChild(HWND parent, HWND window) {
    QWidget* p = WidgetOf(parent);
    QWidget* w = WidgetOf(window);
    // A window is not its own child.
    if (!p || !w || p == w)
        return FALSE;
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
        // Compared before the isWindow test, so that a top-level parent still counts. The walk
        // then stops at the first top-level widget: a dialog has its owner as parent widget, yet
        // neither it nor its controls are children of that owner.
        if (up == p)
            return TRUE;
        if (up->isWindow())
            break;
    }
    return FALSE;
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID value, UINT) {
    // The work area is the one setting answered; any other action gives FALSE and leaves value as
    // it was.
    if (action != SPI_GETWORKAREA || !value)
        return FALSE;
    QRect available(0, 0, 1024, 768);
    // The right and bottom edges are worked out as start plus size because a RECT excludes them,
    // while QRect::right() gives the last pixel inside. An area 1920 wide from 0 gives right 1920,
    // not 1919. Without a primary screen the 1024 by 768 default is used.
    if (QScreen* s = QGuiApplication::primaryScreen())
        available = s->availableGeometry();
    *static_cast<RECT*>(value) = RECT{available.left(), available.top(), available.left() + available.width(),
                                      available.top() + available.height()};
    return TRUE;
}

// Screen sizes come from the primary screen and the scroll bar extent from the current Qt style;
// the other metrics are fixed numbers that don't follow the style or the screen.
int GetSystemMetrics(int index) {
    QRect screen(0, 0, 1024, 768), available(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        screen = s->geometry();
        available = s->availableGeometry();
    }
    QStyle* style = QApplication::style();
    const int scrollExtent = style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    switch (index) {
    case SM_CXSCREEN:
    // The virtual screen is taken to be the primary one, so further monitors add nothing to its
    // width or height.
    case SM_CXVIRTUALSCREEN:
        return screen.width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return screen.height();
    // Full-screen and maximised sizes both use the available area, which leaves out what the
    // desktop reserves, such as a task bar.
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return available.width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
        return available.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return scrollExtent;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CMOUSEBUTTONS:
        return 3;
    default:
        // An index not listed gives 0, so a caller can't tell it from a metric that is zero.
        return 0;
    }
}
