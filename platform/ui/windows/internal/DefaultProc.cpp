/*
 * Supplies the default handling of window messages. Run offers a message first to the procedure
 * for controls or dialogs, and then deals with closing, painting, text, font, icons, colours and
 * system commands itself. Input for a control is handed by DeliverEvent to its Qt widget, using
 * the Qt event that Dispatch holds for the current message, so the widget acts only when the
 * message gets this far. Wheel, help and context menu messages may climb to the parent through
 * ToParent. Half of a double-byte character is kept between WM_CHAR messages, in one store shared
 * by all windows.
 */
#include "platform/ui/windows/internal/DefaultProc.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Fonts.h"
#include "platform/ui/windows/internal/Icons.h"
#include "platform/ui/windows/internal/Input.h"
#include "platform/ui/windows/internal/Painting.h"
#include "platform/ui/windows/internal/Text.h"
#include "platform/ui/windows/internal/WindowState.h"

#include "platform/core/strings/CodePage.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cstring>

namespace {

constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_RESTORE = 0xF120;

// Only a window with the child style has a parent here. A popup's owner is not counted, so
// ToParent does not carry messages across to owners.
HWND ParentOf(const WindowState& state) {
    if (!state.IsChild() || !state.widget || !state.widget->parentWidget())
        return nullptr;
    WindowState* parent = WindowTable::OfWidget(state.widget->parentWidget());
    return parent ? parent->hwnd : nullptr;
}

LRESULT ToParent(const WindowState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND parent = ParentOf(state);
    // Zero without a parent, which callers read the same way as a parent that did not handle the
    // message.
    return parent ? Dispatch::Send(parent, message, wParam, lParam) : 0;
}

// The text is stored for each window, but only a top-level widget shows it as a title.
void SetTitle(WindowState& state, const char* text) {
    state.text = text ? text : "";
    if (state.widget && state.widget->isWindow())
        state.widget->setWindowTitle(ToQString(state.text));
}

LRESULT EraseBackground(WindowState& state, HDC dc) {
    HBRUSH brush = WindowClasses::BackgroundBrush(state.cls.background);
    // A dialog asks itself for its brush, so a handler can choose the colour. The answer replaces
    // the class brush, and a null answer leaves the background unerased with result 0.
    if (state.cls.dialog)
        brush = reinterpret_cast<HBRUSH>(Dispatch::Call(state, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(state.hwnd)));
    if (!brush)
        return 0;
    CDC* cdc = CDC::FromHandle(dc);
    if (!cdc)
        return 0;
    const QRect client = state.ClientRect();
    const CRect rect(0, 0, client.width(), client.height());
    cdc->FillRect(&rect, CBrush::FromHandle(brush));
    return 1;
}

// The characters typed as one byte of a double-byte pair wait for their second byte.
std::string g_pendingLead;

} // namespace

namespace DefaultProc {

// Works only while the very message being dispatched has a Qt event and a receiver behind it, and
// only for controls. A WM_KEYDOWN without such an event gives false. True means the message is
// used up, which includes keys deliberately held back.
bool DeliverEvent(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    Dispatch::Current* current = Dispatch::Matching(state.hwnd, message, wParam, lParam);
    if (!current || !current->event || !current->receiver || !state.IsControl())
        return false;
    QObject* receiver = current->receiver;
    QEvent* event = current->event;
    // Must stand before the first sendEvent. It lasts until the function returns and so covers
    // each event sent below.
    Dispatch::Bypass bypass;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys act through the characters they type, as the controls expect.
        const int k = key->key();
        if (k == Qt::Key_Backspace || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab ||
            k == Qt::Key_Backtab || k == Qt::Key_Escape)
            return true;
        // In text controls Ctrl with a letter takes effect through WM_CHAR, which sends the letter
        // key with ControlModifier. Passing it on here too would run the command twice.
        if ((key->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z &&
            (state.cls.kind == WindowKind::Edit || state.cls.kind == WindowKind::RichEdit ||
             state.cls.kind == WindowKind::ComboBox))
            return true;
        // The copy carries no text, so the key press itself inserts nothing. The characters come
        // with WM_CHAR.
        QKeyEvent copy(QEvent::KeyPress, k, key->modifiers(), QString(), key->isAutoRepeat());
        QCoreApplication::sendEvent(receiver, &copy);
        return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        // sendEvent does not take ownership, so the clone is freed here and the original event
        // stays untouched.
        std::unique_ptr<QEvent> copy(event->clone());
        QCoreApplication::sendEvent(receiver, copy.get());
        return true;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
        auto* key = static_cast<QKeyEvent*>(event);
        const BYTE ch = BYTE(wParam);
        // A lead byte is stored and the call ends with size 1. The next byte is appended whatever
        // it is, size becomes 2, and both are converted together as one character. The store is
        // emptied before anything is sent.
        if (!g_pendingLead.empty() || CodePage::IsLeadByte(ch)) {
            g_pendingLead += char(ch);
            if (g_pendingLead.size() < 2)
                return true;
        }
        std::string bytes = g_pendingLead.empty() ? std::string(1, char(ch)) : g_pendingLead;
        g_pendingLead.clear();
        const int qtKey = Input::KeyForCharacter(ch);
        if (message == WM_SYSCHAR && qtKey == Qt::Key_Backspace) {
            // Alt+Backspace is a text box's undo, never a backspace.
            if (state.cls.kind == WindowKind::Edit || state.cls.kind == WindowKind::RichEdit) {
                QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(), key->isAutoRepeat());
                QCoreApplication::sendEvent(receiver, &undo);
            }
            return true;
        }
        if (qtKey == Qt::Key_Tab) {
            // Only a multi-line edit takes a tab as text.
            if (!qobject_cast<QPlainTextEdit*>(state.widget.data()) && !qobject_cast<QTextEdit*>(state.widget.data()))
                return true;
        }
        QString text = QString::fromStdU16String(CodePage::ToUtf16Lossy(bytes));
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        // Letter keys here stand for Ctrl combinations and get that modifier back. For text
        // without a known key only Shift is kept, since Ctrl or Alt beside the text could make the
        // widget take it for a shortcut.
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            modifiers = Qt::ControlModifier;
        else if (qtKey == Qt::Key_unknown)
            modifiers = key->modifiers() & Qt::ShiftModifier;
        QKeyEvent copy(QEvent::KeyPress, qtKey, modifiers, text, key->isAutoRepeat());
        QCoreApplication::sendEvent(receiver, &copy);
        return true;
    }
    case WM_CONTEXTMENU: {
        if (event->type() == QEvent::ContextMenu) {
            std::unique_ptr<QEvent> copy(event->clone());
            QCoreApplication::sendEvent(receiver, copy.get());
        } else if (state.widget) {
            // lParam holds screen coordinates in two signed 16-bit halves, so 0xFFF6 reads as -10
            // on a monitor left of the primary one.
            const QPoint global(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            QContextMenuEvent menu(QContextMenuEvent::Mouse, state.widget->mapFromGlobal(global), global);
            QCoreApplication::sendEvent(state.widget, &menu);
        }
        return true;
    }
    case WM_MOUSEWHEEL: {
        // Taken when the control's widget (or a widget of its own around it) accepts it.
        if (event->type() != QEvent::Wheel)
            return false;
        std::unique_ptr<QEvent> copy(event->clone());
        // Marked accepted first because a widget refuses by calling ignore(). If it does, the
        // result is false and Run passes the wheel to the parent.
        copy->setAccepted(true);
        QCoreApplication::sendEvent(receiver, copy.get());
        return copy->isAccepted();
    }
    default:
        // Of the other messages, only those brought by one of these four mouse events reach the
        // widget.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
            event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove) {
            std::unique_ptr<QEvent> copy(event->clone());
            QCoreApplication::sendEvent(receiver, copy.get());
            return true;
        }
        return false;
    }
}

// The special procedures go first and report through handled. When it stays false their result is
// dropped and the switch below decides.
LRESULT Run(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    if (state.IsControl()) {
        const LRESULT result = ControlProcs::Run(state, message, wParam, lParam, handled);
        if (handled)
            return result;
    } else if (state.cls.dialog) {
        const LRESULT result = ControlProcs::Dialog(state, message, wParam, lParam, handled);
        if (handled)
            return result;
    }
    switch (message) {
    case WM_CLOSE:
        // The state may be gone after this call, so nothing touches it afterwards.
        DestroyWindow(state.hwnd);
        return 0;
    case WM_PAINT:
        if (state.IsControl()) {
            // An empty invalid region means that the paint was asked for without any damage, and
            // the whole client area is drawn.
            Painting::RenderNative(state, state.invalid.isEmpty() ? QRegion(state.ClientRect()) : state.invalid);
            Painting::Validate(state, state.invalid);
        } else if (state.wnd) {
            // Made only for its effect: beginning and ending the paint validates the window, which
            // would otherwise be asked to paint again.
            CPaintDC validate(state.wnd);
        } else {
            Painting::Validate(state, state.invalid);
        }
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(state, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
        // The parent is asked first and a nonzero answer ends the matter. Each parent's default
        // handling does the same, so the question can climb the whole chain before a class cursor
        // is set.
        if (ParentOf(state) && ToParent(state, message, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT && state.cls.cursor)
            SetCursor(state.cls.cursor);
        return FALSE;
    case WM_MOUSEACTIVATE:
        if (ParentOf(state))
            if (const LRESULT result = ToParent(state, message, wParam, lParam))
                return result;
        return MA_ACTIVATE;
    case WM_RBUTTONUP: {
        // The control gets the button release before the context menu message goes out.
        DeliverEvent(state, message, wParam, lParam);
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (state.widget) {
            const QPoint global = state.widget->mapToGlobal(QPoint(screen.x, screen.y));
            screen = POINT{global.x(), global.y()};
        }
        // The click position came in client coordinates and is sent in screen coordinates. The
        // casts through short keep the low 16 bits, so a negative -10 survives as 0xFFF6.
        Dispatch::Send(state.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(state.hwnd),
                       MAKELPARAM(WORD(short(screen.x)), WORD(short(screen.y))));
        return 0;
    }
    case WM_CONTEXTMENU:
        if (state.cls.kind == WindowKind::Edit || state.cls.kind == WindowKind::RichEdit)
            return DeliverEvent(state, message, wParam, lParam) ? 0 : 0;
        // wParam is passed on unchanged, so the window that handles it can still tell where the
        // click was.
        return ToParent(state, message, wParam, lParam);
    case WM_MOUSEWHEEL:
        // A control that has no use for the wheel (a button, a label) hands it on, as a window
        // without a handler does: a pane of buttons scrolls with the wheel over any of them.
        if (state.IsControl() && DeliverEvent(state, message, wParam, lParam))
            return 0;
        return ToParent(state, message, wParam, lParam);
    case WM_HELP:
        return ToParent(state, message, wParam, lParam);
    case WM_SETTEXT:
        SetTitle(state, reinterpret_cast<LPCTSTR>(lParam));
        // A child shows its text within its own area and must be repainted. A top-level window has
        // its title set by SetTitle.
        if (state.widget && !state.widget->isWindow())
            Painting::Invalidate(state, state.ClientRect(), true);
        return TRUE;
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam)
            return 0;
        // wParam counts the terminator: with 4 and the text "hello", n is min(3, 5) = 3, "hel"
        // plus a zero is written and 3 returned. The test above keeps a wParam of 0 from wrapping
        // round to a huge size.
        const size_t n = std::min<size_t>(size_t(wParam) - 1, size_t(state.text.GetLength()));
        std::memcpy(reinterpret_cast<char*>(lParam), state.text.GetString(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return state.text.GetLength();
    case WM_SETFONT:
        // Only the handle is stored, and WM_GETFONT gives the same handle back. The font object
        // must therefore outlive its use by the window.
        state.font = reinterpret_cast<HFONT>(wParam);
        if (state.widget) {
            state.widget->setFont(Fonts::ToQFont(state.font));
            if (lParam)
                state.widget->update();
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    case WM_SETICON: {
        const int which = wParam == ICON_BIG ? 1 : 0;
        HICON old = state.icons[which];
        state.icons[which] = reinterpret_cast<HICON>(lParam);
        // The big icon has precedence: a small one is always stored, but reaches the widget only
        // while no big one is set.
        if (state.widget && state.widget->isWindow() && (which == 1 || !state.icons[1]))
            state.widget->setWindowIcon(Icons::ToQIcon(state.icons[which]));
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(state.icons[wParam == ICON_BIG ? 1 : 0]);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // Edits and list boxes get the window colour, everything else the face colour. The device
        // context and the returned brush use the same colour, so text backgrounds match the area
        // around them.
        const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
        const int colour = field ? COLOR_WINDOW : COLOR_3DFACE;
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            dc->SetBkColor(GetSysColor(colour));
        }
        return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF063 is masked to 0xF060 and closes the
        // window.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Goes through WM_CLOSE rather than destroying directly, so a handler can refuse to
            // close.
            return Dispatch::Send(state.hwnd, WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
            ShowWindow(state.hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(state.hwnd, SW_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            ShowWindow(state.hwnd, SW_RESTORE);
            return 0;
        default:
            return 0;
        }
    case WM_SYSKEYDOWN:
        // VK_F1 + 3 is F4, and bit 13 of the high word is bit 29 of lParam, set while Alt is down.
        // Alt+F4 in a control closes the top-level window around it, and other system keys go on
        // to the control.
        if (wParam == VK_F1 + 3 && (HIWORD(lParam) & (1u << 13))) {
            QWidget* top = state.widget ? state.widget->window() : nullptr;
            if (WindowState* window = top ? WindowTable::OfWidgetExactly(top) : nullptr)
                return Dispatch::Send(window->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        DeliverEvent(state, message, wParam, lParam);
        return 0;
    default:
        // The result is 0 whether or not the widget took the event.
        DeliverEvent(state, message, wParam, lParam);
        return 0;
    }
}

} // namespace DefaultProc
