// The font-file target's input: the kind (byte % 2: 0 a built-in ".vg1" font, 1 a user ".vgf"
// font), the letter code to load (two bytes, low first), then the file.
#pragma once

#include "platform/core/base/Types.h"

namespace FontFileLayout {

constexpr int kKindCount = 2;
constexpr int kHeadBytes = 3;

} // namespace FontFileLayout
