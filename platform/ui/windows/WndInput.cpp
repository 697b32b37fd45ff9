#include "platform/ui/windows/Wnd.h"

#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Capture.h"
#include "platform/ui/windows/internal/Input.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QTimer>

namespace {

HWND g_capture = nullptr;
bool g_grabbed = false; // the capture window holds the display's pointer

void CaptureChanged(HWND loser, HWND winner) {
    if (std::shared_ptr<WindowState> state = WindowTable::Keep(loser))
        Dispatch::Call(*state, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(winner));
}

bool AnyButtonDown() {
    return Input::KeyState(VK_LBUTTON) < 0 || Input::KeyState(VK_RBUTTON) < 0 || Input::KeyState(VK_MBUTTON) < 0;
}

void LetGo() {
    if (g_grabbed)
        if (QWidget* widget = WidgetOf(g_capture))
            widget->releaseMouse();
    g_grabbed = false;
}

void Grab() {
    QWidget* widget = WidgetOf(g_capture);
    if (!widget || !widget->isVisible())
        return;
    widget->grabMouse();
    g_grabbed = true;
}

} // namespace

namespace Capture {

void FollowButtons(bool anyButtonDown) {
    if (!::GetCapture())
        return;
    if (!anyButtonDown)
        LetGo();
    else if (!g_grabbed)
        Grab();
}

HWND WithoutGrab() {
    return g_grabbed ? nullptr : ::GetCapture();
}

} // namespace Capture

CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return previous;
    QWidget* widget = state->widget;
    QWidget* top = widget->window();
    // The window system activates the top-level window of the window that takes the focus.
    if (top && QApplication::activeWindow() != top && top->isVisible()) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
    widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() {
    QWidget* focus = QApplication::focusWidget();
    WindowState* state = focus ? WindowTable::OfWidget(focus) : nullptr;
    return state ? state->wnd : nullptr;
}

CWnd* CWnd::SetCapture() {
    CWnd* previous = FromHandle(::GetCapture());
    WindowState* state = StateOf(this);
    if (!state || !state->widget || g_capture == m_hWnd)
        return previous;
    const HWND loser = g_capture;
    LetGo();
    g_capture = m_hWnd;
    // Taken between clicks (a tool that follows the mouse from one click to the next), the
    // capture does not take the other programs' clicks; see Capture::FollowButtons.
    if (AnyButtonDown())
        Grab();
    if (loser)
        CaptureChanged(loser, m_hWnd);
    return previous;
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

HWND GetCapture() {
    if (g_capture && !WindowTable::Find(g_capture)) {
        g_capture = nullptr;
        g_grabbed = false;
    }
    return g_capture;
}

BOOL ReleaseCapture() {
    const HWND loser = ::GetCapture();
    if (!loser)
        return TRUE;
    LetGo();
    g_capture = nullptr;
    CaptureChanged(loser, nullptr);
    return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    WindowState* state = StateOf(this);
    if (!state)
        return 0;
    auto& timer = state->timers[id];
    if (!timer) {
        timer.reset(new QTimer);
        timer->setTimerType(Qt::PreciseTimer);
        const HWND hwnd = m_hWnd;
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [hwnd, id, proc] {
            std::shared_ptr<WindowState> s = WindowTable::Keep(hwnd);
            if (!s || s->destroying)
                return;
            Dispatch::NoteActivity();
            if (proc) {
                proc(hwnd, WM_TIMER, id, Dispatch::MessageTime());
                return;
            }
            MSG msg{hwnd, WM_TIMER, id, 0, Dispatch::MessageTime(), Dispatch::MessagePos()};
            if (Dispatch::PreTranslate(msg))
                return;
            if ((s = WindowTable::Keep(hwnd)))
                Dispatch::Call(*s, WM_TIMER, id, 0);
        });
    }
    // The window system never fires faster than every 10 ms.
    timer->start(int(std::max<UINT>(elapse, 10)));
    return id ? id : 1;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    WindowState* state = StateOf(this);
    if (!state)
        return FALSE;
    return state->timers.erase(id) > 0;
}
