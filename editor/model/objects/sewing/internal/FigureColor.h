// The colour of the figure segments that the outline objects build. Internal.
#pragma once

#include "platform/core/base/Types.h"

// Figure segments made by the objects carry no colour of their own; the expander's sew colour
// colours the stitches.
constexpr UINT kNoColor = 103;
