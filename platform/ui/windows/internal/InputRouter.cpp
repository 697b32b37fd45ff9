#include "platform/ui/windows/internal/InputRouter.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/internal/Capture.h"
#include "platform/ui/windows/internal/CursorTarget.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Input.h"
#include "platform/ui/controls/internal/ToolTips.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

HWND g_lastMoveWindow = nullptr;
QPoint g_lastMovePoint;

// A window that takes no input: disabled (itself or a window it sits in, up to its top-level
// window: a disabled owner leaves the windows it owns as they are), or in a top-level window that
// a modal window blocks. Qt refuses such input only after the application's event filters, where
// the router sits, so the router asks first, as Qt's own input handling does.
bool Disabled(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_ForceDisabled))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool BlockedByModal(QWidget* widget) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    // The modal window and the windows it owns (its pop-ups, its own dialogs) take input.
    for (QWidget* top = widget->window(); top; top = top->parentWidget() ? top->parentWidget()->window() : nullptr)
        if (top == modal)
            return false;
    // Tooltips and pop-up menus above everything stay with the mouse.
    const Qt::WindowType type = widget->window()->windowType();
    return type != Qt::ToolTip && type != Qt::Popup;
}

bool Refuses(QWidget* widget) {
    return Disabled(widget) || BlockedByModal(widget);
}

// The window an event belongs to; a window's own scroll bars are not part of its client area.
WindowState* WindowFor(QObject* watched, QWidget** widgetOut) {
    if (!watched->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(watched);
    WindowState* state = WindowTable::OfWidget(widget);
    if (!state || state->destroying || !state->widget)
        return nullptr;
    if (!state->IsControl() && widget != state->widget.data())
        for (QWidget* w = widget; w && w != state->widget.data(); w = w->parentWidget())
            if (w == state->scrollBars[0] || w == state->scrollBars[1] || w == state->sizeBox ||
                IsLayerContainer(w))
                return nullptr;
    *widgetOut = widget;
    return state;
}

HWND TopLevelOf(WindowState& state) {
    QWidget* top = WindowTable::TopWindowOf(state.widget);
    WindowState* topState = top ? WindowTable::OfWidgetExactly(top) : nullptr;
    return topState ? topState->hwnd : state.hwnd;
}

// The nearest window around a disabled one that takes input, or null.
WindowState* EnabledOwner(WindowState& state) {
    for (QWidget* w = state.widget ? state.widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        WindowState* owner = WindowTable::OfWidgetExactly(w);
        if (owner && !owner->destroying && !Disabled(w))
            return owner;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The capture window, when it holds the mouse without the display's pointer and the input came
// to another window of the program: the window system gives it the capture window all the same.
WindowState* CaptureElsewhere(QObject* watched, const WindowState* state) {
    const HWND capture = Capture::WithoutGrab();
    if (!capture || !watched->isWidgetType() || (state && state->hwnd == capture))
        return nullptr;
    WindowState* captured = WindowTable::Find(capture);
    return captured && captured->widget && !captured->destroying ? captured : nullptr;
}

bool HandleMouse(QObject* watched, QMouseEvent* event) {
    const bool pressOrRelease = event->type() != QEvent::MouseMove;
    // Whatever the message's handler does with the capture, it follows the buttons afterwards.
    const struct FollowButtons {
        bool due;
        Qt::MouseButtons buttons;
        ~FollowButtons() {
            if (due)
                Capture::FollowButtons(buttons != Qt::NoButton);
        }
    } follow{pressOrRelease, event->buttons()};
    QWidget* widget = nullptr;
    WindowState* state = WindowFor(watched, &widget);
    QPoint local;
    if (WindowState* captured = CaptureElsewhere(watched, state)) {
        state = captured;
        local = captured->widget->mapFromGlobal(event->globalPosition().toPoint());
    } else if (state && event->type() == QEvent::MouseMove && Disabled(widget) && !BlockedByModal(widget)) {
        // A greyed control takes no input, but its tip still shows, as the tip is where a user
        // reads why it is greyed: the window it sits in gets the move, as the window system gives
        // the mouse over a disabled child to its parent, and the tips look there for their tools.
        state = EnabledOwner(*state);
        if (!state)
            return false;
        local = state->widget->mapFromGlobal(event->globalPosition().toPoint());
    } else if (!state || Refuses(widget)) {
        // The mouse is over what is no window's client area (a scroll bar, a blocked window):
        // coming back to the point it left, it has moved all the same.
        if (event->type() == QEvent::MouseMove && watched->isWidgetType())
            g_lastMoveWindow = nullptr;
        return false;
    } else {
        local = widget->mapTo(state->widget, event->position().toPoint());
    }
    Input::NoteButtons(event->buttons());
    Input::NoteModifiers(event->modifiers());
    Dispatch::NoteInput(event, event->globalPosition().toPoint());
    const UINT flags = Input::MouseFlags(event->buttons(), event->modifiers());
    const LPARAM point = MAKELPARAM(WORD(short(local.x())), WORD(short(local.y())));
    const HWND hwnd = state->hwnd;

    if (event->type() == QEvent::MouseMove) {
        if (hwnd == g_lastMoveWindow && local == g_lastMovePoint)
            return true;
        g_lastMoveWindow = hwnd;
        g_lastMovePoint = local;
        if (!::GetCapture()) {
            CursorTarget::Set(state->widget);
            Dispatch::Call(*state, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        }
        MSG msg{hwnd, WM_MOUSEMOVE, flags, point, Dispatch::MessageTime(), Dispatch::MessagePos()};
        ToolTips::Relay(msg);
        if (Dispatch::PreTranslate(msg))
            return true;
        if ((state = WindowTable::Find(hwnd)))
            Dispatch::Call(*state, WM_MOUSEMOVE, flags, point, watched, event);
        return true;
    }

    UINT down, up, dblclk;
    switch (event->button()) {
    case Qt::LeftButton:
        down = WM_LBUTTONDOWN, up = WM_LBUTTONUP, dblclk = WM_LBUTTONDBLCLK;
        break;
    case Qt::RightButton:
        down = WM_RBUTTONDOWN, up = WM_RBUTTONUP, dblclk = WM_RBUTTONDBLCLK;
        break;
    case Qt::MiddleButton:
        down = WM_MBUTTONDOWN, up = WM_MBUTTONUP, dblclk = WM_MBUTTONDBLCLK;
        break;
    default:
        return false;
    }
    UINT message = up;
    if (event->type() != QEvent::MouseButtonRelease) {
        message = (event->type() == QEvent::MouseButtonDblClick && (state->cls.style & 0x0008)) ? dblclk : down;
        const LRESULT activate = Dispatch::Call(*state, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(TopLevelOf(*state)),
                                                MAKELPARAM(HTCLIENT, WORD(message)));
        if (activate == MA_ACTIVATEANDEAT || activate == MA_NOACTIVATEANDEAT)
            return true;
        if (!(state = WindowTable::Find(hwnd)))
            return true;
    }
    MSG msg{hwnd, message, flags, point, Dispatch::MessageTime(), Dispatch::MessagePos()};
    ToolTips::Relay(msg);
    if (Dispatch::PreTranslate(msg))
        return true;
    if ((state = WindowTable::Find(hwnd)))
        Dispatch::Call(*state, message, flags, point, watched, event);
    return true;
}

bool HandleWheel(QObject* watched, QWheelEvent* event) {
    QWidget* widget = nullptr;
    WindowState* state = WindowFor(watched, &widget);
    if (!state || Refuses(widget))
        return false;
    Input::NoteModifiers(event->modifiers());
    const QPoint screen = event->globalPosition().toPoint();
    Dispatch::NoteInput(event, screen);
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return true;
    const WPARAM wParam = MAKEWPARAM(WORD(Input::MouseFlags(event->buttons(), event->modifiers())), WORD(short(delta)));
    const LPARAM lParam = MAKELPARAM(WORD(short(screen.x())), WORD(short(screen.y())));
    const HWND hwnd = state->hwnd;
    MSG msg{hwnd, WM_MOUSEWHEEL, wParam, lParam, Dispatch::MessageTime(), Dispatch::MessagePos()};
    if (Dispatch::PreTranslate(msg))
        return true;
    if ((state = WindowTable::Find(hwnd)))
        Dispatch::Call(*state, WM_MOUSEWHEEL, wParam, lParam, watched, event);
    return true;
}

bool HandleKey(QObject* watched, QKeyEvent* event) {
    QWidget* widget = nullptr;
    WindowState* state = WindowFor(watched, &widget);
    if (!state || Refuses(widget))
        return false;
    const UINT vk = Input::VirtualKey(event);
    const bool press = event->type() == QEvent::KeyPress;
    const std::string chars = press ? Input::Characters(event) : std::string();
    if (vk == 0 && chars.empty())
        return false;
    Input::NoteModifiers(event->modifiers());
    Input::NoteKey(vk, press);
    Dispatch::NoteInput(event, QCursor::pos());
    const bool system = Input::IsSystemKey(event);
    const HWND hwnd = state->hwnd;
    const LPARAM data = Input::KeyData(event, !press);
    const UINT message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (vk != 0) {
        MSG msg{hwnd, message, vk, data, Dispatch::MessageTime(), Dispatch::MessagePos()};
        // A key that a window before it took (an accelerator, a dialog key) types nothing.
        if (!state->keysStraight && Dispatch::PreTranslate(msg))
            return true;
        if ((state = WindowTable::Find(hwnd)))
            Dispatch::Call(*state, message, vk, data, watched, event);
    }
    for (char c : chars) {
        const UINT charMessage = system ? WM_SYSCHAR : WM_CHAR;
        const WPARAM code = BYTE(c);
        MSG msg{hwnd, charMessage, code, data, Dispatch::MessageTime(), Dispatch::MessagePos()};
        if (!state->keysStraight && Dispatch::PreTranslate(msg))
            continue;
        if (!(state = WindowTable::Find(hwnd)))
            break;
        Dispatch::Call(*state, charMessage, code, data, watched, event);
    }
    return true;
}

bool HandleContextMenu(QObject* watched, QContextMenuEvent* event) {
    QWidget* widget = nullptr;
    WindowState* state = WindowFor(watched, &widget);
    if (!state || Refuses(widget))
        return false;
    // The mouse's context menu message comes from the right button's release.
    if (event->reason() != QContextMenuEvent::Keyboard)
        return true;
    Dispatch::Call(*state, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(state->hwnd), MAKELPARAM(0xFFFF, 0xFFFF), watched,
                   event);
    return true;
}

} // namespace

void InputRouter::Install() {
    static InputRouter* router = nullptr;
    if (router || !qApp)
        return;
    router = new InputRouter;
    qApp->installEventFilter(router);
    QObject::connect(qApp, &QApplication::focusChanged, router,
                     [](QWidget* before, QWidget* now) { router->FocusChanged(before, now); });
}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
    if (Dispatch::Bypass::Active())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return HandleMouse(watched, static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
        return HandleWheel(watched, static_cast<QWheelEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return HandleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
        return HandleContextMenu(watched, static_cast<QContextMenuEvent*>(event));
    default:
        return false;
    }
}

void InputRouter::FocusChanged(QWidget* before, QWidget* now) {
    WindowState* from = before ? WindowTable::OfWidget(before) : nullptr;
    WindowState* to = now ? WindowTable::OfWidget(now) : nullptr;
    if (from == to)
        return;
    const HWND fromHandle = from ? from->hwnd : nullptr;
    const HWND toHandle = to ? to->hwnd : nullptr;
    Dispatch::NoteActivity();
    if (from && !from->destroying)
        Dispatch::Call(*from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(toHandle), 0);
    if ((to = WindowTable::Find(toHandle)) && !to->destroying)
        Dispatch::Call(*to, WM_SETFOCUS, reinterpret_cast<WPARAM>(fromHandle), 0);
}
