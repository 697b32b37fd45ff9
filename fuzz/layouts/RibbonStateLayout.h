// The ribbon-state target's input: which stored entry the text is, then the text.
#pragma once

#include "platform/core/base/Types.h"

namespace RibbonStateLayout {

enum class Entry : BYTE { QuickAccess, Accelerators }; // "RibbonBar-<id>", "Keyboard-<id>"
constexpr int kEntryCount = 2;

} // namespace RibbonStateLayout
