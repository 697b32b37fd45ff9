// What the records of the shape objects (lines, circles, rectangles) share. Internal.
#pragma once

#include "editor/model/objects/base/RecordMedium.h"

// Files before this version store no entry and exit positions.
constexpr int kFirstVersionWithPositions = 41;
