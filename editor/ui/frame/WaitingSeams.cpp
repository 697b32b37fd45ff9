/*
 * Finds a subsystem in a constant table by command, seam or name string, and words the message for
 * it. The table is empty, so the three lookups return null.
 */
#include "editor/ui/frame/WaitingSeams.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <array>

namespace WaitingSeams {

namespace {

// Every part's seam is connected: nothing waits.
constexpr std::array<CSubsystem, 0> kTable{};

} // namespace

// The span and the pointers from the lookups refer to static storage, so callers neither free nor
// copy them.
std::span<const CSubsystem> Table() {
    return kTable;
}

const CSubsystem* ForCommand(UINT command) {
    for (const CSubsystem& subsystem : kTable)
        if (std::find(subsystem.commands.begin(), subsystem.commands.end(), command) != subsystem.commands.end())
            return &subsystem;
    return nullptr;
}

const CSubsystem* ForSeam(std::string_view seam) {
    for (const CSubsystem& subsystem : kTable)
        for (const char* waiting : subsystem.seams)
            if (seam == waiting)
                return &subsystem;
    return nullptr;
}

const CSubsystem* ByName(UINT nameString) {
    for (const CSubsystem& subsystem : kTable)
        if (subsystem.nameString == nameString)
            return &subsystem;
    return nullptr;
}

CString MessageOf(const CSubsystem& subsystem) {
    CString text;
    // String 9900 is the format itself, so it needs one %s for the name.
    text.Format(AfxLoadString(kMessageString).GetString(), AfxLoadString(subsystem.nameString).GetString());
    return text;
}

void ShowMessage(const CSubsystem& subsystem) {
    AfxMessageBox(MessageOf(subsystem), MB_OK | MB_ICONINFORMATION);
}

} // namespace WaitingSeams
