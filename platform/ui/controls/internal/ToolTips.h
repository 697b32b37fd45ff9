// Tooltips that watch their tools' windows by themselves see the mouse messages of those
// windows before they are handled. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

namespace ToolTips {
void Relay(const MSG& msg);
} // namespace ToolTips
