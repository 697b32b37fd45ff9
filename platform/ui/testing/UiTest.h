// The harness of window tests: the window system started headless, input sent to windows as the
// window system would send it, the pixels a window shows, and message boxes answered instead of
// shown.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/windows/UiTypes.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWnd;

namespace UiTest {

// The window system for the process while it lives (offscreen unless the environment chooses
// another platform), with the program's application object, when there is one, set up with the
// arguments. One in main, around the tests:
//
//     UiTest::Session session(argc, argv);
//     return RUN_ALL_TESTS();
class Session {
public:
    Session(int& argc, char** argv);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// The main of a test program whose programs find each other by window class: the tests run in a
// runtime folder of their own (a temporary folder named from the prefix, removed at the end), so
// that no program of another test process, or of the user, takes this one's place, nor this one
// theirs (but a test program run as another session's companion, SESSION_COMPANION, keeps that
// session's runtime folder); inside it, one Session around the run (RUN_ALL_TESTS, passed in: the harness does not
// link the test framework). The run's result, after the framework has read its own arguments.
int RunInOwnRuntime(int& argc, char** argv, const char* runtimePrefix, const std::function<int()>& run);
// The main of a program's scripted sessions: RunInOwnRuntime with, on the headless window
// system, a screen the size of a user's desktop (1920 x 1080 at 96 dpi), on which the programs
// open their windows as large as they do for a user.
int RunSessions(int& argc, char** argv, const char* runtimePrefix, const std::function<int()>& run);

// Handles what is waiting, then runs the idle processing.
void ProcessEvents();
// Runs the event loop for the time (timers fire, posted messages arrive, idle work runs).
void Wait(int milliseconds);
// Runs the event loop until the condition holds or the time is up; whether it holds.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 2000);
// Runs the action from the event loop after the time: for what must happen while a modal loop
// runs.
void After(int milliseconds, std::function<void()> action);

enum class Button { Left, Right, Middle };
// Mouse input at a point of the window's client area; keys: MK_SHIFT, MK_CONTROL.
void Press(CWnd* window, CPoint point, Button button = Button::Left, UINT keys = 0);
void Release(CWnd* window, CPoint point, Button button = Button::Left, UINT keys = 0);
void Click(CWnd* window, CPoint point, Button button = Button::Left, UINT keys = 0);
void DoubleClick(CWnd* window, CPoint point, Button button = Button::Left, UINT keys = 0);
// A move with the buttons held (MK_LBUTTON, ...).
void Move(CWnd* window, CPoint point, UINT buttons = 0);
// The pointer, the screen's cursor with it, resting on the middle of control (window or a child of
// it, at any depth): moved there and on by a pixel, as a hand comes to rest.
void RestOn(CWnd* window, CWnd* control);
// Whether the tooltip shows exactly text within the time; ShownTip is what it shows now ("" none).
bool TipShows(const CString& text, int milliseconds = 3000);
std::string ShownTip();
void Wheel(CWnd* window, CPoint point, int delta, UINT keys = 0);
// The thumb of the window's own scroll bar dragged to the position and released: the window gets
// the thumb-track messages, then the thumb-position one, each carrying 16 bits of the position
// as the window system sends them (the whole position is in the bar's information).
void DragScrollThumb(CWnd* window, bool vertical, int position);
// A key pressed and released in the window; modifiers: MK_SHIFT, MK_CONTROL, and kAlt. The
// mouse functions take kAlt too: the window then reads the Alt key as held
// (GetKeyState(VK_MENU)) while it handles the input.
constexpr UINT kAlt = 0x1000;
void Key(CWnd* window, UINT virtualKey, UINT modifiers = 0);
// A key held down: the first press, then repeats presses that the keyboard's auto-repeat makes
// (bit 14 of the key flags set, as the key was already down), then the release.
void KeyHeld(CWnd* window, UINT virtualKey, int repeats, UINT modifiers = 0);
// The UTF-8 text typed key by key; characters beyond ASCII come as the text of a key without a code.
void Type(CWnd* window, const char* text);

// While it lives, GetTickCount reads this clock, which stands still until the test sets or
// advances it.
class TickClock {
public:
    explicit TickClock(uint32_t start = 1000);
    ~TickClock();
    TickClock(const TickClock&) = delete;
    TickClock& operator=(const TickClock&) = delete;
    void Set(uint32_t ms) { m_ms = ms; }
    void Advance(uint32_t ms) { m_ms += ms; }
    uint32_t Now() const { return m_ms; }

private:
    class Clock;
    std::unique_ptr<Clock> m_clock;
    uint32_t m_ms;
};

// The window's client area as it shows it.
QImage Grab(CWnd* window);
COLORREF Pixel(CWnd* window, int x, int y);

// While it lives, message boxes are answered and recorded instead of shown.
class MessageBoxes {
public:
    explicit MessageBoxes(int answer = IDOK);
    ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;
    const std::vector<CString>& Texts() const { return m_texts; }

private:
    std::vector<CString> m_texts;
};

// While it lives, the beeps are counted.
class Beeps {
public:
    Beeps();
    ~Beeps();
    Beeps(const Beeps&) = delete;
    Beeps& operator=(const Beeps&) = delete;
    int Count() const { return m_count; }

private:
    int m_count = 0;
};

// While it lives, the addresses that links open are recorded instead of opened.
class OpenedAddresses {
public:
    OpenedAddresses();
    ~OpenedAddresses();
    OpenedAddresses(const OpenedAddresses&) = delete;
    OpenedAddresses& operator=(const OpenedAddresses&) = delete;
    const std::vector<CString>& Addresses() const { return m_addresses; }

private:
    std::vector<CString> m_addresses;
};

} // namespace UiTest
