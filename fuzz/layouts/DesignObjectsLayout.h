// The design-objects target's input: the record form (RecordForm), the medium, the design-file
// version (an index into kVersions), the language (Japanese when odd), then the record.
#pragma once

#include "platform/core/Types.h"

namespace DesignObjectsLayout {

// The design-file versions, "0001" standing as 10.
constexpr int kVersions[] = {10, 20, 25, 30, 40, 41, 50, 55, 56, 60, 70, 71, 80, 90, 91, 92, 93};
constexpr int kVersionCount = int(sizeof(kVersions) / sizeof(kVersions[0]));

} // namespace DesignObjectsLayout
