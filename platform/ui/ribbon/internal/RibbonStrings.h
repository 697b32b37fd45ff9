// The ribbon's own texts (in the window layer's string table) and its private message. Internal.
#pragma once

#include "platform/ui/messages/Messages.h"

namespace RibbonStrings {
constexpr UINT kCustomizeQuickAccess = 0xF600;
constexpr UINT kMoreCommands = 0xF601;
constexpr UINT kMinimizeRibbon = 0xF602;
constexpr UINT kQuickAccessLabel = 0xF603;
constexpr UINT kAllCommands = 0xF604;
constexpr UINT kCommandsNotInRibbon = 0xF605;
constexpr UINT kKeyboardLabel = 0xF606;
// Sent to the ribbon bar itself: the closed pop-ups can go now.
constexpr UINT kClosePopupsMessage = WM_USER + 0x7A10;
} // namespace RibbonStrings
