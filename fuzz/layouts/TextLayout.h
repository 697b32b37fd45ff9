// The text target's input: the code page, how the text file is opened, then the text.
#pragma once

#include "platform/core/strings/CodePage.h"
#include "platform/core/base/Types.h"

namespace TextLayout {

constexpr UINT kCodePages[] = {CodePage::Western, CodePage::Japanese};
constexpr int kCodePageCount = 2;

enum class FileMode : BYTE { Text, Binary };
constexpr int kFileModeCount = 2;

} // namespace TextLayout
