#include "platform/ui/testing/Hand.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>
#include <vector>

namespace UiTest::Hand {

namespace {

// ---- the order of the windows on the screen

// The window system raises a window when it is shown, activated or raised; the hand keeps the
// same order, each top-level window with the moment it last came to the front.
class Stacking : public QObject {
public:
    static Stacking& Instance() {
        static Stacking* stacking = [] {
            auto* s = new Stacking;
            if (qApp)
                qApp->installEventFilter(s);
            return s;
        }();
        return *stacking;
    }

    unsigned long Moment(const QWidget* window) const {
        const auto it = m_moments.find(window);
        return it == m_moments.end() ? 0 : it->second;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
        case QEvent::ZOrderChange:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                auto* window = static_cast<QWidget*>(watched);
                m_moments[window] = ++m_clock;
                if (event->type() == QEvent::Show)
                    NoteShownWithoutActivating(window);
                else if (event->type() == QEvent::WindowActivate) {
                    KeepActivation(window);
                    if (window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
                        m_lastActive = window;
                }
            }
            break;
        case QEvent::Hide:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                ActivateOwnerOf(static_cast<QWidget*>(watched));
            break;
        case QEvent::Destroy:
            m_moments.erase(static_cast<QWidget*>(static_cast<void*>(watched)));
            m_withoutActivating.erase(static_cast<QWidget*>(static_cast<void*>(watched)));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A window shown without activation (a ribbon's menu, a tooltip-like pop-up) leaves the
    // active window active, as a desktop's window system does; the headless one activates every
    // window it shows, and its activation is given back.
    void NoteShownWithoutActivating(QWidget* window) {
        if (window->testAttribute(Qt::WA_ShowWithoutActivating) && window->windowType() != Qt::Popup &&
            QApplication::activeWindow() && QApplication::activeWindow() != window)
            m_withoutActivating[window] = QApplication::activeWindow();
    }
    void KeepActivation(QWidget* window) {
        const auto it = m_withoutActivating.find(window);
        if (it == m_withoutActivating.end())
            return;
        QPointer<QWidget> previous = it->second;
        m_withoutActivating.erase(it);
        if (previous && previous->isVisible())
            previous->activateWindow();
    }

    // The active window hidden or closed: the window system activates the window that owned it,
    // else the one in front of the others, as a desktop's does (a screen without a window manager
    // leaves no window active, and the keys go nowhere). A window that goes with its widget may
    // have lost its activation already: the one that had it last, with none active now, counts as
    // the active one; where the window system clears the activation only as the window hides, the
    // owner is activated once it has.
    void ActivateOwnerOf(QWidget* window) {
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            return;
        QPointer<QWidget> owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        while (owner && !owner->isVisible())
            owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
        const bool active = QApplication::activeWindow() == window ||
                            (!QApplication::activeWindow() && m_lastActive == window);
        if (active && owner) {
            owner->activateWindow();
            return;
        }
        QPointer<QWidget> hidden = window;
        QTimer::singleShot(0, this, [this, owner, hidden] {
            if (QApplication::activeWindow() || QGuiApplication::focusWindow())
                return;
            QWidget* next = owner;
            if (!next || !next->isVisible()) {
                next = nullptr;
                for (QWidget* other : QApplication::topLevelWidgets())
                    if (other != hidden && other->isVisible() && other->windowType() != Qt::Popup &&
                        other->windowType() != Qt::ToolTip && (!next || Moment(other) > Moment(next)))
                        next = other;
            }
            if (next)
                next->activateWindow();
        });
    }

    std::map<const QWidget*, unsigned long> m_moments;
    std::map<const QWidget*, QPointer<QWidget>> m_withoutActivating;
    QPointer<QWidget> m_lastActive;
    unsigned long m_clock = 0;
};

// With no window active, as after a dialog closed with the activation, the window manager makes
// the window on top the active one (a modal window first); a headless screen has no manager to.
QWindow* ActivateTopWindow() {
    QWidget* next = QApplication::activeModalWidget();
    unsigned long latest = 0;
    for (QWidget* w : next ? QWidgetList() : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (!w->isVisible() || w->isMinimized() || (type != Qt::Window && type != Qt::Dialog))
            continue;
        if (!next || Stacking::Instance().Moment(w) >= latest) {
            next = w;
            latest = Stacking::Instance().Moment(w);
        }
    }
    if (!next || !next->windowHandle())
        return nullptr;
    next->activateWindow();
    QCoreApplication::processEvents();
    return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : next->windowHandle();
}

bool TakesMouse(const QWidget* window) {
    return window->isVisible() && !window->isMinimized() && window->windowType() != Qt::ToolTip &&
           !window->testAttribute(Qt::WA_TransparentForMouseEvents) &&
           !(window->windowFlags() & Qt::WindowTransparentForInput);
}

// The top-level window that owns a window (its parent's window), null for a window of its own.
QWidget* OwnerOf(const QWidget* window) {
    QWidget* parent = window->parentWidget();
    return parent ? parent->window() : nullptr;
}

// The latest moment of the window and of the windows it owns that show: an owner comes to the
// front with what it owns, and what it owns stays in front of it.
unsigned long GroupMoment(const QWidget* window, const std::vector<QWidget*>& shown) {
    unsigned long moment = Stacking::Instance().Moment(window);
    for (QWidget* other : shown)
        if (OwnerOf(other) == window)
            moment = std::max(moment, GroupMoment(other, shown));
    return moment;
}

// From the window's own group at the bottom up to the window: the order in which the screen
// stacks it.
std::vector<unsigned long> StackKey(QWidget* window, const std::vector<QWidget*>& shown) {
    std::vector<QWidget*> chain;
    for (QWidget* w = window; w; w = OwnerOf(w))
        chain.insert(chain.begin(), w);
    std::vector<unsigned long> key;
    const bool onTop = (window->windowFlags() & Qt::WindowStaysOnTopHint) || window->windowType() == Qt::Popup;
    key.push_back(onTop ? 1 : 0);
    for (QWidget* w : chain)
        key.push_back(GroupMoment(w, shown));
    return key;
}

// ---- the mouse

struct MouseState {
    Qt::MouseButtons held;
    // The window the buttons went down in: it has the mouse until they are all up.
    QPointer<QWindow> pressedIn;
    QPoint at;
    int stamp = 0;
    int lastRelease = -100000;
    // Presses the program is still handling (one that opened a dialog, which runs its own loop).
    int pressesInHand = 0;
};

MouseState& Mouse() {
    static MouseState state;
    return state;
}

QElapsedTimer& Clock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}

// The time of the next mouse event: never before the last; a press that begins a new click comes
// later than the double-click time after the last release, so that two clicks stay two.
int NextStamp(bool newClick) {
    MouseState& m = Mouse();
    int stamp = std::max(m.stamp + 1, int(Clock().elapsed()));
    if (newClick)
        stamp = std::max(stamp, m.lastRelease + QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
    m.stamp = stamp;
    return stamp;
}

Qt::MouseButton QtButton(Button button) {
    return button == Button::Left ? Qt::LeftButton : button == Button::Right ? Qt::RightButton : Qt::MiddleButton;
}

Qt::KeyboardModifiers Modifiers(UINT keys) {
    Qt::KeyboardModifiers m;
    if (keys & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (keys & MK_CONTROL)
        m |= Qt::ControlModifier;
    if (keys & kAlt)
        m |= Qt::AltModifier;
    return m;
}

// The window the window system gives mouse input at the point to: the one holding the mouse
// (the buttons went down in it, or a window of it grabbed the mouse), else the one on top there.
QWindow* MouseWindow(QPoint screen) {
    MouseState& m = Mouse();
    if (m.held && m.pressedIn)
        return m.pressedIn;
    if (QWidget* grabber = QWidget::mouseGrabber())
        if (QWidget* top = grabber->window(); top && top->windowHandle())
            return top->windowHandle();
    if (QWidget* top = TopWindowAt(screen))
        return top->windowHandle();
    // Over the bare desktop an open pop-up still hears the click (and closes).
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    return nullptr;
}

// A press on a window that is not the active one makes it active, as the desktop's window
// manager does (the windows' own focus comes back with it): a floating window clicked on
// its tab takes the keys afterwards. Pop-ups, windows that take no focus, and windows that a
// modal window blocks or that are disabled are left as they are.
void ActivateOnPress(QWindow* window) {
    // (A window's isActive() holds for a dialog whose owner is the active window.)
    if (!window || QGuiApplication::focusWindow() == window || QApplication::activePopupWidget())
        return;
    const Qt::WindowType kind = window->type();
    if (kind == Qt::Popup || kind == Qt::ToolTip || kind == Qt::SplashScreen || (window->flags() & Qt::WindowDoesNotAcceptFocus))
        return;
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            top = w;
    if (!top || !top->isEnabled())
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        bool owned = false;
        for (QWidget* w = top; w && !owned; w = OwnerOf(w))
            owned = w == modal;
        if (!owned)
            return;
    }
    window->requestActivate();
}

// The activation the press asked for, taken in once the press is delivered, as the window manager
// gives it with the press: what the program posts on losing its activation (a pop-up that
// closes) is handled after the press, not before it.
void TakeActivation(QWindow* window) {
    for (int i = 0; i < 10 && window && QGuiApplication::focusWindow() != window; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The screen's cursor goes where the hand is, so that a program that asks where the mouse is
// (and posts itself a mouse move there) hears the truth; the headless screen moves it only when
// told.
void PlaceCursor(QPoint screen) {
    if (QCursor::pos() != screen)
        QCursor::setPos(screen);
}

void SendMouse(QPoint screen, QEvent::Type type, Qt::MouseButton button, UINT keys, bool newClick);

// Input given while the program still handles a press: the press opened a window that runs its
// own loop (a dialog on a double click). A person's click was over long before: the buttons are
// let go first, where they went down.
void LetGoOfPressInHand() {
    MouseState& m = Mouse();
    if (m.pressesInHand == 0 || !m.held)
        return;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (m.held & button)
            SendMouse(m.at, QEvent::MouseButtonRelease, button, 0, false);
}

void SendMouse(QPoint screen, QEvent::Type type, Qt::MouseButton button, UINT keys, bool newClick) {
    MouseState& m = Mouse();
    if (type == QEvent::MouseButtonRelease) {
        // A button let go of already (above, or where nothing took the release) is not let go of again.
        if (!(m.held & button))
            return;
    } else {
        LetGoOfPressInHand();
        // A press of a button the hand still holds: the handling of its earlier press is still
        // running, and the hand let go of the button long since, where nothing took the release.
        if (type == QEvent::MouseButtonPress && (m.held & button)) {
            m.held &= ~button;
            if (!m.held)
                m.pressedIn = nullptr;
        }
    }
    PlaceCursor(screen);
    QWindow* window = MouseWindow(screen);
    if (type == QEvent::MouseButtonPress) {
        if (!m.held)
            m.pressedIn = window;
        m.held |= button;
    } else if (type == QEvent::MouseButtonRelease) {
        m.held &= ~button;
    }
    m.at = screen;
    const bool activating = type == QEvent::MouseButtonPress && m.held == button && window &&
                            QGuiApplication::focusWindow() != window;
    if (type == QEvent::MouseButtonPress && m.held == button) {
        QPointer<QWindow> pressed(window);
        ActivateOnPress(window);
        if (!pressed)
            window = nullptr;
    }
    const int stamp = NextStamp(newClick && type == QEvent::MouseButtonPress);
    if (type == QEvent::MouseButtonRelease)
        m.lastRelease = stamp;
    if (!window)
        return;
    const QPointF local = window->mapFromGlobal(QPointF(screen));
    QPointer<QWindow> target(window);
    const bool press = type == QEvent::MouseButtonPress;
    m.pressesInHand += press ? 1 : 0;
    qt_handleMouseEvent(window, local, QPointF(screen), m.held, button, type, Modifiers(keys), stamp);
    m.pressesInHand -= press ? 1 : 0;
    if (activating && target)
        TakeActivation(target);
    if (!m.held)
        m.pressedIn = nullptr;
}

// ---- the keys

struct KeyName {
    UINT vk;
    Qt::Key key;
    const char* text;
};

const KeyName kKeys[] = {
    {VK_RETURN, Qt::Key_Return, "\r"}, {VK_ESCAPE, Qt::Key_Escape, "\x1b"}, {VK_TAB, Qt::Key_Tab, "\t"},
    {VK_BACK, Qt::Key_Backspace, "\b"}, {VK_DELETE, Qt::Key_Delete, "\x7f"}, {VK_INSERT, Qt::Key_Insert, ""},
    {VK_HOME, Qt::Key_Home, ""},       {VK_END, Qt::Key_End, ""},           {VK_PRIOR, Qt::Key_PageUp, ""},
    {VK_NEXT, Qt::Key_PageDown, ""},   {VK_LEFT, Qt::Key_Left, ""},         {VK_RIGHT, Qt::Key_Right, ""},
    {VK_UP, Qt::Key_Up, ""},           {VK_DOWN, Qt::Key_Down, ""},         {VK_SPACE, Qt::Key_Space, " "},
    {VK_MENU, Qt::Key_Alt, ""},        {VK_SHIFT, Qt::Key_Shift, ""},       {VK_CONTROL, Qt::Key_Control, ""},
    {VK_APPS, Qt::Key_Menu, ""},       {VK_OEM_PLUS, Qt::Key_Plus, "+"},    {VK_OEM_MINUS, Qt::Key_Minus, "-"},
    {VK_ADD, Qt::Key_Plus, "+"},       {VK_SUBTRACT, Qt::Key_Minus, "-"},   {VK_OEM_PERIOD, Qt::Key_Period, "."},
    {VK_OEM_COMMA, Qt::Key_Comma, ","},
};

Qt::Key QtKey(UINT vk, QString* text, bool shifted) {
    if (vk >= 'A' && vk <= 'Z') {
        *text = QString(QChar(char16_t(shifted ? vk : vk - 'A' + 'a')));
        return Qt::Key(vk);
    }
    if (vk >= '0' && vk <= '9') {
        *text = QString(QChar(char16_t(vk)));
        return Qt::Key(vk);
    }
    if (vk >= VK_F1 && vk <= VK_F24)
        return Qt::Key(Qt::Key_F1 + int(vk - VK_F1));
    for (const KeyName& k : kKeys)
        if (k.vk == vk) {
            *text = QString::fromLatin1(k.text);
            return k.key;
        }
    return Qt::Key_unknown;
}

struct ModifierKey {
    UINT flag;
    Qt::Key key;
    Qt::KeyboardModifier modifier;
};

const ModifierKey kModifierKeys[] = {
    {MK_CONTROL, Qt::Key_Control, Qt::ControlModifier},
    {MK_SHIFT, Qt::Key_Shift, Qt::ShiftModifier},
    {kAlt, Qt::Key_Alt, Qt::AltModifier},
};

// The modifier keys go down before the key and come up after it, as a hand presses them.
void ModifiersDown(QWindow* window, UINT modifiers) {
    Qt::KeyboardModifiers held;
    for (const ModifierKey& m : kModifierKeys)
        if (modifiers & m.flag) {
            held |= m.modifier;
            qt_handleKeyEvent(window, QEvent::KeyPress, m.key, held);
        }
}

void ModifiersUp(QPointer<QWindow> window, UINT modifiers) {
    Qt::KeyboardModifiers held = Modifiers(modifiers);
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it)
        if (modifiers & it->flag) {
            held &= ~it->modifier;
            if (QWindow* w = window.data() ? window.data() : FocusWindow())
                qt_handleKeyEvent(w, QEvent::KeyRelease, it->key, held);
        }
}

bool KeyStrokes(UINT virtualKey, int repeats, UINT modifiers) {
    LetGoOfPressInHand();
    QPointer<QWindow> window = FocusWindow();
    if (!window)
        return false;
    QString text;
    const Qt::Key key = QtKey(virtualKey, &text, (modifiers & MK_SHIFT) != 0);
    const Qt::KeyboardModifiers held = Modifiers(modifiers);
    const bool modifierAlone = key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control;
    if (modifierAlone) {
        const Qt::KeyboardModifier own = key == Qt::Key_Alt     ? Qt::AltModifier
                                          : key == Qt::Key_Shift ? Qt::ShiftModifier
                                                                 : Qt::ControlModifier;
        qt_handleKeyEvent(window, QEvent::KeyPress, key, held | own);
        if (window)
            qt_handleKeyEvent(window, QEvent::KeyRelease, key, held);
        return true;
    }
    ModifiersDown(window, modifiers);
    // The key goes to the window that has the focus when it goes down; a window that the key's
    // own press closes (a dialog's Escape) hears no release.
    for (int i = 0; i <= repeats && window; ++i)
        qt_handleKeyEvent(window, QEvent::KeyPress, key, held, text, i > 0);
    if (window)
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, held, text);
    ModifiersUp(window, modifiers);
    return true;
}

} // namespace

void Begin() {
    Stacking::Instance();
}

// ---- what the screen shows

QPoint ToScreen(const CWnd* window, CPoint client) {
    const QWidget* widget = WidgetOfWindow(window);
    return widget ? widget->mapToGlobal(QPoint(client.x, client.y)) : QPoint(client.x, client.y);
}

QPoint ToScreen(const QWidget* widget, QPoint local) {
    return widget ? widget->mapToGlobal(local) : local;
}

QRect VisiblePart(const QWidget* widget) {
    if (!widget || !widget->isVisible())
        return QRect();
    QRect part(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (parent)
            part &= QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    }
    if (QScreen* screen = widget->screen())
        part &= screen->geometry();
    return part;
}

QWidget* TopWindowAt(QPoint screen) {
    Stacking::Instance();
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (TakesMouse(w))
            shown.push_back(w);
    QWidget* best = nullptr;
    std::vector<unsigned long> bestKey;
    for (QWidget* w : shown) {
        if (!w->geometry().contains(screen))
            continue;
        std::vector<unsigned long> key = StackKey(w, shown);
        if (!best || key > bestKey) {
            best = w;
            bestKey = std::move(key);
        }
    }
    return best;
}

namespace {

// The innermost child shown at the point; for the mouse, a child that lets the mouse through is
// passed over for what lies below it, as the window system passes the mouse on.
QWidget* InnermostAt(QPoint screen, bool forMouse) {
    QWidget* widget = TopWindowAt(screen);
    if (!widget)
        return nullptr;
    // Children later in the list lie above the earlier ones.
    for (;;) {
        QWidget* inner = nullptr;
        const QObjectList& children = widget->children();
        for (auto it = children.rbegin(); it != children.rend() && !inner; ++it) {
            if (!(*it)->isWidgetType())
                continue;
            auto* child = static_cast<QWidget*>(*it);
            if (child->isWindow() || !child->isVisible())
                continue;
            if (forMouse && child->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            const QPoint local = child->mapFromGlobal(screen);
            if (child->rect().contains(local) && (child->mask().isEmpty() || child->mask().contains(local)))
                inner = child;
        }
        if (!inner)
            return widget;
        widget = inner;
    }
}

bool Within(const QWidget* widget, const QWidget* shown) {
    return shown && (shown == widget || widget->isAncestorOf(shown));
}

} // namespace

QWidget* WidgetAt(QPoint screen) {
    return InnermostAt(screen, false);
}

bool Shows(const QWidget* widget, QPoint screen, std::string* inTheWay) {
    // What the point shows, or, under a picture that lets the mouse through, what the mouse reaches.
    QWidget* shown = InnermostAt(screen, false);
    if (Within(widget, shown) || Within(widget, InnermostAt(screen, true)))
        return true;
    if (inTheWay)
        *inTheWay = shown ? Describe(shown) : std::string("the bare screen");
    return false;
}

std::string Describe(const QWidget* widget) {
    if (!widget)
        return "no window";
    std::string text;
    // The window the widget belongs to, within its own top-level window (a message box's parent is
    // the frame, which is not the box).
    const CWnd* window = nullptr;
    for (const QWidget* w = widget; w && !window; w = w->isWindow() ? nullptr : w->parentWidget())
        window = WindowOfWidget(w);
    if (window && window->GetSafeHwnd()) {
        const CRuntimeClass* cls = window->GetRuntimeClass();
        text = cls && cls->m_lpszClassName ? cls->m_lpszClassName : "window";
        CString caption;
        window->GetWindowText(caption);
        if (!caption.IsEmpty())
            text += " \"" + std::string(caption.GetString()) + "\"";
        if (const int id = window->GetDlgCtrlID(); id != 0 && (window->GetStyle() & WS_CHILD))
            text += " (id " + std::to_string(id) + ")";
    } else {
        text = widget->metaObject()->className();
        if (!widget->windowTitle().isEmpty())
            text += " \"" + widget->windowTitle().toStdString() + "\"";
    }
    const QWidget* top = widget->window();
    if (top != widget && (!window || WidgetOfWindow(window) != top)) {
        const CWnd* topWindow = WindowOfWidget(top);
        CString caption;
        if (topWindow && topWindow->GetSafeHwnd())
            topWindow->GetWindowText(caption);
        const std::string title = caption.IsEmpty() ? top->windowTitle().toStdString() : std::string(caption.GetString());
        if (!title.empty())
            text += " in the window \"" + title + "\"";
    }
    return text;
}

// ---- the mouse

void MoveTo(QPoint screen, UINT keys) {
    SendMouse(screen, QEvent::MouseMove, Qt::NoButton, keys, false);
}

void Press(QPoint screen, Button button, UINT keys) {
    if (Mouse().at != screen || QCursor::pos() != screen)
        MoveTo(screen, keys);
    SendMouse(screen, QEvent::MouseButtonPress, QtButton(button), keys, true);
}

void Release(QPoint screen, Button button, UINT keys) {
    if (Mouse().at != screen || QCursor::pos() != screen)
        MoveTo(screen, keys);
    SendMouse(screen, QEvent::MouseButtonRelease, QtButton(button), keys, false);
}

void Click(QPoint screen, Button button, UINT keys) {
    Press(screen, button, keys);
    Release(screen, button, keys);
}

void DoubleClick(QPoint screen, Button button, UINT keys) {
    Click(screen, button, keys);
    // The second press follows within the double-click time.
    SendMouse(screen, QEvent::MouseButtonPress, QtButton(button), keys, false);
    SendMouse(screen, QEvent::MouseButtonRelease, QtButton(button), keys, false);
}

void Wheel(QPoint screen, int delta, UINT keys) {
    LetGoOfPressInHand();
    if (Mouse().at != screen || QCursor::pos() != screen)
        MoveTo(screen, keys);
    QWindow* window = MouseWindow(screen);
    if (!window)
        return;
    const QPointF local = window->mapFromGlobal(QPointF(screen));
    QWheelEvent wheel(local, QPointF(screen), QPoint(), QPoint(0, delta), Mouse().held, Modifiers(keys),
                      Qt::NoScrollPhase, false);
    wheel.setTimestamp(ulong(NextStamp(false)));
    QCoreApplication::sendEvent(window, &wheel);
}

UINT HeldButtons() {
    const Qt::MouseButtons held = Mouse().held;
    return (held & Qt::LeftButton ? MK_LBUTTON : 0) | (held & Qt::RightButton ? MK_RBUTTON : 0) |
           (held & Qt::MiddleButton ? MK_MBUTTON : 0);
}

void LetGo() {
    for (Button button : {Button::Left, Button::Right, Button::Middle})
        if (Mouse().held & QtButton(button))
            Release(Mouse().at, button);
}

// ---- the keyboard

QWindow* FocusWindow() {
    // A real window system reports a change of focus a moment after it was asked for: what it
    // has to tell comes in before a key goes anywhere.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QGuiApplication::sync();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // An open pop-up menu holds the keyboard.
    if (QWidget* popup = QApplication::activePopupWidget())
        if (popup->windowHandle())
            return popup->windowHandle();
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    return ActivateTopWindow();
}

bool Key(UINT virtualKey, UINT modifiers) {
    return KeyStrokes(virtualKey, 0, modifiers);
}

bool KeyHeld(UINT virtualKey, int repeats, UINT modifiers) {
    return KeyStrokes(virtualKey, std::max(repeats, 0), modifiers);
}

bool Type(const char* text) {
    if (!text)
        return true;
    LetGoOfPressInHand();
    for (const QChar c : QString::fromUtf8(text)) {
        QPointer<QWindow> window = FocusWindow();
        if (!window)
            return false;
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z') {
            KeyStrokes(UINT(u - 'a' + 'A'), 0, 0);
        } else if (u >= 'A' && u <= 'Z') {
            KeyStrokes(UINT(u), 0, MK_SHIFT);
        } else if ((u >= '0' && u <= '9') || u == ' ') {
            KeyStrokes(UINT(u), 0, 0);
        } else if (u == '\n' || u == '\r') {
            KeyStrokes(VK_RETURN, 0, 0);
        } else if (u > ' ' && u < 0x7F) {
            // A sign of the keyboard: its key (Qt names them by their character) and its text.
            qt_handleKeyEvent(window, QEvent::KeyPress, int(u), Qt::NoModifier, QString(c));
            if (window)
                qt_handleKeyEvent(window, QEvent::KeyRelease, int(u), Qt::NoModifier, QString(c));
        } else {
            // A letter beyond the keys: its text alone, as an input method gives it.
            qt_handleKeyEvent(window, QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            if (window)
                qt_handleKeyEvent(window, QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        }
    }
    return true;
}

} // namespace UiTest::Hand
