// The editor's table of waiting seams: the subsystems that are not built yet, each with the
// seams of the program that wait for it and the commands that reach it. Every other seam of the
// assembled program is connected (the seam walk of the sessions checks it); a waiting command is
// enabled while the editor is idle and tells the user plainly that its function is not available
// yet, instead of doing nothing. A subsystem that lands connects its seams and leaves the table.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <span>
#include <string_view>

class CWnd;

namespace WaitingSeams {

struct CSubsystem {
    // The subsystem's name in the message (a string of the resource library).
    UINT nameString;
    // The commands that reach it.
    std::span<const UINT> commands;
    // The seams that wait for it, as "Class::member".
    std::span<const char* const> seams;
};

// The string of the message, which takes the subsystem's name.
constexpr UINT kMessageString = 9900;

// The table, by subsystem.
std::span<const CSubsystem> Table();
// The subsystem a command waits for; null for a command of the program's own.
const CSubsystem* ForCommand(UINT command);
// The subsystem a seam waits for; null for a connected seam.
const CSubsystem* ForSeam(std::string_view seam);
// The subsystem of a name string (for the callers that reach one without a command).
const CSubsystem* ByName(UINT nameString);
// "<name> is not available yet in this version of Hoopdesk."
CString MessageOf(const CSubsystem& subsystem);
// Shows it in a message box.
void ShowMessage(const CSubsystem& subsystem);

} // namespace WaitingSeams
