// Handing the background picture to the tracing program: find its window by class, or start the
// installed program and look again every 100 ms for up to 3 s while events go on; then the picture
// goes to the clipboard and the program is told by its registered message. The steps are the
// caller's (the window layer's lookup and messages, the program start, the clipboard), so that the
// sequence runs without the program as well.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/framework/UiTypes.h"

#include <functional>

namespace TraceforgeHandOff {

constexpr const char* kWindowClass = "TraceforgeClass";
constexpr const char* kExecutable = "Traceforge";
constexpr const char* kStartSwitch = "VeldShareImageFromHD";
constexpr const char* kShareMessage = "WM_USER_VELDORA_SHAREIMAGE";
constexpr UINT kStartFailed = 754;
constexpr UINT kNoAnswer = 753;
constexpr int kPollMs = 100;
constexpr int kWaitMs = 3000;

struct Steps {
    std::function<HWND()> find;                   // the program's window, null when none
    std::function<void(HWND)> bringForward;       // restore it and bring its last popup forward
    std::function<int()> start;                   // the start's result; below 32 is a failure
    std::function<void(int milliseconds)> wait;   // lets events run for that long
    std::function<void(HWND)> remember;           // the document keeps the program's window
    std::function<void()> copyPicture;            // the picture to the clipboard
    std::function<void(HWND)> tell;               // the registered message sent
    std::function<void(UINT message)> showMessage;
};

// Runs the hand-off; TRUE when the program was told.
BOOL Run(const Steps& steps);

} // namespace TraceforgeHandOff
