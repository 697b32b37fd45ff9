// Every resource of the editor's library that the frame loads by number: the strings, the
// ribbon's strips, item bitmaps and pictures, the icons and the menus. Check() names each one
// missing from the library in use, and each strip with fewer pictures than its tables address;
// the build runs it over deskres (HoopdeskResourceCheck), so a missing id fails the build.
#pragma once

#include "platform/core/base/Types.h"

#include <array>
#include <string>
#include <vector>

namespace EditorResources {

// The icons the application loads once and shares with the dialogs' buttons, index by index.
constexpr int kSharedIconCount = 41;
extern const std::array<UINT, kSharedIconCount> SharedIconIds;

std::vector<UINT> StringIds();
std::vector<UINT> IconIds();
// The faults found in the resource library now in use; empty when all is there.
std::vector<std::string> Check();

} // namespace EditorResources
