// The pattern maker's table of waiting seams: the commands whose parts come later (the pattern
// clipboard, duplicate and mirror, the template picture, the save dialog's size, the browser).
// Each tells the user plainly that it comes later.
#pragma once

#include "platform/core/base/Types.h"

#include <span>

namespace SmithWaitingSeams {

struct CWaitingCommand {
    UINT command;
    const char* waitsFor;
};

std::span<const CWaitingCommand> Table();
const CWaitingCommand* ForCommand(UINT command);

} // namespace SmithWaitingSeams
