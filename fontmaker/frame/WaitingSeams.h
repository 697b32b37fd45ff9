// The font maker's table of waiting seams: the commands whose tools and dialogs come with later
// parts (the TrueType letters, the letter dialogs and the sewing-order dialog). Each tells the user
// plainly that it comes later, and is enabled as its part will be.
#pragma once

#include "platform/core/base/Types.h"

#include <span>

namespace GlyphWaitingSeams {

struct CWaitingCommand {
    UINT command;
    const char* waitsFor; // the part's seam
};

std::span<const CWaitingCommand> Table();
const CWaitingCommand* ForCommand(UINT command);

} // namespace GlyphWaitingSeams
