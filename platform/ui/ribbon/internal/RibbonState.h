// The text forms in which the ribbon keeps the user's choices in the settings: the quick-access
// commands ("1;<id>,<id>,...") and the frame's keyboard shortcuts
// ("1;<flags>:<key>:<command>,..."), decimal numbers without leading zeros. A text that is not
// exactly of that form (another version, a number out of range, a command twice) reads as
// nothing, so that the program keeps its defaults. Internal to the ribbon.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RibbonState {

constexpr size_t kMaxQuickAccess = 256;
constexpr size_t kMaxAccelerators = 512;

std::optional<std::vector<UINT>> ParseQuickAccess(std::string_view text);
std::string FormatQuickAccess(const std::vector<UINT>& ids);
std::optional<std::vector<ACCEL>> ParseAccelerators(std::string_view text);
std::string FormatAccelerators(const std::vector<ACCEL>& entries);

} // namespace RibbonState
