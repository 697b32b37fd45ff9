// Handing the background picture to the tracing program: find its window by class, or start the
// installed program and look again every 100 ms for up to 3 s while events go on; then the
// program is told by its registered message, which carries the picture itself (a packed DIB), so
// that nothing of the hand-off goes through the clipboard, whose owner would be this program
// waiting for the answer. A program just started may take the message before its main window is
// up (it answers 0 then): it is told again within the same 3 s. A program that does not answer in
// time is said to be so. The steps are the caller's (the window layer's lookup and messages, the
// program start, the picture), so that the sequence runs without the program as well.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/framework/UiTypes.h"

#include <functional>
#include <optional>
#include <vector>

namespace TraceforgeHandOff {

constexpr const char* kWindowClass = "TraceforgeClass";
constexpr const char* kExecutable = "Traceforge";
constexpr const char* kStartSwitch = "VeldShareImageFromHD";
constexpr const char* kShareMessage = "WM_USER_VELDORA_SHAREIMAGE";
constexpr UINT kStartFailed = 754;
constexpr UINT kNoAnswer = 753;
constexpr UINT kNoPicture = 8850;
constexpr int kPollMs = 100;
constexpr int kWaitMs = 3000;

struct Steps {
    std::function<HWND()> find;                 // the program's window, null when none
    std::function<void(HWND)> bringForward;     // restore it and bring its last popup forward
    std::function<int()> start;                 // the start's result; below 32 is a failure
    std::function<void(int milliseconds)> wait; // lets events run for that long
    std::function<void(HWND)> remember;         // the document keeps the program's window
    // The picture as a packed DIB; false when it cannot be made.
    std::function<bool(std::vector<BYTE>& dib)> packPicture;
    // The registered message sent with the picture, waiting up to the time for the answer;
    // nothing when none came in time (or the program went away).
    std::function<std::optional<LRESULT>(HWND, const std::vector<BYTE>& dib, int milliseconds)> tell;
    std::function<void(UINT message)> showMessage;
};

// Runs the hand-off; TRUE when the program took the picture.
BOOL Run(const Steps& steps);

} // namespace TraceforgeHandOff
