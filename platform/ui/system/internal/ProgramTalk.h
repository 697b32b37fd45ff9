// The window layer's end of the talk between the suite's programs (TalkEndpoint): handles of
// other programs, messages to and from them by registered name, serving the program classes of
// this program's top-level windows, the single-instance claim and coming forward. It lives with
// the window system's application object, on its thread. Internal.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

#include <cstddef>

namespace ProgramTalk {

// Handles of other programs are numbers no window of this program ever has.
bool IsProgramHandle(HWND window);
// A living program of the class (one of the six), else null.
HWND FindProgram(LPCTSTR className);
bool IsAlive(HWND program);

// What travels with a message: nothing, or bytes that arrive as a memory block in wParam.
struct Data {
    const void* bytes = nullptr;
    size_t size = 0;
};
// A registered message to another program; the handler's result, or 0 when none came in time,
// the message is not a registered one, or the data is above the bound. *answered tells which.
LRESULT Send(HWND program, UINT message, WPARAM wParam, LPARAM lParam, const Data* data, UINT timeout,
             bool* answered = nullptr);
bool Post(HWND program, UINT message, WPARAM wParam, LPARAM lParam, const Data* data);
// Asks the program to restore and bring forward its last active window.
bool AskToComeForward(HWND program);

// The single-instance claim of ClaimProgramInstance.
bool Claim(LPCTSTR className);

// A top-level window of the class was made or went: the program serves the class while it has one.
void TopLevelWindowMade(const CString& className);
void TopLevelWindowGone(const CString& className);

} // namespace ProgramTalk
