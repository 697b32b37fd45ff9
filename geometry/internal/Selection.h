// Whether an index is among the selected anchors, as the anchor path's editing and drawing ask it.
// Internal.
#pragma once

#include "platform/core/collections/TypedArrays.h"

#include <algorithm>

inline bool IsSelectedIndex(const CDWordArray& list, DWORD value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
