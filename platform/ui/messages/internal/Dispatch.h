// Running a window's message handling: the message being handled (for Default), sending and
// posting, the pre-translation walk, and the time and place of the last input. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <QEvent>
#include <QObject>

#include <optional>
#include <vector>

struct WindowState;

namespace Dispatch {

// The message a window is handling, innermost first.
struct Current {
    MSG msg{};
    QObject* receiver = nullptr; // the widget the window system gave the event to
    QEvent* event = nullptr;     // the event the message came from
    bool defaulted = false;      // the default handling ran with the message's own arguments
    Current* previous = nullptr;
};
Current* Top();
// The message being handled when it is this one (same window and arguments), else null.
Current* Matching(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the window's WindowProc. A handler's exception is reported to the user here and never
// reaches the window system.
LRESULT Call(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, QObject* receiver = nullptr,
             QEvent* event = nullptr, bool* defaulted = nullptr);
// SendMessage from any thread: another thread waits until the window has handled it.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queued for the window's thread; the message is pre-translated when it comes up.
bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// While one lives, the posted messages wait: each that comes up is kept, and when the last one
// goes they are queued again in their order. A program waiting for another program's answer
// handles only sent messages meanwhile, as a thread blocked in a send does.
class PostedMessagesWait {
public:
    PostedMessagesWait();
    ~PostedMessagesWait();
    PostedMessagesWait(const PostedMessagesWait&) = delete;
    PostedMessagesWait& operator=(const PostedMessagesWait&) = delete;
};
// Ends the application's message loop (CWinApp::Run) once the messages queued before are
// handled, with modal loops inside it. Before the loop runs, the loop ends as soon as it starts.
void PostQuit(int exitCode);
// Runs the application's message loop; its exit code.
int RunMessageLoop();
// The quit posted while no message loop ran, taken as the loop takes it (the scripted sessions,
// which run the program without its loop); none when no quit waits.
std::optional<int> TakePendingQuit();
// Offers an input or posted message to the application and the windows from the message's
// window up to the main window; true when one of them took it.
bool PreTranslate(MSG& msg);

// The time (milliseconds) and the screen position of the last input.
void NoteInput(const QEvent* event, QPoint screenPosition);
DWORD MessageTime();
POINT MessagePos();
// Something other than idle processing happened: the idle work is due again.
void NoteActivity();
bool TakeActivity();

// The windows whose modal loops run, innermost last; idle work goes to the innermost one.
std::vector<HWND>& ModalStack();
// While the window's exchange of dialog data runs, its controls' notifications are dropped.
HWND& NotifyLockout();

// While it lives, events pass the window layer's input routing untouched (the layer hands an
// event to a widget's own handling).
class Bypass {
public:
    Bypass();
    ~Bypass();
    Bypass(const Bypass&) = delete;
    Bypass& operator=(const Bypass&) = delete;
    static bool Active();

    // While it lives, the input is routed again: an event loop that runs inside a handed-over
    // event (a dialog opened by a button's click, a wait dialog's pump) gets its windows' input
    // as messages, as any other loop does.
    class Suspend {
    public:
        Suspend();
        ~Suspend();
        Suspend(const Suspend&) = delete;
        Suspend& operator=(const Suspend&) = delete;

    private:
        int m_nSaved;
    };
};

} // namespace Dispatch
