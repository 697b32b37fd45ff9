// The dock-layout target's input: which stored entry the text is, then the text.
#pragma once

#include "platform/core/base/Types.h"

namespace DockLayoutLayout {

enum class Entry : BYTE { Place, Panes }; // "Pane-<id>" "Layout", "DockingManager-<id>" "Panes"
constexpr int kEntryCount = 2;

} // namespace DockLayoutLayout
