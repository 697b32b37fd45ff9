// The geometry target's input: the record kind, the record form (RecordForm), the medium, then the record.
#pragma once

#include "platform/core/base/Types.h"

namespace GeometryLayout {

enum class Record : BYTE { Points, AnchorPoints, AffineTrans };
constexpr int kRecordCount = 3;

} // namespace GeometryLayout
