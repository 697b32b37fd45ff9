// What becomes of an exception that leaves a message handler. A user's matter (a file that cannot
// be read or written, memory that ran out) is shown to the user in a message box each time; any
// other exception is an internal fault of the program: it is reported once with the command or
// message that raised it (never again for the same fault, so a paint that fails does not show a
// box on every repaint), and a listener (the scripted sessions) hears every one of them.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

#include <functional>

struct HandlerFault {
    // The exception's text.
    CString what;
    // The message being handled, and the command's id for WM_COMMAND (0 for any other message).
    UINT message = 0;
    UINT command = 0;
    // A file, an archive or memory: the user is told, and it is not an internal fault.
    bool userMatter = false;
};

// Every fault goes to the listener before it is reported (null: none). A listener that answers
// true has taken the fault over: no message box is shown for it.
void SetHandlerFaultListener(std::function<bool(const HandlerFault& fault)> listener);

namespace HandlerFaults {
// Reports the exception caught while a message was handled (the window layer's dispatch calls it).
void Report(const std::exception& exception, UINT message, WPARAM wParam);
// The text an internal fault is reported with.
CString InternalFaultText(const HandlerFault& fault);
} // namespace HandlerFaults
