// The resource-source target's input: which file of a library the text is, then the text.
#pragma once

#include "platform/core/base/Types.h"

namespace ResourceSourceLayout {

enum class File : BYTE { Strings, Resources }; // strings.txt, or any other *.txt
constexpr int kFileCount = 2;

} // namespace ResourceSourceLayout
