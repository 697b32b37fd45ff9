// The message the stitch coders show when decoding or encoding gives up on a damaged colour
// block or on memory: the caller only sees FALSE, so the user learns of it here.
#pragma once

#include "platform/core/base/Types.h"

namespace IoMessages {
constexpr UINT kCodingFailed = 8850;
void ShowCodingFailed();
} // namespace IoMessages
