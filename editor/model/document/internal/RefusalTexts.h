// The refusals the export and the save share, which say what is over which limit.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

// The message of a design with more needle points than any design holds, and its text.
constexpr UINT kTooManyNeedlePointsMessage = 9138;
CString TooManyNeedlePointsText();
