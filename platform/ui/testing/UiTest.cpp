/*
 * Runs a window program without a desktop and drives it as a user would. A Session holds the
 * application object, a settings folder of its own and the message filter, and RunInRuntime wraps
 * one Session in a private runtime folder. Mouse input finds the widget under a client point
 * through Target, keyboard input goes to the window's widget or its focus proxy, and both arrive
 * as Qt events handled before the call returns. Timed waits run a Qt event loop, so timers and
 * posted events get their turn. The recorder classes install a hook in their constructor and clear
 * it in their destructor.
 */
#include "platform/ui/testing/UiTest.h"

#include "platform/ui/testing/Hand.h"

#include "platform/ui/messages/Keys.h"
#include "platform/os/SettingsStore.h"
#include "platform/os/time/Clock.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/Wnd.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace UiTest {

namespace {

// Set only when the Session made the application itself. With an application already there it
// stays null, and the destructor then leaves that application alone.
std::unique_ptr<QApplication> g_app;
// The test process's own settings folder: tests run in parallel processes and write the same
// profile values, and none should read another's or the user's.
std::unique_ptr<QTemporaryDir> g_settingsFolder;
// Filled only when the temporary folder could be made; the destructor tests the same condition
// before it puts this folder back.
std::string g_previousSettingsFolder;
QtMessageHandler g_previousHandler = nullptr;

struct KeyName {
    UINT vk;
    Qt::Key key;
};

// Only the keys without a computable Qt code need a row; QtKey works out digits, letters and
// function keys by itself.
const KeyName kKeys[] = {
    {VK_RETURN, Qt::Key_Return}, {VK_ESCAPE, Qt::Key_Escape}, {VK_TAB, Qt::Key_Tab},
    {VK_BACK, Qt::Key_Backspace}, {VK_DELETE, Qt::Key_Delete}, {VK_INSERT, Qt::Key_Insert},
    {VK_HOME, Qt::Key_Home},     {VK_END, Qt::Key_End},        {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown}, {VK_LEFT, Qt::Key_Left},      {VK_RIGHT, Qt::Key_Right},
    {VK_UP, Qt::Key_Up},         {VK_DOWN, Qt::Key_Down},      {VK_SPACE, Qt::Key_Space},
};

// Function keys are an offset from the first: VK_F5 is VK_F1 + 4, which gives Qt::Key_F1 + 4,
// Qt::Key_F5. A key that no branch knows becomes Qt::Key_unknown.
Qt::Key QtKey(UINT vk) {
    // Digits and capital letters have their ASCII code both as virtual key and as Qt key. Pass
    // 'A', not 'a': small letters share their codes with other virtual keys.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return Qt::Key(vk);
    if (vk >= VK_F1 && vk <= VK_F24)
        return Qt::Key(Qt::Key_F1 + int(vk - VK_F1));
    for (const KeyName& k : kKeys)
        if (k.vk == vk)
            return k.key;
    return Qt::Key_unknown;
}

// Other bits are ignored, so Move can pass its mask of held buttons here unchanged.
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

Qt::MouseButton QtButton(Button button) {
    return button == Button::Left ? Qt::LeftButton : button == Button::Right ? Qt::RightButton : Qt::MiddleButton;
}

// The deepest widget at the point of the window's client area, and the point in it.
QWidget* Target(CWnd* window, CPoint point, QPoint& local) {
    // childAt gives null where no child covers the point, and the window's own widget is then the
    // target. For a child at (10, 20), the point (15, 22) becomes (5, 2) in local. When null is
    // returned, local is left as it was.
    QWidget* widget = WidgetOfWindow(window);
    if (!widget)
        return nullptr;
    const QPoint at(point.x, point.y);
    QWidget* child = widget->childAt(at);
    QWidget* target = child ? child : widget;
    local = target->mapFrom(widget, at);
    return target;
}

} // namespace

// The headless platform's notes that it cannot raise windows or grab the mouse say nothing
// about the program under test.
static void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

Session::Session(int& argc, char** argv) {
    // Qt reads the platform when the application is constructed, so the choice has to be in the
    // environment before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed ahead of the application, so that the notes printed while it starts are filtered
    // too.
    g_previousHandler = qInstallMessageHandler(QuietHandler);
    if (!qApp) {
        g_app = std::make_unique<QApplication>(argc, argv);
        // Otherwise closing the last window of one test would ask the event loop to quit.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    g_settingsFolder = std::make_unique<QTemporaryDir>();
    // Redirected before AfxWinInit runs, so that settings read from there on come from the
    // temporary folder. If the folder could not be made, the store keeps the one it had.
    if (g_settingsFolder->isValid()) {
        g_previousSettingsFolder = SettingsStore::Folder();
        SettingsStore::SetFolder(g_settingsFolder->path().toStdString());
    }
    AfxWinInit(argc, argv);
    Hand::Begin();
}

// The window system ends before the program's static objects do: Qt's own go first.
Session::~Session() {
    // The store is pointed back before the reset below deletes the temporary folder.
    if (g_settingsFolder && g_settingsFolder->isValid())
        SettingsStore::SetFolder(g_previousSettingsFolder);
    g_settingsFolder.reset();
    if (!g_app)
        return;
    // Objects given to deleteLater are destroyed here, while the application they may depend on
    // still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_app.reset();
}

namespace {

int RunInRuntime(int& argc, char** argv, const char* runtimePrefix, const std::function<int()>& run, bool desktopScreen) {
    std::string runtime = (std::filesystem::temp_directory_path() / (std::string(runtimePrefix) + "-XXXXXX")).string();
    // A session's companion finds that session's programs in its runtime folder.
    const char* companion = std::getenv("SESSION_COMPANION");
    // An empty SESSION_COMPANION counts as unset. mkdtemp replaces the X's in runtime in place, so
    // the string holds the real path afterwards. If it fails, the run goes on in the runtime
    // folder of the environment, and nothing is removed at the end.
    const bool ownRuntime = !(companion && *companion) && ::mkdtemp(runtime.data()) != nullptr;
    if (ownRuntime)
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    if (ownRuntime && desktopScreen) {
        // The headless window system's screen as large as a user's desktop; the programs the
        // sessions start beside themselves inherit it.
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        // Only a plain "offscreen" or no choice is replaced; a platform with its own parameters,
        // or another platform, is kept.
        if (!platform || std::string(platform) == "offscreen") {
            const std::string config = runtime + "/screen.json";
            if (FILE* f = std::fopen(config.c_str(), "w")) {
                std::fputs("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"desktop\", \"x\": 0, \"y\": 0, "
                           "\"width\": 1920, \"height\": 1080, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
                           f);
                std::fclose(f);
                ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
            }
        }
    }
    int result = 0;
    {
        // The inner block ends the Session before the runtime folder is removed.
        Session session(argc, argv);
        result = run();
    }
    if (ownRuntime) {
        // With an error code remove_all does not throw, so a failed removal leaves the run's
        // result untouched.
        std::error_code ignored;
        std::filesystem::remove_all(runtime, ignored);
    }
    return result;
}

} // namespace

int RunInOwnRuntime(int& argc, char** argv, const char* runtimePrefix, const std::function<int()>& run) {
    return RunInRuntime(argc, argv, runtimePrefix, run, false);
}

int RunSessions(int& argc, char** argv, const char* runtimePrefix, const std::function<int()>& run) {
    return RunInRuntime(argc, argv, runtimePrefix, run, true);
}

void ProcessEvents() {
    // Qt does not carry out deferred deletions in processEvents when no event loop is running,
    // hence the separate call for them. Idle processing comes last, once the waiting events are
    // handled.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RunIdleProcessing();
}

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    RunIdleProcessing();
}

// The condition is looked at before the clock, so one that already holds returns at once, even
// with a time of 0, and one that comes true in the last step still counts. Between looks the event
// loop runs for about 5 ms. Idle processing is not called here, as Wait does.
bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void After(int milliseconds, std::function<void()> action) {
    // With qApp as the context, the action is dropped if the application ends first.
    QTimer::singleShot(milliseconds, qApp, std::move(action));
}

void Press(CWnd* window, CPoint point, Button button, UINT keys) {
    QPoint local;
    if (QWidget* target = Target(window, point, local))
        QTest::mousePress(target, QtButton(button), Modifiers(keys), local);
}

void Release(CWnd* window, CPoint point, Button button, UINT keys) {
    QPoint local;
    if (QWidget* target = Target(window, point, local))
        QTest::mouseRelease(target, QtButton(button), Modifiers(keys), local);
}

void Click(CWnd* window, CPoint point, Button button, UINT keys) {
    QPoint local;
    if (QWidget* target = Target(window, point, local))
        QTest::mouseClick(target, QtButton(button), Modifiers(keys), local);
}

void DoubleClick(CWnd* window, CPoint point, Button button, UINT keys) {
    QPoint local;
    if (QWidget* target = Target(window, point, local)) {
        QTest::mouseClick(target, QtButton(button), Modifiers(keys), local);
        QTest::mouseDClick(target, QtButton(button), Modifiers(keys), local);
    }
}

void Move(CWnd* window, CPoint point, UINT buttons) {
    QPoint local;
    QWidget* target = Target(window, point, local);
    if (!target)
        return;
    // One mask carries buttons and keys: MK_LBUTTON | MK_SHIFT gives the left button held here and
    // Shift from Modifiers.
    Qt::MouseButtons held;
    if (buttons & MK_LBUTTON)
        held |= Qt::LeftButton;
    if (buttons & MK_RBUTTON)
        held |= Qt::RightButton;
    if (buttons & MK_MBUTTON)
        held |= Qt::MiddleButton;
    // The event itself: QTest's move cannot say which buttons are held.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton, held,
                     Modifiers(buttons));
    QApplication::sendEvent(target, &move);
}

void RestOn(CWnd* window, CWnd* control) {
    if (!window || !control)
        return;
    CRect box;
    control->GetWindowRect(&box);
    window->ScreenToClient(&box);
    // With the middle at (50, 20), the moves go to (50, 20) and (51, 20). The cursor is set before
    // each move, so code that asks for its position while handling the move finds it there.
    for (const CPoint point : {box.CenterPoint(), box.CenterPoint() + CPoint(1, 0)}) {
        CPoint screen = point;
        window->ClientToScreen(&screen);
        ::SetCursorPos(int(screen.x), int(screen.y));
        Move(window, point);
    }
}

bool TipShows(const CString& text, int milliseconds) {
    const QString wanted = QString::fromUtf8(text.GetString());
    // The wait runs the event loop, which lets the timer that brings up a tip fire.
    return WaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == wanted; }, milliseconds);
}

std::string ShownTip() {
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

void Wheel(CWnd* window, CPoint point, int delta, UINT keys) {
    QPoint local;
    QWidget* target = Target(window, point, local);
    if (!target)
        return;
    // The delta is Qt's angle delta, vertical only: 120 is one notch of a usual wheel, and a
    // positive value turns away from the user.
    QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Modifiers(keys), Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

void DragScrollThumb(CWnd* window, bool vertical, int position) {
    QWidget* widget = WidgetOfWindow(window);
    if (!widget)
        return;
    const Qt::Orientation orientation = vertical ? Qt::Vertical : Qt::Horizontal;
    // Direct children only, so that the scroll bars of child windows are not taken for the
    // window's own.
    for (QScrollBar* bar : widget->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->orientation() != orientation)
            continue;
        // The slider must be down first: QScrollBar reports a position as a drag only while it is
        // held. Qt keeps the position within the bar's range.
        bar->setSliderDown(true);
        bar->setSliderPosition(position);
        bar->setSliderDown(false);
        return;
    }
}

void Key(CWnd* window, UINT virtualKey, UINT modifiers) {
    QWidget* widget = WidgetOfWindow(window);
    if (!widget)
        return;
    QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
    // A modifier key alone (Alt for the ribbon's key tips) has no character for QTest to type:
    // it goes as the press and release the keyboard gives.
    const Qt::Key modifierKey = virtualKey == VK_MENU      ? Qt::Key_Alt
                                : virtualKey == VK_SHIFT   ? Qt::Key_Shift
                                : virtualKey == VK_CONTROL ? Qt::Key_Control
                                                           : Qt::Key_unknown;
    if (modifierKey != Qt::Key_unknown) {
        const Qt::KeyboardModifier held = modifierKey == Qt::Key_Alt     ? Qt::AltModifier
                                          : modifierKey == Qt::Key_Shift ? Qt::ShiftModifier
                                                                         : Qt::ControlModifier;
        // The press counts its own modifier as held and the release no longer does: VK_MENU with
        // MK_SHIFT is pressed with Alt and Shift, and released with Shift alone.
        QKeyEvent press(QEvent::KeyPress, modifierKey, Modifiers(modifiers) | held);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, modifierKey, Modifiers(modifiers));
        QApplication::sendEvent(target, &release);
        return;
    }
    QTest::keyClick(target, QtKey(virtualKey), Modifiers(modifiers));
}

void KeyHeld(CWnd* window, UINT virtualKey, int repeats, UINT modifiers) {
    QWidget* widget = WidgetOfWindow(window);
    if (!widget)
        return;
    QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
    const Qt::Key key = QtKey(virtualKey);
    // The count includes the first press: repeats of 3 sends four presses, the last three marked
    // as auto-repeat, and 0 sends one.
    for (int i = 0; i <= repeats; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Modifiers(modifiers), QString(), i > 0);
        QApplication::sendEvent(target, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Modifiers(modifiers));
    QApplication::sendEvent(target, &release);
}

// Keeps a reference to the owner's m_ms, so Set and Advance take effect without telling the clock.
// SleepFor returns at once and moves no time. Wall seconds are cut to whole ones: 2500 ms reads as
// 2.
class TickClock::Clock final : public IClock {
public:
    explicit Clock(const uint32_t& ms) : m_ms(ms) {}
    void SleepFor(int) override {}
    uint64_t SteadyMs() const override { return m_ms; }
    int64_t WallSeconds() const override { return int64_t(m_ms / 1000); }

private:
    const uint32_t& m_ms;
};

// m_clock is declared before m_ms and so is built first; its constructor may only bind the
// reference, not read the value. The clock is installed in the body, when both are ready.
TickClock::TickClock(uint32_t start) : m_clock(std::make_unique<Clock>(m_ms)), m_ms(start) {
    SetTickClock(m_clock.get());
}

TickClock::~TickClock() {
    // Uninstalled before the members go. It sets no clock rather than an earlier one, so
    // TickClocks do not nest.
    SetTickClock(nullptr);
}

void Type(CWnd* window, const char* text) {
    QWidget* widget = WidgetOfWindow(window);
    if (!widget || !text)
        return;
    QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
    const QString typed = QString::fromUtf8(text);
    for (const QChar c : typed) {
        // keyClicks takes ASCII only: "a" (0x61) goes through it, while "é" (0xE9) is sent below
        // as text with key code 0.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(target, QString(c));
            continue;
        }
        // A character beyond the keyboard's ASCII keys arrives as the text of a key without a code.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
}

QImage Grab(CWnd* window) {
    // RGB32 has no transparency, so images can be compared by colour alone.
    return GrabClient(window).convertToFormat(QImage::Format_RGB32);
}

// Each call grabs the whole client area; to look at many pixels, call Grab once and read the
// image. A point outside it gives CLR_INVALID.
COLORREF Pixel(CWnd* window, int x, int y) {
    const QImage image = Grab(window);
    if (!image.valid(x, y))
        return CLR_INVALID;
    const QRgb p = image.pixel(x, y);
    // The channel order differs: pure red is 0xFFFF0000 as a QRgb and 0x000000FF as a COLORREF.
    return RGB(BYTE(qRed(p)), BYTE(qGreen(p)), BYTE(qBlue(p)));
}

MessageBoxes::MessageBoxes(int answer) {
    // Each box gets the same answer, whichever buttons it offers. The hook holds this, so the
    // object must stay where it is until its destructor clears the hook.
    SetMessageBoxAnswerer([this, answer](const CString& text, UINT) {
        m_texts.push_back(text);
        return answer;
    });
}

MessageBoxes::~MessageBoxes() {
    SetMessageBoxAnswerer(nullptr);
}

Beeps::Beeps() {
    SetBeepListener([this](UINT) { ++m_count; });
}

Beeps::~Beeps() {
    SetBeepListener(nullptr);
}

OpenedAddresses::OpenedAddresses() {
    SetUrlOpener([this](const CString& address) {
        m_addresses.push_back(address);
        // TRUE tells the caller that the address was opened.
        return TRUE;
    });
}

OpenedAddresses::~OpenedAddresses() {
    SetUrlOpener(nullptr);
}

} // namespace UiTest
