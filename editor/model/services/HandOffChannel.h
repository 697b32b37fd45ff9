// The channel over which the document asks the suite's tracing program for a design, and the view
// hands it a picture: finding the program's window, and its requests sent by their registered
// names. The window side implements it; without one there is no tracing program to reach.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/framework/UiTypes.h"

#include <optional>
#include <vector>

class IHandOffChannel {
public:
    virtual ~IHandOffChannel() = default;
    // The tracing program's window by its class name; null when it does not run.
    virtual HWND FindProgram(const char* windowClass) = 0;
    // The editor's main window, to which the program answers; null when there is none.
    virtual HWND MainWindow() = 0;
    // A request sent (not posted) by its registered message name; the program's answer.
    virtual LRESULT Send(HWND program, const char* message, WPARAM wParam, LPARAM lParam) = 0;
    // A message that carries the bytes along (they arrive as a memory block in wParam), waiting up
    // to the time for the answer; nothing when none came in time.
    virtual std::optional<LRESULT> SendWithData(HWND program, const char* message, const std::vector<BYTE>& data,
                                                UINT milliseconds) = 0;
};
