// The ids of the property sheet's own texts in the window layer's string table (a program's
// resource library may give them in its own words). Internal.
#pragma once

#include "platform/core/base/Types.h"

namespace SheetTexts {
constexpr UINT kOk = 0xF3A0;
constexpr UINT kCancel = 0xF3A1;
constexpr UINT kApply = 0xF3A2;
constexpr UINT kHelp = 0xF3A3;
constexpr UINT kClose = 0xF3A4;
constexpr UINT kProperties = 0xF3A5; // "%1 Properties"
} // namespace SheetTexts
